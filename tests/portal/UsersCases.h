// Cases of the portal's users list and form and of the payroll and accounting users tables they
// keep in step, for every backend the including file names in PortalBackends.
#pragma once

#include <algorithm>

#include "common/HandOver.h"
#include "platform/data/Connections.h"
#include "platform/data/sql/Connection.h"
#include "portal/Main_Administrativo.h"
#include "portal/Usuarios.h"
#include "tests/portal/PortalFixture.h"
#include "tests/support/FaultyConnection.h"
#include "tests/support/MaintainerSaves.h"
#include "tests/support/StationsAtOnce.h"

namespace ordanel::testing {

template <typename B>
class PortalUsers : public PortalFixture<B> {
protected:
    // Signed in as the demonstration user, the users list opened from its tile.
    void openList() {
        this->startSeeded();
        this->signIn("KAVP", "KAVP");
        this->screen.press("?BUTTON4");
    }
    // Leaves the list and the portal, and runs the portal's window.
    void closeAndRun() {
        this->screen.press("?CLOSE").press("?PANEL1").yes();
        EXPECT_TRUE(RunMain_Administrativo());
    }
    // Adds a user through the form.
    void addThroughForm(const std::string& code, const std::string& name, const std::string& clave,
                        std::initializer_list<const char*> ticks = {}) {
        this->screen.press("?INSERT:2").type("?SEC:CODUSER", code).type("?SEC:DESCRIP", name).type("?SEC:CLAVE", clave);
        for (const char* t : ticks) this->screen.press(t);
        this->screen.press("?OK");
    }
    // The payroll and accounting rows of a code (nullopt when there is none).
    std::optional<KyNomSec_Record> payroll(const std::string& code) {
        for (const auto& r : this->rows(KyNomSec))
            if (r.CODUSER.str() == code) return r;
        return std::nullopt;
    }
    std::optional<JDCONUSU_Record> accounting(const std::string& code) {
        for (const auto& r : this->rows(JDCONUSU))
            if (r.CODUSU.str() == code) return r;
        return std::nullopt;
    }
    bool hasUser(const std::string& code) {
        for (const auto& r : this->rows(SecUsuML))
            if (core::compareNoCase1252(r.CODUSER.raw(), code) == 0) return true;
        return false;
    }
    // Adds a row to a table, filled by `fill` over a cleared record.
    template <class Rec, class Fill>
    void addRow(const data::Table<Rec>& t, Fill fill) {
        auto& R = data::Relate(t);
        ASSERT_EQ(0, R.Open()) << t.label;
        data::File& f = data::file(t);
        f.clear();
        fill(data::record(t));
        ASSERT_EQ(0, f.add()) << t.label;
        R.Close();
    }
    // Every row of the users table and of its two mirrors, byte for byte.
    std::vector<std::vector<std::string>> threeTables() {
        auto image = [this](const auto& t) {
            std::vector<std::string> out;
            for (const auto& r : this->rows(t)) out.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
            return out;
        };
        return {image(SecUsuML), image(KyNomSec), image(JDCONUSU)};
    }
};
TYPED_TEST_SUITE(PortalUsers, PortalBackends);

TYPED_TEST(PortalUsers, AUserAddedIsStoredAsTypedAndMirroredInCapitals) {
    this->openList();
    this->screen.inspect([](ui::Window& w) {
        EXPECT_EQ("Usuarios ", w.title());
        EXPECT_EQ(1, std::stoi(w.shownText("?LOC:CONTADOR")));
    });
    this->addThroughForm("pedro", "Pedro Pérez", "clave1", {"?SEC:ACCEUSU", "?SEC:ACCNOMYUX"});
    this->screen.inspect([](ui::Window& w) {
        EXPECT_EQ(2, std::stoi(w.shownText("?LOC:CONTADOR"))) << "the total counts the new user";
        ASSERT_EQ(2u, w.control("?BROWSE:1").rows().size());
        // by name: the new user first
        EXPECT_EQ("pedro", core::clip(w.control("?BROWSE:1").rows()[0].cells[0]));
    });
    this->addThroughForm("luis", "Luis Gómez", "otra", {});
    this->closeAndRun();

    const SecUsuML_Record SEC = this->user("pedro");
    EXPECT_EQ("pedro", SEC.CODUSER.str());
    EXPECT_EQ("Pedro Pérez", SEC.DESCRIP.str());
    EXPECT_TRUE(common::passwordMatches("CLAVE1", SEC.CLAVE.str()));
    EXPECT_EQ(1, SEC.ACCEUSU.get());
    EXPECT_EQ(1, SEC.ACCNOMYUX.get());
    EXPECT_EQ(0, SEC.ACCADMYUX.get());
    EXPECT_EQ(75, SEC.ZOMMRPTDEFAULT.get());
    EXPECT_EQ("Basico", SEC.PUBLICOPRIV.str());
    EXPECT_EQ(1, SEC.TIPODECITA.get());

    const auto nomina = this->payroll("PEDRO");
    ASSERT_TRUE(nomina.has_value());
    EXPECT_EQ("PEDRO PÉREZ", nomina->DESCRIP.str());
    EXPECT_EQ("CLAVE1", nomina->CLAVE.str());
    EXPECT_EQ(1, nomina->ACCEUSU.get());
    const auto contab = this->accounting("PEDRO");
    ASSERT_TRUE(contab.has_value());
    EXPECT_EQ("PEDRO PÉREZ", contab->NOMUSU.str());
    EXPECT_EQ("CLAVE1", contab->CLAVEUSU.str());
    EXPECT_EQ(9, contab->NIVELUSU.get()) << "a user who maintains users";
    ASSERT_TRUE(this->accounting("LUIS").has_value());
    EXPECT_EQ(8, this->accounting("LUIS")->NIVELUSU.get());
    EXPECT_EQ(0, this->payroll("LUIS")->ACCEUSU.get());
    EXPECT_TRUE(this->screen.messages().size() == 1u) << "only the exit question";
}

// A change rewrites the mirrors' name and, with a new password, their password; the accounting
// level stays as it was set when the user was added. A blank new password keeps every password.
TYPED_TEST(PortalUsers, AChangeRewritesTheMirrorsAndKeepsTheAccountingLevel) {
    this->openList();
    this->addThroughForm("pedro", "Pedro Pérez", "clave1", {"?SEC:ACCEUSU"});
    // row 1 is Pedro (by name); untick the user maintenance and rename him, no new password
    this->screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Modificando usuario", w.title());
            EXPECT_FALSE(w.isUsable("?SEC:CODUSER")) << "the code cannot be changed";
            EXPECT_EQ("", w.control("?SEC:CLAVE").contents()) << "the stored password is never shown";
        })
        .type("?SEC:DESCRIP", "Pedro Pérez Ruiz")
        .press("?SEC:ACCEUSU")
        .press("?OK");
    this->screen.pickRow("?BROWSE:1", 1);
    this->closeAndRun();
    EXPECT_TRUE(common::passwordMatches("clave1", this->user("pedro").CLAVE.str()));
    EXPECT_EQ(0, this->user("pedro").ACCEUSU.get());
    EXPECT_EQ("PEDRO PÉREZ RUIZ", this->payroll("PEDRO")->DESCRIP.str());
    EXPECT_EQ("CLAVE1", this->payroll("PEDRO")->CLAVE.str());
    EXPECT_EQ(0, this->payroll("PEDRO")->ACCEUSU.get());
    EXPECT_EQ("PEDRO PÉREZ RUIZ", this->accounting("PEDRO")->NOMUSU.str());
    EXPECT_EQ("CLAVE1", this->accounting("PEDRO")->CLAVEUSU.str());
    EXPECT_EQ(9, this->accounting("PEDRO")->NIVELUSU.get()) << "the level is not changed";
}

