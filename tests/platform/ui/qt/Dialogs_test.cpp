// Message boxes and file choosers on Qt: the suite's caption, icon, text with '|' line
// breaks, Spanish buttons in order with the default one, the answer by button number, Esc
// as the cancelling button; choosers with the masks as filters, a choice and a cancel; the
// printer dialog's choice and cancel.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <algorithm>

#include "QtRun.h"
#include "platform/ui/Messages.h"

using namespace ui;
using uiqt::QtRun;

namespace {
std::optional<PrinterSetup> screenChoosePrinter() {
    return screen().choosePrinter("Selección de impresora", {"", "", "3", ""});
}
}  // namespace

TEST(DialogsOnQt, AMessageBoxShowsTheSuitesFormAndReturnsTheButtonChosen) {
    QtRun run;
    run.answer([](QMessageBox& box) {
        EXPECT_EQ(box.defaultButton()->text(), "&No");
        uiqt::clickButton(box, "Cancelar");
    });
    const int chosen = message("Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.",
                               "Mensaje de Confirmación", core::Icon::Question,
                               {core::ButtonYes, core::ButtonNo, core::ButtonCancel}, 2);
    EXPECT_EQ(chosen, 3);
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].caption, "Mensaje de Confirmación");
    EXPECT_EQ(run.shown[0].text, "Su clave de acceso al sistema ha expirado.\nDesea Ud. cambiarla ahora.");
    EXPECT_EQ(run.shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(run.shown[0].buttons, (std::vector<std::string>{"&Sí", "&No", "&Cancelar"}));
}

TEST(DialogsOnQt, EscChoosesNoAndTheIconsFollowTheMessageKind) {
    QtRun run;
    run.answer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(confirm("¿Desea salir del sistema?"));
    warning("No ha indicado el usuario.");
    error("Error: leyendo archivo de Empresa 01.");
    ASSERT_EQ(run.shown.size(), 3u);
    EXPECT_EQ(run.shown[1].icon, QMessageBox::Warning);
    EXPECT_EQ(run.shown[1].caption, "Mensaje de Advertencia");
    EXPECT_EQ(run.shown[2].icon, QMessageBox::Critical);
    EXPECT_EQ(run.shown[2].buttons, (std::vector<std::string>{"&Aceptar"}));
}

// A message shorter than its title: the box is wide enough for the whole title in the title bar's
// bold face beside the bar's icon and close button, each a square of the bar's height; a title
// wider than the screen leaves the box within the screen.
TEST(DialogsOnQt, AShortMessageShowsItsWholeTitleWithinTheScreen) {
    testsupport::laptop("ui_qt_tests");
    const struct {
        std::string caption;
        bool fits;  // the whole title fits on the screen
    } cases[] = {
        {"Mensaje de Confirmación", true},
        {"Actualización de los Precios de Venta de Todos los Productos del Inventario", true},
        {std::string(40, 'M') + " " + std::string(40, 'W') + " " + std::string(40, 'M'), false},
    };
    for (const auto& c : cases) {
        QtRun run;
        int width = 0, wanted = 0, screenWidth = 0;
        run.answer([&](QMessageBox& box) {
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
            wanted = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 2 * bar;
            width = box.width();
            screenWidth = box.screen()->availableGeometry().width();
            uiqt::clickButton(box, "Aceptar");
        });
        message("Listo.", c.caption, core::Icon::Information, {core::ButtonOk}, 1);
        ASSERT_EQ(run.shown.size(), 1u) << c.caption;
        EXPECT_LE(width, screenWidth) << c.caption;
        if (c.fits) {
            EXPECT_GE(width, wanted) << c.caption;
        }
    }
}

TEST(DialogsOnQt, TheFileChooserTakesTheMasksAndReturnsTheChoiceOrNothing) {
    QtRun run;
    QTemporaryDir folder;
    QFile(folder.filePath("logo.png")).open(QIODevice::WriteOnly);
    run.chooser([&](QWidget& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Logo de la empresa");
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Imágenes (*.jpg *.png)", "Todos (*)"}));
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        dialog.selectFile(folder.filePath("logo.png"));
        static_cast<QDialog&>(dialog).accept();
    });
    run.chooser([](QWidget& d) { static_cast<QFileDialog&>(d).reject(); });
    FileRequest r{"Logo de la empresa", "Imágenes|*.jpg;*.png|Todos|*.*", folder.path().toStdString(), false, {}};
    const auto chosen = chooseFile(r);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(),
              QFileInfo(folder.filePath("logo.png")).canonicalFilePath());
    EXPECT_FALSE(chooseFile(r).has_value()) << "a cancelled chooser gives nothing";
}

