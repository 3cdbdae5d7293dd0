// What the person does in a window, as the runtime's user actions. The window owns the
// keyboard focus and the meaning of keys: Tab, Enter, Esc, function keys, alerted keys and
// keys with an alias go to the window, as do the keys of lists, spins and buttons; editing
// keys stay with the entry being typed in, and the text typed is handed to the window
// (with the caret) just before the next action, as the headless screen's type() does.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/ui/Keyboard.h"
#include "platform/ui/qt/Keys.h"
#include "platform/ui/qt/ListBox.h"
#include "platform/ui/qt/WindowView.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

Input inputOf(Input::Kind kind, int control) {
    Input in;
    in.kind = kind;
    in.control = control;
    return in;
}

}  // namespace

int WindowView::controlOf(QObject* receiver) const {
    for (QObject* o = receiver; o; o = o->parent()) {
        const QVariant v = o->property("telControl");
        if (v.isValid()) return v.toInt();
        if (o == top_) break;
    }
    return 0;
}

void WindowView::push(Input in) {
    if (!waiting_ || updating_) return;
    syncTyping();
    queue_.push_back(std::move(in));
    if (onInput) onInput();
}

std::optional<std::string> WindowView::typedText(int control) const {
    QWidget* wd = widgetOf(control);
    if (auto* e = qobject_cast<QLineEdit*>(wd)) return e->text().toStdString();
    if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) return t->toPlainText().toStdString();
    if (auto* b = qobject_cast<QComboBox*>(wd); b && b->isEditable()) return b->currentText().toStdString();
    if (auto* s = dynamic_cast<SpinEdit*>(wd)) return s->edit()->text().toStdString();
    return std::nullopt;
}

int WindowView::typedCaret(int control) const {
    QWidget* wd = widgetOf(control);
    int pos = -1, length = 0;
    if (auto* e = qobject_cast<QLineEdit*>(wd)) {
        pos = e->cursorPosition();
        length = static_cast<int>(e->text().size());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) {
        pos = t->textCursor().position();
        length = static_cast<int>(t->toPlainText().size());
    } else if (auto* b = qobject_cast<QComboBox*>(wd); b && b->lineEdit()) {
        pos = b->lineEdit()->cursorPosition();
        length = static_cast<int>(b->lineEdit()->text().size());
    } else if (auto* s = dynamic_cast<SpinEdit*>(wd)) {
        pos = s->edit()->cursorPosition();
        length = static_cast<int>(s->edit()->text().size());
    }
    return pos < 0 || pos >= length ? 0 : pos + 1;
}

// The text typed into the focused control since the window last saw it goes first, so that
// the window accepts it when the focus moves on, as it does after a script's type().
// Actions queued together come from one event of the person, seen against one state of the
// window: the typing is handed over once, before the first of them.
void WindowView::syncTyping() {
    if (!queue_.empty()) return;
    const int f = w_.focus();
    if (!f || !w_.has(f)) return;
    const Control& c = w_.control(f);
    if (!c.takesText() || c.isReadOnly()) return;
    const auto text = typedText(f);
    if (!text) return;
    const int caret = typedCaret(f);
    const int count = static_cast<int>(QString::fromStdString(c.contents()).size());
    const int modelCaret = c.selStart() <= 0 || c.selStart() > count ? 0 : c.selStart();
    if (*text != c.contents()) {
        Input t = inputOf(Input::Kind::Type, f);
        t.text = *text;
        queue_.push_back(t);
        if (caret) {
            Input at = inputOf(Input::Kind::Caret, f);
            at.row = caret;
            queue_.push_back(at);
        }
    } else if (caret != modelCaret) {
        Input at = inputOf(Input::Kind::Caret, f);
        at.row = caret;
        queue_.push_back(at);
    }
}

std::optional<Input> WindowView::takeInput() {
    // The timer's event comes after the typing, which the window's code may read on it.
    if (queue_.empty() && timerDue_) syncTyping();
    while (!queue_.empty()) {
        Input in = std::move(queue_.front());
        queue_.pop_front();
        switch (in.kind) {
            case Input::Kind::Type: case Input::Kind::Focus: case Input::Kind::Press:
            case Input::Kind::PickRow: case Input::Kind::Caret: case Input::Kind::Header: case Input::Kind::Thumb: {
                // The window may have hidden or disabled the control since the person acted.
                if (!w_.has(in.control) || !w_.isUsable(in.control)) continue;
                const Control& c = w_.control(in.control);
                if (in.kind == Input::Kind::Focus && !c.takesFocus()) continue;
                if (in.kind == Input::Kind::PickRow && (in.row < 1 || in.row > static_cast<int>(c.rows().size())))
                    continue;
                if (in.kind == Input::Kind::Header && (in.row < 1 || in.row > static_cast<int>(c.columns().size())))
                    continue;
                return in;
            }
            case Input::Kind::Drag:
                if (!w_.has(in.control) || !w_.has(in.target) || !w_.isUsable(in.target)) continue;
                return in;
            default:
                return in;
        }
    }
    if (auto size = resized()) return size;
    if (timerDue_) {
        timerDue_ = false;
        if (w_.timer() > 0) return inputOf(Input::Kind::Timer, 0);
    }
    return std::nullopt;
}

