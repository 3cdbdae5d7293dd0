// What the person presses, on Qt: buttons, check boxes, radio buttons and regions. A click is
// handed to the window as a press; the window decides what it changes. Their keys (Space,
// arrows) go to the window, which owns the focus.
#include <QCheckBox>
#include <QMainWindow>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/Keys.h"
#include "platform/ui/qt/KindView.h"
#include "platform/ui/qt/WindowView.h"

namespace ui::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Sets a button's caption with its access key underlined, leaving the key to the window.
void setCaption(QAbstractButton* b, const std::string& text) {
    const QString t = q(text);
    if (b->text() == t) return;
    b->setText(t);
    b->setShortcut(QKeySequence());
}

// A button of any kind that the window presses when it is clicked.
template <class B>
B* pressable(WindowView& v, const Control& c, QWidget* parent) {
    auto* b = new B(parent);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QAbstractButton::clicked, v.top(), [&v, n = c.number()] { v.press(n); });
    return b;
}

class ButtonView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* b = pressable<QPushButton>(v, c, parent);
        b->setAutoDefault(false);
        s.widget = b;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout& layout) const override {
        auto* b = static_cast<QPushButton*>(s.widget);
        setCaption(b, c.text());
        if (b->property("telIcon").toString() != q(c.icon())) {
            b->setProperty("telIcon", q(c.icon()));
            b->setIcon(fileIcon(c.icon()));
        }
        // a button that is only a picture shows it as large as the button allows
        if (!b->icon().isNull() && plainCaption(c.text()).isEmpty()) {
            const Place p = layout.of(c.number());
            const QRect r = layout.units().rect(p.x, p.y, p.w, p.h);
            const int side = std::max(16, std::min(r.width(), r.height()) - 8);
            if (b->iconSize() != QSize(side, side)) b->setIconSize(QSize(side, side));
        }
        if (b->isDefault() != c.isDefault()) b->setDefault(c.isDefault());
    }
    Place size(const Control& c, const Layout& l) const override {
        if (plainCaption(c.text()).isEmpty()) return {0, 0, 16, 14};
        return {0, 0, std::max(l.textUnits(c.text()) + 14, 45), 14};
    }
    Flow flow(const Control&) const override { return Flow::Button; }
    KeyTo key(const Control&, int, bool) const override { return KeyTo::Window; }
};

class CheckView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        s.widget = pressable<QCheckBox>(v, c, parent);
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* b = static_cast<QCheckBox*>(s.widget);
        setCaption(b, c.text());
        if (b->isChecked() != c.isChecked()) b->setChecked(c.isChecked());
    }
    Place size(const Control& c, const Layout& l) const override { return {0, 0, l.textUnits(c.text()) + 16, 10}; }
    KeyTo key(const Control&, int, bool) const override { return KeyTo::Window; }
};

// A radio button shows itself chosen when its option holds its value.
class RadioView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* b = pressable<QRadioButton>(v, c, parent);
        b->setAutoExclusive(false);
        s.widget = b;
    }
    void sync(WindowView& v, const Control& c, Shown& s, const Layout&) const override {
        auto* b = static_cast<QRadioButton*>(s.widget);
        setCaption(b, c.text());
        const Window& w = v.window();
        bool chosen = false;
        for (int o = c.parent(); o; o = w.control(o).parent()) {
            if (w.control(o).kind() != Kind::Option) continue;
            chosen = w.control(o).contents() == c.value();
            break;
        }
        if (b->isChecked() != chosen) b->setChecked(chosen);
    }
    Place size(const Control& c, const Layout& l) const override { return {0, 0, l.textUnits(c.text()) + 16, 10}; }
    KeyTo key(const Control&, int, bool) const override { return KeyTo::Window; }
};

// An area of the window that a click presses. A region with a caption shows it, so that an area
// meant to lie over a picture can still be found where the picture is missing.
class RegionView : public KindView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        // the caption to the right, clear of a picture at the left of the area
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setIndent(4);
        l->setCursor(Qt::PointingHandCursor);
        s.widget = l;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* l = static_cast<QLabel*>(s.widget);
        const QString text = plainCaption(c.text());
        if (l->text() == text) return;
        l->setText(text);
        l->setFrameStyle(text.isEmpty() ? QFrame::NoFrame : QFrame::Panel | QFrame::Raised);
    }
    Place size(const Control&, const Layout&) const override { return {0, 0, 20, 20}; }
    bool mouse(WindowView& v, const Control& c, QObject*, QMouseEvent* e) const override {
        if (e->button() == Qt::LeftButton && e->type() != QEvent::MouseButtonDblClick) v.press(c.number());
        return true;
    }
};

}  // namespace

KindViews buttonViews() {
    static const ButtonView button;
    static const CheckView check;
    static const RadioView radio;
    static const RegionView region;
    return {{Kind::Button, &button}, {Kind::Check, &check}, {Kind::Radio, &radio}, {Kind::Region, &region}};
}

}  // namespace ui::qt
