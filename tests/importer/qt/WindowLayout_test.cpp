// Every window of the importer as a person sees it on a 1366x768 screen: the main window with its
// menu and clock, and the options of Phase II. No control lies over another, no caption is cut,
// every picture named is shipped.
#include "tests/importer/support/ImportFixture.h"
#include "tests/support/audit/WindowAudit.h"

namespace sefrandel::testing {
namespace {

using ImporterWindowLayout = ImporterTest<OnSqlite>;

TEST_F(ImporterWindowLayout, EveryWindowIsReadable) {
    ui::HeadlessScreen s;
    testsupport::WindowAudit audit(s);
    s.press("?FASEII").yes().press("?BUTTON2");  // the options of Phase II, cancelled
    s.key(ui::F10Key);
    runProgram(s);
    std::string seen;
    for (const auto& t : audit.seen()) seen += "\n  \"" + t + "\"";
    EXPECT_EQ(2u, audit.seen().size()) << seen;
    EXPECT_TRUE(audit.faults().empty()) << testsupport::listed(audit.faults()) << "\nlooked at:" << seen;
}

}  // namespace
}  // namespace sefrandel::testing
