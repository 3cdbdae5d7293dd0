// Reading in key order follows the file's own index: signed numbers, decimals, descending and
// case-insensitive components, duplicates by record number; records an optional key leaves out
// (or a damaged index lacks) follow in record order so that none is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/Decimal.h"
#include "platform/core/Text1252.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/tps/TpsTestSupport.h"
#include "tests/support/tps/TpsWriter.h"

using namespace data::tps;
namespace tw = data::tps::testing;

namespace {

std::unique_ptr<TpsFile> build(const TableDef& def, const std::vector<std::vector<unsigned char>>& rows,
                               const tw::WriterOptions& o = {}) {
    TpsError err;
    auto f = TpsFile::openBytes(tw::buildFile(def, rows, o), "", err);
    EXPECT_TRUE(f) << err.detail;
    return f;
}

// Row indexes (0-based, record order) in the order a key gives them.
std::vector<std::size_t> order(const TpsFile& f, int key, TpsError* error = nullptr) {
    const auto r = tpstest::readAll(f, *f.table(""), key);
    if (error) *error = r.error;
    EXPECT_TRUE(error || !r.error) << r.error.detail;
    std::vector<std::size_t> out;
    for (std::uint32_t n : r.numbers) out.push_back(n - 2);  // rows are numbered from 2
    return out;
}

TEST(TpsKeyOrder, SignedNumbersAscend) {
    const std::vector<std::int32_t> longs = {5, -1, 0, -100000, 2147483647, -2147483647 - 1, 42, 1};
    const std::vector<std::int16_t> shorts = {3, -32768, 32767, -2, 0, 1, -1, 100};
    const std::vector<const char*> decimals = {"12.50", "-0.01", "0", "-999.99", "7", "-12.5", "0.01", "100"};
    const TableDef def = tw::TableDefBuilder("NUM")
                             .field("L", type::Long, 4)
                             .field("S", type::Short, 2)
                             .field("D", type::Decimal, 4, 2)
                             .key({"KL", {"L"}, true})
                             .key({"KS", {"S"}, false, true})
                             .key({"KD", {"D"}, false, true})
                             .build();
    std::vector<std::vector<unsigned char>> rows;
    for (std::size_t i = 0; i < longs.size(); ++i) {
        std::vector<unsigned char> r(10);
        tpstest::putLong(r, 0, longs[i]);
        tpstest::putShort(r, 4, shorts[i]);
        core::Decimal::parse(decimals[i])->toPacked(r.data() + 6, 7, 2);
        rows.push_back(r);
    }
    auto f = build(def, rows);
    ASSERT_TRUE(f);
    auto sortedBy = [&](auto less) {
        std::vector<std::size_t> idx(rows.size());
        std::iota(idx.begin(), idx.end(), 0);
        std::stable_sort(idx.begin(), idx.end(), less);
        return idx;
    };
    EXPECT_EQ(order(*f, 0), sortedBy([&](std::size_t a, std::size_t b) { return longs[a] < longs[b]; }));
    EXPECT_EQ(order(*f, 1), sortedBy([&](std::size_t a, std::size_t b) { return shorts[a] < shorts[b]; }));
    EXPECT_EQ(order(*f, 2), sortedBy([&](std::size_t a, std::size_t b) {
                  return *core::Decimal::parse(decimals[a]) < *core::Decimal::parse(decimals[b]);
              }));
}

TEST(TpsKeyOrder, DescendingComponentAndDuplicatesByRecordNumber) {
    // Key on (GRUPO ascending, FECHA descending); equal pairs keep record order.
    const std::vector<std::pair<std::string, std::int32_t>> vals = {
        {"B", 10}, {"A", 5}, {"B", 30}, {"A", 5}, {"A", 9}, {"B", 10}, {"A", -4},
    };
    const TableDef def = tw::TableDefBuilder("MOV")
                             .field("GRUPO", type::String, 2)
                             .field("FECHA", type::Long, 4)
                             .key({"KEYMOV", {"GRUPO", "-FECHA"}, false, true})
                             .build();
    std::vector<std::vector<unsigned char>> rows;
    for (const auto& [g, d] : vals) {
        std::vector<unsigned char> r(6);
        tpstest::putText(r, 0, 2, g);
        tpstest::putLong(r, 2, d);
        rows.push_back(r);
    }
    auto f = build(def, rows);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->table("")->keys[0].components[1].descending);
    EXPECT_EQ(order(*f, 0), (std::vector<std::size_t>{4, 1, 3, 6, 2, 0, 5}));
}

