// Showing the model on the widgets: run-time controls added and removed, places from the
// dialog units, texts and values through the controls' pictures, hidden and disabled
// states, fonts and colours, the status bar, the title, the size and the timer. Setting a
// widget from the model never queues an action.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <set>

#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/ListBox.h"
#include "platform/ui/qt/WindowView.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void WindowView::sync() {
    if (!top_) return;
    const bool was = updating_;
    updating_ = true;
    std::set<int> live;
    for (Control* c : w_.controls()) {
        live.insert(c->number());
        if (!items_.count(c->number())) create(*c);
    }
    std::vector<int> gone;
    for (const auto& [n, item] : items_)
        if (!live.count(n)) gone.push_back(n);
    for (int n : gone) destroy(n);

    const Layout layout(w_, font_);
    syncWindow(layout);
    for (Control* c : w_.controls()) syncControl(*c, layout);
    syncStatus();
    client_->update();
    updating_ = was;
}

void WindowView::syncWindow(const Layout& layout) {
    if (title_ != w_.title()) {
        title_ = w_.title();
        top_->setWindowTitle(q(title_));
    }
    if (icon_ != w_.icon()) {
        icon_ = w_.icon();
        top_->setWindowIcon(fileIcon(icon_));
    }
    const DialogUnits& u = layout.units();
    client_->setUnits(u);
    if (layout.width() != width_ || layout.height() != height_) {
        width_ = layout.width();
        height_ = layout.height();
        const QSize size(u.across(width_), u.down(height_));
        if (frame_) {
            client_->setGeometry(QRect(QPoint(0, 0), size));
            mdi_->setMinimumSize(size);
        } else if (w_.isResizable()) {
            // The person sizes it; the model's size is applied when it is not the one shown.
            client_->setMinimumSize(u.across(w_.minWidth()), u.down(w_.minHeight()));
            client_->setHint(size);
            top_->layout()->activate();
            if (resized() || !top_->isVisible()) {
                top_->resize(top_->size() + size - client_->size());
                top_->layout()->activate();
            }
        } else {
            client_->setFixedSize(size);
            // The dialog takes its new size now, not when Qt next lays it out.
            top_->layout()->activate();
        }
    }
    if (Canvas* toolCanvas = parts_.toolCanvas) {
        int right = width_;
        for (Control* c : w_.controls())
            if (areaOf(w_, *c) == Area::Toolbar) right = std::max(right, layout.of(c->number()).x + layout.of(c->number()).w);
        const QSize size(u.across(right), u.down(layout.toolbarHeight()));
        if (toolCanvas->size() != size) toolCanvas->setFixedSize(size);
        toolCanvas->setUnits(u);
    }
    const int interval = w_.timer() * 10;
    if (interval <= 0) {
        if (timer_->isActive()) timer_->stop();
        timerDue_ = false;
    } else if (!timer_->isActive() || timer_->interval() != interval) {
        timer_->start(interval);
    }
}

void WindowView::syncStatus() {
    const auto& widths = w_.statusWidths();
    if (widths.empty()) return;
    if (!statusBar_) {
        statusBar_ = new QStatusBar(top_);
        statusBar_->setSizeGripEnabled(frame_);
        top_->setStatusBar(statusBar_);
        const DialogUnits u = DialogUnits::of(font_);
        for (int width : widths) {
            auto* zone = new QLabel(statusBar_);
            zone->setTextFormat(Qt::PlainText);
            zone->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            zone->setIndent(3);
            if (width > 0) {
                zone->setFixedWidth(u.across(width));
                statusBar_->addPermanentWidget(zone, 0);
            } else {
                statusBar_->addWidget(zone, 1);
            }
            zones_.push_back(zone);
        }
    }
    // The first zone shows the focused control's help line while it has one.
    std::string help;
    if (w_.focus() && w_.has(w_.focus())) help = w_.control(w_.focus()).msg();
    for (int i = 0; i < static_cast<int>(zones_.size()); ++i) {
        const QString text = q(i == 0 && !help.empty() ? help : w_.statusText(i + 1));
        if (zones_[i]->text() != text) zones_[i]->setText(text);
    }
}

