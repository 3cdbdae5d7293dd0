// A fixture for the administrative program's windows: a fresh database (SQLite in a temporary
// folder, or MariaDB when TEL_TEST_ODBC_* name a server) with the suite's tables under names of the
// test's own, the program folder as the current folder (its Telmaris.ini beside the database),
// the globals cleared, the stand-ins installed and a headless screen playing the user.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "admin/shell/StandIns.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/ModuleLibraries.h"
#include "common/PasswordHash.h"
#include "common/RuntimeTexts.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Families.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/Connection.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestEnvironment.h"

namespace shelltest {

using testsupport::Backend;
using testsupport::env;

// What a test's user may do: every right given unless a test takes it away.
inline void allRights(SecUsuML_Record& SEC) {
    const auto& d = SecUsuML.decl();
    auto* rec = reinterpret_cast<unsigned char*>(&SEC);
    for (int i = 1; i <= static_cast<int>(d.fields.size()); ++i)
        if (d.field(i).type == data::FieldType::Byte) data::setFieldInt(d.field(i), rec, 1);
    SEC.SOLOFAC = 0;
    SEC.FACTIPPOS = 0;
    SEC.VENCE = 0;
    SEC.CONTADORVENCE = 0;
    SEC.DIASVENCE = 0;
}

template <Backend B>
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = testsupport::unavailable(B, "to test against")) TEL_SKIP_MISSING(*why);
        static std::atomic<int> counter{0};
        tag_ = "s" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("tel-calvento-" + tag_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);

        common::resetGlobals();
        common::installRuntimeTexts();
        common::FocusHighlightClass::resetTouchState();
        dict::installCatalogue();
        data::clearNames();
        data::setProgramFolder(folder_);
        services::setProgramFolder(folder_);
        services::setSystemProgramFolders({folder_});  // the desktop's opener is the test's own
        if (B == Backend::Sqlite) {
            settings_.database = "calvento";
        } else {
            settings_ = testsupport::serverSettings();
        }
        data::useConnection(settings_);
        if (B == Backend::MariaDb) {
            // tables of the test's own on a shared server
            for (const auto& t : data::Catalogue::instance().tables()) {
                if (t->isTwin() || !t->aliasOf.empty()) continue;
                const std::string table = (t->physicalName.empty() ? t->label : t->physicalName) + "_" + tag_;
                const auto dot = table.find('.');
                const std::string plain = dot == std::string::npos ? table : table.substr(dot + 1);
                created_.push_back(plain);
                data::setName(t->label, settings_.database + "." + plain);
            }
        }
        shown_.clear();
        data::DctInit();
        services::clearProcedures();
        common::installModuleStandIns();
        calvento::installShellProcedures();
    }

    void TearDown() override {
        if (folder_.empty()) return;
        data::DctKill();
        services::clearProcedures();
        if (B == Backend::MariaDb) {
            try {
                auto c = data::sql::openOdbc(data::connectionString(settings_));
                for (const auto& n : created_) c->exec("DROP TABLE IF EXISTS `" + settings_.database + "`.`" + n + "`");
            } catch (const std::exception&) {
            }
        }
        data::clearNames();
        services::setSystemProgramFolders({});
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path settingsFile() const { return folder_ / common::SettingsFileName; }

    // Company row 1, the fiscal-printer row "1" and nothing else; its last closed month is the
    // previous one, so no month-close reminder shows unless a test moves it.
    void seedCompany(std::function<void(ParameML_Record&)> adjust = {}) {
        data::Access(ParameML).Open();
        data::Access(ParameML).PrepareUse();
        data::Access(ParameML).PrimeRecord();
        auto& PAR = data::record(ParameML);
        PAR.CONTROL = 1;
        PAR.NOMBRE = "Comercial Telmaris";
        PAR.NUMFISCAL = "J-12345678-9";
        PAR.MONEDA = "Bs.";
        const core::Ymd t = core::ymdFromDate(core::today());
        PAR.FECCIERRE = core::dateFromYmd(t.year, t.month, 0);
        PAR.MASKDECCANT = "@n-12.2";
        PAR.RUTALOGOEMPRE = "logo.gif";
        PAR.PRECIOVENTAD = 3;
        if (adjust) adjust(PAR);
        ASSERT_EQ(data::file(ParameML).add(), 0);
        data::Access(ParameML).Close();
        addRecord(ConfigFiscal, [](auto& C) { C.CODIGO = "1"; });
    }

    // Adds one record to `table`: a cleared record whose fields `fill` sets.
    template <class Rec, class Fill>
    static void addRecord(const data::Table<Rec>& table, Fill fill) {
        data::Access(table).Open();
        data::Access(table).PrepareUse();
        data::file(table).clear();
        fill(data::record(table));
        ASSERT_EQ(data::file(table).add(), 0);
        data::Access(table).Close();
    }

    // A user with every right (adjusted by the test) and the password `password`.
    void addUser(const std::string& code, const std::string& password,
                 std::function<void(SecUsuML_Record&)> adjust = {}) {
        data::Access(SecUsuML).Open();
        data::Access(SecUsuML).PrepareUse();
        data::Access(SecUsuML).PrimeRecord();
        auto& SEC = data::record(SecUsuML);
        allRights(SEC);
        if (SEC.ZOMMRPTDEFAULT == 0) SEC.ZOMMRPTDEFAULT = 100;
        SEC.CODUSER = code;
        SEC.DESCRIP = "Usuario " + code;
        SEC.CLAVE = common::hashPassword(password);
        if (adjust) adjust(SEC);
        ASSERT_EQ(data::file(SecUsuML).add(), 0);
        data::Access(SecUsuML).Close();
    }

    // Rows for a user in the payroll and accounting programs' users tables, holding `clave` as
    // those programs keep it.
    void addMirrorRows(const std::string& code, const std::string& clave) {
        addRecord(KyNomSec, [&](auto& K) {
            K.CODUSER = code;
            K.DESCRIP = "USUARIO " + code;
            K.CLAVE = clave;
        });
        addRecord(JDCONUSU, [&](auto& J) {
            J.CODUSU = code;
            J.NOMUSU = "USUARIO " + code;
            J.CLAVEUSU = clave;
            J.NIVELUSU = 8;
        });
    }
    // The passwords the payroll and accounting programs keep for a user ("<none>" without a row).
    std::pair<std::string, std::string> mirrorPasswords(const std::string& code) {
        std::pair<std::string, std::string> out{"<none>", "<none>"};
        data::Access(KyNomSec).Open();
        data::file(KyNomSec).clear();
        data::record(KyNomSec).CODUSER = code;
        if (data::Access(KyNomSec).FetchQuiet("KEYSEC01") == 0) out.first = data::record(KyNomSec).CLAVE.str();
        data::Access(KyNomSec).Close();
        data::Access(JDCONUSU).Open();
        data::file(JDCONUSU).clear();
        data::record(JDCONUSU).CODUSU = code;
        if (data::Access(JDCONUSU).FetchQuiet("KEYPWD01") == 0) out.second = data::record(JDCONUSU).CLAVEUSU.str();
        data::Access(JDCONUSU).Close();
        return out;
    }

    // The stored record of a user.
    SecUsuML_Record user(const std::string& code) {
        data::Access(SecUsuML).Open();
        data::file(SecUsuML).clear();
        data::record(SecUsuML).CODUSER = code;
        EXPECT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0) << code;
        SecUsuML_Record copy = data::record(SecUsuML);
        data::Access(SecUsuML).Close();
        return copy;
    }

    // The messages shown so far, as "caption: text".
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& s : screen.messages()) out.push_back(s.message.caption + ": " + s.message.text);
        return out;
    }
    // The last message shown, for a failure's explanation ("none" when nothing was shown).
    std::string lastMessage() const {
        const auto all = messages();
        return all.empty() ? std::string("(ningún mensaje)") : all.back();
    }
    bool shownText(const std::string& text) const {
        for (const auto& s : screen.messages())
            if (s.message.text == text) return true;
        return false;
    }

    ui::HeadlessScreen screen;

private:
    std::string tag_;
    std::filesystem::path previous_, folder_;
    data::ConnectionSettings settings_;
    std::vector<std::string> created_;
    std::vector<std::string> shown_;
};

}  // namespace shelltest
