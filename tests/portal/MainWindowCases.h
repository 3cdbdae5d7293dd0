// Cases of the portal's tile window: rights on the tiles, the launches with the signed-in user,
// the change of user and the end of the program, for every backend the including file names in
// PortalBackends.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "common/HandOver.h"
#include "common/RuntimeTexts.h"
#include "platform/core/Picture.h"
#include "platform/services/ReportFormatter.h"
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"
#include "tests/support/BuildVersion.h"

namespace ordanel::testing {

template <typename B>
class PortalTileWindow : public PortalFixture<B> {
protected:
    // A user who may start only the payroll program, and may not see banks nor use the user
    // maintenance.
    void addPayrollUser() {
        this->addUser("ANA", "Secreta", [](SecUsuML_Record& SEC) {
            SEC.ACCNOMYUX = 1;
            for (auto* right : {&SEC.ACCCLIENTES, &SEC.ACCCXC, &SEC.ACCPROVEEDORES, &SEC.ACCCXP, &SEC.ACCPRODUCTOS})
                *right = 1;
        });
    }
    void leave() { this->screen.press("?PANEL1").yes(); }
};
TYPED_TEST_SUITE(PortalTileWindow, PortalBackends);

TYPED_TEST(PortalTileWindow, TheTilesFollowTheSignedInUsersRights) {
    this->startSeeded();
    this->addPayrollUser();
    this->signIn("ANA", "Secreta");
    this->screen
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?BUTTON2"));
            EXPECT_FALSE(w.isUsable("?BUTTON2")) << "the administrative tile stays, its button disabled";
            EXPECT_FALSE(w.isShown("?BUTTON62"));
            EXPECT_FALSE(w.isShown("?STRING23:2")) << "no accounting tile at all";
            EXPECT_TRUE(w.isUsable("?BUTTON3"));
            EXPECT_TRUE(w.isShown("?STRING24"));
            EXPECT_FALSE(w.isShown("?STRING24:8")) << "no banks";
            EXPECT_EQ("ANA", w.shownText("?LOC:USUARIO"));
        })
        .press("?BUTTON4");
    // a change of user (Alt+U) to one with every right shows what the first could not see
    this->screen.key(ui::Alt(ui::charKey('U')));
    this->signIn("KAVP", "KAVP");
    this->screen.inspect([](ui::Window& w) {
        EXPECT_TRUE(w.isUsable("?BUTTON2"));
        EXPECT_TRUE(w.isShown("?BUTTON62"));
        EXPECT_TRUE(w.isShown("?STRING24:8"));
        EXPECT_EQ("KAVP", w.shownText("?LOC:USUARIO"));
    });
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    ASSERT_EQ(2u, this->screen.messages().size()) << "the refusal, then the exit question";
    EXPECT_EQ("Ud. no tiene acceso al mantenimiento de usuarios.", this->screen.messages()[0].message.text);
    EXPECT_EQ("Mensaje al Usuario", this->screen.messages()[0].message.caption);
    EXPECT_TRUE(this->launches.empty());
}

TYPED_TEST(PortalTileWindow, EachTileStartsItsProgramWithTheUserAsSignedIn) {
    this->startSeeded();
    this->signIn("kavp", "kavp");
    this->screen.press("?BUTTON2").press("?BUTTON62").press("?BUTTON3").press("?BUTTON2");
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    ASSERT_EQ(4u, this->launches.size());

    // the administrative program: the user through its standard input, nothing on the command line
    const Launch& adm = this->launches[0];
    EXPECT_NE(std::string::npos, adm.program.find("Calvento")) << adm.program;
    EXPECT_TRUE(adm.args.empty());
    ASSERT_TRUE(adm.options.standardInput.has_value());
    const auto handed = common::decodeHandOver(*adm.options.standardInput);
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ("KAVP", handed->user);
    EXPECT_EQ("kavp", handed->password) << "the password as typed at sign-in";
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"TELMARIS_TRASPASO", "stdin"}}),
              adm.options.environment);

    // the accounting and payroll programs read their command lines
    EXPECT_NE(std::string::npos, this->launches[1].program.find("TCon"));
    EXPECT_NE(std::string::npos, this->launches[1].program.find("CalventoContab"));
    EXPECT_EQ((std::vector<std::string>{"KAVP", "kavp,0,1"}), this->launches[1].args);
    EXPECT_NE(std::string::npos, this->launches[2].program.find("CalventoNomina"));
    EXPECT_EQ((std::vector<std::string>{"KAVP", "kavp,1"}), this->launches[2].args);
    EXPECT_FALSE(this->launches[1].options.standardInput.has_value());
    // the portal stays open: the same program can be started again
    EXPECT_EQ(adm.options.standardInput, this->launches[3].options.standardInput);
}

