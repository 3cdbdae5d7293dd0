// The form of a catalogue table in an SQL database, and bringing a database made by an earlier form
// up to date. Column names are the field names after the prefix; a record's fields map to columns
// one by one (GROUPs have none). Every table carries a row id, TELROWID, its primary key.
//
// Case-insensitive keys: texts are stored as they are (MariaDB: binary collation), and each text a
// case-insensitive key holds has two companion columns: TELCI_<field>, which the engine writes, with
// the text's case key, a '|' and the text it was worked out from (CaseKey.h's storedCaseKey), and
// TELCK_<field>, the case key alone, a column the database generates from TELCI_ with its own
// functions (on MariaDB a STORED one: the server keeps it in the row, so that purging old versions
// of rows never has to work out an indexed column again, which opens the table each time and, under
// the constant changes of tables of a cluster node, took the server's memory). The keys' indexes,
// orders and comparisons use TELCK_ on both databases alike: binary
// comparison of the case key, then the row id. The database itself refuses a row whose TELCI_ was
// not worked out from the text beside it (empty, or left from an earlier text): on SQLite by
// triggers, on MariaDB by CHECK constraints, both built from the database's own functions only, so
// that the SQLite file stays an ordinary one and another writer is refused rather than breaking a key.
// A unique optional key refuses duplicates among records whose key is not empty only: on SQLite a
// partial index, on MariaDB a generated column TELOPT_<index> (STORED too) that is NULL for an empty
// key closes the index (NULLs never clash).
//
// The form's version is recorded in the database: SQLite's user_version of the file, the comment of
// each table on MariaDB ("Telmaris esquema 3"). A database of a newer form than this program knows
// is refused with a message that says so. Bringing an earlier form up to date is refused, changing
// nothing, while two rows an earlier form took as different would share a key of the new one; the
// refusal names every such group of rows.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Declaration.h"
#include "platform/data/sql/Connection.h"

namespace data::sql {

// The forms this program makes and reads. SQLite: 2 keeps case keys, guarded by the file. MariaDB:
// 2 kept them the same way in VIRTUAL columns, 3 keeps the generated columns that keys index STORED.
// (1 and before: the forms without a recorded version.)
inline constexpr int SqliteSchemaVersion = 2;
inline constexpr int MariaDbSchemaVersion = 3;

// SQLite keeps a DECIMAL of up to 18 digits as an INTEGER scaled by 10^places.
bool sqliteScaled(const FieldDecl& f);
// A text held by a case-insensitive key: it has a stored case key.
bool caseKeyed(const TableDecl& t, int field);
std::string caseColumnName(const FieldDecl& f);  // TELCI_: written by the engine
std::string keyColumnName(const FieldDecl& f);   // TELCK_: the case key, generated from TELCI_
// The key compares this field by its stored case key.
bool foldsKey(const KeyDecl& k, const FieldDecl& f);
// The expression a key orders and compares a field by.
std::string keyExpr(Dialect d, const TableDecl& t, const KeyDecl& k, int field);
// True for a record whose key fields are all empty (the same text in an index and in the reads).
std::string emptyKeyTest(Dialect d, const TableDecl& t, const KeyDecl& k);
// Records equal on their key values are ordered by row id; MariaDB's unique keys need none.
bool needsTiebreak(Dialect d, const KeyDecl& k);
std::string qualifiedName(Dialect d, const std::string& schema, const std::string& table);
// Throws Error (bad name) for a table or column name that is not a plain identifier.
void checkNames(const TableDecl& d, const std::string& table);

// The statements that make a table with its keys' indexes and its guards.
std::vector<std::string> createStatements(Dialect d, const TableDecl& t, const std::string& schema,
                                          const std::string& table);

// Brings an SQLite database file up to date, every table at once, in one transaction: indexes and
// columns made for the engine's own collation become ordinary ones over stored case keys, every
// table gets its row id as INTEGER PRIMARY KEY, every stored case key is worked out again from its
// text (a row another tool wrote keeps its place in the keys) and guarded. Nothing when the file is
// current. Throws Error, nothing changed, when it cannot be done (naming every group of rows that
// would share a key), and when the file is newer.
void upgradeSqliteFile(Connection& c);

// What an opened MariaDB table is like, from the server's catalogue; brings a table made by an
// earlier form up to date in place (one station at a time; what the older program's keys rely on is
// changed by one statement, so that a failure leaves them in place), throws Error when it is newer
// or when two of its rows would share a key (naming every such group, nothing changed).
void openMariaDbTable(Connection& c, const TableDecl& d, const std::string& schema, const std::string& table);

}  // namespace data::sql