void WindowView::applyStyle(Control& c, Shown& item) {
    const std::string style = c.fontName() + "|" + std::to_string(c.fontSize()) + "|" + std::to_string(c.fontStyle()) +
                              "|" + std::to_string(c.fontColor()) + "|" + std::to_string(c.backColor());
    if (item.style == style || !item.widget) return;
    item.style = style;
    QWidget* wd = item.widget;
    QFont f = font_;
    if (!c.fontName().empty()) f.setFamily(q(c.fontName()));
    if (c.fontSize() > 0) f.setPointSize(c.fontSize());
    if (c.fontStyle() > 0) {
        const int weight = c.fontStyle() & 0xFFF;
        if (weight >= 100 && weight <= 900) f.setWeight(QFont::Weight(weight));
        f.setItalic(c.fontStyle() & 0x1000);
        f.setUnderline(c.fontStyle() & 0x2000);
        f.setStrikeOut(c.fontStyle() & 0x4000);
    }
    wd->setFont(f);
    QPalette pal = top_->palette();
    const QColor fore = toColor(c.fontColor()), back = toColor(c.backColor());
    if (fore.isValid()) {
        pal.setColor(QPalette::WindowText, fore);
        pal.setColor(QPalette::Text, fore);
        pal.setColor(QPalette::ButtonText, fore);
    }
    if (back.isValid()) {
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Base, back);
        pal.setColor(QPalette::Button, back);
    }
    wd->setPalette(pal);
    if (qobject_cast<QLabel*>(wd) || qobject_cast<QGroupBox*>(wd) || qobject_cast<QCheckBox*>(wd) ||
        qobject_cast<QRadioButton*>(wd))
        wd->setAutoFillBackground(back.isValid());
    if (auto* shape = dynamic_cast<Shape*>(wd)) shape->setColors(fore, back);
}

bool WindowView::enabled(const Control& c) const {
    for (const Control* p = &c; p; p = p->parent() ? &w_.control(p->parent()) : nullptr)
        if (p->isDisabled()) return false;
    return true;
}

void WindowView::syncControl(Control& c, const Layout& layout) {
    const int n = c.number();
    Shown& item = items_[n];
    if (!item.widget && !item.action && item.tab < 0) return;  // nothing shows it
    const KindView& kind = kindView(c.kind());
    if (QWidget* wd = item.widget) {
        const Place p = layout.of(n);
        const QRect r = kind.rect(item, p, layout.units().rect(p.x, p.y, p.w, p.h));
        if (wd->geometry() != r) wd->setGeometry(r);
        const bool shown = w_.isShown(n);
        if (wd->isHidden() == shown) wd->setHidden(!shown);
        const bool on = enabled(c);
        if (wd->isEnabled() != on) wd->setEnabled(on);
        if (wd->toolTip() != q(c.tip())) wd->setToolTip(q(c.tip()));
        const bool drops = !c.dropIds().empty();
        if (wd->acceptDrops() != drops) {
            wd->setAcceptDrops(drops);
            if (auto* list = dynamic_cast<ListBox*>(wd)) list->view()->viewport()->setAcceptDrops(drops);
        }
        applyStyle(c, item);
    }
    kind.sync(*this, c, item, layout);
}

void WindowView::applyFocus() {
    if (!top_) return;
    QWidget* target = nullptr;
    if (w_.focus() && w_.has(w_.focus())) target = widgetOf(w_.focus());
    if (target && (!target->isVisible() || !target->isEnabled())) target = nullptr;
    if (!target) target = client_;
    QWidget* effective = target;
    while (effective->focusProxy()) effective = effective->focusProxy();
    if (QApplication::focusWidget() != effective) target->setFocus(Qt::TabFocusReason);
}

}  // namespace ui::qt
