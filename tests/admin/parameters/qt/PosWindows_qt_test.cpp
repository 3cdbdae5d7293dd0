// The point-of-sale station's windows as desktop windows: the settings window and the product
// lookup fit a 1366x768 screen as designed (not drawn smaller), and a click on the lookup's
// "Descripción" header sorts it.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "admin/parameters/PosWindows.h"
#include "platform/ui/qt/ListBox.h"
#include "platform/ui/qt/QtScreen.h"
#include "tests/admin/catalogues/CatalogueFixture.h"
#include "tests/admin/parameters/PosFixture.h"
#include "tests/support/LaptopScreen.h"

namespace {

using PosOnQt = cattest::CatalogueTest;

// The window lies wholly on the screen at the font it was designed for.
void fitsTheScreen(ui::QtScreen& qt, ui::Window& w) {
    QWidget* top = qt.topLevel(w);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(top->frameGeometry())) << w.title();
    EXPECT_GE(top->font().pointSizeF(), 9.0) << w.title() << " had to be drawn smaller to fit";
}

TEST_F(PosOnQt, BothWindowsFitTheScreenAndTheLookupSortsByAHeader) {
    testsupport::laptop("admin_parameters_qt_tests");
    ASSERT_EQ(QSize(1366, 768), QGuiApplication::primaryScreen()->geometry().size());
    seedCompany();
    postest::addProducts();
    ui::QtScreen qt;
    int waits = 0;
    qt.onWait([&](ui::Window& w) {
        ASSERT_LT(++waits, 20);
        if (w.title() == "Mantenimiento parámetros del POS") {
            fitsTheScreen(qt, w);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(qt.widget(w, "?CANCEL")), Qt::LeftButton);
            return;
        }
        auto* list = dynamic_cast<ui::qt::ListBox*>(qt.widget(w, "?BROWSE:1"));
        ASSERT_NE(list, nullptr);
        if (w.control("?BROWSE:1").sortedBy() == 0) {
            fitsTheScreen(qt, w);
            QHeaderView* header = list->view()->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 8, header->height() / 2));
            return;
        }
        auto* model = list->view()->model();
        ASSERT_EQ(model->rowCount(), 4);
        EXPECT_EQ(model->index(0, 1).data().toString().toStdString(), "Arandela");
        EXPECT_EQ(model->index(3, 1).data().toString().toStdString(), "Tornillo");
        QTest::mouseClick(qobject_cast<QAbstractButton*>(qt.widget(w, "?CLOSE")), Qt::LeftButton);
    });
    calvento::UpdateParaEstacion_POS();
    calvento::SeleccInventario_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
}

}  // namespace
