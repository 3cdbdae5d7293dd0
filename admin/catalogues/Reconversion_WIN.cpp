// The notice that precedes a currency reconversion of the data: what to save and copy before the
// stored amounts are converted to a new denomination, shown as the books' windows are (Enter as Tab
// from then on). No data are converted by this window.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"

namespace catalogues {

namespace {

// Opened through their relation objects, in this order (true: with their related tables).
const std::vector<data::OpenTables::Entry> RelatedTables = {
    {"Ampliada", true}, {"Bancos", true}, {"CajaD", false}, {"CajaH", true}, {"HisResumen", false}, {"ParameML", false},
};
// Made ready through their access objects, in this order.
const char* const UsedTables[] = {"CajaM",    "Conbanco", "CpdocuML",    "DetMovML",   "HisPro",
                                  "HisProCli", "InventML", "Movbanco",   "ProCliML",   "ProPro",
                                  "SaldoBancos", "Servidores", "DetSeriales"};

class ReconversionWindow : public books::BookWindow {
public:
    ReconversionWindow() : BookWindow("Reconversion_WIN", "", 300, 150) {
        window.string("?STRING1", "Proceso de reconversión monetaria").at(8, 6, 284, 12);
        window.prompt("?PROMPT1",
                      "Este proceso convierte los datos en el sistema a la nueva forma monetaria. Es requisito "
                      "indispensable, tomar un respaldo de la información existente.")
            .at(8, 22, 284, 20);
        window.prompt("?PROMPT2",
                      "Para mantener la información anterior al proceso de reconversión, debe copiar los programas "
                      "y los datos en otra carpeta por ejemplo 'TelmHistorico', y redireccionar las rutas del "
                      "archivo Telmaris.ini")
            .at(8, 44, 284, 28);
        window.prompt("?PROMPT3",
                      "Así como también debe crear otro icono de acceso a ese programa, con la finalidad de poder "
                      "consultar cualquier información que Ud. desee en moneda anterior")
            .at(8, 74, 284, 20);
        window.prompt("?PROMPT3:2",
                      "Si  utilizó atributos de productos en los cuales se definieron montos no serán convertidos "
                      "por este proceso, debe convertirlos Ud. manualmente.")
            .at(8, 96, 284, 20);
        window.button("?BUTTON1", "&Aceptar").at(180, 126, 52, 16);
        window.button("?BUTTON2", "&Cancelar").at(240, 126, 52, 16);
    }

protected:
    void openTables() override {
        tables_.openEach(RelatedTables);
        for (const char* label : UsedTables) data::OpenTables::use(label);
    }
    // the reconversion itself is not carried out: accepting the notice does nothing
    bool accept() override { return false; }
};

}  // namespace

void Reconversion_WIN() {
    ReconversionWindow w;
    w.Run();
}

}  // namespace catalogues
