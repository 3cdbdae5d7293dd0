// A report procedure's run: the progress window passes over the records, each gives its line,
// the finished report goes to the preview whose position the program's INI keeps, and Cancel
// previews nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/services/ReportRun.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/platform/ui/MemoryTable.h"

namespace {

ui::Report zoneReport() {
    ui::Report r("Imp_Zonas", "Zonas");
    r.heading("Zonas").column("Código", "@s4").column("Nombre", "@s20").linesPerPage(2);
    return r;
}

std::vector<uitest::Zona> zones(int n) {
    std::vector<uitest::Zona> out;
    for (int i = 1; i <= n; ++i) out.push_back({"Z" + std::to_string(10 + i), "Zona " + std::to_string(i)});
    return out;
}

class ReportRun : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() / ("tel-report-" + std::to_string(::getpid()) + ".ini");
        std::filesystem::remove(file_);
        ini.Init(file_);
    }
    void TearDown() override {
        ini.Kill();
        std::filesystem::remove(file_);
    }
    std::filesystem::path file_;
    services::IniManager ini;
    ui::HeadlessScreen screen;
};

TEST_F(ReportRun, EveryRecordGivesItsLineAndThePreviewsPlaceIsKeptInTheProgramsIni) {
    uitest::MemoryTable table(zones(3));
    ui::Report r = zoneReport();
    screen.previewPlacement = "5,5,900,700,0";
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Zonas"); }).runTimer();
    const int rc = services::runReport(table, "Zonas", r, [&](ui::Report& rep) {
        rep.add({table.rec.code, table.rec.name});
    }, &ini);
    EXPECT_EQ(rc, core::RequestCompleted);
    ASSERT_EQ(screen.reports().size(), 1u);
    ASSERT_EQ(screen.reports()[0].pages.size(), 2u);
    EXPECT_EQ(screen.reports()[0].pages[1], "Zonas\nCódigo Nombre\nZ13    Zona 3\n\n\n");
    EXPECT_EQ(ini.Fetch("Imp_Zonas", "Preview"), "5,5,900,700,0");
    ASSERT_TRUE(ini.Update());

    // the next run opens the preview where the last one was left
    uitest::MemoryTable again(zones(1));
    ui::Report second = zoneReport();
    screen.previewPlacement.clear();
    screen.runTimer();
    services::runReport(again, "Zonas", second, [&](ui::Report& rep) { rep.add({again.rec.code, again.rec.name}); },
                        &ini);
    ASSERT_EQ(screen.reports().size(), 2u);
    EXPECT_EQ(screen.reports()[1].placement, "5,5,900,700,0");
}

TEST_F(ReportRun, CancelPreviewsNothing) {
    uitest::MemoryTable table(zones(50));
    ui::Report r = zoneReport();
    screen.press("?PROGRESS:CANCEL");
    EXPECT_EQ(services::runReport(table, "Zonas", r, [](ui::Report& rep) { rep.add({"x", "y"}); }, &ini),
              core::RequestCancelled);
    EXPECT_TRUE(screen.reports().empty());
}

TEST(TextStep, ProgressFollowsTheAlphabet) {
    EXPECT_EQ(services::textStep(""), 0);
    EXPECT_EQ(services::textStep("AA"), 0);
    EXPECT_LT(services::textStep("BANCOS"), services::textStep("COMPRAS"));
    EXPECT_LT(services::textStep("TABLAS"), services::textStep("VENTAS"));
    EXPECT_EQ(services::textStep("ZZ"), 100);
}

}  // namespace
