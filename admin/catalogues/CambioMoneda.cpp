// The currency chooser of the frame's Alt+M: the currencies in sign order; a chosen currency is
// left in the record buffer. The frame's current currency and factor are not changed here.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/CurrencyList.h"
#include "common/Globals.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

using common::DCT;

class CambioMonedaWindow : public CurrencyList {
public:
    CambioMonedaWindow() : CurrencyList("Tipo moneda", 220, 190) {
        auto& TMO = data::record(TiposMoneda);
        window.sheet("?SHEET1").at(4, 4, 212, 160);
        window.tab("?TAB1", "&1) Por signo");
        window.prompt("?TMO:CODIGO:PROMPT", "&Buscar:").at(10, 22, 30, 10);
        window.entry("?TMO:CODIGO", "@s15", TMO.CODIGO).at(44, 21, 70, 11);
        window.list("?BROWSE:1")
            .column("Signo Monetario", "@s15", TMO.CODIGO, 80)
            // the currencies list's picture: a factor of 1,000.00 or more shows in full
            .column("Factor de Cambio", "@N17.2", TMO.FACTORCAMBIO, 80, 'R')
            .pageRows(10)
            .at(10, 36, 200, 120);
        window.end();
        window.end();
        window.button("?SELECT", "S&eleccionar").at(100, 170, 56, 16);
        window.button("?CLOSE", "&Salir").at(160, 170, 56, 16);
        window.firstField("?TMO:CODIGO");
    }

    int Init() override {
        if (int rc = openCurrencies("CambioMoneda"); rc != Level::Benign) return rc;
        browse_.selectControl("?SELECT").closeControl("?CLOSE");
        show();
        if (DCT.LANGUAGE == 1) {
            window.title("Currency");
            control("?TMO:CODIGO:PROMPT").text("Search:");
            control("?SELECT").text("Accept");
            control("?CLOSE").text("Cancel");
            control("?BROWSE:1").columns().at(0).header = "Currency sign";
            control("?BROWSE:1").columns().at(1).header = "Conversion factor";
        }
        highlight_.InitAdministrativo();
        return Level::Benign;
    }
};

}  // namespace

void CambioMoneda() {
    CambioMonedaWindow w;
    w.Run();
}

}  // namespace catalogues
