// Update_DirectorioTLF: the contact form of the portal's phone directory. It saves through the
// directory's access object (insert, change) and relation object (delete).
#include "portal/Update_DirectorioTLF.h"

#include "common/Globals.h"
#include "dictionary/CashHistoryAgenda.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "portal/ListForm.h"

namespace ordanel {

namespace {

using common::GLO;

class DirectorioForm : public ListEntryForm {
public:
    DirectorioForm() : ListEntryForm(file_, "Mantenimirnto directorio", 300, 120) {
        auto& VARDI = data::record(VarDirectorio);
        const struct {
            const char* prompt;
            const char* name;
            const char* caption;
            const char* picture;
            data::CStr<9>* code;
            data::CStr<61>* field;
        } entries[] = {
            {"?VARDI:CODUSER:PROMPT", "?VARDI:CODUSER", "&Usuario:", "@s8", &VARDI.CODUSER, nullptr},
            {"?VARDI:NOMBREDIR:PROMPT", "?VARDI:NOMBREDIR", "Nombre:", "@s60", nullptr, &VARDI.NOMBREDIR},
            {"?VARDI:EMPRESADIR:PROMPT", "?VARDI:EMPRESADIR", "Empresa:", "@s60", nullptr, &VARDI.EMPRESADIR},
            {"?VARDI:TELF_DIR1:PROMPT", "?VARDI:TELF_DIR1", "Tlf.(1):", "@s60", nullptr, &VARDI.TELF_DIR1},
            {"?VARDI:TELF_DIR2:PROMPT", "?VARDI:TELF_DIR2", "Tlf.(2):", "@s60", nullptr, &VARDI.TELF_DIR2},
            {"?VARDI:CORREO_DIR:PROMPT", "?VARDI:CORREO_DIR", "Correo:", "@s60", nullptr, &VARDI.CORREO_DIR},
        };
        int y = 6;
        for (const auto& e : entries) {
            window.prompt(e.prompt, e.caption).at(6, y, 40, 10);
            if (e.code) window.entry(e.name, e.picture, *e.code).at(50, y, 40, 10);
            else window.entry(e.name, e.picture, *e.field).at(50, y, 240, 10);
            y += 14;
        }
        window.button("?OK", "Aceptar").defaultButton().at(186, 96, 50, 14);
        window.button("?CANCEL", "Cancelar").at(240, 96, 50, 14);
    }

    int Init() override {
        if (int rc = openEntryForm("Update_DirectorioTLF", VarDirectorio.label, "Agregando Directorio",
                                   "Modificando Directorio", "Borrando Directorio");
            rc != Level::Benign)
            return rc;
        // Enter does not move between the entries of this form
        enterAsTab(ui::EnterAsTab::Never);
        show("Contacts management", {{"?VARDI:CODUSER:PROMPT", "User:"},
                                     {"?VARDI:NOMBREDIR:PROMPT", "Name:"},
                                     {"?VARDI:EMPRESADIR:PROMPT", "Company:"},
                                     {"?VARDI:TELF_DIR1:PROMPT", "Phone.N(1):"},
                                     {"?VARDI:TELF_DIR2:PROMPT", "Phone.N(2):"},
                                     {"?VARDI:CORREO_DIR:PROMPT", "Email:"},
                                     {"?OK", "Accept"},
                                     {"?CANCEL", "Cancel"}});
        return Level::Benign;
    }

private:
    // A new contact is primed as the signed-in user's.
    services::TableFormFile file_{VarDirectorio, [] { data::record(VarDirectorio).CODUSER = GLO.CODUSER.str(); }};
};

}  // namespace

void RunUpdate_DirectorioTLF() {
    DirectorioForm w;
    w.Run();
}

}  // namespace ordanel
