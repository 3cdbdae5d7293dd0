// The electronic-invoice settings as a desktop window: it fits the screen, masks passwords and
// tokens, shows the test section's e-mail only in test mode, and saves on "Sí".
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <fstream>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/Settings.h"
#include "platform/core/Profile.h"
#include "tests/admin/catalogues/CatalogueFixture.h"
#include "tests/platform/ui/qt/QtRun.h"

namespace {

using FacturaElectronicaOnQt = cattest::CatalogueTest;
using uiqt::QtRun;

// The test's own checks assume the window starts outside test mode: the e-mail field and GROUP2
// begin hidden, and the checkbox click turns test mode on.
TEST_F(FacturaElectronicaOnQt, TestModeShowsItsSettingsAndSiSavesThem) {
    // Written before the window opens, so it reads Activa=1 and a demo section whose Url and email
    // should appear only once test mode is on; no ModoPrueba key is written.
    std::ofstream(settingsFile()) << "[Factura Electronica]\nActiva=1\n[Factura Electronica demo]\nUrl=https://fe.example/demo\n"
                                     "email=demo@tienda.com\n";
    common::DCT.PAISINSTALACION = "58";
    QtRun run;
    // The steps run in order on the open window, and the checkbox click that ends the first step
    // is what the second step checks: the e-mail field shown and the demo URL filled in.
    run.then([&](ui::Window& w) {
           QWidget* top = run.screen.topLevel(w);
           EXPECT_EQ(top->windowTitle().toStdString(), "Configuración de Facturación electrónica");
           EXPECT_LE(top->frameGeometry().width(), 1366);
           EXPECT_LE(top->frameGeometry().height(), 768);
           // Streaming the key into each expectation tells which of the three secrets is not
           // masked.
           for (const char* secret : {"?GLO:TOKENEMPRESA", "?GLO:TOKENPASSWORD", "?DCT:CLAVEFACTELECT"})
               EXPECT_EQ(run.widget<QLineEdit>(w, secret)->echoMode(), QLineEdit::Password) << secret;
           EXPECT_FALSE(run.widget(w, "?DCT:CORREOFACTELECT")->isVisible());
           EXPECT_FALSE(run.widget(w, "?GROUP2")->isVisible());
           QTest::mouseClick(run.widget<QCheckBox>(w, "?GLO:MODOPRUEBA"), Qt::LeftButton);
       })
        .then([&](ui::Window& w) {
            EXPECT_TRUE(run.widget(w, "?DCT:CORREOFACTELECT")->isVisible());
            EXPECT_EQ(run.widget<QLineEdit>(w, "?GLO:URL")->text().toStdString(), "https://fe.example/demo");
            auto* user = run.widget<QLineEdit>(w, "?DCT:USUARIOFACTELECT");
            // The click gives the field focus, so the typed keys reach it.
            QTest::mouseClick(user, Qt::LeftButton);
            QTest::keyClicks(user, "prueba7");
            QTest::mouseClick(run.widget(w, "?OK"), Qt::LeftButton);
        });
    // The save question is answered with the button labelled Sí before the window runs, so the OK
    // click leads to a save.
    run.answer([](QMessageBox& box) { uiqt::clickButton(box, "Sí"); });
    // Returns only after the window closes, so the checks below see what it wrote.
    catalogues::FacturaElectronicaConfig();
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].text, "¿Desea salvar los valores modificados?");
    // The user name is written to the demo section, while ModoPrueba goes to the main section as 1
    // from the checkbox click.
    EXPECT_EQ(core::getProfile(settingsFile(), "Factura Electronica demo", "Usuario"), "prueba7");
    EXPECT_EQ(core::getProfile(settingsFile(), "Factura Electronica", "ModoPrueba"), "1");
}

}  // namespace
