// Cases of the text message panel: the gateway line, the send through a recording gateway, and
// what is said when there is no text, no gateway or the gateway fails, for every backend the
// including file names in PortalBackends.
#pragma once

#include "platform/services/SmsGateway.h"
#include "portal/EnvioSms.h"
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {

// A gateway that keeps every line it is handed and answers as told.
struct RecordingGateway : services::SmsTransport {
    std::vector<std::pair<std::string, std::string>> lines;  // address, line
    services::SmsDelivery answer{services::SmsDelivery::Result::Delivered, {}};
    services::SmsDelivery deliver(const std::string& address, const std::string& line) override {
        lines.emplace_back(address, line);
        return answer;
    }
};

template <typename B>
class PortalSms : public PortalFixture<B> {
protected:
    void SetUp() override {
        PortalFixture<B>::SetUp();
        gateway = std::make_shared<RecordingGateway>();
        services::setSmsTransport(gateway);
    }
    void TearDown() override {
        services::setSmsTransport(nullptr);
        PortalFixture<B>::TearDown();
    }
    // The demonstration user with an SMS account, and a gateway when `address` is not empty.
    void prepare(const std::string& address = "http://pasarela.example/sms") {
        this->startSeeded();
        this->changeUser("KAVP", [](SecUsuML_Record& SEC) {
            SEC.USUARIO_SMS = "cuenta01";
            SEC.CLAVE_SMS = "secreta";
        });
        if (!address.empty()) core::putProfile(this->folder_ / "Ordanel.INI", "SMS", "Pasarela", address);
        this->signIn("KAVP", "KAVP");
    }
    void leave() {
        this->screen.press("?PANEL1").yes();
        EXPECT_TRUE(RunMain_Administrativo());
    }
    std::shared_ptr<RecordingGateway> gateway;
};
TYPED_TEST_SUITE(PortalSms, PortalBackends);

TYPED_TEST(PortalSms, TheGatewayLineCarriesTheAccountTheTextAndTheNumber) {
    struct Case {
        const char *usuario, *clave, *texto, *prefijo, *numero, *line;
    };
    const Case cases[] = {
        {"cuenta01", "secreta", "Hola mundo", "414", "1234567", " | | |cuenta01|secreta|Hola mundo|4141234567|"},
        // trailing blanks go, inner ones stay
        {"cuenta01  ", "secreta ", "Pago  recibido   ", "414", "1234567 ",
         " | | |cuenta01|secreta|Pago  recibido|4141234567|"},
        // empty account, password and number are not refused
        {"", "", "Aviso", "212", "", " | | |||Aviso|212|"},
        {"c", "k", "Fin", "294", "7654321", " | | |c|k|Fin|2947654321|"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, LineaSms(c.usuario, c.clave, c.texto, c.prefijo, c.numero));
}

TYPED_TEST(PortalSms, AConfirmedMessageGoesToTheGatewayAsOneLine) {
    this->prepare();
    this->screen.press("?BUTTON54")
        .press("?BUTTON61")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?GROUP6"));
            EXPECT_FALSE(w.isShown("?GROUP4"));
            EXPECT_FALSE(w.isShown("?BUTTON64")) << "no back arrow for this panel";
            EXPECT_FALSE(w.isShown("?BOX1")) << "no frame for this panel";
            EXPECT_EQ(w.feq("?LOC:PREFIJO_MOVIL"), w.focus());
            EXPECT_EQ("414", w.control("?LOC:PREFIJO_MOVIL").contents());
            EXPECT_EQ(57u, w.control("?LOC:PREFIJO_MOVIL").items().size());
            EXPECT_EQ("294", w.control("?LOC:PREFIJO_MOVIL").items().back().value);
            EXPECT_EQ("cuenta01", w.control("?SEC:USUARIO_SMS").contents());
            EXPECT_TRUE(w.control("?SEC:CLAVE_SMS").isPassword());
        })
        .type("?LOC:PREFIJO_MOVIL", "294")
        .type("?LOC:NUMERO_MOVIL", "7654321")
        .type("?SEC:USUARIO_SMS", "otra")  // the panel's account, not the users table's
        .type("?LOG:TEXTO_SMS", "Su pedido  está listo  ")
        .press("?BUTTON59")
        .yes();
    this->leave();
    ASSERT_EQ(1u, this->gateway->lines.size());
    EXPECT_EQ("http://pasarela.example/sms", this->gateway->lines[0].first);
    EXPECT_EQ(" | | |otra|secreta|Su pedido  está listo|2947654321|", this->gateway->lines[0].second);
    const auto& shown = this->screen.messages();
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("Esta seguro de enviar mensaje de texto al numero indicado ?", shown[0].message.text);
    EXPECT_EQ("Mensaje de confirmación", shown[0].message.caption);
    EXPECT_EQ(core::Icon::Question, shown[0].message.icon);
    EXPECT_EQ(2, shown[0].message.defaultButton);
    EXPECT_EQ("Mensaje enviado al 294 7654321", shown[1].message.text);
    EXPECT_EQ("Mensaje al usuario", shown[1].message.caption);
    const auto lines = this->screen.history("", "?GLO:MENSAJE2");
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Enviando a : 294-7654321"));
    EXPECT_EQ("cuenta01", this->user("KAVP").USUARIO_SMS.str()) << "nothing is written back";
    EXPECT_EQ("cuenta01", data::record(SecUsuML).USUARIO_SMS.str()) << "the users buffer keeps its account";
}