TEST(TpsKeyOrder, CaseInsensitiveTextIgnoresCaseAndKeepsAccents) {
    const std::vector<std::string> names = {"beta", "ALFA", "Alfa", "alfa2", "ñame", "Ñandú", "zeta", "Éxito", "éxito"};
    const TableDef def = tw::TableDefBuilder("NOM")
                             .field("NOMBRE", type::CString, 12)
                             .key({"KEYNOM", {"NOMBRE"}, false, true, true})
                             .key({"KEYNOMCS", {"NOMBRE"}, false, true, false})
                             .build();
    std::vector<std::vector<unsigned char>> rows;
    for (const auto& n : names) {
        std::vector<unsigned char> r(12, 0xEE);  // stale bytes after the terminator do not count
        const std::string cp = *core::fromUtf8(n);
        std::copy(cp.begin(), cp.end(), r.begin());
        r[cp.size()] = 0;
        rows.push_back(r);
    }
    auto f = build(def, rows);
    ASSERT_TRUE(f);
    std::vector<std::size_t> idx(names.size());
    std::iota(idx.begin(), idx.end(), 0);
    auto folded = [&](std::size_t i) { return core::lower1252(*core::fromUtf8(names[i])); };
    auto nocase = idx;
    std::stable_sort(nocase.begin(), nocase.end(), [&](std::size_t a, std::size_t b) { return folded(a) < folded(b); });
    const auto got = order(*f, 0);
    EXPECT_EQ(got, nocase);
    // "ALFA" and "Alfa" are equal to the key, so they come in record order, before "alfa2".
    EXPECT_EQ(std::vector<std::size_t>(got.begin(), got.begin() + 3), (std::vector<std::size_t>{1, 2, 3}));
    auto exact = idx;
    std::stable_sort(exact.begin(), exact.end(), [&](std::size_t a, std::size_t b) {
        return *core::fromUtf8(names[a]) < *core::fromUtf8(names[b]);
    });
    EXPECT_EQ(order(*f, 1), exact);
}

TEST(TpsKeyOrder, RecordsLeftOutOfAnOptionalKeyFollowInRecordOrder) {
    const std::vector<std::string> codes = {"B", "", "A", "   ", "C", ""};
    const TableDef def = tw::TableDefBuilder("OPT")
                             .field("COD", type::String, 4)
                             .field("N", type::Long, 4)
                             .key({"KEYCOD", {"COD"}, false, true, false, true})
                             .build();
    std::vector<std::vector<unsigned char>> rows;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::vector<unsigned char> r(8);
        tpstest::putText(r, 0, 4, codes[i]);
        tpstest::putLong(r, 4, static_cast<std::int32_t>(i));
        rows.push_back(r);
    }
    auto f = build(def, rows);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->recordCount(*f->table("")), 6u);
    EXPECT_EQ(order(*f, 0), (std::vector<std::size_t>{2, 0, 4, 1, 3, 5}));
}

TEST(TpsKeyOrder, RecordsMissingFromADamagedKeyAreStillRead) {
    const TableDef def = tw::TableDefBuilder("DMG").field("ID", type::Long, 4).key({"KEYID", {"ID"}, true}).build();
    std::vector<std::vector<unsigned char>> rows;
    for (int v : {40, 10, 30, 20}) {
        std::vector<unsigned char> r(4);
        tpstest::putLong(r, 0, v);
        rows.push_back(r);
    }
    tw::WriterOptions o;
    o.dropKeysOf = {1, 3};
    auto f = build(def, rows, o);
    ASSERT_TRUE(f);
    EXPECT_EQ(order(*f, 0), (std::vector<std::size_t>{2, 0, 1, 3}));
}

