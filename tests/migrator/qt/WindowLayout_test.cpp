// Every window of the migration as a person sees it on a 1366x768 screen: the main window, a
// copy's progress window, the wait window and the account at the end. No control lies over
// another, no caption is cut, every picture named is shipped; the account shows all its columns.
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <QTableView>

#include "dictionary/CommercialCatalogues.h"
#include "migrator/RunSummary.h"
#include "platform/ui/qt/ListBox.h"
#include "platform/ui/qt/WindowView.h"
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

// The account at the end of a run, its longest table name and state in it, drawn on the laptop
// screen: every column, "Estado" the last, lies within the list's visible width (nothing to scroll
// sideways to), each as wide as its heading and its values.
TEST_F(MigrationWindowLayout, TheAccountShowsEveryColumnWithoutScrollingSideways) {
    CopyReport report(root_ / "Trevaldo.log");
    report.begin(1, "DetMovML_Tps", "detmovml");
    report.notRun(2, "ProdEquivalencias_Tps", "prodequivalencias", 123456789, "datos");
    report.begin(3, "Zonas_Tps", "zonas").state = CopyState::SqlFailed;
    ui::HeadlessScreen s;
    s.inspect([](ui::Window& w) {
        testsupport::laptopApplication();
        ui::qt::WindowView view(w, nullptr);
        view.top()->show();
        view.sync();
        QApplication::processEvents();
        auto* box = dynamic_cast<ui::qt::ListBox*>(view.widgetOf(w.feq("?LIST")));
        ASSERT_NE(nullptr, box);
        QTableView* list = box->view();
        const QHeaderView* header = list->horizontalHeader();
        const int visible = list->viewport()->width();
        EXPECT_EQ(0, list->horizontalScrollBar()->maximum()) << "the list scrolls sideways";
        ASSERT_EQ(8, header->count());
        for (int c = 0; c < header->count(); ++c) {
            const QString heading = list->model()->headerData(c, Qt::Horizontal).toString();
            const int right = header->sectionPosition(c) + header->sectionSize(c);
            EXPECT_LE(right, visible) << heading.toStdString() << " ends past the visible width";
            EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(heading))
                << heading.toStdString() << " is narrower than its heading";
            for (int r = 0; r < list->model()->rowCount(); ++r) {
                const QString value = list->model()->index(r, c).data().toString();
                EXPECT_GE(header->sectionSize(c), list->fontMetrics().horizontalAdvance(value))
                    << heading.toStdString() << " is narrower than " << value.toStdString();
            }
        }
    }).press("?OKBUTTON");
    RunSummary(report);
    EXPECT_EQ(0u, s.remaining());
}

}  // namespace
}  // namespace trevaldo::testing
