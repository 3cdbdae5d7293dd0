// The administrative program's frame on the desktop screen: the user handed over signs in, the
// frame opens as a real window with its menu and its company's name, and its Salir item closes it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "admin/shell/MainFrame.h"
#include "platform/ui/qt/QtScreen.h"
#include "tests/admin/shell/ShellFixture.h"
#include "tests/support/audit/WindowAudit.h"

namespace {

using FrameOnQt = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// The application of this test program: a 1366x768 screen, shared with the look at every window.
QApplication& application() { return testsupport::laptopApplication(); }

TEST_F(FrameOnQt, TheFrameOpensAsADesktopWindowAndItsExitItemClosesIt) {
    seedCompany();
    addUser("ADMIN", "clave1");
    application();
    ui::QtScreen qt;
    bool seen = false;
    qt.onWait([&](ui::Window& w) {
        ASSERT_EQ(w.title(), "Menu Administrativo");
        QWidget* top = qt.topLevel(w);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->windowTitle().toStdString(), "Menu Administrativo");
        bool company = false;
        for (QLabel* l : top->findChildren<QLabel*>()) company |= l->text().contains("Comercial Telmaris");
        EXPECT_TRUE(company) << "the company's name shows on the frame";
        for (QAction* a : top->findChildren<QAction*>()) {
            if (a->property("telControl").toInt() == 51) {
                seen = true;
                a->trigger();
                return;
            }
        }
        FAIL() << "no Salir item in the frame's menu";
    });
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    EXPECT_TRUE(seen);
}

}  // namespace
