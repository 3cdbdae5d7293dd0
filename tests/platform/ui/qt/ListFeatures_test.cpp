// The list features on Qt: a click on a column's header sorts the demo's zones by that column
// and shows the sort on the header, and the person makes the window larger with its border: the
// list grows and shows more rows; the window never gets smaller than it was designed.
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>

#include "QtRun.h"
#include "platform/ui/qt/ListBox.h"
#include "tests/platform/ui/qt/demo/Zones.h"

using namespace ui;
using demo::ZoneTable;
using demo::Zonas_Brw;
using uiqt::QtRun;

namespace {

qt::ListBox* listBox(QtRun& run, Window& w) { return dynamic_cast<qt::ListBox*>(run.screen.widget(w, "?BROWSE:1")); }

std::vector<std::string> shown(QtRun& run, Window& w, int column) {
    auto* model = listBox(run, w)->view()->model();
    std::vector<std::string> out;
    for (int r = 0; r < model->rowCount(); ++r) out.push_back(model->index(r, column).data().toString().toStdString());
    return out;
}

}  // namespace

TEST(ListFeaturesOnQt, AHeaderClickSortsAndTheListGrowsWithTheWindow) {
    QtRun run;
    ZoneTable table(60);
    Zonas_Brw w(table);
    int listHeight = 0;
    QSize designed;
    run.then([&](Window& win) {
           QHeaderView* header = listBox(run, win)->view()->horizontalHeader();
           ASSERT_TRUE(header->sectionsClickable());
           QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                             QPoint(header->sectionViewportPosition(1) + 8, header->height() / 2));
       })
        .then([&](Window& win) {
            EXPECT_EQ(win.control("?BROWSE:1").sortedBy(), 2);
            QHeaderView* header = listBox(run, win)->view()->horizontalHeader();
            EXPECT_TRUE(header->isSortIndicatorShown());
            EXPECT_EQ(header->sortIndicatorSection(), 1);
            EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
            QTest::keyClick(listBox(run, win)->view(), Qt::Key_Home);
        })
        .then([&](Window& win) {
            const auto names = shown(run, win, 1);
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), "Amazonas 1");
            EXPECT_EQ(names.at(1), "Amazonas 2") << "by name, not by code";
            listHeight = listBox(run, win)->height();
            QWidget* top = run.screen.topLevel(win);
            designed = top->size();
            top->resize(designed + QSize(200, 160));
        })
        .then([&](Window& win) {
            EXPECT_GT(win.width(), 300);
            EXPECT_GT(win.height(), 196);
            EXPECT_GT(listBox(run, win)->height(), listHeight + 100);
            const int rows = win.control("?BROWSE:1").pageRows();
            EXPECT_GT(rows, 10);
            EXPECT_EQ(static_cast<int>(shown(run, win, 1).size()), rows) << "the taller list shows more rows";
            run.screen.topLevel(win)->resize(100, 80);
        })
        .then([&](Window& win) {
            EXPECT_EQ(win.width(), 300) << "never smaller than designed";
            EXPECT_EQ(win.height(), 196);
            EXPECT_GE(run.screen.topLevel(win)->width(), designed.width());
            EXPECT_EQ(win.control("?BROWSE:1").pageRows(), 10);
            QTest::mouseClick(run.widget<QWidget>(win, "?CLOSE"), Qt::LeftButton);
        });
    w.Run();
    EXPECT_EQ(run.remaining(), 0u);
}
