// The window audit: what is wrong with a window as drawn, and the exploration of the states a
// person reaches from each window a run shows.
#include "tests/support/audit/WindowAudit.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/core/ErrorManager.h"
#include "platform/core/Picture.h"
#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/Keys.h"
#include "platform/ui/qt/KindView.h"
#include "platform/ui/qt/Layout.h"
#include "platform/ui/qt/WindowView.h"
#include "tests/support/LaptopScreen.h"

namespace testsupport {

QApplication& laptopApplication() { return laptop("window_audit"); }

namespace audit {

namespace {

using ui::Kind;

bool isBackground(Kind k) {
    return k == Kind::Image || k == Kind::Region || k == Kind::Box || k == Kind::Line || k == Kind::Ellipse;
}

bool isEntry(Kind k) {
    return k == Kind::Entry || k == Kind::Spin || k == Kind::DropList || k == Kind::Combo || k == Kind::DropCombo ||
           k == Kind::Text;
}

std::string nameOf(const ui::Control& c) {
    return c.name().empty() ? "control " + std::to_string(c.number()) : c.name();
}

struct Item {
    const ui::Control* control;
    QWidget* widget;
    QRect rect;  // in the window's coordinates
};

bool isContainer(const Item& i) {
    const Kind k = i.control->kind();
    return k == Kind::Group || k == Kind::Option || k == Kind::Sheet;
}

// A group drawn with a frame and a caption.
QGroupBox* titledBox(const Item& g) {
    auto* box = qobject_cast<QGroupBox*>(g.widget);
    return box && !box->title().isEmpty() ? box : nullptr;
}

// The part of a container that nothing may cover: a group's caption, a sheet's tabs.
QRect headOf(const Item& g) {
    if (auto* box = titledBox(g)) {
        const QFontMetrics fm(box->font());
        return QRect(g.rect.x(), g.rect.y(), std::min(g.rect.width(), fm.horizontalAdvance(box->title()) + 16),
                     fm.height());
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(g.widget)) {
        QTabBar* bar = tabs->tabBar();
        return QRect(bar->mapTo(g.widget->window(), QPoint(0, 0)), bar->size());
    }
    return {};
}

// What lies inside a titled group's frame line, in the window's coordinates (null without one):
// its caption's row and its lines are outside.
QRect insideFrameOf(const Item& g) {
    QGroupBox* box = titledBox(g);
    if (!box) return {};
    return box->contentsRect().adjusted(-2, -2, 2, 2).translated(g.rect.topLeft());
}

// The width a caption needs in its control, in pixels (0 for what shows no caption).
int captionNeeds(const Item& i) {
    const ui::Control& c = *i.control;
    if (auto* b = qobject_cast<QPushButton*>(i.widget)) {
        if (b->text().isEmpty()) return 0;
        const QFontMetrics fm(b->font());
        // the text inside the button's frame with a little room on each side
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return fm.horizontalAdvance(ui::qt::plainCaption(b->text().toStdString())) + icon + 2 * frame + 4;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(i.widget)) {  // check boxes and radio buttons
        if (b->text().isEmpty()) return 0;
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QFontMetrics fm(b->font());
        const bool radio = c.kind() == Kind::Radio;
        const int indicator =
            b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &opt, b);
        const int spacing = b->style()->pixelMetric(
            radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &opt, b);
        return indicator + spacing + fm.horizontalAdvance(ui::qt::plainCaption(b->text().toStdString()));
    }
    if (auto* box = qobject_cast<QGroupBox*>(i.widget)) {
        if (box->title().isEmpty()) return 0;
        return QFontMetrics(box->font()).horizontalAdvance(box->title()) + 16;
    }
    if (auto* l = qobject_cast<QLabel*>(i.widget)) {
        // fixed captions only: what a variable shows is its picture's business
        if (c.kind() != Kind::Prompt && c.kind() != Kind::String) return 0;
        if (!c.picture().empty() || l->text().isEmpty()) return 0;
        if (l->wordWrap())  // a caption in lines needs their height
            return l->heightForWidth(l->width()) > l->height() + 1 ? l->width() + 2 : 0;
        return QFontMetrics(l->font()).horizontalAdvance(l->text()) + 2 * l->margin();
    }
    return 0;
}

// A variable of the program (a local, a global), not a field of a table.
bool programVariable(const ui::Control& c) {
    for (const char* prefix : {"?LOC:", "?GLO:", "?DCT:"})
        if (c.name().rfind(prefix, 0) == 0) return true;
    return false;
}

// The width the longest value of a display string needs. A table's field may hold any text of
// its picture's width: as many average characters as a text picture holds, as many digits as
// any other. A variable of the program holds what the program puts there: the value it shows.
int longestValueNeeds(const Item& i) {
    const ui::Control& c = *i.control;
    if (c.kind() != Kind::String || !c.use()) return 0;
    if (programVariable(c)) {
        const auto* l = qobject_cast<QLabel*>(i.widget);
        return l && !l->wordWrap() ? QFontMetrics(l->font()).horizontalAdvance(l->text()) : 0;
    }
    if (c.picture().empty()) return 0;
    const core::Picture p(c.picture());
    if (!p.valid() || p.width() <= 0) return 0;
    const QFontMetricsF fm(i.widget->font());
    const double each =
        p.kind() == 's'
            ? fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0
            : fm.horizontalAdvance(QLatin1Char('0'));
    return static_cast<int>(std::ceil(each * p.width()));
}

// A control that reads as a caption of what stands beside or below it.
bool isCaption(const Item& i) {
    const ui::Control& c = *i.control;
    switch (c.kind()) {
        case Kind::Prompt: return !c.text().empty();
        case Kind::String: return !c.use() && !c.text().empty();
        case Kind::Check:
        case Kind::Radio: return !c.text().empty();
        default: return false;
    }
}

bool overlaps(const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.width() > 1 && both.height() > 1;
}

// Nothing but backgrounds and containers lies in `band` (other than `a` and `b`).
bool clear(const std::vector<Item>& items, const QRect& band, const Item& a, const Item& b) {
    if (band.width() <= 1 || band.height() <= 1) return true;
    for (const Item& x : items) {
        if (x.control == a.control || x.control == b.control) continue;
        if (isBackground(x.control->kind()) || isContainer(x)) continue;
        if (overlaps(x.rect, band)) return false;
    }
    return true;
}

// `c` stands on the row of `e`, to its left, with nothing between them.
bool beside(const std::vector<Item>& items, const Item& c, const Item& e) {
    const int middle = c.rect.center().y();
    if (middle < e.rect.top() - 2 || middle > e.rect.bottom() + 2) return false;
    if (c.rect.left() >= e.rect.left() || c.rect.right() > e.rect.left() + 2) return false;
    const QRect band(QPoint(c.rect.right() + 1, std::min(c.rect.top(), e.rect.top())),
                     QPoint(e.rect.left() - 1, std::max(c.rect.bottom(), e.rect.bottom())));
    return clear(items, band, c, e);
}

// `c` stands just above `e` (half a line between them at most), over part of it, with nothing
// between them.
bool above(const std::vector<Item>& items, const Item& c, const Item& e) {
    if (c.rect.bottom() > e.rect.top() + 2 || e.rect.top() - c.rect.bottom() > c.rect.height() * 3 / 2) return false;
    if (c.rect.left() >= e.rect.right() || e.rect.left() >= c.rect.right()) return false;
    const QRect band(QPoint(std::max(c.rect.left(), e.rect.left()), c.rect.bottom() + 1),
                     QPoint(std::min(c.rect.right(), e.rect.right()), e.rect.top() - 1));
    return clear(items, band, c, e);
}

// The tab a control lies on (0: on none).
int tabOf(ui::Window& w, const ui::Control& c) {
    for (int p = c.parent(); p; p = w.control(p).parent())
        if (w.control(p).kind() == Kind::Tab) return p;
    return 0;
}

// Overlaps, frames, cut captions, empty buttons and pictures over controls.
void lookAtOverlaps(const std::vector<Item>& items, std::set<std::string>& faults) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (const int needs = captionNeeds(a); needs > a.widget->width() + 1)
            faults.insert("the caption of " + nameOf(*a.control) + " is cut: it needs " + std::to_string(needs) +
                          " pixels and has " + std::to_string(a.widget->width()));
        // a string in lines holds as much as its lines do
        const auto* label = qobject_cast<QLabel*>(a.widget);
        const int lines = label && label->wordWrap()
                              ? std::max(1, a.widget->height() / QFontMetrics(a.widget->font()).lineSpacing())
                              : 1;
        if (const int needs = longestValueNeeds(a); needs > a.widget->width() * lines + 1)
            faults.insert("the display string " + nameOf(*a.control) + " is narrower than " +
                          (programVariable(*a.control) ? std::string("the value it shows")
                                                       : "the longest value of " + a.control->picture()) +
                          ": it needs " + std::to_string(needs) + " pixels and has " +
                          std::to_string(a.widget->width() * lines));
        if (auto* b = qobject_cast<QPushButton*>(a.widget); b && b->text().isEmpty() && b->icon().isNull())
            faults.insert(nameOf(*a.control) + " is a button that shows neither a caption nor a picture");
        if (a.control->kind() == Kind::Image) {
            // a picture lies under what it is the background of
            const QObjectList& stack = a.widget->parentWidget()->children();
            for (const Item& b : items) {
                if (isBackground(b.control->kind()) || isContainer(b)) continue;
                if (b.widget->parentWidget() != a.widget->parentWidget() || !(a.rect & b.rect).isValid()) continue;
                if (stack.indexOf(a.widget) > stack.indexOf(b.widget))
                    faults.insert(nameOf(*b.control) + " is hidden under the picture " + nameOf(*a.control));
            }
        }
        if (isBackground(a.control->kind())) continue;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (isBackground(b.control->kind())) continue;
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
            if (!overlaps(a.rect, b.rect)) continue;
            if (isContainer(a) || isContainer(b)) {
                const Item& g = isContainer(a) && (a.rect.contains(b.rect) || !isContainer(b)) ? a : b;
                const Item& o = &g == &a ? b : a;
                if (isContainer(g) && g.rect.contains(o.rect)) {
                    if (isContainer(o)) continue;
                    if (overlaps(headOf(g), o.rect)) {
                        faults.insert(nameOf(*o.control) + " covers the caption of " + nameOf(*g.control));
                        continue;
                    }
                    const QRect inside = insideFrameOf(g);
                    if (!inside.isNull() && !inside.contains(o.rect))
                        faults.insert(nameOf(*o.control) + " lies on the frame line of " + nameOf(*g.control));
                    continue;
                }
                faults.insert(nameOf(*o.control) + " crosses the frame of " + nameOf(*g.control));
                continue;
            }
            faults.insert(nameOf(*a.control) + " and " + nameOf(*b.control) + " lie over each other");
        }
    }
}

