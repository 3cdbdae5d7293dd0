// The cases of the users list and form: the copy of a user under a new code (with its cash
// register), the striped rows, the form's code and password checks, the rules between rights, and
// the password kept as a hash that a blank new password leaves as it was. Included by the SQLite
// and the MariaDB test programs; the includer names the fixture UsuariosTest
// (shelltest::UsuariosFixture).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "admin/shell/Usuarios.h"
#include "common/Globals.h"
#include "common/Lookups.h"
#include "common/PasswordHash.h"
#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Inventory.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Codes.h"
#include "tests/admin/shell/UsuariosFixture.h"
#include "tests/support/MaintainerSaves.h"
#include "tests/support/StationsAtOnce.h"

namespace {

// The first row is Ana Perez, the first user by name. The copy takes her rights under the new code
// BETO, and the test then checks what the copy must not take from her.
TEST_F(UsuariosTest, ACopyKeepsTheRightsWithItsOwnCodeNameNoPasswordAndACashRegister) {
    copyRow(1, "BETO");  // Ana Perez, first by name
    const auto source = user("ANA1");
    const auto copy = user("BETO");
    EXPECT_EQ(copy.DESCRIP.str(), "Copia de Ana Perez");
    EXPECT_TRUE(copy.CLAVE.empty());
    // The source has ACCNOMYUX set to 1, but the copy stores 0, so this flag is not carried over
    // with the other rights.
    EXPECT_EQ(copy.ACCNOMYUX, 0);
    EXPECT_EQ(source.ACCNOMYUX, 1);
    // Rights such as ACCEUSU and the report zoom are carried over unchanged.
    EXPECT_EQ(copy.ACCEUSU, source.ACCEUSU);
    EXPECT_EQ(copy.ZOMMRPTDEFAULT, source.ZOMMRPTDEFAULT);
    // the source user's secret answer would let him set the copy's first password
    EXPECT_TRUE(copy.ACCPRE.empty());
    EXPECT_TRUE(copy.ACCRES.empty());
    // Ana is a cashier, so the copy must get a cash register of its own; the streamed text
    // explains a failure.
    EXPECT_TRUE(hasCashRegister("BETO")) << "the copied user is a cashier";
    EXPECT_TRUE(screen.messages().empty());
}

// This is the other side of the first test. A user whose ACTUALIZACAJA is 0 is not a cashier, so
// its copy gets no register, and its 60-character name shows how "Copia de " is cut.
TEST_F(UsuariosTest, ACopyOfANonCashierGetsNoRegisterAndALongNameIsCutTo60) {
    // The lambda passed to addUser adjusts the new record before it is stored. Here it gives LARG
    // a name of 60 'Z's and clears ACTUALIZACAJA.
    addUser("LARG", "clave1", [](SecUsuML_Record& S) {
        S.DESCRIP = std::string(60, 'Z');
        S.ACTUALIZACAJA = 0;
    });
    // A name of 'Z's sorts after Ana and Luis, so LARG sits in row 3.
    copyRow(3, "CORT");  // ZZZ... is last by name
    // Worked number: "Copia de " is 9 characters, and 9 + 51 = 60. The copy's name therefore keeps
    // only 51 of the 60 'Z's, so the whole name fits in 60.
    EXPECT_EQ(user("CORT").DESCRIP.str(), "Copia de " + std::string(51, 'Z'));
    EXPECT_FALSE(hasCashRegister("CORT"));
}

TEST_F(UsuariosTest, LeavingTheDialogOrGivingNoCodeCopiesNothing) {
    // The dialog is left through ?CANCELBUTTON. Nothing is copied and nothing is said.
    copyRow(1, "NUEV", "?CANCELBUTTON");
    EXPECT_FALSE(exists("NUEV"));
    EXPECT_TRUE(screen.messages().empty());
    // An empty code is accepted by the dialog but refused with a warning. That warning is the only
    // message this test expects.
    copyRow(1, "");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de Advertencia: No se indicó el nuevo usuario."}));
}

// LUIS already exists, so copying Ana onto that code must leave his name, password and missing
// cash register untouched.
TEST_F(UsuariosTest, ACopyOntoAnExistingCodeLeavesThatUserAsItWas) {
    copyRow(1, "LUIS");
    EXPECT_EQ(user("LUIS").DESCRIP.str(), "Luis Gomez");
    // The fixture stores Luis's password as a hash of "otraclave". passwordMatches compares a
    // plain text with that hash, so an unchanged hash still matches.
    EXPECT_TRUE(common::passwordMatches("otraclave", user("LUIS").CLAVE.str()));
    // Exactly one message is expected: the refusal of the copy.
    EXPECT_EQ(screen.messages().size(), 1u) << "the refusal is reported";
    EXPECT_FALSE(hasCashRegister("LUIS"));
}

// The list shows one colour for the first row and another for the second, so the colour depends on
// the row's place, not on its data.
TEST_F(UsuariosTest, RowsAreStripedByTheirPlace) {
    // The screen actions are scripted first. They take effect when calvento::Usuarios opens the
    // window further down, so every script in this file comes before that call.
    screen
        .inspect([](ui::Window& w) {
            const auto& rows = w.control("?BROWSE:1").rows();
            // ASSERT_EQ inside a lambda only leaves the lambda. The checks on rows 0 and 1 are
            // skipped when the count is wrong, and that avoids a throw from at().
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows.at(0).back, ui::rgb(217, 244, 255));
            EXPECT_EQ(rows.at(1).back, ui::rgb(191, 223, 255));
        })
        .press("?CLOSE");
    calvento::Usuarios();
}

