// What a browse reads its rows from: a table seen in the order of one of its keys, a page
// at a time, never whole. The data layer adapts its views to this; tests use a table in
// memory. Every record read is put in the table's record buffer, where the browse's columns
// (bound to the record's fields) read it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Where a read starts. Positions are the source's own tokens for a record (its key values).
struct BrowseStart {
    enum class From {
        First,  // the first record in the order
        Last,   // the last record (read backward)
        After,  // the record after `position` (forward) or before it (backward)
        At,     // the record at `position`, or the next one when it is gone
        Key,    // the first record whose first key component (or sort field) is at or after `key`
    };
    From from = From::First;
    std::string position;
    std::string key;

    static BrowseStart first() { return {From::First, {}, {}}; }
    static BrowseStart last() { return {From::Last, {}, {}}; }
    static BrowseStart after(std::string pos) { return {From::After, std::move(pos), {}}; }
    static BrowseStart at(std::string pos) { return {From::At, std::move(pos), {}}; }
    static BrowseStart atKey(std::string text) { return {From::Key, {}, std::move(text)}; }
};

// A field a list is sorted by when a column's header is clicked: the field of the record in the
// buffer that the column shows (its binding's address), and the direction.
struct SortField {
    const void* field = nullptr;
    bool descending = false;
};

class BrowseSource {
public:
    virtual ~BrowseSource() = default;

    // The sort orders offered, by their keys' descriptions ("Por Nombre"); numbered from 1.
    virtual std::vector<std::string> orders() const = 0;
    virtual void setOrder(int order) = 0;
    // Only records for which `keep` is true (called with the record in the buffer); empty: all.
    virtual void setFilter(std::function<bool()> keep) = 0;
    // Only records whose first key components equal these values (as plain text); empty: all.
    virtual void setRange(std::vector<std::string> values) = 0;
    // Orders the records by these fields instead of the order's key (empty: by the key again);
    // the order's range and the filter still apply, and a locator's text (BrowseStart::Key)
    // goes to the first of them. False when the source cannot sort by them.
    virtual bool setSortFields(std::vector<SortField> fields) { return fields.empty(); }
    // Reads up to `count` records from `start`, forward or backward, calling `row` with each
    // record in the buffer and its position. Returns how many were read.
    virtual int read(const BrowseStart& start, bool forward, int count,
                     const std::function<void(const std::string& position)>& row) = 0;
    // Puts the record at `position` in the buffer; false when it no longer exists.
    virtual bool load(const std::string& position) = 0;
    // The position of the record now in the buffer (the one a form has just saved).
    virtual std::string position() const = 0;
    // Deletes the record in the buffer as the class library does: asks for confirmation when
    // `ask` is set, deletes through the table's relation object (restrict rules apply) and
    // reports its own messages. Returns a level: Benign when the record is gone.
    virtual int remove(bool ask) = 0;
};

}  // namespace ui
