// Cases of the portal's start and of its database settings window, for every backend the
// including file names in PortalBackends.
#pragma once

#include <sys/stat.h>

#include "portal/Credentials_MySQL.h"
#include "portal/Login.h"
#include "portal/Main_Administrativo.h"
#include "portal/PortalSettings.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {

template <typename B>
class PortalStart : public PortalFixture<B> {
protected:
    std::string fileText() const {
        std::ifstream in(this->settingsFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Types the settings of the test's database that `only` names (all six when empty).
    void typeCredentials(const std::vector<std::string>& only = {}) {
        const std::pair<const char*, std::string> entries[] = {
            {"?DCT:SERVER_MYSQL", this->settings_.server},     {"?DCT:DATABASE_MYSQL", this->settings_.database},
            {"?DCT:USER_MYSQL", this->settings_.user},         {"?DCT:PASSWORD_MYSQL", this->settings_.password},
            {"?DCT:DRIVER_MYSQL", this->settings_.driver},     {"?DCT:PORT_MYSQL", this->settings_.port}};
        for (const auto& [control, value] : entries)
            if (only.empty() || std::find(only.begin(), only.end(), control) != only.end())
                this->screen.type(control, value);
    }
    // The agenda or the directory cannot be opened: the failure is reported, the portal ends before
    // the sign-in and leaves no table counted as open.
    void cannotOpen(const char* label) {
        this->startSeeded();
        data::setName(label, this->settings_.database + ".NO-VALE");
        EXPECT_FALSE(RunMain_Administrativo());
        EXPECT_EQ(3, core::GLOBALRESPONSE);
        ASSERT_EQ(1u, this->screen.messages().size()) << "one message, no sign-in";
        EXPECT_EQ(core::Icon::Hand, this->screen.messages()[0].message.icon);
        EXPECT_NE(std::string::npos, this->screen.messages()[0].message.text.find("NO-VALE"))
            << this->screen.messages()[0].message.text;
        EXPECT_TRUE(this->screen.opened().empty());
        EXPECT_EQ(0, data::Access(VarAgenda).openCount());
        EXPECT_EQ(0, data::Access(VarDirectorio).openCount());
        EXPECT_EQ(0, data::Access(SecUsuML).openCount());
        EXPECT_EQ(0, data::Access(JDCONUSU).openCount());
    }
    // Signs the demonstration user of the new installation in and leaves the main window at once.
    void signInAndLeave() {
        this->firstSignIn();
        this->screen.press("?PANEL1").yes();
    }
};
TYPED_TEST_SUITE(PortalStart, PortalBackends);

TYPED_TEST(PortalStart, AFreshFolderAsksForTheSettingsSeedsAndSignsTheDemonstrationUserIn) {
    // nothing in the folder: the settings window opens before anything else, offering the
    // embedded database
    this->screen.inspect([](ui::Window& w) {
        EXPECT_EQ("SQLite", w.control("?DCT:DRIVER_MYSQL").contents());
        EXPECT_EQ("Telmaris", w.control("?DCT:DATABASE_MYSQL").contents());
        EXPECT_EQ("", w.control("?DCT:SERVER_MYSQL").contents());
    });
    if (TypeParam::kind == Backend::Sqlite) this->settings_.database = "Telmaris";
    else this->typeCredentials();
    this->screen.press("?ACEPTAR");
    this->signInAndLeave();
    EXPECT_EQ(0, this->runProgram());
    const auto& opened = this->screen.opened();
    ASSERT_GE(opened.size(), 4u);
    EXPECT_EQ("Credentials_MySQL", opened[0]);
    EXPECT_EQ("Iniciar sesión", opened[1]);
    EXPECT_EQ("Cambio de Clave de Acceso", opened[2]) << "the published password is changed first";
    EXPECT_EQ("Tivral Ordanel", opened[3]);

    // the six keys, in lower case, the file private to its owner since it holds the password
    EXPECT_EQ(this->settings_.database, this->setting("database"));
    EXPECT_EQ(this->settings_.driver, this->setting("driver"));
    const std::string text = this->fileText();
    for (const char* key : {"server=", "database=", "user=", "password=", "driver=", "port="})
        EXPECT_NE(std::string::npos, text.find(key)) << key;
    struct stat st {};
    ASSERT_EQ(0, ::stat(this->settingsFile().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);

    if (TypeParam::kind == Backend::Sqlite) {
        EXPECT_TRUE(std::filesystem::exists(this->folder_ / "Telmaris.sqlite"));
    }

    // the database was seeded on the way
    this->start();
    EXPECT_EQ(1u, this->rows(ParameML).size());
    EXPECT_EQ("KAVP", this->user("KAVP").CODUSER.str());
    EXPECT_EQ(1u, this->rows(JDCONUSU).size());
}

TYPED_TEST(PortalStart, CompleteSettingsAreNotAskedFor) {
    if (TypeParam::kind == Backend::Sqlite) this->writeCredentials({"server", "user", "password", "port"});
    else this->writeCredentials();
    this->signInAndLeave();
    EXPECT_EQ(0, this->runProgram());
    ASSERT_FALSE(this->screen.opened().empty());
    EXPECT_EQ("Iniciar sesión", this->screen.opened()[0]);
}

TYPED_TEST(PortalStart, AMissingSettingOpensTheSettingsWindowFirst) {
    // SQLite needs the database; a server needs its port too
    const std::string missing = TypeParam::kind == Backend::Sqlite ? "database" : "port";
    this->writeCredentials({missing});
    // a port given where there was none is a change of where the password goes: typed again
    this->typeCredentials({"?DCT:" + core::upperUtf8(missing) + "_MYSQL", "?DCT:PASSWORD_MYSQL"});
    this->screen.press("?ACEPTAR");
    this->signInAndLeave();
    EXPECT_EQ(0, this->runProgram());
    EXPECT_EQ("Credentials_MySQL", this->screen.opened()[0]);
}

TYPED_TEST(PortalStart, GivingUpTheSettingsOfAFreshFolderEndsTheProgramWithAMessage) {
    this->screen.press("?CANCEL:2");
    EXPECT_EQ(1, this->runProgram()) << "no database to open";
    EXPECT_EQ((std::vector<std::string>{"Credentials_MySQL"}), this->screen.opened());
    ASSERT_FALSE(this->screen.messages().empty());
    EXPECT_EQ(core::Icon::Hand, this->screen.messages().back().message.icon) << this->messageTexts().back();
    EXPECT_FALSE(std::filesystem::exists(this->settingsFile())) << "nothing was written";
}

TYPED_TEST(PortalStart, AnAgendaThatCannotBeOpenedIsReportedAndNotCountedAsOpen) { this->cannotOpen("VarAgenda"); }

TYPED_TEST(PortalStart, ADirectoryThatCannotBeOpenedIsReportedAndNotCountedAsOpen) {
    this->cannotOpen("VarDirectorio");
}

TYPED_TEST(PortalStart, ClosingTheSignInEndsTheProgramWithoutItsWindow) {
    this->writeCredentials();
    this->screen.closeWindow();
    EXPECT_EQ(0, this->runProgram());
    EXPECT_EQ((std::vector<std::string>{"Iniciar sesión"}), this->screen.opened());
    EXPECT_EQ(3, core::GLOBALRESPONSE);
}

TYPED_TEST(PortalStart, CancelLeavesTheSettingsAsTheyWereAndAcceptWritesThem) {
    this->writeCredentials();
    this->start();
    const std::string before = this->fileText();
    const std::string server = common::DCT.SERVER_MYSQL, database = common::DCT.DATABASE_MYSQL;
    const std::string owner = common::DCT.OWNER;

    this->screen.type("?DCT:SERVER_MYSQL", "otro.servidor").type("?DCT:DATABASE_MYSQL", "otra").press("?CANCEL:2");
    RunCredentials_MySQL();
    EXPECT_EQ(before, this->fileText());
    EXPECT_EQ(server, common::DCT.SERVER_MYSQL) << "what was typed is forgotten";
    EXPECT_EQ(database, common::DCT.DATABASE_MYSQL);
    EXPECT_EQ(owner, common::DCT.OWNER);
    EXPECT_EQ(core::RequestCancelled, core::GLOBALRESPONSE);

    this->screen.type("?DCT:PORT_MYSQL", "123456")
        .type("?DCT:USER_MYSQL", "ana;x")
        .type("?DCT:PASSWORD_MYSQL", "nueva")
        .press("?ACEPTAR");
    RunCredentials_MySQL();
    EXPECT_EQ("12345", this->setting("port")) << "the entry takes five characters";
    EXPECT_EQ("ana;x", this->setting("user"));
    EXPECT_EQ(data::parseConnectionString(common::DCT.OWNER).user, "ana;x");
    EXPECT_EQ(data::parseConnectionString(common::DCT.OWNER).port, "12345");
}

TYPED_TEST(PortalStart, TheStoredPasswordIsNeitherShownNorLostAndATypedOneReplacesIt) {
    this->writeCredentials();
    core::putProfile(this->settingsFile(), "Sistemas", "password", "s3creta");
    this->start();
    ASSERT_EQ("s3creta", common::DCT.PASSWORD_MYSQL);
    // the entry hides what is typed and starts empty; accepting without typing keeps the password
    this->screen
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.control("?DCT:PASSWORD_MYSQL").isPassword());
            EXPECT_EQ("", core::clipUtf8(w.control("?DCT:PASSWORD_MYSQL").contents()));
            EXPECT_EQ(std::string::npos, w.shownText("?DCT:PASSWORD_MYSQL").find("s3creta"));
        })
        .type("?DCT:DATABASE_MYSQL", "otra")
        .press("?ACEPTAR");
    RunCredentials_MySQL();
    EXPECT_EQ("s3creta", this->setting("password"));
    EXPECT_EQ("otra", this->setting("database"));
    EXPECT_EQ("s3creta", common::DCT.PASSWORD_MYSQL);
    EXPECT_EQ("s3creta", data::parseConnectionString(common::DCT.OWNER).password);

