// The parts of a window that are not fields, on Qt: its menu bar, menus and menu items, its
// toolbar, and sheets with their tabs. Choosing a menu item or a tab is handed to the window as
// a press of that control.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/KindView.h"
#include "platform/ui/qt/WindowView.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The menu a menu or item is declared in (null on the menu bar).
QMenu* parentMenu(WindowView& v, const Control& c) {
    const Shown* up = v.shown(c.parent());
    return up ? up->menu : nullptr;
}

void syncEntry(WindowView& v, const Control& c, Shown& s) {
    s.action->setVisible(!c.isHidden());
    s.action->setEnabled(v.enabled(c));
}

// A menu offers something: an item, or a submenu that offers something.
bool offersSomething(Window& w, const Control& menu) {
    for (Control* c : w.controls()) {
        if (c->parent() != menu.number() || c->isHidden()) continue;
        if (c->kind() == Kind::Item && !c->text().empty() && c->text() != "-") return true;
        if (c->kind() == Kind::Menu && offersSomething(w, *c)) return true;
    }
    return false;
}

bool declaresEntries(Window& w, const Control& menu) {
    for (Control* c : w.controls())
        if (c->parent() == menu.number()) return true;
    return false;
}

// A menu whose entries are all hidden (a user's rights hide them) is not offered at all. One that
// has none yet (filled at run time from a table, say) opens on one greyed line instead of
// opening on nothing, so the person sees that it was chosen and holds nothing.
const char* const EmptyMark = "telEmptyMenu";

void markEmpty(QMenu& menu) {
    QAction* mark = nullptr;
    bool any = false;
    for (QAction* a : menu.actions()) {
        if (a->property(EmptyMark).toBool()) mark = a;
        else if (a->isVisible() && !a->isSeparator()) any = true;
    }
    if (!any && !mark) {
        mark = menu.addAction(QString());
        mark->setEnabled(false);
        mark->setProperty(EmptyMark, true);
    }
    if (!mark) return;
    // in the language of the moment: the person may have switched since the line was made
    mark->setText(englishInterface() ? QStringLiteral("(empty)") : QStringLiteral("(vacío)"));
    mark->setVisible(!any);
}

class MenuBarView : public KindView {
public:
    void create(WindowView& v, Control&, Shown&, QWidget*) const override {
        if (v.parts().menuBar) return;
        v.parts().menuBar = new QMenuBar(v.top());
        v.top()->setMenuBar(v.parts().menuBar);
    }
    void sync(WindowView&, const Control&, Shown&, const Layout&) const override {}
};

class MenuView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget*) const override {
        s.menu = new QMenu(q(c.text()), v.top());
        if (QMenu* up = parentMenu(v, c)) up->addMenu(s.menu);
        else if (v.parts().menuBar) v.parts().menuBar->addMenu(s.menu);
        s.action = s.menu->menuAction();
        QObject::connect(s.menu, &QMenu::aboutToShow, s.menu, [menu = s.menu] { markEmpty(*menu); });
    }
    void sync(WindowView& v, const Control& c, Shown& s, const Layout&) const override {
        if (s.menu->title() != q(c.text())) s.menu->setTitle(q(c.text()));
        syncEntry(v, c, s);
        if (!c.isHidden() && declaresEntries(v.window(), c) && !offersSomething(v.window(), c))
            s.action->setVisible(false);
    }
};

// A menu item; an item without text (or "-") is a separator.
class ItemView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget*) const override {
        s.action = new QAction(v.top());
        if (c.text().empty() || c.text() == "-") s.action->setSeparator(true);
        QObject::connect(s.action, &QAction::triggered, v.top(), [&v, n = c.number()] { v.press(n); });
        if (QMenu* up = parentMenu(v, c)) up->addAction(s.action);
        else if (v.parts().menuBar) v.parts().menuBar->addAction(s.action);
    }
    void sync(WindowView& v, const Control& c, Shown& s, const Layout&) const override {
        QAction* a = s.action;
        if (!a->isSeparator()) {
            const QString text = q(c.text());
            if (a->text() != text) a->setText(text);
            if (a->statusTip() != q(c.msg())) a->setStatusTip(q(c.msg()));
            if (a->toolTip() != q(c.tip()) && !c.tip().empty()) a->setToolTip(q(c.tip()));
            if (!c.icon().empty() && a->icon().isNull()) a->setIcon(fileIcon(c.icon()));
        }
        syncEntry(v, c, s);
    }
};