TEST_F(UsuariosTest, ANewUserNeedsFourCharactersAndGetsAHashedPasswordAndTheDefaults) {
    // The code ABC is refused when the focus moves to the name. Likewise the password abc is
    // refused when the focus moves to the question, and that gives the second warning.
    screen.press("?INSERT:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Incluyendo Datos del Usuario"); })
        .type("?SEC:CODUSER", "ABC")
        .type("?SEC:DESCRIP", "Nuevo")  // refused: the focus goes back to the code
        .type("?SEC:CODUSER", "ABCD")
        .type("?SEC:DESCRIP", "Nuevo Usuario")
        .type("?SEC:CLAVE", "abc")
        .type("?SEC:ACCPRE", "Mascota")
        .type("?SEC:CLAVE", "clave9")
        .type("?SEC:ACCPRE", "Mascota")
        .type("?SEC:ACCRES", "Fido")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de Advertencia: El usuario debe contener mínimo (4) caracteres.",
                              "Mensaje de Advertencia: La clave debe contener mínimo (4) caracteres."}));
    // The new user's stored fields are read back after the window has closed.
    const auto added = user("ABCD");
    // The stored password is checked against "CLAVE9" and the answer against "fido". The next line
    // shows the typed text itself is not what was stored.
    EXPECT_TRUE(common::passwordMatches("CLAVE9", added.CLAVE.str()));
    EXPECT_NE(added.CLAVE.str(), "clave9");
    EXPECT_TRUE(common::passwordMatches("fido", added.ACCRES.str()));
    // A new user gets a report zoom of 75 and an ACCTWIND of 1 without the form being told so.
    EXPECT_EQ(added.ZOMMRPTDEFAULT, 75);
    EXPECT_EQ(added.ACCTWIND, 1);
}

// "Cancelar" leaves the form while an entry holds a value it cannot take (letters in the days
// between password changes); nothing is saved and nothing is said.
TEST_F(UsuariosTest, CancelLeavesTheFormWhileAnEntryHoldsWhatItCannotTake) {
    // Row 2 is Luis Gomez. Ticking VENCE makes DIASVENCE usable, and "3x" is then left in it when
    // ?CANCEL is pressed.
    screen.pickRow("?BROWSE:1", 2)  // Luis Gomez
        .press("?CHANGE:2")
        .press("?SEC:VENCE")
        .type("?SEC:DIASVENCE", "3x")
        .press("?CANCEL")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Usuarios"); })
        .press("?CLOSE");
    calvento::Usuarios();
    // If a message did appear, its first text is printed with the failure.
    EXPECT_TRUE(screen.messages().empty()) << messages().front();
    // VENCE stays 0 because ticking the box in the form was never saved.
    EXPECT_EQ(user("LUIS").VENCE, 0) << "nothing was saved";
}

// The receivables and payables options and tabs follow their boxes, also as the form opens in
// change mode and when "only invoicing" is ticked and unticked. A user without receivables cannot
// be given receivables operations.
TEST_F(UsuariosTest, TheReceivablesAndPayablesOptionsFollowTheirBoxes) {
    // This checks that both option groups are hidden and both boxes that grant receivables or
    // payables operations in invoicing are unusable. It is reused after the form opens and after
    // SOLOFAC is ticked and unticked.
    auto optionsHidden = [](ui::Window& w) {
        EXPECT_TRUE(w.control("?GROUP8").isHidden());
        EXPECT_TRUE(w.control("?GROUP9").isHidden());
        EXPECT_FALSE(w.isUsable("?SEC:ACTFACCXC"));
        EXPECT_FALSE(w.isUsable("?SEC:ACTFACCXP"));
    };
    // Luis's record is read by its code through key KEYSEC01 and written back with receivables and
    // payables cleared, before the form opens. FetchQuiet and put both return 0 on success.
    data::Access(SecUsuML).Open();
    data::file(SecUsuML).clear();
    data::record(SecUsuML).CODUSER = "LUIS";
    ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0);
    data::record(SecUsuML).ACCCXC = 0;
    data::record(SecUsuML).ACCCXP = 0;
    ASSERT_EQ(data::file(SecUsuML).put(), 0);
    data::Access(SecUsuML).Close();
    // SOLOFAC is pressed twice. The tab and options must stay hidden after "only invoicing" is
    // ticked and after it is unticked again, because they follow the stored boxes.
    screen.pickRow("?BROWSE:1", 2)  // Luis Gomez
        .press("?CHANGE:2")
        .inspect(optionsHidden)
        .press("?TAB2")
        .press("?SEC:SOLOFAC")
        .press("?SEC:SOLOFAC")
        .inspect([&](ui::Window& w) {
            // TAB8 follows ACCCXC, which is 0 in the stored record, so unticking SOLOFAC does not
            // bring it back.
            EXPECT_TRUE(w.control("?TAB8").isHidden()) << "the tab follows its box, not only invoicing";
            optionsHidden(w);
        })
        .press("?CANCEL")
        .press("?CLOSE");
    calvento::Usuarios();
}

// A user shown to be deleted is shown, not edited: entries read-only, boxes disabled.
TEST_F(UsuariosTest, TheDeleteFormShowsTheUserReadOnly) {
    // DELETE opens the same form as CHANGE, but only to show the user, so entries and boxes are
    // checked as read-only or disabled. OK and CANCEL stay usable.
    screen.pickRow("?BROWSE:1", 2)
        .press("?DELETE:2")
        .inspect([](ui::Window& w) {
            // These entries come from several tabs. Each is checked by name without its tab being
            // opened.
            for (const char* entry : {"?SEC:DESCRIP", "?SEC:CLAVE", "?SEC:ACCPRE", "?SEC:VALCOBRADOR"})
                EXPECT_TRUE(w.control(entry).isReadOnly()) << entry;
            for (const char* box : {"?SEC:VENCE", "?SEC:ACCCXC", "?SEC:ACCEUSU"})
                EXPECT_TRUE(w.control(box).isDisabled()) << box;
            EXPECT_TRUE(w.isUsable("?OK"));
            EXPECT_TRUE(w.isUsable("?CANCEL"));
        })
        .press("?CANCEL")
        .press("?CLOSE");
    // Leaving with CANCEL deletes nothing, so LUIS must still exist.
    calvento::Usuarios();
    EXPECT_TRUE(exists("LUIS"));
}

