// Sending a text message from the portal: the text is asked for, the send confirmed, and the
// gateway line handed over while the wait window says where it goes; the gateway's failure, or its
// absence, is said instead of the confirmation.
#include "portal/EnvioSms.h"

#include "common/WaitWindows.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"
#include "platform/services/SmsGateway.h"
#include "platform/ui/Messages.h"
#include "portal/PortalSettings.h"

namespace ordanel {

namespace {

constexpr const char* Texto = "?LOG:TEXTO_SMS";

void enviar(Main_Administrativo& w) {
    w.update();
    if (w.TEXTO_SMS.empty()) {
        ui::notice("No indicó ningún mensaje para enviar..", "Mensaje al usuarios");
        w.select(Texto);
        return;
    }
    const std::string pasarela = PasarelaSms();
    if (pasarela.empty()) {
        // nothing can be sent: the user is told before being asked to confirm
        ui::warning("No hay una pasarela de mensajes de texto configurada (Ordanel.INI, sección SMS, clave "
                    "Pasarela): el mensaje no se envió.");
        w.select(Texto);
        return;
    }
    if (ui::message("Esta seguro de enviar mensaje de texto al numero indicado ?", "Mensaje de confirmación",
                    core::Icon::Question, {core::ButtonYes, core::ButtonNo}, 2) != 1) {
        w.select(Texto);
        return;
    }
    const std::string prefijo(core::clipUtf8(w.PREFIJO_MOVIL.str()));
    const std::string numero(core::clipUtf8(w.NUMERO_MOVIL));
    services::SmsDelivery sent;
    {
        ui::yield();
        common::WaitMessage wait("Un momento por favor procesando información...",
                                 "Enviando a : " + w.PREFIJO_MOVIL.str() + "-" + w.NUMERO_MOVIL);
        sent = services::sendSms(pasarela, LineaSms(w.USUARIO_SMS.str(), w.CLAVE_SMS.str(), w.TEXTO_SMS.str(),
                                                    prefijo, numero));
    }
    if (sent.delivered()) {
        ui::notice("Mensaje enviado al " + prefijo + " " + numero);
    } else {
        ui::error("No se pudo entregar el mensaje a la pasarela de mensajes de texto. Error: " + sent.reason);
    }
    ui::yield();
    w.select(Texto);
}

}  // namespace

std::string LineaSms(const std::string& usuario, const std::string& clave, const std::string& texto,
                     const std::string& prefijo, const std::string& numero) {
    auto clip = [](const std::string& s) { return std::string(core::clipUtf8(s)); };
    return " | | |" + clip(usuario) + "|" + clip(clave) + "|" + clip(texto) + "|" + clip(prefijo) + clip(numero) + "|";
}

void AttachEnvioSms(Main_Administrativo& mainWindow) {
    Main_Administrativo* w = &mainWindow;
    mainWindow.onAccepted("?BUTTON60", [w] {
        w->TEXTO_SMS = "";
        w->display();
        w->select(Texto);
    });
    mainWindow.onAccepted("?BUTTON59", [w] { enviar(*w); });
}

}  // namespace ordanel
