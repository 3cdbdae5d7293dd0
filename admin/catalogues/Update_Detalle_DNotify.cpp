// The form of one subscription of a recipient: the event and the rule that limits it to amounts
// or quantities above or below a value. Subscriptions are created by dragging events onto the
// recipient's list, so this form only changes, deletes or shows one.
#include "admin/catalogues/NotificationWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"

namespace catalogues {

namespace {

class UpdateDetalleDNotifyForm : public ui::FormManager {
public:
    UpdateDetalleDNotifyForm() : ui::FormManager(file_, "Notificaciones por usuario", 300, 150), highlight_(*this) {
        auto& SECD = data::record(SecUsuDNotify);
        window.sheet("?CurrentTab").at(4, 4, 292, 118);
        window.tab("?Tab:1", "Detalle de notificación por usuario");
        window.prompt("?SECD:CODUSER:PROMPT", "&Usuario:").at(10, 22, 70, 10);
        window.entry("?SECD:CODUSER", "@s10", SECD.CODUSER).at(84, 21, 60, 11);
        window.prompt("?SECD:TIPOMODULO:PROMPT", "Tipo:").at(10, 36, 70, 10);
        window.entry("?SECD:TIPOMODULO", "@s20", SECD.TIPOMODULO).at(84, 35, 84, 11);
        window.prompt("?SECD:NROSUSCRIPCION:PROMPT", "Nro.:").at(10, 50, 70, 10);
        window.entry("?SECD:NROSUSCRIPCION", "@n-14", SECD.NROSUSCRIPCION).at(84, 49, 60, 11);
        window.prompt("?SECD:EVENTOSUSCRIPCION:PROMPT", "Evento:").at(10, 64, 70, 10);
        window.entry("?SECD:EVENTOSUSCRIPCION", "@s60", SECD.EVENTOSUSCRIPCION).at(84, 63, 206, 11);
        window.option("?SECD:POR_MAS_MENOS", "Validar por cantidad o monto", SECD.POR_MAS_MENOS).at(10, 76, 280, 26);
        window.radio("?SECD:POR_MAS_MENOS:Radio1", "No valida", "0").at(16, 89, 70, 10);
        window.radio("?SECD:POR_MAS_MENOS:Radio2", "Por mas de", "1").at(96, 89, 70, 10);
        window.radio("?SECD:POR_MAS_MENOS:Radio3", "Por menos de", "2").at(176, 89, 70, 10);
        window.end();
        window.prompt("?SECD:MONTOAVALIDAR:PROMPT", "Cantidad o monto:").at(10, 106, 70, 10);
        window.entry("?SECD:MONTOAVALIDAR", "@n12.2b", SECD.MONTOAVALIDAR).at(84, 105, 60, 11);
        window.end();
        window.end();
        window.button("?OK", "&Aceptar").defaultButton().at(184, 128, 50, 16);
        window.button("?CANCEL", "&Cancelar").at(238, 128, 50, 16);
    }

    int Init() override {
        procedureName("Update_Detalle_DNotify");
        // subscriptions are made by dragging events onto the recipient's list, never here
        if (core::GLOBALREQUEST == InsertRecord) {
            ui::WindowManager::Init();
            core::errors().Throw(core::Msg::InsertIllegal);
            return Level::Fatal;
        }
        if (int rc = ui::FormManager::Init()) return rc;
        tables_.openEach({{SecUsuDNotify.label, true}});
        titles("", "Modificando", "Eliminando", "View Record");
        okControl("?OK");
        cancelControl("?CANCEL");
        confirmDelete(false);  // "Aceptar" on the row shown is the confirmation
        history({"?SECD:CODUSER", "?SECD:TIPOMODULO", "?SECD:NROSUSCRIPCION", "?SECD:EVENTOSUSCRIPCION",
                 "?SECD:MONTOAVALIDAR"});
        Open();
        highlight_.InitAdministrativo();
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    // A change goes through the relation object, which checks the table's field rules.
    class RelationFile : public services::TableFormFile {
    public:
        RelationFile() : services::TableFormFile(SecUsuDNotify) {}
        int update() override { return data::Relate(SecUsuDNotify).Update(); }
    };

    RelationFile file_;
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void Update_Detalle_DNotify() {
    UpdateDetalleDNotifyForm w;
    w.Run();
}

}  // namespace catalogues
