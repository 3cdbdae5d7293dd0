// Every window of the migration as a person sees it on a 1366x768 screen: the main window, a
// copy's progress window, the wait window and the account at the end. No control lies over
// another, no caption is cut, every picture named is shipped.
#include "dictionary/CommercialCatalogues.h"
#include "tests/migrator/support/MigrationFixture.h"
#include "tests/support/audit/WindowAudit.h"

namespace trevaldo::testing {
namespace {

using MigrationWindowLayout = Migration<OnSqlite>;

Zonas_Tps_Record zone(const char* code) {
    auto r = cleared(Zonas_Tps);
    r.CODZON = code;
    r.NOMBRE = "Zona";
    return r;
}

TEST_F(MigrationWindowLayout, EveryWindowIsReadable) {
    legacy->write(Zonas_Tps, {zone("01"), zone("02")});
    legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    testsupport::WindowAudit audit(s);
    scriptRun(s, 1);
    runProgram(s);
    std::string seen;
    for (const auto& t : audit.seen()) seen += "\n  \"" + t + "\"";
    EXPECT_GE(audit.seen().size(), 3u) << seen;
    EXPECT_TRUE(audit.faults().empty()) << testsupport::listed(audit.faults()) << "\nlooked at:" << seen;
}

}  // namespace
}  // namespace trevaldo::testing
