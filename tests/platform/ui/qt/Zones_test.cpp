// The demo zones browse and form on Qt: the list shows the one page the browse read, its
// keys and scroll bar page through the table as the script's keys do, a double click calls
// the form, a tab changes the order; the form's check box, radio buttons, drop list, spin
// and multi-line text store what the person chose, with the same events as under a script.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "QtRun.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/qt/ListBox.h"
#include "tests/platform/ui/qt/demo/Zones.h"

using namespace ui;
using demo::UpdateZona;
using demo::ZoneTable;
using demo::Zonas_Brw;
using uiqt::QtRun;

namespace {

// The codes the list widget shows, top to bottom.
std::vector<std::string> codesShown(QtRun& run, Window& w) {
    auto* list = dynamic_cast<qt::ListBox*>(run.screen.widget(w, "?BROWSE:1"));
    std::vector<std::string> out;
    auto* model = list->view()->model();
    for (int r = 0; r < model->rowCount(); ++r) out.push_back(model->index(r, 0).data().toString().toStdString());
    return out;
}

QTableView* listView(QtRun& run, Window& w) {
    return dynamic_cast<qt::ListBox*>(run.screen.widget(w, "?BROWSE:1"))->view();
}

std::vector<std::string> codes(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char c[16];
        std::snprintf(c, sizeof c, "%03d", i);
        out.push_back(c);
    }
    return out;
}

// The browse and the forms it called log into one list, in the order they ran.
struct Logs {
    std::vector<std::string> browse;
};

}  // namespace

TEST(ZonesOnQt, TheListShowsAPageAndPagesLikeTheScript) {
    std::vector<std::string> expected;
    {
        HeadlessScreen script;
        ZoneTable table;
        Zonas_Brw w(table);
        script.key(DownKey).key(DownKey).key(DownKey).key(DownKey).key(DownKey).key(DownKey).key(DownKey)
            .key(DownKey).key(DownKey).key(DownKey)
            .key(PgDnKey)
            .doubleClick("?BROWSE:1", 3)
            .press("?CANCEL")
            .press("?TAB2")
            .press("?CLOSE");
        w.Run();
        expected = w.log.events;
    }
    QtRun run;
    ZoneTable table;
    Zonas_Brw w(table);
    run.then([&](Window& win) {
           EXPECT_EQ(codesShown(run, win), codes(1, 10)) << "one page, never the table";
           EXPECT_LE(table.reads, 20);
           for (int i = 0; i < 10; ++i) QTest::keyClick(listView(run, win), Qt::Key_Down);
       })
        .then([&](Window& win) {
            EXPECT_EQ(codesShown(run, win), codes(2, 11)) << "Down on the last row scrolled one row";
            auto* list = dynamic_cast<qt::ListBox*>(run.screen.widget(win, "?BROWSE:1"));
            list->pager()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        })
        .then([&](Window& win) {
            EXPECT_EQ(codesShown(run, win), codes(12, 21));
            QTableView* view = listView(run, win);
            const QPoint third = view->visualRect(view->model()->index(2, 1)).center();
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third);
        })
        .then([&](Window& win) {
            EXPECT_EQ(win.title(), "Modificando una zona");
            EXPECT_EQ(run.widget<QLineEdit>(win, "?ZON:CODIGO")->text(), "014");
            QTest::mouseClick(run.widget<QPushButton>(win, "?CANCEL"), Qt::LeftButton);
        })
        .then([&](Window& win) {
            auto* tabs = run.widget<QTabWidget>(win, "?SHEET1");
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        })
        .then([&](Window& win) {
            EXPECT_EQ(listView(run, win)->model()->index(0, 1).data().toString(), "Amazonas 1");
            EXPECT_EQ(listView(run, win)->model()->index(1, 1).data().toString(), "Amazonas 10");
            QTest::mouseClick(run.widget<QPushButton>(win, "?CLOSE"), Qt::LeftButton);
        });
    w.Run();
    EXPECT_EQ(w.log.events, expected);
    EXPECT_EQ(run.remaining(), 0u);
    EXPECT_LE(table.reads, 120) << "paging read pages, not the 240 zones";
}