// The size the person gave a resizable window with its border, when the window does not have it
// yet (in whole dialog units, rounded so that the size the model then asks for gives them back).
std::optional<Input> WindowView::resized() const {
    if (frame_ || !w_.isResizable() || !top_ || !top_->isVisible()) return std::nullopt;
    const DialogUnits u = DialogUnits::of(font_);
    const int width = std::max(static_cast<int>(std::lround(client_->width() / u.x)), w_.minWidth());
    const int height = std::max(static_cast<int>(std::lround(client_->height() / u.y)), w_.minHeight());
    if (width == w_.width() && height == w_.height()) return std::nullopt;
    Input in = inputOf(Input::Kind::Resize, 0);
    in.width = width;
    in.height = height;
    return in;
}

void WindowView::discardKeys(bool throughEnter) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->kind != Input::Kind::Key) {
            ++it;
            continue;
        }
        const bool enter = it->key == EnterKey;
        it = queue_.erase(it);
        if (throughEnter && enter) return;
    }
}

bool WindowView::handle(QObject* receiver, QEvent* event) {
    // Menus and drop-down lists that are open handle their own keys and clicks.
    if (auto* wd = qobject_cast<QWidget*>(receiver); wd && wd->window()->windowType() == Qt::Popup) return false;
    switch (event->type()) {
        case QEvent::Close:
            if (receiver != top_) return false;
            event->ignore();
            push(inputOf(Input::Kind::Close, 0));
            return true;
        case QEvent::ShortcutOverride: {
            // Keys the window takes are not left to shortcuts (a menu's access key).
            auto* k = static_cast<QKeyEvent*>(event);
            const int code = runtimeKey(k->key(), k->modifiers());
            const int f = w_.focus();
            const bool alerted = code && (aliasOf(code) != code || w_.isAlerted(aliasOf(code)) ||
                                          (f && w_.has(f) && w_.control(f).isAlerted(aliasOf(code))));
            if (!alerted) return false;
            k->accept();
            return true;
        }
        case QEvent::KeyPress:
            return key(controlOf(receiver), static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return mouse(controlOf(receiver), receiver, static_cast<QMouseEvent*>(event));
        case QEvent::Wheel:
            return wheel(controlOf(receiver), static_cast<QWheelEvent*>(event));
        case QEvent::MouseMove:
            return dragMove(static_cast<QMouseEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return dropEvent(controlOf(receiver), event);
        default:
            return false;
    }
}

void WindowView::routeKey(int key, const QString& text) {
    Input in = inputOf(Input::Kind::Key, 0);
    in.key = key;
    in.text = text.toStdString();
    push(in);
}

bool WindowView::key(int control, QKeyEvent* e) {
    const int code = runtimeKey(e->key(), e->modifiers());
    if (!code) return false;
    const QString text = !e->text().isEmpty() && e->text().at(0).isPrint() ? e->text() : QString();
    const int f = w_.focus();
    const Control* focused = f && w_.has(f) ? &w_.control(f) : nullptr;
    const int acts = aliasOf(code);
    const int base = baseKey(code);
    const bool ctrl = code & CtrlMask, alt = code & AltMask;

    bool window = acts != code || w_.isAlerted(acts) || (focused && focused->isAlerted(acts));
    // A line break typed in a multi-line text stays with the text (its undo and scrolling
    // kept); the window reads it with the rest of the typing.
    if (!window && control == f && focused && traits(focused->kind()).enter == Enter::NewLine &&
        !focused->isSingleLine() && (code == EnterKey || code == ShiftEnter))
        return false;
    if (!window) {
        if (base == TabKey || base == EnterKey || base == EscKey || (base >= F1Key && base <= F12Key)) {
            window = true;
        } else if (alt && !ctrl) {
            if (accessKey(code)) return true;
            window = true;
        }
    }
    if (!window && focused) {
        switch (kindView(focused->kind()).key(*focused, code, !text.isEmpty() && !ctrl && !alt)) {
            case KeyTo::Window:
                window = true;
                break;
            case KeyTo::Widget:
                break;
            case KeyTo::Typing:
                if (control && control != f && w_.has(control) && w_.control(control).takesText() &&
                    w_.isUsable(control)) {
                    // Typing into a field the window has not moved to yet: move there first.
                    push(inputOf(Input::Kind::Focus, control));
                }
                break;
        }
    } else if (!window) {
        window = true;
    }
    if (!window) return false;
    routeKey(code, ctrl || alt ? QString() : text);
    return true;
}

// Alt and a letter presses the button (or check box, radio, tab) whose caption has that
// access key, or moves to the control after the prompt or into the group that has it.
bool WindowView::accessKey(int key) {
    const QChar letter(static_cast<char16_t>(baseKey(key)));
    for (Control* c : w_.controls()) {
        if (areaOf(w_, *c) == Area::Menu || !w_.isUsable(c->number())) continue;
        if (qt::accessKey(c->text()) != letter) continue;
        switch (traits(c->kind()).access) {
            case AccessKey::Press:
                push(inputOf(Input::Kind::Press, c->number()));
                return true;
            case AccessKey::NextField:
                for (Control* next : w_.controls()) {
                    if (next->number() <= c->number() || !next->takesFocus() || next->isSkip() ||
                        !w_.isUsable(next->number()))
                        continue;
                    push(inputOf(Input::Kind::Focus, next->number()));
                    return true;
                }
                return false;
            case AccessKey::None:
                break;
        }
    }
    return false;
}

bool WindowView::mouse(int control, QObject* receiver, QMouseEvent* e) {
    pressed_ = {};
    if (!control || !w_.has(control) || !w_.isUsable(control)) return false;
    const Control& c = w_.control(control);
    const bool twice = e->type() == QEvent::MouseButtonDblClick;
    if (!twice && e->button() == Qt::LeftButton && !c.dragIds().empty())
        pressed_ = {control, 0, e->globalPosition().toPoint()};
    return kindView(c.kind()).mouse(*this, c, receiver, e);
}

void WindowView::press(int control) { push(inputOf(Input::Kind::Press, control)); }

void WindowView::focusOn(int control) { push(inputOf(Input::Kind::Focus, control)); }

void WindowView::pushKey(int key) { routeKey(key, {}); }

void WindowView::focusFirst(int control) {
    if (w_.focus() != control) focusOn(control);
}

void WindowView::dragRow(int row) {
    if (pressed_.control) pressed_.row = row;
}

// A drag starts when the mouse moves far enough with the button held on a control that
// has drag ids; it ends in a Drag action when dropped on a control of this window whose
// drop ids share one with them.
bool WindowView::dragMove(QMouseEvent* e) {
    if (!pressed_.control || !(e->buttons() & Qt::LeftButton)) return false;
    if ((e->globalPosition().toPoint() - pressed_.at).manhattanLength() < QApplication::startDragDistance())
        return false;
    const Pressed from = pressed_;
    pressed_ = {};
    QWidget* source = widgetOf(from.control);
    if (!source || !w_.has(from.control)) return false;
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-telmaris-drag"),
                  QByteArray::number(reinterpret_cast<quintptr>(this)) + ' ' + QByteArray::number(from.control) +
                      ' ' + QByteArray::number(from.row));
    const Control& c = w_.control(from.control);
    if (from.row >= 1 && from.row <= static_cast<int>(c.rows().size()) && !c.rows()[from.row - 1].cells.empty())
        mime->setText(QString::fromStdString(c.rows()[from.row - 1].cells.front()).trimmed());
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    return true;
}

bool WindowView::dropEvent(int control, QEvent* e) {
    auto* d = static_cast<QDropEvent*>(e);
    const QByteArray data = d->mimeData() ? d->mimeData()->data(QStringLiteral("application/x-telmaris-drag")) : QByteArray();
    const QList<QByteArray> parts = data.split(' ');
    if (parts.size() != 3 || parts[0].toULongLong() != reinterpret_cast<quintptr>(this)) return false;
    const int from = parts[1].toInt();
    const int row = parts[2].toInt();
    bool fits = false;
    if (control && w_.has(control) && w_.has(from) && w_.isUsable(control)) {
        for (const auto& id : w_.control(from).dragIds())
            for (const auto& drop : w_.control(control).dropIds()) fits = fits || id == drop;
    }
    if (!fits) {
        d->ignore();
        return true;
    }
    d->setDropAction(Qt::MoveAction);
    d->accept();
    if (e->type() == QEvent::Drop) {
        Input in = inputOf(Input::Kind::Drag, from);
        in.row = row;
        in.target = control;
        push(in);
    }
    return true;
}

bool WindowView::wheel(int control, QWheelEvent* e) {
    if (!control || !w_.has(control)) return false;
    const Control& c = w_.control(control);
    return kindView(c.kind()).wheel(*this, c, e);
}

}  // namespace ui::qt