TEST(TpsKeyOrder, AnEntryForAMissingRecordStopsWithKeyError) {
    const TableDef def = tw::TableDefBuilder("DMG").field("ID", type::Long, 4).key({"KEYID", {"ID"}, true}).build();
    std::vector<std::vector<unsigned char>> rows;
    for (int v : {1, 2, 3}) {
        std::vector<unsigned char> r(4);
        tpstest::putLong(r, 0, v);
        rows.push_back(r);
    }
    tw::WriterOptions o;
    o.dropDataOf = {1};
    auto f = build(def, rows, o);
    ASSERT_TRUE(f);
    TpsError err;
    EXPECT_EQ(order(*f, 0, &err), (std::vector<std::size_t>{0}));
    EXPECT_EQ(err.code, ErrRebuildKey);
    EXPECT_NE(err.detail.find("record 3"), std::string::npos) << err.detail;
    // In record order the remaining records read normally.
    EXPECT_EQ(order(*f, -1), (std::vector<std::size_t>{0, 2}));
}

// Reading in batches changes nothing: every memory setting, down to one record at a time, gives
// the same records in the same order, stops at the same damaged entry, and still reads the records
// a key leaves out. A table of `n` rows read with each of `memories`, rows set aside in
// `spillFolder` (empty: the system's temporary folder) where the batches are many.
void readsAlikeWhateverTheMemory(int n, const std::vector<std::size_t>& memories,
                                 const std::filesystem::path& spillFolder = {}) {
    SCOPED_TRACE(std::to_string(n) + " rows");
    const TableDef def = tw::TableDefBuilder("MEM")
                             .field("ID", type::Long, 4)
                             .field("NOMBRE", type::String, 10)
                             .field("COD", type::String, 4)
                             .key({"KEYID", {"ID"}, true})
                             .key({"KEYNOM", {"NOMBRE"}, false, true, true})
                             .key({"KEYCOD", {"COD"}, false, true, false, true})
                             .build();
    std::mt19937 rng(3);
    std::vector<std::int32_t> ids(n);
    std::iota(ids.begin(), ids.end(), -1000);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<std::string> names, codes;
    std::vector<std::vector<unsigned char>> rows;
    for (int i = 0; i < n; ++i) {
        std::vector<unsigned char> r(18);
        tpstest::putLong(r, 0, ids[static_cast<std::size_t>(i)]);
        names.push_back(std::string(rng() % 2 ? "Nom" : "NOM") + std::to_string(rng() % 300));
        codes.push_back(rng() % 5 == 0 ? "" : std::to_string(rng() % 90));
        tpstest::putText(r, 4, 10, names.back());
        tpstest::putText(r, 14, 4, codes.back());
        rows.push_back(r);
    }
    // The orders the values give: rows an optional key leaves out (blank codes) follow in record
    // order, as do rows a damaged key lacks.
    auto expected = [&](int key, const std::vector<std::size_t>& keyless) {
        std::vector<std::size_t> keyed, rest;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool left = (key == 2 && codes[i].empty()) ||
                              std::find(keyless.begin(), keyless.end(), i) != keyless.end();
            (left ? rest : keyed).push_back(i);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [&](std::size_t a, std::size_t b) {
            if (key == 0) return ids[a] < ids[b];
            if (key == 1) return core::lower1252(names[a]) < core::lower1252(names[b]);
            std::string ca = codes[a], cb = codes[b];
            ca.resize(4, ' ');
            cb.resize(4, ' ');
            return ca < cb;
        });
        keyed.insert(keyed.end(), rest.begin(), rest.end());
        return keyed;
    };

    tw::WriterOptions clean, keyless, lost;
    clean.pageBytes = keyless.pageBytes = lost.pageBytes = 500;
    keyless.dropKeysOf = {5, 1200, 2999};
    lost.dropDataOf = {1700};
    const std::string cleanFile = tw::buildFile(def, rows, clean), keylessFile = tw::buildFile(def, rows, keyless),
                      lostFile = tw::buildFile(def, rows, lost);
    for (const std::size_t memory : memories) {
        for (int key = 0; key < 3; ++key) {
            SCOPED_TRACE("memory " + std::to_string(memory) + ", key " + std::to_string(key));
            TpsError err;
            auto f = TpsFile::openBytes(cleanFile, "", err);
            ASSERT_TRUE(f) << err.detail;
            f->setKeyOrderMemory(memory);
            f->setSpillFolder(spillFolder);
            EXPECT_EQ(order(*f, key), expected(key, {}));

            f = TpsFile::openBytes(keylessFile, "", err);
            ASSERT_TRUE(f) << err.detail;
            f->setKeyOrderMemory(memory);
            f->setSpillFolder(spillFolder);
            EXPECT_EQ(order(*f, key), expected(key, keyless.dropKeysOf));

            // The records before the lost one in the key's order, then error 46 naming it.
            f = TpsFile::openBytes(lostFile, "", err);
            ASSERT_TRUE(f) << err.detail;
            f->setKeyOrderMemory(memory);
            f->setSpillFolder(spillFolder);
            auto want = expected(key, {});
            want.resize(static_cast<std::size_t>(std::find(want.begin(), want.end(), 1700) - want.begin()));
            TpsError stop;
            EXPECT_EQ(order(*f, key, &stop), want);
            EXPECT_EQ(stop.code, ErrRebuildKey);
            EXPECT_NE(stop.detail.find("record 1702"), std::string::npos) << stop.detail;
        }
    }
}

