// Fault injection for the tests of the programs that write in bulk: while a Faults object lives,
// every database connection opened is wrapped in one that does what the real one does until the
// test arms a fault, and then fails on command: the next commits refused as by a full disk (their
// transaction undone), the next writes to a named table refused as by a full disk (nothing of the
// statement written, the connection and its transaction going on), or the connection lost after
// some more statements (every call after it fails, as with a server that was killed), the next
// writes to a named table failing on another station's lock (a deadlock, a lock wait that timed
// out); or another station's change of rows made just before the program's next update of a table.
#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ErrorCodes.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/sql/Connection.h"
#include "tests/support/TestServer.h"

namespace testsupport {

class Faults {
public:
    Faults() {
        data::closeThreadConnections();  // connections opened from here on are wrapped
        data::setConnectionHook([this](std::unique_ptr<data::sql::Connection> c) {
            return std::unique_ptr<data::sql::Connection>(new Faulty(*this, std::move(c)));
        });
    }
    ~Faults() {
        data::setConnectionHook({});
        data::closeThreadConnections();
    }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

    // The next `n` commits of an outer transaction that wrote rows (INSERT, UPDATE, DELETE) fail;
    // what the transaction wrote is undone. Transactions that only made tables or read commit.
    void refuseCommits(int n, std::string text = "database or disk is full") {
        commitText_ = std::move(text);
        commitNative_ = 0;
        refusedCommits_ = n;
    }
    // The next `n` such commits fail as a cluster node refuses a transaction that another node's
    // commit conflicts with (a certification failure, reported as a deadlock: native 1213); what the
    // transaction wrote is undone.
    void refuseCommitsAsDeadlock(int n) {
        commitText_ = "Deadlock found when trying to get lock; try restarting transaction";
        commitNative_ = 1213;
        refusedCommits_ = n;
    }
    // The next `n` statements that write rows of the table `table` (its name in the database, in any
    // letter case, with or without its database: a file's fileName()) fail before they write
    // anything; writes to other tables go on.
    void refuseWritesTo(std::string table, int n = 1, std::string text = "database or disk is full") {
        refusedTable_ = tableName(std::move(table));
        writeText_ = std::move(text);
        refusedWrites_ = n;
    }
    // Just before the next UPDATE of the table `table` (named as for refuseWritesTo), `sql` is run
    // on the same database: as another station's change of the rows between the program's read and
    // its write.
    void changeBeforeNextUpdateOf(std::string table, std::string sql) {
        changes_[tableName(std::move(table))] = std::move(sql);
    }
    // Just before the next UPDATE of the table `table`, the server kills the program's connection
    // from another connection (as an administrator's KILL or a server going down would): what the
    // transaction under way wrote is undone by the server. (A connection killing itself is not the
    // same: a Galera node commits what it had written.) MariaDB only.
    void killBeforeNextUpdateOf(std::string table) { kills_[tableName(std::move(table))] = true; }
    // After `n` more statements the connection is lost: that statement and every call after it fail.
    void loseConnectionAfter(long n) { loseAfter_ = n; }
    // The `nth` next write of rows of the table `table` (named as for refuseWritesTo), and the
    // `times` - 1 writes of it after that one, fail as a statement that met another station's lock
    // fails on MariaDB: a deadlock the server broke (native 1213), which undoes the whole transaction
    // under way (what the connection runs next is a new transaction), or a lock wait that timed out
    // (1205), which undoes the statement alone.
    void lockConflictOnWriteTo(std::string table, long nth = 1, int native = 1213, int times = 1) {
        conflictTable_ = tableName(std::move(table));
        conflictIn_ = nth;
        conflictNative_ = native;
        conflicts_ = times;
    }

    // Statements run and rows stepped through since the connections were wrapped (what a walk costs).
    long statementsRun() const { return run_; }
    int commitsRefused() const { return commitsRefused_; }
    int writesRefused() const { return writesRefused_; }
    int lockConflictsMet() const { return lockConflictsMet_; }
    long callsAfterLoss() const { return callsAfterLoss_; }

private:
    class Faulty;

    class FaultyStatement : public data::sql::Statement {
    public:
        FaultyStatement(Faults& f, Faulty& c, std::unique_ptr<data::sql::Statement> s, bool writes,
                        std::string target, bool updates)
            : f_(f), c_(c), s_(std::move(s)), writes_(writes), updates_(updates), target_(std::move(target)) {}
        void bindNull(int i) override { s_->bindNull(i); }
        void bindInt(int i, std::int64_t v) override { s_->bindInt(i, v); }
        void bindDouble(int i, double v) override { s_->bindDouble(i, v); }
        void bindText(int i, std::string_view v) override { s_->bindText(i, v); }
        bool step() override;
        std::int64_t columnInt(int c) override { return s_->columnInt(c); }
        double columnDouble(int c) override { return s_->columnDouble(c); }
        std::string columnText(int c) override { return s_->columnText(c); }
        std::int64_t changes() override { return s_->changes(); }
        void reset() override { s_->reset(); }

    private:
        Faults& f_;
        Faulty& c_;
        std::unique_ptr<data::sql::Statement> s_;
        bool writes_;
        bool updates_;
        std::string target_;  // the table a write names, in small letters
    };

