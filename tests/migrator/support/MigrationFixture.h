// The fixture of the migration program's end-to-end tests: a program folder with its Telmaris.ini
// naming a fresh database (an SQLite file, or a MariaDB database of its own when TEL_TEST_ODBC_*
// name a server), a legacy folder written with the test writer, the headless screen that plays the
// user, and reading back what the run put in the SQL tables.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/Families.h"
#include "migrator/ProgramMain.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/Record.h"
#include "platform/data/sql/Connection.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/support/TestServer.h"
#include "tests/migrator/LegacyFolder.h"
#include "tests/support/TestEnvironment.h"

namespace trevaldo::testing {

using testsupport::Backend;
using testsupport::OnMariaDb;
using testsupport::OnSqlite;
using testsupport::env;
using testsupport::serverSettings;
inline std::optional<std::string> unavailable(Backend b) {
    return testsupport::unavailable(b, "to migrate into");
}

// Sets every field that has a rule in the SQL table to a value the rule allows (the first listed
// value, or the low end of the range), so that a legacy record passes unless a test breaks a rule.
template <class Rec>
void satisfyRules(const data::Table<Rec>& twin, Rec& rec) {
    const data::TableDecl& t = twin.decl();
    const data::TableDecl& sql = data::Catalogue::instance().get(t.twinOf);
    auto* bytes = reinterpret_cast<unsigned char*>(&rec);
    for (const data::RuleDecl& r : sql.rules) {
        const int n = t.fieldNumber(sql.field(r.field).name);
        if (n == 0) continue;
        std::string value;
        if (r.kind == data::RuleKind::List) {
            const auto open = r.listText.find(']'), close = r.listText.find('[');
            value = r.listText.substr(open + 1, close - open - 1);
        } else if (r.kind == data::RuleKind::Range) {
            std::ostringstream low;
            low << r.low;
            value = low.str();
        } else {
            continue;
        }
        data::setFieldText(t.field(n), bytes, core::fromUtf8Lossy(value));
    }
}

template <typename B>
class Migration : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = unavailable(B::kind)) TEL_SKIP_MISSING(*why);
        static std::atomic<int> counter{0};
        tag_ = std::to_string(::getpid()) + "_" + std::to_string(counter++);
        root_ = std::filesystem::temp_directory_path() / ("trevaldo-" + tag_);
        std::filesystem::remove_all(root_);
        programFolder_ = root_ / "programa";
        std::filesystem::create_directories(programFolder_);
        dict::installCatalogue();
        legacy = std::make_unique<LegacyFolder>(root_ / "datos");
        if (B::kind == Backend::Sqlite) {
            database_ = "empresa";
            writeIni("[Sistemas]\nDriver=SQLite\nDatabase=" + database_ + "\n");
        } else {
            database_ = "trevaldo_" + tag_;
            const data::ConnectionSettings s = serverSettings();
            data::sql::openOdbc(data::connectionString(s))
                ->exec("CREATE DATABASE `" + database_ + "` CHARACTER SET utf8mb4");
            writeIni("[Sistemas]\nServer=" + s.server + "\nDatabase=" + database_ + "\nUser=" + s.user +
                     "\nPassword=" + s.password + "\nDriver=" + s.driver + "\nPort=" + s.port + "\n");
        }
    }

    void TearDown() override {
        if (data::hasTables()) data::DctKill();
        data::closeThreadConnections();
        data::clearNames();
        if (B::kind == Backend::MariaDb && !database_.empty()) {
            try {
                data::sql::openOdbc(data::connectionString(serverSettings()))
                    ->exec("DROP DATABASE IF EXISTS `" + database_ + "`");
            } catch (const std::exception&) {
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void writeIni(const std::string& text) { std::ofstream(programFolder_ / "Telmaris.ini") << text; }

    // The user chooses the legacy folder and presses "&Procesar"; the copy of each non-empty table
    // runs its timer to the end (an empty table's copy closes by itself); the account is closed
    // with its button.
    void scriptRun(ui::HeadlessScreen& s, int nonEmptyCopies) {
        s.press("?LOOKUPFILE").choose(legacy->path().string()).press("?OKBUTTON");
        for (int i = 0; i < nonEmptyCopies; ++i) s.runTimer();
        closeSummary(s);
    }
    // Closes the account window, keeping what it shows.
    void closeSummary(ui::HeadlessScreen& s) {
        s.inspect([this](ui::Window& w) {
            summary.clear();
            for (const auto& row : w.control("?LIST").rows()) summary.push_back(row.cells);
            logLine = w.control("?LOGFILE").text();
        });
        s.press("?OKBUTTON");
    }
    int runProgram(ui::HeadlessScreen& s) {
        const int rc = ProgramMain(programFolder_);
        EXPECT_EQ(0u, s.remaining()) << "script not played to its end";
        return rc;
    }

    // The account's row of a copy: {table, read, inserted, present, rule, database, state}.
    std::vector<std::string> countsOf(const std::string& procedure) const {
        for (const auto& r : summary)
            if (!r.empty() && r[0] == procedure) return r;
        return {};
    }

    // The rows of an SQL table after the run, in the order they were added.
    template <class Rec>
    std::vector<Rec> rows(const data::Table<Rec>& t) {
        std::vector<Rec> out;
        auto& R = data::Relate(t);
        EXPECT_EQ(0, R.Open()) << t.label;
        data::File& f = data::file(t);
        f.set(-1);
        while (f.next() == 0) out.push_back(*reinterpret_cast<const Rec*>(f.record()));
        R.Close();
        return out;
    }

    std::string logText() const {
        std::ifstream in(programFolder_ / "Trevaldo.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<LegacyFolder> legacy;
    std::vector<std::vector<std::string>> summary;
    std::string logLine;
    std::string tag_;
    std::filesystem::path root_, programFolder_;
    std::string database_;
};

}  // namespace trevaldo::testing