// Controls cut by the window's edge, and sheets whose tabs do not all show.
void lookAtEdges(const std::vector<Item>& items, QMainWindow* top, std::set<std::string>& faults) {
    for (const Item& a : items) {
        QRect seen = a.rect;
        for (QWidget* p = a.widget->parentWidget(); p; p = p->parentWidget()) {
            seen &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
            if (p == top) break;
        }
        if (seen.width() < a.rect.width() - 1 || seen.height() < a.rect.height() - 1)
            faults.insert(nameOf(*a.control) + " is cut by the window's edge");
        if (auto* tabs = qobject_cast<QTabWidget*>(a.widget)) {
            const QTabBar* bar = tabs->tabBar();
            for (int t = 0; t < bar->count(); ++t)
                if (bar->isTabVisible(t) && !bar->rect().contains(bar->tabRect(t))) {
                    faults.insert("not every tab of " + nameOf(*a.control) +
                                  " shows: the person scrolls the tabs to reach \"" +
                                  ui::qt::plainCaption(bar->tabText(t).toStdString()).toStdString() + "\"");
                    break;
                }
        }
    }
}

// `b` stands straight below `a`, their left edges in line, with nothing between them.
bool below(const std::vector<Item>& items, const Item& a, const Item& b) {
    if (std::abs(a.rect.left() - b.rect.left()) > 4) return false;
    if (a.rect.bottom() > b.rect.top() + 2 || b.rect.top() - a.rect.bottom() > a.rect.height()) return false;
    const QRect band(QPoint(b.rect.left(), a.rect.bottom() + 1),
                     QPoint(std::min(a.rect.right(), b.rect.right()), b.rect.top() - 1));
    return clear(items, band, a, b);
}

