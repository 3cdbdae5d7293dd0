// The SQL form of a catalogue table, its guards and its version, and bringing a database of an
// earlier form up to date.
#include "platform/data/sql/Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/CaseKey.h"
#include "platform/data/sql/SqlTable.h"

namespace data::sql {

namespace {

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

unsigned textChars(const FieldDecl& f) {
    return f.type == FieldType::CString ? (f.size > 1 ? f.size - 1 : 1) : f.size;
}

// Unique, optional: records with an empty key stay out of the uniqueness.
bool partialUnique(const KeyDecl& k) { return !k.duplicates && k.optional && !k.components.empty(); }

std::string indexName(const KeyDecl& k) { return k.indexName.empty() ? k.name : k.indexName; }

std::string optionalColumnName(const KeyDecl& k) { return "TELOPT_" + indexName(k); }

// The columns of a key's index, in order, with their directions.
std::vector<std::pair<std::string, bool>> indexColumns(Dialect d, const TableDecl& t, const KeyDecl& k) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& comp : k.components) {
        const FieldDecl& f = t.field(comp.field);
        out.emplace_back(foldsKey(k, f) ? keyColumnName(f) : f.name, comp.descending);
    }
    if (d == Dialect::MariaDb && partialUnique(k)) out.emplace_back(optionalColumnName(k), false);
    if (d == Dialect::MariaDb && needsTiebreak(d, k)) out.emplace_back("TELROWID", false);
    return out;
}

std::string componentList(Dialect d, const TableDecl& t, const KeyDecl& k) {
    std::string s;
    for (const auto& [column, descending] : indexColumns(d, t, k)) {
        if (!s.empty()) s += ", ";
        s += quote(d, column);
        if (descending) s += " DESC";
    }
    return s;
}

// The fields of a table that keep a stored case key.
std::vector<int> caseFields(const TableDecl& t) {
    std::vector<int> out;
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        const int field = static_cast<int>(i + 1);
        if (t.fields[i].type != FieldType::Group && caseKeyed(t, field)) out.push_back(field);
    }
    return out;
}

// --- the guards of stored case keys

// How a refused row is told: the table, the text and its case key column. No quotes: it stands
// inside an SQL text.
std::string guardText(const std::string& table, const std::string& column) {
    return table + ": TELCI_" + column + " no corresponde a " + column +
           " (la clave de orden la calcula el programa: agregue o cambie este dato con el programa)";
}

// SQLite: the stored case key `key` of the new row does not belong to its text `text`: it is not
// the case key, a '|' and the text (or empty for an empty text).
std::string sqliteStale(const std::string& text, const std::string& key) {
    const std::string t = "rtrim(NEW." + quote(Dialect::Sqlite, text) + ", ' ')";
    const std::string k = "NEW." + quote(Dialect::Sqlite, key);
    return "CASE WHEN " + t + " = '' THEN " + k + " <> '' ELSE instr(" + k + ", '|') < 2 OR substr(" + k +
           ", instr(" + k + ", '|') + 1) IS NOT " + t + " END";
}

// SQLite: the triggers that refuse a row whose stored case key of `column` is not its own.
std::vector<std::string> sqliteGuards(const std::string& table, const std::string& column) {
    const auto q = [](const std::string& n) { return quote(Dialect::Sqlite, n); };
    const std::string key = "TELCI_" + column;
    const std::string raise = " BEGIN SELECT RAISE(ABORT, '" + guardText(table, column) + "'); END";
    return {
        "DROP TRIGGER IF EXISTS " + q(table + "_" + key + "_ALTA"),
        "CREATE TRIGGER " + q(table + "_" + key + "_ALTA") + " BEFORE INSERT ON " + q(table) + " FOR EACH ROW WHEN " +
            sqliteStale(column, key) + raise,
        "DROP TRIGGER IF EXISTS " + q(table + "_" + key + "_CAMBIO"),
        "CREATE TRIGGER " + q(table + "_" + key + "_CAMBIO") + " BEFORE UPDATE OF " + q(column) + ", " + q(key) +
            " ON " + q(table) + " FOR EACH ROW WHEN " + sqliteStale(column, key) + raise,
    };
}

// MariaDB: the name of the CHECK constraint of a stored case key, which the server's refusal shows.
std::string mariaDbGuardName(const std::string& column) {
    std::string name = "TELCI_" + column + "_la_calcula_el_programa";
    return name.size() <= 64 ? name : "TELCI_" + column;
}

// MariaDB: the CHECK constraint that refuses a row whose stored case key of `column` is not its own.
std::string mariaDbGuard(const std::string& column) {
    const auto q = [](const std::string& n) { return quote(Dialect::MariaDb, n); };
    const std::string t = "TRIM(TRAILING ' ' FROM " + q(column) + ")", k = q("TELCI_" + column);
    return "CONSTRAINT " + q(mariaDbGuardName(column)) + " CHECK (IF(" + t + " = '', " + k + " = '', LOCATE('|', " +
           k + ") > 1 AND SUBSTRING(" + k + ", LOCATE('|', " + k + ") + 1) = CAST(" + t + " AS BINARY)))";
}

// The columns of a stored case key: the key with its text, written by the engine, and the key
// alone, worked out by the database from it (kept in the row on MariaDB: see Schema.h).
std::string storedKeyType(Dialect d, const FieldDecl& f) {
    return d == Dialect::MariaDb
               ? "VARBINARY(" + std::to_string(storedCaseKeyLength(textChars(f))) + ") NOT NULL DEFAULT ''"
               : std::string("TEXT NOT NULL DEFAULT ''");
}
std::string keyColumnType(Dialect d, const FieldDecl& f) {
    const std::string k = quote(d, caseColumnName(f));
    return d == Dialect::MariaDb ? "VARBINARY(" + std::to_string(caseKeyLength(textChars(f))) +
                                       ") AS (SUBSTRING_INDEX(" + k + ", '|', 1)) STORED"
                                 : "TEXT AS (substr(" + k + ", 1, instr(" + k + ", '|') - 1)) VIRTUAL";
}

