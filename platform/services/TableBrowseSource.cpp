// A browse source over a table of the catalogue.
#include "platform/services/TableBrowseSource.h"

#include <cstring>
#include <stdexcept>

#include "platform/core/ErrorManager.h"

namespace services {

// Needs an access object for `label`, which is dereferenced here. The view starts in the first
// key's order, or in no key order (-1) when the table has no keys.
TableBrowseSource::TableBrowseSource(std::string_view label)
    : access_(*data::accessFor(label)), file_(data::fileFor(label)) {
    view_ = std::make_unique<data::View>(access_);
    view_->setOrder(access_.keys().empty() ? -1 : 0);
}

// Key descriptions in key order. Entry i is chosen by setOrder(i + 1).
std::vector<std::string> TableBrowseSource::orders() const {
    std::vector<std::string> out;
    for (const auto& k : access_.keys()) out.push_back(k.description);
    return out;
}

// Orders count from 1. Example: order 2 selects keys()[1]. Order 0, or one beyond the keys, leaves
// no key order (-1).
void TableBrowseSource::setOrder(int order) {
    const int key = order - 1;
    view_->setOrder(key >= 0 && key < static_cast<int>(access_.keys().size()) ? access_.keys()[key].key : -1);
}

// An empty function removes the filter.
void TableBrowseSource::setFilter(std::function<bool()> keep) {
    if (!keep) {
        view_->setFilter({});
        return;
    }
    // The filter looks at the record in the buffer: each candidate is put there first, and the
    // buffer is given back afterwards.
    view_->setFilter([this, keep = std::move(keep)](const unsigned char* rec) {
        // The caller's record in the buffer is saved before the candidate is copied in and
        // restored afterwards, so filtering never changes the current record.
        const data::Bytes saved(file_.record(), file_.record() + file_.size());
        std::memcpy(file_.record(), rec, file_.size());
        const bool kept = keep();
        std::memcpy(file_.record(), saved.data(), saved.size());
        return kept;
    });
}

// An empty list removes the range. The values and component count are kept for the Key search in
// read().
void TableBrowseSource::setRange(std::vector<std::string> values) {
    rangeValues_.clear();
    rangeComponents_ = 0;
    if (values.empty()) {
        view_->setRange(0, nullptr);
        return;
    }
    // The values go into the first components of the order's key in a blank record.
    data::Bytes range(file_.size());
    data::clearRecord(file_.decl(), range.data());
    const int key = view_->order();
    int components = 0;
    if (key >= 0) {
        const auto& k = file_.decl().keys[static_cast<std::size_t>(key)];
        // Values beyond the key's components are dropped. Example: a key of (code, line) given
        // three values keeps two. With no key order the range has 0 components.
        for (; components < static_cast<int>(values.size()) && components < static_cast<int>(k.components.size());
             ++components) {
            const auto& f = file_.decl().field(k.components[static_cast<std::size_t>(components)].field);
            data::setFieldText(f, range.data(), core::fromUtf8Lossy(values[static_cast<std::size_t>(components)]));
        }
    }
    view_->setRange(components, range.data());
    rangeValues_ = range;
    rangeComponents_ = components;
}

// The fields are those of the table's record buffer that the list's columns show.
bool TableBrowseSource::setSortFields(std::vector<ui::SortField> fields) {
    std::vector<data::SortedField> sorted;
    const auto* record = file_.record();
    for (const auto& f : fields) {
        // Each sort field is named by an address inside the record buffer and is matched to a
        // field by offset. Group fields are skipped, so a field at the same offset wins.
        const auto* at = static_cast<const unsigned char*>(f.field);
        int number = 0;
        if (at >= record && at < record + file_.size()) {
            const auto offset = static_cast<std::uint32_t>(at - record);
            const auto& decl = file_.decl();
            for (int i = 1; i <= static_cast<int>(decl.fields.size()) && !number; ++i)
                if (decl.field(i).offset == offset && decl.field(i).type != data::FieldType::Group) number = i;
        }
        // One field that cannot be matched clears the whole column sort and returns false. An
        // empty list clears it and returns true.
        if (!number) {
            view_->setSortFields({});
            return false;
        }
        sorted.push_back({number, f.descending});
    }
    view_->setSortFields(std::move(sorted));
    return true;
}

void TableBrowseSource::remember(const data::ViewRow& r) {
    const std::string position = std::to_string(r.rowid);
    // An entry already known gets its record updated but keeps its place in the queue. The oldest
    // entry first added is evicted once more than Remembered are held.
    const auto [it, added] = known_.insert_or_assign(position, r.record);
    (void)it;
    if (!added) return;
    seen_.push_back(position);
    while (seen_.size() > Remembered) {
        known_.erase(seen_.front());
        seen_.pop_front();
    }
}

// The row at a position: as last seen, else as the table holds it now (none when it is gone).
std::optional<data::ViewRow> TableBrowseSource::rowAt(const std::string& position) {
    auto it = known_.find(position);
    // Positions in the cache were made by std::to_string, so converting them back cannot fail.
    if (it != known_.end()) return data::ViewRow{it->second, std::stoll(position)};
    std::int64_t rowid = 0;
    try {
        rowid = std::stoll(position);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    data::ViewRow r{data::Bytes(file_.size()), rowid};
    data::TableDriver* d = file_.driver();
    try {
        // A row the driver cannot fetch, or a driver error, gives no row.
        if (!d || !d->fetchRow(rowid, r.record.data())) return std::nullopt;
    } catch (const data::DriverError&) {
        return std::nullopt;
    }
    remember(r);
    return r;
}

int TableBrowseSource::read(const ui::BrowseStart& start, bool forward, int count,
                            const std::function<void(const std::string& position)>& row) {
    std::vector<data::ViewRow> rows;
    // A negative count is treated as 0.
    const auto n = static_cast<std::size_t>(count < 0 ? 0 : count);
    switch (start.from) {
    case ui::BrowseStart::From::First:
        rows = view_->page(nullptr, n, false);
        break;
    case ui::BrowseStart::From::Last:
        rows = view_->page(nullptr, n, true);
        break;
    case ui::BrowseStart::From::After: {
        auto from = rowAt(start.position);
        // When the position is unknown, the page starts from the table's first or last row,
        // depending on direction.
        rows = view_->page(from ? &*from : nullptr, n, !forward);
        break;
    }
    case ui::BrowseStart::From::At: {
        auto at = rowAt(start.position);
        if (!at) {
            rows = view_->page(nullptr, n, !forward);
            break;
        }
        // the record itself when it is still there, then those after it
        if (file_.getRow(at->rowid) == 0) {
            rows.push_back({data::Bytes(file_.record(), file_.record() + file_.size()), at->rowid});
            if (n > 1) {
                auto more = view_->page(&rows.front(), n - 1, !forward);
                rows.insert(rows.end(), more.begin(), more.end());
            }
        } else {
            // The record is gone, so paging starts from its last seen copy.
            rows = view_->page(&*at, n, !forward);
        }
        break;
    }
    case ui::BrowseStart::From::Key: {
        // Within a range the text goes into the first key component after the range's, the
        // range's values before it, so that the search stays among the range's records.
        data::Bytes values(file_.size());
        data::clearRecord(file_.decl(), values.data());
        const int key = view_->order();
        int component = 0;
        // The range's values are used only while they fit the current record size and a key order
        // is set.
        if (key >= 0 && rangeComponents_ > 0 && rangeValues_.size() == values.size()) {
            values = rangeValues_;
            component = rangeComponents_;
        }
        if (!view_->sortFields().empty()) {
            // a column sort searches its first field
            const auto& f = file_.decl().field(view_->sortFields().front().field);
            data::setFieldText(f, values.data(), core::fromUtf8Lossy(start.key));
        } else if (key >= 0 && component < static_cast<int>(file_.decl().keys[key].components.size())) {
            const auto& k = file_.decl().keys[key];
            const auto& f = file_.decl().field(k.components[static_cast<std::size_t>(component)].field);
            data::setFieldText(f, values.data(), core::fromUtf8Lossy(start.key));
        }
        rows = view_->locate(values.data(), n);
        break;
    }
    }
    // Each row is loaded into the buffer before `row` is called, so the callback reads that record
    // there.
    for (const auto& r : rows) {
        remember(r);
        view_->load(r);
        row(std::to_string(r.rowid));
    }
    return static_cast<int>(rows.size());
}

bool TableBrowseSource::load(const std::string& position) {
    std::int64_t rowid = 0;
    try {
        rowid = std::stoll(position);
    } catch (const std::exception&) {
        return false;
    }
    // On success the buffer holds the record, and the view is loaded with it.
    if (file_.getRow(rowid) != 0) return false;
    data::ViewRow r{data::Bytes(file_.record(), file_.record() + file_.size()), rowid};
    remember(r);
    view_->load(r);
    return true;
}

std::string TableBrowseSource::position() const {
    file_.resolveRowid();  // a record just added may not know its row id yet
    return std::to_string(file_.rowid());
}

int TableBrowseSource::remove(bool ask) {
    data::RelationManager* relate = data::relateFor(file_.decl().label);
    // Without a relation manager nothing is deleted, and the Notify level is returned.
    if (!relate) return core::Level::Notify;
    return relate->Delete(ask);
}

std::int64_t rowCount(std::string_view label) {
    data::FileManager* a = data::accessFor(label);
    if (!a) throw std::logic_error("no access object for " + std::string(label));
    // PrepareUse runs before the count is taken. A label with no access object throws instead of
    // returning a count.
    a->PrepareUse(data::UseTypeUses);
    return a->file().records();
}

}  // namespace services