// `b` stands on the row of `a` (their middles on one line), on either side.
bool onRow(const Item& a, const Item& b) {
    const int middle = b.rect.center().y();
    return middle >= a.rect.top() && middle <= a.rect.bottom() && !overlaps(a.rect, b.rect);
}

// Prompts away from their entries, and entries without a caption. An entry reads as captioned
// by its own prompt beside or above it, by another caption there (a heading, a check box's
// text; not the prompt of another entry), by a caption the data gives just before it (a display
// string), by a titled group around it, by a caption or a
// captioned entry on its row (the two parts of an address, a name with its length), or as the
// next of a column of entries whose first is captioned (a list of names).
void lookAtPrompts(ui::Window& w, const std::vector<Item>& items, std::set<std::string>& faults) {
    std::map<int, const Item*> shown;
    for (const Item& i : items) shown[i.control->number()] = &i;
    std::set<int> named, ownPrompts;
    const std::vector<ui::Control*> all = w.controls();
    for (std::size_t k = 0; k + 1 < all.size(); ++k) {
        const ui::Control& p = *all[k];
        const ui::Control& e = *all[k + 1];
        if (p.kind() != Kind::Prompt || p.text().empty() || !isEntry(e.kind())) continue;
        ownPrompts.insert(p.number());
        const auto sp = shown.find(p.number());
        const auto se = shown.find(e.number());
        const bool pShown = sp != shown.end(), eShown = se != shown.end();
        // each on a tab of its own is a matter of the tab looked at
        if (tabOf(w, p) != tabOf(w, e)) continue;
        if (pShown && !eShown && w.isShown(p.number()) && !w.isShown(e.number()))
            faults.insert("the prompt " + nameOf(p) + " shows without its entry " + nameOf(e));
        if (!pShown || !eShown) continue;
        named.insert(e.number());  // a prompt away from its entry is told once, below
        if (!beside(items, *sp->second, *se->second) && !above(items, *sp->second, *se->second))
            faults.insert("the prompt " + nameOf(p) + " stands neither beside nor above its entry " + nameOf(e));
    }
    std::vector<const Item*> entries;
    for (const Item& e : items)
        if (isEntry(e.control->kind())) entries.push_back(&e);
    for (const Item* e : entries) {
        if (named.count(e->control->number())) continue;
        for (const Item& c : items) {
            if (&c == e) continue;
            const bool caption = isCaption(c) && !ownPrompts.count(c.control->number());
            // a caption the data gives: a variable shown just before the entry
            const auto* shows = qobject_cast<QLabel*>(c.widget);
            const bool given = c.control->kind() == Kind::String && c.control->use() && shows &&
                               !shows->text().trimmed().isEmpty();
            if ((caption && (beside(items, c, *e) || above(items, c, *e))) || (given && beside(items, c, *e)) ||
                (titledBox(c) && c.control->kind() != Kind::Sheet && c.rect.contains(e->rect))) {
                named.insert(e->control->number());
                break;
            }
        }
    }
    for (const Item* e : entries) {
        if (named.count(e->control->number())) continue;
        const int tab = tabOf(w, *e->control);
        for (const Item& c : items)
            if (isCaption(c) && tabOf(w, *c.control) == tab && onRow(*e, c)) {
                named.insert(e->control->number());
                break;
            }
    }
    // rows and columns of entries take the caption of their first
    for (bool more = true; more;) {
        more = false;
        for (const Item* e : entries) {
            if (named.count(e->control->number())) continue;
            for (const Item* other : entries)
                if (other != e && named.count(other->control->number()) &&
                    ((onRow(*e, *other) && tabOf(w, *e->control) == tabOf(w, *other->control)) ||
                     below(items, *other, *e))) {
                    named.insert(e->control->number());
                    more = true;
                    break;
                }
        }
    }
    for (const Item* e : entries)
        if (!named.count(e->control->number()))
            faults.insert(nameOf(*e->control) + " has no caption beside or above it");
}

