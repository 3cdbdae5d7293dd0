// Update_VarAgenda: the agenda entry form of the portal. It saves through the agenda's access
// object (insert, change) and relation object (delete); an entry may be saved with an empty text.
#include "portal/Update_VarAgenda.h"

#include "common/Globals.h"
#include "dictionary/CashHistoryAgenda.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "portal/ListForm.h"
#include "portal/PortalGlobals.h"

namespace ordanel {

namespace {

using common::GLO;

class AgendaForm : public ListEntryForm {
public:
    AgendaForm() : ListEntryForm(file_, "Mantenimiento agenda", 300, 80) {
        auto& VARAG = data::record(VarAgenda);
        window.prompt("?VARAG:CODUSER:PROMPT", "&Usuario:").at(6, 6, 40, 10);
        window.entry("?VARAG:CODUSER", "@s8", VARAG.CODUSER).at(50, 6, 40, 10);
        window.prompt("?VARAG:FECHAAGENDA:PROMPT", "Fecha:").at(6, 20, 40, 10);
        window.entry("?VARAG:FECHAAGENDA", "@d06b", VARAG.FECHAAGENDA).tip("Fecha Agenda").at(50, 20, 50, 10);
        window.prompt("?VARAG:TEXTOAGENDA:PROMPT", "Mensaje:").at(6, 34, 40, 10);
        window.entry("?VARAG:TEXTOAGENDA", "@s60", VARAG.TEXTOAGENDA).tip("Texto de la agenda").at(50, 34, 240, 10);
        window.check("?VARAG:NOTIFICAR", "¿Notificar?", VARAG.NOTIFICAR).tip("Notificar al vencimiento").at(50, 48, 80, 10);
        window.button("?OK", "Aceptar").defaultButton().at(186, 62, 50, 14);
        window.button("?CANCEL", "Cancelar").at(240, 62, 50, 14);
    }

    int Init() override {
        if (int rc = openEntryForm("Update_VarAgenda", VarAgenda.label, "Agregando Agenda", "Modificando Agenda",
                                   "Borrando Agenda");
            rc != Level::Benign)
            return rc;
        show("Calendar management", {{"?VARAG:CODUSER:PROMPT", "User:"},
                                     {"?VARAG:FECHAAGENDA:PROMPT", "Date:"},
                                     {"?VARAG:TEXTOAGENDA:PROMPT", "Message:"},
                                     {"?VARAG:NOTIFICAR", "Notify?"},
                                     {"?OK", "Accept"},
                                     {"?CANCEL", "Cancel"}});
        return Level::Benign;
    }

private:
    // A new entry is primed on the agenda's date for the signed-in user.
    services::TableFormFile file_{VarAgenda, [] {
        auto& VARAG = data::record(VarAgenda);
        VARAG.FECHAAGENDA = PORTAL.FECHAAGENDA;
        VARAG.CODUSER = GLO.CODUSER.str();
    }};
};

}  // namespace

void RunUpdate_VarAgenda() {
    AgendaForm w;
    w.Run();
}

}  // namespace ordanel
