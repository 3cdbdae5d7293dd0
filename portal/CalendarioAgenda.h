// The agenda panel of the portal's main window: the month calendar with its month and year
// buttons, the signed-in user's entries of the chosen day, the buttons that add, change and
// delete an entry through its form, and the reminders of due entries offered when the window opens.
#pragma once

#include <memory>

#include "platform/core/DateTime.h"
#include "portal/Main_Administrativo.h"

namespace ordanel {

// The panel's routines the main window calls itself.
class CalendarioAgenda {
public:
    virtual ~CalendarioAgenda() = default;
    // Fills the 42 day cells with the month in LOC:MONTH and LOC:YEAR and shows the entries of
    // the agenda's date. Returns 0.
    virtual int LlenaCalendario() = 0;
    // Offers one by one the signed-in user's entries that ask to be notified and are due. Returns 0.
    virtual int AvisosAgenda() = 0;
};

// Sets the agenda panel up on the main window; called while the window starts, after the tables
// are open and before the window opens. The panel lives as long as the window.
std::shared_ptr<CalendarioAgenda> AttachCalendarioAgenda(Main_Administrativo& mainWindow);

// The month a month button shows, from `month` of `year`, `step` months on (1 or -1): the year
// follows when the month passes December or January. A month outside 1..12 steps from the
// nearest end.
core::Ymd StepMonth(int month, int year, int step);
// The agenda's date in `month` of `year` on the day of `agendaDate`; a day the month does not
// have becomes the month's last (31 January a month on is the last of February).
std::int32_t AgendaDateIn(int month, int year, std::int32_t agendaDate);

}  // namespace ordanel
