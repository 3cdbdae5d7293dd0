// The recipient form of the notification service: its modes, the subscriptions dragged between
// the two lists, the profile, and each call of the service client with its success and errors;
// what it stores of the password, the number and the events also in RecipientCases.h (run on
// MariaDB too).
#include <gtest/gtest.h>

#include "admin/catalogues/NotificationWindows.h"
#include "platform/core/Text1252.h"
#include "tests/admin/catalogues/NotificationFixture.h"

namespace {
using Recipients = cattest::NotificationTest;
}  // namespace

#include "tests/admin/catalogues/RecipientCases.h"

namespace {

using cattest::Event;
using core::ChangeRecord;
using core::DeleteRecord;
using core::InsertRecord;
using core::ViewRecord;

// An event is a module, a number and a description; the two VENTAS events differ only in number.
const Event BajoCosto{"VENTAS", 1, "Venta por debajo del costo"};
const Event Anulada{"VENTAS", 2, "Venta anulada"};

TEST_F(Recipients, TheProfileListsTheEventNumbersByModuleThenNumberWholeHoweverLong) {
    recipient("ANA");
    subscribe("ANA", {BajoCosto, Cheque});
    subscribe("LUIS", {Anulada});
    // Cheque is BANCOS 3 and BajoCosto is VENTAS 1, so module order puts 3 before 1; LUIS's VENTAS
    // 2 is not in the profile.
    EXPECT_EQ(catalogues::PerfilSuscripcion(), "3|1") << "BANCOS before VENTAS, whatever the numbers";

    // 30 events of four digits: 149 characters; a profile cut at 100 would end inside a number
    // and name another event
    std::vector<Event> many;
    // expected becomes "1000|1001|...|1029": 30 four-digit numbers plus 29 separators, 149
    // characters in all.
    std::string expected;
    for (int n = 1000; n < 1030; ++n) {
        many.push_back({"TABLAS", n, "Evento"});
        expected += (expected.empty() ? "" : "|") + std::to_string(n);
    }
    recipient("MARTA");
    subscribe("MARTA", many);
    // This guard makes sure the case really runs past 100 characters.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(catalogues::PerfilSuscripcion(), expected);
}

TEST_F(Recipients, DraggingAnEventSubscribesItAndDraggingItBackRemovesIt) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "Modificando");
              EXPECT_EQ(trimmed(cattest::column(w, "?LIST", 1).at(0)), "Cliente eliminado") << "first tab: TABLAS";
          })
        .press("?TAB3")
        .inspect([](ui::Window& w) {
            // Row 2 is event 2, Anulada, which is dragged into the subscription list twice.
            EXPECT_EQ(cattest::column(w, "?LIST", 0), (std::vector<std::string>{"  1", "  2"}));
        })
        .drag("?LIST", 2, "?LIST:2")
        .drag("?LIST", 2, "?LIST:2")  // already subscribed: nothing added, nothing said
        .inspect([](ui::Window& w) {
            // The subscription list holds Cheque (3) and then the new 2, once only.
            EXPECT_EQ(cattest::column(w, "?LIST:2", 0), (std::vector<std::string>{"  3", "  2"}));
        })
        .drag("?LIST:2", 1, "?LIST")
        .press("?CANCEL");
    open(ChangeRecord);
    // The form was left with Cancel, yet only VENTAS 2 remains, so each drag is written when it
    // happens and Cancel does not undo it.
    EXPECT_EQ(subscriptions(), (std::vector<std::string>{"ANA VENTAS 2"}));
    EXPECT_TRUE(screen.messages().empty());
    const auto rows = cattest::storedRows(SecUsuDNotify);
    // The new subscription row takes the event's description, and POR_MAS_MENOS starts at 0.
    EXPECT_EQ(rows.at(0).EVENTOSUSCRIPCION.str(), "Venta anulada");
    EXPECT_EQ(rows.at(0).POR_MAS_MENOS, 0);
}

