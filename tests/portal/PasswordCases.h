// Cases of the password change and the reminder by secret question, for every backend the
// including file names in PortalBackends.
#pragma once

#include "portal/Login.h"
#include "tests/support/FaultyConnection.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {

inline constexpr const char* kDueText = "Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.";

template <typename B>
class PortalPasswordChange : public PortalFixture<B> {
protected:
    // The user verified at the sign-in button, then its change button pressed.
    void openChange(const std::string& code, const std::string& clave) {
        this->screen.type("?GLO:CODUSER", code).type("?LOC:CLAVE", clave).focus("?BUTTON1").press("?MODIFICAR");
    }
};
TYPED_TEST_SUITE(PortalPasswordChange, PortalBackends);

TYPED_TEST(PortalPasswordChange, TheNewPasswordIsStoredHashedAndTheOldOneKeptAsThePrevious) {
    this->startSeeded();
    this->changeUser("KAVP", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 0;        // a password that does not expire
        SEC.FECCLAVE = 1000;  // an old change date
    });
    this->openChange("KAVP", "KAVP");
    this->screen.type("?LOC:CLAVE1", "abcd").type("?LOC:CLAVE2", "abcd").press("?OK");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ("abcd", common::GLO.CLAVE.str()) << "signed in with the new password as typed";

    const SecUsuML_Record SEC = this->user("KAVP");
    EXPECT_TRUE(common::passwordMatches("ABCD", SEC.CLAVE.str()));
    EXPECT_EQ(std::string::npos, SEC.CLAVE.str().find("abcd"));
    EXPECT_TRUE(common::passwordMatches("KAVP", SEC.CLAVEANTERIOR.str()));
    EXPECT_EQ(0, SEC.FECCLAVE.get()) << "a password that does not expire keeps no change date";
    EXPECT_EQ(0, SEC.CONTADORVENCE.get());
    EXPECT_EQ("Basico", SEC.PUBLICOPRIV.str());
    EXPECT_EQ(1, SEC.TIPODECITA.get());
    // the payroll and accounting programs' copies, in capitals as they keep them: the programs the
    // portal starts hold the password it hands over
    EXPECT_EQ((std::pair<std::string, std::string>{"ABCD", "ABCD"}), this->mirrorPasswords("KAVP"));

    this->signIn("KAVP", "ABCD");
    EXPECT_EQ(1, RunLogin());
}

TYPED_TEST(PortalPasswordChange, ShortOrMismatchedPasswordsAreRefusedAndNothingIsWritten) {
    this->startSeeded();
    this->openChange("KAVP", "KAVP");
    this->screen.type("?LOC:CLAVE1", "abc")
        .type("?LOC:CLAVE2", "abc")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?LOC:CLAVE1"), w.focus()); })
        .type("?LOC:CLAVE1", "abcde")
        .type("?LOC:CLAVE2", "ABCDE")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.feq("?LOC:CLAVE1"), w.focus());
            EXPECT_EQ("", w.control("?LOC:CLAVE1").contents());
            EXPECT_EQ("", w.control("?LOC:CLAVE2").contents());
        })
        .type("?LOC:CLAVE1", "123456789")  // a ninth character is not taken
        .inspect([](ui::Window& w) { EXPECT_EQ("12345678", w.control("?LOC:CLAVE1").contents()); })
        .press("?CANCEL")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?BUTTON1"), w.focus()); })
        .closeWindow();
    EXPECT_EQ(0, RunLogin());
    const auto texts = this->messageTexts();
    EXPECT_EQ(1, this->count(texts, "La clave debe contener mínimo (4) caracteres."));
    EXPECT_EQ(1, this->count(texts, "Diferencia entre las claves.|Intentelo de nuevo."));
    EXPECT_TRUE(common::passwordMatches("KAVP", this->user("KAVP").CLAVE.str()));
    EXPECT_EQ("KAVP", this->rows(KyNomSec)[0].CLAVE.str());
}

// OK with only the new password typed: the confirmation differs from it, so nothing is written and
// the window asks for both again.
TYPED_TEST(PortalPasswordChange, OkWithOnlyTheFirstEntryFilledWritesNothing) {
    this->startSeeded();
    this->openChange("KAVP", "KAVP");
    this->screen.type("?LOC:CLAVE1", "abcd")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Cambio de Clave de Acceso", w.title()) << "the window stays open";
            EXPECT_EQ(w.feq("?LOC:CLAVE1"), w.focus());
            EXPECT_EQ("", w.control("?LOC:CLAVE1").contents());
        })
        .press("?CANCEL")
        .closeWindow();
    EXPECT_EQ(0, RunLogin());
    EXPECT_EQ((std::vector<std::string>{"Diferencia entre las claves.|Intentelo de nuevo."}), this->messageTexts());
    EXPECT_TRUE(common::passwordMatches("KAVP", this->user("KAVP").CLAVE.str()));
    EXPECT_EQ("KAVP", this->rows(KyNomSec)[0].CLAVE.str());
}