    // a password typed replaces it; one typed and then given up is forgotten
    this->screen.type("?DCT:PASSWORD_MYSQL", "otra").press("?CANCEL:2");
    RunCredentials_MySQL();
    EXPECT_EQ("s3creta", common::DCT.PASSWORD_MYSQL);
    this->screen.type("?DCT:PASSWORD_MYSQL", "nueva").press("?ACEPTAR");
    RunCredentials_MySQL();
    EXPECT_EQ("nueva", this->setting("password"));
    EXPECT_EQ("nueva", common::DCT.PASSWORD_MYSQL);
    EXPECT_EQ("nueva", data::parseConnectionString(common::DCT.OWNER).password);
}

// The six database settings are saved as one replacement of the settings file: when the file
// cannot take them (a link planted in its place, a password with a line break), none of them is
// written, the connection in use stays, the reason is shown and the window stays open.
TYPED_TEST(PortalStart, SettingsTheFileCannotTakeAreNeitherWrittenNorApplied) {
    this->writeCredentials();
    this->start();
    const std::filesystem::path real = this->folder_ / "real.ini";
    const std::string cannot =
        "No se pudo guardar la configuración de la base de datos en el archivo " + this->settingsFile().string() + ": ";
    struct Case {
        const char* what;
        bool link;
        const char* password;
        std::string said;
    };
    const Case cases[] = {
        {"a link in the file's place", true, "nueva",
         cannot + "es un enlace simbólico, y no se escribe a través de un enlace."},
        {"a password with a line break", false, "nueva\nserver=x",
         cannot + "el valor de la clave password tiene un salto de línea."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.link) {
            std::filesystem::rename(this->settingsFile(), real);
            std::filesystem::create_symlink(real, this->settingsFile());
        }
        const std::string before = this->fileText();
        const std::string owner = data::owner();
        const std::size_t shown = this->screen.messages().size();
        this->screen.type("?DCT:DATABASE_MYSQL", "otra")
            .type("?DCT:PASSWORD_MYSQL", c.password)
            .press("?ACEPTAR")
            .press("?CANCEL:2");
        RunCredentials_MySQL();
        EXPECT_EQ(0u, this->screen.remaining()) << "the window stayed open for Cancelar";
        EXPECT_EQ(before, this->fileText());
        EXPECT_EQ(owner, data::owner()) << "not applied";
        EXPECT_EQ(c.link, std::filesystem::is_symlink(this->settingsFile()));
        ASSERT_EQ(shown + 1, this->screen.messages().size());
        EXPECT_EQ(c.said, this->screen.messages().back().message.text);
        if (c.link) {
            std::filesystem::remove(this->settingsFile());
            std::filesystem::rename(real, this->settingsFile());
        }
    }
}

