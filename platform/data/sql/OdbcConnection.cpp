// The ODBC side of the SQL driver (MariaDB through MariaDB Connector/ODBC): the connection string
// completed with the character set, text bound as UTF-8 with explicit lengths, and the server's
// errors mapped to runtime codes. The connection string itself never appears in a message.
#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Language.h"
#include "platform/data/sql/Connection.h"

namespace data::sql {

namespace {

struct Diag {
    std::string state;
    int native = 0;
    std::string text;
};

Diag diagnose(SQLSMALLINT type, SQLHANDLE h) {
    Diag d;
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR msg[1024] = {0};
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1;; ++i) {
        const SQLRETURN rc = SQLGetDiagRec(type, h, i, state, &native, msg, sizeof msg, &len);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        if (i == 1) {
            d.state = reinterpret_cast<char*>(state);
            d.native = static_cast<int>(native);
            d.text = reinterpret_cast<char*>(msg);
        }
    }
    if (d.text.empty()) d.text = "ODBC error";
    return d;
}

int mapCode(const Diag& d) {
    if (d.native == 1062 || d.native == 1586 || (d.state == "23000" && d.text.find("uplicate") != std::string::npos)) {
        return core::DupKeyErr;
    }
    if (d.native == 1146 || d.state == "42S02") return core::NoFileErr;
    if (d.native == 1205 || d.native == 1213) return core::IsLockedErr;
    return core::FileSystemErr;
}

// The connection to the server is gone: the server went away, dropped or killed it.
bool connectionLost(const Diag& d) {
    return d.state == "08S01" || d.state == "08003" || d.state == "08007" || d.native == 2006 || d.native == 2013 ||
           d.native == 1927 || d.native == 4031;
}

// What a connection and its statements share: whether its handles are still the server's, and
// whether the connection was found lost.
struct Link {
    bool alive = true;
    bool lost = false;
};

[[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE h, Link* link = nullptr) {
    const Diag d = diagnose(type, h);
    if (link && connectionLost(d)) {
        link->lost = true;
        throw Error(core::FileSystemErr,
                    core::inLanguage("se perdió la conexión con el servidor de base de datos (",
                                     "the connection with the database server was lost (") +
                        d.text +
                        core::inLanguage("); se abrirá de nuevo en la próxima operación",
                                         "); it will be opened again at the next operation"),
                    d.state, d.native);
    }
    throw Error(mapCode(d), d.text, d.state, d.native);
}

bool ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

struct Param {
    enum Kind { Null, Int, Double, Text } kind = Null;
    SQLBIGINT i = 0;
    double d = 0;
    std::string text;
    SQLLEN indicator = 0;
    // The binding made for the statement's last run: a run bound the same way (the same kind and
    // buffer; the values themselves are read at execution) is not bound again.
    bool bound = false;
    Kind boundKind = Null;
    const void* boundData = nullptr;
    std::size_t boundSize = 0;
};

class OdbcStatement final : public Statement {
public:
    OdbcStatement(SQLHDBC dbc, std::string_view sql, std::shared_ptr<Link> link)
        : link_(std::move(link)), dbc_(dbc), sql_(sql) {
        prepare();
    }
    // a statement of a lost connection went with it
    ~OdbcStatement() override {
        if (link_->alive && st_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, st_);
    }

    void bindNull(int i) override { param(i).kind = Param::Null; }
    void bindInt(int i, std::int64_t v) override {
        auto& p = param(i);
        p.kind = Param::Int;
        p.i = v;
    }
    void bindDouble(int i, double v) override {
        auto& p = param(i);
        p.kind = Param::Double;
        p.d = v;
    }
    void bindText(int i, std::string_view s) override {
        auto& p = param(i);
        p.kind = Param::Text;
        p.text.assign(s);
    }

    bool step() override {
        // a statement of a lost connection went with it (its handle is freed once the connection is
        // opened again): it runs no more
        if (!link_->alive) {
            throw Error(core::FileSystemErr, core::inLanguage("se perdió la conexión con el servidor de base de datos",
                                                              "the connection with the database server was lost"));
        }
        if (!executed_) {
            execute_();
            if (columns_ == 0) return false;
        }
        if (done_) return false;
        const SQLRETURN rc = SQLFetch(st_);
        if (rc == SQL_NO_DATA) {
            done_ = true;
            return false;
        }
        if (!ok(rc)) fail(SQL_HANDLE_STMT, st_, link_.get());
        return true;
    }
    std::int64_t columnInt(int c) override {
        SQLBIGINT v = 0;
        SQLLEN ind = 0;
        if (!ok(SQLGetData(st_, static_cast<SQLUSMALLINT>(c + 1), SQL_C_SBIGINT, &v, 0, &ind))) {
            fail(SQL_HANDLE_STMT, st_, link_.get());
        }
        return ind == SQL_NULL_DATA ? 0 : v;
    }
    double columnDouble(int c) override {
        double v = 0;
        SQLLEN ind = 0;
        if (!ok(SQLGetData(st_, static_cast<SQLUSMALLINT>(c + 1), SQL_C_DOUBLE, &v, 0, &ind))) {
            fail(SQL_HANDLE_STMT, st_, link_.get());
        }
        return ind == SQL_NULL_DATA ? 0 : v;
    }
    std::string columnText(int c) override {
        std::string out;
        char buf[4096];
        for (;;) {
            SQLLEN ind = 0;
            const SQLRETURN rc = SQLGetData(st_, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
            if (rc == SQL_NO_DATA) break;
            if (!ok(rc)) fail(SQL_HANDLE_STMT, st_, link_.get());
            if (ind == SQL_NULL_DATA) break;
            if (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buf)) {
                out.append(buf, sizeof buf - 1);  // the rest follows in the next call
                if (rc == SQL_SUCCESS) break;
                continue;
            }
            out.append(buf, static_cast<std::size_t>(ind));
            break;
        }
        return out;
    }
    std::int64_t changes() override { return changes_; }
    void reset() override {
        if (executed_ && link_->alive) SQLFreeStmt(st_, SQL_CLOSE);
        executed_ = false;
        done_ = false;
        columns_ = 0;
        changes_ = 0;
    }

private:
    void prepare() {
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st_))) fail(SQL_HANDLE_DBC, dbc_, link_.get());
        const SQLRETURN rc = SQLPrepare(st_, reinterpret_cast<SQLCHAR*>(sql_.data()), static_cast<SQLINTEGER>(sql_.size()));
        if (!ok(rc)) {
            SQLHSTMT st = st_;
            st_ = SQL_NULL_HSTMT;
            try {
                fail(SQL_HANDLE_STMT, st, link_.get());
            } catch (...) {
                SQLFreeHandle(SQL_HANDLE_STMT, st);
                throw;
            }
        }
        SQLSMALLINT n = 0;
        SQLNumParams(st_, &n);
        params_.resize(static_cast<std::size_t>(n));
    }

    Param& param(int i) {
        if (i < 1 || static_cast<std::size_t>(i) > params_.size()) {
            throw Error(core::FileSystemErr, "parameter " + std::to_string(i) + " out of range");
        }
        return params_[static_cast<std::size_t>(i - 1)];
    }

    void execute_() {
        if (stale_ && link_->alive) {
            std::vector<Param> kept = std::move(params_);
            SQLFreeHandle(SQL_HANDLE_STMT, st_);
            st_ = SQL_NULL_HSTMT;
            stale_ = false;
            prepare();
            params_ = std::move(kept);
            for (auto& p : params_) p.bound = false;  // a new handle has no bindings
        }
        for (std::size_t k = 0; k < params_.size(); ++k) {
            auto& p = params_[k];
            const auto n = static_cast<SQLUSMALLINT>(k + 1);
            const void* data = p.kind == Param::Text ? static_cast<const void*>(p.text.data()) : nullptr;
            const std::size_t size = p.kind == Param::Text ? p.text.size() : 0;
            if (p.kind == Param::Text) p.indicator = static_cast<SQLLEN>(p.text.size());
            if (p.bound && p.boundKind == p.kind && p.boundData == data && p.boundSize == size) continue;
            p.bound = false;
            SQLRETURN rc = SQL_SUCCESS;
            switch (p.kind) {
                case Param::Null:
                    p.indicator = SQL_NULL_DATA;
                    rc = SQLBindParameter(st_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                          &p.indicator);
                    break;
                case Param::Int:
                    p.indicator = 0;
                    rc = SQLBindParameter(st_, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &p.i, 0,
                                          &p.indicator);
                    break;
                case Param::Double:
                    p.indicator = 0;
                    rc = SQLBindParameter(st_, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.d, 0,
                                          &p.indicator);
                    break;
                case Param::Text:
                    p.indicator = static_cast<SQLLEN>(p.text.size());
                    rc = SQLBindParameter(st_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                          p.text.empty() ? 1 : p.text.size(), 0, p.text.data(),
                                          static_cast<SQLLEN>(p.text.size()), &p.indicator);
                    break;
            }
            if (!ok(rc)) fail(SQL_HANDLE_STMT, st_, link_.get());
            p.bound = true;
            p.boundKind = p.kind;
            p.boundData = data;
            p.boundSize = size;
        }
        const SQLRETURN rc = SQLExecute(st_);
        executed_ = true;
        if (rc != SQL_NO_DATA && !ok(rc)) {
            // Connector/ODBC may wait forever on a statement run again after a failed run (a
            // deadlock, a lock wait): the statement is prepared anew before its next run
            stale_ = true;
            fail(SQL_HANDLE_STMT, st_, link_.get());
        }
        SQLLEN rows = 0;
        if (rc != SQL_NO_DATA && ok(SQLRowCount(st_, &rows))) changes_ = rows < 0 ? 0 : rows;
        SQLSMALLINT cols = 0;
        if (rc != SQL_NO_DATA) SQLNumResultCols(st_, &cols);
        columns_ = cols;
    }

    std::shared_ptr<Link> link_;
    SQLHDBC dbc_;
    std::string sql_;
    SQLHSTMT st_ = SQL_NULL_HSTMT;
    std::vector<Param> params_;
    bool stale_ = false;
    bool executed_ = false;
    bool done_ = false;
    int columns_ = 0;
    std::int64_t changes_ = 0;
};

