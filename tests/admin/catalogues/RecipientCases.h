// The recipient form while another station works on the same recipient, the same on every
// database: the registration number the service gives is kept at once without taking the other
// station's change for the form's own, and a recipient removed meanwhile is withdrawn from the
// service again. The includer names the fixture Recipients.

#include <string>
#include <vector>

#include "platform/core/Request.h"

namespace {

std::string shownNumber(ui::Window& w) {
    std::string s = w.control("?SECN:NROREGISTRO").contents();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// The number is written alone (with the password, which the service no longer needs), so the
// form's OK is still checked against the recipient as the form read it: another station's change
// made meanwhile is refused, not overwritten, and the registration stays.
TEST_F(Recipients, TheRegistrationIsKeptWithoutOverwritingAnotherStationsChange) {
    recipient("ANA");
    subscribe("ANA", {{"BANCOS", 3, "Cheque devuelto"}});
    transport->answers["addUser"] = R"({"result":0,"registration":55})";
    screen.type("?SECN:DESCRIP", "Ana Pérez")
        .inspect([this](ui::Window&) {
            otherStationChangesRecipient("ANA", [](auto& N) { N.CORREOUSU = "ana@otra.com"; });
        })
        .press("?BUTTON9")
        .inspect([](ui::Window& w) { EXPECT_EQ(shownNumber(w), "55"); })
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Modificando") << "refused: still open"; })
        .press("?CANCEL");
    open(core::ChangeRecord);
    EXPECT_EQ(transport->calls(), (std::vector<std::string>{"addUser"}));
    EXPECT_EQ(screen.messages().size(), 1u) << "the refusal of the OK";
    const auto ANA = stored("ANA");
    ASSERT_TRUE(ANA.has_value());
    EXPECT_EQ(ANA->NROREGISTRO, 55);
    EXPECT_EQ(ANA->CORREOUSU.str(), "ana@otra.com") << "the other station's change stays";
    EXPECT_EQ(ANA->DESCRIP.str(), "Usuaria ANA");
    EXPECT_EQ(ANA->CLAVE.str(), "") << "kept only until the registration succeeds";

    // with nobody else at work, the form's OK after the registration saves its edits
    recipient("LUIS");
    subscribe("LUIS", {{"BANCOS", 3, "Cheque devuelto"}});
    transport->answers["addUser"] = R"({"result":0,"registration":56})";
    screen.type("?SECN:DESCRIP", "Luis Gil").press("?BUTTON9").press("?OK");
    open(core::ChangeRecord);
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(stored("LUIS")->NROREGISTRO, 56);
    EXPECT_EQ(stored("LUIS")->DESCRIP.str(), "Luis Gil");
}

// A recipient that another station removed while it was being registered cannot keep its number:
// the service forgets it again (as for a new recipient that cannot be added), and the user is told.
TEST_F(Recipients, ARecipientRemovedMeanwhileIsWithdrawnFromTheServiceAgain) {
    struct Case {
        const char* code;
        const char* delUser;  // the service's answer to the withdrawal
        std::string said;
    };
    const std::string gone = "El destinatario ya no existe: otra estación lo eliminó mientras se registraba.|";
    const Case cases[] = {
        {"ANA", R"({"result":0})", "Mensaje de Advertencia: " + gone + "Se retiró su registro del servicio de notificaciones."},
        {"LUIS", R"({"result":4})", "Mensaje de error: " + gone +
                                "Ocurrió un error al intentar eliminar el usuario en servicio de notificaciones. Error: 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delUser);
        recipient(c.code);
        subscribe(c.code, {{"BANCOS", 3, "Cheque devuelto"}});
        transport->requests.clear();
        transport->answers["addUser"] = R"({"result":0,"registration":57})";
        transport->answers["delUser"] = c.delUser;
        const std::size_t before = screen.messages().size();
        screen.inspect([&](ui::Window&) { otherStationChangesRecipient(c.code, {}); })
            .press("?BUTTON9")
            .inspect([](ui::Window& w) { EXPECT_EQ(shownNumber(w), "0") << "the number is not the recipient's"; })
            .press("?CANCEL");
        open(core::ChangeRecord);
        ASSERT_EQ(transport->calls(), (std::vector<std::string>{"addUser", "delUser"}));
        EXPECT_EQ(transport->requests[1].body["registration"], 57);
        ASSERT_EQ(screen.messages().size(), before + 1);
        EXPECT_EQ(messages().back(), c.said);
        EXPECT_FALSE(stored(c.code).has_value()) << "not brought back";
    }
}

}  // namespace