// Pictures and boxes whose controls are all hidden (a caption alone frames nothing).
void lookAtEmptyBoxes(ui::Window& w, ui::qt::WindowView& view, const std::vector<Item>& items,
                      std::set<std::string>& faults) {
    QMainWindow* top = view.top();
    for (const Item& b : items) {
        const Kind k = b.control->kind();
        if (k != Kind::Image && k != Kind::Box) continue;
        const int tab = tabOf(w, *b.control);
        int framed = 0, shownOnIt = 0;
        for (ui::Control* c : w.controls()) {
            if (c == b.control || isBackground(c->kind()) || c->isContainer()) continue;
            // its caption names what it frames and counts for nothing on its own
            if (c->kind() == Kind::Prompt || (c->kind() == Kind::String && !c->use())) continue;
            if (tabOf(w, *c) != tab) continue;
            QWidget* widget = view.widgetOf(c->number());
            if (!widget || widget->isWindow()) continue;
            const QRect r(widget->mapTo(top, QPoint(0, 0)), widget->size());
            if (r.isEmpty() || !b.rect.contains(r)) continue;
            ++framed;
            if (widget->isVisibleTo(top)) ++shownOnIt;
        }
        if (framed > 0 && shownOnIt == 0)
            faults.insert("the box " + nameOf(*b.control) + " shows with nothing in it: what it frames is hidden");
    }
}

