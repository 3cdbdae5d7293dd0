// The cases of the administrative program's sign-in window: passwords and their expiry, the
// deferrals, the secret question and the on-screen keyboard, and the passwords the sign-in and the
// user form write into the payroll and accounting users. Included by the SQLite and the MariaDB
// test programs, each with its own ShellTest fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "admin/shell/Login.h"
#include "admin/shell/Usuarios.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "dictionary/Parties.h"
#include "tests/support/FaultyConnection.h"
#include "tests/admin/shell/ShellCaseSupport.h"

using common::DCT;
using common::GLO;
using ui::Window;

// ---------------------------------------------------------------------------------------------
// Sign-in window

TEST_F(ShellTest, SignInComparesPasswordsWithoutCaseOrTrailingBlanksAndKeepsTheStoredCode) {
    seedCompany();
    addUser("ADMIN", "Secreto  ", [](SecUsuML_Record& SEC) {
        SEC.VALCLIENTE = "C123456789012345678901234";  // 25 characters
        SEC.ACTUALIZACAJA = 1;
        SEC.OBSERVACIONFAC = 1;
    });
    signIn(screen, "admin", "SECRETO");
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_EQ(GLO.CODUSER.str(), "ADMIN") << "the signed-in user is the user as stored, not as typed";
    EXPECT_EQ(DCT.VALCLIENTE.str(), "C123456789012345678901234");
    EXPECT_EQ(DCT.USACAJA, 1);
    EXPECT_EQ(GLO.OBSERVACION, 1);
    EXPECT_EQ(GLO.ENTER, 1);
    EXPECT_EQ(DCT.FECHAPROCESO, core::today());
    EXPECT_TRUE(screen.messages().empty()) << messages().front();
    ASSERT_FALSE(screen.sounds().empty()) << "the sign-in that admits sounds its default beep";
    EXPECT_EQ(screen.sounds().back(), ui::Sound::Default);
}

TEST_F(ShellTest, FourWrongPasswordsThenTheRightOneAdmit) {
    seedCompany();
    addUser("ANA", "clave1");
    screen.type("?GLO:CODUSER", "ANA");
    for (int i = 0; i < 4; ++i) screen.type("?LOC:CLAVE", "mala" + std::to_string(i)).press("?BUTTON1");
    screen.type("?LOC:CLAVE", "clave1").press("?BUTTON1");
    EXPECT_EQ(calvento::Login(), 1);
    int wrong = 0;
    for (const auto& m : screen.messages()) wrong += m.message.text == "Clave desconocida";
    EXPECT_EQ(wrong, 4);
}

// Typed key by key, as a person does: after "Clave desconocida" the wrong password stands selected
// in its entry, so the password typed again replaces it.
TEST_F(ShellTest, APasswordRetypedAfterARefusalReplacesTheWrongOne) {
    seedCompany();
    addUser("ANA", "clave1");
    screen.type("?GLO:CODUSER", "ANA").focus("?LOC:CLAVE");
    for (char ch : std::string("MALA")) screen.key(ui::charKey(ch));
    screen.press("?BUTTON1").inspect([](Window& w) { EXPECT_EQ(w.focus(), w.feq("?LOC:CLAVE")); });
    for (char ch : std::string("CLAVE1")) screen.key(ui::charKey(ch));
    screen.press("?BUTTON1");
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de Advertencia: Clave desconocida"}));
}

TEST_F(ShellTest, TheFifthWrongPasswordEndsTheWindow) {
    seedCompany();
    addUser("ANA", "clave1");
    screen.type("?GLO:CODUSER", "ANA");
    for (int i = 0; i < 5; ++i) screen.type("?LOC:CLAVE", "mala").press("?BUTTON1");
    screen.type("?LOC:CLAVE", "clave1").press("?BUTTON1");
    EXPECT_EQ(calvento::Login(), 0);
    EXPECT_TRUE(shownText(" Número de intentos excedido. Cancelando programa...."));
    EXPECT_TRUE(screen.stack().empty());
    EXPECT_EQ(screen.remaining(), 2u) << "the right password that would follow is never taken";
}