TYPED_TEST(PortalTileWindow, AProgramThatCannotBeStartedGivesAMessage) {
    this->startSeeded();
    resetLauncher();  // the real launcher: no accounting program in this folder
    setSuiteProgramFolders({this->folder_});
    this->signIn("KAVP", "KAVP");
    this->screen.press("?BUTTON62");
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    ASSERT_EQ(2u, this->screen.messages().size());
    const auto& m = this->screen.messages()[0].message;
    EXPECT_EQ("Mensaje de Error", m.caption);
    EXPECT_EQ(0u, m.text.rfind("No se pudo iniciar el programa", 0)) << m.text;
    EXPECT_NE(std::string::npos, m.text.find("CalventoContab")) << m.text;
}

// The payroll program gets the password on its command line: one that only the PATH knows is
// never started in its place.
TYPED_TEST(PortalTileWindow, AProgramOnThePathButNotInTheSuiteFoldersIsNotStarted) {
    this->startSeeded();
    resetLauncher();
    setSuiteProgramFolders({this->folder_});
    const auto elsewhere = this->folder_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const auto mark = this->folder_ / "started";
    {
        std::ofstream script(elsewhere / "CalventoNomina");
        script << "#!/bin/sh\necho \"$@\" > '" << mark.string() << "'\n";
    }
    std::filesystem::permissions(elsewhere / "CalventoNomina", std::filesystem::perms::owner_all);
    const std::string oldPath = env("PATH");
    ::setenv("PATH", (elsewhere.string() + ":" + oldPath).c_str(), 1);
    this->signIn("KAVP", "KAVP");
    this->screen.press("?BUTTON3");
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(2u, this->screen.messages().size()) << "the failed start, then the exit question";
    const auto& m = this->screen.messages()[0].message;
    EXPECT_EQ(0u, m.text.rfind("No se pudo iniciar el programa", 0)) << m.text;
    EXPECT_FALSE(std::filesystem::exists(mark)) << "the program on the PATH was started";
}

// The administrative program gets the password on its standard input: it comes from the program
// folder, and one planted in the folder the portal happens to start in never runs.
TYPED_TEST(PortalTileWindow, AProgramPlantedInTheCurrentFolderIsNotStarted) {
    this->startSeeded();
    resetLauncher();
    const auto here = this->folder_ / "aqui", programs = this->folder_ / "programas";
    auto program = [](const std::filesystem::path& p, const std::filesystem::path& mark) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\ncat > '" << mark.string() << "'\n";
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    };
    program(here / "TAdm" / "Calvento", this->folder_ / "plantado");
    program(programs / "TAdm" / "Calvento", this->folder_ / "iniciado");
    services::setProgramFolder(programs);
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(here);
    EXPECT_EQ(programs / "TAdm" / "Calvento", suiteProgram("TAdm", "Calvento.exe"));
    this->signIn("KAVP", "KAVP");
    this->screen.press("?BUTTON2");
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    std::filesystem::current_path(saved);
    services::setProgramFolder({});
    // the program is not waited for: it is given a moment to read its standard input
    for (int i = 0; i < 200 && !std::filesystem::exists(this->folder_ / "iniciado"); ++i) ::usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(this->folder_ / "iniciado"));
    EXPECT_FALSE(std::filesystem::exists(this->folder_ / "plantado")) << "the program of the current folder ran";
}

TYPED_TEST(PortalTileWindow, ACancelledChangeOfUserEndsTheProgramAfterItsMessage) {
    this->startSeeded();
    this->signIn("KAVP", "KAVP");
    this->screen.key(ui::Alt(ui::charKey('U'))).closeWindow();
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_EQ((std::vector<std::string>{"No seleccionó un nuevo usuario, el programa finalizará."}),
              this->messageTexts());
    EXPECT_EQ(3, core::GLOBALRESPONSE);
}

TYPED_TEST(PortalTileWindow, AnsweringNoToTheExitQuestionLeavesTheWindowAsItWas) {
    this->startSeeded();
    this->signIn("KAVP", "KAVP");
    this->screen.press("?BUTTON54")
        .press("?PANEL1")
        .no()
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?GROUP4"));
            EXPECT_TRUE(w.isShown("?BUTTON64"));
        })
        .press("?BUTTON64")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?GROUP4")); });
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    ASSERT_EQ(2u, this->screen.messages().size());
    const auto& m = this->screen.messages()[0].message;
    EXPECT_EQ("¿Seguro desea salir de la aplicación?", m.text);
    EXPECT_EQ("Pregunta", m.caption);
    EXPECT_EQ(core::Icon::Question, m.icon);
    EXPECT_EQ(2, m.defaultButton);
    EXPECT_EQ(3, core::GLOBALRESPONSE);
}