// In view mode the entries are read-only and the action buttons are unusable.
TEST_F(Recipients, AFormThatOnlyShowsTheRecipientLocksItAndIgnoresDrops) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "View Record");
              for (const char* e : {"?SECN:NROREGISTRO", "?SECN:CODUSER", "?SECN:DESCRIP", "?SECN:CLAVE",
                                    "?SECN:CORREOUSU", "?SECN:TELEFONOUSU"})
                  EXPECT_TRUE(w.control(e).isReadOnly()) << e;
              for (const char* b : {"?BUTTON10", "?BUTTON9", "?BUTTON11", "?BUTTON12", "?CHANGE:2", "?DELETE:2"})
                  EXPECT_FALSE(w.isUsable(b)) << b;
          })
        .drag("?LIST", 1, "?LIST:2")
        .drag("?LIST:2", 1, "?LIST")
        .press("?OK");
    open(ViewRecord);
    // Both drags were ignored, so the only subscription is still BANCOS 3, and no service request
    // was made.
    EXPECT_EQ(subscriptions(), (std::vector<std::string>{"ANA BANCOS 3"}));
    EXPECT_TRUE(transport->requests.empty());
}

TEST_F(Recipients, ChangeLocksTheCodeAndSavesTheEditsOnAceptar) {
    recipient("ANA");
    screen.inspect([](ui::Window& w) {
              // In change mode the code is locked and focus starts on the description.
              EXPECT_FALSE(w.isUsable("?SECN:CODUSER"));
              EXPECT_EQ(w.focus(), w.feq("?SECN:DESCRIP"));
              EXPECT_TRUE(w.control("?SECN:CLAVE").isPassword());
              EXPECT_EQ(w.shownText("?SECN:CLAVE").find("avisos9"), std::string::npos) << "the password is masked";
              // Only the e-mail medium is shown; the SMS medium and the phone entry are hidden.
              EXPECT_TRUE(w.isShown("?SECN:MEDIA_EMAIL"));
              EXPECT_FALSE(w.isShown("?SECN:MEDIA_SMS"));
              EXPECT_FALSE(w.isShown("?SECN:TELEFONOUSU"));
          })
        .type("?SECN:DESCRIP", "Ana Pérez")
        .type("?SECN:CLAVE", "nueva1")
        .press("?OK");
    open(ChangeRecord);
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(stored("ANA")->DESCRIP.str(), "Ana Pérez");
    EXPECT_EQ(stored("ANA")->CLAVE.str(), "nueva1");
}

TEST_F(Recipients, ChangeStartsWithAnEmptyPasswordAndKeepsTheStoredOneUnlessANewOneIsTyped) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    // nothing typed: the entry is empty and the stored password stays, also for the service
    screen.inspect([](ui::Window& w) {
              EXPECT_TRUE(w.control("?SECN:CLAVE").isPassword());
              // The password entry starts empty in change mode even though a password is stored.
              EXPECT_EQ(core::clipUtf8(w.control("?SECN:CLAVE").contents()), "");
          })
        .type("?SECN:DESCRIP", "Ana Pérez")
        .press("?OK");
    open(ChangeRecord);
    EXPECT_EQ(stored("ANA")->DESCRIP.str(), "Ana Pérez");
    // Leaving the entry empty keeps the stored password.
    EXPECT_EQ(stored("ANA")->CLAVE.str(), "avisos9");
    readRecipient("ANA");
    screen.press("?BUTTON9").press("?CANCEL");
    open(ChangeRecord);
    // Registering with nothing typed sends the stored password to the service.
    EXPECT_EQ(transport->requests.at(0).body["password"], "avisos9");

    // a new password typed and then given up is forgotten
    recipient("LUIS");
    subscribe("LUIS", {Anulada});
    // LUIS's typed password is dropped on Cancel, so the stored one stays.
    screen.type("?SECN:CLAVE", "otra3").press("?CANCEL");
    open(ChangeRecord);
    EXPECT_EQ(stored("LUIS")->CLAVE.str(), "avisos9");
    // one typed goes to the service when the recipient registers; once registered, no call needs
    // it and it is not kept
    readRecipient("LUIS");
    // This answer gives the registration number 64.
    transport->answers["addUser"] = R"({"result":0,"registration":64})";
    screen.type("?SECN:CLAVE", "nueva5").press("?BUTTON9").press("?CANCEL");
    open(ChangeRecord);
    // The request is at index 1 because ANA's registration was the first.
    EXPECT_EQ(transport->requests.at(1).body["password"], "nueva5");
    EXPECT_EQ(stored("LUIS")->NROREGISTRO, 64);
    // Once registered, the stored password is cleared.
    EXPECT_EQ(stored("LUIS")->CLAVE.str(), "");
    EXPECT_TRUE(screen.messages().empty());
}