// One change covers two rules. An empty password entry keeps the stored hash, and each unticked
// box clears the rights that depend on it.
TEST_F(UsuariosTest, ABlankNewPasswordKeepsTheStoredOneAndUntickedBoxesClearTheirDependents) {
    screen.pickRow("?BROWSE:1", 2)  // Luis Gomez
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Modificando Datos del Usuario");
            // The password entry opens empty even though a hash is stored. That is why leaving it
            // blank means "keep the old one".
            EXPECT_TRUE(w.control("?SEC:CLAVE").contents().empty()) << "the stored password is never shown";
            // The code is the key of the record, so it is read-only in a change.
            EXPECT_TRUE(w.control("?SEC:CODUSER").isReadOnly());
        })
        .press("?SEC:ACCCXC")  // untick receivables
        .press("?TAB2")
        .press("?SEC:ACCARC")  // untick file maintenance
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.control("?SEC:ACCEUSU").isHidden()); })
        .press("?TAB3")
        .press("?SEC:ALLPVP")  // untick "any price"
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    const auto changed = user("LUIS");
    // This is the same "otraclave" hash the fixture stored, so the blank entry did not overwrite
    // it.
    EXPECT_TRUE(common::passwordMatches("otraclave", changed.CLAVE.str()));
    EXPECT_EQ(changed.ACCARC, 0);
    EXPECT_EQ(changed.ACCECON, 0);
    EXPECT_EQ(changed.ACCEUSU, 0);
    EXPECT_EQ(changed.ACCEFOR, 0);
    EXPECT_EQ(changed.MODIFPRECIOS, 0);
    EXPECT_EQ(changed.PRODEL, 0);
    // Unticking ALLPVP stores 2, not 0. This box has its own value for "not ticked".
    EXPECT_EQ(changed.ALLPVP, 2);
    // ACCFAC sits on the same tab, but no rule touches it, so it keeps the fixture's 1.
    EXPECT_EQ(changed.ACCFAC, 1) << "untouched by the rules";
    // These three are cleared because receivables (ACCCXC) was unticked.
    EXPECT_EQ(changed.ACTADECXC, 0);
    EXPECT_EQ(changed.ACTIMPCXC, 0);
    EXPECT_TRUE(changed.VALCOBRADOR.empty());
    // Payables was not touched, so its rights survive even though receivables lost theirs.
    EXPECT_EQ(changed.ACTIMPCXP, 1) << "payables untouched";
    // The stored answer hash of "caracas" is kept because no new answer was typed.
    EXPECT_TRUE(common::passwordMatches("caracas", changed.ACCRES.str())) << "a blank new answer keeps the stored one";
    EXPECT_TRUE(screen.messages().empty());
}

// ACTDEVVENTAS is unticked first. ACCFAC is then unticked and ticked again, and that must hide and
// bring back both the returns tab and the sales tab.
TEST_F(UsuariosTest, WithoutSalesReturnsTheirOptionsGoAndWithoutSalesTheSalesTabsHide) {
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB10")
        .press("?SEC:ACTDEVVENTAS")
        .press("?TAB2")
        .press("?SEC:ACCFAC")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.control("?TAB10").isHidden());
            EXPECT_TRUE(w.control("?TAB3").isHidden());
        })
        .press("?SEC:ACCFAC")
        .inspect([](ui::Window& w) {
            EXPECT_FALSE(w.control("?TAB10").isHidden());
            EXPECT_FALSE(w.control("?TAB3").isHidden());
        })
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    const auto u = user("LUIS");
    // The options that depend on sales returns are saved as 0 along with their box.
    EXPECT_EQ(u.ACTDEVVENTAS, 0);
    EXPECT_EQ(u.DEVVENSINFAC, 0);
    EXPECT_EQ(u.DEVVENMAS, 0);
    // ACC_DEV_NE_VEN does not depend on ACTDEVVENTAS, so it keeps its 1.
    EXPECT_EQ(u.ACC_DEV_NE_VEN, 1) << "returns of delivery notes are a right of their own";
}

// Row 1 is Ana. Ticking SOLOFAC hides the other modules' boxes and, once saved, clears them. A new
// password is typed so the save also stores a new hash.
TEST_F(UsuariosTest, OnlyInvoicingLeavesInvoicingAndRemovesEveryOtherModule) {
    screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .press("?TAB2")
        .press("?SEC:SOLOFAC")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.control("?SEC:ACCARC").isHidden());
            EXPECT_TRUE(w.control("?SEC:ACCBANCOS").isHidden());
        })
        .type("?SEC:CLAVE", "nueva1")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    const auto u = user("ANA1");
    // SOLOFAC itself, invoicing and the purchase-warehouse flag stay 1.
    EXPECT_EQ(u.SOLOFAC, 1);
    EXPECT_EQ(u.FACFACTURACION, 1);
    EXPECT_EQ(u.ACTDEPOSITOCOM, 1);
    // The flags are cast to int so one initializer list can hold fields whose types may differ.
    // Each one must be 0.
    for (int flag : {int(u.ACCEUSU), int(u.ACCECON), int(u.ACCARC), int(u.ACCFAC), int(u.ACCCXC), int(u.ACCCOM),
                     int(u.ACCCXP), int(u.ACCBAN), int(u.ACCBANCOS), int(u.ACCAJU), int(u.ACTFACCXC),
                     int(u.ACTIMPCXP)})
        EXPECT_EQ(flag, 0);
    // Advances in receivables (ACTADECXC) are kept even though ACCCXC is cleared.
    EXPECT_EQ(u.ACTADECXC, 1) << "advances are kept";
    EXPECT_TRUE(common::passwordMatches("NUEVA1", u.CLAVE.str()));
}

