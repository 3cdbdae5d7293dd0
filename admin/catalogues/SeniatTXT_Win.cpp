// The date range for the tax authority's informative-declaration file: two dates kept in the
// program's globals for the rest of the run, asked for as the books ask for theirs (the same tables
// opened, Enter as Tab from then on). The file itself is not produced by this dialog.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/DateRange.h"
#include "admin/catalogues/SpreadsheetBooks.h"

namespace catalogues {

namespace {

class SeniatTXTWindow : public books::BookWindow {
public:
    SeniatTXTWindow() : BookWindow("SeniatTXT_Win", "Indique fechas", 180, 70) {
        dateRangeEntries(window, 8, 7, 14);
        window.button("?BUTTON1", "&Aceptar").at(60, 44, 50, 16);
        window.button("?BUTTON2", "&Cancelar").at(116, 44, 50, 16);
    }

protected:
    // the declaration file is not produced: accepting the dates does nothing more
    bool accept() override { return false; }
};

}  // namespace

void SeniatTXT_Win() {
    SeniatTXTWindow w;
    w.Run();
}

}  // namespace catalogues
