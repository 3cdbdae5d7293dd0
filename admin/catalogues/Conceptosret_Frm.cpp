// The form of one withholding concept: its code and description, whether its calculation is
// automatic, its own voucher numbering, and for each of the four taxpayer classes the rate, the
// base it applies to, the threshold, the subtrahend, a classification and a reference.
#include <string>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

// The form edits the current ConceptosRet record through file_. The constructor builds every
// control and fills editable_. Init hands editable_ to the field history, and showOwnNumbering
// keeps the next-number entry in step with the own-numbering check.
class ConceptosretForm : public ui::FormManager {
public:
    ConceptosretForm() : ui::FormManager(file_, "Actualizando conceptos de retención", 300, 230), highlight_(*this) {
        auto& RET = data::record(ConceptosRet);
        window.prompt("?RET:CODRET:PROMPT", "Código:").at(8, 8, 60, 10);
        window.entry("?RET:CODRET", "@s15", RET.CODRET).at(90, 7, 70, 11);
        window.prompt("?RET:NOMBRE:PROMPT", "Descripción:").at(8, 22, 60, 10);
        window.entry("?RET:NOMBRE", "@s40", RET.NOMBRE).tip("Indique el Nombre").at(90, 21, 200, 11);
        window.check("?RET:AUTOMATIZAR", "¿ Calculos automáticos ?", RET.AUTOMATIZAR)
            .tip("Automatizar los calculos").at(90, 36, 120, 10);
        window.check("?RET:ACTIVARCORRELATIVO", "¿ Activar correlativo particular ?", RET.ACTIVARCORRELATIVO)
            .tip("Automatizar los calculos").at(90, 48, 140, 10);
        window.prompt("?RET:PROXIMOCORRELATIVO:PROMPT", "Próximo numero retención:").at(8, 62, 98, 10);
        window.entry("?RET:PROXIMOCORRELATIVO", "@n06", RET.PROXIMOCORRELATIVO).at(108, 61, 40, 11);
        window.sheet("?SHEET1").at(4, 78, 292, 120);
        // The tab caption and the control-name part differ in case: for "PNnR" the controls are
        // named "?RET:PNNR_…", and any code that refers to these controls must use the uppercase
        // form.
        classTab("?TAB1", "PNR", "PNR", RET.PNR_PORRETENCION, RET.PNR_APLICAR, RET.PNR_MONTOMAYORA,
                 RET.PNR_SUSTRAENDO, RET.PNR_CLASIFICACION, RET.PNR_REFERENCIA);
        classTab("?TAB2", "PJD", "PJD", RET.PJD_PORRETENCION, RET.PJD_APLICAR, RET.PJD_MONTOMAYORA,
                 RET.PJD_SUSTRAENDO, RET.PJD_CLASIFICACION, RET.PJD_REFERENCIA);
        classTab("?TAB3", "PNnR", "PNNR", RET.PNNR_PORRETENCION, RET.PNNR_APLICAR, RET.PNNR_MONTOMAYORA,
                 RET.PNNR_SUSTRAENDO, RET.PNNR_CLASIFICACION, RET.PNNR_REFERENCIA);
        classTab("?TAB4", "PJnD", "PJND", RET.PJND_PORRETENCION, RET.PJND_APLICAR, RET.PJND_MONTOMAYORA,
                 RET.PJND_SUSTRAENDO, RET.PJND_CLASIFICACION, RET.PJND_REFERENCIA);
        window.end();
        window.button("?OK", "&Aceptar").defaultButton().at(180, 206, 55, 16);
        window.button("?CANCEL", "&Cancelar").at(240, 206, 55, 16);
    }

    int Init() override {
        procedureName("Conceptosret_Frm");
        if (int rc = ui::FormManager::Init()) return rc;
        okControl("?OK");
        cancelControl("?CANCEL");
        // editable_ holds the 3 fixed entries plus 5 per class tab, 3 + 4×5 = 23 controls, all of
        // them entries; the APLICAR option groups are left out.
        history(std::vector<ui::ControlRef>(editable_.begin(), editable_.end()));
        // This call sets the visibility before the window opens. It runs again in onOpen, once the
        // record being edited has been loaded.
        showOwnNumbering();
        ui::clearAliases();
        Open();
        highlight_.InitAdministrativo();
        onOpen([this] {
            // On a change the code entry is disabled and focus moves to the description; inserts
            // keep the code editable.
            if (request() == ChangeRecord) {
                // the code of an existing concept cannot change
                disable("?RET:CODRET");
                select("?RET:NOMBRE");
            }
            showOwnNumbering();
        });
        // Ticking or clearing the own-numbering check shows or hides the next-number entry at
        // once, and display() redraws the form.
        onAccepted("?RET:ACTIVARCORRELATIVO", [this] {
            showOwnNumbering();
            display();
        });
        return Level::Benign;
    }

