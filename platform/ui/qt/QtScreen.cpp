// The Qt screen: the windows open now (the topmost waits), the nested event loop of a
// wait, and the filter that hands the person's input to the window that waits.
#include "platform/ui/qt/QtScreen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/ui/qt/Dialogs.h"
#include "platform/ui/qt/ReportPreview.h"
#include "platform/ui/qt/Translations.h"
#include "platform/ui/qt/WindowView.h"

namespace ui {

using qt::WindowView;

namespace {

bool isUserInput(QEvent::Type t) {
    switch (t) {
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: case QEvent::Shortcut: case QEvent::TouchBegin: case QEvent::MouseMove:
        case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// The view a widget belongs to: the top-level window (or a menu opened from it) that carries
// the view. Dialogs of their own (message boxes, choosers) belong to none.
WindowView* viewOf(QObject* receiver) {
    for (QObject* o = receiver; o; o = o->parent()) {
        if (auto* wd = qobject_cast<QWidget*>(o); wd && wd->isWindow()) {
            const QVariant v = wd->property("telView");
            if (v.isValid()) return reinterpret_cast<WindowView*>(v.value<quintptr>());
            if (wd->windowType() != Qt::Popup) return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

struct QtScreen::Impl : QObject {
    std::vector<std::unique_ptr<WindowView>> views;  // open windows, the topmost last
    WindowView* waiting = nullptr;
    QEventLoop* loop = nullptr;
    std::function<void(Window&)> waitHook;
    std::function<void(QWidget&)> dialogHook;

    WindowView* find(const Window& w) const {
        for (const auto& v : views)
            if (&v->window() == &w) return v.get();
        return nullptr;
    }

    // Input goes to the window that waits; the others (and every window while none waits,
    // as during a message box or long work) ignore the person.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Close && !isUserInput(type)) return false;
        WindowView* view = viewOf(receiver);
        if (!view) return false;
        if (view != waiting) {
            if (type == QEvent::Close && receiver == view->top()) {
                event->ignore();
                return true;
            }
            return type != QEvent::Close && isUserInput(type);
        }
        return view->handle(receiver, event);
    }
};

QtScreen::QtScreen() : d(std::make_unique<Impl>()) {
    if (!QApplication::instance()) throw std::logic_error("QtScreen needs a QApplication");
    QApplication::instance()->installEventFilter(d.get());
    setScreen(this);
    qt::useProgramLanguage();
}

QtScreen::~QtScreen() {
    if (hasScreen() && &screen() == this) setScreen(nullptr);
    if (QApplication::instance()) QApplication::instance()->removeEventFilter(d.get());
    d->views.clear();
}

void QtScreen::open(Window& w) {
    if (d->find(w)) return;
    qt::useProgramLanguage();
    QWidget* over = d->views.empty() ? nullptr : d->views.back()->top();
    auto view = std::make_unique<WindowView>(w, over);
    view->onInput = [this] {
        if (d->loop) d->loop->quit();
    };
    QMainWindow* top = view->top();
    d->views.push_back(std::move(view));
    top->show();
    top->raise();
    top->activateWindow();
    d->views.back()->applyFocus();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtScreen::close(Window& w) {
    for (auto it = d->views.begin(); it != d->views.end(); ++it) {
        if (&(*it)->window() != &w) continue;
        if (d->waiting == it->get()) d->waiting = nullptr;
        d->views.erase(it);
        break;
    }
    if (!d->views.empty()) {
        QMainWindow* top = d->views.back()->top();
        top->raise();
        top->activateWindow();
    }
}

void QtScreen::refresh(Window& w) {
    if (WindowView* v = d->find(w)) v->sync();
}

Input QtScreen::waitInput(Window& w) {
    WindowView* view = d->find(w);
    if (!view) throw std::logic_error("window \"" + w.title() + "\" waits but is not open on the Qt screen");
    // The window is brought forward when it opens or when the one over it closes, never
    // at each wait (a frame's clock would take the desktop back from other programs).
    view->sync();
    view->applyFocus();
    if (auto in = view->takeInput()) return *in;

    d->waiting = view;
    view->setWaiting(true);
    struct Done {
        Impl* d;
        WindowView* view;
        ~Done() {
            if (d->waiting == view) d->waiting = nullptr;
            view->setWaiting(false);
        }
    } done{d.get(), view};

    if (d->waitHook) {
        d->waitHook(w);
        view = d->find(w);
        if (!view) throw std::logic_error("window \"" + w.title() + "\" was closed while it waited");
        view->syncTyping();
        if (auto in = view->takeInput()) return *in;
        // The hook may have posted to the window rather than acted in it: the window handles
        // that and waits again. A window with a timer waits for it instead.
        if (w.timer() <= 0) {
            Input nothing;
            nothing.kind = Input::Kind::None;
            return nothing;
        }
    }
    QEventLoop loop;
    d->loop = &loop;
    if (!view->hasInput()) loop.exec();
    d->loop = nullptr;
    if (auto in = view->takeInput()) return *in;
    // The loop ended without an action: the application is quitting, so the window closes.
    Input close;
    close.kind = Input::Kind::Close;
    return close;
}

void QtScreen::yield() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtScreen::discardTypeAhead(bool throughEnter) {
    if (!d->views.empty()) d->views.back()->discardKeys(throughEnter);
}

int QtScreen::message(const core::Message& m) {
    QWidget* parent = d->views.empty() ? nullptr : d->views.back()->top();
    qt::useProgramLanguage();
    return qt::showMessage(m, parent, d->dialogHook);
}

std::optional<std::string> QtScreen::chooseFile(const FileRequest& r) {
    QWidget* parent = d->views.empty() ? nullptr : d->views.back()->top();
    qt::useProgramLanguage();
    return qt::chooseFile(r, parent, d->dialogHook);
}

std::optional<std::string> QtScreen::chooseFolder(const std::string& title, const std::string& folder) {
    QWidget* parent = d->views.empty() ? nullptr : d->views.back()->top();
    qt::useProgramLanguage();
    return qt::chooseFolder(title, folder, parent, d->dialogHook);
}

void QtScreen::sound(Sound) { QApplication::beep(); }

void QtScreen::standardAction(StandardAction a) {
    switch (a) {
        case StandardAction::Cut:
        case StandardAction::Copy:
        case StandardAction::Paste: {
            // the text control that has the focus, whatever window it is in
            QWidget* w = QApplication::focusWidget();
            if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) w = box->findChild<QLineEdit*>();
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                a == StandardAction::Cut ? line->cut() : a == StandardAction::Copy ? line->copy() : line->paste();
                return;
            }
            if (auto* text = qobject_cast<QTextEdit*>(w)) {
                a == StandardAction::Cut ? text->cut() : a == StandardAction::Copy ? text->copy() : text->paste();
                return;
            }
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                a == StandardAction::Cut ? plain->cut() : a == StandardAction::Copy ? plain->copy() : plain->paste();
                return;
            }
            break;
        }
        case StandardAction::Tile:
        case StandardAction::Cascade:
        case StandardAction::ArrangeIcons: {
            std::vector<QWidget*> tops;
            for (const auto& v : d->views)
                if (QWidget* t = v->top(); t && t->isVisible()) tops.push_back(t);
            if (tops.empty()) break;
            const QRect area = tops.front()->screen()->availableGeometry();
            if (a == StandardAction::ArrangeIcons) {
                // windows reduced to their icons come back, one below the other
                bool any = false;
                for (QWidget* t : tops)
                    if (t->isMinimized()) {
                        t->showNormal();
                        any = true;
                    }
                if (any) return;
                break;
            }
            const int n = static_cast<int>(tops.size());
            for (int i = 0; i < n; ++i) {
                QWidget* t = tops[static_cast<std::size_t>(i)];
                t->showNormal();
                if (a == StandardAction::Tile) {
                    // one above the other, each the area's width and an equal share of its height
                    const int h = area.height() / n;
                    t->resize(std::max(t->minimumWidth(), area.width()), std::max(t->minimumHeight(), h));
                    t->move(area.left(), area.top() + i * h);
                } else {
                    const int step = 28;
                    t->move(area.left() + i * step, area.top() + i * step);
                }
                t->raise();
            }
            return;
        }
    }
    QApplication::beep();  // nothing to act on
}

std::string QtScreen::preview(const Report& r, const std::string& placement) {
    QWidget* parent = d->views.empty() ? nullptr : d->views.back()->top();
    qt::useProgramLanguage();
    return qt::showPreview(r, placement, parent, d->dialogHook);
}

std::optional<PrinterSetup> QtScreen::choosePrinter(const std::string& title, const PrinterSetup& current) {
    QWidget* parent = d->views.empty() ? nullptr : d->views.back()->top();
    qt::useProgramLanguage();
    return qt::choosePrinter(title, current, parent, d->dialogHook);
}

void QtScreen::onWait(std::function<void(Window&)> hook) { d->waitHook = std::move(hook); }
void QtScreen::onDialog(std::function<void(QWidget&)> hook) { d->dialogHook = std::move(hook); }

QWidget* QtScreen::widget(Window& w, ControlRef c) const {
    WindowView* v = d->find(w);
    return v ? v->widgetOf(w.control(c).number()) : nullptr;
}

QWidget* QtScreen::topLevel(Window& w) const {
    WindowView* v = d->find(w);
    return v ? v->top() : nullptr;
}

}  // namespace ui
