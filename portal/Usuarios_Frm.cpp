// Usuarios_Frm: the form of one user of the suite in the portal: code, name, a new password and
// the four rights the portal cares about. Saving a user writes the users table and the user's rows
// in the payroll (KYNOMSEC) and accounting (JDCONUSU) programs' users tables in one transaction:
// the three are written together or none is. Those two tables keep codes, names and passwords in
// capitals as their programs read them.
#include <functional>
#include <stdexcept>
#include <string>

#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "common/UserDefaults.h"
#include "common/UserHeader.h"
#include "common/UserMirrors.h"
#include "common/UserRemoval.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "portal/PortalGlobals.h"
#include "portal/PortalHighlight.h"
#include "portal/Usuarios.h"

namespace ordanel {

namespace {

using common::DCT;
using common::GLO;
using core::Level;

std::string upper(const std::string& utf8) { return core::upperUtf8(utf8); }

// The users table with its two mirrors, saved in one transaction. `code` is the user's code as
// the form opened (LOC:CODUSER: empty on an insert), `newPassword` the new password as typed
// (blank: the stored one stays).
class UsuariosFile : public ui::FormFile {
public:
    UsuariosFile(const std::string& code, const data::CStr<11>& newPassword)
        : code_(code), newPassword_(newPassword) {}

    void prime() override {
        data::Access(SecUsuML).PrimeRecord();
        data::record(SecUsuML).ZOMMRPTDEFAULT = common::UserReportZoom;
    }
    int insert() override {
        return together([this] { mirror(); }, [] { return data::Access(SecUsuML).Insert(); });
    }
    // A change or delete that would leave nobody who may maintain users, whatever another station
    // saved meanwhile, is undone (tookLastMaintainer).
    int update() override {
        return common::keepingAMaintainer(
            [this] { return together([this] { mirror(); }, [] { return data::Access(SecUsuML).Update(); }); },
            tookLast_);
    }
    // The payroll row goes in the same transaction.
    int remove(bool ask) override {
        return common::deleteKeepingAMaintainer(
            ask,
            [this] {
                return together([this] { removePayroll(); }, [] { return data::Relate(SecUsuML).Delete(false); });
            },
            tookLast_);
    }
    bool tookLastMaintainer() const { return tookLast_; }

    // The user's code as the mirrors are found by.
    std::string code() const { return code_.empty() ? data::record(SecUsuML).CODUSER.str() : code_; }
    // Which mirrors have a row for the user (none when it cannot be told).
    common::MirrorRows mirrors() {
        try {
            return common::mirrorRows(code());
        } catch (const std::exception&) {
            return {};
        }
    }
    bool fitsPayroll() const { return common::fitsPayroll(code()); }

private:
    // The mirrors first, then the user; a failure of either undoes both.
    static int together(const std::function<void()>& mirrors, const std::function<int()>& user) {
        return common::writeWithMirrors(mirrors, user);
    }

    // The user's row in each mirror, changed when it exists and added when not.
    void mirror() {
        const auto& SEC = data::record(SecUsuML);
        const std::string clave = upper(newPassword_.str());
        if (fitsPayroll()) {
            auto& SEC1 = data::record(KyNomSec);
            data::file(KyNomSec).clear();
            SEC1.CODUSER = upper(code());
            const bool found = common::fetchMirror(data::Access(KyNomSec), "KEYSEC01");
            if (!found) {
                data::file(KyNomSec).clear();
                SEC1.CODUSER = upper(SEC.CODUSER.str());
            }
            SEC1.DESCRIP = upper(SEC.DESCRIP.str());
            if (!newPassword_.empty() || !found) SEC1.CLAVE = clave;
            SEC1.ACCEUSU = SEC.ACCEUSU;
            common::writeMirror(data::file(KyNomSec), found);
        }
        auto& PWD = data::record(JDCONUSU);
        data::file(JDCONUSU).clear();
        PWD.CODUSU = upper(code());
        const bool found = common::fetchMirror(data::Access(JDCONUSU), "KEYPWD01");
        if (!found) {
            data::file(JDCONUSU).clear();
            PWD.CODUSU = upper(SEC.CODUSER.str());
            // the accounting level of a new row: 9 for a user who maintains users, else 8
            PWD.NIVELUSU = SEC.ACCEUSU == 1 ? 9 : 8;
        }
        PWD.NOMUSU = upper(SEC.DESCRIP.str());
        if (!newPassword_.empty() || !found) PWD.CLAVEUSU = clave;
        common::writeMirror(data::file(JDCONUSU), found);
    }

    // A deleted user leaves the payroll program; the accounting program keeps its row.
    void removePayroll() {
        if (!fitsPayroll()) return;
        data::file(KyNomSec).clear();
        data::record(KyNomSec).CODUSER = upper(code());
        if (!common::fetchMirror(data::Access(KyNomSec), "KEYSEC01")) return;
        data::File& f = data::file(KyNomSec);
        if (f.remove() != 0) throw data::DriverError(f.errorCode(), common::tableErrorText(f));
    }