// The signed-in user is set to LUIS. Saving Ana's record must not touch the session's rights in
// common::DCT, while saving Luis's record reloads them from what was stored.
TEST_F(UsuariosTest, SavingTheSignedInUsersOwnRecordReloadsHisRightsAndAnotherUsersDoesNot) {
    common::GLO.CODUSER = "LUIS";
    common::DCT.USACAJA = 0;
    // Ana is a cashier. If her save reloaded the session, USACAJA would become 1, so the 0 set
    // just above must survive.
    screen.pickRow("?BROWSE:1", 1).press("?CHANGE:2").press("?OK").press("?CLOSE");  // Ana, a cashier
    calvento::Usuarios();
    EXPECT_EQ(common::DCT.USACAJA, 0) << "another user's record";
    // USACAJA is set to 1 so the reload of Luis's own record is seen when it brings the value back
    // to 0, which is what his stored record holds.
    common::DCT.USACAJA = 1;
    screen.pickRow("?BROWSE:1", 2).press("?CHANGE:2").press("?OK").press("?CLOSE");  // Luis himself
    calvento::Usuarios();
    EXPECT_EQ(common::DCT.USACAJA, 0) << "his own record: not a cashier";
}

// When the save of the signed-in user's own record is refused, the session must keep the rights it
// had. USACAJA starts at 1 although the stored record would give 0.
TEST_F(UsuariosTest, ARefusedSaveOfTheSignedInUsersRecordLeavesHisRightsAsTheyWere) {
    common::GLO.CODUSER = "LUIS";
    // A reload would turn this 1 into 0, so 1 at the end shows that no reload took place.
    common::DCT.USACAJA = 1;  // as loaded before; the stored record says he is no cashier
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .inspect([](ui::Window&) {
            // another station deletes Luis's record while the form is open
            data::Access(ASECUSUML).Open();
            data::file(ASECUSUML).clear();
            data::record(ASECUSUML).CODUSER = "LUIS";
            ASSERT_EQ(data::Access(ASECUSUML).FetchQuiet("KEYSEC01"), 0);
            ASSERT_EQ(data::Access(ASECUSUML).DeleteRecord(), 0);
            data::Access(ASECUSUML).Close();
        })
        .press("?OK")
        .press("?CANCEL")
        .press("?CLOSE");
    calvento::Usuarios();
    // The refusal must be reported, and the record deleted by the other access must stay deleted.
    EXPECT_FALSE(screen.messages().empty()) << "the refused save is reported";
    EXPECT_FALSE(exists("LUIS"));
    EXPECT_EQ(common::DCT.USACAJA, 1) << "nothing was saved: the session keeps the rights it had";
}

// Two deletions are refused for different reasons: the signed-in user cannot delete himself, and
// the last user who may maintain users cannot be deleted. Both warnings are expected, in that
// order.
TEST_F(UsuariosTest, NeitherTheSignedInUserNorTheLastWhoMayMaintainUsersCanBeDeleted) {
    // Ana may not maintain users: Luis is the last who may
    data::Access(SecUsuML).Open();
    data::file(SecUsuML).clear();
    data::record(SecUsuML).CODUSER = "ANA1";
    ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0);
    // UpdateQuiet rewrites the fetched record. After it, only Luis keeps ACCEUSU among the stored
    // users.
    data::record(SecUsuML).ACCEUSU = 0;
    ASSERT_EQ(data::Access(SecUsuML).UpdateQuiet(), 0);
    data::Access(SecUsuML).Close();

    common::GLO.CODUSER = "ANA1";
    // Ana is the signed-in user, so her own deletion is refused before any question is asked.
    screen.pickRow("?BROWSE:1", 1).press("?DELETE:2").press("?OK");  // Ana herself
    screen.pickRow("?BROWSE:1", 2).press("?DELETE:2").press("?OK");  // Luis, the last with the right
    screen.press("?CLOSE");
    calvento::Usuarios();
    EXPECT_TRUE(exists("ANA1"));
    EXPECT_TRUE(exists("LUIS"));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Mensaje de Advertencia: No se puede borrar el usuario con el que se inició la sesión.",
                  "Mensaje de Advertencia: No se puede borrar el último usuario con acceso al mantenimiento de "
                  "usuarios: nadie podría administrar los usuarios."}));

    // with a second user who may maintain users, Luis can go
    addUser("OTRO", "clave1");
    // This time the deletion goes ahead, and yes() answers the confirmation.
    screen.pickRow("?BROWSE:1", 2).press("?DELETE:2").press("?OK").yes().press("?CLOSE");
    calvento::Usuarios();
    EXPECT_FALSE(exists("LUIS"));
}

