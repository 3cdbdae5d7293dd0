// The migration's speed: a generated legacy folder of 200,000 document lines and their 2,000
// headers migrated by the whole program (headless), against a bare loop that adds the same
// records through the same prepared insert in batched transactions on the same database. The
// ratio bare time / migration time is printed per database (the goal is at least 0.5).
// Never run by the tests: `./benchmarks/migrator_bench` (MariaDB when TEL_TEST_ODBC_* are set;
// TEL_BENCH_HEADERS=n for a folder of n headers, to run under a profiler).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dictionary/Documents.h"
#include "dictionary/Families.h"
#include "migrator/ProgramMain.h"
#include "migrator/TableNames.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/Connection.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/migrator/LegacyFolder.h"

namespace {

using trevaldo::testing::cleared;
using trevaldo::testing::LegacyFolder;

constexpr int LinesPerHeader = 100;
constexpr int BatchRows = data::sql::DefaultBulkBatchRows;  // the data engine's bulk batch

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The headers of the folder: 2,000, or TEL_BENCH_HEADERS for a smaller run under a profiler.
const int Headers = [] {
    const int n = std::atoi(env("TEL_BENCH_HEADERS").c_str());
    return n > 0 ? n : 2000;
}();

bool onMariaDb(const std::string& backend) {
    return backend == "mariadb";
}

data::ConnectionSettings serverSettings() {
    data::ConnectionSettings s;
    s.driver = env("TEL_TEST_ODBC_DRIVER");
    s.server = env("TEL_TEST_ODBC_SERVER");
    s.port = env("TEL_TEST_ODBC_PORT");
    s.database = env("TEL_TEST_ODBC_DATABASE");
    s.user = env("TEL_TEST_ODBC_USER");
    s.password = env("TEL_TEST_ODBC_PASSWORD");
    return s;
}

bool folderWritten = false;

// The legacy folder, written once for every measurement.
const std::filesystem::path& legacyFolder() {
    static const std::filesystem::path folder = [] {
        folderWritten = true;
        dict::installCatalogue();
        const auto dir = std::filesystem::temp_directory_path() / ("trevaldo-bench-" + std::to_string(::getpid()));
        LegacyFolder legacy(dir / "datos");
        std::vector<CpdocuML_Tps_Record> headers;
        std::vector<DetMovML_Tps_Record> lines;
        char control[21];
        for (int h = 0; h < Headers; ++h) {
            std::snprintf(control, sizeof control, "%010d", h + 1);
            auto d = cleared(CpdocuML_Tps);
            d.CONTROL = control;
            d.NOMBRE = "Cliente de prueba";
            d.MONTOTOT = core::Decimal(1000 + h);
            headers.push_back(d);
            for (int l = 0; l < LinesPerHeader; ++l) {
                auto r = cleared(DetMovML_Tps);
                r.CONTROL = control;
                char stamp[21];
                // the stamp is unique over the lines, as the lines' keys need
                std::snprintf(stamp, sizeof stamp, "20230105%012d", h * LinesPerHeader + l);
                r.FECHORA = stamp;
                r.CODPRO = "PRODUCTO-" + std::to_string(l);
                r.CANTIDAD = core::Decimal(l + 1);
                r.TOTAL = core::Decimal(100 * (l + 1));
                lines.push_back(r);
            }
        }
        legacy.write(CpdocuML_Tps, headers);
        legacy.pageBytes(1500);  // the lines' keys repeat: smaller pages stay within a page's limits
        legacy.write(DetMovML_Tps, lines);
        legacy.completeWithEmptyFiles();
        return legacy.path();
    }();
    return folder;
}

// A program folder whose Telmaris.ini names a fresh database.
struct Target {
    std::filesystem::path program;
    std::string database;
    bool mariadb = false;

