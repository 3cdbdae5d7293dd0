// The SQLite side of the SQL driver: one database file per connection, its settings, and SQLite's
// errors mapped to runtime codes. Nothing of the file depends on this code: case-insensitive keys
// are ordinary indexes over stored case keys. The collation that files made by an earlier form of
// the engine name is still registered, so that such a file can be read while it is brought up to
// date (SqlTable::upgradeFile).
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/CaseKey.h"
#include "platform/data/sql/Connection.h"

namespace data::sql {

namespace {

int mapCode(int rc, const char* msg) {
    const int primary = rc & 0xFF;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return core::DupKeyErr;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return core::IsLockedErr;
    if (primary == SQLITE_ERROR && msg && std::strncmp(msg, "no such table", 13) == 0) return core::NoFileErr;
    if (primary == SQLITE_CANTOPEN) return core::NoFileErr;
    if (primary == SQLITE_PERM || primary == SQLITE_READONLY || primary == SQLITE_AUTH) return core::NoAccessErr;
    return core::FileSystemErr;
}

[[noreturn]] void fail(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    throw Error(mapCode(ext, msg), msg ? msg : "SQLite error", {}, ext);
}

// Text with trailing blanks removed, as both sides of a key comparison are padded alike.
std::string_view clipped(const void* p, int n) {
    std::string_view s(static_cast<const char*>(p), static_cast<std::size_t>(n));
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The earlier collation: compares UTF-8 texts after folding the case of Windows-1252 letters;
// accents are kept, so "JOSE" and "JOSÉ" stay distinct while "jose" and "JOSE" are equal.
int noCaseCompare(void*, int na, const void* pa, int nb, const void* pb) {
    const auto a = clipped(pa, na);
    const auto b = clipped(pb, nb);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) {
            // beyond ASCII: compare the rest as Windows-1252 upper case
            const auto ra = core::upper1252(core::fromUtf8Lossy(a.substr(i)));
            const auto rb = core::upper1252(core::fromUtf8Lossy(b.substr(i)));
            const int c = ra.compare(rb);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void caseKeyOf(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* p = sqlite3_value_text(argv[0]);
    const std::string key =
        p ? caseKey(core::fromUtf8Lossy(std::string_view(reinterpret_cast<const char*>(p),
                                                         static_cast<std::size_t>(sqlite3_value_bytes(argv[0])))))
          : std::string();
    sqlite3_result_text(ctx, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* st) : db_(db), st_(st) {}
    ~SqliteStatement() override { sqlite3_finalize(st_); }

    void bindNull(int i) override { check(sqlite3_bind_null(st_, i)); }
    void bindInt(int i, std::int64_t v) override { check(sqlite3_bind_int64(st_, i, v)); }
    void bindDouble(int i, double v) override { check(sqlite3_bind_double(st_, i, v)); }
    void bindText(int i, std::string_view s) override {
        check(sqlite3_bind_text64(st_, i, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }

    bool step() override {
        if (done_) return false;
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        done_ = true;
        if (rc == SQLITE_DONE) {
            changes_ = sqlite3_changes64(db_);
            return false;
        }
        const int ext = sqlite3_extended_errcode(db_);
        const std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(st_);
        throw Error(mapCode(ext, msg.c_str()), msg, {}, ext);
    }
    std::int64_t columnInt(int c) override { return sqlite3_column_int64(st_, c); }
    double columnDouble(int c) override { return sqlite3_column_double(st_, c); }
    std::string columnText(int c) override {
        const auto* p = sqlite3_column_text(st_, c);
        const int n = sqlite3_column_bytes(st_, c);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
    }
    std::int64_t changes() override { return changes_; }
    void reset() override {
        sqlite3_reset(st_);
        done_ = false;
        changes_ = 0;
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(db_, rc);
    }
    sqlite3* db_;
    sqlite3_stmt* st_;
    bool done_ = false;
    std::int64_t changes_ = 0;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override { sqlite3_close_v2(db_); }

    Dialect dialect() const override { return Dialect::Sqlite; }
    void exec(std::string_view sql) override {
        const std::string text(sql);
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            const std::string msg = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            const int ext = sqlite3_extended_errcode(db_);
            throw Error(mapCode(ext, msg.c_str()), msg, {}, ext);
        }
    }
    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        traceStatement(sql);
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                          &st, nullptr);
        if (rc != SQLITE_OK) fail(db_, rc);
        return std::make_unique<SqliteStatement>(db_, st);
    }
    std::int64_t lastInsertRowid() override { return sqlite3_last_insert_rowid(db_); }

protected:
    void beginOuter() override { exec("BEGIN IMMEDIATE"); }
    void commitOuter() override { exec("COMMIT"); }
    void rollbackOuter() override { exec("ROLLBACK"); }

private:
    sqlite3* db_;
};

std::atomic<std::int64_t> gCacheBytes{DefaultSqliteCacheBytes};

}  // namespace

void setSqliteCacheBytes(std::int64_t bytes) { gCacheBytes = bytes > 0 ? bytes : DefaultSqliteCacheBytes; }
std::int64_t sqliteCacheBytes() { return gCacheBytes; }

std::unique_ptr<Connection> openSqlite(const std::filesystem::path& file) {
    // The database holds passwords (text-message accounts, the notification service, the mirrors'
    // users): a new file is readable by its owner only, whatever the umask, and SQLite gives its
    // write-ahead log and shared-memory files the database's own mode. An existing file keeps its
    // mode. A new file is never made through a symbolic link where it is to be (it would be made
    // where the link points, with the umask's mode), as a settings file is never written through
    // one; a link to a database that exists opens it.
    const int created = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (created >= 0) {
        ::close(created);
    } else if (struct stat st {}; ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
                                  ::stat(file.c_str(), &st) != 0) {
        throw Error(core::NoAccessErr, "la base de datos no se crea a través de un enlace simbólico: " + file.string());
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw Error(core::FileSystemErr, msg + ": " + file.string());
    }
    auto conn = std::make_unique<SqliteConnection>(db);
    // A double-quoted name is always a name: SQLite would otherwise take one that names no column
    // for a text, and a misspelt column would read as its own name instead of failing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 30000);
    sqlite3_create_collation_v2(db, "TEL_NOCASE", SQLITE_UTF8, nullptr, noCaseCompare, nullptr);
    // a text's case key, for lists sorted by a column that no key holds and for bringing a file's
    // stored case keys up to date (queries only: nothing in the file uses it)
    sqlite3_create_function_v2(db, "tel_casekey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, caseKeyOf, nullptr,
                               nullptr, nullptr);
    // Several threads of a program each hold a connection to the same file: write-ahead logging
    // lets readers go on while one of them writes.
    conn->exec("PRAGMA journal_mode=WAL");
    conn->exec("PRAGMA synchronous=NORMAL");
    // a negative size is in KiB rather than pages
    conn->exec("PRAGMA cache_size=-" + std::to_string(std::max<std::int64_t>(gCacheBytes / 1024, 1)));
    conn->exec("PRAGMA wal_autocheckpoint=" + std::to_string(SqliteCheckpointPages));
    return conn;
}

}  // namespace data::sql
