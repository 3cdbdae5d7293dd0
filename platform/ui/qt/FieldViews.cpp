// The controls a person types or chooses a value in, on Qt: entries, multi-line texts, spin
// boxes, drop lists and combos, lists and the progress bar. Typing stays with the widget until
// the window takes it; what the window steps or scrolls (spins, lists) goes to it as keys.
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

#include "platform/core/Picture.h"
#include "platform/ui/qt/KindView.h"
#include "platform/ui/qt/ListBox.h"
#include "platform/ui/qt/WindowView.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Where the caret goes when the window puts a text into a control. The control with the focus
// takes the caret the model keeps (1-based, 0 after the last character); one without the focus,
// and a value that cannot be edited, show their text from its beginning, however long it is, as
// entries on the desktop do.
int caretPosition(WindowView& v, const Control& c, const QString& text) {
    if (c.isReadOnly() || v.window().focus() != c.number()) return 0;
    const int sel = c.selStart();
    const int count = static_cast<int>(text.size());
    return sel <= 0 || sel > count ? count : sel - 1;
}

// The whole text selected; a value that cannot be edited keeps its beginning in view, the caret
// at the start of the selection.
void selectWhole(QLineEdit* e, bool fromStart) {
    if (!fromStart) return e->selectAll();
    const auto count = static_cast<int>(e->text().size());
    e->setSelection(count, -count);
}
void selectWhole(QPlainTextEdit* t, bool fromStart) {
    if (!fromStart) return t->selectAll();
    QTextCursor cursor = t->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    t->setTextCursor(cursor);
}

// The window selected the control's whole text (select(), or the focus given on opening): the
// widget shows it selected, so that what the person types next replaces it. Each selection is
// applied once, and again when the window puts a new text into the widget while it stands.
template <class Widget>
void showWholeSelection(const Control& c, Widget* w, bool textChanged) {
    if (!c.isWholeSelected()) return;
    const QVariant applied = w->property("telSelections");
    if (!textChanged && applied.isValid() && applied.toInt() == c.selections()) return;
    w->setProperty("telSelections", c.selections());
    selectWhole(w, c.isReadOnly());
}

// A field the window moves to when the person clicks into it.
class FieldView : public KindView {
public:
    bool mouse(WindowView& v, const Control& c, QObject*, QMouseEvent* e) const override {
        if (e->type() != QEvent::MouseButtonDblClick && v.window().focus() != c.number()) v.focusOn(c.number());
        return false;
    }
};

class EntryView : public FieldView {
public:
    void create(WindowView&, Control& c, Shown& s, QWidget* parent) const override {
        auto* e = new QLineEdit(parent);
        e->setFocusPolicy(Qt::ClickFocus);
        if (c.isUpper()) e->setValidator(new UpperCase(e));
        s.widget = e;
    }
    void sync(WindowView& v, const Control& c, Shown& s, const Layout&) const override {
        auto* e = static_cast<QLineEdit*>(s.widget);
        e->setEchoMode(c.isPassword() ? QLineEdit::Password : QLineEdit::Normal);
        e->setReadOnly(c.isReadOnly());
        const core::Picture pic(c.picture().empty() ? "@s255" : c.picture());
        const int max = pic.valid() && pic.kind() == 's' && pic.width() > 0 ? pic.width() : 32767;
        if (e->maxLength() != max) e->setMaxLength(max);
        e->setAlignment(numericPicture(c.picture()) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        const QString text = q(c.contents());
        const bool changed = e->text() != text;
        if (changed) {
            e->setText(text);
            e->setCursorPosition(caretPosition(v, c, text));
        } else if (v.window().focus() == c.number() && !c.isReadOnly() &&
                   e->cursorPosition() != caretPosition(v, c, text)) {
            e->setCursorPosition(caretPosition(v, c, text));
        }
        showWholeSelection(c, e, changed);
    }
    Place size(const Control& c, const Layout&) const override {
        return {0, 0, std::clamp(pictureWidth(c.picture()) * 4 + 8, 30, 220), 10};
    }
    Flow flow(const Control&) const override { return Flow::Field; }
};

class TextView : public FieldView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override {
        auto* t = new QPlainTextEdit(parent);
        t->setFocusPolicy(Qt::ClickFocus);
        t->setTabChangesFocus(true);
        s.widget = t;
    }
    void sync(WindowView& v, const Control& c, Shown& s, const Layout&) const override {
        auto* t = static_cast<QPlainTextEdit*>(s.widget);
        t->setReadOnly(c.isReadOnly());
        const QString text = q(c.contents());
        const bool changed = t->toPlainText() != text;
        if (changed) {
            t->setPlainText(text);
            QTextCursor cursor = t->textCursor();
            cursor.setPosition(caretPosition(v, c, text));
            t->setTextCursor(cursor);
        }
        showWholeSelection(c, t, changed);
    }
    Place size(const Control&, const Layout&) const override { return {0, 0, 160, 40}; }
    Flow flow(const Control&) const override { return Flow::Field; }
};