// The files that hold secrets are readable by their owner only, whatever the umask: the embedded
// database (the SMS and notification passwords, the mirrors' passwords) with its write-ahead log
// and shared-memory files, and a settings file that holds the database password even when an
// earlier write left it readable by others.
TYPED_TEST(PortalStart, TheFilesThatHoldSecretsAreReadableByTheirOwnerOnly) {
    const mode_t previous = ::umask(022);
    this->startSeeded();
    if (this->settings_.password.empty()) core::putProfile(this->settingsFile(), "Sistemas", "password", "s3creta");
    ASSERT_EQ(0, ::chmod(this->settingsFile().c_str(), 0644));
    // the sign-in's language switch writes the settings file
    this->screen.press("?TRANSLATE").press("?SPANISH").closeWindow();
    RunLogin();
    auto modeOf = [](const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(0, ::stat(p.c_str(), &st)) << p;
        return st.st_mode & 0777u;
    };
    EXPECT_EQ("0", this->setting("language")) << "the switch wrote the file";
    EXPECT_EQ(0600u, modeOf(this->settingsFile()));
    if (TypeParam::kind == Backend::Sqlite) {
        const auto db = this->folder_ / (this->settings_.database + ".sqlite");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            auto p = db;
            p += suffix;
            EXPECT_EQ(0600u, modeOf(p)) << p;
        }
    }
    ::umask(previous);
}

