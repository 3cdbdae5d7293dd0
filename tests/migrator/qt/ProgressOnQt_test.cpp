// The migration on the desktop screen: the folder typed into the main window, the run started
// with "&Procesar", and "Cancelar" clicked in a copy's progress window while its timer drives it.
// The copy stops with what its finished batches inserted, the run goes on with the next table,
// and the account says so.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/ui/qt/QtScreen.h"
#include "tests/migrator/support/MigrationFixture.h"
#include "tests/platform/ui/qt/QtRun.h"
#include "tests/support/audit/WindowAudit.h"

namespace trevaldo::testing {
namespace {

using ProgressOnQt = Migration<OnSqlite>;

constexpr int Zones = 3000;

TEST_F(ProgressOnQt, CancelInTheProgressWindowStopsThatCopyAndTheRunGoesOn) {
    std::vector<Zonas_Tps_Record> zones;
    for (int i = 1; i <= Zones; ++i) {
        auto r = cleared(Zonas_Tps);
        char code[5];
        std::snprintf(code, sizeof code, "%04d", i);
        r.CODZON = code;
        r.NOMBRE = "Zona";
        zones.push_back(r);
    }
    legacy->write(Zonas_Tps, zones);
    auto usd = cleared(TiposMoneda_Tps);
    usd.CODIGO = "USD";
    legacy->write(TiposMoneda_Tps, {usd});
    legacy->completeWithEmptyFiles();

    // the program's one application, on the laptop screen the layout test looks at windows on,
    // whichever of the two tests runs first
    testsupport::laptopApplication();
    ui::QtScreen qt;
    ui::Window* main = nullptr;
    bool typed = false, started = false;
    int zoneWaits = 0;
    std::vector<std::string> shown;
    qt.onDialog([&](QWidget& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(nullptr, box) << "no chooser is expected: the folder is typed";
        shown.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
    });
    qt.onWait([&](ui::Window& w) {
        if (w.title() == "Vodirozo de datos TPS - MySQL") {
            main = &w;
            auto* entry = qobject_cast<QLineEdit*>(qt.widget(w, "?DCT:RUTATPS"));
            ASSERT_NE(nullptr, entry);
            if (!typed && w.focus() != w.feq("?DCT:RUTATPS")) {
                QTest::mouseClick(entry, Qt::LeftButton);  // the person clicks into the folder first
            } else if (!typed) {
                QTest::keyClicks(entry, QString::fromStdString(legacy->path().string()));
                QTest::keyClick(entry, Qt::Key_Tab);
                typed = true;
            } else if (!started) {
                auto* button = qobject_cast<QAbstractButton*>(qt.widget(w, "?OKBUTTON"));
                ASSERT_NE(nullptr, button);
                ASSERT_TRUE(button->isEnabled()) << "the typed folder did not enable the button";
                started = true;
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                FAIL() << "the main window waits again after the run";
            }
            return;
        }
        if (w.title() == "Procesando registros") {
            ASSERT_NE(nullptr, main);
            // Only the zones' copy: after a few of its batches.
            if (main->shownText("?GLO:MENSAJE2").rfind("Zonas_Tps ==> ", 0) == 0 && ++zoneWaits == 3) {
                auto* cancel = qobject_cast<QAbstractButton*>(qt.widget(w, "?PROGRESS:CANCEL"));
                ASSERT_NE(nullptr, cancel);
                EXPECT_EQ("Cancelar", cancel->text().toStdString());
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
            return;
        }
        if (w.title() == "Resumen de la Migración") {
            summary.clear();
            for (const auto& row : w.control("?LIST").rows()) summary.push_back(row.cells);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(qt.widget(w, "?OKBUTTON")), Qt::LeftButton);
            return;
        }
        FAIL() << "unexpected window " << w.title();
    });
    EXPECT_EQ(0, ProgramMain(programFolder_));

    const auto counts = countsOf("Zonas_Tps");
    ASSERT_EQ(8u, counts.size());
    EXPECT_EQ("Cancelado", counts[7]);
    const std::size_t read = std::stoul(counts[1]);
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, static_cast<std::size_t>(Zones));
    EXPECT_EQ(counts[1], counts[2]);  // every record read was inserted: batches are whole
    EXPECT_EQ(std::to_string(Zones - read), counts[6]);
    EXPECT_EQ(read, rows(Zonas).size());
    EXPECT_EQ(1u, rows(TiposMoneda).size());  // the run went on
    ASSERT_FALSE(shown.empty());
    // The cancelled copy makes the run incomplete, and its end says so.
    EXPECT_EQ(0u, shown.back().rfind("Fin del Proceso: La migración quedó incompleta. Pasos sin completar: Zonas_Tps "
                                     "(Cancelado).",
                                     0))
        << shown.back();
}

}  // namespace
}  // namespace trevaldo::testing
