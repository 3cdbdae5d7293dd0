// Credentials_MySQL: the shared database's connection settings.
#include "portal/Credentials_MySQL.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Security.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"
#include "portal/PortalHighlight.h"
#include "portal/PortalSettings.h"

namespace ordanel {

using common::DCT;

namespace {

std::string* settings[6] = {&DCT.SERVER_MYSQL, &DCT.DATABASE_MYSQL, &DCT.USER_MYSQL,
                            &DCT.PASSWORD_MYSQL, &DCT.DRIVER_MYSQL, &DCT.PORT_MYSQL};
// The settings that say where the password goes: driver, server, port and user.
const int whereTo[] = {0, 2, 4, 5};

// Whether `code` names a user with access to the user maintenance. The users table's buffer is
// given back as it was.
bool accesoUsuarios(const std::string& code) {
    if (core::clipUtf8(code).empty()) return false;
    auto& SEC = data::record(SecUsuML);
    const SecUsuML_Record kept = SEC;
    SEC.CODUSER = code;
    const bool allowed = data::Access(SecUsuML).FetchQuiet("KEYSEC01") == core::Benign && SEC.ACCEUSU == 1;
    SEC = kept;
    return allowed;
}

}  // namespace

Credentials_MySQL::Credentials_MySQL() : ui::WindowManager("Credentials_MySQL", 230, 128), highlight_(*this) {
    window.icon("..\\Imagenes\\Ordanel.ico");
    window.prompt("?DCT:SERVER_MYSQL:PROMPT", "Server :").at(10, 10, 50, 10);
    window.entry("?DCT:SERVER_MYSQL", "@s100", DCT.SERVER_MYSQL).at(64, 10, 156, 10);
    window.prompt("?DCT:DATABASE_MYSQL:PROMPT", "Database :").at(10, 24, 50, 10);
    window.entry("?DCT:DATABASE_MYSQL", "@s50", DCT.DATABASE_MYSQL).at(64, 24, 156, 10);
    window.prompt("?DCT:USER_MYSQL:PROMPT", "User :").at(10, 38, 50, 10);
    window.entry("?DCT:USER_MYSQL", "@s20", DCT.USER_MYSQL).at(64, 38, 90, 10);
    window.prompt("?DCT:PASSWORD_MYSQL:PROMPT", "Password :").at(10, 52, 50, 10);
    // the stored password is neither shown nor filled in: it stays unless a new one is typed
    window.entry("?DCT:PASSWORD_MYSQL", "@s20", newPassword_).password().at(64, 52, 90, 10);
    window.prompt("?DCT:DRIVER_MYSQL:PROMPT", "Driver :").at(10, 66, 50, 10);
    window.entry("?DCT:DRIVER_MYSQL", "@s40", DCT.DRIVER_MYSQL).at(64, 66, 156, 10);
    window.prompt("?DCT:PORT_MYSQL:PROMPT", "Port :").at(10, 80, 50, 10);
    window.entry("?DCT:PORT_MYSQL", "@s5", DCT.PORT_MYSQL).at(64, 80, 40, 10);
    window.button("?ACEPTAR", "Aceptar").at(106, 104, 54, 14);
    window.button("?CANCEL:2", "Cancelar").at(166, 104, 54, 14);
    window.box("?BOX1").at(4, 4, 222, 92);
    window.box("?BOX2").at(4, 99, 222, 24);
}

int Credentials_MySQL::Init() {
    procedureName("Credentials_MySQL");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    for (int i = 0; i < 6; ++i) saved_[i] = *settings[i];
    // A new installation (nothing set yet) is offered the embedded database beside the programs.
    bool nothingSet = true;
    for (const std::string* v : settings) nothingSet = nothingSet && core::clipUtf8(*v).empty();
    if (nothingSet) {
        DCT.DRIVER_MYSQL = SuggestedDriver;
        DCT.DATABASE_MYSQL = SuggestedDatabase;
    }
    // Enter moves on (or presses a button) in this window whatever GLO:ENTER holds
    enterAsTab(ui::EnterAsTab::Always);
    Open();
    if (DCT.LANGUAGE == 1) {
        control("?ACEPTAR").text("Accept");
        control("?CANCEL:2").text("Cancel");
    }
    InitPortalHighlight(highlight_);
    return core::Benign;
}

int Credentials_MySQL::TakeAccepted() {
    if (is("?ACEPTAR")) {
        update();
        bool moved = false;
        for (int i : whereTo) moved = moved || *settings[i] != saved_[i];
        if (!core::clipUtf8(newPassword_).empty()) {
            DCT.PASSWORD_MYSQL = newPassword_;
        } else if (moved && !data::usesSqlite({DCT.DRIVER_MYSQL, DCT.SERVER_MYSQL, DCT.DATABASE_MYSQL,
                                                DCT.USER_MYSQL, "", DCT.PORT_MYSQL})) {
            ui::warning("Cambió el driver, el servidor, el puerto o el usuario de la base de datos: indique de nuevo "
                        "la clave.");
            select("?DCT:PASSWORD_MYSQL");
            return core::Notify;
        } else if (moved) {
            // the embedded database needs none, and the server's is not kept for another one
            DCT.PASSWORD_MYSQL = "";
        }
        // Only settings the file holds are applied: when it cannot take them, nothing changes and
        // the window stays open.
        if (std::string why; !GuardaCredenciales(&why)) {
            ui::error("No se pudo guardar la configuración de la base de datos en el archivo " +
                      common::settingsFile().string() + ": " + why + ".");
            return core::Notify;
        }
        AplicaConexion();
        accepted_ = true;
        closeWith(core::RequestCompleted);
        return core::Benign;
    }
    if (is("?CANCEL:2")) {
        closeWith(core::RequestCancelled);
        return core::Benign;
    }
    return ui::WindowManager::TakeAccepted();
}

int Credentials_MySQL::Kill() {
    // Given up (Cancel or the close box): what was typed is forgotten, so the settings in use
    // stay those of the settings file.
    if (!accepted_)
        for (int i = 0; i < 6; ++i) *settings[i] = saved_[i];
    return ui::WindowManager::Kill();
}

bool PermiteCredenciales(const std::string& usuarioSesion) {
    if (FaltanCredenciales() || accesoUsuarios(usuarioSesion) || !BaseDatosAlcanzable()) return true;
    ui::warning("Solo un usuario con acceso al mantenimiento de usuarios puede cambiar la configuración de la base "
                "de datos.|Inicie la sesión con ese usuario, pulse Alt+U (cambio de usuario) y luego Ctrl+M.");
    return false;
}

void RunCredentials_MySQL() {
    Credentials_MySQL w;
    core::GLOBALRESPONSE = w.Run();
}

}  // namespace ordanel
