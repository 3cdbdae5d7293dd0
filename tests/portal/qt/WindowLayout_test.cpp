// Every window of the portal as a person sees it on a 1366x768 screen, in Spanish and in English:
// no control lies over another, no caption is cut, every picture named is shipped. The run goes
// through each window and each panel of the tile window (the sign-in with its extra buttons, the
// database settings, the language, the secret question, the agenda, contacts, text message and
// users panels and their forms).
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"
#include "tests/support/WindowAudit.h"

namespace ordanel::testing {
namespace {

using PortalWindowLayout = PortalFixture<OnSqlite>;

// The tour, in the language chosen at the sign-in.
void tour(ui::HeadlessScreen& s, bool english) {
    s.press("?TRANSLATE").press(english ? "?ENGLISH" : "?SPANISH");
    // a known user and a wrong password: the buttons to change it and to answer the question show
    s.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "X").press("?BUTTON1");
    s.press("?PREGUNTA").press("?BUTTON2");
    s.type("?LOC:CLAVE", "KAVP").press("?BUTTON1");
    s.press("?BUTTON54").press("?INSERT").press("?CANCEL");      // agenda and its form
    s.press("?BUTTON55").press("?INSERT:2").press("?CANCEL");    // contacts and their form
    s.press("?BUTTON61");                                          // text messages
    s.press("?BUTTON4").press("?INSERT:2").press("?CANCEL").press("?CLOSE");  // users and the user form
    // the database settings, open to the signed-in user at a change of user
    s.key(ui::Alt(ui::charKey('U'))).press("?TRANSLATE").press(english ? "?ENGLISH" : "?SPANISH");
    s.key(ui::Ctrl(ui::charKey('M'))).press("?CANCEL:2");
    s.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "KAVP").press("?BUTTON1");
    s.press("?PANEL1").yes();
}

TEST_F(PortalWindowLayout, EveryWindowIsReadableInSpanishAndInEnglish) {
    startSeeded();
    for (const bool english : {false, true}) {
        ui::HeadlessScreen s;
        testsupport::WindowAudit audit(s);
        tour(s, english);
        EXPECT_TRUE(RunMain_Administrativo());
        const std::set<std::string> titles =
            english ? std::set<std::string>{"Calendar management", "Contacts management", "Credentials_MySQL", "Idioma",
                                            "Iniciar sesión", "Recover your password", "Tivral Ordanel",
                                            "User access management", "Users"}
                    : std::set<std::string>{"Agregando Agenda", "Agregando Directorio", "Agregando usuario",
                                            "Credentials_MySQL", "Idioma", "Iniciar sesión",
                                            "Recordatorio clave de acceso", "Tivral Ordanel", "Usuarios "};
        EXPECT_EQ(titles, audit.seen()) << "the windows looked at";
        EXPECT_TRUE(audit.faults().empty()) << (english ? "in English:" : "in Spanish:")
                                            << testsupport::listed(audit.faults());
    }
}

}  // namespace
}  // namespace ordanel::testing