// MariaDB: the mark of a non-empty optional unique key, NULL for an empty one.
std::string optionalColumnType(const TableDecl& t, const KeyDecl& k) {
    return "TINYINT AS (IF(" + emptyKeyTest(Dialect::MariaDb, t, k) + ", NULL, 0)) STORED";
}

// --- versions

const char* const kCommentPrefix = "Telmaris esquema ";

std::string tableComment() { return kCommentPrefix + std::to_string(MariaDbSchemaVersion); }

// The version a MariaDB table's comment records (0: none).
int commentVersion(const std::string& comment) {
    const std::string_view prefix(kCommentPrefix);
    if (comment.rfind(prefix, 0) != 0) return 0;
    int v = 0;
    for (std::size_t i = prefix.size(); i < comment.size() && std::isdigit(static_cast<unsigned char>(comment[i])); ++i) {
        v = v * 10 + (comment[i] - '0');
    }
    return v;
}

[[noreturn]] void refuseNewer(const std::string& what, int version, int known) {
    throw Error(core::FileSystemErr,
                what + " es de una versión más nueva del programa (esquema " + std::to_string(version) +
                    "; esta versión conoce hasta el " + std::to_string(known) +
                    "). Instale en esta estación la versión del programa que la puso al día; no se cambió nada.");
}

// --- refusals

// Rows that a unique key of the new form would hold under one key, though an earlier form (or
// another writer) took them as different: "½" and "1/2" are one case key.
struct Clash {
    std::string table;  // named when the refusal covers several tables
    std::string key;
    std::vector<std::pair<std::int64_t, std::string>> rows;  // row id, its key's values ("CODIGO «01»")
};

// The refusal of an upgrade that would put rows under one key: every group, nothing changed.
[[noreturn]] void refuseClashes(int code, const std::string& what, const std::vector<Clash>& clashes) {
    std::string groups;
    for (const auto& clash : clashes) {
        groups += groups.empty() ? "" : "; ";
        if (!clash.table.empty()) groups += "tabla " + clash.table + ", ";
        groups += "clave " + clash.key + ":";
        for (std::size_t i = 0; i < clash.rows.size(); ++i) {
            groups += std::string(i ? ", fila " : " fila ") + std::to_string(clash.rows[i].first) + " (" +
                      clash.rows[i].second + ")";
        }
    }
    throw Error(code, "No se pudo poner al día " + what +
                          "; no se cambió nada. Estas filas, que una versión anterior del programa u otra herramienta "
                          "aceptó como distintas, tienen la misma clave para esta versión: " +
                          groups + ". Corrija o borre las que sobran y abra el programa de nuevo.");
}

// A failure of the disk or of the permission to write (a full disk, a file or folder that cannot be
// written), as against a refusal of the data or a lost connection: only then is the person sent to
// look at the disk.
bool diskFailure(Dialect d, const Error& e) {
    if (d == Dialect::Sqlite) {
        switch (e.native() & 0xFF) {
            case SQLITE_PERM:
            case SQLITE_READONLY:
            case SQLITE_IOERR:
            case SQLITE_FULL:
            case SQLITE_CANTOPEN: return true;
            default: return false;
        }
    }
    switch (e.native()) {
        case 3:     // error writing a file
        case 20:    // disk full
        case 1021:  // disk full, waiting for space
        case 1026:  // error writing a file
        case 1030:  // the storage engine's error
        case 1036:  // table is read only
        case 1114:  // the table is full
            return true;
        default: return false;
    }
}

struct OldColumn {
    std::string name, type, defaultValue;
    bool notNull = false;
};
struct OldIndex {
    std::string name, where;
    bool unique = false;
    std::vector<std::pair<std::string, bool>> columns;  // name, descending
    std::vector<bool> caseFolded;                        // compared by the engine's own collation
};

