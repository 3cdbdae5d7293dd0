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
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {
constexpr int DefaultPointSize = 9;
}

WindowView::WindowView(Window& w, QWidget* over) : w_(w) {
    for (Control* c : w_.controls())
        if (c->kind() == Kind::MenuBar) frame_ = true;

    font_ = QApplication::font();
    if (!w_.fontName().empty()) font_.setFamily(QString::fromStdString(w_.fontName()));
    font_.setPointSize(w_.fontSize() > 0 ? w_.fontSize() : DefaultPointSize);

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
        top_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    client_->setFocusPolicy(Qt::NoFocus);

    timer_ = new QTimer(top_);
    QObject::connect(timer_, &QTimer::timeout, top_, [this] {
        timerDue_ = true;
        if (waiting_ && onInput) onInput();
    });

    build();
    sync();

    // A dialog opens centred over the window it was opened from; a frame on the screen.
    const QSize size = top_->sizeHint().expandedTo(top_->minimumSizeHint());
    QRect area = over ? over->frameGeometry() : QRect();
    if (!over || frame_) {
        if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    }
    if (frame_) top_->resize(size);
    if (area.isValid()) top_->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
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
