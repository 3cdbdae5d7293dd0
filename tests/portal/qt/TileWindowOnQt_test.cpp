// The portal's tile window on a 1366x768 screen (Qt's offscreen platform): it opens whole on the
// screen, and its exit and change of user are visible, named controls even without the pictures
// the window names.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "platform/ui/qt/QtScreen.h"
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"
#include "tests/support/LaptopScreen.h"

namespace ordanel::testing {
namespace {

using TileWindowOnQt = PortalFixture<OnSqlite>;

// The widget of a control, visible, with a size, wholly inside its window.
void expectVisibleInside(QWidget* top, QWidget* widget, const char* control) {
    ASSERT_NE(widget, nullptr) << control;
    EXPECT_TRUE(widget->isVisible()) << control;
    const QRect r(widget->mapTo(top, QPoint(0, 0)), widget->size());
    EXPECT_FALSE(r.isEmpty()) << control;
    EXPECT_TRUE(top->rect().contains(r)) << control << " lies outside the window";
}

TEST_F(TileWindowOnQt, TheTileWindowFitsALaptopScreenWithItsExitAndChangeOfUserInSight) {
    testsupport::laptop("portal_qt_tests");
    ASSERT_EQ(QSize(1366, 768), QGuiApplication::primaryScreen()->geometry().size());
    startSeeded();
    ui::QtScreen qt;
    int waits = 0;
    bool checked = false;
    qt.onDialog([](QWidget& d) {
        // the exit question: Yes
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    qt.onWait([&](ui::Window& w) {
        if (++waits > 20) throw std::runtime_error("the windows did not close: " + w.title());
        if (w.title() == "Iniciar sesión") {
            if (waits == 1) {
                auto* user = qobject_cast<QLineEdit*>(qt.widget(w, "?GLO:CODUSER"));
                QTest::keyClicks(user, "KAVP");
                QTest::keyClick(user, Qt::Key_Tab);
            } else {
                QTest::keyClicks(qobject_cast<QLineEdit*>(qt.widget(w, "?LOC:CLAVE")), "KAVP");
                QTest::mouseClick(qobject_cast<QAbstractButton*>(qt.widget(w, "?BUTTON1")), Qt::LeftButton);
            }
            return;
        }
        ASSERT_EQ("Tivral Ordanel", w.title());
        QWidget* top = qt.topLevel(w);
        ASSERT_NE(top, nullptr);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(top->frameGeometry()))
            << "window " << top->frameGeometry().width() << "x" << top->frameGeometry().height() << " at "
            << top->frameGeometry().x() << "," << top->frameGeometry().y();
        expectVisibleInside(top, qt.widget(w, "?PANEL1"), "?PANEL1");
        expectVisibleInside(top, qt.widget(w, "?CAMBIOUSUARIO"), "?CAMBIOUSUARIO");
        expectVisibleInside(top, qt.widget(w, "?BUTTON61"), "?BUTTON61");
        // the exit names itself, whether or not its picture is installed
        bool named = false;
        for (QLabel* l : qt.widget(w, "?PANEL1")->findChildren<QLabel*>()) named |= l->text() == "Salir";
        if (auto* l = qobject_cast<QLabel*>(qt.widget(w, "?PANEL1"))) named |= l->text() == "Salir";
        EXPECT_TRUE(named) << "the exit shows no name";
        checked = true;
        QTest::mouseClick(qt.widget(w, "?PANEL1"), Qt::LeftButton);
    });
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace ordanel::testing