    class Faulty : public data::sql::Connection {
    public:
        Faulty(Faults& f, std::unique_ptr<data::sql::Connection> c) : f_(f), c_(std::move(c)) {}
        data::sql::Dialect dialect() const override { return c_->dialect(); }
        void exec(std::string_view sql) override {
            f_.statement();
            c_->exec(sql);
        }
        std::unique_ptr<data::sql::Statement> prepare(std::string_view sql) override {
            f_.check();
            const std::string_view verb = sql.substr(0, sql.find(' '));
            const bool writes = verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "REPLACE";
            return std::make_unique<FaultyStatement>(f_, *this, c_->prepare(sql), writes,
                                                     writes ? writtenTable(sql) : std::string(), verb == "UPDATE");
        }
        std::int64_t lastInsertRowid() override { return c_->lastInsertRowid(); }
        void execAside(std::string_view sql) { c_->exec(sql); }
        // What the server does to the transaction under way when it breaks a deadlock: undoes it,
        // and the statements after it run in a new one.
        void undoTransaction() {
            if (transactionDepth() == 0) return;
            c_->rollback();
            c_->begin();
        }
        // Kills this connection from a connection of the test server's own.
        void killFromAside() {
            auto id = c_->prepare("SELECT CONNECTION_ID()");
            if (!id->step()) return;
            const std::int64_t thread = id->columnInt(0);
            id.reset();
            auto killer = data::sql::openOdbc(data::connectionString(serverSettings()));
            killer->exec("KILL CONNECTION " + std::to_string(thread));
        }

        bool wrote = false;  // the transaction under way wrote rows

    protected:
        void beginOuter() override {
            f_.statement();
            wrote = false;
            c_->begin();
        }
        void commitOuter() override {
            f_.statement();
            if (wrote && f_.refusedCommits_ > 0) {
                --f_.refusedCommits_;
                ++f_.commitsRefused_;
                c_->rollback();
                if (f_.commitNative_ != 0)
                    throw data::sql::Error(core::IsLockedErr, f_.commitText_, "40001", f_.commitNative_);
                throw data::sql::Error(core::FileSystemErr, f_.commitText_);
            }
            c_->commit();
        }
        void rollbackOuter() override {
            f_.check();
            c_->rollback();
        }

    private:
        // The table a write names ("UPDATE t", "INSERT INTO t", "DELETE FROM t", "DELETE a FROM t a
        // JOIN ...", the schema left out), in small letters.
        static std::string writtenTable(std::string_view sql) {
            std::string_view rest = sql.substr(sql.find(' ') + 1);
            for (std::string_view word : {"INTO ", "FROM "})
                if (rest.substr(0, word.size()) == word) rest.remove_prefix(word.size());
            if (sql.rfind("DELETE ", 0) == 0 && sql.substr(7, 5) != "FROM ") {
                rest = sql.substr(sql.find(" FROM ") + 6);  // a delete through a join: its first table
            }
            std::string name(rest.substr(0, rest.find(' ')));
            if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
            std::string out;
            for (unsigned char c : name)
                if (c != '`' && c != '"') out += static_cast<char>(std::tolower(c));
            return out;
        }

        Faults& f_;
        std::unique_ptr<data::sql::Connection> c_;
    };

    static std::string tableName(std::string table) {
        if (const auto dot = table.rfind('.'); dot != std::string::npos) table.erase(0, dot + 1);
        std::transform(table.begin(), table.end(), table.begin(), [](unsigned char c) { return std::tolower(c); });
        return table;
    }

    // Every call of a lost connection fails.
    void check() {
        if (!lost_) return;
        ++callsAfterLoss_;
        throw data::sql::Error(core::FileSystemErr, "Lost connection to server during query", "08S01", 2013);
    }
    // A statement run: the one that loses the connection fails, as every later call.
    void statement() {
        ++run_;
        check();
        if (loseAfter_ < 0) return;
        if (loseAfter_-- == 0) {
            lost_ = true;
            check();
        }
    }

    std::string commitText_;
    int commitNative_ = 0;
    int refusedCommits_ = 0;
    int commitsRefused_ = 0;
    std::string refusedTable_;
    std::string writeText_;
    int refusedWrites_ = 0;
    int writesRefused_ = 0;
    std::map<std::string, std::string> changes_;  // by table
    std::map<std::string, bool> kills_;           // by table
    long run_ = 0;
    long loseAfter_ = -1;
    bool lost_ = false;
    long callsAfterLoss_ = 0;
    std::string conflictTable_;
    long conflictIn_ = 0;
    int conflictNative_ = 0;
    int conflicts_ = 0;
    int lockConflictsMet_ = 0;
};

inline bool Faults::FaultyStatement::step() {
    f_.statement();
    if (writes_ && f_.refusedWrites_ > 0 && target_ == f_.refusedTable_) {
        --f_.refusedWrites_;
        ++f_.writesRefused_;
        throw data::sql::Error(core::FileSystemErr, f_.writeText_);
    }
    if (writes_ && f_.conflicts_ > 0 && target_ == f_.conflictTable_ && --f_.conflictIn_ <= 0) {
        --f_.conflicts_;
        ++f_.lockConflictsMet_;
        if (f_.conflictNative_ == 1213) {
            c_.undoTransaction();
            throw data::sql::Error(core::IsLockedErr, "Deadlock found when trying to get lock; try restarting transaction",
                                   "40001", 1213);
        }
        throw data::sql::Error(core::IsLockedErr, "Lock wait timeout exceeded; try restarting transaction", "HY000",
                               f_.conflictNative_);
    }
    if (updates_) {
        if (const auto change = f_.changes_.find(target_); change != f_.changes_.end()) {
            const std::string sql = change->second;
            f_.changes_.erase(change);
            c_.execAside(sql);
        }
        if (f_.kills_.erase(target_)) c_.killFromAside();
    }
    if (writes_) c_.wrote = true;
    return s_->step();
}

}  // namespace testsupport
