// The lookup of products and services for the point-of-sale station's buttons: all of them by
// product code, the services only or the products only by department, a search entry, and column
// headers that sort the list, the last choice kept in the program's INI file.
#include "admin/parameters/PosWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/Configuration.h"
#include "dictionary/Inventory.h"
#include "dictionary/Security.h"
#include "platform/data/OpenTables.h"
#include "platform/services/IniManager.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"

namespace calvento {

namespace {

// The orders of InventML the tabs use.
constexpr int ByCode = 1;           // KEYINV01: the product code
constexpr int ByKindAndDepartment = 4;  // KEYINV04: services or products, department, code

class SeleccInventarioWindow : public ui::WindowManager {
public:
    SeleccInventarioWindow() : ui::WindowManager("Productos y servicios disponibles", 400, 232), highlight_(*this) {
        auto& INV = data::record(InventML);
        window.sheet("?SHEET1").at(4, 4, 392, 202);
        window.tab("?TAB1", "&1) Su Selección");
        window.end();
        window.tab("?TAB2", "&2) Solo Servicios");
        window.end();
        window.tab("?TAB3", "&3) Solo Productos");
        window.end();
        window.end();
        window.list("?BROWSE:1")
            .column("Código", "@s15", INV.CODPRO, 64)
            .column("Descripción", "@s60", INV.DESCRIP1, 200)
            .column("Referencia", "@s25", INV.CODREF, 112)
            .tip("Lista de registros")
            .pageRows(14)
            .at(10, 22, 380, 156);
        window.prompt("?PROMPT1", "&Buscar:").at(10, 186, 30, 10);
        window.entry("?INV:CODPRO", "@s15", INV.CODPRO)
            .skip()
            .tip("Indique el código del producto a buscar.")
            .msg("Código Producto")
            .at(44, 185, 80, 11);
        window.button("?SELECT", "S&eleccionar").at(280, 212, 56, 16);
        window.button("?CLOSE", "&Salir").at(340, 212, 56, 16);
        window.firstField("?BROWSE:1");
    }

    int Init() override {
        procedureName("SeleccInventario_POS");
        if (int rc = ui::WindowManager::Init()) return rc;
        // the departments bring their products in with them
        tables_.openEach({{Almacen.label}, {DepartML.label, true}, {ParameML.label}, {SecUsuML.label}});
        auto& INV = data::record(InventML);
        browse_.addSortOrder(ByCode, "?TAB1").entryLocator("?INV:CODPRO").alphaStep(INV.CODPRO);
        // within the kind, the search goes to the department code
        browse_.addSortOrder(ByKindAndDepartment, "?TAB2").range([] { return std::vector<std::string>{"1"}; })
            .entryLocator("?INV:CODPRO");
        browse_.addSortOrder(ByKindAndDepartment, "?TAB3").range([] { return std::vector<std::string>{"0"}; })
            .entryLocator("?INV:CODPRO");
        browse_.selectControl("?SELECT").closeControl("?CLOSE");
        browse_.sortHeaders(services::programIni(), "SeleccInventario_POS");
        // Enter moves on in this window whatever the program's setting
        enterAsTab(ui::EnterAsTab::Always);
        Open();
        highlight_.InitAdministrativo();
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
    services::TableBrowseSource source_{InventML};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
};

}  // namespace

void SeleccInventario_POS() {
    SeleccInventarioWindow w;
    w.Run();
}

}  // namespace calvento
