// A paged view of a table for browse lists: pages of records in a key's order from a position,
// forward or backward, limited to a range of the key and to a filter, never the whole table.
// The view holds its table open through the table's access object for as long as it lives; the
// table is opened for real when the view is first read (or asked for its level), so that a window
// holding a view says once that its table cannot be opened, when it opens its tables.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/data/Dictionary.h"

namespace data {

struct ViewRow {
    Bytes record;
    std::int64_t rowid = 0;
};

class View {
public:
    explicit View(FileManager& access);
    template <typename Rec>
    explicit View(const Table<Rec>& t) : View(Access(t)) {}
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The level of the table's open: 0 when the view can be read.
    int openLevel();
    const TableDecl& decl() const { return access_.decl(); }

    // The order: a key's index (-1: record order); its description is the registered key's.
    void setOrder(int key) { key_ = key; }
    int order() const { return key_; }
    // Only records whose first `components` key components equal those of `values` (0: all).
    void setRange(int components, const unsigned char* values);
    // The order of these fields instead of the key's (empty: the key's again); the key still
    // gives the range, and locate() compares these fields.
    void setSortFields(std::vector<SortedField> fields) { sorted_ = std::move(fields); }
    const std::vector<SortedField>& sortFields() const { return sorted_; }
    // Only records the filter keeps (tested on each record read).
    void setFilter(std::function<bool(const unsigned char* record)> keep) { filter_ = std::move(keep); }

    // Up to `count` records after `from` in the order (backward: before it, nearest first); from
    // the first record (backward: the last) when `from` is null.
    std::vector<ViewRow> page(const ViewRow* from, std::size_t count, bool backward = false);
    // Up to `count` records from the first whose key values are at or beyond those of `values`.
    std::vector<ViewRow> locate(const unsigned char* values, std::size_t count);
    // Makes a row the table's current record (buffer and as-read image) for a form to change or
    // delete it.
    void load(const ViewRow& row);

private:
    std::vector<ViewRow> read(ScanRequest req, std::size_t count);

    FileManager& access_;
    int level_ = 0;
    bool tried_ = false;  // the table was opened for real (or that failed)
    int key_ = -1;
    int rangeComponents_ = 0;
    Bytes range_;
    std::vector<SortedField> sorted_;
    std::function<bool(const unsigned char*)> filter_;
};

}  // namespace data