TEST_F(ShellTest, AnUnknownUserIsToldAndNothingIsLoaded) {
    seedCompany();
    addUser("ANA", "clave1", [](SecUsuML_Record& SEC) { SEC.VALCLIENTE = "CLIENTE-ANA"; });
    screen.type("?GLO:CODUSER", "NADIE").type("?LOC:CLAVE", "clave1").press("?BUTTON2");
    EXPECT_EQ(calvento::Login(), 0);
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(screen.messages().front().message.text, " Ud. no está registrado como usuario.");
    EXPECT_EQ(screen.messages().front().message.caption, "Mensaje de Advertencia");
    ASSERT_FALSE(screen.sounds().empty());
    EXPECT_EQ(screen.sounds().front(), ui::Sound::Exclamation);
}

TEST_F(ShellTest, RightsAreLoadedOnlyAfterThePasswordIsChecked) {
    seedCompany();
    addUser("ANA", "clave1", [](SecUsuML_Record& SEC) { SEC.VALCLIENTE = "CLIENTE-ANA"; });
    screen.type("?GLO:CODUSER", "ANA").type("?LOC:CLAVE", "otra").press("?BUTTON1").press("?BUTTON2");
    EXPECT_EQ(calvento::Login(), 0);
    EXPECT_TRUE(DCT.VALCLIENTE.empty()) << "a user found but not admitted leaves the session rights alone";
}

TEST_F(ShellTest, ThePasswordExpiresOnTheDayItsPeriodEnds) {
    seedCompany();
    addUser("DIA", "clave1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 30;
        SEC.FECCLAVE = daysAgo(29);
    });
    addUser("VENCIDO", "clave1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 30;
        SEC.FECCLAVE = daysAgo(30);
    });
    signIn(screen, "DIA", "clave1");
    EXPECT_EQ(calvento::Login(), 1) << "one day before the end the password still holds";
    EXPECT_TRUE(screen.messages().empty());

    signIn(screen, "VENCIDO", "clave1");
    screen.no();
    EXPECT_EQ(calvento::Login(), 1) << "a deferral admits";
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Confirmación");
    EXPECT_EQ(user("VENCIDO").CONTADORVENCE, 1);
}

TEST_F(ShellTest, TheFifthDeferralIsTheLastThenAccessIsRefused) {
    seedCompany();
    addUser("ANA", "clave1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 10;
        SEC.FECCLAVE = daysAgo(40);
        SEC.CONTADORVENCE = 4;
    });
    signIn(screen, "ANA", "clave1");
    screen.no();
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_EQ(user("ANA").CONTADORVENCE, 5);

    signIn(screen, "ANA", "clave1");
    screen.no().press("?BUTTON2");
    EXPECT_EQ(calvento::Login(), 0) << "No no longer admits";
    EXPECT_TRUE(shownText("Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|"
                          "Desea Ud. cambiarla ahora."));
    EXPECT_EQ(user("ANA").CONTADORVENCE, 5);
}

TEST_F(ShellTest, AnExpiredPasswordChangedAtSignInAdmitsWithTheNewOne) {
    seedCompany();
    addUser("ANA", "vieja1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 10;
        SEC.FECCLAVE = daysAgo(40);
        SEC.CONTADORVENCE = 5;
    });
    signIn(screen, "ANA", "vieja1");
    screen.yes()
        .inspect([](Window& w) { EXPECT_EQ(w.title(), "Cambio de clave"); })
        .type("?LOC:NUEVA", "abc")
        .type("?LOC:CONFIRMA", "abc")
        .press("?OK")
        .type("?LOC:NUEVA", "nueva1")
        .type("?LOC:CONFIRMA", "NUEVA1")
        .press("?OK");
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_TRUE(shownText("La clave debe contener mínimo (4) caracteres."));
    const auto SEC = user("ANA");
    EXPECT_TRUE(common::passwordMatches("nueva1", SEC.CLAVE.str()));
    EXPECT_FALSE(common::passwordMatches("vieja1", SEC.CLAVE.str()));
    EXPECT_EQ(SEC.CONTADORVENCE, 0);
    EXPECT_EQ(SEC.FECCLAVE, core::today());
    EXPECT_EQ(SEC.CLAVE.str().find("NUEVA1"), std::string::npos) << "only the hash is stored";
}

