// The tables a window or a routine opens for as long as it runs, and closes again. Each table is
// opened through its relation object (with the whole graph of its related tables where asked) or,
// for a counted open only, through its access object; close() and the destructor close exactly
// the tables this set opened, in the order it opened them. openAll is all or nothing: a table
// that does not open closes again the ones that call opened before it; openEach opens what it
// can and goes on past a table that does not open.
//
// A label the calling thread's tables do not hold is reported like a table that cannot be opened
// (the fatal "File Access Error", error 45), never skipped.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/data/Dictionary.h"

namespace data {

class OpenTables {
public:
    struct Entry {
        std::string_view label;
        bool related = false;  // open the tables related to it too
    };

    OpenTables() = default;
    ~OpenTables() { close(); }
    OpenTables(const OpenTables&) = delete;
    OpenTables& operator=(const OpenTables&) = delete;

    // One table; the level of its open. A table that does not open is not kept.
    int open(std::string_view label, bool related = false);
    int open(RelationManager& relate, bool related = false);
    template <typename Rec>
    int open(const Table<Rec>& t, bool related = false) {
        return open(Relate(t), related);
    }
    // A counted open through the access object: the table itself opens on its first use.
    int openAccess(std::string_view label);
    template <typename Rec>
    int openAccess(const Table<Rec>& t) {
        return keepAccess(Access(t));
    }

    // The tables in order; at the first that does not open, the ones this call opened are closed
    // again and that table's level is returned.
    int openAll(std::initializer_list<Entry> tables) { return openAll(std::vector<Entry>(tables)); }
    int openAll(const std::vector<Entry>& tables);

    // Every table in order, going on past one that does not open (its message has been shown);
    // the level of the first that did not open.
    int openEach(std::initializer_list<Entry> tables) { return openEach(std::vector<Entry>(tables)); }
    int openEach(const std::vector<Entry>& tables);

    // Prepares a table used through its access object (opened on its first use and closed with
    // the thread's tables, not here); the level of the preparation.
    static int use(std::string_view label);

    // Closes what this set opened, in the order it opened it.
    void close();
    bool empty() const { return opened_.empty(); }

private:
    struct Opened {
        RelationManager* relate = nullptr;
        FileManager* access = nullptr;
    };
    int keepAccess(FileManager& access);
    static int unknown(std::string_view label);
    void closeFrom(std::size_t first);

    std::vector<Opened> opened_;
};

}  // namespace data
