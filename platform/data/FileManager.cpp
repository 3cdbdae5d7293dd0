// The access object's behaviour: lazy opening with its attempts and messages, priming and
// auto-numbering, the field rules, and reads and writes with the runtime's levels.
#include "platform/data/FileManager.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Language.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"

namespace data {

FileManager::FileManager(File& file) : file_(file), errors_(&core::errors()), label_(file.decl().label) {}

FileManager::~FileManager() = default;

void FileManager::Init() {
    // marked for lazy opening, nothing opened yet
    opened_ = 0;
    implicitOpen_ = false;
    killed_ = false;
}

void FileManager::Kill() {
    if (killed_) return;
    // closed as many times as it is open, the implicit open of a use without open included
    while (opened_ > 0) Close();
    file_.close();
    keys_.clear();
    primary_ = -1;
    hasAutoInc_ = false;
    killed_ = true;
    initialized_ = false;
}

void FileManager::PrimeFields() {}

void FileManager::InitFile(core::ErrorManager& errors) {
    errors_ = &errors;
    keys_.clear();
    primary_ = -1;
    hasAutoInc_ = false;
    create = true;
    lockRecover = 10;
    initialized_ = true;
}

void FileManager::AddKey(int key, std::string description, bool autoNumber) {
    const KeyDecl& k = decl().keys.at(static_cast<std::size_t>(key));
    RegisteredKey r;
    r.key = key;
    r.description = description.substr(0, 80);
    r.autoNumber = autoNumber;
    r.duplicates = k.duplicates;
    r.nocase = k.nocase;
    for (const auto& c : k.components) {
        RegisteredKey::Component rc;
        rc.field = c.field;
        rc.descending = c.descending;
        const FieldDecl& f = decl().field(c.field);
        rc.order = decl().prefix + ":" + f.name;
        if (k.nocase && (f.type == FieldType::String || f.type == FieldType::CString)) {
            rc.order = "UPPER(" + rc.order + ")";
        }
        r.components.push_back(std::move(rc));
    }
    if (k.primary) primary_ = key;
    if (autoNumber) hasAutoInc_ = true;
    keys_.push_back(std::move(r));
}

std::string FileManager::messageName() const {
    const TableDecl& d = decl();
    const std::string n = std::string(core::clip(name(d.aliasOf.empty() ? d.label : d.aliasOf)));
    // what the people using the programs call the table; a legacy file adds where it lies
    const std::string& title = core::englishTexts() ? d.englishTitle : d.title;
    if (!title.empty()) return d.isTwin() && !n.empty() ? title + " (" + n + ")" : title;
    return n.empty() ? d.label : n;
}

int FileManager::PrepareUse(int useType) {
    if (useType == UseTypeInitialize) return core::Benign;
    if (opened_ == 0) {
        // used without an open: opened now, counted, and closed again when the object is killed
        ++opened_;
        implicitOpen_ = true;
    }
    if (!file_.isOpen()) return OpenForReal();
    return core::Benign;
}

int FileManager::OpenForReal() {
    bool readOnly = decl().isTwin();
    bool created = false;
    bool recovered = false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int rc = file_.open(readOnly);
        if (rc == 0) return core::Benign;
        errors_->setErrorCode(rc, core::errorText(rc), file_.errorText());
        switch (rc) {
            case core::NoFileErr:
                if (!create || created) return errors_->ThrowFile(core::Msg::OpenFailed, messageName());
                if (file_.create() != 0) {
                    errors_->setErrorCode(file_.errorCode(), core::errorText(file_.errorCode()), file_.errorText());
                    return errors_->ThrowFile(core::Msg::CreateError, messageName());
                }
                created = true;
                continue;
            case core::NoAccessErr:
                if (!recovered) {
                    recovered = true;  // the driver waits lockRecover seconds for the lock, then again
                    continue;
                }
                if (!readOnly) {
                    readOnly = true;
                    errors_->ThrowFile(core::Msg::AccessDenied, messageName());
                    continue;
                }
                return errors_->ThrowFile(core::Msg::OpenFailed, messageName());
            case core::RebuildKeyErr:
                // the SQL database keeps its own indexes and the legacy files are never rebuilt
                errors_->ThrowFile(core::Msg::RebuildKey, messageName());
                return errors_->ThrowFile(core::Msg::RebuildFailed, messageName());
            case core::BadRecErr: return errors_->ThrowFile(core::Msg::InvalidFile, messageName());
            default: return errors_->ThrowFile(core::Msg::OpenFailed, messageName());
        }
    }
    return errors_->ThrowFile(core::Msg::OpenFailed, messageName());
}

