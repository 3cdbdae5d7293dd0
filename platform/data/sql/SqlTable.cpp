// The SQL driver's table: the value mapping and the reads and writes. Values:
//   BYTE/SHORT/LONG/ULONG integers, REAL double, DECIMAL exact (MariaDB DECIMAL(d,p) bound as
//   text; SQLite an INTEGER scaled by 10^p), STRING/CSTRING UTF-8 text without trailing blanks.
// The table's form (columns, indexes, stored case keys and their guards) is Schema.h's.
#include "platform/data/sql/SqlTable.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <cstring>
#include <set>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/CaseKey.h"
#include "platform/data/sql/Schema.h"

namespace data::sql {

namespace {

constexpr const char* kMariaNoCase = "utf8mb4_uca1400_spanish_as_ci";

std::int64_t scaledUnits(const core::Decimal& v, int places) {
    const core::Decimal r = v.round(places);
    __int128 u = r.units();
    for (int s = r.scale(); s < places; ++s) u *= 10;
    return static_cast<std::int64_t>(u);
}

// A statement's single integer result.
std::int64_t single(Statement& st) {
    st.reset();
    const std::int64_t n = st.step() ? st.columnInt(0) : 0;
    st.reset();
    return n;
}

// Runs a write; a write outside a transaction that another station's write made fail (a deadlock
// the server broke, a cluster's certification conflict) changed nothing and is run again, a few
// times after short pauses. Inside a transaction the caller decides, as the whole transaction is gone.
template <typename F>
auto alone(Connection& c, F&& write) {
    for (int attempt = 0;; ++attempt) {
        try {
            return write();
        } catch (const Error& e) {
            if (e.code() != core::IsLockedErr || c.transactionDepth() > 0 || attempt >= 4) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(2 + 8 * attempt));
        }
    }
}

}  // namespace

std::string mariaDbNoCaseCollation(Connection& c) {
    // servers before 10.10 lack the accent-sensitive collation
    try {
        c.exec(std::string("SELECT _utf8mb4'a' COLLATE ") + kMariaNoCase);
        return kMariaNoCase;
    } catch (const Error&) {
        return {};
    }
}

SqlTable::SqlTable(Connection& c, const TableDecl& d, std::string schema, std::string table, const TableDecl* storage)
    : conn_(c),
      decl_(d),
      storage_(storage ? *storage : d),
      dialect_(c.dialect()),
      schema_(std::move(schema)),
      table_(std::move(table)) {
    checkNames(d, table_);
    generation_ = c.generation();
    if (dialect_ == Dialect::Sqlite) {
        // the file was brought up to date when its connection was opened
        if (!exists(c, schema_, table_)) throw Error(core::NoFileErr, "table " + qualified() + " not found");
    } else {
        openMariaDbTable(c, storage_, schema_, table_);
    }
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const int field = static_cast<int>(i + 1);
        if (d.fields[i].type == FieldType::Group) continue;
        columns_.push_back(field);
        if (caseKeyed(storage_, field)) caseFields_.push_back(field);
    }
    // a record with an empty optional key cannot be found again by that key
    for (const auto& k : d.keys) {
        hasUniqueKey_ = hasUniqueKey_ || (!k.duplicates && !k.optional && !k.components.empty());
    }
}

SqlTable::~SqlTable() = default;

bool SqlTable::exists(Connection& c, const std::string& schema, const std::string& table) {
    std::unique_ptr<Statement> st;
    if (c.dialect() == Dialect::Sqlite) {
        st = c.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        st->bindText(1, table);
    } else {
        st = c.prepare(
            "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = COALESCE(NULLIF(?, ''), DATABASE()) "
            "AND TABLE_NAME = ?");
        st->bindText(1, schema);
        st->bindText(2, table);
    }
    const bool found = st->step() && st->columnInt(0) > 0;
    st->reset();
    return found;
}

void SqlTable::create(Connection& c, const TableDecl& d, const std::string& schema, const std::string& table) {
    checkNames(d, table);
    const auto statements = createStatements(c.dialect(), d, schema, table);
    c.begin();
    try {
        if (exists(c, schema, table)) {
            c.rollback();
            return;  // created meanwhile by another thread or program
        }
        for (const auto& s : statements) c.exec(s);
        c.commit();
    } catch (...) {
        c.rollback();
        if (exists(c, schema, table)) return;
        throw;
    }
}

