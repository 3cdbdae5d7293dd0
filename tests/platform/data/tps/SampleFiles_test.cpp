// Every legacy sample file decodes to its expected content: tables and their names, fields,
// keys and memos, record counts, every row's values, key orders and memo values, including the
// owner-protected copy opened with its password.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Decimal.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/tps/TpsTestSupport.h"

using namespace data::tps;
using nlohmann::json;

namespace {

// Each byte becomes two lowercase hex digits in order, so {0x0a, 0xff} gives "0aff". The
// unknown-type fallback and the blob check in MemosDecode both use it.
std::string hex(const unsigned char* p, std::size_t n) {
    std::string s;
    char b[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// One element of a field, shown the way the expected decodings show it.
json elementValue(const FieldDef& f, const unsigned char* p, std::uint32_t size) {
    // Each case converts one element of `size` bytes into the JSON form the expected files use.
    // Multi-byte integers are copied with memcpy, so they are read in host byte order without any
    // unaligned access.
    switch (f.type) {
        case type::Byte: return p[0];
        case type::Short: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
        case type::Long: { std::int32_t v; std::memcpy(&v, p, 4); return v; }
        case type::ULong: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
        case type::Date: {
            // A date whose four bytes are all zero stands for no date and is compared as JSON
            // null.
            if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) return nullptr;
            char b[16];
            // Byte 0 is the day, byte 1 the month, and bytes 2–3 a little-endian year. For
            // example, p[2]=0x10 and p[3]=0x01 give year 0x0110 = 272.
            std::snprintf(b, sizeof b, "%04d-%02d-%02d", p[2] | (p[3] << 8), p[1], p[0]);
            return b;
        }
        case type::Time: {
            char b[16];
            // Byte 3 is hours, byte 2 minutes, byte 1 seconds and byte 0 hundredths, each printed
            // as two digits.
            std::snprintf(b, sizeof b, "%02d:%02d:%02d.%02d", p[3], p[2], p[1], p[0]);
            return b;
        }
        case type::Decimal:
            // Packed digits fill `size` bytes as 2*size-1 digits. A 5-byte field with 2 places
            // therefore decodes as 9 digits and prints with 2 decimals.
            return core::Decimal::fromPacked(p, static_cast<int>(2 * size - 1), f.places).toString(f.places);
        // Fixed-length text is padded with spaces, so trailing spaces are trimmed before
        // comparison.
        case type::String: {
            std::string s(reinterpret_cast<const char*>(p), size);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            return s;
        }
        case type::CString: {
            // The text ends at the first NUL byte, or at `size` if no NUL appears.
            std::size_t n = 0;
            while (n < size && p[n]) ++n;
            return std::string(reinterpret_cast<const char*>(p), n);
        }
        // The first byte holds the length, capped at the bytes that follow it. A size-8 field
        // whose first byte is 20 yields 7 characters.
        case type::PString: return std::string(reinterpret_cast<const char*>(p) + 1, std::min<std::size_t>(p[0], size - 1));
        // Any other type is shown as "hex:" followed by its raw bytes, so those fields compare
        // byte for byte.
        default: return "hex:" + hex(p, size);
    }
}

json fieldValue(const FieldDef& f, const std::vector<unsigned char>& row) {
    // An array field splits its size evenly among its elements. Size 12 with 3 elements gives
    // 4-byte elements at offset, offset+4 and offset+8. A single element gives a plain value
    // rather than a one-item list.
    const std::uint32_t each = f.size / static_cast<std::uint32_t>(f.elements);
    if (f.elements == 1) return elementValue(f, row.data() + f.offset, each);
    json list = json::array();
    for (int i = 0; i < f.elements; ++i) list.push_back(elementValue(f, row.data() + f.offset + i * each, each));
    return list;
}

// A sample file name relative to the fixture directory, and the password to open it with ("" for
// files without protection).
struct Sample {
    const char* file;
    const char* password;
};

// Every TEST_P below runs once per Sample listed in INSTANTIATE_TEST_SUITE_P.
class SampleFile : public ::testing::TestWithParam<Sample> {
protected:
    // The test is skipped when no fixture directory is found. A fatal assertion here stops the
    // test before its body runs.
    void SetUp() override {
        dir_ = tpstest::fixtureDir();
        if (dir_.empty()) TEL_SKIP_MISSING(tpstest::noSamples());
        // Expected decodings live in expected/<stem>.json. For example, "tps-parse_table.tps" is
        // checked against expected/tps-parse_table.json.
        const std::string stem = std::filesystem::path(GetParam().file).stem().string();
        std::ifstream in(dir_ / "expected" / (stem + ".json"));
        ASSERT_TRUE(in) << "no expected decoding for " << GetParam().file;
        expected_ = json::parse(in);
        TpsError err;
        // On failure, err carries the code, text and detail printed by the assertion.
        file_ = TpsFile::open(dir_ / GetParam().file, GetParam().password, err);
        ASSERT_TRUE(file_) << err.code << " " << err.text << ": " << err.detail;
    }
    std::filesystem::path dir_;
    json expected_;
    std::unique_ptr<TpsFile> file_;
};

// Checks the decoded schema against the expected file: header id, then per table its number,
// version, record length, fields, memos, keys and record count.
TEST_P(SampleFile, DefinitionsMatch) {
    const json& tables = expected_["tables"];
    // Counts must match before the loop. Each expected table is then found by name, so the order
    // of tables() is not checked.
    ASSERT_EQ(file_->tables().size(), tables.size());
    EXPECT_EQ(file_->lastIssuedId(), expected_["header"]["last_issued_id"].get<std::uint32_t>());
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const json& et = tables[t];
        // The table is looked up by its expected name.
        const TableDef* def = file_->table(et["name"].get<std::string>());
        ASSERT_NE(def, nullptr) << et["name"];
        EXPECT_EQ(def->number, et["table_number"].get<std::uint32_t>());
        EXPECT_EQ(def->version, et["driver_version"].get<int>());
        EXPECT_EQ(def->recordLength, et["record_length"].get<std::uint32_t>());
        ASSERT_EQ(def->fields.size(), et["fields"].size());
        for (std::size_t i = 0; i < def->fields.size(); ++i) {
            const json& ef = et["fields"][i];
            const FieldDef& f = def->fields[i];
            SCOPED_TRACE(f.name);
            EXPECT_EQ(f.name, ef["name"].get<std::string>());
            // The numeric type code and its printed name are checked separately.
            EXPECT_EQ(f.type, ef["type_code"].get<int>());
            EXPECT_EQ(typeName(f.type), ef["type"].get<std::string>());
            EXPECT_EQ(f.offset, ef["offset"].get<std::uint32_t>());
            EXPECT_EQ(f.size, ef["length"].get<std::uint32_t>());
            EXPECT_EQ(f.elements, ef["elements"].get<int>());
            // Places and string length are checked only for fields whose expected entry records
            // them.
            if (ef.contains("decimals")) {
                EXPECT_EQ(f.places, ef["decimals"].get<int>());
            }
            if (ef.contains("string_length")) {
                EXPECT_EQ(f.stringLength, ef["string_length"].get<std::uint32_t>());
            }
        }
        ASSERT_EQ(def->memos.size(), et["memos"].size());
        for (std::size_t i = 0; i < def->memos.size(); ++i) {
            EXPECT_EQ(def->memos[i].name, et["memos"][i]["name"].get<std::string>());
            EXPECT_EQ(def->memos[i].maxLength, et["memos"][i]["length"].get<int>());
            // A memo counts as a blob exactly when its expected kind is "BLOB".
            EXPECT_EQ(def->memos[i].blob(), et["memos"][i]["kind"] == "BLOB");
        }
        ASSERT_EQ(def->keys.size(), et["keys"].size());
        for (std::size_t i = 0; i < def->keys.size(); ++i) {
            const json& ek = et["keys"][i];
            const KeyDef& k = def->keys[i];
            // Flag bits: bit 0 clear means unique, 0x2 optional, 0x4 case-insensitive, 0x10
            // primary. For example, flags 0x14 mean unique, not optional, case-insensitive and
            // primary.
            const int flags = ek["flags"].get<int>();
            EXPECT_EQ(k.name, ek["name"].get<std::string>());
            EXPECT_EQ(k.unique, (flags & 1) == 0);
            EXPECT_EQ(k.optional, (flags & 2) != 0);
            EXPECT_EQ(k.nocase, (flags & 4) != 0);
            EXPECT_EQ(k.primary, (flags & 0x10) != 0);
            ASSERT_EQ(k.components.size(), ek["components"].size());
            for (std::size_t c = 0; c < k.components.size(); ++c) {
                EXPECT_EQ(k.components[c].field, ek["components"][c]["field_index"].get<int>());
                EXPECT_EQ(k.components[c].descending, ek["components"][c]["descending"].get<bool>());
            }
        }
        // The record count is compared with the expected data count for the table.
        EXPECT_EQ(file_->recordCount(*def), et["metadata_counts"]["data"].get<std::uint64_t>());
    }
}

// Key -1 reads in record order. r.numbers[i] is the record number of r.rows[i].
TEST_P(SampleFile, RowsDecodeInRecordOrder) {
    for (const json& et : expected_["tables"]) {
        const TableDef* def = file_->table(et["name"].get<std::string>());
        ASSERT_NE(def, nullptr);
        const tpstest::Read r = tpstest::readAll(*file_, *def, -1);
        ASSERT_FALSE(r.error) << r.error.detail;
        ASSERT_EQ(r.rows.size(), et["rows"].size());
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            const json& er = et["rows"][i];
            EXPECT_EQ(r.numbers[i], er["_record_number"].get<std::uint32_t>());
            // Every field is decoded with fieldValue and compared with the member of the expected
            // row named after the field.
            for (const FieldDef& f : def->fields) EXPECT_EQ(fieldValue(f, r.rows[i]), er[f.name]) << f.name << " row " << i;
        }
    }
}

