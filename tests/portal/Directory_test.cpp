// The contacts panel of the portal's main window and its contact form, on SQLite: each user's own
// contacts in name order, the search by name, adding, changing and deleting a contact.
#include <algorithm>

#include "platform/core/Text1252.h"
#include "portal/Main_Administrativo.h"
#include "portal/Update_DirectorioTLF.h"
#include "portal/Update_VarAgenda.h"
#include "tests/support/FaultyConnection.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
namespace {

// The contacts list that every helper and step below reads.
constexpr const char* List = "?LIST:2";

class Directory : public PortalFixture<OnSqlite> {
protected:
    // Writes a contact straight to the table before sign-in, without going through the form.
    // clear() empties the record first, so nothing from an earlier add carries into the empty
    // fields. A failed assertion ends only this helper.
    void addContact(const std::string& user, const std::string& name, const std::string& company = {}) {
        auto& R = data::Relate(VarDirectorio);
        ASSERT_EQ(0, R.Open());
        data::File& f = data::file(VarDirectorio);
        f.clear();
        auto& VARDI = data::record(VarDirectorio);
        VARDI.CODUSER = user;
        VARDI.NOMBREDIR = name;
        VARDI.EMPRESADIR = company;
        ASSERT_EQ(0, f.add());
        R.Close();
    }
    // The names the list shows, in order.
    static std::vector<std::string> names(ui::Window& w) {
        std::vector<std::string> out;
        for (const auto& r : w.control(List).rows()) out.push_back(std::string(core::clip(r.cells.at(0))));
        return out;
    }
    static std::string highlighted(ui::Window& w) {
        const auto& c = w.control(List);
        if (c.choice() < 1 || c.choice() > static_cast<int>(c.rows().size())) return "<none>";
        return std::string(core::clip(c.rows()[c.choice() - 1].cells.at(0)));
    }
    // The stored contacts as "user/name/company/phone 1/phone 2/e-mail".
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const auto& r : rows(VarDirectorio))
            out.push_back(r.CODUSER.str() + "/" + r.NOMBREDIR.str() + "/" + r.EMPRESADIR.str() + "/" +
                          r.TELF_DIR1.str() + "/" + r.TELF_DIR2.str() + "/" + r.CORREO_DIR.str());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The exit button, confirmed with yes, is what lets RunMain_Administrativo return.
    void leave() { screen.press("?PANEL1").yes(); }
};

TEST_F(Directory, EachUserSeesOnlyHisOwnContactsAlsoAfterAChangeOfUser) {
    startSeeded();
    addUser("ANA", "Secreta");
    // One contact name is given to both users, so the list is shown to filter by user rather than
    // by name.
    addContact("KAVP", "Zoila Rojas");
    addContact("ANA", "Zoila Rojas", "Ferretería Sur");
    addContact("ANA", "Benito Campos");
    addContact("KAVP", "Alberto Díaz");
    signIn("ANA", "Secreta");
    screen.press("?BUTTON55").inspect([](ui::Window& w) {
        EXPECT_TRUE(w.isShown("?GROUP5"));
        EXPECT_EQ(w.focus(), w.feq(List));
        EXPECT_EQ((std::vector<std::string>{"Benito Campos", "Zoila Rojas"}), names(w));
        // The second row is the other user's contact of the same name, and its company comes from
        // that user's record.
        EXPECT_EQ("Ferretería Sur", core::clip(w.control(List).rows()[1].cells.at(1)));
    });
    // Alt+U changes the user, and the next sign-in is made as the other user.
    screen.key(ui::Alt(ui::charKey('U')));
    signIn("KAVP", "KAVP");
    // the panel stays open: the next action shows the new user's contacts
    screen.focus("?VARDI:NOMBREDIR").inspect([](ui::Window& w) {
        EXPECT_EQ((std::vector<std::string>{"Alberto Díaz", "Zoila Rojas"}), names(w));
    });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

TEST_F(Directory, TheSearchGoesToTheFirstNameEqualOrGreater) {
    startSeeded();
    // Added in name order so that each search below has a clear neighbour.
    for (const char* n : {"Ana Mora", "Carlos Paz", "Luis Vera", "Luisa Ortiz", "Pedro Gil"}) addContact("KAVP", n);
    signIn("KAVP", "KAVP");
    screen.press("?BUTTON55")
        .type("?VARDI:NOMBREDIR", "Luis")
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ("Luis Vera", highlighted(w)); })
        .type("?VARDI:NOMBREDIR", "m")  // the names ignore case
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ("Pedro Gil", highlighted(w)); })
        .type("?VARDI:NOMBREDIR", "Beatriz")
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ("Carlos Paz", highlighted(w)); });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

