// The agenda panel of the portal's main window and its entry form, on SQLite; and the month
// buttons' arithmetic.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnSqlite>;
}

#include "tests/portal/AgendaCases.h"

namespace ordanel::testing {
namespace {

// The month buttons carry the year over December and January, and the agenda's date keeps its day
// or takes the month's last when the month is shorter (31 January a month on is the end of
// February, not 3 March).
TEST(AgendaMonths, MonthButtonsCarryTheYearAndKeepTheDayWithinTheMonth) {
    struct Case {
        int month, year, step;
        core::Ymd agenda;    // the agenda's date before
        core::Ymd shown;     // month and year shown after (day 1)
        core::Ymd agendaTo;  // the agenda's date after
    };
    const Case cases[] = {
        {1, 2026, 1, {2026, 1, 31}, {2026, 2, 1}, {2026, 2, 28}},
        {1, 2024, 1, {2024, 1, 31}, {2024, 2, 1}, {2024, 2, 29}},
        {1, 2026, -1, {2026, 1, 15}, {2025, 12, 1}, {2025, 12, 15}},
        {12, 2025, 1, {2025, 12, 31}, {2026, 1, 1}, {2026, 1, 31}},
        {3, 2026, -1, {2026, 3, 31}, {2026, 2, 1}, {2026, 2, 28}},
        {5, 2026, 1, {2026, 5, 31}, {2026, 6, 1}, {2026, 6, 30}},
        {6, 2026, 1, {2026, 6, 15}, {2026, 7, 1}, {2026, 7, 15}},
        // a month typed out of range steps from the nearest end
        {13, 2026, 1, {2026, 4, 10}, {2027, 1, 1}, {2027, 1, 10}},
        {13, 2026, -1, {2026, 4, 10}, {2026, 12, 1}, {2026, 12, 10}},
        {0, 2026, -1, {2026, 4, 10}, {2025, 12, 1}, {2025, 12, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year) + " step " + std::to_string(c.step));
        const core::Ymd shown = StepMonth(c.month, c.year, c.step);
        EXPECT_EQ(c.shown, shown);
        const std::int32_t before = core::dateFromYmd(c.agenda.year, c.agenda.month, c.agenda.day);
        EXPECT_EQ(core::dateFromYmd(c.agendaTo.year, c.agendaTo.month, c.agendaTo.day),
                  AgendaDateIn(shown.month, shown.year, before));
    }
}

}  // namespace
}  // namespace ordanel::testing