TYPED_TEST(PortalTileWindow, WhileTheReportDesktopRunsClosingAsksItToCloseDownAndTheWindowStays) {
    this->startSeeded();
    auto& FRB = services::FRB();
    int asked = 0;
    FRB.DESKTOPTHREAD = 4;
    FRB.postCloseDown = [&] {
        ++asked;
        FRB.DESKTOPTHREAD = 0;
    };
    this->signIn("KAVP", "KAVP");
    this->screen.closeWindow().inspect([](ui::Window& w) { EXPECT_TRUE(w.isOpen()); }).closeWindow();
    EXPECT_TRUE(RunMain_Administrativo());
    FRB.postCloseDown = nullptr;
    FRB.DESKTOPTHREAD = 0;
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(this->screen.messages().empty());
}

// The whole date in one language: the weekday and the month both Spanish, or both English.
TYPED_TEST(PortalTileWindow, TheStatusBarNamesTheDayInTheUsersLanguage) {
    static const char* spanish[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
    static const char* english[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* meses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto zoneBegins = [](const char* const* days, const char* const* monthNames) {
        return [days, monthNames](ui::Window& w) {
            const std::int32_t today = core::today();
            const core::Ymd d = core::ymdFromDate(today);
            const std::string day = (d.day < 10 ? " " : "") + std::to_string(d.day);
            EXPECT_EQ(std::string(days[core::weekday(today)]) + ", " + day + " " + monthNames[d.month - 1] + " " +
                          std::to_string(d.year),
                      w.statusText(4));
            EXPECT_FALSE(w.statusText(5).empty());
        };
    };
    this->startSeeded();
    this->signIn("KAVP", "KAVP");
    this->screen.tick().inspect(zoneBegins(spanish, meses));
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());

    this->screen.press("?TRANSLATE").press("?ENGLISH");
    this->signIn("KAVP", "KAVP");
    this->screen.tick().inspect(zoneBegins(english, months));
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

TYPED_TEST(PortalTileWindow, TheSignInAndTheTilesShowTheBuildsVersion) {
    const auto version = testsupport::declaredVersion();
    ASSERT_TRUE(version) << "the version is declared once, in the top CMakeLists.txt";
    auto shown = [&version](ui::Window& w) {
        EXPECT_EQ(core::clipUtf8(w.control("?LOC:VERSION").contents()), *version) << w.title();
    };
    this->startSeeded();
    this->screen.inspect(shown);
    this->signIn("KAVP", "KAVP");
    this->screen.inspect(shown);
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

// The suite's locale file, when the folder has one, gives the runtime its texts once the window opens.
TYPED_TEST(PortalTileWindow, TheLocaleFileOfTheFolderGivesTheRuntimeItsTexts) {
    this->startSeeded();
    {
        std::ofstream env(this->folder_ / "Telmaris.Env");
        env << "CLAMON=M01,M02,M03,M04,M05,M06,M07,M08,M09,M10,M11,M12\n";
    }
    this->signIn("KAVP", "KAVP");
    this->screen.tick().inspect([](ui::Window& w) {
        const int month = core::ymdFromDate(core::today()).month;
        const std::string name = std::string(month < 10 ? "M0" : "M1") + std::to_string(month % 10);
        EXPECT_NE(std::string::npos, w.statusText(4).find(name)) << w.statusText(4);
    });
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    common::installRuntimeTexts();
}

TYPED_TEST(PortalTileWindow, EnglishChosenAtTheSignInGivesEnglishTiles) {
    this->startSeeded();
    this->screen.press("?TRANSLATE").press("?ENGLISH");
    this->signIn("KAVP", "KAVP");
    this->screen.inspect([](ui::Window& w) {
        EXPECT_EQ("Invoice Management", w.control("?STRING23").text());
        EXPECT_EQ("Sun", w.control("?STRDOM").text());
    });
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

// The tiles' rights as one table: for each right taken away from a user with every right, the
// tile controls it hides, the tile buttons it disables and the refusal the users tile gives.
TYPED_TEST(PortalTileWindow, EachRightHidesOrDisablesItsTileControls) {
    struct Row {
        const char* what;
        std::function<void(SecUsuML_Record&)> user;
        std::set<std::string> hidden;
        std::set<std::string> disabled;
        bool usersRefused = false;
    };
    const std::set<std::string> accounting = {"?IMAGECONTABILIDAD", "?STRING23:2", "?STRING24:12",
                                              "?STRING24:13",       "?STRING24:14", "?BUTTON62"};
    const std::set<std::string> payroll = {"?IMAGENOMINA", "?STRING23:3", "?STRING24:15",
                                           "?STRING24:16", "?STRING24:17", "?BUTTON3"};
    using S = SecUsuML_Record;
    const std::vector<Row> rows = {
        {"every right", [](S&) {}, {}, {}},
        {"no administrative program", [](S& u) { u.ACCADMYUX = 0; }, {}, {"?BUTTON2"}},
        {"no accounting program", [](S& u) { u.ACCCONTAB = 0; }, accounting, {}},
        {"no payroll program", [](S& u) { u.ACCNOMYUX = 0; }, payroll, {}},
        {"no users maintenance", [](S& u) { u.ACCEUSU = 0; }, {}, {}, true},
        {"no customers", [](S& u) { u.ACCCLIENTES = 0; }, {"?STRING24", "?STRING24:2"}, {}},
        {"customers 2", [](S& u) { u.ACCCLIENTES = 2; }, {"?STRING24", "?STRING24:2"}, {}},
        {"no receivables", [](S& u) { u.ACCCXC = 0; }, {"?STRING24:3"}, {}},
        {"no suppliers", [](S& u) { u.ACCPROVEEDORES = 0; }, {"?STRING24:4", "?STRING24:5"}, {}},
        {"no payables", [](S& u) { u.ACCCXP = 0; }, {"?STRING24:6"}, {}},
        {"no products", [](S& u) { u.ACCPRODUCTOS = 0; }, {"?STRING24:7"}, {}},
        {"no banks", [](S& u) { u.ACCBANCOS = 0; }, {"?STRING24:8"}, {}},
    };
    // The controls of the administrative, accounting, payroll and users tiles.
    std::set<std::string> tiles = {"?IMAGEADMINISTRATIVO", "?STRING23", "?STRING24", "?BUTTON2",
                                   "?IMAGEUSUARIOS",       "?STRING24:9", "?STRING24:10", "?BUTTON4"};
    for (int i = 2; i <= 8; ++i) tiles.insert("?STRING24:" + std::to_string(i));
    tiles.insert(accounting.begin(), accounting.end());
    tiles.insert(payroll.begin(), payroll.end());

    // Each module caption, so that a right hides the caption of its own module.
    const std::map<std::string, std::string> captions = {
        {"?STRING24", "clientes"},           {"?STRING24:2", "ventas"},     {"?STRING24:3", "cuentas por cobrar"},
        {"?STRING24:4", "proveedores"},      {"?STRING24:5", "compras"},    {"?STRING24:6", "cuentas por pagar"},
        {"?STRING24:7", "productos y servicios"}, {"?STRING24:8", "bancos"}, {"?STRING24:12", "cuentas"},
        {"?STRING24:13", "comprobantes"},    {"?STRING24:14", "informes financieros"},
        {"?STRING24:15", "colaboradores"},   {"?STRING24:16", "conceptos"}, {"?STRING24:17", "pagos"},
    };

    this->startSeeded();
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string code = "U" + std::to_string(++n);
        this->addUser(code, "clave1", [&row](SecUsuML_Record& SEC) {
            const data::TableDecl& d = SecUsuML.decl();
            auto* rec = reinterpret_cast<unsigned char*>(&SEC);
            for (int f = 1; f <= static_cast<int>(d.fields.size()); ++f)
                if (d.field(f).type == data::FieldType::Byte) data::setFieldInt(d.field(f), rec, 1);
            SEC.VENCE = 0;
            row.user(SEC);
        });
        this->signIn(code, "clave1");
        std::set<std::string> hidden, disabled;
        this->screen.inspect([&](ui::Window& w) {
            for (const auto& [c, text] : captions) EXPECT_EQ(w.control(c).text(), text) << c;
            for (const auto& c : tiles) {
                if (!w.isShown(c)) hidden.insert(c);
                else if (!w.isUsable(c)) disabled.insert(c);
            }
        });
        if (row.usersRefused) this->screen.press("?BUTTON4");
        this->leave();
        const std::size_t before = this->screen.messages().size();
        EXPECT_TRUE(RunMain_Administrativo());
        EXPECT_EQ(hidden, row.hidden);
        EXPECT_EQ(disabled, row.disabled);
        std::vector<std::string> shown;
        for (std::size_t i = before; i < this->screen.messages().size(); ++i)
            shown.push_back(this->screen.messages()[i].message.text);
        ASSERT_EQ(shown.size(), row.usersRefused ? 2u : 1u) << "the refusal, then the exit question";
        if (row.usersRefused) {
            EXPECT_EQ(shown.front(), "Ud. no tiene acceso al mantenimiento de usuarios.");
        }
    }
    EXPECT_TRUE(this->launches.empty());
}

}  // namespace ordanel::testing
