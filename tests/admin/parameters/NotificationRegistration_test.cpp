// The installation's registration with the notification service from the company parameters
// window ("Registrar aplicación", "Limpiar") and the removal of recipients, against a service that
// records what it is asked and answers what each case needs: success and each kind of error.
#include <gtest/gtest.h>

#include "admin/parameters/NotificationRegistration.h"
#include "platform/core/Request.h"
#include "tests/admin/parameters/ParametersFixture.h"

namespace {

using common::DCT;
using Notifications = paramtest::ParametersFixture<shelltest::Backend::Sqlite>;

void withCategories(ParameML_Record& PAR) {
    PAR.NOMCAT1 = "Departamento";
    PAR.NOMCAT2 = "Grupo";
    PAR.NOMCAT3 = "Linea";
}

// The notification tab with the service switched on and the service's address typed.
ui::HeadlessScreen& serviceAt(ui::HeadlessScreen& screen, const std::string& host, const std::string& port) {
    return screen.press("?TAB9")
        .press("?PAR:ACTIVARVIREOINSPECTOR")
        .type("?PAR:HOSTNOTIFY", host)
        .type("?PAR:PUERTONOTIFY", port);
}

TEST_F(Notifications, ARegistrationIsKeptAtOnceAndASessionOpensOnYes) {
    seedCompany(withCategories);
    DCT.PAISINSTALACION = "58";
    transport->answers = {R"({"result":0,"registration":77})", R"({"result":0,"token":"sesion-1"})"};
    screen.type("?PAR:NOMBRE", "Nombre sin guardar");
    serviceAt(screen, "avisos.local", "8080")
        .type("?PAR:USUARIO_SMS_EMP:2", "empresa")
        .press("?REGISTRAR")
        .yes()
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?PAR:IDVIREOINSPECTOR"), "77"); })
        .press("?CANCEL");
    calvento::UpdateParameML();
    EXPECT_EQ(transport->calls(), (std::vector<std::string>{"registerApp", "initSession"}));
    const std::string& body = transport->sent.at(0).second;
    EXPECT_NE(body.find("\"application\":\"12\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"company\":\"Nombre sin guardar\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"installation1\":\"58\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"smsUser\":\"empresa\""), std::string::npos) << body;
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "Proceso culminado con exito, ¿Desea iniciar sesión de Vireo Inspector?");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de confirmación");
    EXPECT_EQ(screen.messages()[0].message.defaultButton, 2);
    EXPECT_EQ(screen.history("", "?GLO:MENSAJE"),
              (std::vector<std::string>{"Un momento por favor registrando Vireo inspector...",
                                        "Iniciando sesión de Vireo Inspector...."}))
        << "the wait window's line";
    // cancelled, the window keeps nothing else but the registration stays
    const auto PAR = company();
    EXPECT_EQ(PAR.IDVIREOINSPECTOR, 77);
    EXPECT_EQ(PAR.HOSTNOTIFY.str(), "avisos.local");
    EXPECT_EQ(PAR.PUERTONOTIFY, 8080);
    EXPECT_EQ(PAR.NOMBRE.str(), "Comercial Telmaris");
    EXPECT_EQ(PAR.ACTIVARVIREOINSPECTOR, 0);
    EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), "sesion-1");
    EXPECT_EQ(DCT.HOSTNOTIFY.str(), "avisos.local");
}

TEST_F(Notifications, AnsweringNoLeavesTheInstallationRegisteredWithoutSession) {
    seedCompany(withCategories);
    transport->answers = {R"({"result":0,"registration":12})"};
    serviceAt(screen, "avisos.local", "8080").press("?REGISTRAR").no().press("?OK");
    calvento::UpdateParameML();
    EXPECT_EQ(transport->calls(), (std::vector<std::string>{"registerApp"}));
    EXPECT_EQ(company().IDVIREOINSPECTOR, 12);
    EXPECT_EQ(company().ACTIVARVIREOINSPECTOR, 1) << "accepted: the switch is saved as well";
    EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), "");
}

TEST_F(Notifications, EachErrorOfTheServiceIsShownWithItsCode) {
    struct Case {
        const char* what;
        std::deque<std::string> answers;
        bool yes;
        const char* message;
        int registration;
        const char* token;
    };
    const Case cases[] = {
        {"registration refused", {R"({"result":7})"}, false,
         "Ocurrió un error al intentar registrar la aplicación. Error: 7", 0, ""},
        {"service unreachable", {}, false, "Ocurrió un error al intentar registrar la aplicación. Error: 901", 0, ""},
        {"session refused", {R"({"result":0,"registration":30})", R"({"result":5})"}, true,
         "Error en inicio de sesión. Error: 5", 30, ""},
    };
    seedCompany(withCategories);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changeCompany([](auto& PAR) { PAR.IDVIREOINSPECTOR = 0; });
        transport->sent.clear();
        transport->answers = c.answers;
        DCT.TOKENVIREOINSPECTOR = "";
        const std::size_t before = screen.messages().size();
        serviceAt(screen, "avisos.local", "8080").press("?REGISTRAR");
        if (c.yes) screen.yes();
        screen.press("?CANCEL");
        calvento::UpdateParameML();
        ASSERT_GT(screen.messages().size(), before);
        EXPECT_EQ(screen.messages().back().message.text, c.message);
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje de error");
        EXPECT_EQ(screen.messages().back().message.icon, core::Icon::Hand);
        EXPECT_EQ(company().IDVIREOINSPECTOR, c.registration);
        EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), c.token);
    }
}

