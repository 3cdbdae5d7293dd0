// The date range's entries and its order check.
#include "admin/catalogues/DateRange.h"

#include "common/Globals.h"
#include "platform/ui/Messages.h"

namespace catalogues {

using common::GLO;

// The prompts go at x, but the entries always sit at 70. Each prompt is one unit below its entry:
// with y 10 and step 16, the entries are on rows 10 and 26 and the prompts on rows 11 and 27.
void dateRangeEntries(ui::Window& window, int x, int y, int step, const DateRangeTexts& texts) {
    window.prompt("?PROMPT1", texts.from).at(x, y + 1, 50, 10);
    window.entry("?GLO:FECHADESDE", texts.fromPicture, GLO.FECHADESDE).at(70, y, 60, 11);
    window.prompt("?PROMPT2", texts.to).at(x, y + step + 1, 50, 10);
    window.entry("?GLO:FECHAHASTA", "@d06b", GLO.FECHAHASTA).at(70, y + step, 60, 11);
}

bool dateRangeInOrder(ui::WindowManager& w) {
    // A zero date counts as not given, so a range open at either end passes. Equal dates also
    // pass, because only a start after the end fails.
    if (GLO.FECHADESDE != 0 && GLO.FECHAHASTA != 0 && GLO.FECHADESDE > GLO.FECHAHASTA) {
        ui::warning("las fecha indicadas son erroneas.");
        w.select("?GLO:FECHADESDE");
        return false;
    }
    return true;
}

}  // namespace catalogues