TEST_F(Directory, AContactIsAddedChangedAndDeletedThroughItsForm) {
    startSeeded();
    addContact("KAVP", "Marta León");
    signIn("KAVP", "KAVP");
    screen.press("?BUTTON55")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Agregar", w.control("?INSERT:2").text());
            EXPECT_EQ("Modificar", w.control("?CHANGE:2").text());
            EXPECT_EQ("Eliminar", w.control("?DELETE:2").text());
        })
        .press("?INSERT:2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Agregando Directorio", w.title());
            // The user field comes filled in with the signed-in user before anything is typed.
            EXPECT_EQ("KAVP", core::clip(w.shownText("?VARDI:CODUSER"))) << "a new contact is the signed-in user's";
        })
        .type("?VARDI:NOMBREDIR", "Daniel Soto")
        .type("?VARDI:EMPRESADIR", "Transportes Soto")
        .type("?VARDI:TELF_DIR1", "0212-5551234")
        .type("?VARDI:TELF_DIR2", "0414-5559876")
        .type("?VARDI:CORREO_DIR", "dsoto@correo.com")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ((std::vector<std::string>{"Daniel Soto", "Marta León"}), names(w));
            EXPECT_EQ("Daniel Soto", highlighted(w)) << "the list shows the contact added";
        })
        .pickRow(List, 2)
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Modificando Directorio", w.title());
            EXPECT_EQ("Marta León", core::clip(w.shownText("?VARDI:NOMBREDIR")));
        })
        .type("?VARDI:EMPRESADIR", "Seguros León")
        .press("?OK")
        // a cancelled change leaves the contact as it was
        .press("?CHANGE:2")
        .type("?VARDI:EMPRESADIR", "Otra")
        .press("?CANCEL")
        .pickRow(List, 1)
        .press("?DELETE:2")
        .press("?OK")
        .yes()
        .inspect([](ui::Window& w) { EXPECT_EQ((std::vector<std::string>{"Marta León"}), names(w)); });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());
    // Only the remaining contact is left, with the changed company. Its two phones and e-mail are
    // empty, so three slashes end the entry.
    EXPECT_EQ((std::vector<std::string>{"KAVP/Marta León/Seguros León///"}), stored());
    EXPECT_NE(std::find(screen.opened().begin(), screen.opened().end(), "Mantenimirnto directorio"),
              screen.opened().end());
}

TEST_F(Directory, AnEmptyContactIsSavedForTheSignedInUser) {
    startSeeded();
    addUser("ANA", "Secreta");
    signIn("ANA", "Secreta");
    screen.press("?BUTTON55").press("?INSERT:2").press("?OK").inspect([](ui::Window& w) {
        EXPECT_EQ(1u, w.control(List).rows().size());
    });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());
    // "ANA/////" is the user followed by five empty fields: the form saves even with nothing
    // typed.
    EXPECT_EQ((std::vector<std::string>{"ANA/////"}), stored());
}

