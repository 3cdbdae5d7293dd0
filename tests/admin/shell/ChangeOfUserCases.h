// The cases of a change of user on the frame: the new user's rights in full, the frame left as at
// a fresh start, and a cancelled change. Included by the SQLite and the MariaDB test programs, each
// with its own ShellTest fixture.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "admin/shell/MainFrame.h"
#include "admin/shell/MenuItems.h"
#include "common/Globals.h"
#include "dictionary/Parties.h"
#include "platform/core/Request.h"
#include "platform/services/ReportFormatter.h"
#include "tests/admin/shell/ShellCaseSupport.h"

using common::DCT;
using common::GLO;
using ui::Window;

// ---------------------------------------------------------------------------------------------
// Rights on the frame

TEST_F(ShellTest, AChangeOfUserComputesTheNewUsersRightsInFull) {
    seedCompany();
    addUser("SINCOMPRAS", "clave1", [](SecUsuML_Record& SEC) {
        SEC.ACCCOM = 0;
        SEC.ACC_NE_COM = 0;
        SEC.FACNECLI = 0;
    });
    addUser("TODO", "clave2");
    screen.inspect([](Window& w) {
              EXPECT_TRUE(w.control(70).isHidden());
              EXPECT_TRUE(w.control(57).isHidden());
              EXPECT_TRUE(w.isAlerted(ui::F7Key));
          })
        .key(ui::Alt('U'));
    signIn(screen, "TODO", "clave2");
    screen
        .inspect([](Window& w) {
            EXPECT_FALSE(w.control(70).isHidden());
            EXPECT_FALSE(w.control(73).isHidden());
            EXPECT_FALSE(w.control(57).isHidden());
        })
        .press("?EXIT");
    runFrame("SINCOMPRAS", "clave1");
    EXPECT_EQ(GLO.CODUSER.str(), "TODO");
}

namespace {

// What the frame shows a user: each control's visibility and text, and the keys alerted on it.
struct FrameState {
    std::map<int, std::pair<bool, std::string>> controls;
    std::set<int> keys;
    bool operator==(const FrameState&) const = default;
};

FrameState frameState(Window& w) {
    FrameState s;
    for (auto* c : w.controls()) s.controls[c->number()] = {c->isHidden(), c->text()};
    s.keys = w.alerts();
    return s;
}

// The function keys of the modules and the windows their items open.
const std::vector<std::pair<int, std::string>>& moduleKeys() {
    static const std::vector<std::pair<int, std::string>> keys = {
        {ui::F2Key, "CLIENTES_BRW"},     {ui::F3Key, "PROVEEDORES_BRW"},   {ui::F4Key, "INVENTARIO_BRW"},
        {ui::F6Key, "CUENTASPORCOBRAR"}, {ui::F7Key, "COMPRAS_FRM"},       {ui::F8Key, "CUENTASPORPAGAR"},
        {ui::F9Key, "MOVBANCOS_BRW"},
    };
    return keys;
}

}  // namespace

TEST_F(ShellTest, AChangeOfUserLeavesTheFrameAsAFreshStartAsTheNewUserKeysIncluded) {
    seedCompany();
    // fewer rights: no master data, receivables, purchases, payables or bank book, so the rights
    // take F2, F3, F4 and F6 to F9 from their items
    addUser("POCO", "clave1", [](SecUsuML_Record& SEC) {
        SEC.ACCARC = 0;
        SEC.ACCCXC = 0;
        SEC.ACCCOM = 0;
        SEC.ACCCXP = 0;
        SEC.ACCBAN = 0;
    });
    addUser("TODO", "clave2");
    std::vector<std::string> calls;
    for (const auto& [key, procedure] : moduleKeys())
        services::install(procedure, [&calls, p = procedure](const services::ProcedureArgs&) {
            calls.push_back(p);
            return 0L;
        });
    auto pressModuleKeys = [this] {
        for (const auto& [key, procedure] : moduleKeys()) screen.key(key);
    };

    FrameState fresh;
    screen.inspect([&fresh](Window& w) { fresh = frameState(w); });
    pressModuleKeys();
    screen.press("?EXIT");
    runFrame("TODO", "clave2");
    std::vector<std::string> expected;
    for (const auto& [key, procedure] : moduleKeys()) expected.push_back(procedure);
    ASSERT_EQ(calls, expected) << "a fresh start: each function key opens its module";

    calls.clear();
    FrameState changed;
    screen.key(ui::Alt('U'));
    signIn(screen, "TODO", "clave2");
    screen.inspect([&changed](Window& w) { changed = frameState(w); });
    pressModuleKeys();
    screen.press("?EXIT");
    runFrame("POCO", "clave1");
    EXPECT_EQ(calls, expected) << "after the change of user the keys open their modules again";
    EXPECT_TRUE(changed.keys == fresh.keys) << "the same keys alerted on the frame";
    for (const auto& [number, state] : fresh.controls) {
        const auto it = changed.controls.find(number);
        if (it == changed.controls.end()) {
            ADD_FAILURE() << "control " << number << " is gone";
            continue;
        }
        EXPECT_EQ(it->second, state) << "control " << number << " (" << state.second << ")";
    }
}

TEST_F(ShellTest, ACancelledChangeOfUserEndsTheProgram) {
    seedCompany();
    addUser("ADMIN", "clave1");
    screen.key(ui::Alt('U')).press("?BUTTON2");
    runFrame("ADMIN", "clave1");
    EXPECT_TRUE(shownText("No seleccionó un nuevo usuario, el programa finalizará."));
    EXPECT_EQ(core::GLOBALRESPONSE, 3);
    EXPECT_TRUE(screen.stack().empty());
}
