// The withholding-concepts list: adds, changes and deletes concepts through their form and, on an
// empty table, first writes the default concepts (code and description only).
#include <string>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/DefaultConcepts.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

using common::DCT;

class ConceptosRetWindow : public ui::WindowManager {
public:
    // highlight_ is built with the window in the initializer list; the other members follow in
    // declaration order, so browse_ has to stay declared after source_, which it reads from.
    ConceptosRetWindow() : ui::WindowManager("Conceptos de retención", 280, 210), highlight_(*this) {
        auto& RET = data::record(ConceptosRet);
        window.sheet("?SHEET1").at(4, 4, 272, 180);
        window.tab("?TAB1", "&1) Por Código");
        window.prompt("?RET:CODRET:PROMPT", "&Buscar:").at(10, 22, 30, 10);
        window.entry("?RET:CODRET", "@s15", RET.CODRET).at(44, 21, 70, 11);
        window.list("?BROWSE:1")
            .column("Código", "@s15", RET.CODRET, 60, 'C')
            .column("Descripción", "@s40", RET.NOMBRE, 170)
            .tip("Lista de registros")
            .pageRows(12)
            .at(10, 36, 260, 140);
        window.end();
        window.end();
        window.button("?INSERT", "&Agregar").at(4, 190, 50, 16);
        window.button("?CHANGE", "&Modificar").at(58, 190, 50, 16);
        // declared as they lie, so that Tab goes along them from left to right
        window.button("?DELETE", "&Borrar").at(112, 190, 50, 16);
        window.button("?CLOSE", "&Salir").at(222, 190, 50, 16);
        window.firstField("?RET:CODRET");
    }

    int Init() override {
        procedureName("ConceptosRet_brw");
        if (int rc = ui::WindowManager::Init()) return rc;
        // When the concepts table cannot be opened, its level is returned and the window never
        // opens over it.
        if (int rc = tables_.open(ConceptosRet); rc != Level::Benign) return rc;
        // The list has one sort order, on the code, and the search entry above it locates by code
        // as the user types.
        browse_.addSortOrder(1).entryLocator("?RET:CODRET").alphaStep(data::record(ConceptosRet).CODRET);
        browse_.insertControl("?INSERT").changeControl("?CHANGE").deleteControl("?DELETE");
        // Add, Modify and Delete run the concept form, Conceptosret_Frm, on the highlighted or new
        // record.
        browse_.closeControl("?CLOSE").form(Conceptosret_Frm);
        // header sorts are not kept between openings
        browse_.sortHeaders();
        window.resizable();
        // Key aliases are cleared before the window opens and again in Kill, so none carry over
        // from or into another window.
        ui::clearAliases();
        Open();
        // The English captions replace the Spanish ones set in the constructor. The column indexes
        // 0 and 1 follow the order in which the columns were declared.
        if (DCT.LANGUAGE == 1) englishCaptions();
        highlight_.InitAdministrativo();
        // The check runs once the window is open. On an empty table the 21 default concepts are
        // written and Reset reloads the list so they show; a table with even one row is left as it
        // is.
        onOpen([this] {
            if (services::rowCount(ConceptosRet.label) == 0) {
                addDefaultConcepts();
                Reset();
            }
        });
        return Level::Benign;
    }

    int Kill() override {
        ui::clearAliases();
        // The table is closed before the base Kill, the reverse of the order in which Init opened
        // things.
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    void englishCaptions() {
        window.title("Retention types");
        control("?TAB1").text("By Code");
        control("?RET:CODRET:PROMPT").text("Search:");
        // Column 0 is the code and column 1 the description, as declared in the constructor.
        control("?BROWSE:1").columns().at(0).header = "Code";
        control("?BROWSE:1").columns().at(1).header = "Description";
        control("?INSERT").text("Add");
        control("?CHANGE").text("Modify");
        control("?DELETE").text("Delete");
        control("?CLOSE").text("Cancel");
    }

    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{ConceptosRet};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
    data::OpenTables tables_;
};

}  // namespace

void ConceptosRet_brw() {
    ConceptosRetWindow w;
    w.Run();
}

}  // namespace catalogues
