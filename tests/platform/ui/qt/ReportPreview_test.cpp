// A report in Qt's print preview: it opens maximised the first time with as many pages as the
// report lays out, saves those pages as a PDF file, and says where it stood when it closed.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include "platform/ui/Report.h"
#include "tests/platform/ui/qt/QtRun.h"

using uiqt::QtRun;

namespace {

ui::Report zones(int lines) {
    ui::Report r("Imp_Zonas", "Zonas del país");
    r.heading("Zonas del país").column("Código", "@s4").column("Nombre", "@s30").column("Monto", "@n12.2");
    r.footer("Fecha: 01/03/2024").pageNumber("@pPagina:<<#p").linesPerPage(20);
    for (int i = 1; i <= lines; ++i) r.add({"Z" + std::to_string(i), "Zona número " + std::to_string(i), "12.5"});
    return r;
}

}  // namespace

TEST(ReportPreviewOnQt, ThePagesShowMaximisedAndGoToAPdfFile) {
    QtRun run;
    QTemporaryDir folder;
    const QString pdf = folder.filePath("zonas.pdf");
    int pages = 0;
    bool maximised = false;
    std::string title;
    run.chooser([&](QWidget& d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle().toStdString();
        maximised = preview->isMaximized() || (preview->windowState() & Qt::WindowMaximized);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        pages = widget->pageCount();
        auto* save = preview->findChild<QAction*>(QStringLiteral("telSavePdf"));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), "Guardar como PDF");
        save->trigger();  // the chooser below answers; the PDF is written before trigger returns
        preview->reject();
    });
    run.chooser([&](QWidget& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Guardar como PDF");
        dialog.selectFile(pdf);
        static_cast<QDialog&>(dialog).accept();
    });
    const ui::Report r = zones(45);
    const std::string placement = run.screen.preview(r, "");
    EXPECT_EQ(title, "Zonas del país");
    EXPECT_TRUE(maximised) << "the first preview opens maximised";
    EXPECT_EQ(pages, 3) << "45 lines at 20 a page";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the PDF was written";
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_EQ(QString::fromStdString(placement).split(u',').size(), 5) << placement;
    EXPECT_TRUE(QString::fromStdString(placement).endsWith(u",1")) << "it was left maximised";
}

TEST(ReportPreviewOnQt, AKeptPlacementReopensWhereItWas) {
    QtRun run;
    QRect seen;
    bool maximised = true;
    run.chooser([&](QWidget& d) {
        seen = d.geometry();
        maximised = d.isMaximized();
        static_cast<QDialog&>(d).reject();
    });
    const std::string placement = run.screen.preview(zones(3), "40,50,700,500,0");
    EXPECT_FALSE(maximised);
    EXPECT_EQ(seen.size(), QSize(700, 500));
    EXPECT_EQ(placement, "40,50,700,500,0");
}
