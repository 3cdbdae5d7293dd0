// Cases of the portal's sign-in, for every backend the including file names in PortalBackends.
#pragma once

#include <cstring>
#include <new>

#include "portal/CambiaClave.h"
#include "portal/Login.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {

template <typename B>
class PortalSignIn : public PortalFixture<B> {
protected:
    // A user whose password "Secreta" expires after 30 days, changed `daysAgo` days ago and
    // deferred `deferrals` times.
    void addExpiringUser(int daysAgo, int deferrals) {
        this->addUser("ANA", "Secreta", [&](SecUsuML_Record& SEC) {
            SEC.VENCE = 1;
            SEC.DIASVENCE = 30;
            SEC.FECCLAVE = core::today() - daysAgo;
            SEC.CONTADORVENCE = static_cast<std::uint8_t>(deferrals);
        });
    }
};
TYPED_TEST_SUITE(PortalSignIn, PortalBackends);

constexpr const char* kExpired = "Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.";
constexpr const char* kExpiredNoAccess =
    "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|Desea Ud. cambiarla ahora.";

TYPED_TEST(PortalSignIn, PasswordsMatchWhateverTheirLetterCaseAndTrailingBlanks) {
    this->startSeeded();
    this->addUser("ANA", "Secreta", [](SecUsuML_Record& SEC) {
        SEC.ACCADMYUX = 1;
        SEC.ACCEUSU = 1;
    });
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ANA", "Secreta"}, {"ana", "SECRETA"}, {"Ana", "secreta   "}, {"KAVP", "kavp"}};
    for (const auto& [code, clave] : cases) {
        SCOPED_TRACE(code + " / " + clave);
        this->signIn(code, clave);
        EXPECT_EQ(1, RunLogin());
        // the code as stored, the password as typed
        EXPECT_EQ(core::upperUtf8(code), common::GLO.CODUSER.str());
        EXPECT_EQ(std::string(core::clipUtf8(clave)), common::GLO.CLAVE.str());
        EXPECT_EQ(1, PORTAL.ACCESOADM);
        EXPECT_EQ(1, PORTAL.ACCESOUSUARIOS);
    }
    EXPECT_TRUE(this->screen.messages().empty());
    EXPECT_EQ(core::today(), common::DCT.FECHAPROCESO);
}

TYPED_TEST(PortalSignIn, AnUnknownUserIsToldAndTheFocusGoesBackToTheUserCode) {
    this->startSeeded();
    this->screen.type("?GLO:CODUSER", "NADIE")
        .type("?LOC:CLAVE", "x")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?GLO:CODUSER"), w.focus()); })
        .closeWindow();
    EXPECT_EQ(0, RunLogin());
    ASSERT_EQ(1u, this->screen.messages().size());
    EXPECT_EQ(" Ud. no está registrado como usuario.", this->screen.messages()[0].message.text);
    EXPECT_EQ("Mensaje de Advertencia", this->screen.messages()[0].message.caption);
    EXPECT_EQ(core::Icon::Exclamation, this->screen.messages()[0].message.icon);
}

TYPED_TEST(PortalSignIn, BlankUserCodeOrPasswordAreAskedFor) {
    this->startSeeded();
    this->screen.press("?BUTTON1")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?GLO:CODUSER"), w.focus()); })
        .type("?GLO:CODUSER", "KAVP")
        .press("?BUTTON1")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?LOC:CLAVE"), w.focus()); })
        .closeWindow();
    EXPECT_EQ(0, RunLogin());
    const auto texts = this->messageTexts();
    EXPECT_EQ(1, this->count(texts, "No ha indicado el usuario."));
    EXPECT_EQ(1, this->count(texts, "No ha indicado la clave."));
}

// The password fields start blank whatever the memory the windows are built in held before.
TYPED_TEST(PortalSignIn, ThePasswordFieldsStartBlank) {
    this->startSeeded();
    {
        alignas(Login) unsigned char place[sizeof(Login)];
        std::memset(place, 'X', sizeof place);
        Login* w = new (place) Login;
        EXPECT_TRUE(w->CLAVE.empty());
        w->~Login();
    }
    {
        alignas(CambiaClave) unsigned char place[sizeof(CambiaClave)];
        std::memset(place, 'X', sizeof place);
        CambiaClave* w = new (place) CambiaClave;
        EXPECT_TRUE(w->CLAVE1.empty());
        EXPECT_TRUE(w->CLAVE2.empty());
        w->~CambiaClave();
    }
}