TEST(DialogsOnQt, AFileToWriteIsOfferedUnderTheNameGiven) {
    QtRun run;
    QTemporaryDir folder;
    run.chooser([&](QWidget& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        ASSERT_EQ(dialog.selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().front()).fileName(), "Compras del 01-03-2026 al 31-03-2026.xlsx");
        static_cast<QDialog&>(dialog).accept();
    });
    FileRequest r{"Guardar el libro", "Libros de Excel|*.xlsx", folder.path().toStdString(), true,
                  "Compras del 01-03-2026 al 31-03-2026.xlsx"};
    const auto chosen = chooseFile(r);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).absoluteFilePath(),
              QFileInfo(folder.filePath("Compras del 01-03-2026 al 31-03-2026.xlsx")).absoluteFilePath());
}

TEST(DialogsOnQt, TheFolderChooserStartsWhereAskedAndReturnsTheFolder) {
    QtRun run;
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Respaldo");
    run.chooser([&](QWidget& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Carpeta de respaldo");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        dialog.selectFile(folder.filePath("Respaldo"));
        static_cast<QDialog&>(dialog).accept();
    });
    const auto chosen = chooseFolder("Carpeta de respaldo", folder.path().toStdString());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QDir(QString::fromStdString(*chosen)).canonicalPath(), QDir(folder.filePath("Respaldo")).canonicalPath());
}

TEST(DialogsOnQt, ThePrinterDialogGivesThePrinterChosenOrNothing) {
    QtRun run;
    run.chooser([&](QWidget& d) {
        auto& dialog = static_cast<QPrintDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Selección de impresora");
        static_cast<QDialog&>(dialog).accept();
    });
    run.chooser([](QWidget& d) { static_cast<QDialog&>(d).reject(); });
    const auto chosen = screenChoosePrinter();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->copies, "3") << "the dialog starts from the printer as it was";
    EXPECT_FALSE(chosen->paper.empty());
    EXPECT_FALSE(screenChoosePrinter().has_value()) << "a cancelled dialog gives nothing";
}

namespace {

// The texts of a chooser that come from the toolkit: its labels and its buttons.
std::vector<std::string> toolkitTexts(QFileDialog& dialog) {
    std::vector<std::string> texts;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (!l->text().isEmpty()) texts.push_back(l->text().toStdString());
    for (QAbstractButton* b : dialog.findChildren<QDialogButtonBox*>().value(0)->buttons())
        texts.push_back(b->text().toStdString());
    return texts;
}

std::vector<std::string> folderChooserTexts() {
    QtRun run;
    std::vector<std::string> texts;
    run.chooser([&](QWidget& d) {
        texts = toolkitTexts(static_cast<QFileDialog&>(d));
        static_cast<QDialog&>(d).reject();
    });
    chooseFolder("Carpeta de respaldo", ".");
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

TEST(DialogsOnQt, TheToolkitsOwnTextsFollowTheProgramsLanguage) {
    setEnglishFlag({});  // a program that never changes language speaks Spanish
    const auto spanish = folderChooserTexts();
    EXPECT_TRUE(has(spanish, "Ver en:")) << testing::PrintToString(spanish);
    EXPECT_TRUE(has(spanish, "&Seleccionar")) << testing::PrintToString(spanish);
    EXPECT_FALSE(has(spanish, "Look in:"));

    bool english = true;
    setEnglishFlag([&] { return english; });
    const auto inEnglish = folderChooserTexts();
    EXPECT_TRUE(has(inEnglish, "Look in:")) << testing::PrintToString(inEnglish);
    EXPECT_TRUE(has(inEnglish, "&Choose")) << testing::PrintToString(inEnglish);
    english = false;  // the person switched back to Spanish
    EXPECT_TRUE(has(folderChooserTexts(), "Ver en:"));
    setEnglishFlag({});
}