// A change forced by an expired password sets another password: the one that ran out (in any letter
// case) is refused and nothing is written until the user gives a password of its own, whether it ran
// out by its days or by its deferrals. A change asked for while the password still holds may keep it.
TEST_F(ShellTest, AnExpiredPasswordIsNotTakenAgainAsTheNewOne) {
    const std::string refusal = "La nueva clave debe ser distinta de la clave que ha expirado.";
    struct Case {
        const char* what;
        int deferrals, changedDaysAgo;  // with SEC:VENCE 1, SEC:DIASVENCE 10
        bool refused;
    };
    const std::vector<Case> cases = {
        {"run out by its days", 0, 10, true},
        {"run out by its deferrals", 5, 0, true},
        {"still holding", 0, 9, false},
    };
    seedCompany();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = "USR" + std::to_string(++n);
        addUser(code, "vieja1", expiring(c.changedDaysAgo, c.deferrals));
        addMirrorRows(code, "VIEJA1");
        const std::size_t before = screen.messages().size();
        if (c.refused) {
            signIn(screen, code, "vieja1");
            screen.yes();
        } else {
            screen.type("?GLO:CODUSER", code).type("?LOC:CLAVE", "vieja1").focus("?BUTTON1").press("?MODIFICAR");
        }
        screen.type("?LOC:NUEVA", "VIEJA1").type("?LOC:CONFIRMA", "vieja1").press("?OK");
        if (c.refused) {
            screen
                .inspect([](Window& w) {
                    EXPECT_EQ(w.title(), "Cambio de clave") << "it stays open";
                    EXPECT_EQ(w.focus(), w.feq("?LOC:NUEVA"));
                })
                .type("?LOC:NUEVA", "nueva1")
                .type("?LOC:CONFIRMA", "nueva1")
                .press("?OK");
        }
        EXPECT_EQ(calvento::Login(), 1);
        EXPECT_EQ(screen.remaining(), 0u);
        std::vector<std::string> shown;
        for (std::size_t i = before; i < screen.messages().size(); ++i) shown.push_back(screen.messages()[i].message.text);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), refusal), c.refused ? 1 : 0) << lastMessage();
        const auto SEC = user(code);
        const std::string now = c.refused ? "NUEVA1" : "VIEJA1";
        EXPECT_TRUE(common::passwordMatches(now, SEC.CLAVE.str()));
        EXPECT_EQ(SEC.CONTADORVENCE, 0);
        EXPECT_EQ(mirrorPasswords(code), (std::pair<std::string, std::string>{now, now}));
    }
}