// Before anyone signs in, Ctrl+M opens the database settings only while they are missing or the
// database cannot be reached; a complete setup that answers is changed only by a signed-in user
// with access to the user maintenance (the one signed in before a change of user).
TYPED_TEST(PortalStart, CtrlMInTheSignInOpensTheSettingsOnlyWhenTheyCannotServeOrForAUserWhoMayChangeThem) {
    this->startSeeded();
    this->addUser("ANA", "clave1");  // no access to the user maintenance
    const std::string refused =
        "Solo un usuario con acceso al mantenimiento de usuarios puede cambiar la configuración de la base de "
        "datos.|Inicie la sesión con ese usuario, pulse Alt+U (cambio de usuario) y luego Ctrl+M.";
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool opens;
    };
    const std::string database = common::DCT.DATABASE_MYSQL, port = common::DCT.PORT_MYSQL;
    const Case cases[] = {
        {"complete and reachable, nobody signed in", [] {}, false},
        {"a setting missing", [] { common::DCT.DATABASE_MYSQL.clear(); }, true},
        {"the database cannot be reached",
         [] {
             // a file that is not there, or a port nobody listens on
             static const std::string nowhere[] = {"no-existe", "1"};
             if (TypeParam::kind == Backend::Sqlite) common::DCT.DATABASE_MYSQL = nowhere[0];
             else common::DCT.PORT_MYSQL = nowhere[1];
         },
         true},
        {"signed in with the right", [] { common::GLO.CODUSER = "KAVP"; }, true},
        {"signed in without the right", [] { common::GLO.CODUSER = "ANA"; }, false},
    };
    for (const Case& c : cases) {
        common::DCT.DATABASE_MYSQL = database;
        common::DCT.PORT_MYSQL = port;
        common::GLO.CODUSER = "";
        c.setUp();
        const std::size_t before = this->screen.messages().size();
        this->screen.key(ui::Ctrl(ui::charKey('M')));
        if (c.opens) this->screen.press("?CANCEL:2");
        this->screen.closeWindow();
        const std::size_t openedBefore = this->screen.opened().size();
        EXPECT_EQ(0, RunLogin()) << c.what;
        const auto& shown = this->screen.opened();
        const bool opened = std::count(shown.begin() + openedBefore, shown.end(), "Credentials_MySQL") > 0;
        EXPECT_EQ(c.opens, opened) << c.what;
        const auto texts = this->messageTexts();
        EXPECT_EQ(c.opens ? 0 : 1, std::count(texts.begin() + before, texts.end(), refused)) << c.what;
        EXPECT_EQ(0, this->screen.remaining()) << c.what;
    }
}

