// What only shows, on Qt: strings (a caption, or a variable through its picture), prompts,
// images, boxes, ellipses and lines, and the frames of groups and options.
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>

#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/Keys.h"
#include "platform/ui/qt/KindView.h"
#include "platform/ui/qt/WindowView.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* label(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

// A string shows its variable (numbers to the right) or, without one, its caption; either,
// given the height of several lines, breaks into them, as a prompt's caption does.
class StringView : public KindView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override { s.widget = label(parent); }
    void sync(WindowView&, const Control& c, Shown& s, const Layout& layout) const override {
        auto* l = static_cast<QLabel*>(s.widget);
        QString text = c.use() ? q(c.contents()) : plainCaption(c.text());
        const bool right = c.use() && numericPicture(c.picture());
        if (right) text = text.trimmed();
        const bool lines = layout.of(c.number()).h >= 2 * ListRowUnits - 2;
        if (l->wordWrap() != lines) l->setWordWrap(lines);
        l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | (lines ? Qt::AlignTop : Qt::AlignVCenter));
        if (l->text() != text) l->setText(text);
    }
    Place size(const Control& c, const Layout& l) const override {
        return {0, 0, c.use() ? std::max(pictureWidth(c.picture()) * 4, 20) : l.textUnits(c.text()) + 2, 10};
    }
    Flow flow(const Control& c) const override { return c.use() ? Flow::Field : Flow::Label; }
};

class PromptView : public KindView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override { s.widget = label(parent); }
    void sync(WindowView&, const Control& c, Shown& s, const Layout& layout) const override {
        auto* l = static_cast<QLabel*>(s.widget);
        const QString text = plainCaption(c.text());
        // a prompt given the height of several lines breaks its text into them
        const bool lines = layout.of(c.number()).h >= 2 * ListRowUnits - 2;
        if (l->wordWrap() != lines) l->setWordWrap(lines);
        l->setAlignment(Qt::AlignLeft | (lines ? Qt::AlignTop : Qt::AlignVCenter));
        if (l->text() != text) l->setText(text);
    }
    Place size(const Control& c, const Layout& l) const override { return {0, 0, l.textUnits(c.text()) + 2, 10}; }
    Flow flow(const Control&) const override { return Flow::Label; }
};

// What may lie under other controls: pictures, shapes and the frames of containers.
bool isBackdrop(Kind k) {
    return k == Kind::Image || k == Kind::Box || k == Kind::Line || k == Kind::Ellipse || k == Kind::Group ||
           k == Kind::Option || k == Kind::Sheet || k == Kind::Tab;
}

// An image declared without a size takes the picture's own.
class ImageView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        // a picture is a background: it goes under the controls declared before it beside it
        // (a key of a keyboard declared before the keyboard's picture stays in sight)
        for (const Control* o : v.window().controls()) {
            if (o->number() >= c.number()) break;
            if (o->parent() != c.parent() || isBackdrop(o->kind())) continue;
            QWidget* other = v.widgetOf(o->number());
            if (!other || other->parentWidget() != parent) continue;
            l->stackUnder(other);
            break;
        }
        s.widget = l;
    }
    QRect rect(const Shown& s, const Place& p, QRect r) const override {
        if (p.w == 0 || p.h == 0) {
            const QPixmap pm = static_cast<const QLabel*>(s.widget)->pixmap();
            if (!pm.isNull()) r.setSize(pm.size());
        }
        return r;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout& layout) const override {
        auto* l = static_cast<QLabel*>(s.widget);
        if (l->property("telFile").toString() == q(c.text())) return;
        l->setProperty("telFile", q(c.text()));
        const Place p = layout.of(c.number());
        const QRect r = layout.units().rect(p.x, p.y, p.w, p.h);
        // a drawing is drawn at the control's size (at its own when the window gives none)
        const QSize size = p.w && p.h ? r.size() * l->devicePixelRatioF() : QSize();
        l->setPixmap(imagePixmap(imageFile(c.text()), size));
        if ((p.w == 0 || p.h == 0) && !l->pixmap().isNull()) l->resize(l->pixmap().size());
    }
    Place size(const Control&, const Layout&) const override { return {0, 0, 40, 40}; }
};

// Boxes, ellipses and lines; their colours come with the control's style.
class ShapeView : public KindView {
public:
    void create(WindowView&, Control& c, Shown& s, QWidget* parent) const override {
        s.widget = new Shape(parent, c.kind());
    }
    void sync(WindowView&, const Control&, Shown&, const Layout&) const override {}
};

// A group or option: a titled frame, or an invisible one that lets clicks through.
class GroupView : public KindView {
public:
    void create(WindowView&, Control& c, Shown& s, QWidget* parent) const override {
        if (!c.text().empty()) {
            s.widget = new QGroupBox(parent);
        } else {
            s.widget = new QWidget(parent);
            s.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        if (auto* g = qobject_cast<QGroupBox*>(s.widget)) {
            const QString title = plainCaption(c.text());
            if (g->title() != title) g->setTitle(title);
        }
    }
    Flow flow(const Control&) const override { return Flow::Group; }
};

}  // namespace

KindViews staticViews() {
    static const StringView string;
    static const PromptView prompt;
    static const ImageView image;
    static const ShapeView shape;
    static const GroupView group;
    return {
        {Kind::String, &string}, {Kind::Prompt, &prompt}, {Kind::Image, &image},  {Kind::Box, &shape},
        {Kind::Ellipse, &shape}, {Kind::Line, &shape},    {Kind::Group, &group},  {Kind::Option, &group},
    };
}

}  // namespace ui::qt
