// Opening a set of tables in order and closing exactly what was opened.
#include "platform/data/OpenTables.h"

#include <cassert>

#include "platform/core/ErrorManager.h"

namespace data {

int OpenTables::unknown(std::string_view label) {
    core::errors().setErrorCode(core::BadNameErr);
    return core::errors().ThrowFile(core::Msg::OpenFailed, label);
}

int OpenTables::open(std::string_view label, bool related) {
    RelationManager* r = relateFor(label);
    if (!r) return unknown(label);
    return open(*r, related);
}

int OpenTables::open(RelationManager& relate, bool related) {
    if (related) relate.SetOpenRelated();
    const int level = relate.Open();
    if (level == core::Benign) opened_.push_back({&relate, nullptr});
    return level;
}

int OpenTables::openAccess(std::string_view label) {
    FileManager* a = accessFor(label);
    if (!a) return unknown(label);
    return keepAccess(*a);
}

int OpenTables::keepAccess(FileManager& access) {
    const int level = access.Open();
    if (level == core::Benign) opened_.push_back({nullptr, &access});
    return level;
}

int OpenTables::openAll(const std::vector<Entry>& tables) {
    const std::size_t first = opened_.size();
    for (const Entry& t : tables) {
        if (const int level = open(t.label, t.related); level != core::Benign) {
            closeFrom(first);
            return level;
        }
    }
    return core::Benign;
}

int OpenTables::openEach(const std::vector<Entry>& tables) {
    int first = core::Benign;
    for (const Entry& t : tables) {
        const int level = open(t.label, t.related);
        if (first == core::Benign) first = level;
    }
    return first;
}

int OpenTables::use(std::string_view label) {
    FileManager* a = accessFor(label);
    if (!a) return unknown(label);
    return a->PrepareUse(UseTypeUses);
}

void OpenTables::closeFrom(std::size_t first) {
    for (std::size_t i = first; i < opened_.size(); ++i) {
        FileManager& access = opened_[i].relate ? opened_[i].relate->Me() : *opened_[i].access;
        [[maybe_unused]] const int before = access.openCount();
        if (opened_[i].relate) {
            opened_[i].relate->Close();
        } else {
            access.Close();
        }
        // this set's open of the table is undone, and no other (unless the thread's tables were
        // torn down meanwhile, which closed them all)
        assert(before == 0 || access.openCount() == before - 1);
    }
    opened_.resize(first);
}

void OpenTables::close() { closeFrom(0); }

}  // namespace data
