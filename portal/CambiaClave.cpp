// CambiaClave: a user's new password, typed twice.
#include "portal/CambiaClave.h"

#include <stdexcept>

#include "common/Globals.h"
#include "common/CompanyRow.h"
#include "common/PasswordExpiry.h"
#include "common/PasswordHash.h"
#include "common/UserDefaults.h"
#include "common/UserMirrors.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "portal/PortalHighlight.h"

namespace ordanel {

using common::DCT;
using common::GLO;

CambiaClave::CambiaClave() : ui::WindowManager("Cambio de Clave de Acceso", 336, 96), highlight_(*this) {
    auto& SEC = data::record(SecUsuML);
    window.icon("..\\Imagenes\\Ordanel.ico");
    // the captions as wide as "Confirmación Clave:", the name as wide as its longest value
    window.prompt("?SEC:CODUSER:PROMPT", "&Usuario:").at(8, 8, 72, 10);
    // the user and the name are shown, not edited: the window changes the password only
    window.string("?SEC:CODUSER", "@s10", SEC.CODUSER).at(84, 8, 60, 10);
    window.prompt("?SEC:DESCRIP:PROMPT", "&Nombre:").at(8, 22, 72, 10);
    window.string("?SEC:DESCRIP", "@s60", SEC.DESCRIP).at(84, 22, 244, 10);
    window.prompt("?LOC:CLAVE1:PROMPT", "Nueva Clave:").at(8, 36, 72, 10);
    window.entry("?LOC:CLAVE1", "@s8", CLAVE1).password().tip("Indique la nueva clave, de ocho (8) caracteres.")
        .at(84, 36, 60, 10);
    window.string("?STRING:REQ1", "*").fontColor(ui::ColorRed).at(146, 36, 6, 10);
    window.prompt("?LOC:CLAVE2:PROMPT", "Confirmación Clave:").at(8, 50, 72, 10);
    window.entry("?LOC:CLAVE2", "@s8", CLAVE2).password().tip("Indique de nuevo la nueva clave, para confirmarla.")
        .at(84, 50, 60, 10);
    window.string("?STRING:REQ2", "*").fontColor(ui::ColorRed).at(146, 50, 6, 10);
    window.button("?OK", "Aceptar").defaultButton().at(218, 74, 52, 14);
    window.button("?CANCEL", "Cancelar").at(276, 74, 52, 14);
}

int CambiaClave::Init() {
    procedureName("CambiaClave");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    if (tables_.openAll({{SecUsuML.label}, {KyNomSec.label}, {JDCONUSU.label}}) != core::Benign) return core::Fatal;
    // Prime the change: the user's row read again, so that the write replaces that row.
    if (data::Access(SecUsuML).FetchQuiet("KEYSEC01") != core::Benign) return core::Notify;
    // a password that has run out forces this change: it must set another password
    forced_ = common::passwordExpired(data::record(SecUsuML), core::today());

    okControl("?OK");
    cancelControl("?CANCEL");
    onOpen([this] {
        ui::clearAliases();
        ui::alias(ui::DownKey, ui::TabKey);
        ui::alias(ui::UpKey, ui::ShiftTab);
        CLAVE1 = "";
        CLAVE2 = "";
        display();
    });
    onClose([] { ui::clearAliases(); });
    onSelected("?LOC:CLAVE2", [this] {
        if (CLAVE1.empty()) {
            ui::warning("No ha indicado la nueva clave.");
            select("?LOC:CLAVE1");
        }
    });
    onAccepted("?LOC:CLAVE1", [this] {
        if (CLAVE1.raw().size() <= 3) {
            ui::warning("La clave debe contener mínimo (4) caracteres.");
            select("?LOC:CLAVE1");
        }
    });
    onAccepted("?LOC:CLAVE2", [this] {
        if (CLAVE2.raw() != CLAVE1.raw()) {
            ui::warning("Diferencia entre las claves.|Intentelo de nuevo.");
            CLAVE1 = "";
            CLAVE2 = "";
            display();
            select("?LOC:CLAVE1");
        }
    });

    Open();
    window.title(request() == core::ViewRecord ? "Ver registro" : "Cambio de Clave de Acceso");
    if (DCT.LANGUAGE == 1) {
        window.title("User management");
        control("?SEC:CODUSER:PROMPT").text("User:");
        control("?SEC:DESCRIP:PROMPT").text("Name:");
        control("?LOC:CLAVE1:PROMPT").text("New password:");
        control("?LOC:CLAVE2:PROMPT").text("Confirm password:");
        control("?OK").text("Accept");
        control("?CANCEL").text("Cancel");
    }
    InitPortalHighlight(highlight_);
    return core::Benign;
}

int CambiaClave::TakeCompleted() {
    auto& SEC = data::record(SecUsuML);
    // The rules of a new password are checked by the entries; the OK button gets here only when
    // the two agree and have at least 4 characters.
    if (CLAVE1.raw().size() < 4 || CLAVE2.raw() != CLAVE1.raw()) {
        select("?LOC:CLAVE1");
        return core::Notify;
    }
    if (forced_ && common::passwordMatches(CLAVE1.str(), SEC.CLAVE.str())) {
        ui::warning(common::samePasswordRefused());
        CLAVE1 = "";
        CLAVE2 = "";
        display();
        select("?LOC:CLAVE1");
        return core::Notify;
    }
    SEC.FECCLAVE = SEC.VENCE == 1 ? core::today() : 0;
    SEC.CONTADORVENCE = 0;
    try {
        // the previous password is kept as its hash, the new one hashed as typed
        const std::string previous(SEC.CLAVE.raw());
        SEC.CLAVEANTERIOR.setRaw(previous);
        SEC.CLAVE = common::hashPassword(CLAVE1.str());
    } catch (const std::exception& e) {
        ui::error(std::string("Error: Actualizando la clave. Error: ") + e.what());
        return core::Notify;
    }
    common::completeUserRow(SEC);
    // The user's rows in the payroll and accounting programs get the new password as they keep it
    // (in capitals), in one transaction with the users table: the programs the portal starts hold
    // the password it hands over. A user either program lacks stays without a row there.
    const std::string code = SEC.CODUSER.str(), nueva = CLAVE1.str();
    data::File& users = data::file(SecUsuML);
    const int level = common::writeWithMirrors([&code, &nueva] { common::mirrorPassword(code, nueva); },
                                               [&users] {
                                                   if (users.put() == 0) return int(core::Benign);
                                                   ui::error("Error: Actualizando la clave. Error: " +
                                                             common::tableErrorText(users));
                                                   return int(core::Notify);
                                               });
    if (level != core::Benign) {
        // Not saved: the user keeps the old password, so the window stays open and says so.
        data::Access(SecUsuML).FetchQuiet("KEYSEC01");
        display();
        return core::Notify;
    }
    GLO.CLAVE = nueva;
    GLO.CODUSER = code;
    return ui::WindowManager::TakeCompleted();
}

int CambiaClave::Kill() {
    const int rc = ui::WindowManager::Kill();
    ui::clearAliases();
    tables_.close();
    return rc;
}

int RunCambiaClave() {
    CambiaClave w;
    core::GLOBALRESPONSE = w.Run();
    return core::GLOBALRESPONSE;
}

}  // namespace ordanel
