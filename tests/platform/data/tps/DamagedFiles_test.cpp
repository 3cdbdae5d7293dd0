// Missing, cut-off, damaged, foreign, protected and unknown-version files give the runtime's
// error codes with a clear detail, never a crash or an endless read.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <unistd.h>

#include "platform/data/tps/Page.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/tps/TpsTestSupport.h"
#include "tests/support/tps/TpsWriter.h"

using namespace data::tps;
namespace tw = data::tps::testing;

namespace {

TableDef smallDef() {
    return tw::TableDefBuilder("SML")
        .field("ID", type::Long, 4)
        .field("NAME", type::String, 20)
        .key({"KEYID", {"ID"}, true})
        .key({"KEYNAME", {"NAME"}, false, true, true})
        .memo("NOTE", 1000)
        .build();
}

std::string smallFile(int n = 30, std::size_t pageBytes = 4000, const std::string& password = "") {
    std::vector<std::vector<unsigned char>> rows;
    std::vector<tw::MemoValue> memos;
    for (int i = 0; i < n; ++i) {
        std::vector<unsigned char> r(24);
        tpstest::putLong(r, 0, i * 7 % n);
        tpstest::putText(r, 4, 20, "name " + std::to_string(i % 5));
        rows.push_back(r);
        if (i % 4 == 0) memos.push_back({static_cast<std::size_t>(i), 0, std::string(300 + i, 'm')});
    }
    tw::WriterOptions o;
    o.pageBytes = pageBytes;
    o.password = password;
    return tw::buildFile(smallDef(), rows, o, memos);
}

// Opens and reads everything a caller can read; returns the first error (code 0 when none).
TpsError readEverything(const std::string& bytes, const std::string& password = "") {
    TpsError err;
    auto f = TpsFile::openBytes(bytes, password, err);
    if (!f) return err;
    for (const TableDef& t : f->tables()) {
        for (int k = -1; k < static_cast<int>(t.keys.size()); ++k) {
            auto c = f->scan(t, k);
            std::vector<unsigned char> rec;
            std::uint64_t n = 0;
            while (c->next(rec)) {
                EXPECT_EQ(rec.size(), t.recordLength);
                EXPECT_LE(++n, 1000u) << "more records than the file can hold";
                if (n > 1000) break;
                for (std::size_t m = 0; m < t.memos.size(); ++m) {
                    TpsError me;
                    f->memo(t, c->recordNumber(), static_cast<int>(m), me);
                    if (me) return me;
                }
            }
            if (c->error()) return c->error();
        }
    }
    return {};
}

TEST(TpsDamagedFiles, MissingFileAndFolder) {
    TpsError err;
    EXPECT_FALSE(TpsFile::open("/nonexistent-folder/CFZONA.TPS", "", err));
    EXPECT_EQ(err.code, ErrNoFile);
    EXPECT_FALSE(err.text.empty());
    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_FALSE(TpsFile::open(dir, "", err));
    EXPECT_EQ(err.code, ErrNoFile);
}

TEST(TpsDamagedFiles, UnreadableFileIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not apply";
    const auto path = std::filesystem::temp_directory_path() / ("tps-noaccess-" + std::to_string(::getpid()) + ".tps");
    std::ofstream(path) << smallFile();
    std::filesystem::permissions(path, std::filesystem::perms::none);
    TpsError err;
    EXPECT_FALSE(TpsFile::open(path, "", err));
    EXPECT_EQ(err.code, ErrNoAccess);
    std::filesystem::remove(path);
}

TEST(TpsDamagedFiles, HeaderFaultsAreInvalidDataFile) {
    const std::string good = smallFile();
    struct Case {
        const char* what;
        std::string bytes;
        const char* password;
        const char* detail;  // a word the detail names
    };
    std::string badMagic = good;
    badMagic[0x0F] = 'X';
    std::string badSize = good;
    badSize[4] = 0x00;
    badSize[5] = 0x04;
    std::string badRoot = good;
    badRoot[0x1C] = '\x7F';
    badRoot[0x1F] = '\x01';
    const std::string locked = smallFile(30, 4000, "secreto");
    const std::vector<Case> cases = {
        {"empty file", "", "", "too short"},
        {"shorter than a header", good.substr(0, 300), "", "too short"},
        {"cut off", good.substr(0, good.size() - 256), "", "cut off"},
        {"only the header", good.substr(0, 0x200), "", "cut off"},
        {"wrong magic", badMagic, "", "password"},
        {"unknown header size", badSize, "", "header"},
        {"root beyond the end", badRoot, "", "root"},
        {"text file", std::string(2000, 'x'), "", "not a TopSpeed file"},
        {"protected, no password", locked, "", "password"},
        {"protected, wrong password", locked, "secretO", "password is wrong"},
    };
    for (const Case& c : cases) {
        TpsError err;
        EXPECT_FALSE(TpsFile::openBytes(c.bytes, c.password, err)) << c.what;
        EXPECT_EQ(err.code, ErrBadFile) << c.what;
        EXPECT_NE(err.detail.find(c.detail), std::string::npos) << c.what << ": " << err.detail;
    }
    EXPECT_FALSE(readEverything(locked, "secreto")) << "the right password opens it";
}

TEST(TpsDamagedFiles, UnknownDefinitionVersionIsRefused) {
    TableDef def = smallDef();
    def.version = 7;
    TpsError err;
    EXPECT_FALSE(TpsFile::openBytes(tw::buildFile(def, {}), "", err));
    EXPECT_EQ(err.code, ErrBadFile);
    EXPECT_NE(err.detail.find("version 7"), std::string::npos) << err.detail;
}

// A table whose name record is lost would be left out of the file's tables with all its records.
TEST(TpsDamagedFiles, ADefinitionWithoutItsTableNameIsRefused) {
    std::vector<std::vector<unsigned char>> rows(40, std::vector<unsigned char>(24, ' '));
    for (std::size_t i = 0; i < rows.size(); ++i) tpstest::putLong(rows[i], 0, static_cast<std::int32_t>(i));
    for (const std::size_t pageBytes : {std::size_t{4000}, std::size_t{300}}) {
        tw::WriterOptions o;
        o.dropTableName = true;
        o.pageBytes = pageBytes;
        TpsError err;
        EXPECT_FALSE(TpsFile::openBytes(tw::buildFile(smallDef(), rows, o), "", err)) << pageBytes;
        EXPECT_EQ(err.code, ErrBadFile);
        EXPECT_NE(err.detail.find("no name"), std::string::npos) << err.detail;
    }
}

TEST(TpsDamagedFiles, APageReferringToItsAncestorIsRefused) {
    std::string bytes = smallFile(400, 300);  // several levels
    const std::uint32_t root = le32(reinterpret_cast<const unsigned char*>(bytes.data()) + 0x1C);
    // Point the root's last child at the root itself.
    Page page;
    std::string why;
    const std::size_t off = pageOffset(root);
    const std::uint16_t stored = le16(reinterpret_cast<const unsigned char*>(bytes.data()) + off + 4);
    ASSERT_TRUE(Page::decode(std::string_view(bytes).substr(off, stored), root, page, why)) << why;
    ASSERT_GE(page.children.size(), 2u);
    const std::size_t last = off + PageHeaderSize + 4 * (page.children.size() - 1);
    for (int b = 0; b < 4; ++b) bytes[last + b] = static_cast<char>((root >> (8 * b)) & 0xFF);
    TpsError err;
    EXPECT_FALSE(TpsFile::openBytes(bytes, "", err));
    EXPECT_EQ(err.code, ErrBadFile);
}

// Every single-byte change of a small file, and random bursts in a larger protected one: the
// reader either reads or reports an error, within bounds.
TEST(TpsDamagedFiles, FlippedBytesNeverCrash) {
    const std::string good = smallFile(12);
    ASSERT_FALSE(readEverything(good));
    int refused = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ mask);
            const TpsError err = readEverything(bad);
            if (err) {
                ++refused;
                EXPECT_TRUE(err.code == ErrBadFile || err.code == ErrRebuildKey) << err.code << " at " << i;
                EXPECT_FALSE(err.detail.empty());
            }
        }
    }
    EXPECT_GT(refused, 0);

    const std::string locked = smallFile(200, 500, "a");
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        std::string bad = locked;
        const std::size_t at = rng() % bad.size();
        for (std::size_t k = 0; k < 8 && at + k < bad.size(); ++k) bad[at + k] = static_cast<char>(rng());
        readEverything(bad, "a");
    }
}

}  // namespace