// Ana and Luis may both maintain users. Two stations take the right from them at once, or one
// deletes Ana while the other takes the right from Luis: each station checks the stored users
// before either has saved, so each finds the other still holding the right. The station that saves
// second is refused with the form's own words and one of them keeps the right.
TEST_F(UsuariosTest, TwoStationsSavingAtOnceLeaveAUserWhoMayMaintainUsers) {
    const std::string takesRight =
        "Mensaje de Advertencia: No se puede quitar el acceso al mantenimiento de usuarios al último usuario que lo "
        "tiene: nadie podría administrar los usuarios.";
    const std::string deletes =
        "Mensaje de Advertencia: No se puede borrar el último usuario con acceso al mantenimiento de usuarios: nadie "
        "podría administrar los usuarios.";
    // Each case pairs this station's action with the other station's write. It also names the one
    // refusal expected.
    struct Case {
        const char* what;
        const char* other;  // the user the other station changes or deletes
        bool otherDeletes;
        int row;  // the user this station's form changes or deletes, by its row in the list
        bool deletesHere;
        // The refusal is held by reference to one of the two strings above, which outlive the
        // cases.
        const std::string& refusal;
    };
    const Case cases[] = {
        {"both take the right away", "ANA1", false, 2, false, takesRight},
        {"the other station deletes Ana, this one takes the right from Luis", "ANA1", true, 2, false, takesRight},
        {"the other station takes the right from Luis, this one deletes Ana", "LUIS", false, 1, true, deletes},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's text to every failure reported in this iteration.
        SCOPED_TRACE(c.what);
        const auto earlier = static_cast<std::ptrdiff_t>(screen.messages().size());
        {
            // stations lives only until the closing brace after calvento::Usuarios, so each case
            // gets its own.
            testsupport::StationsAtOnce stations;
            // takeMaintainersRight is given the other user and whether that station deletes the
            // user or only takes the right.
            auto otherSaves = [&c] { testsupport::takeMaintainersRight(c.other, c.otherDeletes); };
            screen.pickRow("?BROWSE:1", c.row);
            if (c.deletesHere) {
                screen.press("?DELETE:2")
                    .inspect([&](ui::Window&) { stations.otherWrites(SecUsuML, otherSaves); })
                    .press("?OK")
                    .yes();
            } else {
                screen.press("?CHANGE:2")
                    .press("?TAB2")
                    .press("?SEC:ACCEUSU")
                    .inspect([&](ui::Window&) { stations.otherWrites(SecUsuML, otherSaves); })
                    .press("?OK")
                    .inspect([](ui::Window& w) {
                        // A refused change leaves the form open, with the focus on the maintenance
                        // box.
                        EXPECT_EQ("Modificando Datos del Usuario", w.title()) << "the form stays open";
                        EXPECT_EQ(w.feq("?SEC:ACCEUSU"), w.focus());
                    })
                    .press("?CANCEL");
            }
            screen.press("?CLOSE");
            calvento::Usuarios();
        }
        const auto shown = messages();
        // The refusal must appear exactly once among this case's messages. The last message is
        // printed on failure.
        EXPECT_EQ(std::count(shown.begin() + earlier, shown.end(), c.refusal), 1) << lastMessage();
        // exists is checked first, because in the delete cases Ana may be gone and there is no
        // record to read.
        const bool anaKeeps = exists("ANA1") && user("ANA1").ACCEUSU == 1;
        const bool luisKeeps = exists("LUIS") && user("LUIS").ACCEUSU == 1;
        // Whichever station was refused, at least one user must still hold the right.
        EXPECT_TRUE(anaKeeps || luisKeeps) << "nobody may maintain users";
        // TearDown and SetUp restore both users with the right before the next case.
        TearDown();
        SetUp();
    }
}

// The stored record's password expired long ago (30 days allowed, changed 90 days back), and its
// zoom is 0. The test checks how the form handles both.
TEST_F(UsuariosTest, ANewPasswordLeavesTheExpiryDateAndAStoredZoomOfZeroShows75) {
    addUser("VIEJ", "vieja1", [](SecUsuML_Record& S) {
        S.DESCRIP = "Viejo";
        S.ACCPRE = "P";
        S.ACCRES = common::hashPassword("R");
        S.VENCE = 1;
        S.DIASVENCE = 30;
        // Worked number: the password was changed 90 days ago against a limit of 30 days, so it is
        // expired by 60 days.
        S.FECCLAVE = core::today() - 90;
        S.CONTADORVENCE = 2;
        S.ZOMMRPTDEFAULT = 0;
    });
    screen.pickRow("?BROWSE:1", 3)
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) {
            EXPECT_FALSE(w.control("?SEC:DIASVENCE").isHidden()) << "the password expires";
            // A stored zoom of 0 shows as 75 in a five-character entry: three spaces and "75".
            EXPECT_EQ(w.control("?SEC:ZOMMRPTDEFAULT").contents(), "   75");
        })
        .press("?SEC:VENCE")
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.control("?SEC:DIASVENCE").isHidden()); })
        .press("?SEC:VENCE")
        .type("?SEC:CLAVE", "nueva7")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    const auto u = user("VIEJ");
    EXPECT_TRUE(common::passwordMatches("nueva7", u.CLAVE.str()));
    // A new password typed in this form changes neither FECCLAVE nor CONTADORVENCE.
    EXPECT_EQ(u.FECCLAVE, core::today() - 90) << "still expired";
    EXPECT_EQ(u.CONTADORVENCE, 2);
    // The 75 shown for the stored 0 is what gets saved.
    EXPECT_EQ(u.ZOMMRPTDEFAULT, 75);
}

// In an insert, Esc from the name only moves back to the code. A second Esc, from the code, leaves
// the form without saving PEPE and without a message.
TEST_F(UsuariosTest, EscapeFromTheNameGoesBackToTheCodeAndFromTheCodeCancels) {
    screen.press("?INSERT:2")
        .type("?SEC:CODUSER", "PEPE")
        .focus("?SEC:DESCRIP")
        .key(ui::EscKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?SEC:CODUSER")); })
        .key(ui::EscKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Usuarios"); })
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_FALSE(exists("PEPE"));
    EXPECT_TRUE(screen.messages().empty());
}

// In a change the code cannot be changed: the form opens on the name, and Esc from the name
// leaves the form without saving, as Esc from the code does in an insert.
TEST_F(UsuariosTest, AChangeOpensOnTheNameAndEscFromItLeavesTheForm) {
    screen.pickRow("?BROWSE:1", 2)  // Luis Gomez
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?SEC:DESCRIP")); })
        .type("?SEC:DESCRIP", "Otro Nombre")
        .key(ui::EscKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Usuarios") << "Esc left the form"; })
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_EQ(user("LUIS").DESCRIP.str(), "Luis Gomez");
}

// installLookups must run before the form so that an unknown code can open its selection list.
// ROPA is the only department, so it is row 1 of that list.
TEST_F(UsuariosTest, AnUnknownDepartmentOpensItsListAndTheChoiceIsStored) {
    common::installLookups();
    ASSERT_NO_FATAL_FAILURE(addRecord(DepartML, [](auto& R) {
        R.CODIGO = "ROPA";
        R.NOMBRE = "Ropa";
    }));
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB2")
        .type("?SEC:VALNIVEL1", "ZAPATOS")
        .focus("?SEC:VALNIVEL2")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Seleccionar departamento"); })
        .pickRow("?BROWSE:1", 1)
        .press("?SELECT")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.control("?SEC:VALNIVEL1").contents(), "ROPA"); })
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_EQ(user("LUIS").VALNIVEL1.str(), "ROPA");
}

