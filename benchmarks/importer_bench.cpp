// The legacy import's speed: a generated ADMIN.TXT of 20,000 and of 200,000 lines (departments,
// products with their stock, customers, suppliers, receivables and payables) imported by the whole
// program (headless, Phase II), against a bare loop that adds the same records the import stored
// through the same prepared inserts in batched transactions on the same database. Prints lines per
// second at both sizes (the goal: the larger within 20 % of the smaller, a linear import) and the
// ratio bare time / import time (the goal: at least 0.5).
// Never run by the tests: `./benchmarks/importer_bench` (MariaDB too when TEL_TEST_ODBC_* are set;
// TEL_BENCH_LINES=20000 runs that size alone).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "dictionary/Families.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "importer/Globals.h"
#include "importer/ProgramMain.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/Connection.h"
#include "platform/ui/HeadlessScreen.h"

namespace {

// The bare loop commits every BatchRows adds, so its transactions are the same size as the data
// engine's bulk batches.
constexpr int BatchRows = data::sql::DefaultBulkBatchRows;  // the data engine's bulk batch
// The departments come first in the file, and products cycle through their codes with n %
// Departments.
constexpr int Departments = 20;

// An unset variable comes back as an empty string, so callers test for emptiness rather than for
// null.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The database named here is used only to reach the server, where each Target creates and drops a
// database of its own.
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

// A line: each text placed from its column (1-based), blank-padded between.
std::string lineAt(std::initializer_list<std::pair<int, std::string>> fields) {
    // Columns are 1-based, so column 4 is offset 3. The string grows with blanks only when a field
    // ends past it: {1,"07"},{4,"P0000001"} gives "07 P0000001", with offset 2 left blank.
    std::string s;
    for (const auto& [col, text] : fields) {
        const auto at = static_cast<std::size_t>(col - 1);
        if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
        s.replace(at, text.size(), text);
    }
    return s;
}
// The amount is right-justified in 14 characters with two decimals, so 16 becomes nine blanks and
// "16.00".
std::string amount14(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%14.2f", v);
    return buf;
}
// A kind letter followed by seven zero-padded digits, so ('P', 42) gives "P0000042".
std::string code(char kind, int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%07d", kind, n);
    return buf;
}

// ADMIN.TXT of `lines` lines in sections, as the converter writes it: the departments, then per
// 20 lines 4 products, their 4 stock lines, 2 customers, 1 supplier, 8 receivables of those
// customers and 1 payable, each kind in its own section (products, stock, customers, suppliers,
// receivables, payables), with a ruler line before each section.
std::string importFile(int lines) {
    // Takes away the department lines and the six rulers, then rounds up to whole 20-line blocks.
    // 20000 gives (20000-26+19)/20 = 999 blocks, which is 20006 lines, and add drops the last six.
    const int blocks = (lines - Departments - 6 + 19) / 20;
    std::vector<std::string> products, stock, customers, suppliers, receivables, payables;
    for (int b = 0; b < blocks; ++b) {
        for (int p = 0; p < 4; ++p) {
            const int n = b * 4 + p;
            products.push_back(lineAt({{1, "07"}, {4, code('P', n)}, {19, "Producto de prueba"}, {139, "UND"},
                                       {144, code('D', n % Departments)}, {169, "Grupo " + std::to_string(n % 50)},
                                       {189, "I"}, {196, "No"}, {211, amount14(16)}, {226, amount14(10)},
                                       {241, amount14(8)}, {256, amount14(7)}, {271, amount14(12)},
                                       {286, amount14(11)}, {301, amount14(10)}}));
            // Each product's stock line repeats its code, with a quantity of 3 + p.
            stock.push_back(lineAt({{1, "08"}, {4, code('P', n)}, {73, amount14(3 + p)}}));
        }
        for (int c = 0; c < 2; ++c)
            customers.push_back(lineAt({{1, "10"}, {4, code('C', b * 2 + c)}, {19, "Cliente de prueba"},
                                        {79, "Av. Principal"}, {189, "J-" + std::to_string(b * 2 + c)}, {228, "1"},
                                        {237, "30"}, {240, amount14(5000)}}));
        suppliers.push_back(lineAt({{1, "11"}, {4, code('S', b)}, {19, "Proveedor de prueba"}, {59, "Calle 1"},
                                    {209, "J-9" + std::to_string(b)}}));
        // The receivables alternate between the block's two customers through k % 2. Those with k
        // = 3 and k = 7 are GIRO and the rest are FAC.
        for (int k = 0; k < 8; ++k)
            receivables.push_back(lineAt({{1, "12"}, {4, code('C', b * 2 + k % 2)}, {19, k % 4 == 3 ? "GIRO" : "FAC"},
                                          {24, "01012024"}, {34, "31012024"}, {44, "F-" + std::to_string(b * 8 + k)},
                                          {55, "Factura de prueba"}, {151, amount14(100 + k)}}));
        payables.push_back(lineAt({{1, "13"}, {4, code('S', b)}, {19, "FAC"}, {24, "02012024"}, {34, "01022024"},
                                   {44, "FP-" + std::to_string(b)}, {55, "Compra de prueba"}, {151, amount14(300)}}));
    }
    std::string text;
    // Only an estimate: product lines run to column 314, and the string simply grows past it.
    text.reserve(static_cast<std::size_t>(lines) * 260);
    int written = 0;
    // Every call counts, rulers included, and lines past `lines` are dropped. This cuts the
    // overshoot from the end, which is the payables section, and leaves exactly `lines` lines
    // ending in CRLF.
    auto add = [&](const std::string& l) {
        if (written++ < lines) text += l + "\r\n";
    };
    for (int d = 0; d < Departments; ++d) add(lineAt({{1, "04"}, {4, code('D', d)}, {19, "Departamento"}}));
    // The sections are written in this order, each after its ruler, so the file holds all products
    // before any stock.
    for (const auto* section : {&products, &stock, &customers, &suppliers, &receivables, &payables}) {
        add("!--------------------------------------------------------------------------------");
        for (const std::string& l : *section) add(l);
    }
    return text;
}

// A program folder whose Telmaris.ini names a fresh database.
struct Target {
    std::filesystem::path folder;
    data::ConnectionSettings settings;
    // Chooses the MariaDB server over a local SQLite database. The destructor uses it to know
    // whether a server database must be dropped.
    bool mariadb = false;

