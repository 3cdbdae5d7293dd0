// Records per second read from a legacy file of 500,000 rows (TEL_BENCH_ROWS=n for another size,
// 2000000 for a table larger than the default memory bound) written by the test writer, whose keys
// are unrelated to record order: a unique number key holding a shuffled permutation and a
// case-insensitive name key. The file is read whole in record order, in the number key's order
// (the copy's order), in the name key's order, and in the number key's order again with memory
// bounds of a half, a quarter, an eighth and a sixteenth of the table's rows, where the table no
// longer fits and is read in batches (their rows set aside on disk in one read of the data pages,
// in TEL_BENCH_SPILL when set: a folder that cannot take them, such as /nonexistent, shows the
// batches reading the data pages again each); the peak memory and processor time of each read are
// kept. The run ends with key-order rows/s against record-order rows/s (goal:
// at least half, whatever the size and the bound).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Text1252.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/support/tps/TpsWriter.h"

using namespace data::tps;

namespace {

const int Rows = [] {
    const char* n = std::getenv("TEL_BENCH_ROWS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 500000;
}();
constexpr std::size_t RowBytes = 118;  // the record's length
// Half the table's rows: the key's order is read in two batches or more; a quarter, an eighth, a
// sixteenth.
const std::size_t SmallBound = static_cast<std::size_t>(Rows) * RowBytes / 2;

// Resident set figures of this process in MB (Linux): the peak since the last reset, and a reset
// of that peak to the present size, so that each read reports its own peak.
double peakMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void writeBenchFile(const std::filesystem::path& path) {
    const TableDef def = testing::TableDefBuilder("CLI1")
                             .field("ID", type::Long, 4)
                             .field("NOMBRE", type::CString, 41)
                             .field("SALDO", type::Decimal, 9, 2)
                             .field("FECHA", type::Long, 4)
                             .field("DIRECCION", type::String, 60)
                             .key({"KEYCLI01", {"ID"}, true})
                             .key({"KEYCLI02", {"NOMBRE"}, false, true, true})
                             .build();
    std::mt19937 rng(1);
    std::vector<std::int32_t> ids(Rows);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), rng);
    static const char* const first[] = {"Ana", "JOSÉ", "maría", "Luis", "ÑAÑEZ", "carmen", "Pedro", "Rosa"};
    std::vector<std::vector<unsigned char>> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        std::vector<unsigned char> r(def.recordLength, ' ');
        const std::int32_t fecha = 70000 + i % 9000;
        std::memcpy(r.data(), &ids[static_cast<std::size_t>(i)], 4);
        // Windows-1252 text, as the legacy files hold it.
        const std::string name = *core::fromUtf8(std::string(first[rng() % 8]) + " Cliente " + std::to_string(rng() % 1000000));
        std::memset(r.data() + 4, 0, 41);
        std::memcpy(r.data() + 4, name.data(), name.size());
        std::memset(r.data() + 45, 0, 9);
        r[53] = static_cast<unsigned char>(0x10 * (i % 10));
        std::memcpy(r.data() + 54, &fecha, 4);
        const std::string street = "Calle " + std::to_string(i % 977) + " No. " + std::to_string(i);
        std::memcpy(r.data() + 58, street.data(), street.size());
        rows.push_back(std::move(r));
    }
    std::string error;
    if (!testing::writeFile(path, def, rows, {}, {}, &error)) {
        std::fprintf(stderr, "tps_bench: %s\n", error.c_str());
        std::_Exit(1);
    }
}