    int Kill() override {
        ui::clearAliases();
        return ui::FormManager::Kill();
    }

private:
    // Builds one tab of the sheet for one taxpayer class. Every tab uses the same coordinates
    // because the tabs lie over one another. For cls "PNR" the control names start with
    // "?RET:PNR_", for example "?RET:PNR_PORRETENCION". The Amount type serves both the threshold
    // and the subtrahend, and Text serves both the classification and the reference.
    template <typename Pct, typename Base, typename Amount, typename Text>
    void classTab(const char* tab, const char* caption, const std::string& cls, Pct& pct, Base& base,
                  Amount& over, Amount& minus, Text& classification, Text& reference) {
        const std::string p = "?RET:" + cls + "_";
        window.tab(tab, caption);
        window.prompt(p + "PORRETENCION:PROMPT", "% retención:").at(12, 96, 90, 10);
        window.entry(p + "PORRETENCION", "@n7.2", pct).at(110, 95, 40, 11);
        window.option(p + "APLICAR", "Aplicar como base de cálculo", base).at(12, 110, 200, 22);
        // The radio values "0" and "1" are what the option stores in the class's APLICAR field: 0
        // for the taxable base, 1 for the total plus taxes.
        window.radio(p + "APLICAR:RADIO1", "Base Imponible", "0").at(20, 120, 70, 10);
        window.radio(p + "APLICAR:RADIO2", "Total mas impuestos", "1").at(100, 120, 90, 10);
        window.end();
        window.prompt(p + "MONTOMAYORA:PROMPT", "Aplicar a montos mayores a:").at(12, 136, 96, 10);
        window.entry(p + "MONTOMAYORA", "@n20.2", over).at(110, 135, 80, 11);
        window.prompt(p + "SUSTRAENDO:PROMPT", "Sustraendo:").at(12, 150, 90, 10);
        window.entry(p + "SUSTRAENDO", "@n20.2", minus).at(110, 149, 80, 11);
        window.prompt(p + "CLASIFICACION:PROMPT", "Clasificación:").at(12, 164, 90, 10);
        window.entry(p + "CLASIFICACION", "@s19", classification).at(110, 163, 80, 11);
        window.prompt(p + "REFERENCIA:PROMPT", "Referencia:").at(12, 178, 90, 10);
        window.entry(p + "REFERENCIA", "@s19", reference).at(110, 177, 80, 11);
        // This end() closes the tab. The one before it closes the option group, so the two calls
        // have to stay in this order.
        window.end();
        for (const char* f : {"PORRETENCION", "APLICAR", "MONTOMAYORA", "SUSTRAENDO", "CLASIFICACION", "REFERENCIA"})
            if (std::string(f) != "APLICAR") editable_.push_back(p + f);
    }

    // The next voucher number shows only while the concept keeps its own numbering; hiding it
    // keeps the stored number.
    void showOwnNumbering() {
        // Only the value 1 counts as own numbering; any other value hides the entry.
        const bool own = data::record(ConceptosRet).ACTIVARCORRELATIVO == 1;
        for (const char* c : {"?RET:PROXIMOCORRELATIVO:PROMPT", "?RET:PROXIMOCORRELATIVO"}) {
            if (own) unhide(c);
            else hide(c);
        }
    }

    services::TableFormFile file_{ConceptosRet};
    common::FocusHighlightClass highlight_;
    // These are the three entries above the sheet. classTab appends the class entries to them in
    // the constructor body, where this vector is already built.
    std::vector<std::string> editable_{"?RET:CODRET", "?RET:NOMBRE", "?RET:PROXIMOCORRELATIVO"};
};

}  // namespace

void Conceptosret_Frm() {
    ConceptosretForm w;
    w.Run();
}

}  // namespace catalogues