void SqlTable::drop(Connection& c, const std::string& schema, const std::string& table) {
    if (!validIdentifier(table)) throw Error(core::BadNameErr, "invalid table name \"" + table + "\"");
    c.exec("DROP TABLE IF EXISTS " + qualifiedName(c.dialect(), schema, table));
}

std::string SqlTable::qualified() const { return qualifiedName(dialect_, schema_, table_); }

std::string SqlTable::column(int field) const {
    return field == 0 ? rowidColumn() : quote(dialect_, decl_.field(field).name);
}

std::string SqlTable::rowidColumn() const { return dialect_ == Dialect::Sqlite ? "rowid" : "`TELROWID`"; }

std::string SqlTable::selectList() const {
    std::string s;
    for (int f : columns_) {
        s += column(f);
        s += ", ";
    }
    s += rowidColumn();
    return s;
}

void SqlTable::checkConnection() {
    conn_.reopenIfLost();
    if (generation_ == conn_.generation()) return;
    // the connection was opened again: the statements of the lost one are gone
    generation_ = conn_.generation();
    queries_.clear();
    insert_.reset();
    lastId_.reset();
    remove_.reset();
    count_.reset();
    fetchRow_.reset();
}

void SqlTable::bindField(Statement& st, int index, int field, const unsigned char* rec, bool folded) const {
    const FieldDecl& f = decl_.field(field);
    const unsigned char* p = rec + f.offset;
    if (folded) {
        st.bindText(index, caseKey(fieldText(f, rec)));
        return;
    }
    switch (f.type) {
        case FieldType::Byte:
        case FieldType::Short:
        case FieldType::Long:
        case FieldType::ULong: st.bindInt(index, fieldDecimal(f, rec).toInt()); break;
        case FieldType::Real: st.bindDouble(index, fieldDouble(f, rec)); break;
        case FieldType::Decimal: {
            const auto v = core::Decimal::fromPacked(p, f.digits, f.places);
            if (dialect_ == Dialect::Sqlite && sqliteScaled(f)) {
                st.bindInt(index, scaledUnits(v, f.places));
            } else {
                st.bindText(index, v.toString(f.places));
            }
            break;
        }
        case FieldType::String:
        case FieldType::CString: st.bindText(index, core::toUtf8(fieldText(f, rec))); break;
        case FieldType::Group: st.bindNull(index); break;
    }
}

void SqlTable::readRecord(Statement& st, unsigned char* rec, std::int64_t& rowid) const {
    int col = 0;
    for (int field : columns_) {
        const FieldDecl& f = decl_.field(field);
        switch (f.type) {
            case FieldType::Byte:
            case FieldType::Short:
            case FieldType::Long:
            case FieldType::ULong: setFieldInt(f, rec, st.columnInt(col)); break;
            case FieldType::Real: setFieldDouble(f, rec, st.columnDouble(col)); break;
            case FieldType::Decimal:
                if (dialect_ == Dialect::Sqlite && sqliteScaled(f)) {
                    core::Decimal::fromUnits(st.columnInt(col), f.places).toPacked(rec + f.offset, f.digits, f.places);
                } else {
                    const auto v = core::Decimal::parse(st.columnText(col));
                    (v ? *v : core::Decimal()).toPacked(rec + f.offset, f.digits, f.places);
                }
                break;
            case FieldType::String:
            case FieldType::CString: setFieldText(f, rec, core::fromUtf8Lossy(st.columnText(col))); break;
            case FieldType::Group: break;
        }
        ++col;
    }
    rowid = st.columnInt(col);
}

std::vector<SqlTable::OrderColumn> SqlTable::orderOf(int key) const {
    std::vector<OrderColumn> order;
    if (key < 0) {
        order.push_back({0, false});
        return order;
    }
    const KeyDecl& k = decl_.keys.at(static_cast<std::size_t>(key));
    for (const auto& c : k.components) order.push_back({c.field, c.descending});
    if (needsTiebreak(dialect_, k)) order.push_back({0, false});
    return order;
}

