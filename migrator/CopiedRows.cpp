// Reading the rows of an SQL table that its keys cannot tell apart, and finding a record among them.
#include "migrator/CopiedRows.h"

#include <algorithm>
#include <exception>

#include "platform/core/ErrorCodes.h"
#include "platform/data/Record.h"

namespace trevaldo {

bool CopiedRows::load(data::File& sql, const RecordCopy& copy, std::string& why) {
    decl_ = &sql.decl();
    copy_ = &copy;
    rows_.clear();
    uniqueKeys_.clear();
    everyRecordKeyed_ = false;
    for (const data::KeyDecl& k : decl_->keys) {
        if (k.duplicates || k.components.empty()) continue;
        if (!k.optional) everyRecordKeyed_ = true;
        uniqueKeys_.push_back(&k);
    }
    if (everyRecordKeyed_) return true;
    try {
        std::vector<data::DriverRow> found;
        if (uniqueKeys_.empty()) {
            // No unique key: every row.
            sql.set(-1);
            while (sql.next() == 0) found.push_back({data::Bytes(sql.record(), sql.record() + sql.size()), sql.rowid()});
            if (sql.errorCode() != 0 && sql.errorCode() != core::RecordNotAvailErr) {
                why = sql.errorText();
                return false;
            }
        } else {
            // The rows whose unique keys are all empty: their fields equal those of a cleared record.
            std::vector<int> fields;
            for (const data::KeyDecl* k : uniqueKeys_)
                for (const data::KeyComponent& c : k->components)
                    if (std::find(fields.begin(), fields.end(), c.field) == fields.end()) fields.push_back(c.field);
            data::Bytes blank(decl_->recordSize);
            data::clearRecord(*decl_, blank.data());
            if (!sql.driver()) {
                why = "la tabla no está abierta";
                return false;
            }
            found = sql.driver()->linked(-1, fields, {blank.data()}, 0);
        }
        for (data::DriverRow& r : found) {
            const std::string id = identity(r.record.data());
            rows_[id].push_back(std::move(r.record));
        }
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    return true;
}

bool CopiedRows::indistinct(const unsigned char* record) const {
    if (everyRecordKeyed_ || !decl_) return false;
    return std::all_of(uniqueKeys_.begin(), uniqueKeys_.end(),
                       [&](const data::KeyDecl* k) { return data::keyEmpty(*decl_, *k, record); });
}

bool CopiedRows::take(const unsigned char* record, const unsigned char* legacy) {
    const auto it = rows_.find(identity(record));
    if (it == rows_.end()) return false;
    auto& rows = it->second;
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const data::Bytes& r) { return copy_->sameSecrets(legacy, r.data()); });
    if (row == rows.end()) return false;
    rows.erase(row);
    return true;
}

std::string CopiedRows::identity(const unsigned char* record) const {
    std::string id;
    for (const data::FieldDecl& f : decl_->fields) {
        if (f.type == data::FieldType::Group || copy_->holdsHash(f.offset)) continue;
        id += data::fieldText(f, record);
        id += '\x1F';
    }
    return id;
}

}  // namespace trevaldo