// A user's stored row may lack values its table's rules require and the sign-in never shows (a
// row brought from the legacy files: a blank detail level, appointment type 0, report zoom 0). The
// sign-in's writes of the row, the change an expired password asks for and a counted deferral, are
// not refused for them: the row gets the values the users form gives such a row ("Basico", 1, 75).
TEST_F(ShellTest, ASignInWritesAUserWhoseRowLacksValuesItsRulesRequire) {
    struct Lack {
        const char* name;
        std::function<void(SecUsuML_Record&)> blank;
        int zoom;  // the report zoom stored afterwards
    };
    const std::vector<Lack> lacks = {
        {"detail level blank", [](SecUsuML_Record& SEC) { SEC.PUBLICOPRIV = ""; }, 100},
        {"appointment type 0", [](SecUsuML_Record& SEC) { SEC.TIPODECITA = 0; }, 100},
        {"report zoom 0", [](SecUsuML_Record& SEC) { SEC.ZOMMRPTDEFAULT = 0; }, 75},
        {"all three",
         [](SecUsuML_Record& SEC) {
             SEC.PUBLICOPRIV = "";
             SEC.TIPODECITA = 0;
             SEC.ZOMMRPTDEFAULT = 0;
         },
         75},
    };
    seedCompany();
    int n = 0;
    for (const Lack& lack : lacks) {
        for (const bool change : {true, false}) {
            SCOPED_TRACE(std::string(lack.name) + (change ? ", changed" : ", deferred"));
            const std::string code = "USR" + std::to_string(++n);
            addUser(code, "vieja1", [&](SecUsuML_Record& SEC) {
                SEC.ZOMMRPTDEFAULT = 100;
                SEC.VENCE = 1;
                SEC.DIASVENCE = 10;
                SEC.FECCLAVE = daysAgo(40);
                // an expired password whose deferrals are used up must be changed
                SEC.CONTADORVENCE = change ? 5 : 0;
                lack.blank(SEC);
            });
            const std::size_t before = screen.messages().size();
            signIn(screen, code, "vieja1");
            if (change) screen.yes().type("?LOC:NUEVA", "nueva1").type("?LOC:CONFIRMA", "nueva1").press("?OK");
            else screen.no();
            EXPECT_EQ(calvento::Login(), 1);
            EXPECT_EQ(screen.messages().size(), before + 1) << "only the expiry question: " << lastMessage();
            EXPECT_EQ(screen.remaining(), 0u);
            const auto SEC = user(code);
            EXPECT_TRUE(common::passwordMatches(change ? "nueva1" : "vieja1", SEC.CLAVE.str()));
            EXPECT_EQ(SEC.CONTADORVENCE, change ? 0 : 1);
            EXPECT_EQ(SEC.PUBLICOPRIV.str(), "Basico");
            EXPECT_EQ(SEC.TIPODECITA, 1);
            EXPECT_EQ(SEC.ZOMMRPTDEFAULT, lack.zoom);
        }
    }
}

// Every way the sign-in writes a password (the change an expired password asks for, the change
// after the secret question) writes it into the user's payroll and accounting rows too, in
// capitals as those programs keep them; a user neither program knows gets no row.
TEST_F(ShellTest, APasswordChangedAtTheSignInReachesThePayrollAndAccountingUsers) {
    using Mirrors = std::pair<std::string, std::string>;
    seedCompany();
    addUser("ANA", "vieja1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 10;
        SEC.FECCLAVE = daysAgo(40);
        SEC.ACCPRE = "Color";
        SEC.ACCRES = common::hashPassword("azul");
    });
    addMirrorRows("ANA", "VIEJA1");
    addUser("LUIS", "vieja2", [](SecUsuML_Record& SEC) {
        SEC.ACCPRE = "Color";
        SEC.ACCRES = common::hashPassword("rojo");
    });
    signIn(screen, "ANA", "vieja1");
    screen.yes().type("?LOC:NUEVA", "nueva1").type("?LOC:CONFIRMA", "nueva1").press("?OK");
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_EQ(mirrorPasswords("ANA"), (Mirrors{"NUEVA1", "NUEVA1"}));

    for (const auto& [code, answer, nueva] : {std::tuple{"ANA", "azul", "verde1"}, std::tuple{"LUIS", "rojo", "verde2"}}) {
        screen.type("?GLO:CODUSER", code)
            .focus("?LOC:CLAVE")
            .press("?PREGUNTA")
            .type("?LOC:RESPUESTA", answer)
            .press("?OK")
            .type("?LOC:NUEVA", nueva)
            .type("?LOC:CONFIRMA", nueva)
            .press("?OK")
            .type("?LOC:CLAVE", nueva)
            .press("?BUTTON1");
        EXPECT_EQ(calvento::Login(), 1) << code;
    }
    EXPECT_EQ(mirrorPasswords("ANA"), (Mirrors{"VERDE1", "VERDE1"}));
    EXPECT_EQ(mirrorPasswords("LUIS"), (Mirrors{"<none>", "<none>"})) << "no rows made for a user they lack";
    EXPECT_TRUE(common::passwordMatches("verde2", user("LUIS").CLAVE.str()));
    EXPECT_TRUE(screen.messages().size() == 1u) << "only the expiry question";
}