TYPED_TEST(PortalPasswordChange, AnExpiringUsersChangeStartsTheClockAgain) {
    this->startSeeded();
    this->changeUser("KAVP", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 30;
        SEC.FECCLAVE = core::today() - 3;
        SEC.CONTADORVENCE = 2;
    });
    this->openChange("KAVP", "KAVP");
    this->screen.type("?LOC:CLAVE1", "Otra22").type("?LOC:CLAVE2", "Otra22").press("?OK");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(core::today(), this->user("KAVP").FECCLAVE.get());
    EXPECT_EQ(0, this->user("KAVP").CONTADORVENCE.get());
}

TYPED_TEST(PortalPasswordChange, APasswordDueAtOnceIsAskedAboutAndADeferralIsCounted) {
    this->startSeeded();
    this->changeUser("KAVP", [](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 0;
    });
    // due at once: the change is asked about at the sign-in, and after it once more
    this->signIn("KAVP", "KAVP");
    this->screen.yes().type("?LOC:CLAVE1", "Otra22").type("?LOC:CLAVE2", "Otra22").press("?OK").no();
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(1, this->user("KAVP").CONTADORVENCE.get());
    EXPECT_EQ(2, this->count(this->messageTexts(), kDueText));
}

// A change forced by an expired password sets another password: the one that ran out (typed in any
// letter case) is refused with a message in the sign-in's language, and nothing is written until a
// password of the user's own is given, whether the password ran out by its days or by its
// deferrals. A change asked for while the password still holds may keep it.
TYPED_TEST(PortalPasswordChange, AnExpiredPasswordIsNotTakenAgainAsTheNewOne) {
    const std::string spanish = "La nueva clave debe ser distinta de la clave que ha expirado.";
    const std::string english = "The new password must differ from the password that has expired.";
    struct Case {
        const char* what;
        int vence, deferrals, changedDaysAgo;  // with SEC:DIASVENCE 10
        bool inEnglish;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"run out by its days", 1, 0, 10, false, true},
        {"run out by its deferrals", 1, 5, 0, false, true},
        {"run out, in English", 1, 0, 10, true, true},
        {"still holding", 1, 0, 9, false, false},
        {"never expiring", 0, 0, 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->startSeeded();
        this->changeUser("KAVP", [&c](SecUsuML_Record& SEC) {
            SEC.VENCE = static_cast<std::uint8_t>(c.vence);
            SEC.DIASVENCE = 10;
            SEC.CONTADORVENCE = static_cast<std::uint8_t>(c.deferrals);
            SEC.FECCLAVE = core::today() - c.changedDaysAgo;
        });
        const std::size_t before = this->messageTexts().size();
        if (c.inEnglish) this->screen.press("?TRANSLATE").press("?ENGLISH");
        const bool expired = c.refused;
        if (expired) {
            this->signIn("KAVP", "KAVP");
            this->screen.yes();
        } else {
            this->openChange("KAVP", "KAVP");
        }
        this->screen.type("?LOC:CLAVE1", "kavp").type("?LOC:CLAVE2", "kavp").press("?OK");
        if (c.refused) {
            this->screen
                .inspect([](ui::Window& w) {
                    EXPECT_EQ(w.feq("?LOC:CLAVE1"), w.focus());
                    EXPECT_EQ("", w.control("?LOC:CLAVE1").contents());
                    EXPECT_EQ("", w.control("?LOC:CLAVE2").contents());
                    EXPECT_TRUE(common::passwordMatches("KAVP", data::record(SecUsuML).CLAVE.str()));
                })
                .type("?LOC:CLAVE1", "Propia7")
                .type("?LOC:CLAVE2", "Propia7")
                .press("?OK");
        }
        EXPECT_EQ(1, RunLogin());
        EXPECT_EQ(0u, this->screen.remaining());
        const auto all = this->messageTexts();
        const std::vector<std::string> texts(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(c.refused && !c.inEnglish ? 1 : 0, this->count(texts, spanish));
        EXPECT_EQ(c.refused && c.inEnglish ? 1 : 0, this->count(texts, english));
        const SecUsuML_Record SEC = this->user("KAVP");
        const std::string now = c.refused ? "PROPIA7" : "KAVP";
        EXPECT_TRUE(common::passwordMatches(now, SEC.CLAVE.str()));
        EXPECT_EQ(0, SEC.CONTADORVENCE.get());
        EXPECT_EQ((std::pair<std::string, std::string>{now, now}), this->mirrorPasswords("KAVP"));
        this->TearDown();
        this->SetUp();
    }
}

TYPED_TEST(PortalPasswordChange, TheReminderNeverShowsThePasswordAndLeadsToANewOne) {
    this->startSeeded();
    this->addUser("ANA", "Secreta", [](SecUsuML_Record& SEC) {
        SEC.ACCPRE = "Color favorito";
        SEC.ACCRES = common::hashPassword("Azul cielo");
    });
    this->addMirrorRows("ANA", "SECRETA");
    this->screen.type("?GLO:CODUSER", "ANA")
        .focus("?LOC:CLAVE")
        .press("?PREGUNTA")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Recordatorio clave de acceso", w.title());
            EXPECT_EQ("Color favorito", w.shownText("?SEC:ACCPRE"));
        })
        .type("?LOC:RESPUESTA", "Azul")
        .press("?BUTTON1")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.feq("?LOC:RESPUESTA"), w.focus());
            EXPECT_EQ("", w.shownText("?LOC:CLAVE"));
        })
        .type("?LOC:RESPUESTA", "azul cielo")
        .press("?BUTTON1")
        .type("?LOC:CLAVE1", "Verde1")
        .type("?LOC:CLAVE2", "Verde1")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.feq("?LOC:CLAVE"), w.focus());
            EXPECT_EQ("", w.control("?LOC:CLAVE").contents());
        })
        .type("?LOC:CLAVE", "verde1")
        .press("?BUTTON1");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(1, this->count(this->messageTexts(), "Su respuesta no es correcta."));
    for (const auto& m : this->screen.messages()) EXPECT_EQ(std::string::npos, m.message.text.find("Secreta"));
    EXPECT_TRUE(common::passwordMatches("VERDE1", this->user("ANA").CLAVE.str()));
    EXPECT_EQ((std::pair<std::string, std::string>{"VERDE1", "VERDE1"}), this->mirrorPasswords("ANA"));
}