    const std::string& code_;
    const data::CStr<11>& newPassword_;
    bool tookLast_ = false;
};

class UsuariosForm : public ui::FormManager {
public:
    UsuariosForm() : ui::FormManager(file_, "Mantenimiento accesos", 260, 150), highlight_(*this) {
        auto& SEC = data::record(SecUsuML);
        window.icon("..\\Imagenes\\Calvento.ico");
        window.prompt("?SEC:CODUSER:PROMPT", "&Usuario:").at(8, 8, 50, 10);
        window.entry("?SEC:CODUSER", "@s10", SEC.CODUSER).tip("Indique el usuario.").at(60, 8, 50, 10);
        window.string("?STRING:REQ1", "*").fontColor(ui::ColorRed).at(112, 8, 6, 10);
        window.prompt("?SEC:DESCRIP:PROMPT", "&Nombre:").at(8, 22, 50, 10);
        window.entry("?SEC:DESCRIP", "@s60", SEC.DESCRIP).tip("Nombre del usuario.").at(60, 22, 180, 10);
        window.string("?STRING:REQ2", "*").fontColor(ui::ColorRed).at(242, 22, 6, 10);
        window.prompt("?SEC:CLAVE:PROMPT", "&Clave:").at(8, 36, 50, 10);
        // a new password only: the stored one is a hash and is never shown
        window.entry("?SEC:CLAVE", "@s10", nuevaClave_).password().tip("Indique la clave de  usuario.")
            .at(60, 36, 50, 10);
        window.string("?STRING:REQ3", "*").fontColor(ui::ColorRed).at(112, 36, 6, 10);
        window.sheet("?SHEET1").at(4, 52, 252, 72);
        window.tab("?TAB1", "&Datos del usuario");
        window.check("?SEC:ACCADMYUX", "¿Acceso a sistema administrativo?", SEC.ACCADMYUX)
            .tip("Acceso a Administrativo yux").at(12, 70, 200, 10);
        window.check("?SEC:ACCCONTAB", "¿Acceso a sistema contabilidad?", SEC.ACCCONTAB)
            .tip("Acceso a contabilidad").at(12, 82, 200, 10);
        window.check("?SEC:ACCNOMYUX", "¿Acceso a sistema nómina?", SEC.ACCNOMYUX)
            .tip("Acceso a Administrativo yux").at(12, 94, 200, 10);
        window.check("?SEC:ACCEUSU", "¿Acceso a usuarios general? (esta ventana)", SEC.ACCEUSU)
            .tip("Acceso a Usuarios").at(12, 106, 200, 10);
        window.end();
        window.end();
        window.button("?CANCEL", "Cancelar").at(150, 130, 50, 14);
        window.button("?OK", "Aceptar").defaultButton().at(204, 130, 50, 14);
    }

    int Init() override {
        procedureName("Usuarios_Frm");
        if (int rc = tables_.openAll({{JDCONUSU.label}, {SecUsuML.label}, {KyNomSec.label}}); rc != Level::Benign)
            return rc;
        if (int rc = ui::FormManager::Init()) return rc;
        titles("Agregando usuario", "Modificando usuario", "Borrando usuario", "");
        okControl("?OK");
        cancelControl("?CANCEL");
        Open();
        if (DCT.LANGUAGE == 1) TraduceIngles();
        onOpen([this] { opened(); });
        header_.install();
        // the payroll program's table holds codes of 8 characters: a longer one would be cut and
        // could name another payroll user
        // nor a password longer than that table keeps: the payroll launch would hand over more
        onAccepted("?SEC:CLAVE", [this] {
            if (common::tooLongForPayroll(nuevaClave_.str()))
                common::refuse(*this, common::PayrollPasswordTooLong, "?SEC:CLAVE");
        });
        onAccepted("?SEC:CODUSER", [this] {
            if (core::clip(data::record(SecUsuML).CODUSER.raw()).size() > common::PayrollCodeLength)
                common::refuse(*this,
                               "El usuario debe contener máximo (8) caracteres, los que admite el sistema de nómina.",
                               "?SEC:CODUSER");
        });
        InitPortalHighlight(highlight_);
        return Level::Benign;
    }