int FileManager::Open() {
    ++opened_;
    return core::Benign;
}

int FileManager::Close() {
    assert(opened_ >= 0);
    if (opened_ == 0) return core::Benign;
    if (--opened_ == 0) {
        file_.close();
        implicitOpen_ = false;
    }
    return core::Benign;
}

int FileManager::PrimeRecord(bool keep) {
    PrepareUse(UseTypeInitialize);
    if (!keep) file_.clear();
    PrimeFields();
    file_.forgetCurrent();
    primedAdded_ = false;
    if (!hasAutoInc_) return core::Benign;  // a table without an auto-numbered key is never added here
    return PrimeAutoInc(true);
}

bool FileManager::autoNumber(int key, std::int64_t& next, bool& readError) {
    const KeyDecl& k = decl().keys.at(static_cast<std::size_t>(key));
    readError = false;
    if (k.components.empty()) return false;
    const auto& last = k.components.back();
    const FieldDecl& f = decl().field(last.field);
    // the highest number in use: the last record in the key's order, the first when descending,
    // within the values of the components before the numbered one; read locked, so that no other
    // station takes the same number before this one adds its record
    ScanRequest s;
    s.key = key;
    s.backward = !last.descending;
    s.rangeComponents = static_cast<int>(k.components.size()) - 1;
    s.range = file_.record();
    s.lock = true;
    try {
        auto cursor = file_.driver()->scan(s);
        Bytes rec(decl().recordSize);
        std::int64_t id = 0;
        if (isTextField(f)) {
            // a number kept in a text field sorts as text ("9" after "10"): the highest number in
            // use is the greatest value read as a number, over the whole range of the key
            std::int64_t high = 0;
            while (cursor->next(rec.data(), id)) {
                high = std::max<std::int64_t>(high, fieldDecimal(f, rec.data()).toInt());
            }
            next = high + 1;
        } else {
            next = cursor->next(rec.data(), id) ? fieldDecimal(f, rec.data()).toInt() + 1 : 1;
        }
        return true;
    } catch (const DriverError& e) {
        errors_->setErrorCode(e.code(), core::errorText(e.code()), e.what());
        readError = e.code() != core::IsLockedErr;
        return false;
    }
}

int FileManager::PrimeAutoInc(bool report) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    // Waiting for another station that holds the key's end (a lock conflict, a deadlock the server
    // broke) is no failed attempt: the number is read again after a short pause that grows and
    // varies, so that stations priming at once do not keep meeting, for ten seconds at most.
    constexpr int kLockWaits = 200;
    std::minstd_rand jitter(static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    const auto pause = [&](int waits) {
        const int ceiling = std::min(50, 1 << std::min(waits, 6));
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + static_cast<int>(jitter() % ceiling)));
    };
    for (;;) {
        int rc = 0;
        int lockWaits = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // the number is read and taken in one short transaction that holds the key's end
            const bool inTransaction = file_.logout() == 0;
            bool numbered = true;
            bool readError = false;
            for (const auto& k : keys_) {
                if (!k.autoNumber) continue;
                std::int64_t next = 0;
                if (!autoNumber(k.key, next, readError)) {
                    numbered = false;
                    break;
                }
                setFieldInt(decl().field(decl().keys[static_cast<std::size_t>(k.key)].components.back().field),
                            file_.record(), next);
            }
            if (!numbered) {
                if (inTransaction) file_.rollback();
                if (!readError && ++lockWaits < kLockWaits) {
                    pause(lockWaits);
                    --attempt;
                    continue;
                }
                if (report) errors_->ThrowFile(core::Msg::RetrievalError, messageName());
                return core::Notify;
            }
            // adding at once takes the number; the insert of this record later writes it back
            rc = file_.add();
            if (rc == 0 && inTransaction && file_.commit() != 0) rc = file_.errorCode();
            if (rc == 0) {
                primedAdded_ = true;
                file_.resolveRowid();
                primedRow_ = file_.rowid();
                primedImage_ = file_.asRead();
                return core::Benign;
            }
            const std::string text = file_.errorText();
            if (inTransaction) file_.rollback();
            file_.forgetCurrent();
            errors_->setErrorCode(rc, core::errorText(rc), text);
            if (rc == core::IsLockedErr && ++lockWaits < kLockWaits) {
                pause(lockWaits);
                --attempt;
            }
        }
        if (!report) return core::Notify;
        for (const auto& k : keys_) {
            if (k.autoNumber) errors_->setKey(k.description);
        }
        if (errors_->ThrowFile(core::Msg::RetryAutoInc, messageName()) != core::Benign) return core::Notify;
    }
}

