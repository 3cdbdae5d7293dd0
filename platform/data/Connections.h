// Where an SQL table lives and the calling thread's connection to it: each thread opens its own
// connection to each database it uses, on first use, and closes them when its tables are torn down.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/data/sql/Connection.h"

namespace data {

struct SqlTarget {
    sql::Dialect dialect = sql::Dialect::Sqlite;
    std::string connection;  // the SQLite file, or the ODBC connection string
    std::string schema;      // MariaDB: the database qualifier of the name ("" = the connection's)
    std::string table;
};

// Splits a physical name "database.TABLE" under the owner (connection string). With SQLite the
// qualifier selects the database file (else the owner's database); with MariaDB it is the schema.
// Throws DriverError (45) for a name that is not a plain identifier, (90) when no database is named.
SqlTarget resolveSqlTarget(const std::string& owner, const std::string& physicalName);

// The calling thread's connection for a target, opened on first use (throws DriverError).
sql::Connection& threadConnection(const SqlTarget& target);
// The calling thread's connection for the current owner and its default database.
sql::Connection& ownerConnection();
// Closes the calling thread's connections (a transaction left open is rolled back).
void closeThreadConnections();

// Every connection opened from now on, on any thread, is handed to `hook`, which gives back the
// connection to use in its place (tests wrap it to make it fail on command); empty: none.
using ConnectionHook = std::function<std::unique_ptr<sql::Connection>(std::unique_ptr<sql::Connection>)>;
void setConnectionHook(ConnectionHook hook);

}  // namespace data