TEST(ZonesOnQt, TheFormStoresEveryKindOfControlAsTheScriptDoes) {
    auto edit = [](ZoneTable& table) {
        table.load("003");
        core::GLOBALREQUEST = core::ChangeRecord;
    };
    std::vector<std::string> expected;
    demo::Zona scripted;
    {
        HeadlessScreen script;
        ZoneTable table;
        edit(table);
        UpdateZona f(table);
        script.press("?ZON:ACTIVA")
            .press("?ZON:TIPO:RADIO1")
            .focus("?ZON:REGIMEN")
            .type("?ZON:REGIMEN", "Exento")
            .focus("?ZON:VISITAS")
            .key(UpKey)
            .focus("?ZON:NOTAS")
            .type("?ZON:NOTAS", "Primera línea\nSegunda")
            .type("?ZON:NOMBRE", "Zona nueva")
            .press("?OK");
        EXPECT_EQ(f.Run(), core::RequestCompleted);
        expected = f.log.events;
        scripted = table.rows[2];
    }
    EXPECT_EQ(scripted.name, "Zona nueva");
    EXPECT_EQ(scripted.active, 0);
    EXPECT_EQ(scripted.kind, "1");
    EXPECT_EQ(scripted.regimen, "X");
    EXPECT_EQ(scripted.visits, 4);
    EXPECT_EQ(scripted.notes, "Primera línea\nSegunda");

    QtRun run;
    ZoneTable table;
    edit(table);
    UpdateZona f(table);
    run.then([&](Window& win) { QTest::mouseClick(run.widget(win, "?ZON:ACTIVA"), Qt::LeftButton); })
        .then([&](Window& win) { QTest::mouseClick(run.widget(win, "?ZON:TIPO:RADIO1"), Qt::LeftButton); })
        .then([&](Window& win) {
            auto* box = run.widget<QComboBox>(win, "?ZON:REGIMEN");
            QTest::mouseClick(box, Qt::LeftButton);  // opens the list
        })
        .then([&](Window& win) {
            auto* box = run.widget<QComboBox>(win, "?ZON:REGIMEN");
            ASSERT_TRUE(box->view()->isVisible()) << "the drop list opened";
            // The open list ignores a click that comes as fast as a test's; keys choose alike.
            QTest::keyClick(box->view(), Qt::Key_Down);
            QTest::keyClick(box->view(), Qt::Key_Down);
            QTest::keyClick(box->view(), Qt::Key_Return);
        })
        .then([&](Window& win) { QTest::keyClick(run.widget(win, "?ZON:VISITAS"), Qt::Key_Up); })
        .then([&](Window& win) { QTest::mouseClick(run.widget<QPlainTextEdit>(win, "?ZON:NOTAS")->viewport(), Qt::LeftButton); })
        .then([&](Window& win) {
            auto* notes = run.widget<QPlainTextEdit>(win, "?ZON:NOTAS");
            uiqt::typeInto(notes, QStringLiteral("Primera línea"));
            QTest::keyClick(notes, Qt::Key_Return);
        })
        .then([&](Window& win) {
            QTest::keyClicks(run.widget<QPlainTextEdit>(win, "?ZON:NOTAS"), "Segunda");
            QTest::mouseClick(run.widget<QLineEdit>(win, "?ZON:NOMBRE"), Qt::LeftButton);
        })
        .then([&](Window& win) {
            auto* name = run.widget<QLineEdit>(win, "?ZON:NOMBRE");
            name->selectAll();
            QTest::keyClicks(name, "Zona nueva");
            QTest::mouseClick(run.widget<QPushButton>(win, "?OK"), Qt::LeftButton);
        });
    EXPECT_NO_THROW(EXPECT_EQ(f.Run(), core::RequestCompleted)) << "after step " << run.taken;
    EXPECT_EQ(f.log.events, expected);
    const demo::Zona& saved = table.rows[2];
    EXPECT_EQ(saved.name, scripted.name);
    EXPECT_EQ(saved.active, scripted.active);
    EXPECT_EQ(saved.kind, scripted.kind);
    EXPECT_EQ(saved.regimen, scripted.regimen);
    EXPECT_EQ(saved.visits, scripted.visits);
    EXPECT_EQ(saved.notes, scripted.notes);
}

TEST(ZonesOnQt, APromptsAccessKeyMovesToItsFieldAndEscCloses) {
    QtRun run;
    ZoneTable table;
    table.load("005");
    core::GLOBALREQUEST = core::ChangeRecord;
    UpdateZona f(table);
    run.then([&](Window& win) {
           QTest::keyClick(run.widget(win, "?ZON:CODIGO"), Qt::Key_N, Qt::AltModifier);  // "&Nombre:"
       })
        .then([&](Window& win) {
            EXPECT_EQ(win.control(win.focus()).name(), "?ZON:NOMBRE");
            EXPECT_EQ(QApplication::focusWidget(), run.widget(win, "?ZON:NOMBRE"));
            QTest::keyClick(run.widget(win, "?ZON:NOMBRE"), Qt::Key_Escape);
        });
    EXPECT_EQ(f.Run(), core::RequestCancelled);
    EXPECT_EQ(f.log.events.back(), "CloseWindow");
}