// A password written at the sign-in and its payroll and accounting copies are one transaction:
// when a copy cannot be written, the user keeps the old password everywhere and is told. A user the
// payroll program knows cannot be given a password longer than it keeps.
TEST_F(ShellTest, APasswordChangeAtTheSignInIsWrittenEverywhereOrNowhere) {
    using Mirrors = std::pair<std::string, std::string>;
    seedCompany();
    addUser("ANA", "vieja1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 10;
        SEC.FECCLAVE = daysAgo(40);
    });
    addMirrorRows("ANA", "VIEJA1");
    data::Access(JDCONUSU).Open();
    const std::string accounting = data::file(JDCONUSU).fileName();
    data::Access(JDCONUSU).Close();
    testsupport::Faults faults;
    signIn(screen, "ANA", "vieja1");
    screen.yes()
        .type("?LOC:NUEVA", "nueve1234")
        .type("?LOC:CONFIRMA", "nueve1234")
        .press("?OK")
        .inspect([&faults, accounting](Window& w) {
            EXPECT_EQ(w.title(), "Cambio de clave");
            faults.refuseWritesTo(accounting);
        })
        .type("?LOC:NUEVA", "nueva1")
        .type("?LOC:CONFIRMA", "nueva1")
        .press("?OK")
        .inspect([](Window& w) { EXPECT_EQ(w.title(), "Cambio de clave") << "it stays open"; })
        .press("?CANCEL")
        .press("?BUTTON2");
    EXPECT_EQ(calvento::Login(), 0);
    EXPECT_EQ(faults.writesRefused(), 1);
    ASSERT_EQ(screen.messages().size(), 3u) << lastMessage();
    EXPECT_EQ(screen.messages()[1].message.text,
              "La clave debe contener máximo (8) caracteres, los que admite el sistema de nómina.");
    EXPECT_NE(screen.messages()[2].message.text.find("database or disk is full"), std::string::npos);
    EXPECT_TRUE(common::passwordMatches("vieja1", user("ANA").CLAVE.str()));
    EXPECT_EQ(mirrorPasswords("ANA"), (Mirrors{"VIEJA1", "VIEJA1"}));
}

// The user form: the last user who may maintain users keeps the right, whether unticked by hand or
// by the rules of "only invoicing"; a new password saved reaches the user's payroll and accounting
// rows in the same transaction.
TEST_F(ShellTest, TheUserFormKeepsTheLastMaintainerAndWritesThePasswordEverywhere) {
    using Mirrors = std::pair<std::string, std::string>;
    const std::string refusal =
        "No se puede quitar el acceso al mantenimiento de usuarios al último usuario que lo tiene: nadie podría "
        "administrar los usuarios.";
    seedCompany();
    addUser("ANA1", "vieja1", [](SecUsuML_Record& SEC) {
        SEC.DESCRIP = "Ana";
        SEC.ACCPRE = "Color";
        SEC.ACCRES = common::hashPassword("azul");
    });
    addMirrorRows("ANA1", "VIEJA1");
    screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .type("?SEC:CLAVE", "nueva1")
        .press("?TAB2")
        .press("?SEC:ACCEUSU")  // unticked by hand
        .press("?OK")
        .inspect([](Window& w) {
            EXPECT_EQ(w.title(), "Modificando Datos del Usuario") << "the form stays open";
            EXPECT_EQ(w.focus(), w.feq("?SEC:ACCEUSU"));
        })
        .press("?SEC:ACCEUSU")
        .press("?SEC:SOLOFAC")  // only invoicing takes the right with the other modules
        .press("?OK")
        .inspect([](Window& w) { EXPECT_EQ(w.title(), "Modificando Datos del Usuario"); })
        .press("?SEC:SOLOFAC")
        // the file maintenance and configurator boxes it cleared, which the right depends on
        .press("?SEC:ACCARC")
        .press("?SEC:ACCECON")
        .press("?SEC:ACCEUSU")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de Advertencia: " + refusal,
                                                    "Mensaje de Advertencia: " + refusal}));
    const auto ana = user("ANA1");
    EXPECT_EQ(ana.ACCEUSU, 1);
    EXPECT_EQ(ana.SOLOFAC, 0);
    EXPECT_TRUE(common::passwordMatches("NUEVA1", ana.CLAVE.str()));
    EXPECT_EQ(mirrorPasswords("ANA1"), (Mirrors{"NUEVA1", "NUEVA1"}));
}

