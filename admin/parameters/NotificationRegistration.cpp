// Registering the installation with the notification service and removing recipients.
#include "admin/parameters/NotificationRegistration.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "admin/parameters/RowsTogether.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"
#include "platform/services/NotificationClient.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using core::Level;
namespace vireo = services::VireoNotificationCli;

namespace {

// The application's code at the service.
constexpr const char* ApplicationCode = "12";

bool hasSession() {
    const std::string token = DCT.TOKENVIREOINSPECTOR.str();
    return !token.empty() && token != "0";
}

// Keeps the registration in company row 1 now: the row as the window read it, with the number, host
// and port the registration was made with, written only while it still holds what was read. The
// window's other edits go back into the buffer unsaved, over the row as now stored.
bool storeRegistration() {
    data::File& f = data::file(ParameML);
    auto& PAR = data::record(ParameML);
    const std::int32_t id = PAR.IDVIREOINSPECTOR;
    const std::string host = PAR.HOSTNOTIFY.str();
    const std::int32_t port = PAR.PUERTONOTIFY;
    const data::Bytes edited(f.record(), f.record() + f.size());
    const data::Bytes asRead = f.asRead();
    const std::int64_t row = f.rowid();
    f.setCurrent(asRead.data(), row);
    PAR.IDVIREOINSPECTOR = id;
    PAR.HOSTNOTIFY = host;
    PAR.PUERTONOTIFY = port;
    const int rc = f.put();
    std::string error;
    if (rc != 0) {
        error = common::tableErrorText(f);
        f.setCurrent(asRead.data(), row);  // the row stays as the window read it
    }
    std::memcpy(f.record(), edited.data(), edited.size());
    if (rc == 0) return true;
    if (rc == core::RecordChangedErr) {
        ui::warning(ChangedByAnotherStation);
    } else {
        ui::warning("Error: Actualizando Empresa 1. Error: " + error);
    }
    return false;
}

}  // namespace

std::pair<std::string, std::string> installationIdentifiers() {
    return {DCT.PAISINSTALACION.str(), DCT.DATABASE_MYSQL};
}

Registration registerApplication() {
    auto& PAR = data::record(ParameML);
    // the service's address is needed whether or not the service is switched on yet
    if (PAR.HOSTNOTIFY.empty() || PAR.PUERTONOTIFY == 0) {
        ui::error("No indicó la información del host.", "Mensaje de error");
        return Registration::NoHost;
    }
    common::WaitMessage wait("Un momento por favor registrando Vireo inspector...");
    DCT.HOSTNOTIFY = PAR.HOSTNOTIFY.str();
    DCT.PUERTONOTIFY = PAR.PUERTONOTIFY;
    PAR.IDVIREOINSPECTOR = 0;
    const auto [installation1, installation2] = installationIdentifiers();
    std::int32_t registration = 0;
    const long rc = vireo::registerApp(DCT.HOSTNOTIFY.str(), DCT.PUERTONOTIFY, installation1, installation2,
                                       PAR.NOMBRE.str(), ApplicationCode, PAR.USUARIO_SMS_EMP.str(),
                                       PAR.CLAVE_SMS_EMP.str(), registration);
    if (rc != 0) {
        ui::error("Ocurrió un error al intentar registrar la aplicación. Error: " + std::to_string(rc),
                  "Mensaje de error");
        return Registration::Failed;
    }
    PAR.IDVIREOINSPECTOR = registration;
    if (!storeRegistration()) {
        // a number that could not be kept (the row changed meanwhile, said) is not taken as the
        // installation's: no session is opened on it
        PAR.IDVIREOINSPECTOR = 0;
        return Registration::Failed;
    }
    if (ui::confirm("Proceso culminado con exito, ¿Desea iniciar sesión de Vireo Inspector?",
                    "Mensaje de confirmación", false)) {
        wait.show("Iniciando sesión de Vireo Inspector....");
        DCT.TOKENVIREOINSPECTOR = "0";
        std::string token;
        const long session = vireo::initSession(DCT.HOSTNOTIFY.str(), DCT.PUERTONOTIFY, PAR.IDVIREOINSPECTOR, token);
        if (session != 0) {
            ui::error("Error en inicio de sesión. Error: " + std::to_string(session), "Mensaje de error");
            DCT.TOKENVIREOINSPECTOR = "";
        } else {
            DCT.TOKENVIREOINSPECTOR = token;
        }
    }
    return Registration::Registered;
}

void clearRegistration() {
    data::record(ParameML).IDVIREOINSPECTOR = 0;
    DCT.TOKENVIREOINSPECTOR = "";
}

bool removeRecipient(const std::string& code) {
    auto& SECN = data::record(SecUsuNotify);
    data::file(SecUsuNotify).clear();
    SECN.CODUSER = code;
    if (data::Access(SecUsuNotify).FetchQuiet("KEYSECN01") != Level::Benign) return false;
    if (data::record(ParameML).IDVIREOINSPECTOR == 0) {
        ui::error("Vireo Inspector no registrado, solo se eliminará el registro de la tabla de destinatarios");
        return BorraDestinatario(code) == Level::Benign;
    }
    if (!hasSession()) {
        ui::error("Vireo Inspector sin incio de sesión, no se pude proceder a eliminar el destinatario");
        return false;
    }
    if (SECN.NROREGISTRO == 0) {
        ui::error("Destinatario no registrado en Vireo Inspector, solo se eliminará el registro de la tabla de "
                  "destinatarios");
        return BorraDestinatario(code) == Level::Benign;
    }
    // the service first: a recipient it still knows is never removed here only
    const long rc = vireo::delUser(DCT.HOSTNOTIFY.str(), DCT.PUERTONOTIFY, DCT.TOKENVIREOINSPECTOR.str(),
                                   SECN.NROREGISTRO);
    if (rc != 0) {
        ui::error("Ocurrió un error al intentar eliminar el usuario en servicio de notificaciones. Error: " +
                      std::to_string(rc),
                  "Mensaje de error");
        return false;
    }
    return BorraDestinatario(code) == Level::Benign;
}

int BorraDestinatario(const std::string& code) {
    data::File& f = data::file(SecUsuNotify);
    f.clear();
    data::record(SecUsuNotify).CODUSER = code;
    data::FileManager& access = data::Access(SecUsuNotify);
    if (access.FetchQuiet("KEYSECN01") != Level::Benign) return Level::Notify;
    // the recipient's relation object deletes its subscriptions with it in one transaction: all of
    // it stands or none, and a failure is said
    return data::Relate(SecUsuNotify).Delete(false);
}

}  // namespace calvento
