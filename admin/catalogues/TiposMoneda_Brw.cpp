// The currencies list: each currency's sign and exchange factor, added, changed and deleted
// through the currency form.
#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

class TiposMonedaWindow : public ui::WindowManager {
public:
    TiposMonedaWindow() : ui::WindowManager("Tipos moneda", 240, 200), highlight_(*this) {
        auto& TMO = data::record(TiposMoneda);
        window.prompt("?TMO:CODIGO:PROMPT", "&Buscar:").at(6, 6, 30, 10);
        window.entry("?TMO:CODIGO", "@s15", TMO.CODIGO).at(40, 5, 70, 11);
        window.list("?BROWSE:1")
            .column("Signo Monetario", "@s15", TMO.CODIGO, 80)
            .column("Factor de Cambio", "@N17.2", TMO.FACTORCAMBIO, 80, 'R')
            .tip("Lista de registros")
            .pageRows(12)
            .at(6, 20, 228, 150);
        window.button("?INSERT:2", "&Agregar").at(6, 178, 50, 16);
        window.button("?CHANGE:2", "&Modificar").at(60, 178, 50, 16);
        window.button("?DELETE:2", "&Borrar").at(114, 178, 50, 16);
        window.button("?CLOSE", "&Salir").at(184, 178, 50, 16);
        window.firstField("?TMO:CODIGO");
    }

    int Init() override {
        procedureName("TiposMoneda");
        if (int rc = ui::WindowManager::Init()) return rc;
        data::Relate(TiposMoneda).Open();
        opened_ = true;
        browse_.addSortOrder(1).entryLocator("?TMO:CODIGO").alphaStep(data::record(TiposMoneda).CODIGO);
        window.resizable();
        browse_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        browse_.closeControl("?CLOSE").form(UpdateTiposMoneda);
        ui::clearAliases();
        Open();
        highlight_.InitAdministrativo();
        return Level::Benign;
    }

    int Kill() override {
        ui::clearAliases();
        if (opened_) data::Relate(TiposMoneda).Close();
        opened_ = false;
        return ui::WindowManager::Kill();
    }

private:
    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{TiposMoneda};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
    bool opened_ = false;
};

}  // namespace

void TiposMoneda_Brw() {
    TiposMonedaWindow w;
    w.Run();
}

}  // namespace catalogues