// In a change the code cannot be changed: the form opens on the name, what is typed goes there, and
// Esc from the name leaves the form without saving, as Esc from the code does in an insert.
TYPED_TEST(PortalUsers, AChangeOpensOnTheNameAndEscFromItLeavesTheForm) {
    this->openList();
    this->addThroughForm("pedro", "Pedro Pérez", "clave1", {});
    this->screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:DESCRIP"), w.focus()); })
        .type("?SEC:DESCRIP", "Otro Nombre")
        .key(ui::EscKey)
        .inspect([](ui::Window& w) { EXPECT_EQ("Usuarios ", w.title()) << "Esc left the form"; });
    this->closeAndRun();
    EXPECT_EQ("Pedro Pérez", this->user("pedro").DESCRIP.str());
}

// The signed-in user's own change: the new password is the one the next launch hands over, and
// the portal's rights follow at once.
TYPED_TEST(PortalUsers, TheSignedInUsersOwnChangeTakesEffectAtOnce) {
    this->openList();
    // KAVP is the only user: row 1
    this->screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .type("?SEC:CLAVE", "nueva9")
        .press("?SEC:ACCCONTAB")  // untick accounting
        .press("?OK")
        .press("?CLOSE")
        .press("?BUTTON62")  // the tile keeps its state; the flag says no
        .press("?BUTTON2")
        .press("?PANEL1")
        .yes();
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_EQ("nueva9", common::GLO.CLAVE.str());
    EXPECT_EQ(0, PORTAL.ACCESOCONTAB);
    ASSERT_EQ(1u, this->launches.size());
    const auto handed = common::decodeHandOver(*this->launches[0].options.standardInput);
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ("nueva9", handed->password);
    EXPECT_EQ("Ud. no tiene acceso al sistema de contabilidad.", this->messageTexts().at(0));
    EXPECT_EQ("NUEVA9", this->payroll("KAVP")->CLAVE.str());
    EXPECT_EQ("NUEVA9", this->accounting("KAVP")->CLAVEUSU.str());
}