// The tables of a file made before it was an ordinary SQLite file: keys compared by the engine's
// own collation, or a row id without a column of its own.
std::vector<std::string> tablesToUpgrade(Connection& c) {
    std::vector<std::string> out;
    auto st = c.prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name");
    std::set<std::string> old;
    while (st->step()) {
        const std::string name = st->columnText(0), sql = st->columnText(1);
        if (sql.find("TEL_NOCASE") != std::string::npos || sql.find("\"TELROWID\" INTEGER PRIMARY KEY") == std::string::npos) {
            out.push_back(name);
        }
    }
    st->reset();
    auto ix = c.prepare("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%TEL\\_NOCASE%' ESCAPE '\\'");
    while (ix->step()) {
        const std::string t = ix->columnText(0);
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// The condition of a partial index: what follows WHERE after its list of columns.
std::string partialCondition(const std::string& sql) {
    const auto on = sql.find(" ON ");
    auto open = sql.find('(', on == std::string::npos ? 0 : on);
    if (open == std::string::npos) return {};
    int depth = 0;
    std::size_t i = open;
    for (; i < sql.size(); ++i) {
        if (sql[i] == '(') ++depth;
        if (sql[i] == ')' && --depth == 0) break;
    }
    std::size_t at = i + 1;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    if (sql.compare(at, 5, "WHERE") != 0 && sql.compare(at, 5, "where") != 0) return {};
    return sql.substr(at + 5);
}

// The indexes a table's own statements made (not those of its constraints), with their columns.
std::vector<OldIndex> indexesOf(Connection& c, const std::string& table) {
    std::vector<OldIndex> out;
    auto st = c.prepare("SELECT l.name, l.\"unique\", m.sql FROM pragma_index_list(?) AS l JOIN sqlite_master AS m "
                        "ON m.type = 'index' AND m.name = l.name WHERE l.origin = 'c' ORDER BY l.seq DESC");
    st->bindText(1, table);
    while (st->step()) {
        OldIndex ix;
        ix.name = st->columnText(0);
        ix.unique = st->columnInt(1) != 0;
        ix.where = partialCondition(st->columnText(2));
        out.push_back(ix);
    }
    for (auto& ix : out) {
        auto xi = c.prepare("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
        xi->bindText(1, ix.name);
        while (xi->step()) {
            ix.columns.emplace_back(xi->columnText(0), xi->columnInt(1) != 0);
            ix.caseFolded.push_back(xi->columnText(2) == "TEL_NOCASE");
        }
    }
    return out;
}

void upgradeTable(Connection& c, const std::string& table) {
    const Dialect d = Dialect::Sqlite;
    const auto q = [&](std::string_view n) { return quote(d, n); };
    if (!validIdentifier(table)) throw Error(core::BadNameErr, "invalid table name \"" + table + "\"");
    std::vector<OldColumn> cols;
    {
        auto st = c.prepare("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)");
        st->bindText(1, table);
        while (st->step()) {
            OldColumn col;
            col.name = st->columnText(0);
            col.type = st->columnText(1);
            col.notNull = st->columnInt(2) != 0;
            col.defaultValue = st->columnText(3);
            if (col.name != "TELROWID") cols.push_back(col);
        }
    }
    std::vector<OldIndex> indexes = indexesOf(c, table);
    std::set<std::string> folded;
    for (const auto& ix : indexes) {
        for (std::size_t i = 0; i < ix.columns.size(); ++i) {
            if (ix.caseFolded[i]) folded.insert(ix.columns[i].first);
        }
    }
    for (const auto& col : cols) {
        if (col.name.rfind("TELCI_", 0) == 0) folded.erase(col.name.substr(6));  // kept already
    }
    const std::string old = table + "_telold";
    c.exec("ALTER TABLE " + q(table) + " RENAME TO " + q(old));
    std::string create = "CREATE TABLE " + q(table) + " (\"TELROWID\" INTEGER PRIMARY KEY";
    std::string list;
    for (const auto& col : cols) {
        create += ", " + q(col.name) + (col.type.empty() ? "" : " " + col.type) + (col.notNull ? " NOT NULL" : "");
        if (!col.defaultValue.empty()) create += " DEFAULT " + col.defaultValue;
        list += ", " + q(col.name);
    }
    for (const auto& f : folded) create += ", " + q("TELCI_" + f) + " TEXT NOT NULL DEFAULT ''";
    c.exec(create + ")");
    c.exec("INSERT INTO " + q(table) + " (\"TELROWID\"" + list + ") SELECT rowid" + list + " FROM " + q(old));
    // the case keys of the texts the old collation compared
    if (!folded.empty()) {
        std::string select = "SELECT \"TELROWID\"", sets;
        for (const auto& f : folded) {
            select += ", " + q(f);
            sets += std::string(sets.empty() ? "" : ", ") + q("TELCI_" + f) + " = ?";
        }
        auto rd = c.prepare(select + " FROM " + q(table));
        auto wr = c.prepare("UPDATE " + q(table) + " SET " + sets + " WHERE \"TELROWID\" = ?");
        while (rd->step()) {
            int i = 1;
            for (std::size_t k = 0; k < folded.size(); ++k) {
                wr->bindText(i++, caseKey(core::fromUtf8Lossy(rd->columnText(static_cast<int>(k + 1)))));
            }
            wr->bindInt(i, rd->columnInt(0));
            wr->execute();
        }
    }
    c.exec("DROP TABLE " + q(old));
    for (const auto& ix : indexes) {
        std::string sql = std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + q(ix.name) + " ON " +
                          q(table) + " (";
        for (std::size_t i = 0; i < ix.columns.size(); ++i) {
            if (i) sql += ", ";
            sql += q(ix.caseFolded[i] ? "TELCI_" + ix.columns[i].first : ix.columns[i].first);
            if (ix.columns[i].second) sql += " DESC";
        }
        sql += ")";
        if (!ix.where.empty()) sql += " WHERE " + ix.where;
        c.exec(sql);
    }
}

int userVersion(Connection& c) {
    auto st = c.prepare("PRAGMA user_version");
    const int v = st->step() ? static_cast<int>(st->columnInt(0)) : 0;
    st->reset();
    return v;
}

std::vector<std::string> tableNames(Connection& c) {
    std::vector<std::string> out;
    auto st = c.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (st->step()) out.push_back(st->columnText(0));
    return out;
}

// The columns of a table, generated ones included.
std::set<std::string> columnsOf(Connection& c, const std::string& table) {
    std::set<std::string> out;
    auto st = c.prepare("SELECT name FROM pragma_table_xinfo(?)");
    st->bindText(1, table);
    while (st->step()) out.insert(st->columnText(0));
    return out;
}

// The rows of every table of the file that a unique index would hold under one key once it compares
// case keys worked out again from the texts (indexes compared by the earlier collation or by stored
// case keys; the others compare what they compared before). A partial index leaves out the rows its
// condition leaves out (records with an empty optional key).
std::vector<Clash> sqliteClashes(Connection& c) {
    const auto q = [](const std::string& n) { return quote(Dialect::Sqlite, n); };
    std::vector<Clash> out;
    for (const auto& table : tableNames(c)) {
        if (!validIdentifier(table)) continue;  // refused by upgradeTable
        const std::set<std::string> columns = columnsOf(c, table);
        for (const auto& ix : indexesOf(c, table)) {
            if (!ix.unique) continue;
            std::vector<std::string> texts, keys;
            bool folds = false;
            for (std::size_t i = 0; i < ix.columns.size(); ++i) {
                std::string text = ix.columns[i].first;
                bool folded = ix.caseFolded[i];
                if ((text.rfind("TELCI_", 0) == 0 || text.rfind("TELCK_", 0) == 0) && columns.count(text.substr(6))) {
                    text = text.substr(6);
                    folded = true;
                }
                folds = folds || folded;
                texts.push_back(text);
                keys.push_back(folded ? "tel_casekey(" + q(text) + ")" : q(text));
            }
            if (!folds || !validIdentifier(ix.name)) continue;
            std::string select = "SELECT rowid", partition, order;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const std::string k = "k" + std::to_string(i);
                select += ", CAST(" + q(texts[i]) + " AS TEXT), " + keys[i] + " AS " + k;
                partition += (i ? ", " : "") + keys[i];
                order += k + ", ";
            }
            auto st = c.prepare("SELECT * FROM (" + select + ", COUNT(*) OVER (PARTITION BY " + partition +
                                ") AS n FROM " + q(table) + (ix.where.empty() ? "" : " WHERE " + ix.where) +
                                ") WHERE n > 1 ORDER BY " + order + "1");
            std::vector<std::string> last;
            while (st->step()) {
                std::vector<std::string> key;
                std::string values;
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    values += (i ? ", " : "") + texts[i] + " «" + st->columnText(static_cast<int>(1 + 2 * i)) + "»";
                    key.push_back(st->columnText(static_cast<int>(2 + 2 * i)));
                }
                if (key != last) {
                    const std::string prefix = table + "_";
                    out.push_back({table, ix.name.rfind(prefix, 0) == 0 ? ix.name.substr(prefix.size()) : ix.name, {}});
                }
                out.back().rows.emplace_back(st->columnInt(0), values);
                last = std::move(key);
            }
        }
    }
    return out;
}

// Works out every stored case key of a table again from its text, orders its keys by the case keys
// the database generates from them, and guards them.
void guardTable(Connection& c, const std::string& table) {
    const auto q = [](const std::string& n) { return quote(Dialect::Sqlite, n); };
    const std::set<std::string> columns = columnsOf(c, table);
    std::vector<std::string> texts;
    for (const auto& col : columns) {
        if (col.rfind("TELCI_", 0) == 0 && columns.count(col.substr(6)) && validIdentifier(col)) {
            texts.push_back(col.substr(6));
        }
    }
    if (texts.empty()) return;
    // the indexes over stored case keys are made again over the case keys alone
    std::vector<OldIndex> remade;
    for (auto& ix : indexesOf(c, table)) {
        bool stored = false;
        for (auto& [name, descending] : ix.columns) {
            if (name.rfind("TELCI_", 0) == 0) {
                name = "TELCK_" + name.substr(6);
                stored = true;
            }
        }
        if (!stored) continue;
        c.exec("DROP INDEX " + q(ix.name));
        remade.push_back(std::move(ix));
    }
    for (const auto& text : texts) {
        const std::string stored = q("TELCI_" + text), key = q("TELCK_" + text), t = "rtrim(" + q(text) + ", ' ')";
        if (!columns.count("TELCK_" + text)) {
            c.exec("ALTER TABLE " + q(table) + " ADD COLUMN " + key + " TEXT AS (substr(" + stored + ", 1, instr(" +
                   stored + ", '|') - 1)) VIRTUAL");
        }
        const std::string value = "CASE WHEN " + t + " = '' THEN '' ELSE tel_casekey(" + q(text) + ") || '|' || " + t + " END";
        c.exec("UPDATE " + q(table) + " SET " + stored + " = " + value + " WHERE " + stored + " IS NOT " + value);
    }
    for (const auto& ix : remade) {
        std::string sql = std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + q(ix.name) + " ON " +
                          q(table) + " (";
        for (std::size_t i = 0; i < ix.columns.size(); ++i) {
            sql += (i ? ", " : "") + q(ix.columns[i].first) + (ix.columns[i].second ? " DESC" : "");
        }
        sql += ")";
        if (!ix.where.empty()) sql += " WHERE " + ix.where;
        c.exec(sql);  // no two rows under one key: sqliteClashes found none
    }
    for (const auto& text : texts) {
        for (const auto& s : sqliteGuards(table, text)) c.exec(s);
    }
}

}  // namespace

