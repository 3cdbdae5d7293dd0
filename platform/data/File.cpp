// The runtime's file statements on a thread's instance of a declaration.
#include "platform/data/File.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Connections.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/SqlTable.h"

namespace data {

std::unique_ptr<TableDriver> openDriver(const TableDecl& d, const std::string& physicalName, bool readOnly) {
    if (d.isTwin()) return openTopSpeed(d, physicalName);
    (void)readOnly;
    const SqlTarget t = resolveSqlTarget(owner(), physicalName);
    // an alias reads and writes the columns of the table it stands for
    const TableDecl* storage = d.aliasOf.empty() ? nullptr : Catalogue::instance().find(d.aliasOf);
    return std::make_unique<sql::SqlTable>(threadConnection(t), d, t.schema, t.table, storage);
}

void createTable(const TableDecl& d, const std::string& physicalName) {
    if (d.isTwin()) throw DriverError(core::NoCreateErr, "a TopSpeed file is never created");
    // an alias creates the table it stands for, with that table's keys
    const TableDecl* target = d.aliasOf.empty() ? &d : Catalogue::instance().find(d.aliasOf);
    const SqlTarget t = resolveSqlTarget(owner(), physicalName);
    sql::SqlTable::create(threadConnection(t), target ? *target : d, t.schema, t.table);
}

File::File(const TableDecl& d) : decl_(d), buffer_(d.recordSize, 0), asRead_(d.recordSize, 0) {
    // every field, groups included (their offsets fixed up by the layout), lies within the record
    for ([[maybe_unused]] const FieldDecl& f : decl_.fields) {
        assert(f.offset != UINT32_MAX && std::uint64_t{f.offset} + f.size <= decl_.recordSize);
    }
    clearRecord(decl_, buffer_.data());
}

File::~File() = default;

int File::ok() {
    error_ = 0;
    errorText_.clear();
    return 0;
}

int File::fail(int code, std::string text) {
    error_ = code;
    errorText_ = std::move(text);
    core::errors().setErrorCode(code, core::errorText(code), errorText_);
    return code;
}

int File::guard(const char* what, const std::function<int()>& op) {
    try {
        return op();
    } catch (const DriverError& e) {
        return fail(e.code(), e.what());
    } catch (const std::exception& e) {
        return fail(core::FileSystemErr, std::string(what) + ": " + e.what());
    }
}

std::string File::fileName() const {
    if (!openedName_.empty()) return openedName_;
    return openName(decl_);
}

void File::setCurrent(const unsigned char* image, std::int64_t rowid) {
    std::memcpy(buffer_.data(), image, decl_.recordSize);
    std::memcpy(asRead_.data(), image, decl_.recordSize);
    rowid_ = rowid;
    current_ = true;
}

int File::open(bool readOnly) {
    if (driver_) return fail(core::IsOpenErr, "already open");
    return guard("open", [&] {
        const std::string name = openName(decl_);
        driver_ = openDriver(decl_, name, readOnly);
        readOnly_ = readOnly || driver_->readOnly();
        openedName_ = name;
        scanKey_ = -1;
        scanHasPos_ = false;
        cursor_.reset();
        current_ = false;
        return ok();
    });
}

int File::create() {
    return guard("create", [&] {
        createTable(decl_, openName(decl_));
        return ok();
    });
}

void File::close() {
    cursor_.reset();
    driver_.reset();
    openedName_.clear();
    current_ = false;
    scanHasPos_ = false;
}

int File::get(int key) {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    if (key < 0 || key >= static_cast<int>(decl_.keys.size())) return fail(core::BadKeyErr, "no such key");
    return guard("get", [&] {
        Bytes rec(decl_.recordSize);
        std::int64_t id = 0;
        if (!driver_->fetch(key, buffer_.data(), rec.data(), id)) return fail(core::NoRecErr, "record not found");
        setCurrent(rec.data(), id);
        return ok();
    });
}

int File::getRow(std::int64_t rowid) {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    return guard("get", [&] {
        Bytes rec(decl_.recordSize);
        if (!driver_->fetchRow(rowid, rec.data())) return fail(core::NoRecErr, "record not found");
        setCurrent(rec.data(), rowid);
        return ok();
    });
}

void File::set(int key) {
    scanKey_ = key;
    scanFromValues_ = false;
    scanHasPos_ = false;
    cursor_.reset();
}

void File::setFrom(int key) {
    scanKey_ = key;
    scanFromValues_ = true;
    scanStart_ = buffer_;
    scanHasPos_ = false;
    cursor_.reset();
}

int File::read(bool backward) {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    if (scanKey_ >= static_cast<int>(decl_.keys.size())) return fail(core::BadKeyErr, "no such key");
    return guard("read", [&] {
        if (!cursor_ || backward != scanBackward_) {
            ScanRequest s;
            s.key = scanKey_;
            s.backward = backward;
            if (scanHasPos_) {
                // turning round, or after a write: go on from the record read last
                s.start = ScanStart::After;
                s.position = scanPos_.data();
                s.rowid = scanRowid_;
            } else if (scanFromValues_ && scanKey_ >= 0) {
                s.start = ScanStart::AtOrAfter;
                s.position = scanStart_.data();
            }
            cursor_ = driver_->scan(s);
            scanBackward_ = backward;
        }
        Bytes rec(decl_.recordSize);
        std::int64_t id = 0;
        if (!cursor_->next(rec.data(), id)) return fail(core::RecordNotAvailErr, "no more records");
        scanPos_ = rec;
        scanRowid_ = id;
        scanHasPos_ = true;
        setCurrent(rec.data(), id);
        return ok();
    });
}

int File::next() { return read(false); }
int File::previous() { return read(true); }

int File::add() {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    if (readOnly_) return fail(core::NoAccessErr, "opened read-only");
    return guard("add", [&] {
        const std::int64_t id = driver_->insert(buffer_.data());
        cursor_.reset();  // the page read ahead may miss the new record
        setCurrent(buffer_.data(), id);
        return ok();
    });
}

bool File::resolveRowid() {
    if (!current_ || !driver_) return false;
    if (rowid_ >= 0) return true;
    for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
        const KeyDecl& key = decl_.keys[k];
        if (key.duplicates || key.components.empty()) continue;
        Bytes rec(decl_.recordSize);
        std::int64_t id = 0;
        if (driver_->fetch(static_cast<int>(k), asRead_.data(), rec.data(), id)) {
            rowid_ = id;
            return true;
        }
    }
    return false;
}

