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
    [[maybe_unused]] const int before = relate.Me().openCount();
    const int level = relate.Open();
    if (level == core::Benign) opened_.push_back({&relate, nullptr});
    // an open that succeeds counts the table once; one that fails leaves its count as it was
    assert(relate.Me().openCount() == before + (level == core::Benign ? 1 : 0));
    return level;
}

int OpenTables::openAccess(std::string_view label) {
    FileManager* a = accessFor(label);
    if (!a) return unknown(label);
    return keepAccess(*a);
}

int OpenTables::keepAccess(FileManager& access) {
    [[maybe_unused]] const int before = access.openCount();
    const int level = access.Open();
    if (level == core::Benign) opened_.push_back({nullptr, &access});
    assert(access.openCount() == before + (level == core::Benign ? 1 : 0));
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
        FileManager& table = opened_[i].relate ? opened_[i].relate->Me() : *opened_[i].access;
        // the set holds one count of each table it opened, still there when it closes them: nobody
        // else closed what this set opened
        [[maybe_unused]] const int before = table.openCount();
        assert(before > 0);
        if (opened_[i].relate) {
            opened_[i].relate->Close();
        } else {
            opened_[i].access->Close();
        }
        assert(table.openCount() == before - 1);
    }
    opened_.resize(first);
}

void OpenTables::close() { closeFrom(0); }

}  // namespace data