// The module tabs come and go with the boxes that grant the modules; what a hidden tab holds is kept.
TEST_F(UsuariosTest, ModuleTabsFollowTheirBoxesAndKeepTheirValues) {
    struct Case {
        const char* tab;
        const char* box;
        const char* option;  // one right on the tab
    };
    // Each case gives the tab a box shows, the box itself, and one right on that tab that is
    // ticked while the tab is shown.
    const Case cases[] = {{"?TAB7", "?SEC:ACCAJU", "?SEC:TRANINVCAR"},
                          {"?TAB4", "?SEC:ACCCOM", "?SEC:ACC_ODC_COM"},
                          {"?TAB8", "?SEC:ACCCXC", "?SEC:MODIFDESCXC"},
                          {"?TAB9", "?SEC:ACCCXP", "?SEC:MODIFDESCXP"}};
    // An insert starts with every one of these tabs hidden. Code and name are typed once for all
    // four cases.
    screen.press("?INSERT:2").type("?SEC:CODUSER", "NUEV").type("?SEC:DESCRIP", "Nuevo");
    for (const auto& c : cases) {
        screen.inspect([&](ui::Window& w) { EXPECT_TRUE(w.control(c.tab).isHidden()) << c.tab; })
            .press(c.box == std::string("?SEC:ACCAJU") || c.box == std::string("?SEC:ACCCOM") ? "?TAB2" : "?TAB1")
            .press(c.box)
            .inspect([&](ui::Window& w) { EXPECT_FALSE(w.control(c.tab).isHidden()) << c.tab; })
            .press(c.tab)
            .press(c.option);
    }
    screen.press("?TAB2")
        .press("?SEC:ACCAJU")  // untick: the tab goes, its right stays
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.control("?TAB7").isHidden()); })
        .type("?SEC:CLAVE", "clave1")
        .type("?SEC:ACCPRE", "Pregunta")
        .type("?SEC:ACCRES", "Respuesta")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    const auto u = user("NUEV");
    EXPECT_EQ(u.ACCAJU, 0);
    // A hidden tab keeps its values, which is why TRANINVCAR is saved as 1 even though ACCAJU is
    // 0.
    EXPECT_EQ(u.TRANINVCAR, 1) << "a hidden tab keeps its values";
    EXPECT_EQ(u.ACC_ODC_COM, 1);
    EXPECT_EQ(u.MODIFDESCXC, 1);
    EXPECT_EQ(u.MODIFDESCXP, 1);
}

// Each module tab shows with the box that grants its module, by one rule: as the form opens on a
// stored user and after any box is ticked or unticked, so that no tab comes or goes under the
// mouse when a box that has nothing to do with it is ticked.
TEST_F(UsuariosTest, TheModuleTabsFollowOneRuleAtOpeningAndAtEveryTick) {
    // stored changes Luis's record before the form opens. hidden and shown list the tabs expected
    // in each state.
    struct Case {
        const char* what;
        std::function<void(SecUsuML_Record&)> stored;
        std::vector<const char*> hidden, shown;
    };
    const Case cases[] = {
        {"neither sales nor purchases",
         [](SecUsuML_Record& S) { S.ACCFAC = 0, S.ACCCOM = 0; },
         {"?TAB10", "?TAB4", "?TAB3", "?TAB6"},
         {"?TAB7", "?TAB8", "?TAB9"}},
        {"neither receivables, payables nor inventory movements",
         [](SecUsuML_Record& S) { S.ACCCXC = 0, S.ACCCXP = 0, S.ACCAJU = 0; },
         {"?TAB8", "?TAB9", "?TAB7"},
         {"?TAB10", "?TAB4", "?TAB3", "?TAB6"}},
        {"sales without invoicing",
         [](SecUsuML_Record& S) { S.FACFACTURACION = 0; },
         {"?TAB3", "?TAB6"},
         {"?TAB10", "?TAB4", "?TAB7", "?TAB8", "?TAB9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::Access(SecUsuML).Open();
        data::file(SecUsuML).clear();
        data::record(SecUsuML).CODUSER = "LUIS";
        ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0);
        // The case's change is applied to the fetched record, and put writes it back.
        c.stored(data::record(SecUsuML));
        ASSERT_EQ(data::file(SecUsuML).put(), 0);
        data::Access(SecUsuML).Close();
        // tabs builds a check labelled with the moment it is made. It captures c by reference,
        // which stays valid through this iteration.
        auto tabs = [&c](const char* when) {
            return [&c, when](ui::Window& w) {
                for (const char* t : c.hidden) EXPECT_TRUE(w.control(t).isHidden()) << t << " " << when;
                for (const char* t : c.shown) EXPECT_FALSE(w.control(t).isHidden()) << t << " " << when;
            };
        };
        screen.pickRow("?BROWSE:1", 2)  // Luis Gomez
            .press("?CHANGE:2")
            .inspect(tabs("as the form opens"))
            .press("?TAB1")
            .press("?SEC:ACCCLIENTES")
            .inspect(tabs("once \"¿Acceso a clientes y ventas?\" is unticked"))
            .press("?SEC:ACCCLIENTES")
            .inspect(tabs("once it is ticked again"))
            .press("?SEC:VENCE")
            .inspect(tabs("once \"¿Caduca la Clave? :\" is ticked"))
            .press("?SEC:VENCE")
            .inspect(tabs("once it is unticked again"))
            .press("?CANCEL")
            .press("?CLOSE");
        calvento::Usuarios();
        // Each case changes Luis's stored rights, so the fixture is rebuilt before the next one.
        TearDown();
        SetUp();
    }
}

// shownWhenTicked says whether the dependent option shows while its box is ticked (true) or while
// it is unticked (false).
TEST_F(UsuariosTest, TheOptionsOfEachTabShowWithTheBoxesTheyDependOn) {
    struct Case {
        const char* tab;
        const char* box;
        const char* dependent;
        bool shownWhenTicked;
    };
    // Luis has every right ticked
    const Case cases[] = {{"?TAB5", "?SEC:ACCCAJA", "?SEC:GENERADEP", true},
                          {"?TAB3", "?SEC:ACTCREDITO", "?SEC:VALDIASVENC", true},
                          {"?TAB3", "?SEC:ACTCLIENTE", "?SEC:VALCLIENTE", false},
                          {"?TAB3", "?SEC:ACTVENDEDOR", "?SEC:VALVENDEDOR", false},
                          {"?TAB3", "?SEC:ACTVENDEDOR", "?SEC:INDICARVENDEDOR", true},
                          {"?TAB3", "?SEC:ACTDEPOSITO", "?SEC:VALDEPOSITO", false},
                          {"?TAB3", "?SEC:ACTPRECIO", "?SEC:VALPRECIO", false},
                          {"?TAB6", "?SEC:ACTIVARTELEFONOS", "?SEC:NOMBRECAMPO1", true},
                          {"?TAB6", "?SEC:CREACLIENTE", "?SEC:CARGACLIRAP", true},
                          {"?TAB6", "?SEC:CARGACLIRAP", "?SEC:PORMAXDESGLO", true},
                          {"?TAB4", "?SEC:ACTDEPOSITOCOM", "?SEC:VALDEPOSITOCOM", false},
                          {"?TAB12", "?SEC:PERSONALES_SMS", "?SEC:CLAVE_SMS", true}};
    screen.pickRow("?BROWSE:1", 2).press("?CHANGE:2");
    // Each box is pressed twice: once to check the other state and once to restore it before the
    // next case.
    for (const auto& c : cases)
        screen.press(c.tab)
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.control(c.dependent).isHidden(), !c.shownWhenTicked) << c.box; })
            .press(c.box)
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.control(c.dependent).isHidden(), c.shownWhenTicked) << c.box; })
            .press(c.box);
    // CANCEL discards all the presses, so Luis's record is not changed.
    screen.press("?CANCEL").press("?CLOSE");
    calvento::Usuarios();
}