TEST_F(Recipients, InsertAddsTheRecipientWithThePasswordTypedHere) {
    // The users table holds a different password, but the recipient keeps the one typed on the
    // form, and a new recipient is unregistered (0).
    addUser("PEDRO", "clave-de-usuario");
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Agregando "); })
        .type("?SECN:CODUSER", "PEDRO")
        .type("?SECN:DESCRIP", "Pedro Gil")
        .type("?SECN:CLAVE", "avisos1")
        .type("?SECN:CORREOUSU", "pedro@ejemplo.com")
        .press("?OK");
    open(InsertRecord);
    ASSERT_TRUE(stored("PEDRO"));
    EXPECT_EQ(stored("PEDRO")->CLAVE.str(), "avisos1") << "never the users table's hash";
    EXPECT_EQ(stored("PEDRO")->NROREGISTRO, 0);
}

TEST_F(Recipients, RegisteringSendsTheRecipientAndStoresItsNumberAtOnce) {
    recipient("ANA");
    subscribe("ANA", {BajoCosto, Cheque});
    // The service's answer carries the registration number 55, which the form shows and stores at
    // once.
    transport->answers["addUser"] = R"({"result":0,"registration":55})";
    screen.press("?BUTTON9")
        .inspect([](ui::Window& w) { EXPECT_EQ(trimmed(w.control("?SECN:NROREGISTRO").contents()), "55"); })
        .press("?CANCEL");
    open(ChangeRecord);
    // The body sends the session token, the code, the stored password, the e-mail and ANA's
    // profile "3|1".
    ASSERT_EQ(transport->calls(), (std::vector<std::string>{"addUser"}));
    const auto& body = transport->requests[0].body;
    EXPECT_EQ(body["token"], "tok-123");
    EXPECT_EQ(body["user"], "ANA");
    EXPECT_EQ(body["password"], "avisos9");
    EXPECT_EQ(body["email"], "ana@ejemplo.com");
    EXPECT_EQ(body["profile"], "3|1");
    EXPECT_EQ(stored("ANA")->NROREGISTRO, 55) << "cancelling the form does not lose the registration";
    EXPECT_TRUE(screen.messages().empty());
}

TEST_F(Recipients, ANewRecipientRegisteredIsStoredAndTheFormGoesOnAsAChange) {
    transport->answers["addUser"] = R"({"result":0,"registration":81})";
    // In insert mode, registering first stores the new recipient and then carries on in change
    // mode with the code locked.
    screen.type("?SECN:CODUSER", "LUIS")
        .type("?SECN:DESCRIP", "Luis Mar")
        .type("?SECN:CLAVE", "avisos2")
        .press("?TAB2")
        .drag("?LIST", 1, "?LIST:2")
        .press("?BUTTON9")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Modificando");
            EXPECT_FALSE(w.isUsable("?SECN:CODUSER"));
        })
        .press("?CANCEL");
    open(InsertRecord);
    ASSERT_TRUE(stored("LUIS"));
    EXPECT_EQ(stored("LUIS")->NROREGISTRO, 81);
    EXPECT_EQ(stored("LUIS")->DESCRIP.str(), "Luis Mar");
    EXPECT_EQ(stored("LUIS")->CLAVE.str(), "") << "registered: the password is not kept";
    // The event dragged from tab 2 (COMPRAS 5) is written together with the recipient and sent as
    // the profile "5".
    EXPECT_EQ(subscriptions(), (std::vector<std::string>{"LUIS COMPRAS 5"})) << "written with the recipient";
    EXPECT_EQ(transport->requests.at(0).body["profile"], "5");
    EXPECT_EQ(transport->requests.at(0).body["password"], "avisos2");
}