TYPED_TEST(PortalUsers, DeletingAUserRemovesThePayrollRowAndKeepsTheAccountingRow) {
    this->openList();
    this->addThroughForm("pedro", "Pedro Pérez", "clave1");
    this->screen.pickRow("?BROWSE:1", 1)
        .press("?DELETE:2")
        .inspect([](ui::Window& w) { EXPECT_EQ("Borrando usuario", w.title()); })
        .press("?OK")
        .yes();  // the class library's confirmation
    this->screen.inspect([](ui::Window& w) { EXPECT_EQ(1, std::stoi(w.shownText("?LOC:CONTADOR"))); });
    this->closeAndRun();
    EXPECT_FALSE(this->hasUser("pedro"));
    EXPECT_FALSE(this->payroll("PEDRO").has_value());
    EXPECT_TRUE(this->accounting("PEDRO").has_value());
    EXPECT_TRUE(this->payroll("KAVP").has_value()) << "the other payroll users stay";
}

TYPED_TEST(PortalUsers, TheSignedInUserCannotDeleteHimself) {
    this->openList();
    this->addThroughForm("pedro", "Pedro Pérez", "clave1");
    // the demonstration user, signed in, comes second by name
    this->screen.pickRow("?BROWSE:1", 2).press("?DELETE:2").press("?OK");
    this->closeAndRun();
    EXPECT_TRUE(this->hasUser("KAVP"));
    EXPECT_EQ(1, this->count(this->messageTexts(), "No se puede borrar el usuario con el que se inició la sesión."));
    EXPECT_TRUE(this->payroll("KAVP").has_value()) << "nothing of the user was removed";
}

TYPED_TEST(PortalUsers, TheHeaderIsFilledInOrderWithCodesAndPasswordsOfFourToEightCharacters) {
    this->openList();
    this->screen.press("?INSERT:2")
        .focus("?SEC:DESCRIP")  // no code yet
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:CODUSER"), w.focus()); })
        .type("?SEC:CODUSER", "ana")  // three characters
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:CODUSER"), w.focus()); })
        .type("?SEC:CODUSER", "anabelle9")  // nine: longer than the payroll program holds
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:CODUSER"), w.focus()); })
        .type("?SEC:CODUSER", "anab")
        .key(ui::TabKey)
        .focus("?SEC:CLAVE")  // no name yet
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:DESCRIP"), w.focus()); })
        .type("?SEC:DESCRIP", "Ana Belén")
        .key(ui::TabKey)
        .type("?SEC:CLAVE", "abc")
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:CLAVE"), w.focus()); })
        .type("?SEC:CLAVE", "abcd")
        .press("?OK");
    // a code of nine characters typed and OK pressed at once is refused too: nothing is written
    this->screen.press("?INSERT:2")
        .type("?SEC:CODUSER", "carolina1")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Agregando usuario", w.title()) << "the form stays open";
            EXPECT_EQ(w.feq("?SEC:CODUSER"), w.focus());
        })
        .press("?CANCEL");
    this->closeAndRun();
    const auto texts = this->messageTexts();
    const std::string tooLong = "El usuario debe contener máximo (8) caracteres, los que admite el sistema de nómina.";
    EXPECT_EQ((std::vector<std::string>{"No ha indicado el Usuario", "El usuario debe contener mínimo (4) caracteres.",
                                        tooLong, "No ha indicado el nombre del usuario.",
                                        "La clave debe contener mínimo (4) caracteres.", tooLong,
                                        "¿Seguro desea salir de la aplicación?"}),
              texts);
    EXPECT_TRUE(common::passwordMatches("ABCD", this->user("anab").CLAVE.str()));
    EXPECT_TRUE(this->payroll("ANAB").has_value());
    EXPECT_FALSE(this->hasUser("carolina1"));
    EXPECT_FALSE(this->payroll("CAROLINA").has_value()) << "never cut to eight characters";
    EXPECT_FALSE(this->accounting("CAROLINA1").has_value());
}

