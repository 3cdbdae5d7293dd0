// Joins from a delete's records to the rows its relations reach.
#include "platform/data/sql/LinkedRows.h"

#include <algorithm>

#include "platform/data/sql/Schema.h"
#include "platform/data/sql/SqlTable.h"

namespace data::sql {

namespace {

// This is a field's capacity in characters. A CString's size counts its terminator, so size 11
// holds 10 characters, and sizes 0 and 1 give 1.
unsigned textChars(const FieldDecl& f) {
    return f.type == FieldType::CString ? (f.size > 1 ? f.size - 1 : 1) : f.size;
}

bool integral(FieldType t) {
    return t == FieldType::Byte || t == FieldType::Short || t == FieldType::Long || t == FieldType::ULong;
}

// Whether the database compares a parent's field with a child's as the engine does (the child's
// field given the parent's value): texts the child can hold whole, numbers stored alike.
bool comparable(const FieldDecl& parent, const FieldDecl& child) {
    // A text field pairs only with a text field, and only when the child holds at least as many
    // characters. For example, a parent CString of size 11 (10 characters) refuses an 8-character
    // child.
    if (isTextField(parent) || isTextField(child)) {
        return isTextField(parent) && isTextField(child) && textChars(child) >= textChars(parent);
    }
    if (integral(parent.type) && integral(child.type)) return true;
    if (parent.type == FieldType::Real && child.type == FieldType::Real) return true;
    // Decimals must agree both in places and in how SQLite scales them.
    return parent.type == FieldType::Decimal && child.type == FieldType::Decimal && parent.places == child.places &&
           sqliteScaled(parent) == sqliteScaled(child);
}

}  // namespace

LinkedRows::LinkedRows(SqlTable& root, std::vector<std::int64_t> rowids) : rowids_(std::move(rowids)) {
    // The root step has no join condition. Later steps join onto it.
    steps_.push_back({&root, {}});
}

std::optional<LinkedRows> LinkedRows::linked(SqlTable& child, const std::vector<std::pair<int, int>>& links,
                                             int childKey) const {
    const SqlTable& parent = table();
    if (&child.conn_ != &parent.conn_ || links.empty()) return std::nullopt;
    const Dialect d = parent.dialect_;
    const KeyDecl* k = childKey >= 0 ? &child.decl_.keys.at(static_cast<std::size_t>(childKey)) : nullptr;
    // The parent is the last step so far and the child takes the next alias. From a bare root, p
    // is "t0" and c is "t1".
    const std::string p = alias(steps_.size() - 1), c = alias(steps_.size());
    std::string on;
    for (const auto& [mine, theirs] : links) {
        const FieldDecl& pf = parent.decl_.field(mine);
        const FieldDecl& cf = child.decl_.field(theirs);
        if (!comparable(pf, cf)) return std::nullopt;
        bool held = false;
        // `held` tells whether the child field is one of the child key's components. With no key
        // (`childKey` -1), it stays false.
        for (const auto& comp : k ? k->components : std::vector<KeyComponent>{}) held = held || comp.field == theirs;
        std::string childSide = c + "." + quote(d, cf.name), parentSide = p + "." + quote(d, pf.name);
        // When the child's key folds this field, both sides compare their key columns instead of
        // the stored text. The parent must keep such a column, or the join is refused.
        if (held && foldsKey(*k, cf)) {
            // by case keys: the parent must keep one of its text
            if (!caseKeyed(parent.storage_, mine)) return std::nullopt;
            childSide = c + "." + quote(d, keyColumnName(cf));
            parentSide = p + "." + quote(d, keyColumnName(pf));
        }
        on += (on.empty() ? "" : " AND ") + childSide + " = " + parentSide;
    }
    // Child rows whose key fields are all '' or 0 are left out of the join.
    if (k && k->optional && !k->components.empty()) {
        // records whose key fields are all empty are not entered in an optional key
        std::string empty;
        for (const auto& comp : k->components) {
            const FieldDecl& f = child.decl_.field(comp.field);
            empty += (empty.empty() ? "" : " AND ") + c + "." + quote(d, f.name) + (isTextField(f) ? " = ''" : " = 0");
        }
        on += " AND NOT (" + empty + ")";
    }
    // The result is a copy with one more step, so this chain stays usable for other children.
    LinkedRows out(*this);
    out.steps_.push_back({&child, on});
    return out;
}

std::size_t LinkedRows::rootSlots() const {
    // The id count is rounded up to 1, 8, 64 or MaxRoots slots: 5 ids give 8 slots and 100 give
    // 256. This keeps the number of distinct SQL texts, and so of cached statements, small.
    for (std::size_t n : {std::size_t{1}, std::size_t{8}, std::size_t{64}}) {
        if (rowids_.size() <= n) return n;
    }
    return MaxRoots;
}

std::string LinkedRows::from(bool targetFirst) const {
    const SqlTable& root = *steps_.front().table;
    std::string sql;
    if (targetFirst) {
        // the same join named from its last table (the one a multi-table DELETE writes) back
        const std::size_t last = steps_.size() - 1;
        sql = "FROM " + steps_[last].table->qualified() + " " + alias(last);
        // In target-first order, each ON condition stays written against the step before it. Only
        // the order in which the tables are named changes.
        for (std::size_t i = last; i > 0; --i) {
            sql += " JOIN " + steps_[i - 1].table->qualified() + " " + alias(i - 1) + " ON " + steps_[i].on;
        }
    } else {
        sql = "FROM " + root.qualified() + " " + alias(0);
        for (std::size_t i = 1; i < steps_.size(); ++i) {
            sql += " JOIN " + steps_[i].table->qualified() + " " + alias(i) + " ON " + steps_[i].on;
        }
    }
    sql += " WHERE " + alias(0) + "." + root.rowidColumn() + " IN (";
    for (std::size_t i = 0; i < rootSlots(); ++i) sql += i ? ", ?" : "?";
    return sql + ")";
}

Statement& LinkedRows::prepared(const std::string& sql) {
    // The connection is checked before the cache is consulted. Statements are cached per SQL text
    // in the last table's query map, then reset and rebound on every use.
    SqlTable& t = table();
    t.checkConnection();
    auto it = t.queries_.find(sql);
    if (it == t.queries_.end()) {
        SqlTable::Query q;
        q.st = t.conn_.prepare(sql);
        it = t.queries_.emplace(sql, std::move(q)).first;
    }
    Statement& st = *it->second.st;
    st.reset();
    bindRoots(st);
    return st;
}

void LinkedRows::bindRoots(Statement& st) const {
    // the last slots repeat the last id
    for (std::size_t i = 0; i < rootSlots(); ++i) {
        // Padding slots repeat the last id. With 3 ids in 8 slots, slots 4 to 8 all get the third
        // id, and a repeated id leaves the IN list's result unchanged.
        st.bindInt(static_cast<int>(i + 1), rowids_[std::min(i, rowids_.size() - 1)]);
    }
}

bool LinkedRows::any() {
    Statement& st = prepared("SELECT 1 " + from() + " LIMIT 1");
    bool found = false;
    try {
        found = st.step();
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    return found;
}

std::vector<DriverRow> LinkedRows::rows() {
    SqlTable& t = table();
    const std::string a = alias(steps_.size() - 1);
    std::string select;
    // The last table's columns come in `columns_` order, followed by its rowid, which is the
    // layout readRows reads.
    for (int f : t.columns_) select += a + "." + t.column(f) + ", ";
    select += a + "." + t.rowidColumn();
    std::vector<DriverRow> out;
    t.readRows(prepared("SELECT " + select + " " + from()), out);
    return out;
}

void LinkedRows::remove() {
    SqlTable& t = table();
    const std::string a = alias(steps_.size() - 1);
    // MariaDB deletes through the join itself; SQLite by the row ids the join gives
    const std::string sql = t.dialect_ == Dialect::MariaDb
                                ? "DELETE " + a + " " + from(true)
                                : "DELETE FROM " + t.qualified() + " WHERE " + t.rowidColumn() + " IN (SELECT " + a +
                                      "." + t.rowidColumn() + " " + from() + ")";
    // `execute()` resets the statement, runs it and resets it again, leaving the cached statement
    // ready.
    prepared(sql).execute();
}

}  // namespace data::sql