    explicit Target(const std::string& backend) : mariadb(onMariaDb(backend)) {
        static int n = 0;
        const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(n++);
        program = std::filesystem::temp_directory_path() / ("trevaldo-bench-prog-" + tag);
        std::filesystem::create_directories(program);
        std::ofstream ini(program / "Telmaris.ini");
        if (!mariadb) {
            database = "empresa";
            ini << "[Sistemas]\nDriver=SQLite\nDatabase=" << database << "\n";
        } else {
            const auto s = serverSettings();
            database = "trevaldo_bench_" + tag;
            data::sql::openOdbc(data::connectionString(s))->exec("CREATE DATABASE `" + database + "`");
            ini << "[Sistemas]\nServer=" << s.server << "\nDatabase=" << database << "\nUser=" << s.user
                << "\nPassword=" << s.password << "\nDriver=" << s.driver << "\nPort=" << s.port << "\n";
        }
    }
    ~Target() {
        if (data::hasTables()) data::DctKill();
        data::closeThreadConnections();
        data::clearNames();
        if (mariadb) {
            try {
                data::sql::openOdbc(data::connectionString(serverSettings()))
                    ->exec("DROP DATABASE IF EXISTS `" + database + "`");
            } catch (const std::exception&) {
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(program, ec);
    }
};

std::map<std::string, double> seconds;  // by "kind/backend"

bool skipped(benchmark::State& state, const std::string& backend) {
    if (onMariaDb(backend) && env("TEL_TEST_ODBC_DRIVER").empty()) {
        state.SkipWithError("TEL_TEST_ODBC_* are not set: no MariaDB server");
        return true;
    }
    return false;
}

// The whole program: the 58 steps, two of them with records.
void Migrate(benchmark::State& state, const std::string& backend) {
    if (skipped(state, backend)) return;
    legacyFolder();
    for (auto _ : state) {
        Target target(backend);
        ui::HeadlessScreen s;
        s.press("?LOOKUPFILE").choose(legacyFolder().string()).press("?OKBUTTON");
        s.runTimer().runTimer();
        s.press("?OKBUTTON");
        const auto started = std::chrono::steady_clock::now();
        const int rc = trevaldo::ProgramMain(target.program);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(took);
        seconds["migration/" + backend] = took;
        if (rc != 0) state.SkipWithError("the migration ended early");
    }
    state.counters["rows/s"] = benchmark::Counter(Headers * (LinesPerHeader + 1), benchmark::Counter::kIsRate);
}

// The same records added by a bare loop: prepared inserts in transactions of 1,000 rows.
void BareInsert(benchmark::State& state, const std::string& backend) {
    if (skipped(state, backend)) return;
    legacyFolder();
    for (auto _ : state) {
        Target target(backend);
        trevaldo::Program program;
        trevaldo::ProgramStart(program, target.program);
        // the records, read beforehand so that only the inserts are timed
        std::vector<data::Bytes> headers, lines;
        trevaldo::SetTpsFileNames(legacyFolder());
        for (auto [twin, out] : {std::pair{"CpdocuML_Tps", &headers}, std::pair{"DetMovML_Tps", &lines}}) {
            data::File& f = data::fileFor(twin);
            f.open(true);
            f.set(-1);
            while (f.next() == 0) out->emplace_back(f.record(), f.record() + f.size());
            f.close();
        }
        const auto started = std::chrono::steady_clock::now();
        for (auto [table, rows] : {std::pair{"CpdocuML", &headers}, std::pair{"DetMovML", &lines}}) {
            data::File& f = data::fileFor(table);
            if (f.open() != 0) {
                f.create();
                f.open();
            }
            for (std::size_t i = 0; i < rows->size(); ++i) {
                if (i % BatchRows == 0) f.logout();
                std::memcpy(f.record(), (*rows)[i].data(), f.size());
                if (f.add() != 0) state.SkipWithError(("insert failed: " + f.errorText()).c_str());
                if (i % BatchRows == BatchRows - 1 || i + 1 == rows->size()) f.commit();
            }
            f.close();
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(took);
        seconds["bare/" + backend] = took;
    }
    state.counters["rows/s"] = benchmark::Counter(Headers * (LinesPerHeader + 1), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string backend : {"sqlite", "mariadb"}) {
        benchmark::RegisterBenchmark(("BareInsert/" + backend).c_str(), BareInsert, backend)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark(("Migrate/" + backend).c_str(), Migrate, backend)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string backend : {"sqlite", "mariadb"}) {
        const auto bare = seconds.find("bare/" + backend), migration = seconds.find("migration/" + backend);
        if (bare == seconds.end() || migration == seconds.end() || migration->second <= 0) continue;
        std::printf("%s: bare insert %.2f s, migration %.2f s, ratio %.2f (goal at least 0.5)\n", backend.c_str(),
                    bare->second, migration->second, bare->second / migration->second);
    }
    std::error_code ec;
    if (folderWritten) std::filesystem::remove_all(legacyFolder().parent_path(), ec);
    return 0;
}