// The three tables are written together: when any write of an insert, a change or a delete fails
// (the users table's, the payroll or the accounting mirror's), none of the three tables changes,
// the failure is shown and the form stays open.
TYPED_TEST(PortalUsers, WhenOneWriteFailsNoneOfTheThreeTablesIsWritten) {
    const std::string mirrors = "Error actualizando el usuario en nómina y contabilidad. Error: ";
    struct Case {
        const char* request;  // "?INSERT:2", "?CHANGE:2" or "?DELETE:2"
        const char* table;    // the SQL table whose write fails
        std::string caption;  // of the data layer's message ("": the form's own message, text below)
        std::string text;     // what the message says besides the database's error
    };
    const Case cases[] = {
        {"?INSERT:2", "TYNOMSEC", "", mirrors},
        {"?INSERT:2", "JdConUsu01", "", mirrors},
        {"?INSERT:2", "CFUSUARI", "Error al agregar", "al agregar un registro a la tabla de"},
        {"?CHANGE:2", "TYNOMSEC", "", mirrors},
        {"?CHANGE:2", "JdConUsu01", "", mirrors},
        {"?CHANGE:2", "CFUSUARI", "Error al modificar", "al modificar un registro de la tabla de"},
        // a delete writes no accounting row: that row stays
        {"?DELETE:2", "TYNOMSEC", "", mirrors},
        {"?DELETE:2", "CFUSUARI", "Error al borrar", "al borrar un registro de la tabla de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " failing on " + c.table);
        {
            testsupport::Faults faults;
            this->openList();
            // Pedro is in the three tables, Pedro Pérez by name: row 1 of the list
            this->addUser("pedro", "clave1", [](SecUsuML_Record& SEC) {
                SEC.DESCRIP = "Pedro Pérez";
                SEC.ACCEUSU = 1;
                SEC.ZOMMRPTDEFAULT = 75;
            });
            this->addRow(KyNomSec, [](KyNomSec_Record& SEC1) {
                SEC1.CODUSER = "PEDRO";
                SEC1.DESCRIP = "PEDRO PÉREZ";
                SEC1.CLAVE = "CLAVE1";
                SEC1.ACCEUSU = 1;
            });
            this->addRow(JDCONUSU, [](JDCONUSU_Record& PWD) {
                PWD.CODUSU = "PEDRO";
                PWD.NOMUSU = "PEDRO PÉREZ";
                PWD.CLAVEUSU = "CLAVE1";
                PWD.NIVELUSU = 9;
            });
            const auto before = this->threeTables();
            faults.refuseWritesTo(c.table);
            const std::size_t earlier = this->screen.messages().size();  // the screen outlives a case

            const std::string request = c.request;
            if (request == "?INSERT:2") {
                this->screen.press(request).type("?SEC:CODUSER", "luis").type("?SEC:DESCRIP", "Luis Gómez")
                    .type("?SEC:CLAVE", "otra1").press("?OK");
            } else if (request == "?CHANGE:2") {
                this->screen.pickRow("?BROWSE:1", 1).press(request).type("?SEC:DESCRIP", "Pedro Pérez Ruiz")
                    .type("?SEC:CLAVE", "nueva1").press("?SEC:ACCEUSU").press("?OK");
            } else {
                // the confirmation comes before anything is written
                this->screen.pickRow("?BROWSE:1", 1).press(request).press("?OK").yes();
                if (!c.caption.empty()) this->screen.no();  // "¿Desea intentarlo de nuevo?"
            }
            const std::string title = request == "?INSERT:2"   ? "Agregando usuario"
                                      : request == "?CHANGE:2" ? "Modificando usuario"
                                                               : "Borrando usuario";
            this->screen.inspect([&](ui::Window& w) { EXPECT_EQ(title, w.title()) << "the form stays open"; })
                .press("?CANCEL");
            this->closeAndRun();
            EXPECT_GE(faults.writesRefused(), 1);

            const auto after = this->threeTables();
            for (std::size_t t = 0; t < after.size(); ++t) {
                EXPECT_TRUE(before[t] == after[t]) << std::vector<std::string>{"CFUSUARI", "TYNOMSEC", "JdConUsu01"}[t]
                                                   << " changed: " << before[t].size() << " rows before, "
                                                   << after[t].size() << " after";
            }
            EXPECT_FALSE(this->hasUser("luis"));
            // a delete's confirmation, the failure, then the exit question
            const std::size_t failure = earlier + (request == "?DELETE:2" ? 1 : 0);
            ASSERT_GE(this->screen.messages().size(), failure + 2) << "the failure, then the exit question";
            if (request == "?DELETE:2") {
                EXPECT_EQ("Confirmar borrado", this->screen.messages()[earlier].message.caption);
            }
            const core::Message& shown = this->screen.messages()[failure].message;
            if (c.caption.empty()) {
                EXPECT_EQ(core::Icon::Hand, shown.icon);
                EXPECT_EQ(c.text, shown.text.substr(0, c.text.size())) << shown.text;
            } else {
                EXPECT_EQ(c.caption, shown.caption);
                EXPECT_NE(std::string::npos, shown.text.find(c.text)) << shown.text;
            }
            EXPECT_NE(std::string::npos, shown.text.find("database or disk is full")) << shown.text;
        }
        this->TearDown();
        this->SetUp();
    }
}

// A user the mirrors lack (added by the administrative program) is created there on a change,
// which then needs the password: the mirrors cannot be given one from the stored hash.
TYPED_TEST(PortalUsers, AUserMissingFromTheMirrorsIsCreatedThereWithTheNewPassword) {
    this->startSeeded();
    this->addUser("ZOE1", "vieja", [](SecUsuML_Record& SEC) {
        SEC.DESCRIP = "Zoe";
        SEC.ZOMMRPTDEFAULT = 75;
    });
    this->signIn("KAVP", "KAVP");
    // Zoe is row 2 by name ("Usuario Demostracion", "Zoe")
    this->screen.press("?BUTTON4")
        .pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?SEC:CLAVE"), w.focus()); })
        .type("?SEC:CLAVE", "nueva")
        .press("?OK");
    this->closeAndRun();
    EXPECT_EQ("Indique la clave: el usuario no existe todavía en nómina o contabilidad.", this->messageTexts().at(0));
    EXPECT_EQ("NUEVA", this->payroll("ZOE1")->CLAVE.str());
    EXPECT_EQ("ZOE", this->payroll("ZOE1")->DESCRIP.str());
    EXPECT_EQ("NUEVA", this->accounting("ZOE1")->CLAVEUSU.str());
    EXPECT_EQ(8, this->accounting("ZOE1")->NIVELUSU.get());
    EXPECT_TRUE(common::passwordMatches("nueva", this->user("ZOE1").CLAVE.str()));
}

// The last user who may maintain users cannot take the right from himself: nobody could give it
// back. With another such user the change is saved.
TYPED_TEST(PortalUsers, TheLastUserWhoMayMaintainUsersKeepsTheRight) {
    const std::string refusal =
        "No se puede quitar el acceso al mantenimiento de usuarios al último usuario que lo tiene: nadie podría "
        "administrar los usuarios.";
    this->openList();
    // KAVP, the only user, on row 1
    this->screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .press("?SEC:ACCEUSU")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Modificando usuario", w.title()) << "the form stays open";
            EXPECT_EQ(w.feq("?SEC:ACCEUSU"), w.focus());
        })
        .press("?CANCEL")
        .inspect([this](ui::Window&) {
            EXPECT_EQ(1, this->user("KAVP").ACCEUSU.get());
            // another user who may maintain users
            this->addUser("ROSA", "clave1", [](SecUsuML_Record& SEC) {
                SEC.DESCRIP = "Rosa";
                SEC.ACCEUSU = 1;
            });
        })
        .pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .press("?SEC:ACCEUSU")
        .press("?OK");
    this->closeAndRun();
    EXPECT_EQ(1, this->count(this->messageTexts(), refusal));
    EXPECT_EQ(0, this->user("KAVP").ACCEUSU.get()) << "saved once another user keeps the right";
}