int File::put() {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    if (readOnly_) return fail(core::NoAccessErr, "opened read-only");
    if (!current_) return fail(core::RecordNotAvailErr, "no record has been read");
    return guard("put", [&] {
        if (!resolveRowid()) return fail(core::RecordChangedErr, "the record added is no longer there");
        // only while the row still holds what this station read (another station's change is not lost)
        driver_->update(rowid_, asRead_.data(), buffer_.data());
        cursor_.reset();
        setCurrent(buffer_.data(), rowid_);
        return ok();
    });
}

int File::remove() {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    if (readOnly_) return fail(core::NoAccessErr, "opened read-only");
    if (!current_) return fail(core::RecordNotAvailErr, "no record has been read");
    return guard("delete", [&] {
        if (!resolveRowid()) return fail(core::RecordChangedErr, "the record added is no longer there");
        driver_->remove(rowid_, asRead_.data());
        cursor_.reset();
        current_ = false;
        return ok();
    });
}

std::int64_t File::records() {
    if (!driver_) {
        fail(core::NotOpenErr, "not open");
        return 0;
    }
    std::int64_t n = 0;
    guard("records", [&] {
        n = driver_->count();
        return ok();
    });
    return n;
}

int File::logout() {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    if (!driver_->supportsTransactions()) return fail(core::NoDriverSupport, "no transactions");
    return guard("logout", [&] {
        driver_->begin();
        return ok();
    });
}

int File::commit() {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    return guard("commit", [&] {
        driver_->commit();
        return ok();
    });
}

int File::rollback() {
    if (!driver_) return fail(core::NotOpenErr, "not open");
    return guard("rollback", [&] {
        driver_->rollback();
        cursor_.reset();
        return ok();
    });
}

}  // namespace data
