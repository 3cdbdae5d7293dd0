// The cases of the administrative program's sign-in window: passwords and their expiry, the
// deferrals, the secret question and the on-screen keyboard. Included by the SQLite and the MariaDB
// test programs, each with its own ShellTest fixture.
#include <gtest/gtest.h>

#include "admin/shell/Login.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "dictionary/Parties.h"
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