const std::string& SqlTable::nocaseCollation() const {
    if (!nocaseCollation_) nocaseCollation_ = mariaDbNoCaseCollation(conn_);
    return *nocaseCollation_;
}

// Texts ignore case as the keys that ignore case do: by their case keys (a stored one where the
// field has it, else worked out by the query), or on MariaDB by the weights of the server's Spanish
// collation, which put base letters first and accents after them. The weights rather than the
// collated text: a server that sorts a limited read in memory may order collated texts without
// their accents, an order that is not the one the next page's comparisons follow.
// Both sides weigh the text as one of the column's length, so that their weights compare alike.
std::string SqlTable::sortExpr(int field, bool& folded) const {
    folded = false;
    if (field == 0 || !isTextField(decl_.field(field))) return column(field);
    if (caseKeyed(storage_, field)) {
        folded = true;
        return quote(dialect_, keyColumnName(decl_.field(field)));
    }
    if (dialect_ == Dialect::Sqlite) {
        folded = true;
        return "tel_casekey(" + column(field) + ")";
    }
    return weighed(field, column(field));
}

std::string SqlTable::sortMark(int field) const {
    if (field == 0 || dialect_ != Dialect::MariaDb || !isTextField(decl_.field(field)) || caseKeyed(storage_, field)) {
        return "?";
    }
    return weighed(field, "CAST(? AS CHAR CHARACTER SET utf8mb4)");
}

std::string SqlTable::weighed(int field, const std::string& text) const {
    if (nocaseCollation().empty()) return text;
    const FieldDecl& f = decl_.field(field);
    const unsigned chars = f.type == FieldType::CString ? (f.size > 1 ? f.size - 1 : 1) : f.size;
    return "WEIGHT_STRING(" + text + " COLLATE " + nocaseCollation() + " AS CHAR(" + std::to_string(chars) + "))";
}

