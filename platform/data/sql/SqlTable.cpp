// SQL text and value mapping of a catalogue table. Column names are the field names after the
// prefix; a record's fields map to columns one by one (GROUPs have none). Values:
//   BYTE/SHORT/LONG/ULONG integers, REAL double, DECIMAL exact (MariaDB DECIMAL(d,p) bound as
//   text; SQLite an INTEGER scaled by 10^p), STRING/CSTRING UTF-8 text without trailing blanks.
// A text column takes the case-insensitive collation when a case-insensitive key holds it; a
// case-sensitive key on such a column compares it in binary: on SQLite the index and the key's
// reads name the collation, on MariaDB (collation only per column) the key indexes a binary copy,
// a generated column TELCS_<field>.
// A unique optional key refuses duplicates among records whose key is not empty only: on SQLite a
// partial index, on MariaDB a generated column TELOPT_<index> that is NULL for an empty key closes
// the index (NULLs never clash).
#include "platform/data/sql/SqlTable.h"

#include <algorithm>
#include <cstring>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"

namespace data::sql {

namespace {

constexpr const char* kMariaNoCase = "utf8mb4_uca1400_spanish_as_ci";
constexpr const char* kMariaNoCaseFallback = "utf8mb4_spanish_ci";

bool sqliteScaled(const FieldDecl& f) { return f.type == FieldType::Decimal && f.digits <= 18; }

std::int64_t scaledUnits(const core::Decimal& v, int places) {
    const core::Decimal r = v.round(places);
    __int128 u = r.units();
    for (int s = r.scale(); s < places; ++s) u *= 10;
    return static_cast<std::int64_t>(u);
}

bool inKey(const TableDecl& t, int field, bool* nocase) {
    bool found = false;
    for (const auto& k : t.keys) {
        for (const auto& c : k.components) {
            if (c.field == field) {
                found = true;
                if (k.nocase && nocase) *nocase = true;
            }
        }
    }
    return found;
}

bool fieldNocase(const TableDecl& t, int field) {
    bool nocase = false;
    inKey(t, field, &nocase);
    return nocase;
}

unsigned textChars(const FieldDecl& f) {
    return f.type == FieldType::CString ? (f.size > 1 ? f.size - 1 : 1) : f.size;
}

// Unique, optional: records with an empty key stay out of the uniqueness.
bool partialUnique(const KeyDecl& k) { return !k.duplicates && k.optional && !k.components.empty(); }

// MariaDB: the key compares this text field in binary while its column ignores case.
bool needsCaseColumn(Dialect d, const TableDecl& t, const KeyDecl& k, int field) {
    return d == Dialect::MariaDb && !k.nocase && isTextField(t.field(field)) && fieldNocase(t, field);
}

std::string caseColumnName(const FieldDecl& f) { return "TELCS_" + f.name; }

// The expression a key orders and compares a field by.
std::string keyExpr(Dialect d, const TableDecl& t, const KeyDecl& k, int field) {
    const FieldDecl& f = t.field(field);
    if (needsCaseColumn(d, t, k, field)) return quote(d, caseColumnName(f));
    std::string e = quote(d, f.name);
    if (d == Dialect::Sqlite && isTextField(f)) e += k.nocase ? " COLLATE TEL_NOCASE" : " COLLATE BINARY";
    return e;
}

// True for a record whose key fields are all empty; the same text in the index and in the reads,
// so that SQLite uses its partial index for them.
std::string emptyKeyTest(Dialect d, const TableDecl& t, const KeyDecl& k) {
    std::string empty;
    for (const auto& c : k.components) {
        if (!empty.empty()) empty += " AND ";
        empty += quote(d, t.field(c.field).name) + (isTextField(t.field(c.field)) ? " = ''" : " = 0");
    }
    return empty;
}

// Records equal on their key values are ordered by row id; MariaDB's unique keys need none.
bool needsTiebreak(Dialect d, const KeyDecl& k) { return d == Dialect::Sqlite || k.duplicates; }

std::string indexName(const KeyDecl& k) { return k.indexName.empty() ? k.name : k.indexName; }

std::string optionalColumnName(const KeyDecl& k) { return "TELOPT_" + indexName(k); }

void checkNames(const TableDecl& d, const std::string& schema, const std::string& table) {
    if (!validIdentifier(table)) throw Error(core::BadNameErr, "invalid table name \"" + table + "\"");
    (void)schema;
    for (const auto& f : d.fields) {
        if (f.type != FieldType::Group && !validIdentifier(f.name)) {
            throw Error(core::BadNameErr, "invalid column name \"" + f.name + "\" in " + d.label);
        }
    }
}

}  // namespace

std::string columnType(Dialect d, const TableDecl& t, int field, const std::string& nocaseCollation) {
    const FieldDecl& f = t.field(field);
    bool nocase = false;
    const bool keyed = inKey(t, field, &nocase);
    if (d == Dialect::Sqlite) {
        switch (f.type) {
            case FieldType::Real: return "REAL NOT NULL DEFAULT 0";
            case FieldType::Decimal:
                return sqliteScaled(f) ? "INTEGER NOT NULL DEFAULT 0" : "TEXT NOT NULL DEFAULT '0'";
            case FieldType::String:
            case FieldType::CString:
                return nocase ? "TEXT COLLATE TEL_NOCASE NOT NULL DEFAULT ''" : "TEXT NOT NULL DEFAULT ''";
            default: return "INTEGER NOT NULL DEFAULT 0";
        }
    }
    switch (f.type) {
        case FieldType::Byte: return "TINYINT UNSIGNED NOT NULL DEFAULT 0";
        case FieldType::Short: return "SMALLINT NOT NULL DEFAULT 0";
        case FieldType::Long: return "INT NOT NULL DEFAULT 0";
        case FieldType::ULong: return "INT UNSIGNED NOT NULL DEFAULT 0";
        case FieldType::Real: return "DOUBLE NOT NULL DEFAULT 0";
        case FieldType::Decimal:
            return "DECIMAL(" + std::to_string(f.digits) + "," + std::to_string(f.places) + ") NOT NULL DEFAULT 0";
        case FieldType::String:
        case FieldType::CString: {
            const unsigned chars = textChars(f);
            const std::string collation = nocase ? nocaseCollation : std::string("utf8mb4_bin");
            // Long texts outside keys go to TEXT columns, which keeps wide records within the
            // server's row size; key columns stay VARCHAR so that they can be indexed.
            if (keyed || chars <= 16) {
                return "VARCHAR(" + std::to_string(chars) + ") COLLATE " + collation + " NOT NULL DEFAULT ''";
            }
            return "TEXT COLLATE " + collation + " NOT NULL DEFAULT ''";
        }
        case FieldType::Group: break;
    }
    return "INT";
}

SqlTable::SqlTable(Connection& c, const TableDecl& d, std::string schema, std::string table)
    : conn_(c), decl_(d), dialect_(c.dialect()), schema_(std::move(schema)), table_(std::move(table)) {
    checkNames(d, schema_, table_);
    if (!exists(c, schema_, table_)) throw Error(core::NoFileErr, "table " + qualified() + " not found");
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i].type != FieldType::Group) columns_.push_back(static_cast<int>(i + 1));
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
    checkNames(d, schema, table);
    const Dialect dl = c.dialect();
    const auto q = [&](std::string_view n) { return quote(dl, n); };
    const std::string name =
        dl == Dialect::MariaDb && !schema.empty() ? q(schema) + "." + q(table) : q(table);

    std::string nocase = kMariaNoCase;
    if (dl == Dialect::MariaDb) {
        // servers before 10.10 lack the accent-sensitive collation
        try {
            c.exec(std::string("SELECT _utf8mb4'a' COLLATE ") + kMariaNoCase);
        } catch (const Error&) {
            nocase = kMariaNoCaseFallback;
        }
    }

    std::string sql = "CREATE TABLE " + name + " (";
    bool first = true;
    if (dl == Dialect::MariaDb) {
        sql += "`TELROWID` BIGINT NOT NULL AUTO_INCREMENT";
        first = false;
    }
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const auto& f = d.fields[i];
        if (f.type == FieldType::Group) continue;
        if (!first) sql += ", ";
        first = false;
        sql += q(f.name) + " " + columnType(dl, d, static_cast<int>(i + 1), nocase);
    }
    std::vector<std::string> indexes;
    const auto componentList = [&](const KeyDecl& k, bool tiebreak) {
        std::string s;
        for (const auto& comp : k.components) {
            if (!s.empty()) s += ", ";
            s += keyExpr(dl, d, k, comp.field);
            if (comp.descending) s += " DESC";
        }
        if (dl == Dialect::MariaDb && partialUnique(k)) s += ", " + q(optionalColumnName(k));
        if (tiebreak && dl == Dialect::MariaDb) s += ", `TELROWID`";
        return s;
    };
    if (dl == Dialect::MariaDb) {
        // generated columns: binary copies of case-insensitive texts for case-sensitive keys, and
        // the marks of non-empty optional unique keys
        std::vector<std::string> copies;
        for (const auto& k : d.keys) {
            for (const auto& comp : k.components) {
                if (!needsCaseColumn(dl, d, k, comp.field)) continue;
                const FieldDecl& f = d.field(comp.field);
                const std::string name = caseColumnName(f);
                if (std::find(copies.begin(), copies.end(), name) != copies.end()) continue;
                copies.push_back(name);
                sql += ", " + q(name) + " VARCHAR(" + std::to_string(textChars(f)) + ") COLLATE utf8mb4_bin AS (" +
                       q(f.name) + ") VIRTUAL";
            }
            if (partialUnique(k)) {
                sql += ", " + q(optionalColumnName(k)) + " TINYINT AS (IF(" + emptyKeyTest(dl, d, k) +
                       ", NULL, 0)) VIRTUAL";
            }
        }
        sql += ", UNIQUE KEY `TELROWID` (`TELROWID`)";
        for (const auto& k : d.keys) {
            if (k.components.empty()) continue;
            // Uniqueness is the database's; reads in an optional key's order leave out the records
            // whose key is empty. A primary key on generated columns (not allowed) is a unique key.
            const bool unique = !k.duplicates;
            bool generated = partialUnique(k);
            for (const auto& comp : k.components) generated = generated || needsCaseColumn(dl, d, k, comp.field);
            if (k.primary && unique && !generated) {
                sql += ", PRIMARY KEY (" + componentList(k, false) + ")";
            } else {
                sql += std::string(unique ? ", UNIQUE KEY " : ", KEY ") + q(indexName(k)) + " (" +
                       componentList(k, needsTiebreak(dl, k)) + ")";
            }
        }
        sql += ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin";
    } else {
        sql += ")";
        for (const auto& k : d.keys) {
            if (k.components.empty()) continue;
            const bool unique = !k.duplicates;
            // index names are shared by the whole database file: prefixed with the table's name
            std::string index = std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                                q(table + "_" + indexName(k)) + " ON " + name + " (" + componentList(k, false) + ")";
            if (partialUnique(k)) index += " WHERE NOT (" + emptyKeyTest(dl, d, k) + ")";
            indexes.push_back(index);
        }
    }
    c.begin();
    try {
        if (exists(c, schema, table)) {
            c.rollback();
            return;  // created meanwhile by another thread or program
        }
        c.exec(sql);
        for (const auto& s : indexes) c.exec(s);
        c.commit();
    } catch (...) {
        c.rollback();
        if (exists(c, schema, table)) return;
        throw;
    }
}