// Menus offered whose entries are all hidden (the Qt screen offers none: this keeps it so).
bool holdsSomething(ui::Window& w, const ui::Control& menu) {
    for (ui::Control* c : w.controls()) {
        if (c->parent() != menu.number() || c->isHidden()) continue;
        if (c->kind() == Kind::Item && !c->text().empty() && c->text() != "-") return true;
        if (c->kind() == Kind::Menu && holdsSomething(w, *c)) return true;
    }
    return false;
}

void lookAtMenus(ui::Window& w, ui::qt::WindowView& view, std::set<std::string>& faults) {
    for (ui::Control* c : w.controls()) {
        if (c->kind() != Kind::Menu) continue;
        const ui::qt::Shown* s = view.shown(c->number());
        if (!s || !s->action || !s->action->isVisible()) continue;
        bool declared = false;
        for (ui::Control* e : w.controls())
            if (e->parent() == c->number()) declared = true;
        if (declared && !holdsSomething(w, *c))
            faults.insert("the menu " + nameOf(*c) + " is offered with every entry hidden");
    }
}

// What is wrong with the window as drawn now (the controls of the sheets' chosen tabs).
void lookAtControls(ui::Window& w, ui::qt::WindowView& view, std::set<std::string>& faults) {
    QMainWindow* top = view.top();
    std::vector<Item> items;
    for (ui::Control* c : w.controls()) {
        QWidget* widget = view.widgetOf(c->number());
        if (!widget || widget->isWindow() || !widget->isVisibleTo(top)) continue;
        const QRect r(widget->mapTo(top, QPoint(0, 0)), widget->size());
        if (r.isEmpty()) continue;
        items.push_back({c, widget, r});
    }
    lookAtOverlaps(items, faults);
    lookAtEdges(items, top, faults);
    lookAtPrompts(w, items, faults);
    lookAtEmptyBoxes(w, view, items, faults);
}

// What the person sees of the window now: the controls shown, their texts and places, and the
// values its strings show.
std::string drawn(ui::Window& w) {
    std::string key = w.title() + "|" + std::to_string(w.width()) + "x" + std::to_string(w.height());
    for (ui::Control* c : w.controls()) {
        if (!w.isShown(c->number())) continue;
        key += "|" + std::to_string(c->number()) + ":" + c->text() + ":" + c->icon() + ":" + std::to_string(c->x()) +
               "," + std::to_string(c->y()) + "," + std::to_string(c->width()) + "," + std::to_string(c->height());
        if (c->kind() == Kind::String && c->use()) key += ":" + c->contents();
    }
    return key;
}