int FileManager::CancelAutoInc() {
    if (!primedAdded_) return core::Benign;
    primedAdded_ = false;
    if (primedRow_ < 0) return core::Benign;
    const Bytes keep(file_.record(), file_.record() + decl().recordSize);
    if (file_.getRow(primedRow_) == 0) file_.remove();
    std::memcpy(file_.record(), keep.data(), keep.size());
    return core::Benign;
}

int FileManager::ValidateFieldCheck(int field, bool report) {
    (void)field;
    (void)report;
    return core::Benign;
}

int FileManager::ValidateField(int field) { return ValidateFieldCheck(field, false); }
int FileManager::ValidateFieldReport(int field) { return ValidateFieldCheck(field, true); }

int FileManager::ValidateFields(int first, int last, int& failedField) {
    failedField = 0;
    for (int f = first; f <= last; ++f) {
        const int r = ValidateFieldCheck(f, true);
        if (r != core::Benign) {
            failedField = f;
            return r;
        }
    }
    return core::Benign;
}

int FileManager::ValidateRecord(int& failedField) {
    return ValidateFields(1, static_cast<int>(decl().fields.size()), failedField);
}

int FileManager::ValidateRecord() {
    int failed = 0;
    return ValidateRecord(failed);
}

int FileManager::Fetch(int key) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    const int rc = file_.get(key);
    if (rc == 0) return core::Benign;
    errors_->setErrorCode(rc, core::errorText(rc), file_.errorText());
    errors_->ThrowFile(core::Msg::RetrievalError, messageName());
    return core::Notify;
}

int FileManager::FetchQuiet(int key) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    return file_.get(key) == 0 ? core::Benign : core::Notify;
}

int FileManager::SetOrder(int key) {
    const int level = PrepareUse(UseTypeUses);
    file_.set(key);
    eof_ = false;
    return level;
}

int FileManager::SetOrderFrom(int key) {
    const int level = PrepareUse(UseTypeUses);
    file_.setFrom(key);
    eof_ = false;
    return level;
}

int FileManager::Next() { return read(false); }
int FileManager::Previous() { return read(true); }

int FileManager::read(bool backward) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    const int rc = backward ? file_.previous() : file_.next();
    if (rc == 0) {
        eof_ = false;
        return core::Benign;
    }
    if (rc == core::RecordNotAvailErr) {
        eof_ = true;
        return core::Notify;
    }
    errors_->setErrorCode(rc, core::errorText(rc), file_.errorText());
    errors_->ThrowFile(core::Msg::RetrievalError, messageName());
    return core::Fatal;
}

namespace {

// The description of the unique key whose values another record already holds.
std::string duplicatedKey(FileManager& fm) {
    File& f = fm.file();
    for (const auto& k : fm.keys()) {
        if (k.duplicates) continue;
        Bytes rec(f.size());
        std::int64_t id = 0;
        try {
            if (f.driver() && f.driver()->fetch(k.key, f.record(), rec.data(), id) && id != f.rowid()) {
                return k.description;
            }
        } catch (const DriverError&) {
        }
    }
    return fm.keys().empty() ? std::string() : fm.keys().front().description;
}

}  // namespace