    // The process id plus a static counter give each Target in the run its own folder and database
    // name. For MariaDB the database is created on the server before Telmaris.ini names it.
    explicit Target(const std::string& backend) : mariadb(backend == "mariadb") {
        static int n = 0;
        const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(n++);
        folder = std::filesystem::temp_directory_path() / ("sefrandel-bench-" + tag);
        std::filesystem::create_directories(folder);
        std::ofstream ini(folder / "Telmaris.ini");
        if (!mariadb) {
            settings.driver = "SQLite";
            settings.database = "empresa";
            ini << "[Sistemas]\nDriver=SQLite\nDatabase=empresa\n";
        } else {
            settings = serverSettings();
            settings.database = "sefrandel_bench_" + tag;
            data::sql::openOdbc(data::connectionString(serverSettings()))
                ->exec("CREATE DATABASE `" + settings.database + "` CHARACTER SET utf8mb4");
            ini << "[Sistemas]\nServer=" << settings.server << "\nDatabase=" << settings.database
                << "\nUser=" << settings.user << "\nPassword=" << settings.password << "\nDriver=" << settings.driver
                << "\nPort=" << settings.port << "\n";
        }
    }
    // Drops the dictionary tables and closes this thread's connections before dropping the server
    // database, so no open connection of this thread is left on it. A failed drop is swallowed,
    // and the folder is removed through an error_code, so teardown never throws.
    ~Target() {
        if (data::hasTables()) data::DctKill();
        data::closeThreadConnections();
        data::clearNames();
        if (mariadb) {
            try {
                data::sql::openOdbc(data::connectionString(serverSettings()))
                    ->exec("DROP DATABASE IF EXISTS `" + settings.database + "`");
            } catch (const std::exception&) {
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The calling thread's tables on this database.
    void connect() const {
        // The dictionary tables are initialised only when this thread has none. Then the folder
        // and connection point at this Target.
        if (!data::hasTables()) data::DctInit();
        data::setProgramFolder(folder);
        data::useConnection(settings);
    }
};

// Filled by Import and read by main after all runs. A skipped run leaves no key, and main leaves
// that size out.
std::map<std::string, double> seconds;  // by "import|bare/backend/lines"
std::map<std::string, long> rowsStored;  // by "backend/lines"

// Only MariaDB can be skipped, and only when no driver is configured.
bool skipped(benchmark::State& state, const std::string& backend) {
    if (backend == "mariadb" && env("TEL_TEST_ODBC_DRIVER").empty()) {
        state.SkipWithError("TEL_TEST_ODBC_* are not set: no MariaDB server");
        return true;
    }
    return false;
}

// The tables read back after the import and refilled, in this order, by the bare loop.
const char* const Tables[] = {"DepartML", "Grupos", "InventML", "ProCliML", "CpdocuML"};

// The whole import, then the same records added again by a bare loop on a fresh database.
void Import(benchmark::State& state, const std::string& backend, int lines) {
    if (skipped(state, backend)) return;
    dict::installCatalogue();
    const std::string key = backend + "/" + std::to_string(lines);
    for (auto _ : state) {
        // Declared outside the inner scope, so the records survive after the import's database has
        // been dropped.
        std::map<std::string, std::vector<data::Bytes>> stored;
        {
            // The inner scope makes this Target's destructor run, closing connections and removing
            // its database, before the bare Target is made.
            Target target(backend);
            // Written in binary so the CRLF line ends reach the importer unchanged.
            std::ofstream(target.folder / "ADMIN.TXT", std::ios::binary) << importFile(lines);
            common::resetGlobals();
            sefrandel::GLO = {};
            ui::HeadlessScreen s;
            // Queues, in order, the presses the program will consume during its run.
            s.press("?FASEII").yes().press("?BUTTON1").closeWindow();
            // Only ProgramMain is timed. Writing the file, the screen setup and the read-back fall
            // outside.
            const auto started = std::chrono::steady_clock::now();
            const int rc = sefrandel::ProgramMain(target.folder);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // Under UseManualTime this is the time reported, so the bare loop does not count
            // toward it.
            state.SetIterationTime(took);
            seconds["import/" + key] = took;
            // A failed run is flagged, but whatever the import stored is still read back.
            if (rc != 0) state.SkipWithError("the import ended early");
            // what the import stored, for the bare loop
            target.connect();
            long n = 0;
            for (const char* t : Tables) {
                data::File& f = data::fileFor(t);
                f.open(true);
                // Positions before the first record, so next() walks every row until it returns
                // nonzero. Each record is copied as f.size() raw bytes.
                f.set(-1);
                while (f.next() == 0) stored[t].emplace_back(f.record(), f.record() + f.size());
                f.close();
                n += static_cast<long>(stored[t].size());
            }
            rowsStored[key] = n;
        }
        Target bare(backend);
        bare.connect();
        const auto started = std::chrono::steady_clock::now();
        for (const char* t : Tables) {
            data::File& f = data::fileFor(t);
            // A failed open is taken to mean the table is missing, so it is created and opened
            // again.
            if (f.open() != 0) {
                f.create();
                f.open();
            }
            const auto& rows = stored[t];
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // A transaction starts at rows 0, BatchRows, 2×BatchRows and so on, and commits at
                // each batch's last row or the final row. With 2×BatchRows+1 rows there are three
                // transactions, and the last holds one row.
                if (i % BatchRows == 0) f.logout();
                // The bytes were read from the same table layout, so each stored record is
                // f.size() bytes long.
                std::memcpy(f.record(), rows[i].data(), f.size());
                // A failed add flags the run, but the loop goes on inserting.
                if (f.add() != 0) state.SkipWithError(("insert failed: " + f.errorText()).c_str());
                if (i % BatchRows == BatchRows - 1 || i + 1 == rows.size()) f.commit();
            }
            f.close();
        }
        // The bare time covers opening or creating the tables as well as the inserts.
        seconds["bare/" + key] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    // main reads rate[0] and rate[1] in this order, so the smaller size must come first.
    const int sizes[] = {20000, 200000};
    // An unset or empty variable gives 0, which runs both sizes. A value matching neither size
    // registers nothing.
    const int only = std::atoi(env("TEL_BENCH_LINES").c_str());
    for (const std::string backend : {"sqlite", "mariadb"})
        for (int lines : sizes)
            if (only == 0 || only == lines)
            benchmark::RegisterBenchmark(("Import/" + backend + "/" + std::to_string(lines)).c_str(), Import, backend,
                                         lines)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The summary uses the times gathered during the runs, not the library's own report.
    for (const std::string backend : {"sqlite", "mariadb"}) {
        double rate[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const std::string key = backend + "/" + std::to_string(sizes[i]);
            const auto imp = seconds.find("import/" + key), bare = seconds.find("bare/" + key);
            // Sizes that did not run, or that were skipped before any iteration, have no entries
            // and are left out.
            if (imp == seconds.end() || bare == seconds.end() || imp->second <= 0) continue;
            rate[i] = sizes[i] / imp->second;
            std::printf("%s, %d lines (%ld rows stored): import %.2f s (%.0f lines/s), bare insert %.2f s, "
                        "ratio %.2f (goal at least 0.5)\n",
                        backend.c_str(), sizes[i], rowsStored[key], imp->second, rate[i], bare->second,
                        bare->second / imp->second);
        }
        // The linearity ratio is printed only when both sizes ran for this backend.
        if (rate[0] > 0 && rate[1] > 0)
            std::printf("%s: lines/s at 200,000 over lines/s at 20,000: %.2f (goal at least 0.8)\n", backend.c_str(),
                        rate[1] / rate[0]);
    }
    return 0;
}
