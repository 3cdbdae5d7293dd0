// Opening and closing related tables with the thread's pass stamp, and the update and delete walks.
// A delete tells the database what it reaches rather than reading it: each table's children as a
// join from the deleted record through the relations, checked (restrict) and deleted (cascade) by
// one statement per relation; so it costs about what deleting the same rows directly costs, and
// grows with their number only.
#include "platform/data/RelationManager.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <set>

#include "platform/core/ErrorCodes.h"
#include "platform/data/Dictionary.h"
#include "platform/data/sql/LinkedRows.h"
#include "platform/data/sql/SqlTable.h"

namespace data {

namespace {

// Separates the open and close passes of the calling thread: a table reached twice in one pass
// (through a relation and its reverse) is visited once.
thread_local std::uint64_t tPass = 0;

constexpr int kMaxDepth = 32;

// The child's image with its link fields set from the parent's values.
Bytes linkedImage(const RelationManager::Relation& r, const TableDecl& parent, const unsigned char* parentRec,
                  const TableDecl& child) {
    Bytes img(child.recordSize);
    clearRecord(child, img.data());
    for (const auto& [mine, theirs] : r.links) {
        const FieldDecl& from = parent.field(mine);
        const FieldDecl& to = child.field(theirs);
        if (isTextField(to)) {
            setFieldText(to, img.data(), fieldText(from, parentRec));
        } else {
            setFieldDecimal(to, img.data(), fieldDecimal(from, parentRec));
        }
    }
    return img;
}

// The SQL table of an access object, made ready for use.
sql::SqlTable& sqlTable(FileManager& access) {
    if (access.PrepareUse(UseTypeUses) != core::Benign || !access.file().driver()) {
        throw DriverError(access.file().errorCode() ? access.file().errorCode() : core::NotOpenErr,
                          "the related table " + access.decl().label + " could not be opened");
    }
    auto* t = dynamic_cast<sql::SqlTable*>(access.file().driver());
    if (!t) throw DriverError(core::NoDriverSupport, "the table " + access.decl().label + " has no relations");
    return *t;
}

// Row ids in pieces a join starts from.
std::vector<sql::LinkedRows> fromRows(sql::SqlTable& table, const std::vector<DriverRow>& rows) {
    std::vector<sql::LinkedRows> out;
    for (std::size_t from = 0; from < rows.size(); from += sql::LinkedRows::MaxRoots) {
        std::vector<std::int64_t> ids;
        for (std::size_t i = from; i < std::min(rows.size(), from + sql::LinkedRows::MaxRoots); ++i) {
            ids.push_back(rows[i].rowid);
        }
        out.emplace_back(table, std::move(ids));
    }
    return out;
}

}  // namespace

RelationManager::RelationManager() = default;
RelationManager::~RelationManager() = default;

void RelationManager::Init(FileManager& access, bool logout) {
    me_ = &access;
    relations_.clear();
    useLogout = logout;
    logoutTimeout = 2;
}

void RelationManager::Kill() {
    relations_.clear();
    deferredDone_ = false;
}

void RelationManager::AddRelationsDeferred() {}

void RelationManager::AddRelation(RelationManager& other) {
    Relation r;
    r.other = &other;
    relations_.push_back(std::move(r));
}

void RelationManager::AddRelation(RelationManager& other, RelMode update, RelMode del, int otherKey) {
    Relation r;
    r.other = &other;
    r.keyed = true;
    r.update = update;
    r.del = del;
    r.otherKey = otherKey;
    relations_.push_back(std::move(r));
}

void RelationManager::AddRelationLink(int thisField, int otherField) {
    for (auto it = relations_.rbegin(); it != relations_.rend(); ++it) {
        if (it->keyed) {
            it->links.emplace_back(thisField, otherField);
            return;
        }
    }
}

void RelationManager::registerRelations() {
    if (deferredDone_) return;
    deferredDone_ = true;
    AddRelationsDeferred();
}

bool RelationManager::walks(const Relation& r) const {
    if (!r.keyed || r.links.empty() || !r.other) return false;
    const TableDecl& d = me_->decl();
    std::set<int> linked;
    for (const auto& l : r.links) linked.insert(l.first);
    for (const auto& k : d.keys) {
        if (k.duplicates || k.components.empty()) continue;
        bool covered = true;
        for (const auto& c : k.components) covered = covered && linked.count(c.field) > 0;
        if (covered) return true;
    }
    return false;
}

int RelationManager::open(bool recursive, bool forced) {
    if (!recursive) {
        ++tPass;
    } else if (lastTouched_ == tPass) {
        return core::Benign;
    }
    lastTouched_ = tPass;
    me_->Open();
    if (!recursive) {
        // the table itself is opened for real; the related ones on their first use
        const int level = me_->PrepareUse(UseTypeUses);
        if (level != core::Benign) {
            me_->Close();
            return level;
        }
    }
    const bool forcing = forced || forcingOpen_;
    if (!recursive || forcing) registerRelations();
    if (deferredDone_) {
        for (auto& r : relations_) {
            const int before = r.other->me_->openCount();
            r.other->open(true, forcing);
            if (r.other->me_->openCount() > before) ++r.opensOnBehalf;
            // the opens an entry made on the other table's behalf are still open
            assert(r.opensOnBehalf <= r.other->me_->openCount());
        }
    }
    return core::Benign;
}

int RelationManager::Open() {
    const int level = open(false, forcingOpen_);
    forcingOpen_ = false;
    return level;
}

void RelationManager::close(bool recursive) {
    if (!recursive) {
        ++tPass;
    } else if (lastTouched_ == tPass) {
        return;
    }
    lastTouched_ = tPass;
    me_->Close();
    for (auto& r : relations_) {
        if (r.opensOnBehalf == 0) continue;
        const int before = r.other->me_->openCount();
        r.other->close(true);
        if (r.other->me_->openCount() < before) --r.opensOnBehalf;
        assert(r.opensOnBehalf >= 0 && r.opensOnBehalf <= r.other->me_->openCount());
    }
}

int RelationManager::Close() {
    close(false);
    return core::Benign;
}

void RelationManager::SetQuickScan(bool on) {
    // The SQL driver reads in pages already; quick scanning changes nothing but is accepted.
    (void)on;
}

std::vector<DriverRow> RelationManager::linkedRows(const Relation& r, const std::vector<DriverRow>& parents,
                                                   std::size_t limit) {
    FileManager& child = r.other->Me();
    if (child.PrepareUse(UseTypeUses) != core::Benign || !child.file().driver()) {
        throw DriverError(child.file().errorCode() ? child.file().errorCode() : core::NotOpenErr,
                          "the related table " + child.decl().label + " could not be opened");
    }
    std::vector<int> fields;
    for (const auto& l : r.links) fields.push_back(l.second);
    std::vector<DriverRow> out;
    // the parents' link values in the child's layout, a slice at a time
    constexpr std::size_t kSlice = 1024;
    for (std::size_t from = 0; from < parents.size(); from += kSlice) {
        std::vector<Bytes> images;
        std::vector<const unsigned char*> values;
        for (std::size_t i = from; i < std::min(parents.size(), from + kSlice); ++i) {
            images.push_back(linkedImage(r, me_->decl(), parents[i].record.data(), child.decl()));
        }
        for (const auto& img : images) values.push_back(img.data());
        auto rows = child.file().driver()->linked(r.otherKey, fields, values, limit > 0 ? limit - out.size() : 0);
        for (auto& row : rows) out.push_back(std::move(row));
        if (limit > 0 && out.size() >= limit) break;
    }
    return out;
}

std::vector<DriverRow> RelationManager::children(const Relation& r, const unsigned char* parentRec) {
    std::vector<DriverRow> parent(1);
    parent[0].record.assign(parentRec, parentRec + me_->decl().recordSize);
    return linkedRows(r, parent, 0);
}

bool RelationManager::linksChanged(const Relation& r, const unsigned char* oldRec, const unsigned char* newRec) const {
    for (const auto& l : r.links) {
        // a change of letter case only is no change
        if (compareField(me_->decl().field(l.first), oldRec, newRec, true) != 0) return true;
    }
    return false;
}

RelationManager* RelationManager::refusesUpdate(const unsigned char* oldRec, const unsigned char* newRec, int depth) {
    if (depth > kMaxDepth) return nullptr;
    registerRelations();
    for (const auto& r : relations_) {
        if (!restricts(r) || r.update == RelMode::None || !linksChanged(r, oldRec, newRec)) continue;
        if (r.update == RelMode::Restrict) {
            std::vector<DriverRow> parent(1);
            parent[0].record.assign(oldRec, oldRec + me_->decl().recordSize);
            if (!linkedRows(r, parent, 1).empty()) return r.other;
            continue;
        }
        // cascade and clear act only where the links select this parent's children alone
        if (!walks(r)) continue;
        // each child's link fields change: its own relations must allow that
        const TableDecl& cd = r.other->Me().decl();
        const Bytes linked = linkedImage(r, me_->decl(), newRec, cd);
        for (const auto& row : children(r, oldRec)) {
            Bytes after = row.record;
            for (const auto& l : r.links) {
                const FieldDecl& f = cd.field(l.second);
                if (r.update == RelMode::Clear) {
                    clearField(f, after.data());
                } else {
                    std::memcpy(after.data() + f.offset, linked.data() + f.offset, f.size);
                }
            }
            if (auto* refusing = r.other->refusesUpdate(row.record.data(), after.data(), depth + 1)) return refusing;
        }
    }
    return nullptr;
}

std::vector<sql::LinkedRows> RelationManager::linkedSets(const Relation& r,
                                                        const std::vector<sql::LinkedRows>& parents) {
    sql::SqlTable& child = sqlTable(r.other->Me());
    std::vector<sql::LinkedRows> out;
    for (const auto& set : parents) {
        if (auto joined = set.linked(child, r.links, r.otherKey)) {
            out.push_back(std::move(*joined));
            continue;
        }
        // the database cannot compare the links itself: the parents are read and their children
        // found by the values the engine gives them
        auto copy = set;
        for (auto& piece : fromRows(child, linkedRows(r, copy.rows(), 0))) out.push_back(std::move(piece));
    }
    return out;
}

bool RelationManager::deleteReachesFurther() {
    registerRelations();
    return std::any_of(relations_.begin(), relations_.end(),
                       [this](const Relation& r) { return restricts(r) && r.del != RelMode::None; });
}

RelationManager* RelationManager::planDelete(const std::vector<sql::LinkedRows>& rows, int depth,
                                             std::vector<DeleteStep>& plan) {
    if (depth > kMaxDepth || rows.empty()) return nullptr;
    registerRelations();
    for (const auto& r : relations_) {
        if (!restricts(r) || r.del == RelMode::None) continue;
        if (r.del == RelMode::Restrict) {
            for (auto& set : linkedSets(r, rows)) {
                if (set.any()) return r.other;
            }
            continue;
        }
        if (!walks(r)) continue;
        std::vector<sql::LinkedRows> kids = linkedSets(r, rows);
        if (r.other->deleteReachesFurther() || r.del == RelMode::Clear) {
            // only the sets that hold rows are followed further
            kids.erase(std::remove_if(kids.begin(), kids.end(), [](sql::LinkedRows& k) { return !k.any(); }),
                       kids.end());
        }
        if (kids.empty()) continue;
        if (r.del == RelMode::Cascade) {
            // the children's own children first: their steps come before this one
            if (auto* refusing = r.other->planDelete(kids, depth + 1, plan)) return refusing;
            plan.push_back({r.other, &r, r.del, std::move(kids), {}});
            continue;
        }
        const TableDecl& cd = r.other->Me().decl();
        std::vector<DriverRow> read;
        for (auto& set : kids) {
            for (auto& row : set.rows()) read.push_back(std::move(row));
        }
        for (const auto& kid : read) {
            Bytes cleared = kid.record;
            for (const auto& l : r.links) clearField(cd.field(l.second), cleared.data());
            if (auto* refusing = r.other->refusesUpdate(kid.record.data(), cleared.data(), depth + 1)) return refusing;
        }
        plan.push_back({r.other, &r, r.del, {}, std::move(read)});
    }
    return nullptr;
}

bool RelationManager::prepareDeleteWalk(int depth) {
    if (depth > kMaxDepth) return true;
    registerRelations();
    for (const auto& r : relations_) {
        if (!restricts(r) || r.del == RelMode::None) continue;
        if (r.other->Me().PrepareUse(UseTypeUses) != core::Benign) return false;
        if (walks(r) && r.del != RelMode::Restrict && r.other != this && !r.other->prepareDeleteWalk(depth + 1)) {
            return false;
        }
    }
    return true;
}

// Writes this table's current record, then carries the change of its link fields into the
// children (the child's fields cleared or given the new values, and the child written the same way).
bool RelationManager::writeUpdate(int depth, RelationManager*& failed) {
    File& f = me_->file();
    const Bytes oldRec = f.asRead();
    const Bytes newRec(f.record(), f.record() + f.size());
    if (f.put() != 0) {
        failed = this;
        return false;
    }
    if (depth > kMaxDepth) return true;
    registerRelations();
    for (const auto& r : relations_) {
        if (!walks(r) || r.update == RelMode::None || r.update == RelMode::Restrict) continue;
        if (!linksChanged(r, oldRec.data(), newRec.data())) continue;
        File& cf = r.other->Me().file();
        const Bytes linked = linkedImage(r, me_->decl(), newRec.data(), cf.decl());
        for (const auto& row : children(r, oldRec.data())) {
            cf.setCurrent(row.record.data(), row.rowid);
            for (const auto& l : r.links) {
                const FieldDecl& fd = cf.decl().field(l.second);
                if (r.update == RelMode::Clear) {
                    clearField(fd, cf.record());
                } else {
                    std::memcpy(cf.record() + fd.offset, linked.data() + fd.offset, fd.size);
                }
            }
            if (!r.other->writeUpdate(depth + 1, failed)) return false;
        }
    }
    return true;
}

// Carries out a delete's plan, the deepest tables first: children deleted by one statement per
// set, or their link fields cleared and written one by one.
bool RelationManager::runDelete(std::vector<DeleteStep>& plan) {
    for (auto& step : plan) {
        File& cf = step.table->Me().file();
        if (step.mode == RelMode::Cascade) {
            for (auto& set : step.reached) set.remove();
            continue;
        }
        for (const auto& row : step.rows) {
            cf.setCurrent(row.record.data(), row.rowid);
            for (const auto& l : step.via->links) clearField(cf.decl().field(l.second), cf.record());
            RelationManager* failed = nullptr;
            if (!step.table->writeUpdate(1, failed)) return false;
        }
    }
    return true;
}

int RelationManager::beginWalk(bool& inTransaction) {
    inTransaction = false;
    if (!useLogout) return core::Benign;
    File& f = me_->file();
    const int rc = f.logout();
    if (rc == core::NoDriverSupport) {
        useLogout = false;
        return core::Benign;
    }
    if (rc != 0) {
        me_->errors().setErrorCode(rc, core::errorText(rc), f.errorText());
        return me_->errors().ThrowFile(core::Msg::AbortTransaction, me_->messageName());
    }
    inTransaction = true;
    return core::Benign;
}

int RelationManager::Update() {
    File& f = me_->file();
    SetOpenRelated();
    int level = Open();
    if (level != core::Benign) return level;
    level = core::Benign;
    try {
        if (!f.hasCurrent()) {
            f.put();  // sets "record not available"
            Close();
            return core::Notify;
        }
        // the field rules hold as for the access object's update, with the same messages
        if (me_->ValidateRecord() != core::Benign) {
            Close();
            return core::Notify;
        }
        const Bytes oldRec = f.asRead();
        if (RelationManager* refusing = refusesUpdate(oldRec.data(), f.record(), 0)) {
            // the parent's link fields go back to their stored values
            for (const auto& r : relations_) {
                if (!restricts(r) || r.update != RelMode::Restrict || r.other != refusing) continue;
                for (const auto& l : r.links) {
                    const FieldDecl& fd = me_->decl().field(l.first);
                    std::memcpy(f.record() + fd.offset, oldRec.data() + fd.offset, fd.size);
                }
            }
            me_->errors().ThrowFile(core::Msg::RestrictUpdate, refusing->Me().messageName());
            Close();
            return core::Notify;
        }
        bool inTransaction = false;
        if ((level = beginWalk(inTransaction)) != core::Benign) {
            Close();
            return level;
        }
        const Bytes newRec(f.record(), f.record() + f.size());
        const std::int64_t row = f.rowid();
        RelationManager* failed = nullptr;
        bool written = writeUpdate(0, failed);
        // a commit the database refuses is a failed write: nothing of the walk stays
        if (written && inTransaction && f.commit() != 0) {
            written = false;
            failed = this;
        }
        if (!written) {
            // the failing write left its error with the error manager; the record stays as read,
            // with the changes still in the buffer
            const int rc = core::errors().lastErrorCode();
            if (inTransaction) f.rollback();
            f.setCurrent(oldRec.data(), row);
            std::memcpy(f.record(), newRec.data(), newRec.size());
            // said as the access object says it, naming the table whose write failed
            level = (failed ? failed : this)->Me().ThrowUpdateFailure(rc);
        }
    } catch (const DriverError& e) {
        if (f.driver()) f.rollback();
        me_->errors().setErrorCode(e.code(), core::errorText(e.code()), e.what());
        level = me_->ThrowUpdateFailure(e.code());
    }
    Close();
    return level;
}

int RelationManager::PrepareDelete() { return prepareDeleteWalk(0) ? core::Benign : core::Notify; }

int RelationManager::Delete(bool ask) {
    if (ask && me_->errors().Throw(core::Msg::ConfirmDelete) != core::Benign) return core::Notify;
    File& f = me_->file();
    for (;;) {
        SetOpenRelated();
        int level = Open();
        if (level != core::Benign) return level;
        bool done = false;
        int failure = 0;
        bool inTransaction = false;
        const bool current = f.hasCurrent();
        if (current) f.resolveRowid();  // a record just added may not know its row id yet
        const Bytes rec = f.asRead();
        const std::int64_t row = f.rowid();
        try {
            if (current && !prepareDeleteWalk(0)) {
                Close();
                return core::Notify;  // the table that could not be opened was reported
            }
            if ((level = beginWalk(inTransaction)) != core::Benign) {
                Close();
                return level;
            }
            // what the delete reaches is found and checked before anything is written
            std::vector<DeleteStep> plan;
            if (current) {
                std::vector<sql::LinkedRows> self;
                self.emplace_back(sqlTable(*me_), std::vector<std::int64_t>{row});
                if (RelationManager* refusing = planDelete(self, 0, plan)) {
                    if (inTransaction) f.rollback();
                    me_->errors().ThrowFile(core::Msg::RestrictDelete, refusing->Me().messageName());
                    Close();
                    return core::Notify;
                }
            }
            bool written = runDelete(plan);
            if (written) {
                // the children's walk may have read this table again: delete the row read at the start
                if (current) f.setCurrent(rec.data(), row);
                written = f.remove() == 0;
            }
            // a commit the database refuses deletes nothing
            if (written && inTransaction) written = f.commit() == 0;
            if (written) {
                done = true;
            } else {
                failure = core::errors().lastErrorCode();
                if (inTransaction) f.rollback();
                if (current) f.setCurrent(rec.data(), row);  // nothing was deleted
            }
        } catch (const DriverError& e) {
            failure = e.code();
            if (inTransaction && f.driver()) f.rollback();
            if (current) f.setCurrent(rec.data(), row);
            me_->errors().setErrorCode(e.code(), core::errorText(e.code()), e.what());
        }
        Close();
        if (done) return core::Benign;
        // Another station changed or removed the row since it was read: said as for an update, and
        // not offered again, since it would be refused again.
        if (failure == core::RecordChangedErr) return me_->errors().ThrowFile(core::Msg::RecordChanged, me_->messageName());
        if (me_->errors().ThrowFile(core::Msg::RetryDelete, me_->messageName()) != core::Benign) return core::Notify;
    }
}

// ---------------------------------------------------------------------------------------------
// TableRelateClass

TableRelateClass::TableRelateClass(TableAccessClass& access, RelationManager** relateRef)
    : access_(access), relateRef_(relateRef) {}

void TableRelateClass::Init() {
    access_.Init();
    RelationManager::Init(access_, true);
}

void TableRelateClass::Kill() {
    access_.Kill();
    RelationManager::Kill();
    if (relateRef_) *relateRef_ = nullptr;
}

void TableRelateClass::AddRelationsDeferred() {
    const TableDecl& d = access_.decl();
    for (const auto& r : d.relations) {
        RelationManager* other = relateFor(r.other);
        if (!other) continue;  // a table this program's catalogue does not hold
        if (!r.keyed) {
            AddRelation(*other);
            continue;
        }
        AddRelation(*other, r.update, r.del, other->Me().keyIndex(r.otherKey));
        for (const auto& [mine, theirs] : r.links) {
            const int a = d.fieldNumber(mine);
            const int b = other->Me().decl().fieldNumber(theirs);
            if (a > 0 && b > 0) AddRelationLink(a, b);
        }
    }
    RelationManager::AddRelationsDeferred();
}

}  // namespace data