SqlTable::Query& SqlTable::scanQuery(const ScanRequest& s) {
    const bool lock = s.lock && dialect_ == Dialect::MariaDb;
    std::string id = "S" + std::to_string(s.key) + (s.backward ? "b" : "f") +
                     std::to_string(static_cast<int>(s.start)) + "r" + std::to_string(s.rangeComponents) +
                     (lock ? "L" : "");
    for (const auto& f : s.sorted) id += (f.descending ? "-" : "+") + std::to_string(f.field);
    auto it = queries_.find(id);
    if (it != queries_.end()) return it->second;

    Query qy;
    std::vector<std::string> where;
    const KeyDecl* k = s.key >= 0 ? &decl_.keys.at(static_cast<std::size_t>(s.key)) : nullptr;
    const bool sorted = !s.sorted.empty();
    // a field as the key compares it (its case key, or its collation), or as a column sort does
    const auto expr = [&](int field) {
        bool folded = false;
        if (sorted) return sortExpr(field, folded);
        return field == 0 || !k ? column(field) : keyExpr(dialect_, storage_, *k, field);
    };
    const auto bind = [&](int field, bool fromRange) {
        bool folded = false;
        if (sorted && !fromRange) {
            sortExpr(field, folded);
            return Bind{field, fromRange, folded};
        }
        return Bind{field, fromRange, field != 0 && k && foldsKey(*k, decl_.field(field))};
    };
    if (k && k->optional) {
        // records whose key fields are all empty are not entered in an optional key
        where.push_back("NOT (" + emptyKeyTest(dialect_, decl_, *k) + ")");
    }
    for (int i = 0; k && i < s.rangeComponents && i < static_cast<int>(k->components.size()); ++i) {
        const int f = k->components[static_cast<std::size_t>(i)].field;
        where.push_back(keyExpr(dialect_, storage_, *k, f) + " = ?");
        qy.binds.push_back(bind(f, true));
    }
    std::vector<OrderColumn> order;
    if (sorted) {
        for (const auto& f : s.sorted) order.push_back({f.field, f.descending});
        order.push_back({0, false});
    } else {
        order = orderOf(s.key);
    }
    if (s.start != ScanStart::First) {
        std::vector<OrderColumn> cols;
        const bool inclusive = s.start == ScanStart::AtOrAfter;
        if (inclusive && sorted) {
            for (const auto& f : s.sorted) cols.push_back({f.field, f.descending});
        } else if (inclusive && k) {
            for (const auto& c : k->components) cols.push_back({c.field, c.descending});
        } else {
            cols = order;
        }
        const auto cmp = [&](const OrderColumn& c, bool orEqual) {
            const bool up = c.descending == s.backward;
            return std::string(up ? " >" : " <") + (orEqual ? "= " : " ");
        };
        // a value compared as the column sort compares the field
        const auto mark = [&](int field) { return sorted ? sortMark(field) : std::string("?"); };
        const auto op = [&](const OrderColumn& c, bool orEqual) { return cmp(c, orEqual) + mark(c.field); };
        // (c1 > v1) OR (c1 = v1 AND c2 > v2) OR ... [OR all equal], led by c1 >= v1 so that the
        // index gives the range; parameters: the lead value, then the alternatives' values
        std::vector<Bind> alternatives;
        std::string any;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            std::string term;
            for (std::size_t j = 0; j < i; ++j) {
                term += expr(cols[j].field) + " = " + mark(cols[j].field) + " AND ";
                alternatives.push_back(bind(cols[j].field, false));
            }
            term += expr(cols[i].field) + op(cols[i], false);
            alternatives.push_back(bind(cols[i].field, false));
            any += (any.empty() ? "(" : " OR (") + term + ")";
        }
        if (inclusive) {
            std::string term;
            for (std::size_t j = 0; j < cols.size(); ++j) {
                term += (j ? " AND " : "") + expr(cols[j].field) + " = " + mark(cols[j].field);
                alternatives.push_back(bind(cols[j].field, false));
            }
            any += (any.empty() ? "(" : " OR (") + term + ")";
        }
        // SQLite takes the lead as a row value over the leading fields that go the same way, so
        // that its index is entered at the place itself rather than at the first record of the
        // first field's value (a key led by a field of few values would read a whole group)
        std::size_t lead = 1;
        while (dialect_ == Dialect::Sqlite && lead < cols.size() && cols[lead].field != 0 &&
               cols[lead].descending == cols[0].descending) {
            ++lead;
        }
        if (lead == 1) {
            where.push_back(expr(cols[0].field) + op(cols[0], true) + " AND (" + any + ")");
        } else {
            std::string names, marks;
            for (std::size_t i = 0; i < lead; ++i) {
                names += (i ? ", " : "") + expr(cols[i].field);
                marks += i ? ", ?" : "?";
            }
            where.push_back("(" + names + ")" + cmp(cols[0], true) + "(" + marks + ") AND (" + any + ")");
        }
        for (std::size_t i = 0; i < lead; ++i) qy.binds.push_back(bind(cols[i].field, false));
        qy.binds.insert(qy.binds.end(), alternatives.begin(), alternatives.end());
    }
    std::string sql = "SELECT " + selectList() + " FROM " + qualified();
    for (std::size_t i = 0; i < where.size(); ++i) sql += (i ? " AND " : " WHERE ") + where[i];
    sql += " ORDER BY ";
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i) sql += ", ";
        sql += expr(order[i].field);
        if (order[i].descending != s.backward) sql += " DESC";
    }
    sql += " LIMIT ?";
    if (lock) sql += " FOR UPDATE";
    qy.st = conn_.prepare(sql);
    return queries_.emplace(id, std::move(qy)).first->second;
}

void SqlTable::page(const ScanRequest& s, std::size_t limit, std::vector<Row>& rows) {
    checkConnection();
    Query& qy = scanQuery(s);
    Statement& st = *qy.st;
    st.reset();
    int i = 1;
    for (const auto& b : qy.binds) {
        if (b.field == 0) {
            st.bindInt(i++, s.rowid);
        } else {
            bindField(st, i++, b.field, b.fromRange ? s.range : s.position, b.folded);
        }
    }
    st.bindInt(i, static_cast<std::int64_t>(limit));
    rows.clear();
    readRows(st, rows);
}