void upgradeSqliteFile(Connection& c) {
    if (c.dialect() != Dialect::Sqlite) return;
    const int known = SqliteSchemaVersion;
    int version = userVersion(c);
    if (version > known) refuseNewer("La base de datos", version, known);
    if (version == known) return;
    std::vector<Clash> clashes;
    try {
        c.begin();
        // another program may have done it while this one waited for the file
        version = userVersion(c);
        if (version < known) {
            clashes = sqliteClashes(c);
            if (clashes.empty()) {
                for (const auto& t : tablesToUpgrade(c)) upgradeTable(c, t);
                for (const auto& t : tableNames(c)) guardTable(c, t);
                c.exec("PRAGMA user_version = " + std::to_string(known));
            }
        }
        c.commit();
    } catch (const Error& e) {
        c.rollback();
        throw Error(core::FileSystemErr,
                    std::string("No se pudo poner al día la base de datos; no se cambió nada (") + e.what() + "). " +
                        (diskFailure(Dialect::Sqlite, e)
                             ? "Compruebe que hay espacio libre y permiso de escritura en su carpeta y abra el "
                               "programa de nuevo."
                             : "Abra el programa de nuevo."));
    }
    if (!clashes.empty()) refuseClashes(core::FileSystemErr, "la base de datos", clashes);
    if (version > known) refuseNewer("La base de datos", version, known);
}

// ---------------------------------------------------------------------------------------------
// The form of a table

bool sqliteScaled(const FieldDecl& f) { return f.type == FieldType::Decimal && f.digits <= 18; }

bool caseKeyed(const TableDecl& t, int field) {
    bool nocase = false;
    inKey(t, field, &nocase);
    return nocase && isTextField(t.field(field));
}

std::string caseColumnName(const FieldDecl& f) { return "TELCI_" + f.name; }
std::string keyColumnName(const FieldDecl& f) { return "TELCK_" + f.name; }

