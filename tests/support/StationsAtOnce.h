// Two stations saving at once, on one database: the test's thread is this station, a thread with
// connections of its own the other. The other station writes in a transaction and holds it open,
// uncommitted, until this station begins a transaction or writes a row; it commits a moment
// later, so that this station's save meets what it holds (the rows it locked on MariaDB, the
// database on SQLite). What this station reads before then is the table as committed, without
// the other station's write: both stations check the same stored rows before either saves.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/sql/Connection.h"

namespace testsupport {

class StationsAtOnce {
public:
    // Connections opened from now on are watched; this thread's own are closed first, so no table
    // may be open.
    StationsAtOnce() : here_(std::this_thread::get_id()) {
        data::closeThreadConnections();
        data::setConnectionHook([this](std::unique_ptr<data::sql::Connection> c) {
            return std::unique_ptr<data::sql::Connection>(new Watched(*this, std::move(c)));
        });
    }
    ~StationsAtOnce() {
        finish();
        data::setConnectionHook({});
        data::closeThreadConnections();
    }
    StationsAtOnce(const StationsAtOnce&) = delete;
    StationsAtOnce& operator=(const StationsAtOnce&) = delete;

    // The other station opens `table`, begins a transaction on its database and runs `write` in
    // it; returns once `write` has run, the transaction left open until this station next begins
    // a transaction or writes.
    template <class Rec>
    void otherWrites(const data::Table<Rec>& table, std::function<void()> write) {
        finish();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            written_ = released_ = false;
        }
        other_ = std::thread([this, &table, write = std::move(write)] {
            data::ThreadTables tables;
            data::Access(table).Open();
            EXPECT_EQ(0, data::Access(table).PrepareUse());
            EXPECT_EQ(0, data::file(table).logout()) << data::file(table).errorText();
            write();
            std::unique_lock<std::mutex> lock(mutex_);
            written_ = true;
            turn_.notify_all();
            // this station's save, or long enough to see that it never comes
            EXPECT_TRUE(turn_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; }))
                << "this station neither began a transaction nor wrote";
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(0, data::file(table).commit()) << data::file(table).errorText();
            data::Access(table).Close();
        });
        std::unique_lock<std::mutex> lock(mutex_);
        turn_.wait(lock, [this] { return written_; });
    }

    // Waits for the other station to end.
    void finish() {
        if (other_.joinable()) other_.join();
    }

private:
    // This station begins a transaction or writes a row: the other station may commit.
    void thisStationWrites() {
        if (std::this_thread::get_id() != here_) return;
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        turn_.notify_all();
    }

    class WatchedStatement : public data::sql::Statement {
    public:
        WatchedStatement(StationsAtOnce& s, std::unique_ptr<data::sql::Statement> st, bool writes)
            : s_(s), st_(std::move(st)), writes_(writes) {}
        void bindNull(int i) override { st_->bindNull(i); }
        void bindInt(int i, std::int64_t v) override { st_->bindInt(i, v); }
        void bindDouble(int i, double v) override { st_->bindDouble(i, v); }
        void bindText(int i, std::string_view v) override { st_->bindText(i, v); }
        bool step() override {
            if (writes_) s_.thisStationWrites();
            return st_->step();
        }
        std::int64_t columnInt(int c) override { return st_->columnInt(c); }
        double columnDouble(int c) override { return st_->columnDouble(c); }
        std::string columnText(int c) override { return st_->columnText(c); }
        std::int64_t changes() override { return st_->changes(); }
        void reset() override { st_->reset(); }

    private:
        StationsAtOnce& s_;
        std::unique_ptr<data::sql::Statement> st_;
        bool writes_;
    };

    class Watched : public data::sql::Connection {
    public:
        Watched(StationsAtOnce& s, std::unique_ptr<data::sql::Connection> c) : s_(s), c_(std::move(c)) {}
        data::sql::Dialect dialect() const override { return c_->dialect(); }
        void exec(std::string_view sql) override { c_->exec(sql); }
        std::unique_ptr<data::sql::Statement> prepare(std::string_view sql) override {
            const std::string_view verb = sql.substr(0, sql.find(' '));
            const bool writes = verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "REPLACE";
            return std::make_unique<WatchedStatement>(s_, c_->prepare(sql), writes);
        }
        std::int64_t lastInsertRowid() override { return c_->lastInsertRowid(); }

    protected:
        // the other station is let go before this one's transaction starts: an SQLite begin waits
        // for the other station's commit
        void beginOuter() override {
            s_.thisStationWrites();
            c_->begin();
        }
        void commitOuter() override { c_->commit(); }
        void rollbackOuter() override { c_->rollback(); }

    private:
        StationsAtOnce& s_;
        std::unique_ptr<data::sql::Connection> c_;
    };

    const std::thread::id here_;
    std::thread other_;
    std::mutex mutex_;
    std::condition_variable turn_;
    bool written_ = false;
    bool released_ = false;
};

}  // namespace testsupport
