// What the two currency lists share (the currencies list and the chooser of the frame's Alt+M):
// the currencies in sign order with a locator on the sign, their table opened with the window and
// closed with it, and the frame's focus highlight.
#pragma once

#include "common/FocusHighlightClass.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

class CurrencyList : public ui::WindowManager {
protected:
    CurrencyList(const char* title, int width, int height) : ui::WindowManager(title, width, height), highlight_(*this) {}

    // Takes the request under `procedure`, opens the currencies and orders the list by sign; the
    // level of the open (the window does not open over a table it could not open).
    int openCurrencies(const char* procedure);
    // Shows the window with the key aliases cleared.
    void show();
    int Kill() override;

    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{TiposMoneda};
    ui::Browse browse_{*this, "?BROWSE:1", source_};

private:
    data::OpenTables tables_;
};

}  // namespace catalogues
