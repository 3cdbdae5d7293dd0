// The date range the exports and the books ask for, edited in place in GLO:FECHADESDE and
// GLO:FECHAHASTA: its two prompts and entries, and the check that it does not end before it starts.
#pragma once

#include "platform/ui/WindowManager.h"

namespace catalogues {

struct DateRangeTexts {
    const char* from = "Fecha Desde:";
    const char* to = "Fecha Hasta:";
    const char* fromPicture = "@d06b";
};

// "?PROMPT1" and "?GLO:FECHADESDE" on row `y`, "?PROMPT2" and "?GLO:FECHAHASTA" `step` units below;
// the prompts at `x`, the entries at 70.
void dateRangeEntries(ui::Window& window, int x, int y, int step, const DateRangeTexts& texts = {});

// False, having said "las fecha indicadas son erroneas." and selected the first date, when both
// dates are given and the range ends before it starts.
bool dateRangeInOrder(ui::WindowManager& w);

}  // namespace catalogues