// A spin box whose arrows and Up/Down keys step the value through the window.
class SpinView : public FieldView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* spin = new SpinEdit(parent);
        spin->setFocusPolicy(Qt::ClickFocus);
        spin->onStep = [&v, n = c.number()](int steps) {
            v.focusFirst(n);
            for (int i = 0; i < std::abs(steps); ++i) v.pushKey(steps > 0 ? UpKey : DownKey);
        };
        s.widget = spin;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* spin = static_cast<SpinEdit*>(s.widget);
        spin->setReadOnly(c.isReadOnly());
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QString text = q(c.contents());
        if (spin->edit()->text() != text) spin->edit()->setText(text);
    }
    Place size(const Control& c, const Layout&) const override {
        return {0, 0, std::clamp(pictureWidth(c.picture()) * 4 + 18, 40, 200), 12};
    }
    Flow flow(const Control&) const override { return Flow::Field; }
    KeyTo key(const Control&, int code, bool) const override {
        return code == UpKey || code == DownKey ? KeyTo::Window : KeyTo::Widget;
    }
    bool wheel(WindowView&, const Control&, QWheelEvent*) const override { return true; }
};

// Drop lists choose one of their entries; combos and drop combos also take typing.
class ComboView : public FieldView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* box = new QComboBox(parent);
        box->setFocusPolicy(Qt::ClickFocus);
        const bool editable = traits(c.kind()).typing;
        box->setEditable(editable);
        if (editable) box->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(box, &QComboBox::activated, v.top(), [&v, n = c.number(), box, editable](int index) {
            if (!v.window().has(n)) return;
            const auto& items = v.window().control(n).items();
            Input in;
            in.kind = Input::Kind::Type;
            in.control = n;
            if (editable) in.text = box->itemText(index).toStdString();
            else if (index >= 0 && index < static_cast<int>(items.size())) in.text = items[index].text;
            else return;
            v.push(in);
        });
        s.widget = box;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* box = static_cast<QComboBox*>(s.widget);
        QStringList texts;
        for (const auto& i : c.items()) texts << q(i.text);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
        if (texts != shown) {
            box->clear();
            box->addItems(texts);
        }
        if (!box->isEditable()) {
            int index = -1;
            for (int i = 0; i < static_cast<int>(c.items().size()); ++i)
                if (c.items()[i].value == c.contents()) {
                    index = i;
                    break;
                }
            if (box->currentIndex() != index) box->setCurrentIndex(index);
        } else {
            const QString text = q(c.contents());
            if (box->currentText() != text) box->setEditText(text);
            if (box->lineEdit()) box->lineEdit()->setReadOnly(c.isReadOnly());
        }
    }
    Place size(const Control& c, const Layout& l) const override {
        int widest = pictureWidth(c.picture()) * 4;
        for (const auto& i : c.items()) widest = std::max(widest, l.textUnits(i.text));
        return {0, 0, std::clamp(widest + 20, 50, 220), 12};
    }
    Flow flow(const Control&) const override { return Flow::Field; }
    bool wheel(WindowView&, const Control&, QWheelEvent*) const override { return true; }
};