bool foldsKey(const KeyDecl& k, const FieldDecl& f) { return k.nocase && isTextField(f); }

std::string keyExpr(Dialect d, const TableDecl& t, const KeyDecl& k, int field) {
    const FieldDecl& f = t.field(field);
    return quote(d, foldsKey(k, f) ? keyColumnName(f) : f.name);
}

std::string emptyKeyTest(Dialect d, const TableDecl& t, const KeyDecl& k) {
    std::string empty;
    for (const auto& c : k.components) {
        if (!empty.empty()) empty += " AND ";
        empty += quote(d, t.field(c.field).name) + (isTextField(t.field(c.field)) ? " = ''" : " = 0");
    }
    return empty;
}

bool needsTiebreak(Dialect d, const KeyDecl& k) { return d == Dialect::Sqlite || k.duplicates; }

std::string qualifiedName(Dialect d, const std::string& schema, const std::string& table) {
    return d == Dialect::MariaDb && !schema.empty() ? quote(d, schema) + "." + quote(d, table) : quote(d, table);
}

void checkNames(const TableDecl& d, const std::string& table) {
    if (!validIdentifier(table)) throw Error(core::BadNameErr, "invalid table name \"" + table + "\"");
    for (const auto& f : d.fields) {
        if (f.type != FieldType::Group && !validIdentifier(f.name)) {
            throw Error(core::BadNameErr, "invalid column name \"" + f.name + "\" in " + d.label);
        }
    }
}

std::string columnType(Dialect d, const TableDecl& t, int field) {
    const FieldDecl& f = t.field(field);
    const bool keyed = inKey(t, field, nullptr);
    if (d == Dialect::Sqlite) {
        switch (f.type) {
            case FieldType::Real: return "REAL NOT NULL DEFAULT 0";
            case FieldType::Decimal:
                return sqliteScaled(f) ? "INTEGER NOT NULL DEFAULT 0" : "TEXT NOT NULL DEFAULT '0'";
            case FieldType::String:
            case FieldType::CString: return "TEXT NOT NULL DEFAULT ''";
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
            // Long texts outside keys go to TEXT columns, which keeps wide records within the
            // server's row size; key columns stay VARCHAR so that they can be indexed.
            if (keyed || chars <= 16) {
                return "VARCHAR(" + std::to_string(chars) + ") COLLATE utf8mb4_bin NOT NULL DEFAULT ''";
            }
            return "TEXT COLLATE utf8mb4_bin NOT NULL DEFAULT ''";
        }
        case FieldType::Group: break;
    }
    return "INT";
}