// For each key, the record numbers read in that key's order must equal the expected key entries,
// in the same order.
TEST_P(SampleFile, KeysGiveTheFileOrder) {
    for (const json& et : expected_["tables"]) {
        const TableDef* def = file_->table(et["name"].get<std::string>());
        ASSERT_NE(def, nullptr);
        for (std::size_t k = 0; k < def->keys.size(); ++k) {
            std::vector<std::uint32_t> want;
            for (const json& e : et["key_entries"][def->keys[k].name]) want.push_back(e["record_number"].get<std::uint32_t>());
            const tpstest::Read r = tpstest::readAll(*file_, *def, static_cast<int>(k));
            ASSERT_FALSE(r.error) << r.error.detail;
            EXPECT_EQ(r.numbers, want) << def->keys[k].name;
        }
    }
}

// The same records in the same order when a key-order read may hold only one record at a time.
TEST_P(SampleFile, KeysGiveTheFileOrderOneRecordAtATime) {
    TpsError err;
    // A second handle on the same file, so the narrow setting cannot affect file_.
    auto narrow = TpsFile::open(dir_ / GetParam().file, GetParam().password, err);
    ASSERT_TRUE(narrow) << err.detail;
    // Key-order memory is set to a single record.
    narrow->setKeyOrderMemory(1);
    for (const TableDef& def : file_->tables()) {
        for (int k = 0; k < static_cast<int>(def.keys.size()); ++k) {
            // The table is looked up by name in the narrow handle, because def belongs to file_.
            const tpstest::Read wide = tpstest::readAll(*file_, def, k), one = tpstest::readAll(*narrow, *narrow->table(def.name), k);
            ASSERT_FALSE(one.error) << one.error.detail;
            // Both record numbers and raw row bytes must equal the unrestricted read.
            EXPECT_EQ(one.numbers, wide.numbers) << def.keys[static_cast<std::size_t>(k)].name;
            EXPECT_EQ(one.rows, wide.rows) << def.keys[static_cast<std::size_t>(k)].name;
        }
    }
}