TYPED_TEST(PortalSignIn, FourWrongPasswordsLeaveTheWindowOpenTheFifthEndsIt) {
    this->startSeeded();
    {
        this->screen.type("?GLO:CODUSER", "KAVP");
        for (int i = 1; i <= 4; ++i) this->screen.type("?LOC:CLAVE", "mala" + std::to_string(i)).press("?BUTTON1");
        this->screen.type("?LOC:CLAVE", "KAVP").press("?BUTTON1");
        Login w;
        w.Run();
        EXPECT_EQ(1, w.result);
        EXPECT_EQ(4, w.intentos);
        EXPECT_EQ(4, this->count(this->messageTexts(), "Clave desconocida"));
    }
    {
        this->screen.type("?GLO:CODUSER", "KAVP");
        for (int i = 1; i <= 5; ++i) this->screen.type("?LOC:CLAVE", "mala" + std::to_string(i)).press("?BUTTON1");
        EXPECT_EQ(0, RunLogin());
        const auto texts = this->messageTexts();
        EXPECT_EQ(" Número de intentos excedido. Cancelando programa....", texts.back());
        EXPECT_EQ(4 + 5, this->count(texts, "Clave desconocida"));
        EXPECT_EQ(0u, this->screen.remaining());
    }
}

TYPED_TEST(PortalSignIn, AWrongPasswordCountsOnceThoughTheFocusReachesTheButtonBeforeItIsPressed) {
    this->startSeeded();
    this->screen.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "mala1");
    // the focus reaches the sign-in button (checked there), then the button is pressed (checked again)
    this->screen.focus("?BUTTON1").press("?BUTTON1");
    for (int i = 2; i <= 4; ++i) this->screen.type("?LOC:CLAVE", "mala" + std::to_string(i)).press("?BUTTON1");
    this->screen.type("?LOC:CLAVE", "kavp").press("?BUTTON1");
    Login w;
    w.Run();
    EXPECT_EQ(1, w.result) << "four typed wrong passwords do not end the sign-in";
    EXPECT_EQ(4, w.intentos);
}

TYPED_TEST(PortalSignIn, APasswordExpiresOnTheDayItsDaysHaveRun) {
    this->startSeeded();
    this->addExpiringUser(29, 0);
    this->signIn("ANA", "Secreta");
    EXPECT_EQ(1, RunLogin());
    EXPECT_TRUE(this->screen.messages().empty()) << "29 days after the change the password still holds";

    this->changeUser("ANA", [](SecUsuML_Record& SEC) { SEC.FECCLAVE = core::today() - 30; });
    this->signIn("ANA", "Secreta");
    this->screen.no();
    EXPECT_EQ(1, RunLogin()) << "a deferral signs the user in";
    ASSERT_EQ(1u, this->screen.messages().size());
    const auto& m = this->screen.messages()[0].message;
    EXPECT_EQ(kExpired, m.text);
    EXPECT_EQ("Mensaje de Confirmación", m.caption);
    EXPECT_EQ(core::Icon::Question, m.icon);
    EXPECT_EQ(1, m.defaultButton);
    EXPECT_EQ(1, this->user("ANA").CONTADORVENCE.get());
}

TYPED_TEST(PortalSignIn, TheFifthDeferralIsTheLastThenAccessNeedsANewPassword) {
    this->startSeeded();
    this->addExpiringUser(40, 4);
    this->signIn("ANA", "Secreta");
    this->screen.no();
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(5, this->user("ANA").CONTADORVENCE.get());

    // the same day, even with a password changed today, the stricter question comes and No refuses
    this->changeUser("ANA", [](SecUsuML_Record& SEC) { SEC.FECCLAVE = core::today(); });
    this->signIn("ANA", "Secreta");
    this->screen.no()
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?BUTTON1"), w.focus()); })
        .closeWindow();
    EXPECT_EQ(0, RunLogin());
    EXPECT_EQ(kExpiredNoAccess, this->messageTexts().back());
    EXPECT_EQ(5, this->user("ANA").CONTADORVENCE.get());
}

TYPED_TEST(PortalSignIn, ADeferralThatCannotBeStoredSignsNobodyIn) {
    this->startSeeded();
    this->addExpiringUser(40, 1);
    this->signIn("ANA", "Secreta");
    // while the question shows, another station deletes the user's record
    this->screen.inspect([](ui::Window&) {
        data::Access(ASECUSUML).Open();
        data::file(ASECUSUML).clear();
        data::record(ASECUSUML).CODUSER = "ANA";
        ASSERT_EQ(0, data::Access(ASECUSUML).FetchQuiet("KEYSEC01"));
        ASSERT_EQ(0, data::Access(ASECUSUML).DeleteRecord());
        data::Access(ASECUSUML).Close();
    });
    this->screen.no().closeWindow();
    EXPECT_EQ(0, RunLogin()) << "a deferral that was not stored signs nobody in";
    const auto texts = this->messageTexts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(0u, texts[1].rfind("No se pudo registrar el aplazamiento del cambio de clave.", 0)) << texts[1];
    EXPECT_EQ("Mensaje de Error", this->screen.messages()[1].message.caption);
}

