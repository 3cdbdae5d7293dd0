// What a file driver offers the engine for one opened table of one thread: reads by key and in key
// order from a position, writes by row, counting and transactions. The SQL driver and the TopSpeed
// reader implement it; the file layer (File.h) turns its failures into the runtime's error codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace data {

// A failure of a driver, with the runtime's error code it stands for and the driver's own text.
class DriverError : public std::runtime_error {
public:
    DriverError(int code, std::string text) : std::runtime_error(std::move(text)), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Reads records one by one; holds at most one page of them.
class TableCursor {
public:
    virtual ~TableCursor() = default;
    // The next record of the scan and its row id; false at the end.
    virtual bool next(unsigned char* rec, std::int64_t& rowid) = 0;
};

enum class ScanStart : std::uint8_t {
    First,      // from the first record of the order
    AtOrAfter,  // from the first record whose key values are at or beyond those of `position`
    After,      // from the record following the row `rowid` whose image is `position`
};

// A field a scan is ordered by in place of its key's components (a list sorted by a column).
struct SortedField {
    int field = 0;  // field number, 1-based
    bool descending = false;
};

struct ScanRequest {
    int key = -1;  // key index; -1 reads in record order
    bool backward = false;
    ScanStart start = ScanStart::First;
    const unsigned char* position = nullptr;
    std::int64_t rowid = 0;
    // Only records whose first `rangeComponents` key components equal those of `range`.
    int rangeComponents = 0;
    const unsigned char* range = nullptr;
    // When given, the records come in the order of these fields (text without regard to case, as the
    // case-insensitive keys order it), those equal on them in row order, and AtOrAfter compares
    // these fields; the key still gives the range. The SQL driver offers it; the TopSpeed reader
    // keeps to the key.
    std::vector<SortedField> sorted;
    // Inside a transaction: the records read stay locked against other writers until it ends (the
    // end of a key, read to take the next number).
    bool lock = false;
    // How many records the caller means to read, when it knows (a browse's page): a driver that reads
    // in pieces makes its first piece that size. 0: unknown.
    std::size_t expected = 0;
};

// A record read with its row id.
struct DriverRow {
    std::vector<unsigned char> record;
    std::int64_t rowid = 0;
};

class TableDriver {
public:
    virtual ~TableDriver() = default;
    virtual bool readOnly() const = 0;

    virtual std::unique_ptr<TableCursor> scan(const ScanRequest& req) = 0;
    // The first record, in key order, whose key components equal those of `keyValues`.
    virtual bool fetch(int key, const unsigned char* keyValues, unsigned char* rec, std::int64_t& rowid) = 0;
    virtual bool fetchRow(std::int64_t rowid, unsigned char* rec) = 0;
    // The records whose `fields` (numbers) equal those of any of the images `values`, compared as
    // the key `key` compares them (its case rule; -1: as stored) and read through it; at most
    // `limit` of them when limit > 0. The children of a set of parents, in few reads.
    virtual std::vector<DriverRow> linked(int key, const std::vector<int>& fields,
                                          const std::vector<const unsigned char*>& values, std::size_t limit) = 0;

    // Writes throw DriverError: duplicate key 40, record gone or changed 89 ... insert gives the new
    // row's id, or -1 when the row is to be found again by a unique key of the record. An update or
    // delete acts only while the row still holds `asRead` (what this station read); otherwise it
    // changes nothing and throws 89.
    virtual std::int64_t insert(const unsigned char* rec) = 0;
    virtual void update(std::int64_t rowid, const unsigned char* asRead, const unsigned char* rec) = 0;
    virtual void remove(std::int64_t rowid, const unsigned char* asRead) = 0;
    virtual std::int64_t count() = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool supportsTransactions() const = 0;
};

}  // namespace data
