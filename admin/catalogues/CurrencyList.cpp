// The currency lists' shared opening and closing.
#include "admin/catalogues/CurrencyList.h"

#include "platform/data/Dictionary.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

// Returns the first nonzero level from the base Init, or the table's own level when the open
// fails. Either way the caller returns that level and the window does not open.
int CurrencyList::openCurrencies(const char* procedure) {
    procedureName(procedure);
    if (int rc = ui::WindowManager::Init()) return rc;
    if (int rc = tables_.open(TiposMoneda); rc != Level::Benign) return rc;
    browse_.addSortOrder(1).entryLocator("?TMO:CODIGO").alphaStep(data::record(TiposMoneda).CODIGO);
    window.resizable();
    return Level::Benign;
}

void CurrencyList::show() {
    ui::clearAliases();
    Open();
}

// Clears the aliases and closes the currencies before the base Kill.
int CurrencyList::Kill() {
    ui::clearAliases();
    tables_.close();
    return ui::WindowManager::Kill();
}

}  // namespace catalogues
