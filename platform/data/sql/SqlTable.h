// A table of the catalogue in an SQL database, for one thread's connection: creation with an index
// per key, reads by key and in key order by keyset pages, writes by row id. Every table carries a
// row id, its primary key (TELROWID: an INTEGER PRIMARY KEY on SQLite, an auto-increment BIGINT on
// MariaDB), that orders records with equal keys and identifies the row read for its update or
// delete; the catalogue's own primary key is a unique index beside it. The table's form, its
// guards and its version are Schema.h's.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Declaration.h"
#include "platform/data/Record.h"
#include "platform/data/TableDriver.h"
#include "platform/data/sql/Connection.h"

namespace data::sql {

class SqlTable final : public TableDriver {
public:
    // Opens an existing table; throws Error with code 2 when it does not exist. A MariaDB table
    // made by an earlier form of the engine is brought up to date first, one of a newer form refused
    // (see upgradeFile for SQLite).
    // `storage`: the declaration the table was created from, when `d` is a second buffer over it
    // (its own keys are among the table's, the table's columns are the other's).
    SqlTable(Connection& c, const TableDecl& d, std::string schema, std::string table,
             const TableDecl* storage = nullptr);
    ~SqlTable() override;

    static bool exists(Connection& c, const std::string& schema, const std::string& table);
    // Creates the table with its keys' indexes; nothing when another thread created it first.
    static void create(Connection& c, const TableDecl& d, const std::string& schema, const std::string& table);
    static void drop(Connection& c, const std::string& schema, const std::string& table);
    // Brings an SQLite database file made by an earlier form of the engine up to date (Schema.h's
    // upgradeSqliteFile). Throws Error (nothing changed) when it cannot be done or the file is newer.
    static void upgradeFile(Connection& c);

    bool readOnly() const override { return false; }
    std::unique_ptr<TableCursor> scan(const ScanRequest& req) override;
    bool fetch(int key, const unsigned char* keyValues, unsigned char* rec, std::int64_t& rowid) override;
    bool fetchRow(std::int64_t rowid, unsigned char* rec) override;
    std::vector<DriverRow> linked(int key, const std::vector<int>& fields,
                                  const std::vector<const unsigned char*>& values, std::size_t limit) override;
    std::int64_t insert(const unsigned char* rec) override;
    void update(std::int64_t rowid, const unsigned char* asRead, const unsigned char* rec) override;
    void remove(std::int64_t rowid, const unsigned char* asRead) override;
    std::int64_t count() override;
    void begin() override { conn_.begin(); }
    void commit() override { conn_.commit(); }
    void rollback() override { conn_.rollback(); }
    bool supportsTransactions() const override { return true; }

    // Reads one page of a scan: up to `limit` records into `rows`. Used by the cursors.
    using Row = DriverRow;
    void page(const ScanRequest& req, std::size_t limit, std::vector<Row>& rows);

private:
    friend class LinkedRows;  // joins of related tables, built from their columns
    struct Bind {
        int field = 0;           // field number; 0: the row id
        bool fromRange = false;  // value taken from the range image, else from the position
        bool folded = false;     // the field's case key rather than its text
    };
    struct Query {
        std::unique_ptr<Statement> st;
        std::vector<Bind> binds;
    };
    struct OrderColumn {
        int field = 0;  // 0: the row id
        bool descending = false;
    };
    std::vector<OrderColumn> orderOf(int key) const;
    // A field as a column sort orders and compares it; `folded`: by its case key.
    std::string sortExpr(int field, bool& folded) const;
    // The placeholder of a value compared with sortExpr(field): the value weighed as the field is.
    std::string sortMark(int field) const;
    // MariaDB: `text`'s weights in the server's Spanish collation, as a text of the field's length
    // (the text itself when the server lacks the collation).
    std::string weighed(int field, const std::string& text) const;
    // MariaDB: the server's collation a column sort orders a text without a case key by (empty
    // when the server lacks it), asked once.
    const std::string& nocaseCollation() const;
    Query& scanQuery(const ScanRequest& req);
    std::string selectList() const;
    std::string qualified() const;
    std::string column(int field) const;
    std::string rowidColumn() const;
    // `column = ?` for every stored column, as an update or delete compares the row read
    std::string sameAsRead() const;
    void bindField(Statement& st, int index, int field, const unsigned char* rec, bool folded = false) const;
    int bindAsRead(Statement& st, int index, const unsigned char* rec) const;
    void readRecord(Statement& st, unsigned char* rec, std::int64_t& rowid) const;
    // Reads every row a statement gives, then resets it.
    void readRows(Statement& st, std::vector<Row>& rows) const;
    void checkConnection();

    Connection& conn_;
    const TableDecl& decl_;
    const TableDecl& storage_;
    Dialect dialect_;
    std::string schema_, table_;
    std::vector<int> columns_;      // field numbers stored as columns (groups are not)
    std::vector<int> caseFields_;   // fields whose case keys are stored beside them
    bool hasUniqueKey_ = false;
    std::uint64_t generation_ = 0;  // of the connection the statements were prepared on
    std::map<std::string, Query> queries_;
    mutable std::optional<std::string> nocaseCollation_;
    std::unique_ptr<Statement> insert_, lastId_, remove_, count_, fetchRow_;
};

// The SQL type text of a field (for tests of the mapping and for the table's creation).
std::string columnType(Dialect d, const TableDecl& t, int field);

// The server's Spanish accent-sensitive collation, or empty when it lacks it: the order of a list
// sorted by a text no key holds.
std::string mariaDbNoCaseCollation(Connection& c);

}  // namespace data::sql
