// The password change and the reminder by secret question offered by the sign-in window. Neither
// ever shows a stored password or answer: the users table keeps only their hashes.
#include <string>

#include "admin/shell/Login.h"
#include "common/FocusHighlightClass.h"
#include "common/PasswordExpiry.h"
#include "common/PasswordHash.h"
#include "common/UserDefaults.h"
#include "common/UserMirrors.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

using core::Level;

namespace {

constexpr std::size_t MinPasswordLength = 4;

class CambioClaveWindow : public ui::WindowManager {
public:
    CambioClaveWindow() : ui::WindowManager("Cambio de clave", 220, 80), highlight_(*this) {
        auto& SEC = data::record(SecUsuML);
        // a password that has run out forces this change: it must set another password
        forced_ = common::passwordExpired(SEC, core::today());
        window.font("Segoe UI");
        window.string("?STRING1", "Usuario:").at(8, 8);
        window.string("?SEC:CODUSER", "@s10", SEC.CODUSER).at(80, 8, 60, 10);
        window.prompt("?NUEVA:PROMPT", "&Nueva clave:").at(8, 24);
        window.entry("?LOC:NUEVA", "@s10", nueva_).password().required().at(80, 22, 60, 12);
        window.prompt("?CONFIRMA:PROMPT", "C&onfirme la clave:").at(8, 40);
        window.entry("?LOC:CONFIRMA", "@s10", confirma_).password().required().at(80, 38, 60, 12);
        window.button("?OK", "&Aceptar").defaultButton().at(80, 58, 50, 14);
        window.button("?CANCEL", "&Cancelar").cancelButton().at(140, 58, 50, 14);
    }

    int Init() override {
        procedureName("CambioClave");
        if (int rc = ui::WindowManager::Init()) return rc;
        // the payroll and accounting programs' users, opened before any transaction
        tables_.openEach({{KyNomSec.label}, {JDCONUSU.label}});
        Open();
        highlight_.InitAdministrativo();
        onAccepted("?OK", [this] { save(); });
        onAccepted("?CANCEL", [this] { closeWith(core::RequestCancelled); });
        return Level::Benign;
    }

private:
    void save() {
        update();
        const std::string nueva(core::clip(nueva_.raw()));
        if (nueva.size() < MinPasswordLength) {
            ui::warning("La clave debe contener mínimo (4) caracteres.");
            select("?LOC:NUEVA");
            return;
        }
        if (core::upper1252(nueva) != core::upper1252(core::clip(confirma_.raw()))) {
            ui::warning("La confirmación no coincide con la nueva clave.");
            select("?LOC:CONFIRMA");
            return;
        }
        auto& SEC = data::record(SecUsuML);
        if (forced_ && common::passwordMatches(nueva_.str(), SEC.CLAVE.str())) {
            ui::warning(common::samePasswordRefused());
            select("?LOC:NUEVA");
            return;
        }
        const std::string code = SEC.CODUSER.str();
        if (common::tooLongForPayroll(nueva) && common::mirrorRows(code).payroll) {
            ui::warning(common::PayrollPasswordTooLong);
            select("?LOC:NUEVA");
            return;
        }
        const SecUsuML_Record before = SEC;
        SEC.CLAVE = common::hashPassword(nueva_.str());
        SEC.CLAVEANTERIOR = before.CLAVE.str();
        // a fresh change date and no deferrals: the expiry rule admits the user again
        SEC.FECCLAVE = core::today();
        SEC.CONTADORVENCE = 0;
        // the users table's rules are checked on the write: values the row lacks and this window
        // does not show are given as the users form gives them
        common::completeUserRow(SEC);
        // the user's payroll and accounting rows get the new password too, in the same transaction
        const std::string password = nueva_.str();
        if (common::writeWithMirrors([&code, &password] { common::mirrorPassword(code, password); },
                                     [] { return data::Access(SecUsuML).Update(); }) != Level::Benign) {
            SEC = before;
            select("?LOC:NUEVA");
            return;
        }
        closeWith(core::RequestCompleted);
    }

    common::FocusHighlightClass highlight_;
    data::CStr<11> nueva_, confirma_;
    bool forced_ = false;  // the user's password had run out when the window opened
    data::OpenTables tables_;
};

class PreguntaWindow : public ui::WindowManager {
public:
    explicit PreguntaWindow(int& wrongAttempts)
        : ui::WindowManager("Recordatorio de clave", 340, 80), wrongAttempts_(wrongAttempts), highlight_(*this) {
        auto& SEC = data::record(SecUsuML);
        window.font("Segoe UI");
        window.string("?STRING1", "Pregunta secreta:").at(8, 8);
        window.string("?SEC:ACCPRE", "@s60", SEC.ACCPRE).at(80, 8, 250, 10);
        window.prompt("?RESPUESTA:PROMPT", "&Respuesta:").at(8, 26);
        window.entry("?LOC:RESPUESTA", "@s60", respuesta_).password().required().at(80, 24, 250, 12);
        window.button("?OK", "&Aceptar").defaultButton().at(220, 50, 50, 14);
        window.button("?CANCEL", "&Cancelar").cancelButton().at(280, 50, 50, 14);
    }

    int Init() override {
        procedureName("PreguntaSecreta");
        if (int rc = ui::WindowManager::Init()) return rc;
        Open();
        highlight_.InitAdministrativo();
        onAccepted("?OK", [this] { answer(); });
        onAccepted("?CANCEL", [this] { closeWith(core::RequestCancelled); });
        return Level::Benign;
    }

private:
    void answer() {
        update();
        const auto& SEC = data::record(SecUsuML);
        if (!common::passwordMatches(respuesta_.str(), SEC.ACCRES.str())) {
            // counted with the wrong passwords: guessing the answer is no way round their limit
            ++wrongAttempts_;
            ui::sound(ui::Sound::Exclamation);
            ui::warning("La respuesta no es correcta.");
            if (wrongAttempts_ >= MaxWrongAttempts) {
                closeWith(core::RequestCancelled);
                return;
            }
            respuesta_ = "";
            display();
            select("?LOC:RESPUESTA");
            return;
        }
        closeWith(CambioClave());
    }

    int& wrongAttempts_;
    common::FocusHighlightClass highlight_;
    data::CStr<61> respuesta_;
};

}  // namespace

int CambioClave() {
    CambioClaveWindow w;
    w.Run();
    return core::GLOBALRESPONSE;
}

int PreguntaSecreta(int& wrongAttempts) {
    const auto& SEC = data::record(SecUsuML);
    if (SEC.ACCPRE.empty() || SEC.ACCRES.empty()) {
        ui::warning("El usuario no tiene una pregunta secreta registrada.");
        core::GLOBALRESPONSE = core::RequestCancelled;
        return core::GLOBALRESPONSE;
    }
    PreguntaWindow w(wrongAttempts);
    w.Run();
    return core::GLOBALRESPONSE;
}

}  // namespace calvento