bool isNavigation(int key) {
    switch (key) {
        case UpKey: case DownKey: case PgUpKey: case PgDnKey: case HomeKey: case EndKey: return true;
        default: return false;
    }
}

// A list: its rows are picked with the mouse; the keys that move or locate in it, the wheel
// and its own scroll bar go to the window, which reads further pages for a browse.
class ListView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* list = new ListBox(parent);
        list->setFocusProxy(list->view());
        list->onScrollKey = [&v, n = c.number()](int key) {
            v.focusFirst(n);
            v.pushKey(key);
        };
        // A header click and a thumb let go reach the window as such; it moves the focus first.
        auto listInput = [&v, n = c.number()](Input::Kind kind, int value) {
            Input in;
            in.kind = kind;
            in.control = n;
            in.row = value;
            v.push(in);
        };
        list->onHeader = [listInput](int column) { listInput(Input::Kind::Header, column); };
        list->onThumb = [listInput](int at) { listInput(Input::Kind::Thumb, at); };
        s.widget = list;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout& l) const override {
        static_cast<ListBox*>(s.widget)->show(c, l.units());
    }
    Place size(const Control& c, const Layout&) const override {
        int width = 12;
        for (const auto& col : c.columns()) width += listColumnUnits(col);
        return {0, 0, std::max(width, 100), c.pageRows() * 10 + 12};
    }
    KeyTo key(const Control&, int code, bool printable) const override {
        return isNavigation(code) || printable ? KeyTo::Window : KeyTo::Widget;
    }
    bool mouse(WindowView& v, const Control& c, QObject* receiver, QMouseEvent* e) const override {
        auto* list = static_cast<ListBox*>(v.widgetOf(c.number()));
        if (receiver != list->view()->viewport()) return false;
        if (e->button() != Qt::LeftButton) return true;
        const int row = list->view()->indexAt(e->position().toPoint()).row();
        v.dragRow(row + 1);
        if (row >= 0) {
            Input in;
            in.kind = Input::Kind::PickRow;
            in.control = c.number();
            in.row = row + 1;
            in.twice = e->type() == QEvent::MouseButtonDblClick;
            v.push(in);
        } else if (v.window().focus() != c.number()) {
            v.focusOn(c.number());
        }
        return true;
    }
    bool wheel(WindowView& v, const Control& c, QWheelEvent* e) const override {
        if (!v.window().isUsable(c.number())) return false;
        const int notches = e->angleDelta().y() / 120;
        if (notches == 0) return true;
        v.focusFirst(c.number());
        for (int i = 0; i < std::abs(notches); ++i) v.pushKey(notches > 0 ? UpKey : DownKey);
        return true;
    }
};

class ProgressView : public KindView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        s.widget = bar;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* bar = static_cast<QProgressBar*>(s.widget);
        const int low = static_cast<int>(c.low()), high = static_cast<int>(c.high());
        if (bar->minimum() != low || bar->maximum() != high) bar->setRange(low, std::max(low, high));
        core::Decimal value;
        detail::parseNumber(c.contents(), value);
        const int at = std::clamp(static_cast<int>(value.toInt()), low, std::max(low, high));
        if (bar->value() != at) bar->setValue(at);
    }
    Place size(const Control&, const Layout&) const override { return {0, 0, 120, 10}; }
    Flow flow(const Control&) const override { return Flow::Field; }
};

}  // namespace

KindViews fieldViews() {
    static const EntryView entry;
    static const TextView text;
    static const SpinView spin;
    static const ComboView combo;
    static const ListView list;
    static const ProgressView progress;
    return {
        {Kind::Entry, &entry},     {Kind::Text, &text},      {Kind::Spin, &spin},
        {Kind::DropList, &combo},  {Kind::Combo, &combo},    {Kind::DropCombo, &combo},
        {Kind::List, &list},       {Kind::Progress, &progress},
    };
}

}  // namespace ui::qt
