// The form of one fiscal printer type: manufacturer, country, model number and name. The model
// number is the type's key: a number another type has already is refused; every field must be
// given.
#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/Configuration.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/Procedures.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace catalogues {

namespace {

// The form edits the TiposImpresora record buffer through file_; the requested action (insert,
// change, delete, view) comes from request().
class TiposImpresoraForm : public ui::FormManager {
public:
    TiposImpresoraForm() : ui::FormManager(file_, "Form TiposImpresora", 300, 110), highlight_(*this) {
        auto& TIMP = data::record(TiposImpresora);
        window.sheet("?CurrentTab").at(4, 4, 292, 78);
        window.tab("?Tab:1", "&1) General");
        window.prompt("?TIMP:FABRICANTE:PROMPT", "FABRICANTE:").at(10, 22, 70, 10);
        window.entry("?TIMP:FABRICANTE", "@s60", TIMP.FABRICANTE).at(84, 21, 200, 11);
        window.prompt("?TIMP:PAISIMPFISCAL:PROMPT", "PAISIMPFISCAL:").at(10, 36, 70, 10);
        window.entry("?TIMP:PAISIMPFISCAL", "@s60", TIMP.PAISIMPFISCAL).at(84, 35, 200, 11);
        window.prompt("?TIMP:MODELOIMPFISCAL:PROMPT", "MODELOIMPFISCAL:").at(10, 50, 70, 10);
        // With the "@n3" picture the entry takes up to three digits; a value left at 0 is refused
        // in TakeCompleted.
        window.entry("?TIMP:MODELOIMPFISCAL", "@n3", TIMP.MODELOIMPFISCAL).at(84, 49, 30, 11);
        window.prompt("?TIMP:NOMBREIMPFISCAL:PROMPT", "NOMBREIMPFISCAL:").at(10, 64, 70, 10);
        window.entry("?TIMP:NOMBREIMPFISCAL", "@s60", TIMP.NOMBREIMPFISCAL).at(84, 63, 200, 11);
        window.end();
        window.end();
        window.button("?OK", "OK").defaultButton().at(130, 88, 50, 16);
        window.button("?Cancel", "&Cancel").at(184, 88, 50, 16);
        window.button("?Help", "&Help").at(238, 88, 50, 16);
    }

    int Init() override {
        procedureName("TiposImpresora_Frm");
        if (int rc = ui::FormManager::Init()) return rc;
        // The table must be open before the form reads or writes a row; any level other than
        // Benign stops Init with that code.
        if (int rc = tables_.open(TiposImpresora); rc != Level::Benign) return rc;
        // These captions are the window titles for insert, change, delete and view, in that order.
        titles("Agregando", "Modificando", "Borrando", "View Record");
        okControl("?OK");
        cancelControl("?Cancel");
        Open();
        highlight_.InitAdministrativo();
        // This runs once the form is open; in view mode the model entry is disabled so the key
        // field cannot be edited.
        onOpen([this] {
            if (request() == ViewRecord) disable("?TIMP:MODELOIMPFISCAL");
        });
        onAccepted("?Help", [] { ui::notice(services::notBuiltYet()); });
        return Level::Benign;
    }

    // A type needs its model number (1 to 255) and its three texts: a type whose manufacturer,
    // country or name is blank would be missing from the tab ordered by it.
    int TakeCompleted() override {
        // Only insert and change are checked; delete and view go straight to the base. The checks
        // run in field order and stop at the first failure: a blank manufacturer together with
        // model 0 reports only the manufacturer.
        if (request() == InsertRecord || request() == ChangeRecord) {
            const auto& TIMP = data::record(TiposImpresora);
            if (TIMP.FABRICANTE.empty()) return refuse("Indique el fabricante de la impresora fiscal.", "?TIMP:FABRICANTE");
            if (TIMP.PAISIMPFISCAL.empty()) return refuse("Indique el país de la impresora fiscal.", "?TIMP:PAISIMPFISCAL");
            // Zero counts as "not given" for the model number.
            if (TIMP.MODELOIMPFISCAL == 0)
                return refuse("Indique el modelo de la impresora fiscal, de 1 a 255.", "?TIMP:MODELOIMPFISCAL");
            if (TIMP.NOMBREIMPFISCAL.empty())
                return refuse("Indique el nombre de la impresora fiscal.", "?TIMP:NOMBREIMPFISCAL");
        }
        return ui::FormManager::TakeCompleted();
    }

    int Kill() override {
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    // This shows the warning, puts focus on the offending entry and returns Notify without calling
    // the base TakeCompleted, so nothing is written and the user can correct the field.
    int refuse(const std::string& text, const char* control) {
        ui::warning(text);
        select(control);
        return Level::Notify;
    }

    // file_ holds the table binding that the base FormManager was given in the constructor.
    services::TableFormFile file_{TiposImpresora};
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

// The form object lives only for the duration of Run.
void TiposImpresora_Frm() {
    TiposImpresoraForm w;
    w.Run();
}

}  // namespace catalogues