TYPED_TEST(PortalSms, NoTextNoAnswerOrNoGatewaySendsNothing) {
    this->prepare("");
    this->screen.press("?BUTTON61")
        .press("?BUTTON59")  // no text
        .inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?LOG:TEXTO_SMS"), w.focus()); })
        .type("?LOG:TEXTO_SMS", "Hola")
        .press("?BUTTON59");  // no gateway
    this->leave();
    EXPECT_TRUE(this->gateway->lines.empty());
    const auto texts = this->messageTexts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("No indicó ningún mensaje para enviar..", texts[0]);
    EXPECT_EQ("Mensaje al usuarios", this->screen.messages()[0].message.caption);
    EXPECT_EQ("No hay una pasarela de mensajes de texto configurada (Ordanel.INI, sección SMS, clave Pasarela): "
              "el mensaje no se envió.",
              texts[1]);
}

TYPED_TEST(PortalSms, ANoOrAClearedTextSendsNothingAndAFailedHandOverIsSaid) {
    this->prepare();
    this->gateway->answer = {services::SmsDelivery::Result::Failed, "sin conexión"};
    this->screen.press("?BUTTON61")
        .type("?LOG:TEXTO_SMS", "Hola")
        .press("?BUTTON59")
        .no()
        .press("?BUTTON60")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("", w.control("?LOG:TEXTO_SMS").contents());
            EXPECT_EQ(w.feq("?LOG:TEXTO_SMS"), w.focus());
        })
        .type("?LOG:TEXTO_SMS", "Otra vez")
        .press("?BUTTON59")
        .yes();
    this->leave();
    ASSERT_EQ(1u, this->gateway->lines.size()) << "the No sent nothing";
    const auto& shown = this->screen.messages();
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ("No se pudo entregar el mensaje a la pasarela de mensajes de texto. Error: sin conexión",
              shown[2].message.text);
    EXPECT_EQ(core::Icon::Hand, shown[2].message.icon);
}

// What would change the gateway line's fields (a bar, a line break), a number with other than
// digits, and a text longer than the gateway carries are refused with a message before the
// question; nothing is sent and the focus goes to the field. A text of 99 characters goes whole.
TYPED_TEST(PortalSms, WhatWouldChangeTheGatewayLineIsRefusedAndNothingIsSent) {
    const std::string bar = " no puede contener el carácter \"|\" ni saltos de línea.";
    struct Case {
        const char* control;
        std::string typed;
        std::string text;  // the refusal
    };
    const Case cases[] = {
        {"?LOG:TEXTO_SMS", "Pago|4149999999", "El texto del mensaje" + bar},
        {"?LOG:TEXTO_SMS", "Hola\nmundo", "El texto del mensaje" + bar},
        {"?SEC:USUARIO_SMS", "cuenta|01", "El usuario SMS" + bar},
        {"?SEC:CLAVE_SMS", "se|creta", "La clave SMS" + bar},
        {"?LOC:NUMERO_MOVIL", "123|4567", "El número móvil" + bar},
        {"?LOC:NUMERO_MOVIL", "12a4567", "El número móvil sólo puede contener dígitos."},
        {"?LOC:NUMERO_MOVIL", "123-4567", "El número móvil sólo puede contener dígitos."},
        {"?LOG:TEXTO_SMS", std::string(100, 'x'), "El texto del mensaje no puede pasar de 99 caracteres; tiene 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        const std::size_t earlier = this->screen.messages().size();  // the screen outlives a case
        this->prepare();
        this->screen.press("?BUTTON61").type("?LOC:NUMERO_MOVIL", "1234567").type("?LOG:TEXTO_SMS", "Hola");
        this->screen.type(c.control, c.typed)
            .press("?BUTTON59")
            .inspect([&c](ui::Window& w) { EXPECT_EQ(w.feq(c.control), w.focus()); });
        this->leave();
        EXPECT_TRUE(this->gateway->lines.empty());
        const auto texts = this->messageTexts();
        ASSERT_EQ(earlier + 2, texts.size()) << "the refusal, then the exit question";
        EXPECT_EQ(c.text, texts[earlier]);
        this->TearDown();
        this->SetUp();
    }
    const std::string longest = std::string(98, 'x') + "ñ";
    this->prepare();
    this->screen.press("?BUTTON61")
        .type("?LOC:NUMERO_MOVIL", "1234567")
        .type("?LOG:TEXTO_SMS", longest)
        .press("?BUTTON59")
        .yes();
    this->leave();
    ASSERT_EQ(1u, this->gateway->lines.size());
    EXPECT_EQ(" | | |cuenta01|secreta|" + longest + "|4141234567|", this->gateway->lines[0].second);
}

}  // namespace ordanel::testing