void SqlTable::drop(Connection& c, const std::string& schema, const std::string& table) {
    if (!validIdentifier(table)) throw Error(core::BadNameErr, "invalid table name \"" + table + "\"");
    const Dialect dl = c.dialect();
    const std::string name =
        dl == Dialect::MariaDb && !schema.empty() ? quote(dl, schema) + "." + quote(dl, table) : quote(dl, table);
    c.exec("DROP TABLE IF EXISTS " + name);
}

std::string SqlTable::qualified() const {
    if (dialect_ == Dialect::MariaDb && !schema_.empty()) return quote(dialect_, schema_) + "." + quote(dialect_, table_);
    return quote(dialect_, table_);
}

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

void SqlTable::bindField(Statement& st, int index, int field, const unsigned char* rec) const {
    const FieldDecl& f = decl_.field(field);
    const unsigned char* p = rec + f.offset;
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

// A field as a column sort compares it: texts without regard to case, as the keys that ignore
// case do.
std::string SqlTable::sortExpr(int field) {
    if (field == 0 || !isTextField(decl_.field(field))) return column(field);
    if (dialect_ == Dialect::Sqlite) return column(field) + " COLLATE TEL_NOCASE";
    if (nocase_.empty()) {
        // servers before 10.10 lack the accent-sensitive collation
        nocase_ = kMariaNoCase;
        try {
            conn_.exec(std::string("SELECT _utf8mb4'a' COLLATE ") + kMariaNoCase);
        } catch (const Error&) {
            nocase_ = kMariaNoCaseFallback;
        }
    }
    return column(field) + " COLLATE " + nocase_;
}

SqlTable::Query& SqlTable::scanQuery(const ScanRequest& s) {
    std::string id = "S" + std::to_string(s.key) + (s.backward ? "b" : "f") +
                     std::to_string(static_cast<int>(s.start)) + "r" + std::to_string(s.rangeComponents);
    for (const auto& f : s.sorted) id += (f.descending ? "-" : "+") + std::to_string(f.field);
    auto it = queries_.find(id);
    if (it != queries_.end()) return it->second;

    Query qy;
    std::vector<std::string> where;
    const KeyDecl* k = s.key >= 0 ? &decl_.keys.at(static_cast<std::size_t>(s.key)) : nullptr;
    const bool sorted = !s.sorted.empty();
    // a field as the key compares it (its collation), or as a column sort does
    const auto expr = [&](int field) {
        if (sorted) return sortExpr(field);
        return field == 0 || !k ? column(field) : keyExpr(dialect_, decl_, *k, field);
    };
    const auto rangeExpr = [&](int field) { return keyExpr(dialect_, decl_, *k, field); };
    if (k && k->optional) {
        // records whose key fields are all empty are not entered in an optional key
        where.push_back("NOT (" + emptyKeyTest(dialect_, decl_, *k) + ")");
    }
    for (int i = 0; k && i < s.rangeComponents && i < static_cast<int>(k->components.size()); ++i) {
        const int f = k->components[static_cast<std::size_t>(i)].field;
        where.push_back(rangeExpr(f) + " = ?");
        qy.binds.push_back({f, true});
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
        const auto op = [&](const OrderColumn& c, bool orEqual) {
            const bool up = c.descending == s.backward;
            return std::string(up ? " >" : " <") + (orEqual ? "= ?" : " ?");
        };
        // (c1 > v1) OR (c1 = v1 AND c2 > v2) OR ... [OR all equal], led by c1 >= v1 so that the
        // index gives the range; parameters: the lead value, then the alternatives' values
        std::vector<Bind> alternatives;
        std::string any;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            std::string term;
            for (std::size_t j = 0; j < i; ++j) {
                term += expr(cols[j].field) + " = ? AND ";
                alternatives.push_back({cols[j].field, false});
            }
            term += expr(cols[i].field) + op(cols[i], false);
            alternatives.push_back({cols[i].field, false});
            any += (any.empty() ? "(" : " OR (") + term + ")";
        }
        if (inclusive) {
            std::string term;
            for (std::size_t j = 0; j < cols.size(); ++j) {
                term += (j ? " AND " : "") + expr(cols[j].field) + " = ?";
                alternatives.push_back({cols[j].field, false});
            }
            any += (any.empty() ? "(" : " OR (") + term + ")";
        }
        where.push_back(expr(cols[0].field) + op(cols[0], true) + " AND (" + any + ")");
        qy.binds.push_back({cols[0].field, false});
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
    qy.st = conn_.prepare(sql);
    return queries_.emplace(id, std::move(qy)).first->second;
}

void SqlTable::page(const ScanRequest& s, std::size_t limit, std::vector<Row>& rows) {
    Query& qy = scanQuery(s);
    Statement& st = *qy.st;
    st.reset();
    int i = 1;
    for (const auto& b : qy.binds) {
        if (b.field == 0) {
            st.bindInt(i++, s.rowid);
        } else {
            bindField(st, i++, b.field, b.fromRange ? s.range : s.position);
        }
    }
    st.bindInt(i, static_cast<std::int64_t>(limit));
    rows.clear();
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

std::vector<std::int64_t> SqlTable::rowsWhere(const std::vector<int>& fields, const unsigned char* values,
                                              std::size_t limit) {
    std::string id = "W";
    for (int f : fields) id += std::to_string(f) + ",";
    auto it = queries_.find(id);
    if (it == queries_.end()) {
        Query qy;
        std::string sql = "SELECT " + rowidColumn() + " FROM " + qualified();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            sql += (i ? " AND " : " WHERE ") + column(fields[i]) + " = ?";
            qy.binds.push_back({fields[i], false});
        }
        sql += " ORDER BY " + rowidColumn() + " LIMIT ?";
        qy.st = conn_.prepare(sql);
        it = queries_.emplace(id, std::move(qy)).first;
    }
    auto& st = *it->second.st;
    st.reset();
    int i = 1;
    for (const auto& b : it->second.binds) bindField(st, i++, b.field, values);
    st.bindInt(i, limit > 0 ? static_cast<std::int64_t>(limit) : INT64_MAX);
    std::vector<std::int64_t> out;
    while (st.step()) out.push_back(st.columnInt(0));
    st.reset();
    return out;
}

std::int64_t SqlTable::insert(const unsigned char* rec) {
    if (!insert_) {
        std::string cols, marks;
        for (int f : columns_) {
            if (!cols.empty()) {
                cols += ", ";
                marks += ", ";
            }
            cols += column(f);
            marks += "?";
        }
        insert_ = conn_.prepare("INSERT INTO " + qualified() + " (" + cols + ") VALUES (" + marks + ")");
        if (dialect_ == Dialect::MariaDb) lastId_ = conn_.prepare("SELECT LAST_INSERT_ID()");
    }
    auto& st = *insert_;
    st.reset();
    int i = 1;
    for (int f : columns_) bindField(st, i++, f, rec);
    std::int64_t rowid = 0;
    try {
        while (st.step()) {
        }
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

void SqlTable::update(std::int64_t rowid, const unsigned char* rec) {
    if (!update_) {
        std::string sets;
        for (int f : columns_) {
            if (!sets.empty()) sets += ", ";
            sets += column(f) + " = ?";
        }
        update_ = conn_.prepare("UPDATE " + qualified() + " SET " + sets + " WHERE " + rowidColumn() + " = ?");
    }
    auto& st = *update_;
    st.reset();
    int i = 1;
    for (int f : columns_) bindField(st, i++, f, rec);
    st.bindInt(i, rowid);
    std::int64_t n = 0;
    try {
        n = st.execute();
    } catch (...) {
        st.reset();
        throw;
    }
    if (n == 0) throw Error(core::RecordChangedErr, "the record was changed or deleted by another station");
}

void SqlTable::remove(std::int64_t rowid) {
    if (!remove_) remove_ = conn_.prepare("DELETE FROM " + qualified() + " WHERE " + rowidColumn() + " = ?");
    auto& st = *remove_;
    st.reset();
    st.bindInt(1, rowid);
    std::int64_t n = 0;
    try {
        n = st.execute();
    } catch (...) {
        st.reset();
        throw;
    }
    if (n == 0) throw Error(core::RecordChangedErr, "the record was deleted by another station");
}

std::int64_t SqlTable::count() {
    if (!count_) count_ = conn_.prepare("SELECT COUNT(*) FROM " + qualified());
    auto& st = *count_;
    st.reset();
    const std::int64_t n = st.step() ? st.columnInt(0) : 0;
    st.reset();
    return n;
}

}  // namespace data::sql
