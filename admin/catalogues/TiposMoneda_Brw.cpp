// The currencies list: each currency's sign and exchange factor, added, changed and deleted
// through the currency form.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/CurrencyList.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

// The list, highlight and open helpers (browse_, highlight_, openCurrencies, show) come from
// CurrencyList; this class adds only the controls and their wiring.
class TiposMonedaWindow : public CurrencyList {
public:
    TiposMonedaWindow() : CurrencyList("Tipos moneda", 240, 200) {
        auto& TMO = data::record(TiposMoneda);
        window.prompt("?TMO:CODIGO:PROMPT", "&Buscar:").at(6, 6, 30, 10);
        // The search entry is bound to CODIGO and is the first field, so typing a sign starts at
        // once.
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
        // Any level other than Benign ends Init before controls are wired or the window is shown.
        if (int rc = openCurrencies("TiposMoneda"); rc != Level::Benign) return rc;
        browse_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        // Insert, change and delete all open the currency form, which keeps itself open after each
        // insert.
        browse_.closeControl("?CLOSE").form(UpdateTiposMoneda);
        // The window is shown before highlighting starts, in the same order the other catalogue
        // windows follow (open, then InitAdministrativo).
        show();
        highlight_.InitAdministrativo();
        return Level::Benign;
    }
};

}  // namespace

void TiposMoneda_Brw() {
    TiposMonedaWindow w;
    w.Run();
}

}  // namespace catalogues
