// The form of one event of the notification catalogue: module, number, text and its validation
// rule, shown to the catalogue's maintainer only (the user the installation names for it) and only
// to look at; the catalogue is not changed from here.
#include "admin/catalogues/NotificationWindows.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace catalogues {

namespace {

// The signed-in user is the catalogue's maintainer, and exists. A refusal says why.
bool esMantenedor() {
    // The maintainer's code comes from the Notificaciones section of the settings file, with an
    // empty default, so a missing key and a blank value are treated the same way.
    const std::string maintainer(
        core::clipUtf8(common::readSetting(common::settingsFile(), SectionNotificaciones, KeyMantenedor, "")));
    // A value made only of spaces, such as "   ", names no maintainer, so every user is refused
    // with a hint on where to set it.
    if (maintainer.find_first_not_of(' ') == std::string::npos) {
        ui::warning("El catálogo de notificaciones no tiene un usuario encargado.|Indíquelo en la clave Mantenedor "
                    "de la sección Notificaciones de Telmaris.ini.");
        return false;
    }
    auto& SEC = data::record(SecUsuML);
    data::FileManager& users = data::Access(SecUsuML);
    // The users table is opened only for this lookup and closed again before comparing, so the
    // fetch by KEYSEC01 on the signed-in code leaves no table open.
    users.Open();
    users.file().clear();
    SEC.CODUSER = common::GLO.CODUSER.str();
    const bool found = users.FetchQuiet("KEYSEC01") == core::Benign;
    users.Close();
    // The setting is UTF-8 while the table's codes are 1252, so the setting is converted and
    // clipped before a case-insensitive comparison; "admin" in the settings matches a stored
    // "ADMIN".
    const std::string code = core::fromUtf8Lossy(maintainer);
    // A signed-in user who is missing from the table is refused even when the typed code would
    // match the setting.
    if (!found || core::compareNoCase1252(SEC.CODUSER.raw(), core::clip(code)) != 0) {
        ui::warning("Solo el usuario encargado del catálogo de notificaciones (" + maintainer +
                    ") puede consultar sus eventos.");
        return false;
    }
    return true;
}

class UpdateBaseNotifyForm : public ui::FormManager {
public:
    // The form has one tab holding every field; OK, Cancel and Help sit below the sheet.
    UpdateBaseNotifyForm() : ui::FormManager(file_, "Form SecUsuBNotify", 300, 150), highlight_(*this) {
        auto& SECB = data::record(SecUsuBNotify);
        window.sheet("?CurrentTab").at(4, 4, 292, 118);
        window.tab("?Tab:1", "&1) General");
        window.prompt("?SECB:TIPOMODULO:PROMPT", "TIPOMODULO:").at(10, 22, 76, 10);
        window.entry("?SECB:TIPOMODULO", "@s20", SECB.TIPOMODULO).at(90, 21, 84, 11);
        window.prompt("?SECB:NROSUSCRIPCION:PROMPT", "NROSUSCRIPCION:").at(10, 36, 76, 10);
        window.entry("?SECB:NROSUSCRIPCION", "@n-14", SECB.NROSUSCRIPCION).at(90, 35, 60, 11);
        window.prompt("?SECB:EVENTOSUSCRIPCION:PROMPT", "EVENTOSUSCRIPCION:").at(10, 50, 76, 10);
        window.entry("?SECB:EVENTOSUSCRIPCION", "@s60", SECB.EVENTOSUSCRIPCION).at(90, 49, 200, 11);
        window.option("?SECB:POR_MAS_MENOS", "POR MAS MENOS", SECB.POR_MAS_MENOS).at(10, 62, 280, 24);
        // The radios store "0", "1" or "2" in POR_MAS_MENOS, which says whether MONTOAVALIDAR is
        // checked and in which direction.
        window.radio("?SECB:POR_MAS_MENOS:Radio1", "No valida", "0").at(16, 72, 70, 10);
        window.radio("?SECB:POR_MAS_MENOS:Radio2", "Por mas de", "1").at(96, 72, 70, 10);
        window.radio("?SECB:POR_MAS_MENOS:Radio3", "Por menos de", "2").at(176, 72, 70, 10);
        window.end();
        window.prompt("?SECB:MONTOAVALIDAR:PROMPT", "MONTOAVALIDAR:").at(10, 94, 76, 10);
        window.entry("?SECB:MONTOAVALIDAR", "@n-23.2", SECB.MONTOAVALIDAR).at(90, 93, 100, 11);
        window.end();
        window.end();
        window.button("?OK", "OK").defaultButton().at(130, 128, 50, 16);
        window.button("?Cancel", "&Cancel").at(184, 128, 50, 16);
        window.button("?Help", "&Help").at(238, 128, 50, 16);
    }

    int Init() override {
        procedureName("Update_base_Notify");
        // the catalogue's maintainer only, before anything else; and only to look at an event
        const int asked = core::GLOBALREQUEST;
        bool refused = !esMantenedor();
        if (!refused) {
            refused = true;
            // Insert, change and delete each raise their own illegal-request message and are
            // refused; any other request, such as viewing, goes on.
            switch (asked) {
                case InsertRecord: core::errors().Throw(core::Msg::InsertIllegal); break;
                case ChangeRecord: core::errors().Throw(core::Msg::UpdateIllegal); break;
                case DeleteRecord: core::errors().Throw(core::Msg::DeleteIllegal); break;
                default: refused = false; break;
            }
        }
        // The maintainer check runs first, so a non-maintainer asking to insert sees only the
        // maintainer warning and not the illegal-request message.
        if (refused) {
            ui::WindowManager::Init();  // takes the request; the response stays cancelled
            return Level::Fatal;
        }
        if (int rc = ui::FormManager::Init()) return rc;
        // The tables are opened only after the request is allowed, and Kill closes them.
        tables_.openEach({{SecUsuBNotify.label}, {SecUsuML.label}});
        // Only the view caption is set, because every other request has already been refused.
        titles("", "", "", "View Record");
        okControl("?OK");
        cancelControl("?Cancel");
        history({"?SECB:TIPOMODULO", "?SECB:NROSUSCRIPCION", "?SECB:EVENTOSUSCRIPCION", "?SECB:MONTOAVALIDAR"});
        // Enter moves between fields here even when the program's Enter setting says otherwise.
        enterAsTab(ui::EnterAsTab::Always);  // whatever the program's Enter setting
        Open();
        highlight_.InitAdministrativo();
        onAccepted("?Help", [] { ui::notice("Esta opción no está disponible en esta versión."); });
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    services::TableFormFile file_{SecUsuBNotify};
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void Update_base_Notify() {
    UpdateBaseNotifyForm w;
    w.Run();
}

}  // namespace catalogues