// Everything wrong with the window as it stands on `view`, each tab of each sheet looked at once
// in each state (`drawnBefore` keeps what was looked at).
void faultsOn(ui::Window& w, ui::qt::WindowView& view, std::set<std::string>& faults,
              std::set<std::string>& drawnBefore) {
    auto shipped = [&](const std::string& name, const std::string& what) {
        if (!name.empty() && ui::qt::imageFile(name).isEmpty())
            faults.insert(what + " names the picture \"" + name + "\", which is not shipped");
    };
    shipped(w.icon(), "the window");
    for (ui::Control* c : w.controls()) {
        if (c->kind() == Kind::Image) shipped(c->text(), nameOf(*c));
        shipped(c->icon(), nameOf(*c));
    }

    view.sync();
    QApplication::processEvents();
    // the design's size (its display percentage of it): a smaller font means it did not fit
    const double design = (w.fontSize() > 0 ? w.fontSize() : 9) *
                          (w.displayPercent() >= 1 && w.displayPercent() <= 100 ? w.displayPercent() : 100) / 100.0;
    if (view.top()->font().pointSizeF() < design - 0.01)
        faults.insert("the window does not fit a 1366x768 screen at its design size");
    lookAtMenus(w, view, faults);

    // TEL_WINDOW_PICTURES names a folder for a picture of each window looked at, to see by eye
    const QString pictures = qEnvironmentVariable("TEL_WINDOW_PICTURES");
    auto keepPicture = [&] {
        if (pictures.isEmpty()) return;
        QDir().mkpath(pictures);
        QString name = QString::fromStdString(w.title()).trimmed();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        static int picture = 0;
        view.top()->grab().save(
            QDir(pictures).filePath(QStringLiteral("%1-%2.png").arg(name).arg(picture++, 5, 10, QLatin1Char('0'))));
    };
    auto lookNow = [&] {
        if (!drawnBefore.insert(drawn(w)).second) return;
        view.sync();
        QApplication::processEvents();
        lookAtControls(w, view, faults);
        keepPicture();
    };
    lookNow();
    for (ui::Control* sheet : w.controls()) {
        if (sheet->kind() != Kind::Sheet || sheet->isHidden()) continue;
        const int chosen = sheet->choice();
        int tab = 0;
        for (ui::Control* t : w.controls()) {
            if (t->parent() != sheet->number() || t->kind() != Kind::Tab) continue;
            ++tab;
            if (t->isHidden()) continue;
            sheet->choice(tab);
            lookNow();
        }
        sheet->choice(chosen);
    }
    view.sync();
}

}  // namespace

std::set<std::string> faultsOf(ui::Window& w) {
    laptopApplication();
    ui::qt::WindowView view(w, nullptr);
    view.top()->show();
    std::set<std::string> faults, drawnBefore;
    faultsOn(w, view, faults, drawnBefore);
    return faults;
}

}  // namespace audit

// ---- Exploring ------------------------------------------------------------------------------

namespace {

using ui::Kind;

// Hidden or disabled, itself or what holds it (whichever tab is chosen).
bool outOfReach(ui::Window& w, const ui::Control& c) {
    for (const ui::Control* p = &c; p; p = p->parent() ? &w.control(p->parent()) : nullptr)
        if (p->isHidden() || p->isDisabled()) return true;
    return false;
}

std::size_t shownCount(ui::Window& w) {
    std::size_t n = 0;
    for (ui::Control* c : w.controls()) {
        bool hidden = false;
        for (const ui::Control* p = c; p && !hidden; p = p->parent() ? &w.control(p->parent()) : nullptr)
            hidden = p->isHidden();
        if (!hidden) ++n;
    }
    return n;
}

int optionOf(ui::Window& w, const ui::Control& c) {
    for (int p = c.parent(); p; p = w.control(p).parent())
        if (w.control(p).kind() == Kind::Option) return p;
    return 0;
}

ui::Input press(int control) {
    ui::Input in;
    in.kind = ui::Input::Kind::Press;
    in.control = control;
    return in;
}

// The presses that bring forward the tabs a control lies on, the outermost first.
std::vector<ui::Input> tabsTo(ui::Window& w, const ui::Control& c) {
    std::vector<ui::Input> out;
    for (int p = c.parent(); p; p = w.control(p).parent()) {
        const ui::Control& tab = w.control(p);
        if (tab.kind() != Kind::Tab || !tab.parent()) continue;
        const ui::Control& sheet = w.control(tab.parent());
        int index = 0, n = 0;
        for (ui::Control* t : w.controls())
            if (t->parent() == sheet.number() && t->kind() == Kind::Tab) {
                ++n;
                if (t == &tab) index = n;
            }
        if (sheet.choice() != index) out.insert(out.begin(), press(tab.number()));
    }
    return out;
}

}  // namespace