TEST_F(UsuariosTest, WithoutPurchaseReturnsTheirOptionsGoAndQuickEntryTypesStoreTheirOwnTexts) {
    // Unticking ACTDEVCOMPRAS must clear the options that depend on it. The radio choices then
    // show what each one stores.
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB4")
        .press("?SEC:ACTDEVCOMPRAS")
        .press("?TAB11")
        .press("?SEC:CLIRAPTIPOCLIENT:RADIO6")  // "Regimen Especial"
        .press("?SEC:PVPCARGACLIRAP:RADIO4")
        .press("?TAB6")
        .press("?SEC:ACCIONPRESUPUESTO:RADIO3")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    auto u = user("LUIS");
    EXPECT_EQ(u.ACTDEVCOMPRAS, 0);
    EXPECT_EQ(u.DEVCOMSINFAC, 0);
    EXPECT_EQ(u.DEVCOMMAS, 0);
    // ACC_DEV_NE_COM does not depend on ACTDEVCOMPRAS, so it keeps its 1.
    EXPECT_EQ(u.ACC_DEV_NE_COM, 1) << "returns of delivery notes are a right of their own";
    EXPECT_EQ(u.CLIRAPTIPOCLIENT.str(), "Regimen Especias");
    EXPECT_EQ(u.PVPCARGACLIRAP, 3);
    EXPECT_EQ(u.ACCIONPRESUPUESTO, 2);
    // The form is opened a second time to check the text stored for another type of quick-entry
    // customer.
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB11")
        .press("?SEC:CLIRAPTIPOCLIENT:RADIO3")  // "Exportación"
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_EQ(user("LUIS").CLIRAPTIPOCLIENT.str(), "Exportacion");
}

// For a new user, TAB12 is hidden when the company's DCT.ACT_MSN is 0 and shown when it is 1. The
// window is opened once for each value.
TEST_F(UsuariosTest, TheTextMessagesTabFollowsTheCompanySwitchForANewUser) {
    for (int active : {0, 1}) {
        common::DCT.ACT_MSN = active;
        screen.press("?INSERT:2")
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.control("?TAB12").isHidden(), active == 0) << active; })
            .press("?CANCEL")
            .press("?CLOSE");
        calvento::Usuarios();
    }
}

TEST_F(UsuariosTest, OnlyInvoicingHidesTheOtherModuleTabsAndBringsThemBack) {
    // Row 2 is Luis, who has every right. SOLOFAC is ticked, then unticked, and then ACCFAC is
    // ticked again.
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB2")
        .press("?SEC:SOLOFAC")
        .inspect([](ui::Window& w) {
            for (const char* t : {"?TAB7", "?TAB4", "?TAB5", "?TAB8", "?TAB9", "?TAB12", "?TAB10"})
                EXPECT_TRUE(w.control(t).isHidden()) << t;
            // These three tabs stay visible while only invoicing is ticked.
            for (const char* t : {"?TAB3", "?TAB6", "?TAB11"}) EXPECT_FALSE(w.control(t).isHidden()) << t;
        })
        .press("?SEC:SOLOFAC")
        .inspect([](ui::Window& w) {
            // the tabs without a box of their own come back; the others follow their boxes, which
            // only invoicing cleared
            for (const char* t : {"?TAB5", "?TAB12", "?TAB11"}) EXPECT_FALSE(w.control(t).isHidden()) << t;
            for (const char* t : {"?TAB7", "?TAB4", "?TAB8", "?TAB9", "?TAB10"}) EXPECT_TRUE(w.control(t).isHidden()) << t;
        })
        .press("?SEC:ACCFAC")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.control("?TAB10").isHidden()); })
        .press("?CANCEL")
        .press("?CLOSE");
    calvento::Usuarios();
}