TEST_F(Directory, TheSortByAColumnComesBackAfterTheNextStartOfThePortal) {
    startSeeded();
    addContact("KAVP", "Ana Mora", "Zeta C.A.");
    addContact("KAVP", "Pedro Gil", "Alfa S.A.");
    addContact("KAVP", "Luis Vera", "Medio");
    signIn("KAVP", "KAVP");
    screen.press("?BUTTON55")
        .clickHeader(List, 2)
        .inspect([](ui::Window& w) {
            EXPECT_EQ((std::vector<std::string>{"Pedro Gil", "Luis Vera", "Ana Mora"}), names(w)) << "by company";
        });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());

    // The portal ends and starts over on the same data, so any sort that comes back has been kept
    // between runs.
    ProgramEnd();  // the portal ends and starts again
    start();
    signIn("KAVP", "KAVP");
    screen.press("?BUTTON55").inspect([](ui::Window& w) {
        EXPECT_EQ(2, w.control(List).sortedBy());
        EXPECT_EQ((std::vector<std::string>{"Pedro Gil", "Luis Vera", "Ana Mora"}), names(w));
    });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

// The tile window made larger: the open panel's list grows, the tiles and the calendar stay, the
// exit keeps to the corner; never smaller than designed.
TEST_F(Directory, TheContactsListGrowsWithTheWindow) {
    startSeeded();
    signIn("KAVP", "KAVP");
    screen.press("?BUTTON55")
        .resize(900, 300)
        .inspect([](ui::Window& w) {
            // The list grows by the whole extra width: the window going from 700 to 900 takes the
            // list from 330 to 530.
            EXPECT_EQ(530, w.control(List).width());
            EXPECT_EQ(168, w.control(List).height());
            EXPECT_EQ(8, w.control("?IMAGEADMINISTRATIVO").x());
            EXPECT_EQ(22, w.control("?IMAGEADMINISTRATIVO").y());
            EXPECT_EQ(236, w.control("?IMAGCONTACTOS").x());
            EXPECT_EQ(120, w.control("?IMAGCONTACTOS").y()) << "the tiles keep their places";
            EXPECT_EQ(484, w.control("?CH_BUTTON42").x());
            EXPECT_EQ(120, w.control("?CH_BUTTON42").y()) << "so does the calendar";
            EXPECT_EQ(852, w.control("?PANEL1").x());
            EXPECT_EQ(274, w.control("?PANEL1").y());
        })
        .resize(100, 100)
        .inspect([](ui::Window& w) {
            // Asking for 100 by 100 leaves the window at its designed width of 700, and the list
            // at its designed width of 330.
            EXPECT_EQ(700, w.width());
            EXPECT_EQ(330, w.control(List).width());
        });
    leave();
    EXPECT_TRUE(RunMain_Administrativo());
}

// The agenda's and the directory's entry forms when their table cannot be opened (the database
// connection lost before it): the failure is said and the form does not open.
TEST_F(Directory, AnEntryFormWhoseTableCannotBeOpenedSaysSoAndDoesNotOpen) {
    startSeeded();
    // Both entry forms go through the same failure path, one after the other.
    for (void (*form)() : {RunUpdate_VarAgenda, RunUpdate_DirectorioTLF}) {
        // These counts are taken before each form, so only the messages and windows of the current
        // form are checked.
        const std::size_t shown = screen.messages().size();
        const std::size_t opened = screen.opened().size();
        {
            testsupport::Faults faults;
            // The connection is lost from its first use, which comes before the form can open its
            // table.
            faults.loseConnectionAfter(0);
            // The form is given an insert request to serve.
            core::GLOBALREQUEST = core::InsertRecord;
            form();
        }
        EXPECT_EQ(screen.opened().size(), opened) << "no form over a table that did not open";
        ASSERT_GT(screen.messages().size(), shown) << "the failure is said";
        // Every message the form showed must carry the table-access caption, not just the first
        // one.
        for (std::size_t i = shown; i < screen.messages().size(); ++i)
            EXPECT_EQ(screen.messages()[i].message.caption, "Error de acceso a una tabla") << screen.messages()[i].message.text;
        // The form answers the request as cancelled.
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    }
}

}  // namespace
}  // namespace ordanel::testing