// A choice tried: a check box pressed, a radio or a drop list's entry chosen.
struct Choice {
    int control = 0;
    std::string value;  // what a radio's option or a drop list holds after it
};

struct WindowAudit::Exploration {
    std::deque<ui::Input> pending;  // what is still to be done, in order
    bool deciding = false;          // a choice was made: keep it or undo it at the next wait
    Choice undo;                    // what undoes it
    std::size_t before = 0;         // controls shown before it
    std::set<std::pair<int, std::string>> tried;
    std::vector<Choice> kept;   // what undoes each choice kept
    std::map<int, int> sheets;  // the tab each sheet showed when the exploration began
    bool restored = false;
    bool done = false;
    bool closes = false;  // opened by a choice in another window: closed once explored
    int closing = 0;
    int choices = 0;
};

namespace {

constexpr int MostChoices = 400;

// The inputs that make a choice: the tabs brought forward, the press or the entry chosen.
std::vector<ui::Input> inputsFor(ui::Window& w, const Choice& ch) {
    if (!w.has(ch.control)) return {};
    const ui::Control& c = w.control(ch.control);
    if (outOfReach(w, c) || c.isReadOnly()) return {};
    std::vector<ui::Input> out = tabsTo(w, c);
    if (c.kind() == Kind::DropList) {
        ui::Input type;
        type.kind = ui::Input::Kind::Type;
        type.control = c.number();
        for (const ui::ListItem& item : c.items())
            if (item.value == ch.value) type.text = item.text;
        out.push_back(type);
        ui::Input tab;
        tab.kind = ui::Input::Kind::Key;
        tab.key = ui::TabKey;
        out.push_back(tab);  // leaving it accepts it
    } else {
        out.push_back(press(c.number()));
    }
    return out;
}

// The next choice not tried yet, and what undoes it.
bool nextChoice(ui::Window& w, std::set<std::pair<int, std::string>>& tried, const std::set<std::string>& leftAlone,
                Choice& choice, Choice& undo) {
    for (ui::Control* c : w.controls()) {
        if (outOfReach(w, *c) || c->isReadOnly() || leftAlone.count(c->name())) continue;
        switch (c->kind()) {
            case Kind::Check:
                if (!tried.insert({c->number(), ""}).second) continue;
                choice = undo = {c->number(), ""};
                return true;
            case Kind::Radio: {
                const int option = optionOf(w, *c);
                if (!option || outOfReach(w, w.control(option))) continue;
                const std::string was = w.control(option).contents();
                if (was == c->value() || !tried.insert({c->number(), ""}).second) continue;
                choice = {c->number(), c->value()};
                undo = {0, was};
                for (ui::Control* r : w.controls())
                    if (r->kind() == Kind::Radio && optionOf(w, *r) == option && r->value() == was)
                        undo.control = r->number();
                return true;
            }
            case Kind::DropList:
                for (const ui::ListItem& item : c->items()) {
                    if (item.value == c->contents() || !tried.insert({c->number(), item.value}).second) continue;
                    choice = {c->number(), item.value};
                    undo = {c->number(), c->contents()};
                    return true;
                }
                continue;
            default: continue;
        }
    }
    return false;
}

}  // namespace

WindowAudit::WindowAudit(ui::HeadlessScreen& screen, bool explore) : screen_(screen), explore_(explore) {
    laptopApplication();
    screen.watch([this](ui::Window& w) { return watch(w); });
}

WindowAudit::~WindowAudit() {
    screen_.watch({});
    views_.clear();
}

WindowAudit& WindowAudit::leaveAlone(std::string control) {
    leftAlone_.insert(std::move(control));
    return *this;
}

WindowAudit& WindowAudit::untitled(std::string procedure) {
    untitled_.insert(std::move(procedure));
    return *this;
}