// The demonstration user and Rosa may both maintain users. Two stations take the right from them
// at once, or one deletes Rosa while the other takes the right from the demonstration user: each
// station checks the stored users before either has saved, so each finds the other still holding
// the right. The station that saves second is refused with the form's own words and one of them
// keeps the right.
TYPED_TEST(PortalUsers, TwoStationsSavingAtOnceLeaveAUserWhoMayMaintainUsers) {
    const std::string takesRight =
        "No se puede quitar el acceso al mantenimiento de usuarios al último usuario que lo tiene: nadie podría "
        "administrar los usuarios.";
    const std::string deletes =
        "No se puede borrar el último usuario con acceso al mantenimiento de usuarios: nadie podría administrar los "
        "usuarios.";
    struct Case {
        const char* what;
        const char* other;  // the user the other station changes or deletes
        bool otherDeletes;
        int row;  // the user this station's form changes or deletes, by its row in the list
        bool deletesHere;
        const std::string& refusal;
    };
    // by name: Rosa on row 1, "Usuario Demostracion" on row 2
    const Case cases[] = {
        {"both take the right away", "ROSA", false, 2, false, takesRight},
        {"the other station deletes Rosa, this one takes the right from KAVP", "ROSA", true, 2, false, takesRight},
        {"the other station takes the right from KAVP, this one deletes Rosa", "KAVP", false, 1, true, deletes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto earlier = static_cast<std::ptrdiff_t>(this->screen.messages().size());
        {
            testsupport::StationsAtOnce stations;
            this->startSeeded();
            this->addUser("ROSA", "clave1", [](SecUsuML_Record& SEC) {
                SEC.DESCRIP = "Rosa";
                SEC.ACCEUSU = 1;
            });
            this->signIn("KAVP", "KAVP");
            auto otherSaves = [&c] { testsupport::takeMaintainersRight(c.other, c.otherDeletes); };
            this->screen.press("?BUTTON4").pickRow("?BROWSE:1", c.row);
            if (c.deletesHere) {
                this->screen.press("?DELETE:2")
                    .inspect([&](ui::Window&) { stations.otherWrites(SecUsuML, otherSaves); })
                    .press("?OK")
                    .yes();
            } else {
                this->screen.press("?CHANGE:2")
                    .press("?SEC:ACCEUSU")
                    .inspect([&](ui::Window&) { stations.otherWrites(SecUsuML, otherSaves); })
                    .press("?OK")
                    .inspect([](ui::Window& w) {
                        EXPECT_EQ("Modificando usuario", w.title()) << "the form stays open";
                        EXPECT_EQ(w.feq("?SEC:ACCEUSU"), w.focus());
                    })
                    .press("?CANCEL");
            }
            this->closeAndRun();
        }
        const auto texts = this->messageTexts();
        EXPECT_EQ(1, std::count(texts.begin() + earlier, texts.end(), c.refusal));
        const bool kavpKeeps = this->user("KAVP").ACCEUSU == 1;
        const bool rosaKeeps = this->hasUser("ROSA") && this->user("ROSA").ACCEUSU == 1;
        EXPECT_TRUE(kavpKeeps || rosaKeeps) << "nobody may maintain users";
        this->TearDown();
        this->SetUp();
    }
}

// The payroll program keeps passwords of 8 characters: a longer one is refused, never cut, on an
// insert and on a change.
TYPED_TEST(PortalUsers, APasswordLongerThanThePayrollProgramKeepsIsRefused) {
    const std::string tooLong = "La clave debe contener máximo (8) caracteres, los que admite el sistema de nómina.";
    this->openList();
    this->screen.press("?INSERT:2")
        .type("?SEC:CODUSER", "pedro")
        .type("?SEC:DESCRIP", "Pedro")
        .type("?SEC:CLAVE", "ABCDEFGHIJ")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Agregando usuario", w.title());
            EXPECT_EQ(w.feq("?SEC:CLAVE"), w.focus());
        })
        .type("?SEC:CLAVE", "ABCDEFGH")
        .press("?OK")
        .pickRow("?BROWSE:1", 1)  // Pedro, by name
        .press("?CHANGE:2")
        .type("?SEC:CLAVE", "ABCDEFGHI")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ("Modificando usuario", w.title()); })
        .press("?CANCEL");
    this->closeAndRun();
    EXPECT_EQ(2, this->count(this->messageTexts(), tooLong));
    EXPECT_TRUE(common::passwordMatches("ABCDEFGH", this->user("pedro").CLAVE.str()));
    EXPECT_EQ((std::pair<std::string, std::string>{"ABCDEFGH", "ABCDEFGH"}), this->mirrorPasswords("PEDRO"));
}