TEST(TpsKeyOrder, SameRecordsWhateverTheMemorySetting) {
    readsAlikeWhateverTheMemory(3000, {1, 200, 5000, 100000, DefaultKeyOrderMemory});
    // Batches of thousands of records: four (their rows set aside on disk), two, then one for the
    // whole table.
    readsAlikeWhateverTheMemory(20000, {120000, 200000, DefaultKeyOrderMemory});
    // Four where no folder can take the rows: each batch reads the data pages again.
    readsAlikeWhateverTheMemory(20000, {120000}, "/nonexistent/folder");
}

// The files this process holds open in `folder` (the targets of its descriptors' links, such as
// "/tmp/x/#1234 (deleted)" for an unnamed file), by the descriptor's path.
std::vector<std::filesystem::path> openIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
        if (!ec && target.rfind(folder.string() + "/", 0) == 0) out.push_back(e.path());
    }
    return out;
}

// A table several times the memory setting is read in batches whose rows were set aside on disk in
// one read of the data pages: in unnamed files of the folder, which go when the read ends; so too
// where the table's record numbers lie far apart (records deleted between them, or another table's
// taking the numbers between). A protected file's rows never reach them in the clear, and where the
// disk refuses a write the read still gives every record in its order, each batch reading the data
// pages again.
TEST(TpsKeyOrder, RowsSetAsideOnDiskComeBackInTheKeysOrder) {
    const TableDef def = tw::TableDefBuilder("CLI")
                             .field("ID", type::Long, 4)
                             .field("NOMBRE", type::String, 30)
                             .key({"KEYID", {"ID"}, true})
                             .key({"KEYNOM", {"NOMBRE"}, false, true, true})
                             .build();
    constexpr int N = 20000;
    std::mt19937 rng(5);
    std::vector<std::int32_t> ids(N);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<std::vector<unsigned char>> rows;
    std::vector<std::string> names;
    for (int i = 0; i < N; ++i) {
        std::vector<unsigned char> r(34);
        tpstest::putLong(r, 0, ids[static_cast<std::size_t>(i)]);
        names.push_back("Cliente reservado " + std::to_string(rng() % 5000));
        tpstest::putText(r, 4, 30, names.back());
        rows.push_back(r);
    }
    auto expected = [&](int key) {
        std::vector<std::size_t> v(rows.size());
        std::iota(v.begin(), v.end(), 0);
        std::stable_sort(v.begin(), v.end(), [&](std::size_t a, std::size_t b) {
            return key == 0 ? ids[a] < ids[b] : core::lower1252(names[a]) < core::lower1252(names[b]);
        });
        return v;
    };
    const auto folder = std::filesystem::temp_directory_path() / ("tps-spill-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::size_t memory = N * 35 / 4;  // four batches of 5,000 records

    for (const auto& [password, step] : {std::pair<std::string, std::uint32_t>{"", 1}, {"clave 7", 1}, {"", 3}}) {
        tw::WriterOptions o;
        o.password = password;
        o.numberStep = step;
        const std::string bytes = tw::buildFile(def, rows, o);
        for (int key = 0; key < 2; ++key) {
            SCOPED_TRACE("password \"" + password + "\", numbers " + std::to_string(step) + " apart, key " +
                         std::to_string(key));
            TpsError err;
            auto f = TpsFile::openBytes(bytes, password, err);
            ASSERT_TRUE(f) << err.detail;
            f->setKeyOrderMemory(memory);
            f->setSpillFolder(folder);
            auto c = f->scan(*f->table(""), key);
            std::vector<std::size_t> got;
            std::vector<unsigned char> rec;
            // Past the first few records the batches' rows are set aside.
            while (got.size() < 1000 && c->next(rec)) got.push_back((c->recordNumber() - 2) / step);
            const auto files = openIn(folder);
            EXPECT_FALSE(files.empty());
            std::string written;
            for (const auto& file : files) {
                std::ifstream in(file, std::ios::binary);
                written += std::string(std::istreambuf_iterator<char>(in), {});
            }
            EXPECT_GE(written.size(), std::size_t{N - 5000} * 34);
            // The plain file's rows lie there as they are; the protected file's are sealed.
            EXPECT_EQ(written.find("Cliente reservado") != std::string::npos, password.empty());
            while (c->next(rec)) got.push_back((c->recordNumber() - 2) / step);
            EXPECT_FALSE(c->error()) << c->error().detail;
            EXPECT_EQ(got, expected(key));
            // The same in one batch.
            f->setKeyOrderMemory(DefaultKeyOrderMemory);
            got.clear();
            for (std::uint32_t n : tpstest::readAll(*f, *f->table(""), key).numbers) got.push_back((n - 2) / step);
            EXPECT_EQ(got, expected(key));
            c.reset();
            // The files go (closed by a thread of the reader's own, a moment later).
            for (int wait = 0; wait < 1000 && !openIn(folder).empty(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_TRUE(openIn(folder).empty());
            EXPECT_TRUE(std::filesystem::is_empty(folder));
        }
    }

    // A disk that refuses writes past the first few kilobytes of a file (as a full one would): the
    // rows go unset aside, and every record still comes in its order.
    TpsError err;
    auto f = TpsFile::openBytes(tw::buildFile(def, rows), "", err);
    ASSERT_TRUE(f) << err.detail;
    f->setKeyOrderMemory(memory);
    f->setSpillFolder(folder);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = 16384;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto r = tpstest::readAll(*f, *f->table(""), 0);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(r.error) << r.error.detail;
    std::vector<std::size_t> got;
    for (std::uint32_t n : r.numbers) got.push_back(n - 2);
    EXPECT_EQ(got, expected(0));
    std::filesystem::remove_all(folder);
}

TEST(TpsKeyOrder, AKeyTheTableLacksIsRefused) {
    const TableDef def = tw::TableDefBuilder("K").field("ID", type::Long, 4).build();
    auto f = build(def, {std::vector<unsigned char>(4)});
    ASSERT_TRUE(f);
    auto c = f->scan(*f->table(""), 0);
    std::vector<unsigned char> r;
    EXPECT_FALSE(c->next(r));
    EXPECT_EQ(c->error().code, ErrBadKey);
    EXPECT_EQ(order(*f, -1), (std::vector<std::size_t>{0}));
}

}  // namespace
