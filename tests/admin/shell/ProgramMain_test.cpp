// The program's life: the Spanish texts given before any library starts, every library
// initialised before the frame and killed after it in the same order, the program's INI file
// stored, even when the frame refuses to open.
#include <gtest/gtest.h>

#include <chrono>

#include "admin/shell/ProgramMain.h"
#include "common/Globals.h"
#include "common/ModuleLibraries.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Profile.h"
#include "platform/services/ModuleLibraries.h"
#include "platform/services/NotificationClient.h"
#include "platform/services/Procedures.h"
#include "platform/ui/HeadlessScreen.h"

namespace {

// Each test runs in a new temporary folder that is also the working directory, with the globals,
// installed procedures and error texts reset, so files or state left by one test cannot reach the
// next.
class ProgramMain : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        // The steady clock's tick count is added to the name so that each run gets a folder of its
        // own.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tel-calvento-main-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        // The tests write Telmaris.ini into this folder and expect Calvento.INI here, so the
        // program must find and store its INI files in the working directory.
        std::filesystem::current_path(folder_);
        common::resetGlobals();
        services::clearProcedures();
        // Resetting the texts means a Spanish text seen later must have been given by ProgramMain
        // itself, not by an earlier test.
        core::resetErrorTexts();
    }
    void TearDown() override {
        services::clearProcedures();
        // The old directory comes back before the removal, and the error_code overload keeps a
        // failed cleanup from throwing in TearDown.
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path previous_, folder_;
};

TEST_F(ProgramMain, AFrameThatRefusesToOpenStillStoresTheIniFileAndKillsEveryLibraryInOrder) {
    // A database setting gets the run past the missing-connection check of the second test, so it
    // reaches the libraries and the company lookup.
    ASSERT_TRUE(core::putProfile(folder_ / "Telmaris.ini", "Sistemas", "database", "calvento"));
    ui::HeadlessScreen screen;
    std::vector<std::string> order;
    std::string textAtInit;
    for (const auto& lib : common::moduleLibraries()) {
        // Each library gets an INIT and a KILL procedure that record their name in call order; the
        // name is captured by value because lib is the loop variable.
        services::install(lib.name + ":INIT", [&order, &textAtInit, n = lib.name](const services::ProcedureArgs&) {
            order.push_back(n + ":INIT");
            if (n == "QORGLOBAL") {
                // QORGLOBAL is expected to start first, so a Spanish text read here proves the
                // texts were given before any library started.
                textAtInit = core::errorText(core::NoFileErr);
                // A window position is stored during the run, and the check below expects it in
                // Calvento.INI even though the frame never opens.
                services::moduleIni()->Store("Ventanas", "Main_Administrativo", "10,10,640,400");
            }
            return 0L;
        });
        services::install(lib.name + ":KILL", [&order, n = lib.name](const services::ProcedureArgs&) {
            order.push_back(n + ":KILL");
            return 0L;
        });
    }
    // No company row: the sign-in window says so and the frame does not open.
    EXPECT_EQ(calvento::ProgramMain(), 1);
    EXPECT_EQ(textAtInit, "El archivo no existe") << "the Spanish texts are given before any library starts";
    // 26 entries are 13 libraries, each started and killed once. Entry 12 is the last INIT and
    // entry 13 the first KILL, so every library starts before any is killed, and the kills follow
    // the start order.
    ASSERT_EQ(order.size(), 26u);
    EXPECT_EQ(order.front(), "QORGLOBAL:INIT");
    EXPECT_EQ(order[12], "QORVENTASPOS:INIT");
    EXPECT_EQ(order[13], "QORGLOBAL:KILL");
    EXPECT_EQ(order.back(), "QORVENTASPOS:KILL");
    EXPECT_EQ(core::getProfile(folder_ / "Calvento.INI", "Ventanas", "Main_Administrativo"), "10,10,640,400");
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(screen.messages().back().message.text,
              "Error: leyendo archivo de Empresa 01. Error : El registro no se encuentra");
}

// No Telmaris.ini is written, so the run stops at the connection check with exactly one message.
TEST_F(ProgramMain, WithoutDatabaseSettingsTheProgramSaysWhatIsMissing) {
    ui::HeadlessScreen screen;
    EXPECT_EQ(calvento::ProgramMain(), 1);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Error");
    EXPECT_NE(screen.messages()[0].message.text.find("Faltan los datos de conexión"), std::string::npos);
}

// The notification service is reached over https; plain http only where the installation's
// settings say so (section "Notificaciones", key "Protocolo"), read at every call.
TEST_F(ProgramMain, TheNotificationServiceIsReachedOverHttpsUnlessTheSettingsSayHttp) {
    struct Recording : services::NotificationTransport {
        std::vector<std::string> urls;
        std::optional<std::string> post(const std::string& url, const std::string&) override {
            urls.push_back(url);
            // The canned reply carries result 0 and a token, so initSession can finish its call
            // and the loop moves on to the next setting.
            return R"({"result":0,"token":"t"})";
        }
    };
    auto transport = std::make_shared<Recording>();
    services::setNotificationTransport(transport);
    ui::HeadlessScreen screen;
    // ProgramMain runs first, with its result ignored, so the notification client is set up as the
    // program leaves it. The setting is then rewritten before each call, because it is read on
    // every call.
    calvento::ProgramMain();
    std::string token;
    // Traced: "" gives https, "http" gives http, "HTTP " gives http (case and the trailing space
    // are ignored), "https" gives https, and "ftp" gives https.
    for (const char* protocolo : {"", "http", "HTTP ", "https", "ftp"}) {
        ASSERT_TRUE(core::putProfile(folder_ / "Telmaris.ini", "Notificaciones", "Protocolo", protocolo));
        services::VireoNotificationCli::initSession("avisos.local", 8080, 5, token);
    }
    services::setNotificationTransport(nullptr);
    // Both hooks are cleared so that later tests do not post through this recorder.
    services::setNotificationPlainHttp(nullptr);
    EXPECT_EQ(transport->urls, (std::vector<std::string>{"https://avisos.local:8080/initSession",
                                                         "http://avisos.local:8080/initSession",
                                                         "http://avisos.local:8080/initSession",
                                                         "https://avisos.local:8080/initSession",
                                                         "https://avisos.local:8080/initSession"}));
}

}  // namespace
