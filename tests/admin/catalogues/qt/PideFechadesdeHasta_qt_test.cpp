// The accounting export's date dialog as a desktop window: the dates typed into its entries reach
// the program's globals and "&Aceptar" closes it.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "admin/catalogues/TextExports.h"
#include "common/Globals.h"
#include "platform/core/DateTime.h"
#include "platform/ui/qt/QtScreen.h"
#include "tests/admin/catalogues/CatalogueFixture.h"
#include "tests/platform/ui/qt/QtRun.h"

namespace {

using PideFechadesdeHastaOnQt = cattest::CatalogueTest;

// Makes sure the single QApplication exists before any widget is made, which is why the test calls
// it first.
QApplication& application() { return uiqt::app(); }

TEST_F(PideFechadesdeHastaOnQt, TheDatesTypedReachTheGlobalsAndAceptarClosesTheDialog) {
    application();
    ui::QtScreen qt;
    int waits = 0;
    // Runs each time the dialog waits for input; the counter fails the test at the tenth wait
    // instead of looping on a dialog that never closes.
    qt.onWait([&](ui::Window& w) {
        ASSERT_LT(++waits, 10) << "the dialog did not close";
        ASSERT_EQ(w.title(), "Indique fechas");
        auto* from = qobject_cast<QLineEdit*>(qt.widget(w, "?GLO:FECHADESDE"));
        auto* to = qobject_cast<QLineEdit*>(qt.widget(w, "?GLO:FECHAHASTA"));
        auto* ok = qobject_cast<QAbstractButton*>(qt.widget(w, "?BUTTON1"));
        ASSERT_TRUE(from && to && ok);
        // The first wait fills the from-date and presses Enter, then returns so the dialog can
        // move focus; the next wait expects focus on the to-date.
        if (waits == 1) {
            QWidget* top = qt.topLevel(w);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->windowTitle().toStdString(), "Indique fechas");
            EXPECT_LE(top->width(), 1366);
            EXPECT_LE(top->height(), 768);
            QTest::keyClicks(from, "01/03/2024");
            QTest::keyClick(from, Qt::Key_Return);  // Enter moves on to the to-date
            return;
        }
        EXPECT_EQ(QApplication::focusWidget(), to);
        QTest::keyClicks(to, "31/03/2024");
        // The day/month/year text 31/03/2024 becomes dateFromYmd(2024, 3, 31) in GLO.FECHAHASTA
        // once Aceptar closes the dialog.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(catalogues::PideFechadesdeHasta(), core::RequestCompleted);
    EXPECT_EQ(common::GLO.FECHADESDE, core::dateFromYmd(2024, 3, 1));
    EXPECT_EQ(common::GLO.FECHAHASTA, core::dateFromYmd(2024, 3, 31));
}

}  // namespace
