// Every window of the portal as a person reaches it on a 1366x768 screen, in Spanish and in
// English: no control lies over another or is cut by the window's edge, no caption or value is
// cut, every prompt stands by its entry, every picture named is shipped. The run goes through each
// window and each panel of the tile window (the sign-in with its extra buttons, the database
// settings, the language, the secret question, the password change, the agenda, contacts, text
// message and users panels and their forms to add, change and delete, and the wait window of a text
// message on its way), the company, the user, an appointment and a contact holding their longest
// values; the audit ticks what shows or hides controls.
#include "common/WaitWindows.h"
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"
#include "tests/support/LongestValues.h"
#include "tests/support/audit/WindowAudit.h"

namespace ordanel::testing {
namespace {

using PortalWindowLayout = PortalFixture<OnSqlite>;

// The tour, in the language chosen at the sign-in.
void tour(ui::HeadlessScreen& s, bool english) {
    s.press("?TRANSLATE").press(english ? "?ENGLISH" : "?SPANISH");
    // a known user and a wrong password: the buttons to change it and to answer the question show
    s.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "X").press("?BUTTON1");
    s.press("?PREGUNTA").press("?BUTTON2");
    // the password change, given up
    s.type("?LOC:CLAVE", "KAVP").focus("?BUTTON1").press("?MODIFICAR").press("?CANCEL");
    s.press("?BUTTON1");
    // the agenda, the contacts and the users, each form to add, change and delete
    s.press("?BUTTON54").press("?INSERT").press("?CANCEL").press("?CHANGE").press("?CANCEL");
    s.press("?DELETE").press("?CANCEL");
    s.press("?BUTTON55").press("?INSERT:2").press("?CANCEL").press("?CHANGE:2").press("?CANCEL");
    s.press("?DELETE:2").press("?CANCEL");
    s.press("?BUTTON61");  // text messages
    s.press("?BUTTON4").press("?INSERT:2").press("?CANCEL").press("?CHANGE:2").press("?CANCEL");
    s.press("?DELETE:2").press("?CANCEL").press("?CLOSE");
    // the database settings, open to the signed-in user at a change of user
    s.key(ui::Alt(ui::charKey('U'))).press("?TRANSLATE").press(english ? "?ENGLISH" : "?SPANISH");
    s.key(ui::Ctrl(ui::charKey('M'))).press("?CANCEL:2");
    s.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "KAVP").press("?BUTTON1");
    s.press("?PANEL1").yes();
}

// A row of `table` holding the longest values, of the user `code`.
template <typename Rec>
void addLongest(const data::Table<Rec>& table, const std::string& code, std::function<void(Rec&)> adjust = {}) {
    auto& R = data::Relate(table);
    ASSERT_EQ(0, R.Open());
    Rec& r = data::record(table);
    testsupport::fillLongest(table.decl(), reinterpret_cast<unsigned char*>(&r));
    r.CODUSER = code;
    if (adjust) adjust(r);
    ASSERT_EQ(0, data::file(table).add());
    R.Close();
}

TEST_F(PortalWindowLayout, EveryWindowIsReadableInSpanishAndInEnglish) {
    startSeeded();
    {
        auto& R = data::Relate(ParameML);
        ASSERT_EQ(0, R.Open());
        data::record(ParameML).CONTROL = 1;
        ASSERT_EQ(core::Benign, data::Access(ParameML).FetchQuiet("KEYPAR01"));
        data::record(ParameML).NOMBRE = testsupport::longestText(60);
        ASSERT_EQ(0, data::file(ParameML).put());
        R.Close();
    }
    changeUser("KAVP", [](SecUsuML_Record& SEC) {
        SEC.DESCRIP = testsupport::longestText(60);
        // a question and answer of its own (the seeded user has none), so the tour reaches the question
        SEC.ACCPRE = testsupport::longestText(60);
        SEC.ACCRES = common::hashPassword("azul");
    });
    // an appointment to remind of would ask at the sign-in: this one is not
    addLongest(VarAgenda, "KAVP", std::function<void(VarAgenda_Record&)>([](VarAgenda_Record& A) { A.NOTIFICAR = 0; }));
    addLongest(VarDirectorio, "KAVP");
    for (const bool english : {false, true}) {
        ui::HeadlessScreen s;
        testsupport::WindowAudit audit(s);
        tour(s, english);
        EXPECT_TRUE(RunMain_Administrativo());
        const std::set<std::string> titles =
            english ? std::set<std::string>{"Calendar management", "Contacts management", "Credentials_MySQL", "Idioma",
                                            "Iniciar sesión", "Recover your password", "Tivral Ordanel",
                                            "User access management", "User management", "Users"}
                    : std::set<std::string>{"Agregando Agenda", "Agregando Directorio", "Agregando usuario",
                                            "Borrando Agenda", "Borrando Directorio", "Borrando usuario",
                                            "Cambio de Clave de Acceso", "Credentials_MySQL", "Idioma", "Iniciar sesión",
                                            "Modificando Agenda", "Modificando Directorio", "Modificando usuario",
                                            "Recordatorio clave de acceso", "Tivral Ordanel", "Usuarios "};
        EXPECT_EQ(titles, audit.seen()) << "the windows looked at";
        EXPECT_TRUE(audit.faults().empty()) << (english ? "in English:" : "in Spanish:")
                                            << testsupport::listed(audit.faults());
    }
    // The wait window while a text message goes out never waits for the person: it is looked at
    // while it shows, with the longest number the panel takes.
    ui::HeadlessScreen s;
    testsupport::WindowAudit audit(s);
    {
        common::WaitMessage wait("Un momento por favor procesando información...",
                                 "Enviando a : 0414-" + std::string(19, '0'));
        audit.look(common::WINDOW_MEN().window());
    }
    EXPECT_TRUE(audit.faults().empty()) << testsupport::listed(audit.faults());
}

}  // namespace
}  // namespace ordanel::testing
