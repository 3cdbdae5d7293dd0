// The list of the suite's users by name, the entry to their maintenance, and the copy of a user
// under a new code: the copy keeps every right and default of its source but has no password nor
// secret question, so it cannot sign in until they are set in the user form.
#include <cstring>

#include "admin/shell/Usuarios.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/Procedures.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Messages.h"

namespace calvento {

using core::Level;

data::CStr<11> COPIACODUSER;

namespace {

class PideususarioCopiaWindow : public ui::WindowManager {
public:
    PideususarioCopiaWindow() : ui::WindowManager("Copiar usuario", 200, 60), highlight_(*this) {
        window.prompt("?PROMPT1", "Nuevo Usuario :").at(8, 10);
        window.entry("?GLO:COPIACODUSER", "@s10", COPIACODUSER).at(70, 8, 60, 12);
        window.string("?STRING1", "*").at(134, 10);
        window.button("?OKBUTTON", "&Aceptar").defaultButton().at(80, 36, 50, 14);
        window.button("?CANCELBUTTON", "&Salir").at(136, 36, 50, 14);
    }

    int Init() override {
        procedureName("Pideususario_copia");
        if (int rc = ui::WindowManager::Init()) return rc;
        tables_.open(ASECUSUML);
        Open();
        highlight_.InitAdministrativo();
        onOpen([this] {
            COPIACODUSER = "";
            display();
        });
        onAccepted("?OKBUTTON", [this] { closeWith(core::RequestCompleted); });
        onAccepted("?CANCELBUTTON", [this] { closeWith(core::RequestCancelled); });
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

class UsuariosWindow : public ui::WindowManager {
public:
    UsuariosWindow() : ui::WindowManager("Usuarios", 330, 230), highlight_(*this) {
        auto& SEC = data::record(SecUsuML);
        window.list("?BROWSE:1")
            .column("Usuario", "@s10", SEC.CODUSER, 60)
            .column("Nombre", "@s60", SEC.DESCRIP, 240)
            .pageRows(12)
            .tip("Lista de registros")
            .at(8, 24, 314, 170);
        window.prompt("?PROMPT1", "&Buscar:").at(8, 8);
        window.entry("?SEC:DESCRIP", "@s60", SEC.DESCRIP).tip("Descripción")
            .msg("Indique el código del usuario a buscar.").at(50, 6, 200, 12);
        window.button("?INSERT:2", "&Agregar").at(8, 204, 50, 16);
        window.button("?CHANGE:2", "&Modificar").at(62, 204, 50, 16);
        window.button("?DELETE:2", "&Borrar").at(116, 204, 50, 16);
        window.button("?BUTTON5", "Copiar").tip("Permite copiar ususario existente en uno nuevo.").at(170, 204, 50, 16);
        window.button("?CLOSE", "&Salir").at(272, 204, 50, 16);
        window.firstField("?BROWSE:1");
    }

    int Init() override {
        procedureName("Usuarios");
        if (int rc = ui::WindowManager::Init()) return rc;
        tables_.openEach({{ASECUSUML.label}, {CajaH.label}, {SecUsuML.label}});
        browse_.addSortOrder(2).entryLocator("?SEC:DESCRIP");  // by name, case-insensitive
        browse_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        browse_.deleteThroughForm().form(Usuarios_Frm).closeControl("?CLOSE");
        browse_.stripes(ui::rgb(217, 244, 255), ui::rgb(191, 223, 255));
        Open();
        highlight_.InitAdministrativo();
        onAccepted("?BUTTON5", [this] { copy(); });
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    void copy() {
        update();
        auto& SEC = data::record(SecUsuML);
        const std::string at = browse_.current();
        const std::string code = !at.empty() && source_.load(at) ? SEC.CODUSER.str() : std::string();
        SEC.CODUSER = code;
        if (data::Access(SecUsuML).FetchQuiet("KEYSEC01") != Level::Benign) {
            int err = data::file(SecUsuML).errorCode();
            if (err == 0) err = core::NoRecErr;
            ui::error("Error leyendo usuario. Error: " + core::errorText(err), "Mensaje de error");
            select("?BROWSE:1");
            return;
        }
        COPIACODUSER = "";
        Pideususario_copia();
        if (COPIACODUSER.empty()) {
            ui::warning("No se indicó el nuevo usuario.");
        } else if (core::GLOBALRESPONSE == core::RequestCompleted) {
            copyUser(COPIACODUSER.str());
        }
        browse_.resetToTop();
        display();
        select("?BROWSE:1");
    }

    // The new user is the source user's record, byte for byte (rights, defaults, expiry
    // settings), with its own code, a name that says whose copy it is, no password, no secret
    // question or answer (the source user knows his answer: through the reminder he could set the
    // copy's first password himself) and no access to the payroll program.
    void copyUser(const std::string& newCode) {
        static_assert(sizeof(SecUsuML_Record) == sizeof(ASECUSUML_Record), "one layout for both buffers");
        const auto& SEC = data::record(SecUsuML);
        auto& ASEC = data::record(ASECUSUML);
        data::file(ASECUSUML).clear();
        std::memcpy(static_cast<void*>(&ASEC), static_cast<const void*>(&SEC), sizeof ASEC);
        ASEC.ACCNOMYUX = 0;
        ASEC.CODUSER = newCode;
        ASEC.DESCRIP = "Copia de " + SEC.DESCRIP.str();  // the field keeps the first 60 characters
        ASEC.CLAVE = "";
        ASEC.ACCPRE = "";
        ASEC.ACCRES = "";
        if (data::Access(ASECUSUML).InsertQuiet() != Level::Benign) {
            // the code is taken: the existing user is left as it is, and the user is told so
            ui::warning("El usuario " + newCode + " ya existe; no se realizó la copia.");
            return;
        }
        if (ASEC.ACTUALIZACAJA == 1) ensureCashRegister(newCode);
    }

    // A cashier needs a cash register under his code; an existing one is left untouched.
    static void ensureCashRegister(const std::string& code) {
        auto& CAH = data::record(CajaH);
        data::file(CajaH).clear();
        CAH.CODCAJA = code;
        if (data::Access(CajaH).FetchQuiet("KEYCAJ01") == Level::Benign) return;
        data::file(CajaH).clear();
        CAH.CODCAJA = code;
        data::Access(CajaH).Insert();
    }

    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{SecUsuML};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
    data::OpenTables tables_;
};

services::Procedure window(void (*procedure)()) {
    return [procedure](const services::ProcedureArgs&) {
        procedure();
        return static_cast<long>(core::GLOBALRESPONSE);
    };
}

}  // namespace

void Pideususario_copia() {
    PideususarioCopiaWindow w;
    w.Run();
}

void Usuarios() {
    UsuariosWindow w;
    w.Run();
}

void installUserWindows() {
    services::install("Usuarios", window(Usuarios));
    services::install("Usuarios_Frm", window(Usuarios_Frm));
}

}  // namespace calvento