// The service accepts the new code and returns 90, but storing fails because ANA exists, so
// delUser withdraws number 90.
TEST_F(Recipients, ANewRecipientThatCannotBeStoredIsWithdrawnFromTheServiceAgain) {
    recipient("ANA");
    transport->answers["addUser"] = R"({"result":0,"registration":90})";
    screen.type("?SECN:CODUSER", "ANA")  // taken already
        .type("?SECN:DESCRIP", "Otra Ana")
        .press("?TAB6")
        .drag("?LIST", 1, "?LIST:2")
        .press("?BUTTON9")
        .inspect([](ui::Window& w) {
            // The form stays in insert mode, and the shown number goes back to 0.
            EXPECT_EQ(w.title(), "Agregando ");
            EXPECT_EQ(trimmed(w.control("?SECN:NROREGISTRO").contents()), "0");
        })
        .press("?CANCEL");
    open(InsertRecord);
    EXPECT_EQ(transport->calls(), (std::vector<std::string>{"addUser", "delUser"}));
    EXPECT_EQ(transport->requests[1].body["registration"], 90);
    // The existing ANA row is not touched.
    EXPECT_EQ(stored("ANA")->DESCRIP.str(), "Usuaria ANA");
    EXPECT_EQ(stored("ANA")->NROREGISTRO, 0);
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(screen.messages()[0].message.caption, "Clave duplicada");
}

TEST_F(Recipients, RegisteringRefusesWhatTheServiceCannotTake) {
    // ANA is already registered as 12; LUIS has no subscriptions.
    recipient("ANA", 12);
    subscribe("ANA", {Cheque});
    recipient("LUIS");
    // already registered
    readRecipient("ANA");
    // Registering an already registered recipient warns, sends nothing and moves focus to the
    // subscription list.
    screen.press("?BUTTON9")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?LIST:2")); })
        .press("?CANCEL");
    open(ChangeRecord);
    // no subscriptions
    readRecipient("LUIS");
    // LUIS cannot be registered without subscriptions, and a profile update needs a registration.
    screen.press("?BUTTON9").press("?BUTTON12").press("?CANCEL");
    open(ChangeRecord);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de advertencia: El usuario seleccionado ya se encuentra registrado.",
                              "Mensaje al Usuario: El usuario no posee suscripciones a ningún tipo de notificación.|No "
                              "se puede registrar",
                              "Mensaje de advertencia: El usuario seleccionado no se encuentra registrado.",
                          }));
    EXPECT_TRUE(transport->requests.empty());
}

TEST_F(Recipients, EachUnmetConditionOfTheServiceIsShownAndNothingIsSent) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    // Each case sets whether the service is active, its registration and the session token, and
    // lists the errors expected in order.
    struct Case {
        int active, registered;
        const char* token;
        std::vector<std::string> shown;
    };
    // A token of "0" counts as no session, just like an empty one; when all three conditions fail,
    // all three errors appear in this order.
    const Case cases[] = {
        {0, 77, "tok-123", {"Vireo Inspector no activado"}},
        {1, 0, "tok-123", {"Vireo Inspector no registrado"}},
        {1, 77, "", {"Vireo Inspector sin incio de sesión"}},
        // what a failed session start leaves: no session either
        {1, 77, "0", {"Vireo Inspector sin incio de sesión"}},
        {0, 0, "0",
         {"Vireo Inspector no activado", "Vireo Inspector no registrado", "Vireo Inspector sin incio de sesión"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // Each case gets a fresh screen, so its messages hold only that case's errors.
        ui::HeadlessScreen local;
        data::record(ParameML).ACTIVARVIREOINSPECTOR = static_cast<std::uint8_t>(c.active);
        data::record(ParameML).IDVIREOINSPECTOR = c.registered;
        common::DCT.TOKENVIREOINSPECTOR = c.token;
        local.press("?BUTTON9").press("?CANCEL");
        open(ChangeRecord);
        std::vector<std::string> shown;
        for (const auto& m : local.messages()) {
            EXPECT_EQ(m.message.caption, "Mensaje de Error");
            EXPECT_EQ(m.message.icon, core::Icon::Hand);
            shown.push_back(m.message.text);
        }
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_EQ(stored("ANA")->NROREGISTRO, 0);
}

TEST_F(Recipients, AServiceErrorIsShownWithItsCodeAndNothingIsStored) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    // A result other than 0 is an error, and its code is shown in the message.
    transport->answers["addUser"] = R"({"result":7})";
    screen.press("?BUTTON9").press("?OK");
    open(ChangeRecord);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Ocurrió un error al intentar registrar a usuario. Error: 7");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de error");
    EXPECT_EQ(stored("ANA")->NROREGISTRO, 0);

    // an unconfigured service answers with the client's own code
    common::DCT.HOSTNOTIFY = "";
    screen.press("?BUTTON9").press("?CANCEL");
    open(ChangeRecord);
    EXPECT_EQ(screen.messages().back().message.text, "Ocurrió un error al intentar registrar a usuario. Error: 900");
}

