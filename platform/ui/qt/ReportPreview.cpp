// The print preview of a report and the drawing of its pages.
#include "platform/ui/qt/ReportPreview.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace ui::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A fixed-pitch font as large as lets the widest line and a whole page fit the paper.
QFont pageFont(const Report& r, QPaintDevice& device, const QRectF& page, int lines) {
    // Tries sizes from 10 points down to 5 in half-point steps and keeps the first that fits. When
    // none fits, the font stays at 5 points, the last size set before the loop ends.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The width to fit is the widest of the report's line width, 40, and the last page's footer.
    // For example, a line width of 32 with a 45-character footer gives 45 columns.
    const int columns = std::max({r.lineWidth(), 40, static_cast<int>(r.footerLine(r.pageCount()).size())});
    for (double size = 10; size >= 5; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetricsF m(font, &device);
        if (m.horizontalAdvance(QString(columns, u'M')) <= page.width() && m.lineSpacing() * lines <= page.height())
            break;
    }
    return font;
}

}  // namespace

void paintReport(const Report& r, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Drawing starts at 0,0 on the painter, so only the printable size of the page is kept.
    const QRectF area(0, 0, page.width(), page.height());
    // title lines, heads, a rule, the details, a blank line and the footer
    const int lines = static_cast<int>(r.headings().size()) + 1 + 1 + r.perPage() + 2;
    QFont font = pageFont(r, device, area, lines);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF m(font, &device);
    const double step = m.lineSpacing();
    for (int p = 1; p <= r.pageCount(); ++p) {
        if (p > 1) device.newPage();
        // The first baseline sits one ascent down, so the tops of the first line are not cut off.
        double y = m.ascent();
        painter.setFont(bold);
        for (const auto& h : r.headings()) {
            painter.drawText(QPointF(0, y), q(h));
            y += step;
        }
        painter.drawText(QPointF(0, y), q(r.headLine()));
        // The rule runs half a line below the head line and is as wide as the report's line width
        // in M's.
        y += step * 0.5;
        painter.drawLine(QPointF(0, y), QPointF(m.horizontalAdvance(QString(r.lineWidth(), u'M')), y));
        y += step;
        painter.setFont(font);
        // The page's details are the indices from `from` up to, but not including, `to`.
        const auto [from, to] = r.pageLines(p);
        for (std::size_t i = from; i < to; ++i) {
            painter.drawText(QPointF(0, y), q(r.layoutCells(r.details()[i])));
            y += step;
        }
        // The footer's baseline sits one descent above the bottom, so its descenders stay on the
        // paper.
        painter.drawText(QPointF(0, area.height() - m.descent()), q(r.footerLine(p)));
    }
}

std::string showPreview(const Report& r, const std::string& placement, QWidget* over, const DialogHook& hook) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(q(r.title()));
    QPrintPreviewDialog dialog(&printer, over);
    dialog.setWindowTitle(q(r.title()));
    // The preview asks for the pages each time it redraws or prints. `r` is captured by reference,
    // which holds because `exec` below blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&r](QPrinter* device) { paintReport(r, *device); });

    // The PDF button goes on the first toolbar found; without one, there is none.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        const bool english = englishInterface();
        QAction* pdf = bar->addAction(english ? QStringLiteral("Save as PDF") : QStringLiteral("Guardar como PDF"));
        pdf->setObjectName(QStringLiteral("telSavePdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&r, &dialog, &hook, english] {
            FileRequest req;
            req.title = english ? "Save as PDF" : "Guardar como PDF";
            req.masks = english ? "PDF documents|*.pdf" : "Documentos PDF|*.pdf";
            req.save = true;
            req.fileName = r.title() + ".pdf";
            auto file = chooseFile(req, &dialog, hook);
            if (!file) return;
            // "report" becomes "report.pdf", while "Report.PDF" keeps its name.
            if (!QString::fromStdString(*file).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) *file += ".pdf";
            QPdfWriter writer(q(*file));
            writer.setTitle(q(r.title()));
            // The PDF is always A4 at 300 dpi, whatever printer the preview uses.
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(300);
            paintReport(r, writer);
        });
    }

    // where it stood last time; maximised the first time
    const QStringList parts = q(placement).split(u',');
    bool maximised = true;
    // Anything but five parts, including "", keeps it maximised. "10,20,800,600,0" opens
    // unmaximised at 800×600; sides of 100 or less are ignored.
    if (parts.size() == 5) {
        const QRect g(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
        if (g.width() > 100 && g.height() > 100) dialog.setGeometry(g);
        maximised = parts[4] == u"1";
    }
    if (maximised) dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // The zero timer fires once `exec` runs, so the hook sees the dialog showing.
    if (hook) QTimer::singleShot(0, &dialog, [&dialog, hook] { hook(dialog); });
    dialog.exec();

    // A maximised dialog saves its unmaximised place, with the flag set to 1.
    const QRect g = dialog.normalGeometry().isValid() ? dialog.normalGeometry() : dialog.geometry();
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(dialog.isMaximized() ? 1 : 0)
        .toStdString();
}

}  // namespace ui::qt