// A change of driver, server, port or user needs the database password typed again: the stored
// one is never sent to another host. Until it is typed nothing is written or connected; the
// database alone may change with the password kept, and the embedded database needs none.
TYPED_TEST(PortalStart, TheStoredPasswordIsNotSentToAnotherHost) {
    const data::ConnectionSettings stored{"MariaDB Unicode", "db.empresa.local", "empresa", "tel", "s3creta", "3306"};
    const std::string retype = "Cambió el driver, el servidor, el puerto o el usuario de la base de datos: indique "
                               "de nuevo la clave.";
    struct Case {
        const char* control;
        const char* value;
        std::function<void(data::ConnectionSettings&)> expect;
    };
    const Case cases[] = {
        {"?DCT:DRIVER_MYSQL", "MySQL ODBC 8.0", [](auto& s) { s.driver = "MySQL ODBC 8.0"; }},
        {"?DCT:SERVER_MYSQL", "otro.servidor", [](auto& s) { s.server = "otro.servidor"; }},
        {"?DCT:PORT_MYSQL", "3307", [](auto& s) { s.port = "3307"; }},
        {"?DCT:USER_MYSQL", "otro", [](auto& s) { s.user = "otro"; }},
    };
    auto store = [&] {
        for (const auto& [key, value] : {std::pair{"driver", stored.driver}, {"server", stored.server},
                                         {"database", stored.database}, {"user", stored.user},
                                         {"password", stored.password}, {"port", stored.port}})
            ASSERT_TRUE(core::putProfile(this->settingsFile(), "Sistemas", key, value));
        LeeCredenciales();
    };
    this->start();
    for (const Case& c : cases) {
        store();
        const std::string fileBefore = this->fileText();
        const std::string ownerBefore = data::owner();
        const std::size_t before = this->screen.messages().size();
        // accepted without the password: refused, the window stays open; then typed
        this->screen.type(c.control, c.value)
            .press("?ACEPTAR")
            .inspect([&](ui::Window&) {
                EXPECT_EQ(fileBefore, this->fileText()) << c.control;
                EXPECT_EQ(ownerBefore, data::owner()) << c.control;
            })
            .type("?DCT:PASSWORD_MYSQL", "nueva")
            .press("?ACEPTAR");
        RunCredentials_MySQL();
        ASSERT_EQ(before + 1, this->screen.messages().size()) << c.control;
        EXPECT_EQ(retype, this->screen.messages().back().message.text);
        data::ConnectionSettings expected = stored;
        c.expect(expected);
        expected.password = "nueva";
        EXPECT_EQ(data::connectionString(expected), data::owner()) << c.control;
        EXPECT_EQ("nueva", this->setting("password")) << c.control;
        EXPECT_EQ(0, this->screen.remaining()) << c.control;
    }

    // the database alone: the password stays
    store();
    this->screen.type("?DCT:DATABASE_MYSQL", "otra").press("?ACEPTAR");
    RunCredentials_MySQL();
    data::ConnectionSettings expected = stored;
    expected.database = "otra";
    EXPECT_EQ(data::connectionString(expected), data::owner());

    // the embedded database: no password to type, and the server's is not kept
    this->screen.type("?DCT:DRIVER_MYSQL", "SQLite").type("?DCT:DATABASE_MYSQL", "empresa").press("?ACEPTAR");
    RunCredentials_MySQL();
    EXPECT_EQ("", data::parseConnectionString(data::owner()).password);
    EXPECT_EQ("", this->setting("password"));
    EXPECT_EQ("SQLite", this->setting("driver"));
}

}  // namespace ordanel::testing