// A new user whose code the payroll or the accounting program already has (its own user, or one
// the portal deleted) takes that user over only when the person says so; No leaves the form open
// and every table as it was.
TYPED_TEST(PortalUsers, ANewUserTakesOverAPayrollOrAccountingUserOnlyWhenAsked) {
    struct Case {
        bool payroll, accounting;
        const char* where;
    };
    const Case cases[] = {
        {true, false, "en el sistema de nómina"},
        {false, true, "en el sistema de contabilidad"},
        {true, true, "en el sistema de nómina y en el de contabilidad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        this->openList();
        if (c.payroll)
            this->addRow(KyNomSec, [](KyNomSec_Record& SEC1) {
                SEC1.CODUSER = "MARIA";
                SEC1.DESCRIP = "MARIA NOMINA";
                SEC1.CLAVE = "NOMINA1";
            });
        if (c.accounting)
            this->addRow(JDCONUSU, [](JDCONUSU_Record& PWD) {
                PWD.CODUSU = "MARIA";
                PWD.NOMUSU = "MARIA CONTABLE";
                PWD.CLAVEUSU = "CONTAB1";
                PWD.NIVELUSU = 3;
            });
        const auto before = this->threeTables();
        const std::size_t earlier = this->screen.messages().size();
        this->addThroughForm("maria", "María Pérez", "nueva1");
        this->screen.no()
            .inspect([&](ui::Window& w) {
                EXPECT_EQ("Agregando usuario", w.title()) << "the form stays open";
                EXPECT_EQ(w.feq("?SEC:CODUSER"), w.focus());
                // read aside, so the form's record stays as it is
                const SecUsuML_Record form = data::record(SecUsuML);
                EXPECT_TRUE(before == this->threeTables()) << "nothing written";
                data::record(SecUsuML) = form;
            })
            .press("?OK")
            .yes();
        this->closeAndRun();
        ASSERT_GE(this->screen.messages().size(), earlier + 2);
        const core::Message& asked = this->screen.messages()[earlier].message;
        EXPECT_EQ("El usuario MARIA ya existe " + std::string(c.where) +
                      ".|¿Desea tomarlo para este usuario? Su nombre y su clave cambiarán allí.",
                  asked.text);
        EXPECT_EQ("Mensaje de Confirmación", asked.caption);
        EXPECT_EQ(2, asked.defaultButton) << "No unless the person says otherwise";
        EXPECT_TRUE(this->hasUser("maria"));
        EXPECT_EQ("MARÍA PÉREZ", this->payroll("MARIA")->DESCRIP.str());
        EXPECT_EQ("MARÍA PÉREZ", this->accounting("MARIA")->NOMUSU.str());
        EXPECT_EQ((std::pair<std::string, std::string>{"NUEVA1", "NUEVA1"}), this->mirrorPasswords("MARIA"));
        this->TearDown();
        this->SetUp();
    }
}

// A new user no other program knows is added without a question.
TYPED_TEST(PortalUsers, ANewUserUnknownToTheOtherProgramsIsAddedWithoutAQuestion) {
    this->openList();
    this->addThroughForm("juan", "Juan", "clave1");
    this->closeAndRun();
    EXPECT_EQ((std::vector<std::string>{"¿Seguro desea salir de la aplicación?"}), this->messageTexts());
    EXPECT_EQ((std::pair<std::string, std::string>{"CLAVE1", "CLAVE1"}), this->mirrorPasswords("JUAN"));
}

}  // namespace ordanel::testing