void SqlTable::readRows(Statement& st, std::vector<Row>& rows) const {
    try {
        while (st.step()) {
            Row r;
            r.record.assign(decl_.recordSize, 0);
            clearRecord(decl_, r.record.data());
            readRecord(st, r.record.data(), r.rowid);
            rows.push_back(std::move(r));
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
}

namespace {

// Pages through a scan: each page starts after the last record of the one before, so the reads
// stay correct while records are written between them, and only one page is held at a time.
class SqlCursor final : public TableCursor {
public:
    SqlCursor(SqlTable& t, const ScanRequest& s, std::uint32_t recordSize) : t_(t), spec_(s) {
        if (s.position) position_.assign(s.position, s.position + recordSize);
        if (s.range) range_.assign(s.range, s.range + recordSize);
        spec_.position = position_.empty() ? nullptr : position_.data();
        spec_.range = range_.empty() ? nullptr : range_.data();
        if (s.expected > 0) pageSize_ = std::min<std::size_t>(s.expected, 1024);
    }
    bool next(unsigned char* rec, std::int64_t& rowid) override {
        if (next_ == rows_.size()) {
            if (end_) return false;
            t_.page(spec_, pageSize_, rows_);
            next_ = 0;
            end_ = rows_.size() < pageSize_;
            pageSize_ = std::min<std::size_t>(pageSize_ * 4, 1024);
            if (rows_.empty()) return false;
            // the next page starts after the last record of this one
            position_ = rows_.back().record;
            spec_.position = position_.data();
            spec_.rowid = rows_.back().rowid;
            spec_.start = ScanStart::After;
        }
        const auto& r = rows_[next_++];
        std::memcpy(rec, r.record.data(), r.record.size());
        rowid = r.rowid;
        return true;
    }

private:
    SqlTable& t_;
    ScanRequest spec_;
    Bytes position_, range_;
    std::vector<SqlTable::Row> rows_;
    std::size_t next_ = 0;
    std::size_t pageSize_ = 16;
    bool end_ = false;
};

// Statement sizes for lists of values: a list is cut into these and the last piece padded, so that
// few statements are prepared.
std::size_t listSize(std::size_t remaining) {
    for (std::size_t n : {1u, 8u, 64u, 256u}) {
        if (remaining <= n) return n;
    }
    return 256;
}

}  // namespace

std::unique_ptr<TableCursor> SqlTable::scan(const ScanRequest& req) {
    return std::make_unique<SqlCursor>(*this, req, decl_.recordSize);
}

bool SqlTable::fetch(int key, const unsigned char* keyValues, unsigned char* rec, std::int64_t& rowid) {
    ScanRequest s;
    s.key = key;
    s.rangeComponents = static_cast<int>(decl_.keys.at(static_cast<std::size_t>(key)).components.size());
    s.range = keyValues;
    std::vector<Row> rows;
    page(s, 1, rows);
    if (rows.empty()) return false;
    std::memcpy(rec, rows[0].record.data(), decl_.recordSize);
    rowid = rows[0].rowid;
    return true;
}

bool SqlTable::fetchRow(std::int64_t rowid, unsigned char* rec) {
    checkConnection();
    if (!fetchRow_) {
        fetchRow_ = conn_.prepare("SELECT " + selectList() + " FROM " + qualified() + " WHERE " + rowidColumn() + " = ?");
    }
    auto& st = *fetchRow_;
    st.reset();
    st.bindInt(1, rowid);
    bool found = false;
    if (st.step()) {
        std::int64_t id = 0;
        clearRecord(decl_, rec);
        readRecord(st, rec, id);
        found = true;
    }
    st.reset();
    return found;
}

std::vector<DriverRow> SqlTable::linked(int key, const std::vector<int>& fields,
                                        const std::vector<const unsigned char*>& values, std::size_t limit) {
    checkConnection();
    std::vector<DriverRow> out;
    if (fields.empty() || values.empty()) return out;
    const KeyDecl* k = key >= 0 ? &decl_.keys.at(static_cast<std::size_t>(key)) : nullptr;
    // each field as the key compares it, when the key holds it
    std::vector<std::string> exprs;
    std::vector<bool> folded;
    for (int f : fields) {
        bool held = false;
        for (const auto& c : k ? k->components : std::vector<KeyComponent>{}) held = held || c.field == f;
        exprs.push_back(held ? keyExpr(dialect_, storage_, *k, f) : column(f));
        folded.push_back(held && foldsKey(*k, decl_.field(f)));
    }
    // the same values once only
    std::vector<const unsigned char*> distinct;
    std::set<std::string> seen;
    for (const unsigned char* v : values) {
        std::string id;
        for (int f : fields) id += fieldText(decl_.field(f), v) + '\x01';
        if (seen.insert(id).second) distinct.push_back(v);
    }
    for (std::size_t from = 0; from < distinct.size();) {
        const std::size_t n = listSize(distinct.size() - from);
        std::string id = "L" + std::to_string(key) + ":" + std::to_string(n) + ":";
        for (int f : fields) id += std::to_string(f) + ",";
        auto it = queries_.find(id);
        if (it == queries_.end()) {
            Query qy;
            std::string sql = "SELECT " + selectList() + " FROM " + qualified() + " WHERE ";
            // The optional key's own condition, so that SQLite reads its partial index. SQLite looks
            // each parent's values up in the index only when every alternative carries it; else it
            // reads the whole index for every set of parents.
            const std::string partial = k && k->optional ? "NOT (" + emptyKeyTest(dialect_, decl_, *k) + ") AND " : "";
            const bool eachTerm = dialect_ == Dialect::Sqlite;
            if (!eachTerm) sql += partial;
            sql += "(";
            for (std::size_t i = 0; i < n; ++i) {
                sql += i ? " OR (" : "(";
                if (eachTerm) sql += partial;
                for (std::size_t j = 0; j < fields.size(); ++j) sql += (j ? " AND " : "") + exprs[j] + " = ?";
                sql += ")";
            }
            sql += ") LIMIT ?";
            qy.st = conn_.prepare(sql);
            it = queries_.emplace(id, std::move(qy)).first;
        }
        Statement& st = *it->second.st;
        st.reset();
        int p = 1;
        for (std::size_t i = 0; i < n; ++i) {
            // the last piece is padded with its last values
            const unsigned char* v = distinct[std::min(from + i, distinct.size() - 1)];
            for (std::size_t j = 0; j < fields.size(); ++j) bindField(st, p++, fields[j], v, folded[j]);
        }
        st.bindInt(p, limit > 0 ? static_cast<std::int64_t>(limit - out.size()) : INT64_MAX);
        readRows(st, out);
        if (limit > 0 && out.size() >= limit) break;
        from += n;
    }
    return out;
}

std::int64_t SqlTable::insert(const unsigned char* rec) {
    checkConnection();
    if (!insert_) {
        std::string cols, marks;
        const auto add = [&](const std::string& c) {
            if (!cols.empty()) {
                cols += ", ";
                marks += ", ";
            }
            cols += c;
            marks += "?";
        };
        for (int f : columns_) add(column(f));
        for (int f : caseFields_) add(quote(dialect_, caseColumnName(decl_.field(f))));
        insert_ = conn_.prepare("INSERT INTO " + qualified() + " (" + cols + ") VALUES (" + marks + ")");
        if (dialect_ == Dialect::MariaDb) lastId_ = conn_.prepare("SELECT LAST_INSERT_ID()");
    }
    auto& st = *insert_;
    std::int64_t rowid = 0;
    try {
        alone(conn_, [&] {
            st.reset();
            int i = 1;
            for (int f : columns_) bindField(st, i++, f, rec);
            for (int f : caseFields_) st.bindText(i++, storedCaseKey(fieldText(decl_.field(f), rec)));
            while (st.step()) {
            }
            return 0;
        });
        if (dialect_ == Dialect::MariaDb && hasUniqueKey_) {
            rowid = -1;  // found again by a unique key when a write needs it: saves a round trip
        } else if (dialect_ == Dialect::MariaDb) {
            lastId_->reset();
            if (lastId_->step()) rowid = lastId_->columnInt(0);
            lastId_->reset();
        } else {
            rowid = conn_.lastInsertRowid();
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    return rowid;
}

std::string SqlTable::sameAsRead() const {
    std::string s;
    for (int f : columns_) {
        const FieldDecl& fd = decl_.field(f);
        s += " AND ";
        if (dialect_ == Dialect::MariaDb && isTextField(fd)) {
            // a change of letter case by another station is a change too
            s += column(f) + " = ? COLLATE utf8mb4_bin";
        } else if (dialect_ == Dialect::MariaDb && fd.type == FieldType::Real) {
            // a double may come back through the driver's text with its last digit rounded
            s += "ABS(" + column(f) + " - ?) <= 1e-12 * GREATEST(1, ABS(" + column(f) + "))";
        } else {
            s += column(f) + " = ?";
        }
    }
    return s;
}

int SqlTable::bindAsRead(Statement& st, int index, const unsigned char* rec) const {
    for (int f : columns_) bindField(st, index++, f, rec);
    return index;
}

void SqlTable::update(std::int64_t rowid, const unsigned char* asRead, const unsigned char* rec) {
    checkConnection();
    // Only the columns whose fields changed are set, with their case keys, so that the database
    // rewrites no index of the others (a stock or a balance written back touches no key); the
    // whole row read is still compared. One statement per set of changed columns.
    std::vector<int> changed;
    for (int f : columns_) {
        const FieldDecl& fd = decl_.field(f);
        if (std::memcmp(asRead + fd.offset, rec + fd.offset, fd.size) != 0) changed.push_back(f);
    }
    if (changed.empty()) changed.push_back(columns_.front());  // still checks the row is as read
    std::vector<int> folded;
    for (int f : caseFields_)
        if (std::find(changed.begin(), changed.end(), f) != changed.end()) folded.push_back(f);
    std::string id = "U";
    for (int f : changed) id += "," + std::to_string(f);
    auto it = queries_.find(id);
    if (it == queries_.end()) {
        std::string sets;
        for (int f : changed) sets += (sets.empty() ? "" : ", ") + column(f) + " = ?";
        for (int f : folded) sets += ", " + quote(dialect_, caseColumnName(decl_.field(f))) + " = ?";
        Query qy;
        qy.st = conn_.prepare("UPDATE " + qualified() + " SET " + sets + " WHERE " + rowidColumn() + " = ?" +
                              sameAsRead());
        it = queries_.emplace(id, std::move(qy)).first;
    }
    auto& st = *it->second.st;
    std::int64_t n = 0;
    try {
        n = alone(conn_, [&] {
            st.reset();
            int i = 1;
            for (int f : changed) bindField(st, i++, f, rec);
            for (int f : folded) st.bindText(i++, storedCaseKey(fieldText(decl_.field(f), rec)));
            st.bindInt(i++, rowid);
            bindAsRead(st, i, asRead);
            return st.execute();
        });
    } catch (...) {
        st.reset();
        throw;
    }
    if (n == 0) throw Error(core::RecordChangedErr, "the record was changed or deleted by another station");
}

void SqlTable::remove(std::int64_t rowid, const unsigned char* asRead) {
    checkConnection();
    if (!remove_) {
        remove_ = conn_.prepare("DELETE FROM " + qualified() + " WHERE " + rowidColumn() + " = ?" + sameAsRead());
    }
    auto& st = *remove_;
    std::int64_t n = 0;
    try {
        n = alone(conn_, [&] {
            st.reset();
            st.bindInt(1, rowid);
            bindAsRead(st, 2, asRead);
            return st.execute();
        });
    } catch (...) {
        st.reset();
        throw;
    }
    if (n == 0) throw Error(core::RecordChangedErr, "the record was changed or deleted by another station");
}

std::int64_t SqlTable::count() {
    checkConnection();
    if (!count_) count_ = conn_.prepare("SELECT COUNT(*) FROM " + qualified());
    return single(*count_);
}

void SqlTable::upgradeFile(Connection& c) { upgradeSqliteFile(c); }

}  // namespace data::sql