TEST_F(Recipients, AnUpdatedProfileSavesTheRecipientAndClosesTheForm) {
    recipient("ANA", 12);
    subscribe("ANA", {Cheque});
    // Dragging VENTAS 1 onto the registered ANA's Cheque gives the profile "3|1"; the profile
    // button sends it and also saves the edited description.
    screen.press("?TAB3").drag("?LIST", 1, "?LIST:2").type("?SECN:DESCRIP", "Ana María").press("?BUTTON12");
    open(ChangeRecord);
    ASSERT_EQ(transport->calls(), (std::vector<std::string>{"changeProfileUser"}));
    EXPECT_EQ(transport->requests[0].body["registration"], 12);
    EXPECT_EQ(transport->requests[0].body["profile"], "3|1");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de advertencia: Proceso de actualización de profile del "
                                                    "usuario, culminado con exito."}));
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(stored("ANA")->DESCRIP.str(), "Ana María");
}

TEST_F(Recipients, AFailedProfileUpdateKeepsTheFormOpen) {
    recipient("ANA", 12);
    subscribe("ANA", {Cheque});
    // A failed update (31) leaves the form in change mode, and the response is Cancelled.
    transport->answers["changeProfileUser"] = R"({"result":31})";
    screen.press("?BUTTON12").inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Modificando"); }).press("?CANCEL");
    open(ChangeRecord);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Mensaje de error: Ocurrió un error al intentar actualizar el profile del usuario en Vireo Inspector. "
                  "Error: 31|No se registraron en el servidor de notificaciones las modificaciones efectuadas.|Corrija "
                  "el error e inténtelo de nuevo. "}));
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
}

// With no registration there is nothing to withdraw; ANA's two subscriptions go and LUIS's stays.
TEST_F(Recipients, DeletingAnUnregisteredRecipientCallsNothingAndTakesItsSubscriptions) {
    recipient("ANA");
    subscribe("ANA", {Cheque, Anulada});
    subscribe("LUIS", {Anulada});
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Eliminando"); }).press("?OK");
    open(DeleteRecord);
    EXPECT_FALSE(stored("ANA"));
    EXPECT_EQ(subscriptions(), (std::vector<std::string>{"LUIS VENTAS 2"}));
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_TRUE(screen.messages().empty());
}

// The recipient is withdrawn from the service by its number, 12, before the row is deleted.
TEST_F(Recipients, DeletingARegisteredRecipientRemovesItFromTheServiceFirst) {
    recipient("ANA", 12);
    screen.press("?OK");
    open(DeleteRecord);
    ASSERT_EQ(transport->calls(), (std::vector<std::string>{"delUser"}));
    EXPECT_EQ(transport->requests[0].body["registration"], 12);
    EXPECT_FALSE(stored("ANA"));
}