std::vector<std::string> createStatements(Dialect dl, const TableDecl& d, const std::string& schema,
                                          const std::string& table) {
    const auto q = [&](std::string_view n) { return quote(dl, n); };
    const std::string name = qualifiedName(dl, schema, table);
    std::vector<std::string> out;
    std::string sql = "CREATE TABLE " + name + " (";
    sql += dl == Dialect::MariaDb ? "`TELROWID` BIGINT NOT NULL AUTO_INCREMENT" : "\"TELROWID\" INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const auto& f = d.fields[i];
        if (f.type == FieldType::Group) continue;
        sql += ", " + q(f.name) + " " + columnType(dl, d, static_cast<int>(i + 1));
    }
    const std::vector<int> folded = caseFields(d);
    for (int field : folded) {
        const FieldDecl& f = d.field(field);
        sql += ", " + q(caseColumnName(f)) + " " + storedKeyType(dl, f);
        sql += ", " + q(keyColumnName(f)) + " " + keyColumnType(dl, f);
    }
    if (dl == Dialect::MariaDb) {
        // the marks of non-empty optional unique keys
        for (const auto& k : d.keys) {
            if (partialUnique(k)) {
                sql += ", " + q(optionalColumnName(k)) + " " + optionalColumnType(d, k);
            }
        }
        // the row id is the primary key (a replica applies row changes by it); the catalogue's
        // keys are indexes beside it, uniqueness kept by the database
        sql += ", PRIMARY KEY (`TELROWID`)";
        for (const auto& k : d.keys) {
            if (k.components.empty()) continue;
            sql += std::string(k.duplicates ? ", KEY " : ", UNIQUE KEY ") + q(indexName(k)) + " (" +
                   componentList(dl, d, k) + ")";
        }
        for (int field : folded) sql += ", " + mariaDbGuard(d.field(field).name);
        sql += ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin COMMENT='" + tableComment() + "'";
        out.push_back(sql);
        return out;
    }
    out.push_back(sql + ")");
    for (const auto& k : d.keys) {
        if (k.components.empty()) continue;
        // index names are shared by the whole database file: prefixed with the table's name
        std::string index = std::string(k.duplicates ? "CREATE INDEX " : "CREATE UNIQUE INDEX ") +
                            q(table + "_" + indexName(k)) + " ON " + name + " (" + componentList(dl, d, k) + ")";
        if (partialUnique(k)) index += " WHERE NOT (" + emptyKeyTest(dl, d, k) + ")";
        out.push_back(index);
    }
    for (int field : folded) {
        for (auto& s : sqliteGuards(table, d.field(field).name)) {
            if (s.rfind("DROP", 0) != 0) out.push_back(std::move(s));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// MariaDB tables

namespace {

// What the server's catalogue says of a table.
struct ServerTable {
    struct Column {
        std::string collation, type, extra;
    };
    std::map<std::string, Column> columns;
    std::map<std::string, std::vector<std::string>> indexes;  // columns in order
    std::map<std::string, bool> unique;
    std::set<std::string> checks;
};

// Binds the schema and table to the first pairs of a statement's parameters.
void bindTable(Statement& st, const std::string& schema, const std::string& table, int pairs = 1) {
    for (int i = 0; i < pairs; ++i) {
        st.bindText(2 * i + 1, schema);
        st.bindText(2 * i + 2, table);
    }
}

const char* const kWhereTable = " WHERE TABLE_SCHEMA = COALESCE(NULLIF(?, ''), DATABASE()) AND TABLE_NAME = ?";

ServerTable readServerTable(Connection& c, const std::string& schema, const std::string& table) {
    ServerTable t;
    {
        auto st = c.prepare(std::string("SELECT COLUMN_NAME, COALESCE(COLLATION_NAME, ''), COLUMN_TYPE, EXTRA FROM "
                                        "information_schema.COLUMNS") + kWhereTable);
        bindTable(*st, schema, table);
        while (st->step()) {
            t.columns[st->columnText(0)] = {st->columnText(1), st->columnText(2), st->columnText(3)};
        }
    }
    {
        auto st = c.prepare(std::string("SELECT INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM information_schema.STATISTICS") +
                            kWhereTable + " ORDER BY INDEX_NAME, SEQ_IN_INDEX");
        bindTable(*st, schema, table);
        while (st->step()) {
            const std::string index = st->columnText(0);
            t.indexes[index].push_back(st->columnText(1));
            t.unique[index] = st->columnInt(2) == 0;
        }
    }
    {
        auto st = c.prepare(
            "SELECT CONSTRAINT_NAME FROM information_schema.CHECK_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = "
            "COALESCE(NULLIF(?, ''), DATABASE()) AND TABLE_NAME = ?");
        bindTable(*st, schema, table);
        while (st->step()) t.checks.insert(st->columnText(0));
    }
    return t;
}

// Holds the server's named lock on a table while it is brought up to date: the other stations
// that open it meanwhile wait, then find it current.
class TableLock {
public:
    TableLock(Connection& c, const std::string& schema, const std::string& table) : c_(c) {
        name_ = ("telmaris:" + schema + "." + table).substr(0, 64);
        auto st = c_.prepare("SELECT GET_LOCK(?, 600)");
        st->bindText(1, name_);
        const bool got = st->step() && st->columnInt(0) == 1;
        st->reset();
        if (!got) {
            throw Error(core::IsLockedErr, "otra estación está poniendo al día la tabla " + table +
                                               " desde hace más de diez minutos");
        }
    }
    ~TableLock() {
        try {
            auto st = c_.prepare("SELECT RELEASE_LOCK(?)");
            st->bindText(1, name_);
            st->step();
            st->reset();
        } catch (const Error&) {
            // the connection is gone, and the lock with it
        }
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

private:
    Connection& c_;
    std::string name_;
};

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Works out the stored case keys of every row again from their texts, a slice of rows at a time:
// a key that is already right is left alone. True when it wrote any.
bool fillCaseKeys(Connection& c, const TableDecl& d, const std::string& name, const std::vector<int>& fields) {
    if (fields.empty()) return false;
    const auto q = [](const std::string& n) { return quote(Dialect::MariaDb, n); };
    std::string select = "SELECT `TELROWID`";
    for (int f : fields) select += ", " + q(d.field(f).name);
    for (int f : fields) select += ", CAST(" + q(caseColumnName(d.field(f))) + " AS CHAR CHARACTER SET utf8mb4)";
    auto read = c.prepare(select + " FROM " + name + " WHERE `TELROWID` > ? ORDER BY `TELROWID` LIMIT 1000");
    // one statement sets the keys of up to kRows rows: SET k = CASE `TELROWID` WHEN ? THEN ? ... END
    constexpr std::size_t kRows = 200;
    std::map<std::size_t, std::unique_ptr<Statement>> writes;
    const auto write = [&](std::size_t rows) -> Statement& {
        auto& st = writes[rows];
        if (!st) {
            std::string sql = "UPDATE " + name + " SET ";
            for (std::size_t i = 0; i < fields.size(); ++i) {
                sql += std::string(i ? ", " : "") + q(caseColumnName(d.field(fields[i]))) + " = CASE `TELROWID`";
                for (std::size_t r = 0; r < rows; ++r) sql += " WHEN ? THEN ?";
                sql += " END";
            }
            sql += " WHERE `TELROWID` IN (";
            for (std::size_t r = 0; r < rows; ++r) sql += r ? ", ?" : "?";
            st = c.prepare(sql + ")");
        }
        return *st;
    };
    struct Change {
        std::int64_t rowid;
        std::vector<std::string> keys;
    };
    std::int64_t after = 0;
    bool wrote = false;
    for (;;) {
        std::vector<Change> changes;
        std::size_t seen = 0;
        read->reset();
        read->bindInt(1, after);
        while (read->step()) {
            ++seen;
            Change ch{read->columnInt(0), {}};
            bool differs = false;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                ch.keys.push_back(storedCaseKeyUtf8(read->columnText(static_cast<int>(1 + i))));
                differs = differs || ch.keys.back() != read->columnText(static_cast<int>(1 + fields.size() + i));
            }
            after = ch.rowid;
            if (differs) changes.push_back(std::move(ch));
        }
        read->reset();
        c.begin();
        try {
            for (std::size_t from = 0; from < changes.size(); from += kRows) {
                const std::size_t n = std::min(kRows, changes.size() - from);
                Statement& st = write(n);
                st.reset();
                int p = 1;
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    for (std::size_t r = 0; r < n; ++r) {
                        st.bindInt(p++, changes[from + r].rowid);
                        st.bindText(p++, changes[from + r].keys[i]);
                    }
                }
                for (std::size_t r = 0; r < n; ++r) st.bindInt(p++, changes[from + r].rowid);
                st.execute();
            }
            c.commit();
        } catch (...) {
            c.rollback();
            throw;
        }
        wrote = wrote || !changes.empty();
        if (seen < 1000) break;
    }
    return wrote;
}

// A generated column the server works out whenever it reads it (VIRTUAL), rather than keeps in the
// row (STORED, PERSISTENT in the server's older words): the catalogue's EXTRA says "VIRTUAL
// GENERATED" (or "VIRTUAL" on older servers).
bool virtualColumn(const ServerTable::Column& c) { return lower(c.extra).find("virtual") != std::string::npos; }

// The rows of a MariaDB table that the unique keys `keys` would hold under one key: the key of each
// row worked out as the program works it out (the case key of a text of a case-insensitive key, a
// text without its trailing blanks as the binary collation compares it, a number as the server
// writes it), records with an empty optional key left out.
std::vector<Clash> mariaDbClashes(Connection& c, const TableDecl& d, const std::string& name,
                                  const std::vector<const KeyDecl*>& keys) {
    if (keys.empty()) return {};
    const auto q = [](const std::string& n) { return quote(Dialect::MariaDb, n); };
    std::vector<int> fields;  // each field the keys name, once
    std::map<int, std::size_t> columnOf;
    for (const KeyDecl* k : keys) {
        for (const auto& comp : k->components) {
            if (columnOf.emplace(comp.field, fields.size()).second) fields.push_back(comp.field);
        }
    }
    std::string select = "SELECT `TELROWID`";
    for (int f : fields) {
        const FieldDecl& fd = d.field(f);
        select += ", " + (isTextField(fd) ? "CAST(" + q(fd.name) + " AS CHAR CHARACTER SET utf8mb4)" : q(fd.name));
    }
    select += " FROM " + name + " WHERE `TELROWID` ";
    // the first row of each key, and the rows of the keys met more than once
    std::vector<std::map<std::string, std::int64_t>> first(keys.size());
    std::vector<std::map<std::string, std::vector<std::int64_t>>> shared(keys.size());
    auto read = c.prepare(select + "> ? ORDER BY `TELROWID` LIMIT 1000");
    std::int64_t after = 0;
    for (std::size_t seen = 1000; seen == 1000;) {
        seen = 0;
        read->reset();
        read->bindInt(1, after);
        while (read->step()) {
            ++seen;
            after = read->columnInt(0);
            std::vector<std::string> values;
            for (std::size_t i = 0; i < fields.size(); ++i) values.push_back(read->columnText(static_cast<int>(1 + i)));
            for (std::size_t j = 0; j < keys.size(); ++j) {
                const KeyDecl& k = *keys[j];
                std::string key;
                bool empty = true;
                for (const auto& comp : k.components) {
                    const FieldDecl& f = d.field(comp.field);
                    const std::string& v = values[columnOf[comp.field]];
                    const std::string_view clipped = isTextField(f) ? core::clipUtf8(v) : std::string_view(v);
                    const std::string part = foldsKey(k, f) ? caseKey(core::fromUtf8Lossy(v)) : std::string(clipped);
                    empty = empty && (isTextField(f) ? clipped.empty() : std::strtod(v.c_str(), nullptr) == 0);
                    key += std::to_string(part.size()) + ":" + part;
                }
                if (empty && partialUnique(k)) continue;
                const auto [at, added] = first[j].emplace(key, after);
                if (added) continue;
                auto& rows = shared[j][key];
                if (rows.empty()) rows.push_back(at->second);
                rows.push_back(after);
            }
        }
        read->reset();
    }
    // each group with the values of its rows' keys
    std::vector<Clash> out;
    auto row = c.prepare(select + "= ?");
    for (std::size_t j = 0; j < keys.size(); ++j) {
        for (const auto& [key, rowids] : shared[j]) {
            Clash clash{{}, indexName(*keys[j]), {}};
            for (std::int64_t rowid : rowids) {
                row->reset();
                row->bindInt(1, rowid);
                std::string values;
                if (row->step()) {
                    for (const auto& comp : keys[j]->components) {
                        values += (values.empty() ? "" : ", ") + d.field(comp.field).name + " «" +
                                  row->columnText(static_cast<int>(1 + columnOf[comp.field])) + "»";
                    }
                }
                clash.rows.emplace_back(rowid, values);
            }
            out.push_back(std::move(clash));
        }
    }
    row->reset();
    return out;
}

// Brings a table made by an earlier form up to date: the row id as its primary key, texts in binary
// collation, stored case keys worked out and guarded, the keys' indexes over them, the generated
// columns that indexes hold STORED, the version. First, nothing is changed while rows would share a
// key of the new form: those rows are returned. Then the stored case keys' own columns are added and
// filled (nothing the older program's keys rely on; `changed` says so), and everything else is one
// statement, which the server makes in full or not at all: a failure there leaves the older keys.
std::vector<Clash> upgradeMariaDbTable(Connection& c, const TableDecl& d, const std::string& schema,
                                       const std::string& table, const std::string& name, bool& changed) {
    const Dialect dl = Dialect::MariaDb;
    const auto q = [&](const std::string& n) { return quote(dl, n); };
    ServerTable t = readServerTable(c, schema, table);
    std::vector<std::string> first, change;
    // the generated columns that indexes hold and the server works out on each read: made again, STORED
    std::set<std::string> remade;
    for (const auto& [column, info] : t.columns) {
        if ((column.rfind("TELCK_", 0) == 0 || column.rfind("TELOPT_", 0) == 0) && virtualColumn(info)) {
            remade.insert(column);
        }
    }
    // the row id as primary key (a replica applies row changes by it); the catalogue's primary key
    // becomes a unique index beside it, made again below with the other keys
    if (t.indexes["PRIMARY"] != std::vector<std::string>{"TELROWID"}) {
        if (!t.indexes["PRIMARY"].empty()) change.push_back("DROP PRIMARY KEY");
        if (t.indexes.count("TELROWID")) change.push_back("DROP INDEX `TELROWID`");
        change.push_back("ADD PRIMARY KEY (`TELROWID`)");
        t.indexes.erase("PRIMARY");
    }
    t.indexes.erase("PRIMARY");
    std::set<std::string> made;          // indexes of the catalogue's keys that stay as they are
    std::vector<const KeyDecl*> unique;  // unique keys whose rows may now share a key
    for (const auto& k : d.keys) {
        if (k.components.empty()) continue;
        std::vector<std::string> wanted;
        bool stays = true, folds = false;
        for (const auto& [column, descending] : indexColumns(dl, d, k)) {
            wanted.push_back(column);
            stays = stays && !remade.count(column);
            folds = folds || column.rfind("TELCK_", 0) == 0;
        }
        const auto it = t.indexes.find(indexName(k));
        const bool same = it != t.indexes.end() && lower(it->first) == lower(indexName(k)) && it->second == wanted &&
                          t.unique[it->first] == !k.duplicates;
        // case keys are worked out again below: a unique key over them is checked even where it stays
        if (!k.duplicates && (!same || folds)) unique.push_back(&k);
        if (same && stays) {
            made.insert(it->first);
            continue;
        }
        if (it != t.indexes.end()) change.push_back("DROP INDEX " + q(it->first));
        change.push_back(std::string(k.duplicates ? "ADD KEY " : "ADD UNIQUE KEY ") + q(indexName(k)) + " (" +
                         componentList(dl, d, k) + ")");
        made.insert(indexName(k));
    }
    // an index left over a binary copy of a text (an earlier form's) goes with it
    for (const auto& [index, columns] : t.indexes) {
        if (made.count(index)) continue;
        for (const auto& col : columns) {
            if (col.rfind("TELCS_", 0) == 0) {
                change.push_back("DROP INDEX " + q(index));
                break;
            }
        }
    }
    for (const auto& [column, info] : t.columns) {
        if (column.rfind("TELCS_", 0) == 0) change.push_back("DROP COLUMN " + q(column));
    }
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const int field = static_cast<int>(i + 1);
        const FieldDecl& f = d.fields[i];
        if (!isTextField(f)) continue;
        const auto col = t.columns.find(f.name);
        if (col != t.columns.end() && col->second.collation != "utf8mb4_bin") {
            change.push_back("MODIFY COLUMN " + q(f.name) + " " + columnType(dl, d, field));
        }
    }
    const auto generated = [&](const std::string& column, const std::string& type) {
        if (remade.count(column)) change.push_back("DROP COLUMN " + q(column));
        if (remade.count(column) || !t.columns.count(column)) change.push_back("ADD COLUMN " + q(column) + " " + type);
    };
    const std::vector<int> folded = caseFields(d);
    for (int field : folded) {
        const FieldDecl& f = d.field(field);
        const auto col = t.columns.find(caseColumnName(f));
        const std::string type = storedKeyType(dl, f);
        // the engine's own column, worked out again from the texts: nothing of a row is lost
        if (col == t.columns.end()) {
            first.push_back("ADD COLUMN " + q(caseColumnName(f)) + " " + type);
        } else if (lower(col->second.type) + " not null default ''" != lower(type)) {
            first.push_back("MODIFY COLUMN " + q(caseColumnName(f)) + " " + type);
        }
        generated(keyColumnName(f), keyColumnType(dl, f));
        if (!t.checks.count(mariaDbGuardName(f.name))) change.push_back("ADD " + mariaDbGuard(f.name));
    }
    for (const auto& k : d.keys) {
        if (partialUnique(k)) generated(optionalColumnName(k), optionalColumnType(d, k));
    }
    change.push_back("COMMENT = '" + tableComment() + "'");

    std::vector<Clash> clashes = mariaDbClashes(c, d, name, unique);
    if (!clashes.empty()) return clashes;
    const auto alter = [&](const std::vector<std::string>& parts) {
        std::string sql = "ALTER TABLE " + name + " ";
        for (std::size_t i = 0; i < parts.size(); ++i) sql += (i ? ", " : "") + parts[i];
        c.exec(sql);
    };
    if (!first.empty()) {
        alter(first);
        changed = true;
    }
    if (fillCaseKeys(c, d, name, folded)) changed = true;
    alter(change);
    return {};
}

}  // namespace