int FileManager::insertWith(bool report) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    const int result = insertRecord(report);
    // A quiet insert is a process's: when it fails the process gives up on the record, and the
    // number priming took for it goes back. The reporting insert keeps the primed record, which
    // its next try writes back, for the form that shows why it failed and lets the user go on.
    if (result != core::Benign && !report) CancelAutoInc();
    return result;
}

int FileManager::insertRecord(bool report) {
    // a broken rule shows its message even in the quiet form, and nothing is written
    if (ValidateRecord() != core::Benign) return core::Notify;
    int rc = 0;
    if (primedAdded_) {
        // priming added this record to take its number: the insert writes it back
        const Bytes rec(file_.record(), file_.record() + decl().recordSize);
        file_.setCurrent(primedImage_.data(), primedRow_);
        std::memcpy(file_.record(), rec.data(), rec.size());
        rc = file_.put();
        if (rc == 0) primedAdded_ = false;
    } else {
        bool numbered = true;
        for (const auto& k : keys_) {
            if (!k.autoNumber) continue;
            const auto& comp = decl().keys[static_cast<std::size_t>(k.key)].components.back();
            if (fieldEmpty(decl().field(comp.field), file_.record())) numbered = false;
        }
        if (!numbered) {
            const int r = PrimeAutoInc(report);
            primedAdded_ = false;
            return r;
        }
        rc = file_.add();
    }
    if (rc == 0) return core::Benign;
    if (!report) return core::Notify;
    errors_->setErrorCode(rc, core::errorText(rc), file_.errorText());
    if (rc == core::DupKeyErr) {
        errors_->setKey(duplicatedKey(*this));
        return errors_->ThrowFile(core::Msg::DuplicateKey, messageName());
    }
    return errors_->ThrowFile(core::Msg::AddFailed, messageName());
}

int FileManager::Insert() { return insertWith(true); }
int FileManager::InsertQuiet() { return insertWith(false); }

int FileManager::updateWith(bool report) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    if (ValidateRecord() != core::Benign) return core::Notify;
    const int rc = file_.put();
    if (rc == 0) return core::Benign;
    if (!report) return core::Notify;
    errors_->setErrorCode(rc, core::errorText(rc), file_.errorText());
    return ThrowUpdateFailure(rc);
}

int FileManager::ThrowUpdateFailure(int rc) {
    if (rc == core::DupKeyErr) {
        errors_->setKey(duplicatedKey(*this));
        return errors_->ThrowFile(core::Msg::DuplicateKey, messageName());
    }
    if (rc == core::RecordChangedErr) return errors_->ThrowFile(core::Msg::RecordChanged, messageName());
    return errors_->ThrowFile(core::Msg::PutFailed, messageName());
}

int FileManager::Update() { return updateWith(true); }
int FileManager::UpdateQuiet() { return updateWith(false); }

int FileManager::DeleteRecord(bool ask) {
    const int level = PrepareUse(UseTypeUses);
    if (level != core::Benign) return level;
    if (ask && errors_->Throw(core::Msg::ConfirmDelete) != core::Benign) return core::Notify;
    const int rc = file_.remove();
    if (rc == 0) return core::Benign;
    errors_->setErrorCode(rc, core::errorText(rc), file_.errorText());
    if (rc == core::RecordChangedErr) return errors_->ThrowFile(core::Msg::RecordChanged, messageName());
    return errors_->ThrowFile(core::Msg::DeleteFailed, messageName());
}

Bytes FileManager::SaveBuffer() const {
    return Bytes(file_.record(), file_.record() + decl().recordSize);
}

void FileManager::RestoreBuffer(const Bytes& saved) {
    if (saved.size() == decl().recordSize) std::memcpy(file_.record(), saved.data(), saved.size());
}

// ---------------------------------------------------------------------------------------------
// TableAccessClass

TableAccessClass::TableAccessClass(File& file, FileManager** accessRef) : FileManager(file), accessRef_(accessRef) {}

