// The workstation and company parameters windows as desktop windows: each opens on a 1366x768
// screen with every tab's controls inside it, shows its masked entries masked and closes with
// its cancel button.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "admin/parameters/ParameterWindows.h"
#include "platform/ui/qt/QtScreen.h"
#include "tests/admin/parameters/ParametersFixture.h"
#include "tests/support/LaptopScreen.h"

namespace {

using ParametersOnQt = paramtest::ParametersFixture<shelltest::Backend::Sqlite>;

// Opens the window `run` opens, checks that it fits the screen with everything it holds, checks
// what `look` asks, and closes it with "&Cancelar".
void fitsAndCloses(ui::QtScreen& qt, const std::string& title, const std::function<void()>& run,
                   const std::function<void(ui::Window&)>& look) {
    int waits = 0;
    qt.onWait([&](ui::Window& w) {
        ASSERT_LT(++waits, 5) << "the window did not close";
        ASSERT_EQ(w.title(), title);
        QWidget* top = qt.topLevel(w);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->windowTitle().toStdString(), title);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(top->frameGeometry()))
            << "window " << top->frameGeometry().width() << "x" << top->frameGeometry().height();
        // every control of every tab lies inside the window
        for (ui::Control* c : w.controls()) {
            QWidget* shown = qt.widget(w, c->number());
            if (!shown || c->kind() == ui::Kind::Tab) continue;
            const QPoint corner = shown->mapTo(top, QPoint(shown->width(), shown->height()));
            EXPECT_LE(corner.x(), top->width()) << c->name();
            EXPECT_LE(corner.y(), top->height()) << c->name();
        }
        look(w);
        auto* cancel = qobject_cast<QAbstractButton*>(qt.widget(w, "?CANCEL"));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    run();
    EXPECT_EQ(waits, 1);
}

TEST_F(ParametersOnQt, TheWorkstationWindowFitsTheScreenAndClosesWithCancel) {
    seedCompany();
    put("Estacion", "CAJA1");
    testsupport::laptop("admin_parameters_qt_tests");
    ui::QtScreen qt;
    fitsAndCloses(qt, "Formatos por tipo transacción", [] { calvento::UpdateParaEstacion(); },
                  [&](ui::Window& w) {
                      auto* token = qobject_cast<QLineEdit*>(qt.widget(w, "?LOC:TOKEN1"));
                      ASSERT_NE(token, nullptr);
                      EXPECT_EQ(token->echoMode(), QLineEdit::Password);
                  });
}

TEST_F(ParametersOnQt, TheCompanyWindowFitsTheScreenAndClosesWithCancel) {
    seedCompany([](auto& PAR) {
        PAR.NOMCAT1 = "Departamento";
        PAR.NOMCAT2 = "Grupo";
        PAR.NOMCAT3 = "Linea";
        PAR.ACTIVARVIREOINSPECTOR = 1;
    });
    testsupport::laptop("admin_parameters_qt_tests");
    ui::QtScreen qt;
    fitsAndCloses(qt, "Mantenimiento parámetros generales", [] { calvento::UpdateParameML(); },
                  [&](ui::Window& w) {
                      for (const char* secret : {"?PAR:CLAVE_SMS_EMP", "?PAR:CLAVE_SMS_EMP:2", "?DCT:TOKENVIREOINSPECTOR"}) {
                          auto* e = qobject_cast<QLineEdit*>(qt.widget(w, secret));
                          ASSERT_NE(e, nullptr) << secret;
                          EXPECT_EQ(e->echoMode(), QLineEdit::Password) << secret;
                      }
                  });
}

}  // namespace