// Connects a connection handle; throws Error with the server's reply.
void connect(SQLHDBC dbc, std::string cs) {
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()),
                                          static_cast<SQLSMALLINT>(cs.size()), out, sizeof out, &outLen,
                                          SQL_DRIVER_NOPROMPT);
    if (!ok(rc)) {
        const Diag d = diagnose(SQL_HANDLE_DBC, dbc);
        // a refused connection is a failure of the file system of the table, with the server's text
        throw Error(core::FileSystemErr, d.text, d.state, d.native);
    }
}

std::atomic<bool> gReadCommitted{false};

class OdbcConnection final : public Connection {
public:
    OdbcConnection(SQLHENV env, SQLHDBC dbc, std::string cs, bool readCommitted)
        : env_(env), dbc_(dbc), cs_(std::move(cs)), readCommitted_(readCommitted) {}
    ~OdbcConnection() override {
        if (transactionDepth() > 0 && !link_->lost) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        link_->alive = false;
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Dialect dialect() const override { return Dialect::MariaDb; }
    void exec(std::string_view sql) override {
        reopenIfLost();
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st))) fail(SQL_HANDLE_DBC, dbc_, link_.get());
        const SQLRETURN rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                                           static_cast<SQLINTEGER>(sql.size()));
        if (rc != SQL_NO_DATA && !ok(rc)) {
            try {
                fail(SQL_HANDLE_STMT, st, link_.get());
            } catch (...) {
                SQLFreeHandle(SQL_HANDLE_STMT, st);
                throw;
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        traceStatement(sql);
        reopenIfLost();
        return std::make_unique<OdbcStatement>(dbc_, sql, link_);
    }
    std::int64_t lastInsertRowid() override { return 0; }

    void reopenIfLost() override {
        if (!link_->lost) return;
        // the statements of the lost connection go with it; a transaction in progress is gone
        link_->alive = false;
        link_ = std::make_shared<Link>();
        link_->lost = true;  // until connected again
        SQLDisconnect(dbc_);
        connect(dbc_, cs_);
        link_->lost = false;
        lost();
        isolate();
    }

    // The isolation of the transactions the connection was opened for (setReadCommitted), asked
    // of the session just connected.
    void isolate() {
        if (!readCommitted_) return;
        // InnoDB logs the writes of a read-committed transaction by row only: a server that logs
        // by statement would refuse them all
        auto logged = prepare("SELECT @@log_bin = 0 OR @@binlog_format <> 'STATEMENT'");
        if (!logged->step() || logged->columnInt(0) == 0) return;
        logged.reset();
        exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    }

protected:
    void beginOuter() override {
        reopenIfLost();
        if (!ok(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
            fail(SQL_HANDLE_DBC, dbc_, link_.get());
        }
    }
    void commitOuter() override { end(SQL_COMMIT); }
    void rollbackOuter() override { end(SQL_ROLLBACK); }

private:
    void end(SQLSMALLINT how) {
        if (link_->lost) {
            // the server ended the transaction with the connection: nothing to roll back
            if (how == SQL_ROLLBACK) return;
            throw Error(core::FileSystemErr, core::inLanguage("se perdió la conexión con el servidor de base de datos",
                                                              "the connection with the database server was lost"));
        }
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, how);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        if (!ok(rc)) fail(SQL_HANDLE_DBC, dbc_, link_.get());
    }
    SQLHENV env_;
    SQLHDBC dbc_;
    std::string cs_;  // to connect again; never shown nor logged
    bool readCommitted_;
    std::shared_ptr<Link> link_ = std::make_shared<Link>();
};