TEST_F(ShellTest, WrongSecretAnswersCountWithWrongPasswordsAndTheFifthEndsTheSignIn) {
    seedCompany();
    addUser("ANA", "clave1", [](SecUsuML_Record& SEC) {
        SEC.ACCPRE = "Color";
        SEC.ACCRES = common::hashPassword("azul");
    });
    screen.type("?GLO:CODUSER", "ANA");
    for (int i = 0; i < 3; ++i) screen.type("?LOC:CLAVE", "mala").press("?BUTTON1");
    screen.focus("?LOC:CLAVE").press("?PREGUNTA");
    screen.type("?LOC:RESPUESTA", "rojo")
        .press("?OK")
        .inspect([](Window& w) {
            EXPECT_EQ(w.title(), "Recordatorio de clave") << "a wrong answer leaves the question open";
            EXPECT_EQ(w.control("?LOC:RESPUESTA").contents(), "");
        })
        .type("?LOC:RESPUESTA", "verde")
        .press("?OK");
    EXPECT_EQ(calvento::Login(), 0);
    int wrong = 0;
    for (const auto& m : screen.messages()) wrong += m.message.text == "La respuesta no es correcta.";
    EXPECT_EQ(wrong, 2);
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(screen.messages().back().message.text, " Número de intentos excedido. Cancelando programa....");
    EXPECT_TRUE(screen.stack().empty());
    EXPECT_TRUE(common::passwordMatches("clave1", user("ANA").CLAVE.str())) << "no new password was set";
}

TEST_F(ShellTest, ADeferralThatCannotBeStoredDoesNotAdmit) {
    seedCompany();
    addUser("ANA", "clave1", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 10;
        SEC.FECCLAVE = daysAgo(40);
        SEC.CONTADORVENCE = 1;
    });
    signIn(screen, "ANA", "clave1");
    // while the question shows, another station deletes the user's record
    screen.inspect([](Window&) {
        data::Access(ASECUSUML).Open();
        data::file(ASECUSUML).clear();
        data::record(ASECUSUML).CODUSER = "ANA";
        ASSERT_EQ(data::Access(ASECUSUML).FetchQuiet("KEYSEC01"), 0);
        ASSERT_EQ(data::Access(ASECUSUML).DeleteRecord(), 0);
        data::Access(ASECUSUML).Close();
    });
    screen.no().press("?BUTTON2");
    EXPECT_EQ(calvento::Login(), 0) << "a deferral that was not stored admits nobody";
    ASSERT_GE(screen.messages().size(), 2u);
    EXPECT_EQ(screen.messages()[1].message.caption, "Mensaje de Error");
    EXPECT_EQ(screen.messages()[1].message.text.rfind("No se pudo registrar el aplazamiento del cambio de clave.", 0), 0u)
        << screen.messages()[1].message.text;
}

TEST_F(ShellTest, AnUnreadableCompanyRowEndsTheSignIn) {
    addUser("ANA", "clave1");
    EXPECT_EQ(calvento::Login(), 0);
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(screen.messages().back().message.text,
              "Error: leyendo archivo de Empresa 01. Error : El registro no se encuentra");
}

TEST_F(ShellTest, TheOnScreenKeyboardTypesAtTheCaretAndShowsTheCountrysFlag) {
    seedCompany();
    DCT.PAISINSTALACION = "58";
    addUser("A7B", "clave1");
    screen.type("?GLO:CODUSER", "AB")
        .inspect([](Window& w) {
            EXPECT_FALSE(w.control("?IMGVENEZUELA").isHidden());
            EXPECT_TRUE(w.control("?IMGCOLOMBIA").isHidden());
        })
        .press("?BUTTON48")
        .inspect([](Window& w) { EXPECT_EQ(w.width(), 383); })
        .caret("?GLO:CODUSER", 2)
        .press("?7")
        .inspect([](Window& w) { EXPECT_EQ(w.control("?GLO:CODUSER").contents(), "A7B"); })
        .type("?LOC:CLAVE", "clave1")
        .press("?BUTTON1");
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_EQ(GLO.CODUSER.str(), "A7B");
}
