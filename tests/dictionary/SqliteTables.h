// A fixture for tests that write the suite's real tables: a fresh SQLite database in a temporary
// folder, every SQL table named in it, the calling thread's table objects built, and every message
// the error manager shows recorded (questions answered "No").
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "dictionary/Families.h"
#include "dictionary/Parties.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/RelationManager.h"

namespace dicttest {

class SqliteTables : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tel-dict-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        dict::catalogue();
        previousFolder_ = data::programFolder();
        data::clearNames();
        data::setProgramFolder(folder_);
        data::ConnectionSettings s;
        s.database = "familias";
        data::useConnection(s);
        core::errors().setSink([this](const core::Message& m) {
            shown.push_back(m.caption + ": " + m.text);
            for (std::size_t i = 0; i < m.buttons.size(); ++i) {
                if (m.buttons[i] == core::ButtonNo) return static_cast<int>(i + 1);
            }
            return m.defaultButton;
        });
        data::DctInit();
    }

    void TearDown() override {
        data::DctKill();
        core::errors().setSink(nullptr);
        data::clearNames();
        data::setProgramFolder(previousFolder_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Whether a message with this caption was shown.
    bool wasShown(const std::string& caption) const {
        for (const auto& s : shown) {
            if (s.rfind(caption + ": ", 0) == 0) return true;
        }
        return false;
    }

    // The tables of the catalogue this thread holds open (counted opens, real or not yet).
    static std::set<std::string> openTables() {
        std::set<std::string> out;
        for (const auto& t : dict::catalogue().tables()) {
            const data::FileManager* fm = data::accessFor(t->label);
            if (fm && fm->openCount() > 0) out.insert(t->label);
        }
        return out;
    }

    // Rebuilds the thread's table objects, so that no relation is registered yet.
    static void freshTableObjects() {
        data::DctKill();
        data::DctInit();
    }

    // The tables the catalogue's relations reach from `label`, following every relation.
    static std::set<std::string> relationClosure(const std::string& label) {
        std::set<std::string> seen{label};
        std::vector<std::string> todo{label};
        while (!todo.empty()) {
            const data::TableDecl* t = dict::catalogue().find(todo.back());
            todo.pop_back();
            if (!t) continue;
            for (const auto& r : t->relations) {
                const data::TableDecl* o = dict::catalogue().find(r.other);
                if (o && seen.insert(o->label).second) todo.push_back(o->label);
            }
        }
        return seen;
    }

    // Checks what an open of `label` reaches: an ordinary open the table and the tables it is
    // directly related to (exactly `partners` when `exact`, else at least them); an open after
    // SetOpenRelated the whole graph of its relations; and that each close leaves nothing open.
    void expectOpenReaches(const char* label, const std::vector<std::string>& partners, bool exact = true) {
        SCOPED_TRACE(label);
        freshTableObjects();
        data::RelationManager* rel = data::relateFor(label);
        ASSERT_NE(rel, nullptr);
        ASSERT_EQ(rel->Open(), 0);
        std::set<std::string> direct{label};
        for (const auto& r : dict::catalogue().get(label).relations) {
            if (const auto* o = dict::catalogue().find(r.other)) direct.insert(o->label);
        }
        std::set<std::string> listed(partners.begin(), partners.end());
        listed.insert(label);
        const auto reached = openTables();
        EXPECT_EQ(reached, direct);
        if (exact) {
            EXPECT_EQ(reached, listed);
        } else {
            for (const auto& p : partners) EXPECT_TRUE(reached.count(p)) << p;
        }
        rel->Close();
        EXPECT_TRUE(openTables().empty());

        freshTableObjects();
        rel = data::relateFor(label);
        rel->SetOpenRelated();
        ASSERT_EQ(rel->Open(), 0);
        EXPECT_EQ(openTables(), relationClosure(label));
        rel->Close();
        EXPECT_TRUE(openTables().empty());
    }

    // Primes a new record of `t`, lets `fill` set its fields and inserts it.
    template <typename Rec, typename Fill>
    void add(const data::Table<Rec>& t, Fill fill) {
        data::FileManager& fm = data::Access(t);
        fm.PrimeRecord();
        fill(data::record(t));
        ASSERT_EQ(fm.Insert(), 0) << t.label << ": " << (shown.empty() ? std::string() : shown.back());
    }

    // A customer (party kind 1) of that code and name, as the look-ups by customer code find.
    void addCustomer(const char* code, const char* name = "") {
        add(ProCliML, [&](auto& PRO) {
            PRO.TIPREG = std::uint8_t{1};
            PRO.CODIGO = code;
            PRO.NOMBRE = name;
        });
    }

    // How many records of `t` `match` accepts (every record without one), read in record order; -1
    // when the table cannot be read.
    template <typename Rec>
    static int rows(const data::Table<Rec>& t, std::type_identity_t<std::function<bool(const Rec&)>> match = {}) {
        data::FileManager& fm = data::Access(t);
        if (fm.SetOrder(-1) != 0) return -1;
        int n = 0;
        while (fm.Next() == 0) n += !match || match(data::record(t));
        return n;
    }

    // Whether `t` holds the record whose key fields `fill` sets, read by `key`; the record found is
    // the table's current one.
    template <typename Rec, typename Fill>
    bool has(const data::Table<Rec>& t, const char* key, Fill fill) {
        data::file(t).clear();
        fill(data::record(t));
        return data::Access(t).FetchQuiet(key) == 0;
    }

    std::vector<std::string> shown;

private:
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
};

}  // namespace dicttest
