// The read-only TopSpeed driver's view of a legacy data file: its tables (one, or several in
// one file), their definitions, their records in record order or in the order of one of the
// file's own keys, their memos and record counts. The file is opened read-only and shared;
// it is never created, locked, changed or rebuilt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/tps/TableDef.h"
#include "platform/data/tps/TpsError.h"

namespace data::tps {

class Source;
class PageTree;

// Memory a key-order read may hold at once (see TpsFile::setKeyOrderMemory).
inline constexpr std::size_t DefaultKeyOrderMemory = std::size_t{256} << 20;

// Records of one table, one at a time. A cursor reads its file's pages as it goes and must not
// outlive the TpsFile that made it.
class RecordCursor {
public:
    virtual ~RecordCursor();
    // Copies the next record (exactly the table's record length) into `record`; false at the end
    // or on an error (then error() is set).
    virtual bool next(std::vector<unsigned char>& record) = 0;
    virtual const TpsError& error() const = 0;
    // The file's internal number of the record last returned (what memo() takes).
    virtual std::uint32_t recordNumber() const = 0;
};

class TpsFile {
public:
    ~TpsFile();
    TpsFile(const TpsFile&) = delete;
    TpsFile& operator=(const TpsFile&) = delete;

    // Opens a file read-only. `password` is the owner text (UTF-8) of a protected file, empty
    // when none; it is ignored for a file that is not protected. The header, the page tree and
    // every table definition are checked; on failure returns nullptr with `err` set (codes in
    // TpsError.h).
    static std::unique_ptr<TpsFile> open(const std::filesystem::path& file, std::string_view password, TpsError& err);
    // The same over the bytes of a file held in memory.
    static std::unique_ptr<TpsFile> openBytes(std::string bytes, std::string_view password, TpsError& err);

    // Table names as stored, in the order the tables were created ("UNNAMED" for the default one).
    std::vector<std::string> tableNames() const;
    // Case-insensitive; "" = the file's first table. nullptr when absent.
    const TableDef* table(std::string_view name) const;
    const std::vector<TableDef>& tables() const { return tables_; }

    // Records of the table, as the file counts them (its own counter, or counted when it has none).
    std::uint64_t recordCount(const TableDef& t) const;

    // keyIndex -1: record order. Otherwise the order of the file's own entries of that key, so
    // that records come exactly in the legacy order; records the key leaves out (an optional key
    // skips records whose key fields are blank) follow in record order, so every record is read.
    // An index entry naming a missing record stops the cursor with error 46.
    std::unique_ptr<RecordCursor> scan(const TableDef& t, int keyIndex) const;

    // A key-order read takes the key's entries in large batches and reads their records in
    // record order, each data page once per batch, however the key's order differs from record
    // order; a large table's pages are shared among a few threads. A batch's records take at most
    // about this many bytes (and a few bytes per record besides); a table larger than that is
    // read in several batches, correctly but more slowly. The room of a finished read is kept
    // for the next one, marked free so that the system takes it back when it needs it. Applies
    // to cursors made afterwards.
    void setKeyOrderMemory(std::size_t bytes) { keyOrderMemory_ = bytes; }
    std::size_t keyOrderMemory() const { return keyOrderMemory_; }

    // The memo or blob value `memoIndex` of record `recordNumber`: text for a MEMO, the bytes for a
    // BLOB; empty when the record has none. A damaged value gives empty text and sets `err`.
    std::string memo(const TableDef& t, std::uint32_t recordNumber, int memoIndex, TpsError& err) const;
    std::string memo(const TableDef& t, std::uint32_t recordNumber, int memoIndex) const;

    bool encrypted() const;
    std::uint32_t lastIssuedId() const { return lastId_; }

private:
    TpsFile();
    static std::unique_ptr<TpsFile> openSource(std::unique_ptr<Source> src, std::string_view password, TpsError& err);
    bool readHeader(std::string_view password, TpsError& err);
    bool readTables(TpsError& err);
    bool everyTableNamed(const std::vector<std::pair<std::uint32_t, std::string>>& names, TpsError& err) const;

    std::unique_ptr<Source> src_;
    std::unique_ptr<PageTree> tree_;
    std::vector<TableDef> tables_;
    std::vector<std::uint64_t> counts_;  // per table, same order
    std::uint32_t lastId_ = 0;
    std::uint32_t rootRef_ = 0;
    std::size_t keyOrderMemory_ = DefaultKeyOrderMemory;

    friend class KeyCursor;
    friend class RowCursor;
};

// A field the program expects in a twin's record: name after the prefix, data::FieldType code,
// offset and size in bytes, and for DECIMAL its digits and places.
struct ExpectedField {
    std::string name;
    std::uint8_t type = 0;
    std::uint32_t offset = 0, size = 0;
    int digits = 0, places = 0;
};

// nullopt when the file's layout is the expected one: same record length and the same fields in
// the same order with the same names (case-insensitive, prefix ignored), types, offsets, sizes
// and DECIMAL places (the file keeps a DECIMAL's byte width, not its digits, so the width is
// what is compared). Otherwise a message naming the first difference.
std::optional<std::string> compareLayout(const TableDef& file, const std::vector<ExpectedField>& expected,
                                         std::uint32_t recordSize);

// The file named `fileName` in `folder`, matching the name without regard to case
// ("cfzona.tps" finds "CFZONA.TPS"); an exact match wins. nullopt when there is none.
std::optional<std::filesystem::path> findFile(const std::filesystem::path& folder, std::string_view fileName);

}  // namespace data::tps