void TableAccessClass::Init() {
    initialized_ = false;
    label_ = decl().label;
    errors_ = &core::errors();
    FileManager::Init();
    if (accessRef_) *accessRef_ = this;
}

void TableAccessClass::Kill() {
    FileManager::Kill();
    if (accessRef_) *accessRef_ = nullptr;
}

void TableAccessClass::PrimeFields() {
    for (const auto& v : decl().initialValues) {
        const FieldDecl& f = decl().field(v.field);
        setFieldText(f, file_.record(), isTextField(f) ? core::fromUtf8Lossy(v.text) : v.text);
    }
    FileManager::PrimeFields();
}

int TableAccessClass::PrepareUse(int useType) {
    if (useType != UseTypeInitialize) PrepareUse(UseTypeInitialize);
    if (useType == UseTypeInitialize && !initialized_) {
        inUseFile_ = true;
        InitFile(*errors_);
        create = !decl().isTwin();
        lockRecover = 10;
        for (std::size_t i = 0; i < decl().keys.size(); ++i) {
            const KeyDecl& k = decl().keys[i];
            // a key without a description is shown by its label
            AddKey(static_cast<int>(i), k.description.empty() ? decl().prefix + ":" + k.name : k.description,
                   k.autoNumber);
        }
        inUseFile_ = false;
    }
    return FileManager::PrepareUse(useType);
}

std::string TableAccessClass::fieldText(const RuleDecl& r) const {
    return r.fieldText.empty() ? decl().fieldLabel(r.field) : r.fieldText;
}

int TableAccessClass::checkList(const RuleDecl& r, bool report) {
    const std::string value = "]" + data::fieldText(decl().field(r.field), file_.record()) + "[";
    if (core::fromUtf8Lossy(r.listText).find(value) != std::string::npos) return core::Benign;
    if (!report) return core::Notify;
    errors_->setField(fieldText(r));
    return errors_->ThrowMessage(core::Msg::FieldNotInList, r.shown);
}

int TableAccessClass::checkRange(const RuleDecl& r, bool report) {
    const double v = fieldDouble(decl().field(r.field), file_.record());
    if (v >= r.low && v <= r.high) return core::Benign;
    if (!report) return core::Notify;
    errors_->setField(fieldText(r));
    return errors_->ThrowMessage(core::Msg::FieldOutOfRange, r.shown);
}

int TableAccessClass::checkExists(const RuleDecl& r, bool report) {
    FileManager* other = accessFor(r.otherTable);
    int result = core::Notify;
    if (other) {
        File& of = other->file();
        const int key = other->keyIndex(r.otherKey);
        const int field = other->decl().fieldNumber(r.otherField);
        if (key >= 0 && field > 0) {
            // the other table's record is left as it was, whatever the read finds
            const Bytes buffer(of.record(), of.record() + of.size());
            const Bytes asRead = of.asRead();
            const bool current = of.hasCurrent();
            const std::int64_t row = of.rowid();
            setFieldText(other->decl().field(field), of.record(),
                         data::fieldText(decl().field(r.field), file_.record()));
            result = other->FetchQuiet(key) == core::Benign ? core::Benign : core::Notify;
            of.setCurrent(asRead.data(), row);
            if (!current) of.forgetCurrent();
            std::memcpy(of.record(), buffer.data(), buffer.size());
        }
    }
    if (result == core::Benign || !report) return result;
    errors_->setField(fieldText(r));
    return errors_->ThrowMessage(core::Msg::FieldNotInFile, other ? other->messageName() : r.otherTable);
}

int TableAccessClass::ValidateFieldCheck(int field, bool report) {
    int result = FileManager::ValidateFieldCheck(field, report);
    const RuleDecl* r = decl().ruleFor(field);
    if (!r) return result;
    switch (r->kind) {
        case RuleKind::List: result = checkList(*r, report); break;
        case RuleKind::Range: result = checkRange(*r, report); break;
        case RuleKind::Exists: result = checkExists(*r, report); break;
    }
    return result;
}

}  // namespace data
