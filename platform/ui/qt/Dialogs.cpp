// Message boxes, file choosers and the printer dialog.
#include "platform/ui/qt/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/Keys.h"

namespace ui::qt {

namespace {

QMessageBox::Icon iconOf(core::Icon i) {
    switch (i) {
        case core::Icon::Information: return QMessageBox::Information;
        case core::Icon::Exclamation: return QMessageBox::Warning;
        case core::Icon::Question: return QMessageBox::Question;
        case core::Icon::Hand: return QMessageBox::Critical;
        default: return QMessageBox::NoIcon;
    }
}

// Lets a test or the screenshot tour act on the dialog once it shows.
void whenShown(QWidget& dialog, const DialogHook& hook) {
    if (!hook) return;
    QTimer::singleShot(0, &dialog, [&dialog, hook] { hook(dialog); });
}

QString startFolder(const std::string& folder) {
    if (folder.empty()) return QDir::currentPath();
    const QString found = findFile(folder);
    if (!found.isEmpty()) return found;
    QString path = QString::fromStdString(folder);
    path.replace(u'\\', u'/');
    return QDir(path).exists() ? QDir(path).absolutePath() : QDir::currentPath();
}

// The box sizes itself to its text: a row as wide as the title bar needs keeps a short message
// from cutting its title, within the screen. The bar is the window manager's: the title in a bold
// face that may run wider than ours, beside an icon and up to three buttons, each a square of the
// bar's height, and a margin.
void widenToTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) * 6 / 5 + 5 * bar;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QMargins m = grid->contentsMargins();
        // the window's frame and the layout's own spacing lie outside the row: a bar's height kept
        width = std::min(width, screen->availableGeometry().width() - m.left() - m.right() - 2 * bar);
    }
    if (width <= 0) return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

int showMessage(const core::Message& m, QWidget* over, const DialogHook& hook) {
    QString text = QString::fromStdString(m.text);
    text.replace(u'|', u'\n');
    QMessageBox box(iconOf(m.icon), QString::fromStdString(m.caption), text, QMessageBox::NoButton, over);
    box.setTextFormat(Qt::PlainText);
    std::vector<std::string> captions = m.buttons;
    if (captions.empty()) captions.push_back(core::ButtonOk);
    std::vector<QPushButton*> buttons;
    QPushButton* escape = nullptr;
    for (const auto& caption : captions) {
        QPushButton* b = box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole);
        buttons.push_back(b);
        const QString plain = plainCaption(caption);
        if (plain == u"Cancelar" || plain == u"Cancel" || plain == u"No") escape = b;
    }
    if (buttons.size() == 1) escape = buttons.front();
    const int def = m.defaultButton >= 1 && m.defaultButton <= static_cast<int>(buttons.size()) ? m.defaultButton : 1;
    box.setDefaultButton(buttons[def - 1]);
    if (escape) box.setEscapeButton(escape);
    widenToTitle(box);
    whenShown(box, hook);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i) + 1;
    return def;
}

std::optional<std::string> chooseFile(const FileRequest& r, QWidget* over, const DialogHook& hook) {
    QFileDialog dialog(over, QString::fromStdString(r.title), startFolder(r.folder), fileFilter(r.masks));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
    whenShown(dialog, hook);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder, QWidget* over,
                                        const DialogHook& hook) {
    QFileDialog dialog(over, QString::fromStdString(title), startFolder(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    whenShown(dialog, hook);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

std::optional<PrinterSetup> choosePrinter(const std::string& title, const PrinterSetup& current, QWidget* over,
                                          const DialogHook& hook) {
    QPrinter printer;
    if (!current.device.empty()) printer.setPrinterName(QString::fromStdString(current.device));
    bool number = false;
    const int copies = QString::fromStdString(current.copies).trimmed().toInt(&number);
    if (number && copies > 0) printer.setCopyCount(copies);
    QPrintDialog dialog(&printer, over);
    dialog.setWindowTitle(QString::fromStdString(title));
    whenShown(dialog, hook);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // a printer of this system has no port of its own: printing to a file names the file there
    return PrinterSetup{printer.printerName().toStdString(), printer.outputFileName().toStdString(),
                        std::to_string(printer.copyCount()), printer.pageLayout().pageSize().name().toStdString()};
}

}  // namespace ui::qt