// Every memo of every expected row is read. A memo with no expected value must decode empty. found
// counts matched values, so each expected memo value must belong to some listed row.
TEST_P(SampleFile, MemosDecode) {
    for (const json& et : expected_["tables"]) {
        const TableDef* def = file_->table(et["name"].get<std::string>());
        ASSERT_NE(def, nullptr);
        std::size_t found = 0;
        for (const json& er : et["rows"]) {
            const auto number = er["_record_number"].get<std::uint32_t>();
            for (std::size_t m = 0; m < def->memos.size(); ++m) {
                TpsError err;
                const std::string value = file_->memo(*def, number, static_cast<int>(m), err);
                ASSERT_FALSE(err) << err.detail;
                const json* ev = nullptr;
                // A linear search of memo_values by record number and memo name; a later match
                // replaces an earlier one.
                for (const json& v : et["memo_values"])
                    if (v["record_number"] == number && v["memo"] == def->memos[m].name) ev = &v;
                if (!ev) {
                    EXPECT_EQ(value, "") << "record " << number << " memo " << m;
                    continue;
                }
                ++found;
                if (def->memos[m].blob()) {
                    // Blobs are checked by length, the hex of their first 16 bytes and their last
                    // byte.
                    ASSERT_EQ(value.size(), (*ev)["payload_length"].get<std::size_t>());
                    EXPECT_EQ(hex(reinterpret_cast<const unsigned char*>(value.data()), 16), (*ev)["first16_hex"]);
                    EXPECT_EQ(static_cast<unsigned char>(value.back()), (*ev)["last_byte"].get<int>());
                } else {
                    const std::string text = (*ev)["text"];
                    ASSERT_EQ(value.size(), (*ev)["length"].get<std::size_t>());
                    // An expected text containing "..." gives only the value's start and end. For
                    // "abc...xyz" against a value of 100 characters, value[0,3) must be "abc" and
                    // value.substr(97) must be "xyz".
                    const auto dots = text.find("...");
                    if (dots == std::string::npos) {
                        EXPECT_EQ(value, text);
                    } else {  // long texts are shown by their ends
                        EXPECT_EQ(value.substr(0, dots), text.substr(0, dots));
                        EXPECT_EQ(value.substr(value.size() - (text.size() - dots - 3)), text.substr(dots + 3));
                    }
                }
            }
        }
        // found must equal the number of expected memo values.
        EXPECT_EQ(found, et["memo_values"].size());
    }
}

