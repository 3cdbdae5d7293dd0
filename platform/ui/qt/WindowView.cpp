// Building a window's widgets: the top-level window (frame or dialog) and its client area,
// then what shows each control, made by its kind's adapter in declaration order so that a
// control declared inside a group or sheet lies above it.
#include "platform/ui/qt/WindowView.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {
constexpr int DefaultPointSize = 9;
// The smallest font a window is drawn with to fit its screen; below it, it scrolls.
constexpr double MinPoints = 7;
// What a desktop window takes beyond its client area, in pixels: its frame across, its frame and
// title down, and each menu, tool or status bar.
constexpr int FrameAcross = 16;
constexpr int FrameDown = 40;
constexpr int BarDown = 24;
}

WindowView::WindowView(Window& w, QWidget* over) : w_(w) {
    frame_ = w_.isFrame();

    font_ = QApplication::font();
    if (!w_.fontName().empty()) font_.setFamily(QString::fromStdString(w_.fontName()));
    font_.setPointSize(w_.fontSize() > 0 ? w_.fontSize() : DefaultPointSize);
    QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    fitFont(screen);

    // A dialog stays over the window it opened from without being owned by it: windows
    // close in the order their procedures end, which the toolkit's ownership must not decide.
    top_ = new QMainWindow(nullptr, frame_ ? Qt::Window : Qt::Dialog);
    if (over && !frame_) {
        top_->winId();
        if (QWindow* handle = top_->windowHandle()) handle->setTransientParent(over->windowHandle());
    }
    top_->setProperty("telView", QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    top_->setFont(font_);
    if (frame_) {
        mdi_ = new QMdiArea(top_);
        mdi_->setBackground(top_->palette().brush(QPalette::Mid));
        top_->setCentralWidget(mdi_);
        client_ = new Canvas(mdi_->viewport(), &w_);
    } else {
        client_ = new Canvas(top_, &w_);
        top_->setCentralWidget(client_);
        // A resizable window keeps its declared size as its smallest (syncWindow); any other
        // window has the size of its client area.
        if (!w_.isResizable()) top_->layout()->setSizeConstraint(QLayout::SetFixedSize);
        client_->onResized = [this] {
            if (!updating_ && waiting_ && w_.isResizable() && onInput) onInput();
        };
    }
    client_->setFocusPolicy(Qt::NoFocus);

    timer_ = new QTimer(top_);
    QObject::connect(timer_, &QTimer::timeout, top_, [this] {
        timerDue_ = true;
        if (waiting_ && onInput) onInput();
    });

    build();
    sync();
    if (!frame_ && screen) scrollWhenTooLarge(screen->availableGeometry());

    // A dialog opens centred over the window it was opened from; a frame on the screen. Either
    // stays wholly on the screen where it can.
    const QSize size = scroll_ ? top_->size() : top_->sizeHint().expandedTo(top_->minimumSizeHint());
    QRect area = over ? over->frameGeometry() : QRect();
    if ((!over || frame_) && screen) area = screen->availableGeometry();
    if (frame_) top_->resize(size);
    if (area.isValid()) {
        QPoint at = area.center() - QPoint(size.width() / 2, size.height() / 2);
        if (screen) {
            const QRect room = screen->availableGeometry();
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
        }
        top_->move(at);
    }
}

void WindowView::scrollWhenTooLarge(const QRect& room) {
    const QSize hint = top_->sizeHint();
    const QSize most(room.width() - FrameAcross, room.height() - FrameDown);
    if (hint.width() <= most.width() && hint.height() <= most.height()) return;
    // still larger than the screen at the smallest font: the client area scrolls inside a window
    // the size of the screen
    scroll_ = new QScrollArea(top_);
    scroll_->setFrameShape(QFrame::NoFrame);
    top_->takeCentralWidget();
    scroll_->setWidget(client_);
    top_->setCentralWidget(scroll_);
    top_->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    top_->setFixedSize(hint.boundedTo(most));
}

void WindowView::fitFont(QScreen* screen) {
    // the window's display percentage (1 to 100; any other value draws it as designed)
    const int percent = w_.displayPercent();
    double points = font_.pointSizeF() * (percent >= 1 && percent <= 100 ? percent : 100) / 100.0;
    if (screen) {
        // a design larger than the screen is drawn smaller until it fits, leaving room for the
        // window's frame, title, menu and status bars, down to the smallest readable font
        const QRect room = screen->availableGeometry();
        const int across = FrameAcross;
        const int down = FrameDown + (frame_ ? BarDown : 0) + (w_.statusWidths().empty() ? 0 : BarDown);
        auto fits = [&](double p) {
            QFont f = font_;
            f.setPointSizeF(p);
            const Layout l(w_, f);
            return l.units().across(l.width()) + across <= room.width() &&
                   l.units().down(l.height() + l.toolbarHeight()) + down <= room.height();
        };
        while (points - 0.5 >= MinPoints && !fits(points)) points -= 0.5;
    }
    font_.setPointSizeF(points);
}

WindowView::~WindowView() {
    if (top_) {
        top_->setProperty("telView", QVariant());
        top_->hide();
        delete top_.data();
    }
}

void WindowView::build() {
    for (Control* c : w_.controls()) create(*c);
}

QWidget* WindowView::canvasFor(const Control& c) const {
    return areaOf(w_, c) == Area::Toolbar && parts_.toolCanvas ? parts_.toolCanvas : client_;
}

QWidget* WindowView::widgetOf(int control) const {
    const auto it = items_.find(control);
    return it == items_.end() ? nullptr : it->second.widget;
}

void WindowView::create(Control& c) {
    const int n = c.number();
    Shown item;
    kindView(c.kind()).create(*this, c, item, canvasFor(c));
    if (item.widget) {
        item.widget->setProperty("telControl", n);
        item.widget->show();
    }
    if (item.action) item.action->setProperty("telControl", n);
    items_[n] = std::move(item);
}

const Shown* WindowView::shown(int control) const {
    const auto it = items_.find(control);
    return it == items_.end() ? nullptr : &it->second;
}

void WindowView::destroy(int number) {
    const auto it = items_.find(number);
    if (it == items_.end()) return;
    Shown item = std::move(it->second);
    items_.erase(it);
    if (item.tab >= 0) {
        // A tab goes with its page; the tabs after it move down one place.
        const auto sheet = items_.find(item.sheet);
        if (sheet != items_.end() && sheet->second.widget) {
            auto* tabs = static_cast<QTabWidget*>(sheet->second.widget);
            QWidget* page = tabs->widget(item.tab);
            const bool was = updating_;
            updating_ = true;
            tabs->removeTab(item.tab);
            updating_ = was;
            delete page;
        }
        for (auto& [n, other] : items_)
            if (other.sheet == item.sheet && other.tab > item.tab) --other.tab;
    }
    if (item.menu) delete item.menu;
    else if (item.action) delete item.action;
    delete item.widget;
}

}  // namespace ui::qt