ui::qt::WindowView& WindowAudit::viewOf(ui::Window& w) {
    // the views of windows closed since go with them
    for (auto it = views_.begin(); it != views_.end();)
        it = screen_.opening(*it->first.first) == it->first.second ? std::next(it) : views_.erase(it);
    const Opening key{&w, screen_.opening(w)};
    auto& view = views_[key];
    if (!view) {
        view = std::make_unique<ui::qt::WindowView>(w, nullptr);
        view->top()->show();
    }
    return *view;
}

void WindowAudit::look(ui::Window& w) {
    seen_.insert(w.title());
    std::string state = w.title();
    for (const ui::Control* c : w.controls()) state += "|" + std::to_string(c->isHidden()) + c->text() + c->icon();
    if (!states_.insert(state).second) return;
    std::set<std::string> faults;
    if (screen_.opening(w) == 0) {
        faults = audit::faultsOf(w);  // looked at while it shows, not waiting
    } else {
        audit::faultsOn(w, viewOf(w), faults, drawn_);
    }
    for (const std::string& f : faults) faults_.insert("\"" + w.title() + "\": " + f);
}

bool WindowAudit::watch(ui::Window& w) {
    // a window the person works in shows what it is for in its title bar
    const std::string procedure = core::errors().procedureName();
    if (w.title().empty() && !untitled_.count(procedure))
        faults_.insert("\"\" (" + procedure + "): the window has no title: its title bar shows the program's name");
    look(w);
    if (!explore_) {
        if (afterLook) afterLook(w);
        return false;
    }
    for (auto it = explorations_.begin(); it != explorations_.end();)
        it = screen_.opening(*it->first.first) == it->first.second ? std::next(it) : explorations_.erase(it);
    const Opening key{&w, screen_.opening(w)};
    auto& e = explorations_[key];
    if (!e) {
        e = std::make_unique<Exploration>();
        // a window opened by a choice made in a window being explored
        for (const auto& [other, x] : explorations_)
            if (other != key && x && !x->done) e->closes = true;
        for (ui::Control* c : w.controls())
            if (c->kind() == Kind::Sheet) e->sheets[c->number()] = c->choice();
    }
    if (explore(w, *e)) return true;
    if (afterLook) afterLook(w);
    return false;
}

bool WindowAudit::explore(ui::Window& w, Exploration& e) {
    auto play = [&] {
        while (!e.pending.empty()) {
            ui::Input in = e.pending.front();
            e.pending.pop_front();
            if (in.control && (!w.has(in.control) || !w.isUsable(in.control))) continue;
            w.take(in);
            return true;
        }
        return false;
    };
    if (play()) return true;
    if (e.done) {
        if (!e.closes || e.closing >= 2) return false;
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        if (e.closing++ == 1 && w.cancelButton()) close = press(w.cancelButton());
        w.take(close);
        return true;
    }
    if (e.deciding) {
        e.deciding = false;
        if (shownCount(w) > e.before) {
            e.kept.push_back(e.undo);
        } else {
            for (const ui::Input& in : inputsFor(w, e.undo)) e.pending.push_back(in);
            if (play()) return true;
        }
    }
    Choice choice, undo;
    while (!e.restored && e.choices < MostChoices && nextChoice(w, e.tried, leftAlone_, choice, undo)) {
        for (const ui::Input& in : inputsFor(w, choice)) e.pending.push_back(in);
        if (e.pending.empty()) continue;
        ++e.choices;
        e.before = shownCount(w);
        e.undo = undo;
        e.deciding = true;
        if (play()) return true;
        e.deciding = false;
    }
    if (!e.restored) {
        // the choices kept are undone, the last first, and each sheet shows its first tab again
        e.restored = true;
        for (auto it = e.kept.rbegin(); it != e.kept.rend(); ++it)
            for (const ui::Input& in : inputsFor(w, *it)) e.pending.push_back(in);
        for (const auto& [sheet, tab] : e.sheets) {
            if (!w.has(sheet) || w.control(sheet).choice() == tab) continue;
            int n = 0;
            for (ui::Control* t : w.controls())
                if (t->parent() == sheet && t->kind() == Kind::Tab && ++n == tab)
                    e.pending.push_back(press(t->number()));
        }
        if (play()) return true;
    }
    e.done = true;
    return explore(w, e);
}

}  // namespace testsupport