// A default salesman, warehouse or collector that is not in its catalogue is refused with the
// reading error and keeps the focus; one that is passes.
TEST_F(UsuariosTest, DefaultCodesMustBeInTheirCataloguesWhereTheUserCannotChoose) {
    ASSERT_NO_FATAL_FAILURE(addRecord(Vendedores, [](auto& R) {
        R.CODVEN = "V001";
        R.NOMBRE = "Vendedor Uno";
    }));
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB3")
        .press("?SEC:ACTVENDEDOR")          // untick: the default salesman must exist
        .type("?SEC:VALVENDEDOR", "V999")
        .focus("?SEC:ACTDEPOSITO")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?SEC:VALVENDEDOR")); })
        .type("?SEC:VALVENDEDOR", "V001")
        .focus("?SEC:ACTDEPOSITO")
        .press("?TAB8")
        .type("?SEC:VALCOBRADOR", "C999")
        .focus("?SEC:MODIFDESCXC")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.focus(), w.feq("?SEC:VALCOBRADOR"));
            // The refused code is kept in the entry, not cleared.
            EXPECT_EQ(w.control("?SEC:VALCOBRADOR").contents(), "C999") << "the typed code is kept";
        })
        .type("?SEC:VALCOBRADOR", "V001")
        .focus("?SEC:MODIFDESCXC")
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    // The expected messages are built from the reading error's own text for NoRecErr, not from a
    // fixed string.
    const std::string notFound = core::errorText(core::NoRecErr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de Error: Leyendo vendedor . Error :" + notFound,
                                                    "Mensaje de Error: Leyendo cobrador . Error :" + notFound}));
    const auto u = user("LUIS");
    // ACTVENDEDOR is saved as 0, the valid defaults are saved, and INDICARVENDEDOR keeps its 1.
    EXPECT_EQ(u.ACTVENDEDOR, 0);
    EXPECT_EQ(u.INDICARVENDEDOR, 1) << "kept while hidden";
    EXPECT_EQ(u.VALVENDEDOR.str(), "V001");
    EXPECT_EQ(u.VALCOBRADOR.str(), "V001");
}

// Each case unticks the box that lets the user choose, types the unknown code X9, and moves the
// focus on. The focus must stay on the entry, and one error message is added per case.
TEST_F(UsuariosTest, UnknownDefaultCustomerAndWarehousesAreReportedOnceTheUserCannotChooseThem) {
    struct Case {
        const char* tab;
        const char* box;
        const char* field;
        const char* next;
        const char* what;
    };
    const Case cases[] = {{"?TAB3", "?SEC:ACTCLIENTE", "?SEC:VALCLIENTE", "?SEC:ACTVENDEDOR", "cliente"},
                          {"?TAB3", "?SEC:ACTDEPOSITO", "?SEC:VALDEPOSITO", "?SEC:ACTPRECIO", "deposito"},
                          {"?TAB4", "?SEC:ACTDEPOSITOCOM", "?SEC:VALDEPOSITOCOM", "?SEC:ACC_COM", "deposito"}};
    // shown counts the messages expected so far. The screen's list keeps growing across the cases.
    std::size_t shown = 0;
    for (const auto& c : cases) {
        screen.pickRow("?BROWSE:1", 2)
            .press("?CHANGE:2")
            .press(c.tab)
            .press(c.box)
            .type(c.field, "X9")
            .focus(c.next)
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq(c.field)) << c.field; })
            .press("?CANCEL")
            .press("?CLOSE");
        calvento::Usuarios();
        // ASSERT stops the test if the count is wrong, before back() is read.
        ASSERT_EQ(screen.messages().size(), ++shown) << c.field;
        EXPECT_EQ(screen.messages().back().message.text,
                  std::string("Leyendo ") + c.what + " . Error :" + core::errorText(core::NoRecErr));
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje de Error");
    }
}

// As with departments, installLookups lets the unknown Z9 open the "Zonas" list. Z1 is its only
// row.
TEST_F(UsuariosTest, AnUnknownZoneOpensTheZonesListAndTheChosenZoneShowsItsName) {
    common::installLookups();
    ASSERT_NO_FATAL_FAILURE(addRecord(Zonas, [](auto& R) {
        R.CODZON = "Z1";
        R.NOMBRE = "Centro";
    }));
    screen.pickRow("?BROWSE:1", 2)
        .press("?CHANGE:2")
        .press("?TAB11")
        .type("?SEC:CLIRAPCODZONA", "Z9")
        .focus("?SEC:CLIRAPDIASCRED")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Zonas"); })
        .pickRow("?BROWSE:1", 1)
        .press("?SELECT")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?SEC:CLIRAPCODZONA").contents(), "Z1");
            // clip trims the padding, so the zone's name is compared as it is shown next to the
            // code.
            EXPECT_EQ(core::clip(w.control("?ZON:NOMBRE").contents()), "Centro");
        })
        .press("?OK")
        .press("?CLOSE");
    calvento::Usuarios();
    EXPECT_EQ(user("LUIS").CLIRAPCODZONA.str(), "Z1");
}

// Once installUserWindows has run, calling the menu name "Usuarios" through services::call opens
// the users list. The press is scripted before that call.
TEST_F(UsuariosTest, TheMenuNamesOpenTheUserWindows) {
    calvento::installUserWindows();
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Usuarios"); }).press("?CLOSE");
    services::call("Usuarios");
}

}  // namespace