// The toolbar: a fixed strip under the menu bar whose controls lie on a canvas of their own.
class ToolbarView : public KindView {
public:
    void create(WindowView& v, Control&, Shown&, QWidget*) const override {
        auto& parts = v.parts();
        if (parts.toolBar) return;
        parts.toolBar = new QToolBar(v.top());
        parts.toolBar->setMovable(false);
        parts.toolBar->setFloatable(false);
        parts.toolBar->toggleViewAction()->setEnabled(false);
        parts.toolCanvas = new Canvas(parts.toolBar, nullptr);
        parts.toolCanvas->setFocusPolicy(Qt::NoFocus);
        parts.toolBar->addWidget(parts.toolCanvas);
        v.top()->addToolBar(parts.toolBar);
    }
    void sync(WindowView&, const Control&, Shown&, const Layout&) const override {}
};

// A sheet of tabs; a tab chosen by the person is a press of that tab.
class SheetView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const override {
        auto* tabs = new QTabWidget(parent);
        tabs->setFocusPolicy(Qt::NoFocus);
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        tabs->setUsesScrollButtons(true);
        QObject::connect(tabs, &QTabWidget::currentChanged, v.top(), [&v, n = c.number()](int index) {
            if (v.isUpdating()) return;
            for (Control* t : v.window().controls()) {
                const Shown* tab = v.shown(t->number());
                if (t->parent() != n || !tab || tab->tab != index) continue;
                v.press(t->number());
                return;
            }
        });
        s.widget = tabs;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* tabs = static_cast<QTabWidget*>(s.widget);
        if (tabs->currentIndex() != c.choice() - 1 && c.choice() >= 1 && c.choice() <= tabs->count())
            tabs->setCurrentIndex(c.choice() - 1);
    }
    Flow flow(const Control&) const override { return Flow::Sheet; }
};

// A tab is a page of its sheet; the controls declared in it lie on the window's client area.
class TabView : public KindView {
public:
    void create(WindowView& v, Control& c, Shown& s, QWidget*) const override {
        const Shown* sheet = v.shown(c.parent());
        if (!sheet || !sheet->widget) return;
        auto* tabs = static_cast<QTabWidget*>(sheet->widget);
        auto* page = new QWidget;
        page->setAutoFillBackground(false);
        s.tab = tabs->addTab(page, q(c.text()));
        s.sheet = c.parent();
    }
    void sync(WindowView& v, const Control& c, Shown& s, const Layout&) const override {
        const Shown* sheet = v.shown(c.parent());
        if (!sheet || !sheet->widget) return;
        auto* tabs = static_cast<QTabWidget*>(sheet->widget);
        if (tabs->tabText(s.tab) != q(c.text())) tabs->setTabText(s.tab, q(c.text()));
        tabs->setTabVisible(s.tab, !c.isHidden());
        tabs->setTabEnabled(s.tab, !c.isDisabled());
        tabs->setTabToolTip(s.tab, q(c.tip()));
    }
};

}  // namespace

KindViews frameViews() {
    static const MenuBarView menuBar;
    static const MenuView menu;
    static const ItemView item;
    static const ToolbarView toolbar;
    static const SheetView sheet;
    static const TabView tab;
    return {
        {Kind::MenuBar, &menuBar}, {Kind::Menu, &menu},   {Kind::Item, &item},
        {Kind::Toolbar, &toolbar}, {Kind::Sheet, &sheet}, {Kind::Tab, &tab},
    };
}

}  // namespace ui::qt