// The users table and the two mirrors are written in one transaction: when any of the three
// writes fails, the user keeps the old password everywhere, the failure is shown and the window
// stays open.
TYPED_TEST(PortalPasswordChange, WhenOneWriteFailsThePasswordStaysAsItWasEverywhere) {
    for (const char* table : {"TYNOMSEC", "JdConUsu01", "CFUSUARI"}) {
        SCOPED_TRACE(table);
        {
            testsupport::Faults faults;
            this->startSeeded();
            const std::size_t earlier = this->screen.messages().size();
            faults.refuseWritesTo(table);
            this->openChange("KAVP", "KAVP");
            this->screen.type("?LOC:CLAVE1", "nueva1")
                .type("?LOC:CLAVE2", "nueva1")
                .press("?OK")
                .inspect([](ui::Window& w) { EXPECT_EQ("Cambio de Clave de Acceso", w.title()) << "it stays open"; })
                .press("?CANCEL")
                .closeWindow();
            EXPECT_EQ(0, RunLogin());
            EXPECT_GE(faults.writesRefused(), 1);
            ASSERT_GT(this->screen.messages().size(), earlier);
            const core::Message& shown = this->screen.messages()[earlier].message;
            EXPECT_EQ(core::Icon::Hand, shown.icon);
            EXPECT_NE(std::string::npos, shown.text.find("database or disk is full")) << shown.text;
            EXPECT_TRUE(common::passwordMatches("KAVP", this->user("KAVP").CLAVE.str()));
            EXPECT_EQ((std::pair<std::string, std::string>{"KAVP", "KAVP"}), this->mirrorPasswords("KAVP"));
        }
        this->TearDown();
        this->SetUp();
    }
}

TYPED_TEST(PortalPasswordChange, WrongAnswersCountWithWrongPasswordsAndTheFifthEndsTheSignIn) {
    this->startSeeded();
    this->addUser("ANA", "Secreta", [](SecUsuML_Record& SEC) {
        SEC.ACCPRE = "Color favorito";
        SEC.ACCRES = common::hashPassword("Azul cielo");
    });
    this->screen.type("?GLO:CODUSER", "ANA");
    for (int i = 1; i <= 3; ++i) this->screen.type("?LOC:CLAVE", "mala" + std::to_string(i)).press("?BUTTON1");
    this->screen.focus("?LOC:CLAVE")
        .press("?PREGUNTA")
        .type("?LOC:RESPUESTA", "Rojo")
        .press("?BUTTON1")
        .inspect([](ui::Window& w) { EXPECT_EQ("Recordatorio clave de acceso", w.title()); })
        .type("?LOC:RESPUESTA", "Verde")
        .press("?BUTTON1");
    EXPECT_EQ(0, RunLogin());
    const auto texts = this->messageTexts();
    EXPECT_EQ(2, this->count(texts, "Su respuesta no es correcta."));
    EXPECT_EQ(" Número de intentos excedido. Cancelando programa....", texts.back());
    EXPECT_TRUE(this->screen.stack().empty());
    EXPECT_TRUE(common::passwordMatches("Secreta", this->user("ANA").CLAVE.str())) << "no new password was set";
}

TYPED_TEST(PortalPasswordChange, AUserWithoutASecretQuestionIsTold) {
    this->startSeeded();
    this->addUser("ANA", "Secreta");
    this->screen.type("?GLO:CODUSER", "ANA").focus("?LOC:CLAVE").press("?PREGUNTA").closeWindow();
    EXPECT_EQ(0, RunLogin());
    EXPECT_EQ((std::vector<std::string>{"El usuario indicado no posee pregunta secreta."}), this->messageTexts());
}

}  // namespace ordanel::testing
