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

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// What keeps a message from being sent as the person confirms it: a bar or a line break would
// shift the gateway line's fields (another number could receive it), a number holds digits only,
// and a text longer than the gateway carries would be cut. The refusal, with the focus on the
// field, or false when the message can go.
bool refused(Main_Administrativo& w) {
    const struct {
        const char* control;
        const char* name;
        std::string value;
    } fields[] = {
        {"?SEC:USUARIO_SMS", "El usuario SMS", w.USUARIO_SMS.str()},
        {"?SEC:CLAVE_SMS", "La clave SMS", w.CLAVE_SMS.str()},
        {"?LOC:NUMERO_MOVIL", "El número móvil", w.NUMERO_MOVIL},
        {Texto, "El texto del mensaje", w.TEXTO_SMS},
    };
    for (const auto& f : fields) {
        if (f.value.find_first_of("|\r\n") != std::string::npos) {
            ui::warning(std::string(f.name) + " no puede contener el carácter \"|\" ni saltos de línea.");
            w.select(f.control);
            return true;
        }
    }
    const std::string numero(core::clipUtf8(w.NUMERO_MOVIL));
    if (numero.find_first_not_of("0123456789") != std::string::npos) {
        ui::warning("El número móvil sólo puede contener dígitos.");
        w.select("?LOC:NUMERO_MOVIL");
        return true;
    }
    const std::size_t length = characters(std::string(core::clipUtf8(w.TEXTO_SMS)));
    if (length > SmsTextLength) {
        ui::warning("El texto del mensaje no puede pasar de " + std::to_string(SmsTextLength) + " caracteres; tiene " +
                    std::to_string(length) + ".");
        w.select(Texto);
        return true;
    }
    return false;
}

void enviar(Main_Administrativo& w) {
    w.update();
    if (core::clipUtf8(w.TEXTO_SMS).empty()) {
        ui::notice("No indicó ningún mensaje para enviar..", "Mensaje al usuarios");
        w.select(Texto);
        return;
    }
    if (refused(w)) return;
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
        sent = services::sendSms(pasarela,
                                 LineaSms(w.USUARIO_SMS.str(), w.CLAVE_SMS.str(), w.TEXTO_SMS, prefijo, numero));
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
        w->TEXTO_SMS.clear();
        w->display();
        w->select(Texto);
    });
    mainWindow.onAccepted("?BUTTON59", [w] { enviar(*w); });
}

}  // namespace ordanel
