// The recipient form's writes, the same on every database: the registration number the service
// gives is kept at once without taking another station's change for the form's own, a recipient
// removed meanwhile is withdrawn from the service again, the password is kept only until the
// registration succeeds, only a number the field can hold is taken, the events dragged for a new
// recipient are written with it or not at all, and a recipient another station registered
// meanwhile is not registered twice. The includer names the fixture Recipients.

#include <string>
#include <vector>

#include "platform/core/Request.h"

namespace {

using core::ChangeRecord;
using core::DeleteRecord;
using core::InsertRecord;
using core::ViewRecord;

const cattest::Event Cheque{"BANCOS", 3, "Cheque devuelto"};

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

std::string shownNumber(ui::Window& w) { return trimmed(w.control("?SECN:NROREGISTRO").contents()); }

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

// A recipient that another station registered while this form was open is not registered again
// (the service would keep the first number orphaned): the row is read again, the form says so and
// sends nothing, and the other station's number stays.
TEST_F(Recipients, ARecipientAnotherStationRegisteredMeanwhileIsNotRegisteredAgain) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    transport->answers["addUser"] = R"({"result":0,"registration":62})";
    screen.inspect([this](ui::Window&) {
              otherStationChangesRecipient("ANA", [](auto& N) {
                  N.NROREGISTRO = 61;
                  N.CLAVE = "";
              });
          })
        .press("?BUTTON9")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.focus(), w.feq("?LIST:2"));
            EXPECT_EQ(shownNumber(w), "0");
        })
        .press("?CANCEL");
    open(ChangeRecord);
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de advertencia: El usuario seleccionado ya se encuentra "
                                                    "registrado.|Otra estación lo registró (número 61) mientras este "
                                                    "formulario estaba abierto."}));
    EXPECT_EQ(stored("ANA")->NROREGISTRO, 61);
}

// The recipient's password is needed only to register it with the service: it is kept until the
// registration succeeds, and a registered recipient keeps none, whatever is typed afterwards.
TEST_F(Recipients, ThePasswordIsKeptOnlyUntilTheRegistrationSucceeds) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    transport->answers["addUser"] = R"({"result":7})";
    screen.press("?BUTTON9").press("?CANCEL");
    open(ChangeRecord);
    EXPECT_EQ(stored("ANA")->CLAVE.str(), "avisos9") << "not registered yet: still needed";

    transport->answers["addUser"] = R"({"result":0,"registration":55})";
    readRecipient("ANA");
    screen.press("?BUTTON9").press("?CANCEL");
    open(ChangeRecord);
    EXPECT_EQ(transport->requests.back().body["password"], "avisos9");
    EXPECT_EQ(stored("ANA")->NROREGISTRO, 55);
    EXPECT_EQ(stored("ANA")->CLAVE.str(), "");

    readRecipient("ANA");
    screen.type("?SECN:CLAVE", "otra1").type("?SECN:DESCRIP", "Ana Pérez").press("?OK");
    open(ChangeRecord);
    EXPECT_EQ(stored("ANA")->DESCRIP.str(), "Ana Pérez");
    EXPECT_EQ(stored("ANA")->CLAVE.str(), "") << "no call needs the password of a registered recipient";
}

// A new recipient's events go with it: dragged before its code is typed they are refused, dragged
// after it they are written under the code it finally gets, and a cancel takes them away again.
TEST_F(Recipients, TheEventsDraggedForANewRecipientFollowIt) {
    screen.press("?TAB2")
        .drag("?LIST", 1, "?LIST:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?SECN:CODUSER")); })
        .type("?SECN:CODUSER", "LUIS")
        .press("?TAB3")
        .drag("?LIST", 1, "?LIST:2")
        .drag("?LIST", 2, "?LIST:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(cattest::column(w, "?LIST:2", 0).size(), 2u); })
        .press("?CANCEL");
    open(InsertRecord);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Mensaje de Advertencia: Indique el usuario antes de elegir sus notificaciones."}));
    EXPECT_TRUE(subscriptions().empty()) << "nothing under a blank user, nothing left by the cancel";
    EXPECT_FALSE(stored("LUIS"));

    // the code changed after the first event: both go with the recipient saved
    screen.type("?SECN:CODUSER", "PEDRO")
        .type("?SECN:DESCRIP", "Pedro Gil")
        .press("?TAB3")
        .drag("?LIST", 1, "?LIST:2")
        .type("?SECN:CODUSER", "PABLO")
        .press("?TAB6")
        .drag("?LIST", 1, "?LIST:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(cattest::column(w, "?LIST:2", 0).size(), 2u); })
        .press("?OK");
    open(InsertRecord);
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    ASSERT_TRUE(stored("PABLO"));
    EXPECT_FALSE(stored("PEDRO"));
    EXPECT_EQ(subscriptions(), (std::vector<std::string>{"PABLO BANCOS 3", "PABLO VENTAS 1"}));

    // a later recipient with a code given up before inherits nothing
    screen.type("?SECN:CODUSER", "LUIS").press("?OK");
    open(InsertRecord);
    ASSERT_TRUE(stored("LUIS"));
    EXPECT_EQ(subscriptions().size(), 2u);
}

// The registration number comes from the service only: it is shown read-only whatever the form
// is asked to do, and a number the field cannot hold is the service's error, nothing stored.
TEST_F(Recipients, TheRegistrationNumberIsTheServicesAndOnlyOneTheFieldCanHoldIsTaken) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    for (int request : {InsertRecord, ChangeRecord, DeleteRecord, ViewRecord}) {
        SCOPED_TRACE(request);
        screen.inspect([](ui::Window& w) { EXPECT_TRUE(w.control("?SECN:NROREGISTRO").isReadOnly()); })
            .press("?CANCEL");
        readRecipient("ANA");
        open(request);
    }
    for (const char* number : {"4294967297", "0", "-3"}) {
        SCOPED_TRACE(number);
        transport->answers["addUser"] = std::string(R"({"result":0,"registration":)") + number + "}";
        readRecipient("ANA");
        screen.press("?BUTTON9")
            .inspect([](ui::Window& w) { EXPECT_EQ(trimmed(w.control("?SECN:NROREGISTRO").contents()), "0"); })
            .press("?OK");
        open(ChangeRecord);
        EXPECT_EQ(screen.messages().back().message.text, "Ocurrió un error al intentar registrar a usuario. Error: 902");
        EXPECT_EQ(stored("ANA")->NROREGISTRO, 0);
    }
}

}  // namespace