TEST_F(Notifications, WithoutHostOrPortNothingIsAskedOfTheService) {
    seedCompany(withCategories);
    for (const auto& [host, port] : {std::pair{"", "8080"}, std::pair{"avisos.local", "0"}}) {
        SCOPED_TRACE(std::string(host) + ":" + port);
        serviceAt(screen, host, port)
            .press("?REGISTRAR")
            .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?PAR:HOSTNOTIFY")); })
            .press("?CANCEL");
        calvento::UpdateParameML();
    }
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de error: No indicó la información del host.",
                                                    "Mensaje de error: No indicó la información del host."}));
}

TEST_F(Notifications, TheServicesAddressIsNeededEvenWithTheServiceSwitchedOff) {
    seedCompany();
    data::Access(ParameML).Open();
    data::file(ParameML).clear();
    data::record(ParameML).CONTROL = 1;
    ASSERT_EQ(data::Access(ParameML).FetchQuiet("KEYPAR01"), 0);
    data::record(ParameML).ACTIVARVIREOINSPECTOR = 0;
    data::record(ParameML).HOSTNOTIFY = "";
    EXPECT_EQ(calvento::registerApplication(), calvento::Registration::NoHost);
    data::Access(ParameML).Close();
    EXPECT_TRUE(transport->sent.empty()) << "nothing is sent to a service without an address";
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de error: No indicó la información del host."}));
}

TEST_F(Notifications, LimpiarForgetsTheRegistrationWhenTheFormIsSaved) {
    seedCompany([](auto& PAR) {
        withCategories(PAR);
        PAR.ACTIVARVIREOINSPECTOR = 1;
        PAR.IDVIREOINSPECTOR = 5;
    });
    DCT.TOKENVIREOINSPECTOR = "sesion";
    screen.press("?TAB9")
        .press("?LIMPIAR")
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?PAR:IDVIREOINSPECTOR"), "0"); })
        .press("?CANCEL");
    calvento::UpdateParameML();
    EXPECT_EQ(company().IDVIREOINSPECTOR, 5) << "cancelled: nothing written";
    EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), "sesion") << "and the session is as it was";
    screen.press("?TAB9").press("?LIMPIAR").press("?OK");
    calvento::UpdateParameML();
    EXPECT_EQ(company().IDVIREOINSPECTOR, 0);
    EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), "");
    EXPECT_TRUE(transport->sent.empty());
}

TEST_F(Notifications, ARecipientIsRemovedAtTheServiceFirstAndHereOnlyAfterIt) {
    struct Case {
        const char* what;
        int installation;
        const char* token;
        int registration;
        std::deque<std::string> answers;
        std::vector<std::string> calls;
        std::vector<std::string> shown;
        bool removed;
    };
    const Case cases[] = {
        {"installation not registered", 0, "sesion", 9, {}, {},
         {"Mensaje de Error: Vireo Inspector no registrado, solo se eliminará el registro de la tabla de destinatarios"},
         true},
        {"no session", 5, "", 9, {}, {},
         {"Mensaje de Error: Vireo Inspector sin incio de sesión, no se pude proceder a eliminar el destinatario"},
         false},
        {"session token \"0\"", 5, "0", 9, {}, {},
         {"Mensaje de Error: Vireo Inspector sin incio de sesión, no se pude proceder a eliminar el destinatario"},
         false},
        {"recipient not registered", 5, "sesion", 0, {}, {},
         {"Mensaje de Error: Destinatario no registrado en Vireo Inspector, solo se eliminará el registro de la "
          "tabla de destinatarios"},
         true},
        {"removed at the service", 5, "sesion", 9, {R"({"result":0})"}, {"delUser"}, {}, true},
        {"the service refuses", 5, "sesion", 9, {R"({"result":4})"}, {"delUser"},
         {"Mensaje de error: Ocurrió un error al intentar eliminar el usuario en servicio de notificaciones. Error: 4"},
         false},
    };
    seedCompany(withCategories);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changeCompany([&](auto& PAR) {
            PAR.ACTIVARVIREOINSPECTOR = 1;
            PAR.IDVIREOINSPECTOR = c.installation;
        });
        if (!recipient("ANA")) addRecipient("ANA", "Ana Pérez", c.registration, 2);
        change<SecUsuNotify_Record>(SecUsuNotify, "KEYSECN01", [](auto& S) { S.CODUSER = "ANA"; },
                                    [&](auto& S) { S.NROREGISTRO = c.registration; });
        DCT.TOKENVIREOINSPECTOR = c.token;
        DCT.HOSTNOTIFY = "avisos.local";
        DCT.PUERTONOTIFY = 8080;
        transport->sent.clear();
        transport->answers = c.answers;
        const std::size_t before = screen.messages().size();
        screen.press("?TAB9")
            .drag("?LIST:DESTINATARIOS", 1, "?LIST:USUARIOS")
            .inspect([&](ui::Window& w) {
                EXPECT_EQ(w.control("?LIST:DESTINATARIOS").rows().size(), c.removed ? 0u : 1u) << "lists refreshed";
            })
            .press("?CANCEL");
        calvento::UpdateParameML();
        std::vector<std::string> shownNow;
        for (std::size_t i = before; i < screen.messages().size(); ++i)
            shownNow.push_back(screen.messages()[i].message.caption + ": " + screen.messages()[i].message.text);
        EXPECT_EQ(shownNow, c.shown);
        EXPECT_EQ(transport->calls(), c.calls);
        if (!c.calls.empty()) {
            EXPECT_NE(transport->sent[0].second.find("\"registration\":9"), std::string::npos);
            EXPECT_NE(transport->sent[0].second.find("\"token\":\"sesion\""), std::string::npos);
        }
        EXPECT_EQ(recipient("ANA").has_value(), !c.removed);
        EXPECT_EQ(subscriptions("ANA"), c.removed ? 0 : 2) << "the subscriptions go with the recipient";
    }
}

}  // namespace