TEST_F(Recipients, WhenTheServiceCannotForgetTheRecipientTheDeleteAsksFirst) {
    recipient("ANA", 12);
    subscribe("ANA", {Cheque});
    // A failed withdrawal shows its error and then asks, with No as the default answer.
    transport->answers["delUser"] = R"({"result":4})";
    const std::string question =
        "El usuario no se pudo eliminar del servicio de notificaciones y seguirá registrado en él.|¿Desea eliminarlo de "
        "todos modos de la tabla de destinatarios?";
    // No: the form stays open and nothing is deleted
    screen.press("?OK").no().press("?CANCEL");
    open(DeleteRecord);
    EXPECT_TRUE(stored("ANA"));
    EXPECT_EQ(subscriptions().size(), 1u);
    ASSERT_EQ(screen.messages().size(), 2u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "Ocurrió un error al intentar eliminar el usuario en servicio de notificaciones. Error: 4");
    EXPECT_EQ(screen.messages()[1].message.text, question);
    EXPECT_EQ(screen.messages()[1].message.defaultButton, 2) << "No is the default";
    // Yes: the recipient and its subscriptions go
    screen.press("?OK").yes();
    open(DeleteRecord);
    EXPECT_FALSE(stored("ANA"));
    EXPECT_TRUE(subscriptions().empty());
    // with no session the service is not even asked, and the question comes all the same
    recipient("LUIS", 9);
    // With token "0" no call is made, so delUser still appears only twice.
    common::DCT.TOKENVIREOINSPECTOR = "0";
    screen.press("?OK").no().press("?CANCEL");
    open(DeleteRecord);
    EXPECT_TRUE(stored("LUIS"));
    EXPECT_EQ(screen.messages().back().message.text, question);
    EXPECT_EQ(transport->calls(), (std::vector<std::string>{"delUser", "delUser"}));
}

TEST_F(Recipients, TheSubscriptionsRowActionsOpenTheirForm) {
    recipient("ANA");
    subscribe("ANA", {Cheque, Anulada});
    // Row 2 is Anulada; choosing Radio2 stores POR_MAS_MENOS as 1, and the amount is kept as the
    // text "1500".
    screen.pickRow("?LIST:2", 2)
        .press("?CHANGE:2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Modificando");
            EXPECT_EQ(w.control("?SECD:EVENTOSUSCRIPCION").contents(), "Venta anulada");
        })
        .press("?SECD:POR_MAS_MENOS:Radio2")
        .type("?SECD:MONTOAVALIDAR", "1500")
        .press("?OK")
        .pickRow("?LIST:2", 1)
        .press("?DELETE:2")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.control("?SECD:EVENTOSUSCRIPCION").contents(), "Cheque devuelto"); })
        .press("?OK")
        .press("?CANCEL");
    open(ChangeRecord);
    const auto rows = cattest::storedRows(SecUsuDNotify);
    ASSERT_EQ(rows.size(), 1u);
    // After row 1 (Cheque) is deleted, only subscription 2 remains.
    EXPECT_EQ(rows[0].NROSUSCRIPCION, 2);
    EXPECT_EQ(rows[0].POR_MAS_MENOS, 1);
    EXPECT_EQ(rows[0].MONTOAVALIDAR.str(), "1500");
}

TEST_F(Recipients, TheCataloguesEventFormIsAskedToChangeByADoubleClick) {
    recipient("ANA");
    screen.doubleClick("?LIST", 1).press("?CANCEL");
    open(ChangeRecord);
    // nobody looks after the catalogue in this installation
    EXPECT_EQ(screen.messages().size(), 1u);
    // rfind with position 0 checks that the message starts with this text.
    EXPECT_EQ(screen.messages()[0].message.text.rfind("El catálogo de notificaciones no tiene un usuario encargado.", 0),
              0u);
}

TEST_F(Recipients, ThePrintButtonsPreviewTheirReports) {
    recipient("ANA");
    subscribe("ANA", {Cheque});
    // Each print button is followed by runTimer, and the two previews are recorded in the order
    // the buttons were pressed.
    screen.press("?BUTTON10").runTimer().press("?BUTTON11").runTimer().press("?CANCEL");
    open(ChangeRecord);
    ASSERT_EQ(screen.reports().size(), 2u);
    EXPECT_EQ(screen.reports()[0].procedure, "Imp_Notificaciones_Usuario");
    EXPECT_EQ(screen.reports()[1].procedure, "Imp_Notificaciones_Base");
}

}  // namespace