INSTANTIATE_TEST_SUITE_P(Tps, SampleFile,
                         ::testing::Values(Sample{"tps-parse_table.tps", ""}, Sample{"tps-parse_not-encrypted.tps", ""},
                                           Sample{"tps-parse_encrypted-a.tps", "a"},
                                           Sample{"tpsparser_table-with-memos.tps", ""},
                                           Sample{"tpsparser_array-of-groups.tps", ""},
                                           Sample{"carlosgtrz_SUPERFILE.tps", ""},
                                           Sample{"carlosgtrz_COMPREHENSIVE.tps", ""}),
                         [](const auto& info) {
                             // Test names take the file stem with every non-alphanumeric character
                             // replaced by '_'. For example, "tps-parse_encrypted-a.tps" becomes
                             // "tps_parse_encrypted_a".
                             std::string n = std::filesystem::path(info.param.file).stem().string();
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The large memo of the comprehensive sample is the generator's sequence: character i (from 1)
// is 'A' + i mod 26; the blob's byte i is i mod 251.
TEST(SampleFileContent, LargeMemoAndBlobAreWhole) {
    // Skipped like the parameterized tests when no fixtures are found.
    const auto dir = tpstest::fixtureDir();
    if (dir.empty()) TEL_SKIP_MISSING(tpstest::noSamples());
    TpsError err;
    auto f = TpsFile::open(dir / "carlosgtrz_COMPREHENSIVE.tps", "", err);
    ASSERT_TRUE(f) << err.detail;
    // "" finds the file's unnamed table, the same one "unnamed" finds in SeveralTablesInOneFile.
    const TableDef* t = f->table("");
    ASSERT_NE(t, nullptr);
    // Memo 0 of record 2 is the text. Character 1 is 'B' and character 26 wraps to 'A'.
    const std::string memo = f->memo(*t, 2, 0);
    ASSERT_EQ(memo.size(), 12000u);
    for (std::size_t i = 1; i <= memo.size(); ++i) ASSERT_EQ(memo[i - 1], static_cast<char>('A' + i % 26)) << i;
    const std::string blob = f->memo(*t, 2, 1);
    ASSERT_EQ(blob.size(), 40000u);
    // Byte 251 of the blob wraps to 0, and byte 252 is 1.
    for (std::size_t i = 1; i <= blob.size(); ++i) ASSERT_EQ(static_cast<unsigned char>(blob[i - 1]), i % 251) << i;
}

// The protected copy holds the same rows as the plain file, in the same order.
TEST(SampleFileContent, ProtectedCopyEqualsPlainFile) {
    const auto dir = tpstest::fixtureDir();
    if (dir.empty()) TEL_SKIP_MISSING(tpstest::noSamples());
    TpsError err;
    auto plain = TpsFile::open(dir / "tps-parse_not-encrypted.tps", "", err);
    ASSERT_TRUE(plain) << err.detail;
    // The protected copy opens only with password "a". err is reused, and each assertion prints
    // the detail of the open just checked.
    auto locked = TpsFile::open(dir / "tps-parse_encrypted-a.tps", "a", err);
    ASSERT_TRUE(locked) << err.detail;
    EXPECT_TRUE(locked->encrypted());
    EXPECT_FALSE(plain->encrypted());
    // Both files are read in record order, so equal row vectors also mean equal order.
    const auto a = tpstest::readAll(*plain, *plain->table(""), -1);
    const auto b = tpstest::readAll(*locked, *locked->table(""), -1);
    // The plain file must hold 17 rows, so an empty read on both sides cannot pass.
    ASSERT_EQ(a.rows.size(), 17u);
    EXPECT_EQ(a.rows, b.rows);
}

TEST(SampleFileContent, SeveralTablesInOneFile) {
    const auto dir = tpstest::fixtureDir();
    if (dir.empty()) TEL_SKIP_MISSING(tpstest::noSamples());
    TpsError err;
    auto f = TpsFile::open(dir / "carlosgtrz_SUPERFILE.tps", "", err);
    ASSERT_TRUE(f) << err.detail;
    // Table names come back in file order and in their stored case.
    EXPECT_EQ(f->tableNames(), (std::vector<std::string>{"UNNAMED", "DETAIL"}));
    // Lookups ignore case, "" finds the unnamed table, and an unknown name gives nullptr.
    EXPECT_EQ(f->table("detail"), f->table("DETAIL"));
    EXPECT_EQ(f->table(""), f->table("unnamed"));
    EXPECT_EQ(f->table("MISSING"), nullptr);
    const TableDef* detail = f->table("Detail");
    ASSERT_NE(detail, nullptr);
    // Read in the order of key 0. The only row must hold the long 10 at offset 0 and the text
    // "detail row" in its 20 bytes at offset 8.
    const auto r = tpstest::readAll(*f, *detail, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(tpstest::getLong(r.rows[0], 0), 10);
    EXPECT_EQ(tpstest::getText(r.rows[0], 8, 20), "detail row");
}

}  // namespace