// Written once per run into the temporary folder, by a child process so that the writer's memory
// never counts in the reads' peaks; removed at exit.
struct BenchFile {
    std::filesystem::path path;
    BenchFile() {
        path = std::filesystem::temp_directory_path() / ("tps-bench-" + std::to_string(::getpid()) + ".tps");
        const pid_t child = ::fork();
        if (child == 0) {
            writeBenchFile(path);
            std::_Exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the benchmark file could not be written");
    }
    ~BenchFile() { std::filesystem::remove(path); }
};

const BenchFile& benchFile() {
    static BenchFile f;
    return f;
}

// One way of reading the file: the key (-1: record order) and the memory setting (0: default).
struct Read {
    const char* name;
    int key;
    std::size_t bound;
};
// The smaller bounds come before the default one, smallest first, so that the first round's peaks
// are each read's own: a key-order read leaves its room for the next one.
const Read reads[] = {{"RecordOrder", -1, 0},
                      {"NumberKeyOrder/sixteenth", 0, SmallBound / 8},
                      {"NumberKeyOrder/eighth", 0, SmallBound / 4},
                      {"NumberKeyOrder/quarter", 0, SmallBound / 2},
                      {"NumberKeyOrder/half", 0, SmallBound},
                      {"NumberKeyOrder", 0, 0},
                      {"NameKeyOrder", 1, 0}};
constexpr std::size_t ReadCount = sizeof reads / sizeof reads[0];

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    std::vector<double> seconds, cpu;
    double peak = 0;
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};
Figures figures[ReadCount];

// Reads the whole table once; its time in seconds, or a negative value when not every record
// was read.
double readOnce(const Read& r, double& cpu) {
    resetPeak();
    const double cpuStart = cpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    TpsError err;
    auto f = TpsFile::open(benchFile().path, "", err);
    if (!f) return -1;
    if (r.bound) f->setKeyOrderMemory(r.bound);
    if (const char* sp = std::getenv("TEL_BENCH_SPILL")) f->setSpillFolder(sp);
    auto c = f->scan(*f->table(""), r.key);
    std::vector<unsigned char> rec;
    std::int64_t n = 0;
    while (c->next(rec)) ++n;
    if (n != Rows || c->error()) return -1;
    c.reset();
    f.reset();
    cpu = cpuSeconds() - cpuStart;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Each round reads the file in every way in turn, so that every way meets the same load of the
// machine; each way's figure is the median of its rounds.
void BM_TpsReadsInTurn(benchmark::State& state) {
    benchFile();
    for (auto _ : state) {
        for (std::size_t i = 0; i < ReadCount; ++i) {
            double cpu = 0;
            const double took = readOnce(reads[i], cpu);
            if (took < 0) {
                state.SkipWithError((std::string(reads[i].name) + ": not every record was read").c_str());
                return;
            }
            figures[i].seconds.push_back(took);
            figures[i].cpu.push_back(cpu);
            // The first round's peaks (later rounds would count the room a key-order read leaves).
            if (figures[i].seconds.size() == 1) figures[i].peak = peakMb();
        }
    }
    for (std::size_t i = 0; i < ReadCount; ++i) {
        state.counters[std::string(reads[i].name) + " rows/s"] = Rows / Figures::median(figures[i].seconds);
        state.counters[std::string(reads[i].name) + " MB"] = figures[i].peak;
    }
}
BENCHMARK(BM_TpsReadsInTurn)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double base = figures[0].seconds.empty() ? 0 : Rows / Figures::median(figures[0].seconds);
    if (base <= 0) return 0;
    std::printf("%d rows of %zu bytes (%.0f MB), keys unrelated to record order; memory bound %zu MB by default, "
                "%.0f MB for /half (a half, a quarter and an eighth of that for /quarter, /eighth and /sixteenth); "
                "medians of %zu rounds\n",
                Rows, RowBytes, Rows * RowBytes / 1048576.0, DefaultKeyOrderMemory >> 20, SmallBound / 1048576.0,
                figures[0].seconds.size());
    for (std::size_t i = 0; i < ReadCount; ++i) {
        const double rate = Rows / Figures::median(figures[i].seconds);
        std::printf("  %-22s %10.0f rows/s  ratio to record order %.2f  peak memory %.1f MB  processor %.0f ms\n",
                    reads[i].name, rate, rate / base, figures[i].peak, 1000 * Figures::median(figures[i].cpu));
    }
    std::printf("goal: every key order at least 0.5 of record order, its peak memory within its bound and a few bytes "
                "per row\n");
    return 0;
}
