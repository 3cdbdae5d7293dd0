// Paged reading for browse lists, over the table's driver cursors.
#include "platform/data/View.h"

#include "platform/core/ErrorCodes.h"

namespace data {

View::View(FileManager& access) : access_(access) { access_.Open(); }

// The real open happens once. `tried_` is set before PrepareUse runs, so a failed open is not
// tried again, and every later call returns the same cached level.
int View::openLevel() {
    if (!tried_) {
        tried_ = true;
        level_ = access_.PrepareUse(UseTypeUses);
    }
    return level_;
}

View::~View() { access_.Close(); }

void View::setRange(int components, const unsigned char* values) {
    // A null `values` clears the range to all records. Otherwise one whole record's worth of bytes
    // (`recordSize`) is copied from `values`.
    rangeComponents_ = values ? components : 0;
    if (values) range_.assign(values, values + decl().recordSize);
}

std::vector<ViewRow> View::read(ScanRequest req, std::size_t count) {
    std::vector<ViewRow> rows;
    // A table that did not open gives an empty page, not an error.
    if (openLevel() != core::Benign) return rows;
    TableDriver* d = access_.file().driver();
    if (!d || count == 0) return rows;
    req.key = key_;
    // The range applies only under a key order. In record order (key -1) it is dropped.
    req.rangeComponents = key_ >= 0 ? rangeComponents_ : 0;
    req.range = range_.empty() ? nullptr : range_.data();
    req.sorted = sorted_;
    // without a filter the page is all that is read; a filter may pass over records, so the pieces grow
    if (!filter_) req.expected = count;
    try {
        auto cursor = d->scan(req);
        ViewRow r;
        // One buffer of record size is reused for every read. `push_back` stores a copy of the row
        // each time.
        r.record.resize(decl().recordSize);
        while (rows.size() < count && cursor->next(r.record.data(), r.rowid)) {
            // Records the filter rejects do not count toward `count`, so a filtered page may read
            // many more records than it returns.
            if (filter_ && !filter_(r.record.data())) continue;
            rows.push_back(r);
        }
    } catch (const DriverError& e) {
        core::errors().setErrorCode(e.code(), core::errorText(e.code()), e.what());
        access_.errors().ThrowFile(core::Msg::RetrievalError, access_.messageName());
    }
    return rows;
}

std::vector<ViewRow> View::page(const ViewRow* from, std::size_t count, bool backward) {
    ScanRequest s;
    s.backward = backward;
    // Paging continues strictly after the given row. Its rowid is passed along with its record.
    if (from) {
        s.start = ScanStart::After;
        s.position = from->record.data();
        s.rowid = from->rowid;
    }
    return read(s, count);
}

std::vector<ViewRow> View::locate(const unsigned char* values, std::size_t count) {
    ScanRequest s;
    // Only an ordered view (a key or sort fields) is positioned. In record order, or with null
    // values, the read starts at the first record.
    if (values && (key_ >= 0 || !sorted_.empty())) {
        s.start = ScanStart::AtOrAfter;
        s.position = values;
    }
    return read(s, count);
}

void View::load(const ViewRow& row) { access_.file().setCurrent(row.record.data(), row.rowid); }

}  // namespace data
