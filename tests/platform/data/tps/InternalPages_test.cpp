// Internal pages of the page tree as the driver writes them in larger files: the child refs
// stored as they are at the start of the payload, and only the separator records after them
// compressed. Such pages decode, and a file of several levels that has them reads whole, in key
// order and in record order.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/core/Text1252.h"
#include "platform/data/tps/Page.h"
#include "platform/data/tps/Source.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/tps/TpsTestSupport.h"
#include "tests/support/tps/TpsWriter.h"

using namespace data::tps;
namespace tw = data::tps::testing;

namespace {

std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

// A level-1 page over children 7 and 9, separators "" and the data key of record 5 of table 1,
// laid out by hand: header, two raw child refs, then the separator stream
//   C0 00 00 00 00 | C0 09 00 09 00 00 00 00 01 F3 00 00 00 05   (19 bytes)
// compressed as literal runs with repeats of their last byte.
std::string handMadeIndexPage() {
    const std::string refs = bytes({7, 0, 0, 0, 9, 0, 0, 0});
    const std::string packed = bytes({2, 0xC0, 0x00, 3,                      // C0 00 + three 00
                                      5, 0xC0, 0x09, 0x00, 0x09, 0x00, 3,    // C0 09 00 09 00 + three 00
                                      3, 0x01, 0xF3, 0x00, 2,                // 01 F3 00 + two 00
                                      1, 0x05});                             // 05
    std::string page = bytes({0x00, 0x03, 0x00, 0x00});  // sits at offset 0x300
    const int stored = 13 + 8 + static_cast<int>(packed.size()), unpacked = 13 + 8 + 19, expanded = 13 + 8 + 5 + 14;
    page += bytes({stored, 0, unpacked, 0, expanded, 0, 2, 0, 1});
    return page + refs + packed;
}

TEST(TpsInternalPages, RawChildRefsThenCompressedSeparators) {
    const std::string stored = handMadeIndexPage();
    Page page;
    std::string why;
    ASSERT_TRUE(Page::decode(stored, 1, page, why)) << why;
    EXPECT_EQ(page.header.level, 1);
    EXPECT_EQ(page.children, (std::vector<std::uint32_t>{7, 9}));
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page.record(0), "");
    EXPECT_EQ(page.key(1), bytes({0, 0, 0, 1, 0xF3, 0, 0, 0, 5}));
    EXPECT_EQ(page.payload(1), "");
}

TEST(TpsInternalPages, DamagedIndexPagesAreRefused) {
    const std::string good = handMadeIndexPage();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string tooManyChildren = good;
    tooManyChildren[10] = 9;  // nine child refs do not fit before the stream
    std::string shortStream = good;
    shortStream[6] = 13 + 8 + 40;  // the separators would expand past what the stream holds
    std::string zeroRun = good;
    zeroRun[13 + 8] = 0;  // an empty literal run at the start of the stream
    const std::vector<Case> cases = {
        {"more children than the page holds", tooManyChildren},
        {"stream shorter than its expanded size", shortStream},
        {"empty literal run", zeroRun},
    };
    for (const Case& c : cases) {
        Page page;
        std::string why;
        EXPECT_FALSE(Page::decode(c.bytes, 1, page, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// Pages reached from the root, with their stored and expanded sizes.
void walk(const Source& src, std::uint32_t ref, int& compressedInternal, int& deepest) {
    Page page;
    TpsError err;
    ASSERT_TRUE(Page::load(src, ref, -1, page, err)) << err.detail;
    deepest = std::max<int>(deepest, page.header.level);
    if (page.header.level == 0) return;
    if (page.header.stored != page.header.unpacked) ++compressedInternal;
    for (std::uint32_t child : page.children) walk(src, child, compressedInternal, deepest);
}

TEST(TpsInternalPages, MultiLevelFileWithCompressedIndexPagesReadsWhole) {
    // Several thousand rows in small pages: three levels, whose index pages hold separators of a
    // blank-padded name key, which compress.
    const int n = 6000;
    const TableDef def = tw::TableDefBuilder("CLI")
                             .field("ID", type::Long, 4)
                             .field("NOMBRE", type::String, 30)
                             .key({"KEYCLI01", {"ID"}, true, false, false, false})
                             .key({"KEYCLI02", {"NOMBRE"}, false, true, true, false})
                             .build();
    std::mt19937 rng(7);
    std::vector<std::int32_t> ids(n);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<std::string> names;
    std::vector<std::vector<unsigned char>> rows;
    for (int i = 0; i < n; ++i) {
        std::vector<unsigned char> r(34);
        tpstest::putLong(r, 0, ids[static_cast<std::size_t>(i)]);
        names.push_back((i % 3 == 0 ? "CLIENTE " : "cliente ") + std::to_string(rng() % 2000));
        tpstest::putText(r, 4, 30, names.back());
        rows.push_back(r);
    }
    tw::WriterOptions o;
    o.pageBytes = 600;
    const std::string file = tw::buildFile(def, rows, o);

    auto src = Source::fromMemory(file);
    int compressedInternal = 0, deepest = 0;
    walk(*src, le32(reinterpret_cast<const unsigned char*>(file.data()) + 0x1C), compressedInternal, deepest);
    ASSERT_GE(deepest, 2);
    ASSERT_GT(compressedInternal, 0) << "no index page of the file is compressed";

    // Expected orders from the values: the number key ascending; the name key ignoring case, equal
    // names in record order.
    std::vector<std::size_t> byId(n), byName(n);
    std::iota(byId.begin(), byId.end(), 0);
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byId.begin(), byId.end(), [&](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });
    std::stable_sort(byName.begin(), byName.end(),
                     [&](std::size_t a, std::size_t b) { return core::lower1252(names[a]) < core::lower1252(names[b]); });

    // Read with the default memory and with room for a few hundred records at a time.
    for (const std::size_t memory : {DefaultKeyOrderMemory, std::size_t{8000}}) {
        SCOPED_TRACE(memory);
        TpsError err;
        auto f = TpsFile::openBytes(file, "", err);
        ASSERT_TRUE(f) << err.code << " " << err.detail;
        f->setKeyOrderMemory(memory);
        const TableDef* t = f->table("");
        const auto inOrder = tpstest::readAll(*f, *t, -1);
        ASSERT_FALSE(inOrder.error) << inOrder.error.detail;
        EXPECT_EQ(inOrder.rows, rows);
        for (const auto& [key, want] : {std::pair{0, &byId}, std::pair{1, &byName}}) {
            const auto got = tpstest::readAll(*f, *t, key);
            ASSERT_FALSE(got.error) << got.error.detail;
            ASSERT_EQ(got.rows.size(), rows.size()) << "key " << key;
            for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(got.rows[i], rows[(*want)[i]]) << "key " << key << " at " << i;
        }
    }
}

}  // namespace
