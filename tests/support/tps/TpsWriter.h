// The test-only TopSpeed writer: writes a valid single-table legacy file from a table
// definition and rows (raw record buffers), with every key's entries built, record counts,
// memos and an optional owner password, so that tests can build the legacy folders they read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/tps/Bytes.h"
#include "platform/data/tps/TableDef.h"
#include "platform/data/tps/TpsFile.h"

namespace data::tps::testing {

struct WriterOptions {
    std::string password;                 // owner password (Windows-1252 bytes); empty: not protected
    std::string tableName = "UNNAMED";    // the default table of a file is "UNNAMED"
    std::uint32_t tableNumber = 1;        // rows are numbered from tableNumber + 1
    // ... this far apart: 1 for a fresh file; more as where records were deleted between them, or
    // another table of the file took the numbers between.
    std::uint32_t numberStep = 1;
    bool compress = true;                 // compress pages when it pays (internal ones the driver's way)
    std::size_t pageBytes = 4000;         // aim for leaf pages of about this many bytes
    bool localeRecord = true;             // write the character-table record
    std::uint32_t changeCount = 1;
    // Damage, for tests of damaged files: rows whose data record is left out (their index entries
    // stay), rows left out of every key (their data records stay), and the table's name record.
    std::vector<std::size_t> dropDataOf;
    std::vector<std::size_t> dropKeysOf;
    bool dropTableName = false;  // leave out the table's name record
    // Index entries whose record number is damaged: in every key, the entry of row `first` names
    // the record of row `second` (which its own entry names too).
    std::vector<std::pair<std::size_t, std::size_t>> entryNamesRow;
    // Data records whose record number is damaged: the data record of row `first` carries the
    // number of row `second` (whose own data record carries it too); no data record carries the
    // number of row `first`, which its index entries still name.
    std::vector<std::pair<std::size_t, std::size_t>> dataNumberedAs;
};

// A memo or blob value of one row (row index in the rows given, memo index in the definition).
struct MemoValue {
    std::size_t row = 0;
    int memo = 0;
    std::string value;
};

// Builds the file's bytes. Throws std::invalid_argument when a row is not the record length, a
// unique key gets the same value twice, or a record cannot fit in a page.
std::string buildFile(const TableDef& def, const std::vector<std::vector<unsigned char>>& rows,
                      const WriterOptions& options = {}, const std::vector<MemoValue>& memos = {});

// Writes the file; false with `error` set when it cannot be built or written.
bool writeFile(const std::filesystem::path& file, const TableDef& def,
               const std::vector<std::vector<unsigned char>>& rows, const WriterOptions& options = {},
               const std::vector<MemoValue>& memos = {}, std::string* error = nullptr);

// Damage of a whole page, as by a bad disk block: the `nth` leaf page (from 0) that holds records
// whose key starts with `prefix` (the data records of table 1: tablePrefix(1, KindData); the
// entries of its key k: tablePrefix(1, k)) is overwritten with zeros in the bytes of a file that
// is not protected. Returns the full bytes of every record the page held; throws
// std::invalid_argument when there is no such page.
std::vector<Bytes> damageLeaf(std::string& file, BytesView prefix, std::size_t nth);

// The same for an internal page of the tree: the `nth` page (from 0) of those just above the
// leaves whose leaves hold records whose key starts with `prefix`. Returns the full bytes of every
// record of its leaves (which stay as they were, no longer reached from the root); throws
// std::invalid_argument when there is no such page (a file of one leaf has none).
std::vector<Bytes> damageIndexPage(std::string& file, BytesView prefix, std::size_t nth);

// The same for the root page of the tree: nothing of the file is reached from the header.
void damageRootPage(std::string& file);

// Attributes of a key made with TableDefBuilder or makeTableDef.
struct KeyLayout {
    std::string name;                     // after the prefix
    std::vector<std::string> components;  // field names after the prefix; "-NAME" is descending
    bool primary = false, dup = false, nocase = false, opt = false;
};

// A TableDef from the fields a program declares (ExpectedField, as compareLayout takes them)
// and its keys: the definition a legacy file of that twin holds, names given the prefix.
TableDef makeTableDef(const std::string& prefix, const std::vector<ExpectedField>& fields, std::uint32_t recordSize,
                      const std::vector<KeyLayout>& keys);

// Lays out a record field after field, as a twin's declaration does.
class TableDefBuilder {
public:
    explicit TableDefBuilder(std::string prefix) : prefix_(std::move(prefix)) {}
    // `size` in bytes for the whole field; for DECIMAL the byte width (digits / 2 + 1).
    TableDefBuilder& field(const std::string& name, std::uint8_t type, std::uint32_t size, int places = 0,
                           int elements = 1);
    // A GROUP over the fields that follow, `size` bytes from here; it takes no room of its own.
    TableDefBuilder& group(const std::string& name, std::uint32_t size);
    TableDefBuilder& key(KeyLayout layout);
    TableDefBuilder& memo(const std::string& name, std::uint16_t maxLength, bool blob = false);
    TableDef build() const;

private:
    std::string prefix_;
    std::vector<ExpectedField> fields_;
    std::vector<int> elements_;
    std::vector<KeyLayout> keys_;
    std::vector<MemoDef> memos_;
    std::uint32_t offset_ = 0;
};

}  // namespace data::tps::testing
