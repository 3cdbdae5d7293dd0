// Per-thread connections, keyed by what they connect to.
#include "platform/data/Connections.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/SqlTable.h"

namespace data {

namespace {

thread_local std::map<std::string, std::unique_ptr<sql::Connection>> tConnections;

std::mutex hookMutex;
ConnectionHook connectionHook;

}  // namespace

SqlTarget resolveSqlTarget(const std::string& ownerText, const std::string& physicalName) {
    const ConnectionSettings s = parseConnectionString(ownerText);
    SqlTarget t;
    const std::string name(core::clip(physicalName));
    const auto dot = name.rfind('.');
    const std::string qualifier = dot == std::string::npos ? std::string() : name.substr(0, dot);
    t.table = dot == std::string::npos ? name : name.substr(dot + 1);
    if (!sql::validIdentifier(t.table)) {
        throw DriverError(core::BadNameErr, "invalid table name \"" + t.table + "\"");
    }
    if (usesSqlite(s)) {
        t.dialect = sql::Dialect::Sqlite;
        const std::string db = qualifier.empty() ? s.database : qualifier;
        if (core::clip(db).empty()) throw DriverError(core::FileSystemErr, "no database has been named");
        t.connection = sqliteFile(db).string();
    } else {
        t.dialect = sql::Dialect::MariaDb;
        if (!qualifier.empty() && !sql::validIdentifier(qualifier)) {
            throw DriverError(core::BadNameErr, "invalid database name \"" + qualifier + "\"");
        }
        t.schema = qualifier;
        t.connection = ownerText;
    }
    return t;
}

sql::Connection& threadConnection(const SqlTarget& target) {
    const std::string key = (target.dialect == sql::Dialect::Sqlite ? "sqlite:" : "odbc:") + target.connection;
    auto it = tConnections.find(key);
    if (it != tConnections.end()) return *it->second;
    std::unique_ptr<sql::Connection> c = target.dialect == sql::Dialect::Sqlite
                                             ? sql::openSqlite(target.connection)
                                             : sql::openOdbc(target.connection);
    // a database file made by an earlier form of the engine is brought up to date on first open
    if (target.dialect == sql::Dialect::Sqlite) sql::SqlTable::upgradeFile(*c);
    if (ConnectionHook hook = [] {
            std::lock_guard<std::mutex> lock(hookMutex);
            return connectionHook;
        }())
        c = hook(std::move(c));
    return *tConnections.emplace(key, std::move(c)).first->second;
}

sql::Connection& ownerConnection() {
    return threadConnection(resolveSqlTarget(owner(), "T"));
}

void closeThreadConnections() { tConnections.clear(); }

void setConnectionHook(ConnectionHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    connectionHook = std::move(hook);
}

}  // namespace data
