// One database connection of one thread, over the C API of SQLite or of unixODBC (MariaDB), behind
// one small interface: prepared statements with numbered parameters, rows read column by column,
// nested transactions. Failures are thrown as sql::Error carrying the runtime's error code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/data/TableDriver.h"

namespace data::sql {

enum class Dialect { Sqlite, MariaDb };

// A failure of the database. `code` is the runtime's error code it stands for (duplicate key 40,
// table not found 2, anything else 90, the driver's own text in what()).
class Error : public DriverError {
public:
    Error(int code, std::string text, std::string state = {}, int native = 0)
        : DriverError(code, std::move(text)), state_(std::move(state)), native_(native) {}
    const std::string& state() const { return state_; }
    int native() const { return native_; }

private:
    std::string state_;
    int native_;
};

// A prepared statement. Parameters are numbered from 1 and keep their values until rebound;
// columns are numbered from 0 and are read in increasing order, each at most once per row.
class Statement {
public:
    virtual ~Statement() = default;
    virtual void bindNull(int index) = 0;
    virtual void bindInt(int index, std::int64_t value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, std::string_view utf8) = 0;

    // The first call runs the statement; each call returns whether a row is available.
    virtual bool step() = 0;
    virtual std::int64_t columnInt(int column) = 0;
    virtual double columnDouble(int column) = 0;
    virtual std::string columnText(int column) = 0;
    // Rows changed by the last run of an INSERT, UPDATE or DELETE.
    virtual std::int64_t changes() = 0;
    // Ends the current run (remaining rows are discarded) so that the statement can run again.
    virtual void reset() = 0;

    // Runs a statement that returns no rows; returns the rows changed.
    std::int64_t execute() {
        reset();
        while (step()) {
        }
        const auto n = changes();
        reset();
        return n;
    }
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;
    virtual void exec(std::string_view sql) = 0;
    virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
    // The row id given to the last row inserted through this connection (SQLite only).
    virtual std::int64_t lastInsertRowid() = 0;
    // Counts the times the connection was opened again after it was lost: statements prepared
    // before belong to the lost one and must be prepared again.
    std::uint64_t generation() const { return generation_; }
    // Opens the connection again when it was lost (the server went away, or killed it). The loss
    // itself was reported by the operation that met it; the next operation goes on here.
    virtual void reopenIfLost() {}

    // Transactions nest: the outermost begin starts the transaction, inner ones set savepoints,
    // so that a relation walk inside a batch can undo its own part only. A refused outermost
    // commit throws with its transaction undone.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

protected:
    // The connection was lost: its transaction and statements are gone.
    void lost() {
        depth_ = 0;
        ++generation_;
    }
    virtual void beginOuter() = 0;
    virtual void commitOuter() = 0;
    virtual void rollbackOuter() = 0;

private:
    int depth_ = 0;
    std::uint64_t generation_ = 0;
};

// The page cache of each SQLite connection, in bytes. Bulk work (the migration, the legacy import,
// large cascades) gains much from a cache that holds the indexes it writes; SQLite takes the
// memory only as pages are read, so a large limit costs nothing to a small database. Applies to
// connections opened afterwards.
inline constexpr std::int64_t DefaultSqliteCacheBytes = 256LL * 1024 * 1024;
void setSqliteCacheBytes(std::int64_t bytes);
std::int64_t sqliteCacheBytes();

// Whether the MariaDB connections opened from now on read what is committed: each read of a
// transaction sees the rows other connections had committed when it ran (READ COMMITTED), instead
// of the database as it stood at the transaction's first read (the server's default, REPEATABLE
// READ). A connection opened again after a loss keeps what it was opened with. A server that
// writes its binary log by statement refuses the writes of such transactions: its connections keep
// the server's isolation. SQLite connections are not concerned: one writer at a time, and a
// transaction that writes reads what it wrote over the last commit.
void setReadCommitted(bool on);

// The pages (32 MB of 4 KiB pages) that the write-ahead log of an SQLite connection gathers before
// they are copied into the database file; SQLite's own default is 1,000. Each commit appends every
// page it changed to the log; a copy (a checkpoint) writes each page of the log once, however often
// it was appended, and waits for the disk twice. Bulk work into tables of many indexes appends the
// same index pages commit after commit: with 1,000 pages nearly every commit of a batch paid a
// checkpoint. A program that ends or fails loses nothing of the log; the log of a database is
// copied and removed all the same when its last connection closes.
inline constexpr int SqliteCheckpointPages = 8192;

// Rows written per transaction by bulk work on either database (the legacy import, and the bare
// batched insert its speed is measured against): a commit waits on the disk, so a long run commits
// rarely; the rows of a batch are kept in the run's account until their commit, and a batch the
// database refuses is undone whole.
inline constexpr int DefaultBulkBatchRows = 1000;

std::unique_ptr<Connection> openSqlite(const std::filesystem::path& file);
// `connectionString` in ODBC form; its text is never shown or logged, only the driver's reply.
std::unique_ptr<Connection> openOdbc(const std::string& connectionString);

// Hands the text of every statement prepared from now on to `trace` (empty: none); for checking
// what the driver asks of the database. Set while no other thread prepares statements.
void setStatementTrace(std::function<void(std::string_view sql)> trace);
void traceStatement(std::string_view sql);

// Quotes an identifier for the dialect; identifiers are checked against [A-Za-z0-9_$]+ before.
std::string quote(Dialect d, std::string_view name);
bool validIdentifier(std::string_view name);

}  // namespace data::sql