TYPED_TEST(PortalSignIn, AnExpiredPasswordChangedAtOnceSignsInWithTheNewOne) {
    this->startSeeded();
    this->addExpiringUser(31, 5);
    this->signIn("ANA", "Secreta");
    this->screen.yes()
        .type("?LOC:CLAVE1", "Nueva1")
        .type("?LOC:CLAVE2", "Nueva1")
        .press("?OK");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ("Nueva1", common::GLO.CLAVE.str());
    const SecUsuML_Record SEC = this->user("ANA");
    EXPECT_TRUE(common::passwordMatches("NUEVA1", SEC.CLAVE.str()));
    EXPECT_TRUE(common::passwordMatches("Secreta", SEC.CLAVEANTERIOR.str()));
    EXPECT_EQ(0, SEC.CONTADORVENCE.get());
    EXPECT_EQ(core::today(), SEC.FECCLAVE.get());
}

TYPED_TEST(PortalSignIn, CompanyRowOneMissingEndsTheSignIn) {
    this->writeCredentials();
    this->start();
    this->addUser("ANA", "Secreta");  // users, but no company
    EXPECT_EQ(0, RunLogin());
    ASSERT_EQ(1u, this->screen.messages().size());
    EXPECT_EQ(0u, this->screen.messages()[0].message.text.rfind("Error: leyendo archivo de Empresa 01. Error : ", 0));
}

TYPED_TEST(PortalSignIn, CompanyDefaultsAreCompletedWhenMissing) {
    this->startSeeded();
    auto setMask = [&](const std::string& mask) {
        auto& R = data::Relate(ParameML);
        ASSERT_EQ(0, R.Open());
        auto& PAR = data::record(ParameML);
        PAR.CONTROL = 1;
        ASSERT_EQ(0, data::Access(ParameML).FetchQuiet("KEYPAR01"));
        PAR.MASKDECCANT = mask;
        PAR.PRECIOVENTAD = 0;
        ASSERT_EQ(0, data::file(ParameML).put());
        R.Close();
    };
    setMask("");
    this->signIn("KAVP", "KAVP");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ("@n-15.2", this->rows(ParameML)[0].MASKDECCANT.str());
    EXPECT_EQ(3, this->rows(ParameML)[0].PRECIOVENTAD.get());
    EXPECT_EQ("@n-15.2", common::DCT.MASKCANT.str());

    setMask("@n-12.3");
    common::DCT.MASKCANT = "";
    this->signIn("KAVP", "KAVP");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ("@n-12.3", this->rows(ParameML)[0].MASKDECCANT.str());
    EXPECT_EQ("", common::DCT.MASKCANT.str()) << "a set mask is not copied";
}

// Without a reports folder the company has no logo path, rather than one at the file-system root.
TYPED_TEST(PortalSignIn, TheCompanyLogoLiesInTheReportsFolderAndStaysEmptyWithoutOne) {
    this->startSeeded();
    this->signIn("KAVP", "KAVP");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ("", this->rows(ParameML)[0].RUTALOGOEMPRE.str());

    core::putProfile(this->settingsFile(), "Sistemas", "Reportes", "/srv/informes");
    this->signIn("KAVP", "KAVP");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ("/srv/informes/LogoEmpre.gif", this->rows(ParameML)[0].RUTALOGOEMPRE.str());
}

TYPED_TEST(PortalSignIn, TheLanguageSwitchesToEnglishAndBackAndEverySignInStartsInSpanish) {
    this->startSeeded();
    this->screen.press("?TRANSLATE")
        .press("?ENGLISH")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Company", w.control("?STRING1").text());
            EXPECT_EQ("Password", w.control("?PROMPT1:2").text());
            EXPECT_EQ("Login", w.control("?BUTTON1").text());
            EXPECT_TRUE(w.isShown("?STRING4"));
        })
        .press("?TRANSLATE")
        .press("?SPANISH")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Empresa", w.control("?STRING1").text());
            EXPECT_EQ("Iniciar sesión", w.control("?BUTTON1").text());
            EXPECT_FALSE(w.isShown("?STRING4"));
        })
        .press("?TRANSLATE")
        .press("?ENGLISH");
    this->signIn("KAVP", "KAVP");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(1, common::DCT.LANGUAGE);
    EXPECT_EQ("1", this->setting("language"));

    this->screen.inspect([](ui::Window& w) { EXPECT_EQ("Empresa", w.control("?STRING1").text()); });
    this->signIn("KAVP", "KAVP");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(0, common::DCT.LANGUAGE);
}

}  // namespace ordanel::testing
