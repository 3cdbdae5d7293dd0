// A table of the catalogue in an SQL database, for one thread's connection: creation with an index
// per key, reads by key and in key order by keyset pages, writes by row id. Every table carries a
// row id (SQLite's own, a TELROWID column on MariaDB) that orders records with equal keys and
// identifies the row read for its update or delete.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Declaration.h"
#include "platform/data/Record.h"
#include "platform/data/TableDriver.h"
#include "platform/data/sql/Connection.h"

namespace data::sql {

class SqlTable final : public TableDriver {
public:
    // Opens an existing table; throws Error with code 2 when it does not exist.
    SqlTable(Connection& c, const TableDecl& d, std::string schema, std::string table);
    ~SqlTable() override;

    static bool exists(Connection& c, const std::string& schema, const std::string& table);
    // Creates the table with its keys' indexes; nothing when another thread created it first.
    static void create(Connection& c, const TableDecl& d, const std::string& schema, const std::string& table);
    static void drop(Connection& c, const std::string& schema, const std::string& table);

    bool readOnly() const override { return false; }
    std::unique_ptr<TableCursor> scan(const ScanRequest& req) override;
    bool fetch(int key, const unsigned char* keyValues, unsigned char* rec, std::int64_t& rowid) override;
    bool fetchRow(std::int64_t rowid, unsigned char* rec) override;
    std::vector<std::int64_t> rowsWhere(const std::vector<int>& fields, const unsigned char* values,
                                        std::size_t limit) override;
    std::int64_t insert(const unsigned char* rec) override;
    void update(std::int64_t rowid, const unsigned char* rec) override;
    void remove(std::int64_t rowid) override;
    std::int64_t count() override;
    void begin() override { conn_.begin(); }
    void commit() override { conn_.commit(); }
    void rollback() override { conn_.rollback(); }
    bool supportsTransactions() const override { return true; }

    // Reads one page of a scan: up to `limit` records into `rows` (record images followed by
    // their row ids). Used by the cursors.
    struct Row {
        Bytes record;
        std::int64_t rowid = 0;
    };
    void page(const ScanRequest& req, std::size_t limit, std::vector<Row>& rows);

private:
    struct Bind {
        int field = 0;           // field number; 0: the row id
        bool fromRange = false;  // value taken from the range image, else from the position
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
    std::string sortExpr(int field);
    Query& scanQuery(const ScanRequest& req);
    std::string selectList() const;
    std::string qualified() const;
    std::string column(int field) const;
    std::string rowidColumn() const;
    void bindField(Statement& st, int index, int field, const unsigned char* rec) const;
    void readRecord(Statement& st, unsigned char* rec, std::int64_t& rowid) const;

    Connection& conn_;
    const TableDecl& decl_;
    Dialect dialect_;
    std::string schema_, table_;
    std::vector<int> columns_;  // field numbers stored as columns (groups are not)
    bool hasUniqueKey_ = false;
    std::string nocase_;  // MariaDB's collation for column sorts, found at the first one
    std::map<std::string, Query> queries_;
    std::unique_ptr<Statement> insert_, lastId_, update_, remove_, count_, fetchRow_;
};

// The SQL type text of a field (for tests of the mapping and for the table's creation).
std::string columnType(Dialect d, const TableDecl& t, int field, const std::string& nocaseCollation);

}  // namespace data::sql
