// Cases of the portal's tile window: rights on the tiles, the launches with the signed-in user,
// the change of user and the end of the program, for every backend the including file names in
// PortalBackends.
#pragma once

#include "common/HandOver.h"
#include "common/RuntimeTexts.h"
#include "platform/services/ReportFormatter.h"
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"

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

TYPED_TEST(PortalTileWindow, TheStatusBarNamesTheDayInEnglish) {
    this->startSeeded();
    this->signIn("KAVP", "KAVP");
    this->screen.tick().inspect([](ui::Window& w) {
        static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        const std::string zone = w.statusText(4);
        EXPECT_EQ(0u, zone.rfind(std::string(days[core::weekday(core::today())]) + ", ", 0)) << zone;
        EXPECT_FALSE(w.statusText(5).empty());
    });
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

}  // namespace ordanel::testing