void openMariaDbTable(Connection& c, const TableDecl& d, const std::string& schema, const std::string& table) {
    const std::string name = qualifiedName(Dialect::MariaDb, schema, table);
    const int known = MariaDbSchemaVersion;
    const auto version = [&] {
        auto st = c.prepare(std::string("SELECT TABLE_COMMENT FROM information_schema.TABLES") + kWhereTable);
        bindTable(*st, schema, table);
        if (!st->step()) throw Error(core::NoFileErr, "table " + name + " not found");
        const int v = commentVersion(st->columnText(0));
        st->reset();
        return v;
    };
    int found = version();
    if (found == known) return;
    if (found > known) refuseNewer("La tabla " + table, found, known);
    std::vector<Clash> clashes;
    bool changed = false;
    try {
        TableLock lock(c, schema, table);
        found = version();  // another station may have done it meanwhile
        if (found < known) clashes = upgradeMariaDbTable(c, d, schema, table, name, changed);
    } catch (const Error& e) {
        if (e.code() == core::NoFileErr) throw;
        const bool dup = e.code() == core::DupKeyErr;
        throw Error(dup ? core::DupKeyErr : core::FileSystemErr,
                    "No se pudo poner al día la tabla " + table +
                        (dup ? std::string(": tiene dos filas con la misma clave, escritas fuera del programa; "
                                           "corrija o borre una de ellas")
                             : std::string()) +
                        " (" + e.what() + ")" + (changed ? "" : "; no se cambió nada") + "." +
                        (diskFailure(Dialect::MariaDb, e) ? " Compruebe que hay espacio libre en el disco del servidor."
                                                          : "") +
                        " Abra el programa de nuevo.");
    }
    if (!clashes.empty()) refuseClashes(core::DupKeyErr, "la tabla " + table, clashes);
    if (found > known) refuseNewer("La tabla " + table, found, known);
}

}  // namespace data::sql