    // Before the save: a new password becomes its hash, a user that one of the mirrors lacks must
    // be given a password (it is created there with it), and the signed-in user's own change
    // takes effect in the portal at once.
    int TakeCompleted() override {
        if (request() == DeleteRecord) {
            // never the user signed in, nor the last who may maintain users: nobody could sign in
            // to set up users again (the last one also when another station's save took the
            // others meanwhile)
            std::string refusal =
                common::userDeletionRefusal(data::record(SecUsuML).CODUSER.str(), GLO.CODUSER.str());
            if (refusal.empty()) {
                const int rc = ui::FormManager::TakeCompleted();
                if (!file_.tookLastMaintainer()) return rc;
                refusal = common::LastMaintainerDeleted;
            }
            ui::warning(refusal);
            closeWith(RequestCancelled);
            return Level::Benign;
        }
        if (request() == InsertRecord || request() == ChangeRecord) {
            auto& SEC = data::record(SecUsuML);
            // the last user who may maintain users keeps the right: nobody else could give it back
            if (request() == ChangeRecord) {
                const std::string refusal = common::userRightRefusal(CODUSER, SEC.ACCEUSU == 1);
                if (!refusal.empty()) {
                    common::refuse(*this, refusal, "?SEC:ACCEUSU");
                    return Level::Notify;
                }
            }
            const common::MirrorRows rows = file_.mirrors();
            // a new user whose code the payroll or accounting program already has takes that
            // user over (name and password) only when asked to
            if (request() == InsertRecord && !takeOver(rows)) {
                select("?SEC:CODUSER");
                return Level::Notify;
            }
            // a user a mirror lacks is created there with the password, which the stored hash
            // cannot give
            const bool mirrored = (rows.payroll || !file_.fitsPayroll()) && rows.accounting;
            if (nuevaClave_.empty() && !mirrored) {
                common::refuse(*this, "Indique la clave: el usuario no existe todavía en nómina o contabilidad.",
                               "?SEC:CLAVE");
                return Level::Notify;
            }
            const std::string previous(SEC.CLAVE.raw());
            try {
                if (!nuevaClave_.empty()) SEC.CLAVE = common::hashPassword(nuevaClave_.str());
            } catch (const std::exception& e) {
                ui::error(std::string("Error actualizando el usuario. Error: ") + e.what());
                return Level::Notify;
            }
            const int rc = ui::FormManager::TakeCompleted();
            if (rc != Level::Benign || response() != RequestCompleted) {
                SEC.CLAVE.setRaw(previous);  // not saved: the form still holds the stored password
                if (file_.tookLastMaintainer()) common::refuse(*this, common::LastMaintainerLosesRight, "?SEC:ACCEUSU");
                return rc;
            }
            if (request() == ChangeRecord && !GLO.CODUSER.empty() &&
                core::compareNoCase1252(core::clip(GLO.CODUSER.raw()), core::clip(SEC.CODUSER.raw())) == 0) {
                if (!nuevaClave_.empty()) GLO.CLAVE = nuevaClave_.str();
                PORTAL.ACCESOADM = SEC.ACCADMYUX;
                PORTAL.ACCESONOMINA = SEC.ACCNOMYUX;
                PORTAL.ACCESOCONTAB = SEC.ACCCONTAB;
                PORTAL.ACCESOUSUARIOS = SEC.ACCEUSU;
            }
            return rc;
        }
        return ui::FormManager::TakeCompleted();
    }

    int Kill() override {
        ui::clearAliases();
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    // Whether a new user may take over the payroll or accounting user of the same code (always
    // when neither has one). The question defaults to No.
    bool takeOver(const common::MirrorRows& rows) {
        const bool payroll = rows.payroll && file_.fitsPayroll();
        if (!payroll && !rows.accounting) return true;
        const std::string where = payroll && rows.accounting ? "en el sistema de nómina y en el de contabilidad"
                                  : payroll                  ? "en el sistema de nómina"
                                                             : "en el sistema de contabilidad";
        const std::string code = upper(std::string(core::clipUtf8(data::record(SecUsuML).CODUSER.str())));
        return ui::message("El usuario " + code + " ya existe " + where +
                               ".|¿Desea tomarlo para este usuario? Su nombre y su clave cambiarán allí.",
                           "Mensaje de Confirmación", core::Icon::Question, {core::ButtonYes, core::ButtonNo},
                           2) == 1;
    }

    void opened() {
        auto& SEC = data::record(SecUsuML);
        common::completeUserRow(SEC);
        if (request() == InsertRecord) {
            CODUSER.clear();
        } else {
            // the code cannot be changed: the mirrors are found by it
            disable("?SEC:CODUSER");
            select("?SEC:DESCRIP");  // what the user types goes to the name, not to the code
            CODUSER = SEC.CODUSER.str();
        }
        display();
    }

    void TraduceIngles() {
        titles("User access management", "User access management", "User access management",
               "User access management");
        window.title("User access management");
        const std::pair<const char*, const char*> captions[] = {
            {"?SEC:CODUSER:PROMPT", "User:"},
            {"?SEC:DESCRIP:PROMPT", "Name:"},
            {"?SEC:CLAVE:PROMPT", "Password:"},
            {"?SEC:ACCADMYUX", "Has access to invoice management?"},
            {"?SEC:ACCCONTAB", "Has access to financial processes?"},
            {"?SEC:ACCNOMYUX", "Has access to payroll system?"},
            {"?SEC:ACCEUSU", "Has access to users in this windows?"},
            {"?OK", "Accept"},
            {"?CANCEL", "Cancel"},
        };
        for (const auto& [c, text] : captions) control(c).text(text);
        refresh();
    }

    std::string CODUSER;  // LOC:CODUSER: the code as the form opened, empty on an insert
    data::CStr<11> nuevaClave_{};
    UsuariosFile file_{CODUSER, nuevaClave_};
    common::UserHeader header_{*this, nuevaClave_};
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void Usuarios_Frm() {
    UsuariosForm w;
    w.Run();
}

}  // namespace ordanel
