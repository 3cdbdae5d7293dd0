// The fixture of the portal's tests: a program folder with its Telmaris.ini naming a fresh
// database (an SQLite file, or a MariaDB database of its own when TEL_TEST_ODBC_* name a server),
// the portal's start on it, the headless screen that plays the user, a launcher that records the
// programs the tiles start, and helpers that read and change the users table.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/Configuration.h"
#include "dictionary/Families.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/Profile.h"
#include "platform/core/Request.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/Connection.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/support/TestServer.h"
#include "portal/PortalGlobals.h"
#include "portal/ProgramLaunch.h"
#include "portal/ProgramMain.h"
#include "portal/Seeding.h"
#include "tests/support/TestEnvironment.h"

namespace ordanel::testing {

using testsupport::Backend;
using testsupport::OnMariaDb;
using testsupport::OnSqlite;
using testsupport::env;
using testsupport::serverSettings;
inline std::optional<std::string> unavailable(Backend b) {
    return testsupport::unavailable(b, "for the portal");
}

// One start of a program recorded by the test launcher.
struct Launch {
    std::string program;
    std::vector<std::string> args;
    services::RunOptions options;
};

template <typename B>
class PortalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = unavailable(B::kind)) TEL_SKIP_MISSING(*why);
        static std::atomic<int> counter{0};
        tag_ = std::to_string(::getpid()) + "_" + std::to_string(counter++);
        folder_ = std::filesystem::temp_directory_path() / ("ordanel-" + tag_);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        dict::installCatalogue();
        if (B::kind == Backend::Sqlite) {
            settings_.driver = "SQLite";
            settings_.database = "empresa";
        } else {
            settings_ = serverSettings();
            settings_.database = "ordanel_" + tag_;
            data::sql::openOdbc(data::connectionString(serverSettings()))
                ->exec("CREATE DATABASE `" + settings_.database + "` CHARACTER SET utf8mb4");
        }
        launcher() = [this](const std::string& program, const std::vector<std::string>& args,
                            const services::RunOptions& o) {
            launches.push_back({program, args, o});
            services::RunResult r;
            r.code = services::RunStarted;
            r.program = program;
            return r;
        };
    }

    void TearDown() override {
        if (started_) ProgramEnd();
        data::closeThreadConnections();
        data::clearNames();
        resetLauncher();
        setSuiteProgramFolders({});
        common::resetGlobals();
        resetPortalGlobals();
        if (B::kind == Backend::MariaDb && !settings_.database.empty() && !tag_.empty()) {
            try {
                data::sql::openOdbc(data::connectionString(serverSettings()))
                    ->exec("DROP DATABASE IF EXISTS `" + settings_.database + "`");
            } catch (const std::exception&) {
            }
        }
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // ---- the settings file
    std::filesystem::path settingsFile() const { return folder_ / "Telmaris.ini"; }
    std::string setting(const std::string& key) const {
        return core::getProfile(settingsFile(), "Sistemas", key, "<none>");
    }
    // Writes the six database settings of the test's database (a blank value for the ones named
    // in `leaveOut`).
    void writeCredentials(const std::vector<std::string>& leaveOut = {}) {
        auto put = [&](const char* key, const std::string& v) {
            const bool out = std::find(leaveOut.begin(), leaveOut.end(), key) != leaveOut.end();
            core::putProfile(settingsFile(), "Sistemas", key, out ? "" : v);
        };
        put("server", settings_.server);
        put("database", settings_.database);
        put("user", settings_.user);
        put("password", settings_.password);
        put("driver", settings_.driver);
        put("port", settings_.port);
    }
    // The portal's start in the test's folder (after the settings are written).
    void start() {
        ProgramStart(folder_);
        started_ = true;
    }
    // Starts on the test's database and seeds it (country `pais`), as the portal of a new
    // installation does: the demonstration user must change its password at its first sign-in.
    void startSeededAsNew(const std::string& pais = "58") {
        writeCredentials();
        start();
        common::DCT.PAISINSTALACION = pais;
        ASSERT_EQ(core::Benign, SeedEmptyDatabase());
    }
    // The same, with the demonstration user's first change of password made (today, to the same
    // "KAVP"), so that the tests of the windows behind the sign-in sign in without that question.
    void startSeeded(const std::string& pais = "58") {
        startSeededAsNew(pais);
        changeUser(UsuarioDemostracion, [](SecUsuML_Record& SEC) {
            SEC.FECCLAVE = core::today();
            SEC.CONTADORVENCE = 0;
        });
    }
    int runProgram() {
        const int rc = ProgramMain(folder_);
        started_ = false;  // ProgramMain ended what it started
        EXPECT_EQ(0u, screen.remaining()) << "script not played to its end";
        return rc;
    }

    // ---- tables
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
    // The stored row of a user (the test fails when there is none).
    SecUsuML_Record user(const std::string& code) {
        auto& R = data::Relate(SecUsuML);
        EXPECT_EQ(0, R.Open());
        auto& SEC = data::record(SecUsuML);
        SEC.CODUSER = code;
        EXPECT_EQ(core::Benign, data::Access(SecUsuML).FetchQuiet("KEYSEC01")) << "no user " << code;
        SecUsuML_Record copy = SEC;
        R.Close();
        return copy;
    }
    // Changes a stored user.
    void changeUser(const std::string& code, const std::function<void(SecUsuML_Record&)>& change) {
        auto& R = data::Relate(SecUsuML);
        ASSERT_EQ(0, R.Open());
        auto& SEC = data::record(SecUsuML);
        SEC.CODUSER = code;
        ASSERT_EQ(core::Benign, data::Access(SecUsuML).FetchQuiet("KEYSEC01"));
        change(SEC);
        ASSERT_EQ(0, data::file(SecUsuML).put());
        R.Close();
    }
    // Adds a user with the password `clave` and only the rights `change` gives.
    void addUser(const std::string& code, const std::string& clave,
                 const std::function<void(SecUsuML_Record&)>& change = {}) {
        auto& R = data::Relate(SecUsuML);
        ASSERT_EQ(0, R.Open());
        data::File& f = data::file(SecUsuML);
        f.clear();
        auto& SEC = data::record(SecUsuML);
        SEC.CODUSER = code;
        SEC.DESCRIP = "Usuario " + code;
        SEC.CLAVE = common::hashPassword(clave);
        if (change) change(SEC);
        ASSERT_EQ(0, f.add());
        R.Close();
    }

    // Gives a user rows in the payroll and accounting programs' users tables, as the portal's
    // users form writes them.
    void addMirrorRows(const std::string& code, const std::string& clave) {
        auto& R1 = data::Relate(KyNomSec);
        ASSERT_EQ(0, R1.Open());
        data::file(KyNomSec).clear();
        data::record(KyNomSec).CODUSER = code;
        data::record(KyNomSec).DESCRIP = "USUARIO " + code;
        data::record(KyNomSec).CLAVE = clave;
        ASSERT_EQ(0, data::file(KyNomSec).add());
        R1.Close();
        auto& R2 = data::Relate(JDCONUSU);
        ASSERT_EQ(0, R2.Open());
        data::file(JDCONUSU).clear();
        data::record(JDCONUSU).CODUSU = code;
        data::record(JDCONUSU).NOMUSU = "USUARIO " + code;
        data::record(JDCONUSU).CLAVEUSU = clave;
        data::record(JDCONUSU).NIVELUSU = 8;
        ASSERT_EQ(0, data::file(JDCONUSU).add());
        R2.Close();
    }
    // The passwords the payroll and accounting programs keep for a user ("<none>" without a row).
    std::pair<std::string, std::string> mirrorPasswords(const std::string& code) {
        std::pair<std::string, std::string> out{"<none>", "<none>"};
        for (const auto& r : rows(KyNomSec))
            if (r.CODUSER.str() == code) out.first = r.CLAVE.str();
        for (const auto& r : rows(JDCONUSU))
            if (r.CODUSU.str() == code) out.second = r.CLAVEUSU.str();
        return out;
    }

    // ---- the user's actions
    // Types the user code and password and presses "Iniciar sesión".
    void signIn(const std::string& code, const std::string& clave) {
        screen.type("?GLO:CODUSER", code).type("?LOC:CLAVE", clave).press("?BUTTON1");
    }
    // The first sign-in of a new installation: the demonstration user with its published password,
    // made to set one of its own ("Propia7") before it is signed in.
    void firstSignIn() {
        signIn("KAVP", "KAVP");
        screen.yes().type("?LOC:CLAVE1", "Propia7").type("?LOC:CLAVE2", "Propia7").press("?OK");
    }
    // The texts of the messages shown, in order.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : screen.messages()) out.push_back(m.message.text);
        return out;
    }
    int count(const std::vector<std::string>& texts, const std::string& text) const {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    ui::HeadlessScreen screen;
    std::vector<Launch> launches;
    data::ConnectionSettings settings_;
    std::filesystem::path folder_;
    std::string tag_;
    bool started_ = false;
};

}  // namespace ordanel::testing