bool hasKey(const std::string& s, std::string_view key) {
    // "KEY=" at the start or after a separator, without regard to case
    for (std::size_t i = 0; i + key.size() < s.size(); ++i) {
        if (i > 0 && s[i - 1] != ';') continue;
        bool same = true;
        for (std::size_t k = 0; k < key.size() && same; ++k) {
            same = std::toupper(static_cast<unsigned char>(s[i + k])) == std::toupper(static_cast<unsigned char>(key[k]));
        }
        if (same && s[i + key.size()] == '=') return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Connection> openOdbc(const std::string& connectionString) {
    std::string cs = connectionString;
    while (!cs.empty() && (cs.back() == ';' || cs.back() == ' ')) cs.pop_back();  // Connector/ODBC refuses a final ';'
    if (!hasKey(cs, "CHARSET")) cs += ";CHARSET=utf8mb4";
    // affected rows count the rows found, so an update that changes nothing still finds its row
    if (!hasKey(cs, "OPTION")) cs += ";OPTION=2";

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        throw Error(core::FileSystemErr, "ODBC environment not available");
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        throw Error(core::FileSystemErr, "ODBC connection not available");
    }
    try {
        connect(dbc, cs);
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        throw;
    }
    auto c = std::make_unique<OdbcConnection>(env, dbc, cs, gReadCommitted);
    c->isolate();
    return c;
}

void setReadCommitted(bool on) { gReadCommitted = on; }

}  // namespace data::sql
