// The notification windows as desktop windows: the recipient form fits the screen, masks the
// password and takes an event dragged onto the recipient's list; the catalogue's event form shows
// an event read-only to its maintainer; the subscription form saves a changed rule.
#include <QAbstractButton>
#include <QDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QTabWidget>
#include <QTableView>

#include "common/Settings.h"
#include "platform/ui/qt/ListBox.h"
#include "tests/admin/catalogues/NotificationFixture.h"
#include "tests/platform/ui/qt/QtRun.h"

namespace {

using NotificationOnQt = cattest::NotificationTest;
using uiqt::QtRun;

// Reaches the table view inside the program's list box, where rows are counted and dragged.
QTableView* listView(QtRun& run, ui::Window& w, const char* name) {
    return dynamic_cast<ui::qt::ListBox*>(run.screen.widget(w, name))->view();
}

// On a null window the ASSERT leaves only this helper, so the caller's other checks still run.
void fitsTheScreen(QtRun& run, ui::Window& w) {
    QWidget* top = run.screen.topLevel(w);
    ASSERT_NE(top, nullptr);
    EXPECT_LE(top->frameGeometry().width(), 1366) << w.title();
    EXPECT_LE(top->frameGeometry().height(), 768) << w.title();
}

// Drags row `row` (0-based) of one list onto the other; Qt's offscreen platform ends a drag at
// once, so what the drag carries is dropped by hand where the person would drop it.
void dragRow(QTableView* from, int row, QTableView* to) {
    // Pressing at the centre of the row's first cell makes the press hit that row.
    const QPoint at = from->visualRect(from->model()->index(row, 0)).center();
    QTest::mousePress(from->viewport(), Qt::LeftButton, {}, at);
    // The move with the button held goes far enough from the press for the view to start a drag.
    QTest::mouseMove(from->viewport(), at + QPoint(40, 30));
    // findChildren searches the whole subtree under the list's parent, so a drag owned by the view
    // is found; the last one found is used.
    const auto drags = from->parentWidget()->findChildren<QDrag*>();
    ASSERT_FALSE(drags.isEmpty()) << "the move with the button held started a drag";
    // The enter event comes first, as on a real drop, and both events carry the drag's own MIME
    // data at a point inside the target's viewport.
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, drags.back()->mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(to->viewport(), &enter);
    QDropEvent drop(QPointF(20, 20), Qt::MoveAction, drags.back()->mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(to->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
}

TEST_F(NotificationOnQt, TheRecipientFormTakesADraggedEventAndMasksThePassword) {
    // A stored recipient ANA is the record the form opens below with core::ChangeRecord.
    recipient("ANA");
    QtRun run;
    run.then([&](ui::Window& w) {
           fitsTheScreen(run, w);
           EXPECT_EQ(run.screen.topLevel(w)->windowTitle().toStdString(), "Modificando");
           EXPECT_EQ(run.widget<QLineEdit>(w, "?SECN:CLAVE")->echoMode(), QLineEdit::Password);
           // The user code field is disabled while an existing recipient is being changed.
           EXPECT_FALSE(run.widget<QLineEdit>(w, "?SECN:CODUSER")->isEnabled());
           auto* tabs = run.widget<QTabWidget>(w, "?SHEET1");
           // Six tabs, the sixth (index 5) labelled Bancos; switching to it puts its two lists on
           // screen for the next step.
           EXPECT_EQ(tabs->count(), 6);
           EXPECT_EQ(tabs->tabText(5).toStdString(), "Bancos");
           tabs->setCurrentIndex(5);  // Bancos
       })
        .then([&](ui::Window& w) {
            // The Bancos list offers one event, which is dragged onto the recipient's list
            // ?LIST:2.
            EXPECT_EQ(listView(run, w, "?LIST")->model()->rowCount(), 1);
            dragRow(listView(run, w, "?LIST"), 0, listView(run, w, "?LIST:2"));
        })
        .then([&](ui::Window& w) {
            EXPECT_EQ(listView(run, w, "?LIST:2")->model()->rowCount(), 1);
            // The form is cancelled, yet the check after open() finds the subscription ANA BANCOS
            // 3, so the dropped event is stored when it is dropped and not on OK.
            QTest::mouseClick(run.widget(w, "?CANCEL"), Qt::LeftButton);
        });
    open(core::ChangeRecord);
    EXPECT_EQ(subscriptions(), (std::vector<std::string>{"ANA BANCOS 3"}));
}

TEST_F(NotificationOnQt, TheMaintainerSeesACatalogueEventReadOnly) {
    // ADMIN is named as maintainer in the notifications section of the settings and is also made
    // the session user.
    addUser("ADMIN", "secreta");
    ASSERT_TRUE(common::writeSetting(common::settingsFile(), catalogues::SectionNotificaciones,
                                     catalogues::KeyMantenedor, "ADMIN"));
    common::GLO.CODUSER = "ADMIN";
    // Opening the table and reading its first record by order 0 gives the form a current record;
    // Next returns 0 when it reads one.
    data::Access(SecUsuBNotify).Open();
    data::Access(SecUsuBNotify).SetOrder(0);
    ASSERT_EQ(data::Access(SecUsuBNotify).Next(), 0);
    QtRun run;
    run.then([&](ui::Window& w) {
        fitsTheScreen(run, w);
        EXPECT_EQ(run.screen.topLevel(w)->windowTitle().toStdString(), "View Record");
        auto* text = run.widget<QLineEdit>(w, "?SECB:EVENTOSUSCRIPCION");
        EXPECT_EQ(text->text().toStdString(), "Cheque devuelto");
        EXPECT_TRUE(text->isReadOnly());
        QTest::mouseClick(run.widget(w, "?OK"), Qt::LeftButton);
    });
    // The request is set before the call, and the table is closed only after the form returns.
    core::GLOBALREQUEST = core::ViewRecord;
    catalogues::Update_base_Notify();
    data::Access(SecUsuBNotify).Close();
    // One step taken: the form opened once and the OK click closed it.
    EXPECT_EQ(run.taken, 1);
}

TEST_F(NotificationOnQt, TheSubscriptionFormSavesAChangedRule) {
    // One subscription for ANA to event 1 of VENTAS is the record the form then changes.
    subscribe("ANA", {{"VENTAS", 1, "Venta por debajo del costo"}});
    data::Access(SecUsuDNotify).Open();
    data::Access(SecUsuDNotify).SetOrder(0);
    ASSERT_EQ(data::Access(SecUsuDNotify).Next(), 0);
    QtRun run;
    run.then([&](ui::Window& w) {
           fitsTheScreen(run, w);
           EXPECT_EQ(run.screen.topLevel(w)->windowTitle().toStdString(), "Modificando");
           // The third POR_MAS_MENOS radio is stored as 2, as the final checks show; clicking the
           // amount gives it focus for the next step.
           QTest::mouseClick(run.widget(w, "?SECD:POR_MAS_MENOS:Radio3"), Qt::LeftButton);
           QTest::mouseClick(run.widget(w, "?SECD:MONTOAVALIDAR"), Qt::LeftButton);
       })
        .then([&](ui::Window& w) {
            auto* amount = run.widget<QLineEdit>(w, "?SECD:MONTOAVALIDAR");
            // Selecting all first makes the typed 250 replace the amount rather than add to it.
            amount->selectAll();
            QTest::keyClicks(amount, "250");
            QTest::mouseClick(run.widget(w, "?OK"), Qt::LeftButton);
        });
    // Under ChangeRecord the form writes back the current record, and RequestCompleted afterwards
    // shows it accepted.
    core::GLOBALREQUEST = core::ChangeRecord;
    catalogues::Update_Detalle_DNotify();
    data::Access(SecUsuDNotify).Close();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    // The rows are read back after the table is closed, so they are what was written.
    const auto rows = cattest::storedRows(SecUsuDNotify);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].POR_MAS_MENOS, 2);
    EXPECT_EQ(rows[0].MONTOAVALIDAR.str(), "250");
}

// The catalogue's report in the print preview: its title, opened maximised, with the pages the
// catalogue fills at 55 events a page (65 events: two pages).
TEST_F(NotificationOnQt, TheCatalogueReportOpensMaximisedInThePreviewWithItsPages) {
    // Sixty more CXC events, codes 10 to 69, bring the catalogue to the 65 events that fill two
    // pages of 55.
    std::vector<cattest::Event> more;
    for (int n = 10; n < 70; ++n) more.push_back({"CXC", n, "Cobro"});
    addEvents(more);
    QtRun run;
    run.idle("Notificaciones base");
    std::string title;
    bool maximised = false;
    int pages = 0;
    // Runs on the preview dialog when it opens, records what the checks need, and rejects the
    // dialog so the report call returns.
    run.chooser([&](QWidget& d) {
        title = d.windowTitle().toStdString();
        // Either way of reading the maximised state counts.
        maximised = d.isMaximized() || (d.windowState() & Qt::WindowMaximized);
        auto* preview = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // updatePreview lays the pages out now, so pageCount gives the real count.
        preview->updatePreview();
        pages = preview->pageCount();
        static_cast<QDialog&>(d).reject();
    });
    catalogues::Imp_Notificaciones_Base();
    EXPECT_EQ(title, "Notificaciones de la tabla base");
    EXPECT_TRUE(maximised) << "the preview opens maximised";
    EXPECT_EQ(pages, 2) << "65 events at 55 a page";
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
}

}  // namespace
