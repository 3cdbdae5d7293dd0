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

#include "platform/data/tps/Bytes.h"
#include "platform/data/tps/TableDef.h"
#include "platform/data/tps/TpsError.h"

namespace data::tps {

class Source;
class PageTree;

// Memory a key-order read may hold at once (see TpsFile::setKeyOrderMemory).
inline constexpr std::size_t DefaultKeyOrderMemory = std::size_t{256} << 20;

// What a read does when it meets damage: a page that cannot be read, an index entry that names a
// record the file does not hold, or one already read.
enum class OnDamage : std::uint8_t {
    Stop,  // the read ends there with the error
    Skip,  // the read goes past it, reads every record it can and reports what it went past
};

// A record a read could not give, as the index entries name it.
struct LostRecord {
    std::uint32_t number = 0;  // the file's number of the record
    // A record image holding the values of the naming key's fields as an entry of that key gives
    // them (the text of a case-insensitive key in small letters), its other bytes zero; empty when
    // no entry names the record. For a repeated entry: the whole record, as read.
    std::vector<unsigned char> record;
};

// Damage a read went past (OnDamage::Skip).
struct Damage {
    enum class Kind : std::uint8_t {
        KeyStopped,     // the key's entries cannot be read further: the records not yet read follow in record order
        RecordsLost,    // a data page, or a record, cannot be read, or an entry names a record the file does not hold
        EntryRepeated,  // an entry names a record already read: it is passed over, and the record whose entry
                        // it took the place of follows in record order
    };
    Kind kind = Kind::RecordsLost;
    TpsError error;  // what was found, naming the page or the entry
    int key = -1;    // the key whose entries name the records (-1: none names them)
    // RecordsLost: the records the key's entries name (by their values), or none when no entry names
    // them; EntryRepeated: the record named again.
    std::vector<LostRecord> records;
    // RecordsLost: the numbers the lost page could hold, from `fromNumber` up to `toNumber` included.
    std::uint32_t fromNumber = 0, toNumber = 0;
};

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
    // The damage a read with OnDamage::Skip went past since the last call, in the order met.
    virtual std::vector<Damage> takeDamage() = 0;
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

    // The records of a file that open() refuses because a page of its tree cannot be read (where
    // its tables are described, or the root): its pages read one after another, without the tree,
    // the count each table keeps (or, where that is not found, its data records found so), summed
    // over its tables. nullopt, with `err` set, when the file's header cannot be read (a file cut
    // off, not a TopSpeed file, or protected by an owner password).
    static std::optional<std::uint64_t> recordsOnPages(const std::filesystem::path& file, TpsError& err);

    // Table names as stored, in the order the tables were created ("UNNAMED" for the default one).
    std::vector<std::string> tableNames() const;
    // Case-insensitive; "" = the file's first table. nullptr when absent.
    const TableDef* table(std::string_view name) const;
    const std::vector<TableDef>& tables() const { return tables_; }

    // Records of the table, as the file counts them (its own counter, or counted when it has none).
    std::uint64_t recordCount(const TableDef& t) const;

    // keyIndex -1: record order. Otherwise the order of the file's own entries of that key, so
    // that records come exactly in the legacy order; records the key leaves out (an optional key
    // skips records whose key fields are blank) follow in record order, so every record is read
    // once. With OnDamage::Stop an index entry naming a missing record, or one already read, stops
    // the cursor with error 46, and a page that cannot be read with its error (36, 90). With
    // OnDamage::Skip the cursor goes on past each, as Damage says, and reports it: a damaged data
    // page is passed over with its records named by the entries of the key (in record order, of
    // the table's primary key) that point into it.
    std::unique_ptr<RecordCursor> scan(const TableDef& t, int keyIndex, OnDamage onDamage = OnDamage::Stop) const;

    // A key-order read lists the key's entries (a few bytes each) and reads their records in large
    // batches, each batch in record order, each data page once per batch, however the key's order
    // differs from record order; a large table's pages are shared among a few threads. A batch's
    // records take at most about this many bytes (and a few bytes per record besides); a table
    // larger than that is read in several batches of about equal size; from three batches up, their
    // rows are set aside on disk (setSpillFolder) in one read of the data pages, so that each data
    // page is still read once. The room of a finished read is kept for the next one, marked
    // free so that the system takes it back when it needs it. Applies to cursors made afterwards.
    void setKeyOrderMemory(std::size_t bytes) { keyOrderMemory_ = bytes; }
    std::size_t keyOrderMemory() const { return keyOrderMemory_; }
    // Where such a read sets rows aside: empty, the default, for the first temporary folder on disk
    // (Spill::make). Where the folder cannot take them, each batch reads the data pages again.
    void setSpillFolder(std::filesystem::path folder) { spillFolder_ = std::move(folder); }
    const std::filesystem::path& spillFolder() const { return spillFolder_; }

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
    std::filesystem::path spillFolder_;

    friend class CursorBase;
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

// The values of key `key`'s fields written into `record` (the table's record image, its other
// bytes left as they are) from the key value of one of its index entries (the entry's key bytes
// after the table and key numbers); false when the value is shorter than the key's fields.
bool decodeKeyValue(const TableDef& table, const KeyDef& key, BytesView value, std::vector<unsigned char>& record);

// The file named `fileName` in `folder`, matching the name without regard to case
// ("cfzona.tps" finds "CFZONA.TPS"); an exact match wins. nullopt when there is none.
std::optional<std::filesystem::path> findFile(const std::filesystem::path& folder, std::string_view fileName);

}  // namespace data::tps
