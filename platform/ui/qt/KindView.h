// How each kind of control shows on Qt, one small adapter per kind: it creates what shows a
// control (a widget, a menu entry or a tab), keeps it in step with the model, gives the size
// and place in the form layout of a control declared without them, and says what it does with
// the person's keys, clicks and wheel. The window view does what all widgets share: place,
// visibility, enabling, tip, drops, font and colours. A new kind is its row in Kinds.cpp, one
// adapter here and its line in the list of its file (or addKindView).
#pragma once

#include <QRect>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/qt/Layout.h"

class QAction;
class QMenu;
class QMouseEvent;
class QObject;
class QWheelEvent;
class QWidget;

namespace ui::qt {

class WindowView;

// What the view holds for one control.
struct Shown {
    QWidget* widget = nullptr;
    QAction* action = nullptr;  // a menu item, or a menu's entry in its parent
    QMenu* menu = nullptr;
    int tab = -1;               // index of a tab in its sheet
    int sheet = 0;              // a tab's sheet
    std::string style;          // font and colours last applied
};

// Where a key pressed while the control has the focus goes.
enum class KeyTo {
    Window,  // to the window, as the runtime's key
    Widget,  // stays with the widget
    Typing,  // stays with the widget typed into (the window moves there first when elsewhere)
};

class KindView {
public:
    virtual ~KindView() = default;

    // Creates what shows `c` into `s`, on `parent` (the client area or the toolbar).
    virtual void create(WindowView& v, Control& c, Shown& s, QWidget* parent) const = 0;
    // Shows the control's own state: its text, value, items, read-only state (`layout` gives
    // its place and the dialog units).
    virtual void sync(WindowView& v, const Control& c, Shown& s, const Layout& layout) const = 0;
    // The rectangle of the widget for place `p` (`r` in pixels).
    virtual QRect rect(const Shown&, const Place&, QRect r) const { return r; }

    // The size of the control when the window declares none (nothing for what has no place).
    virtual Place size(const Control&, const Layout&) const { return {}; }
    // Its part in the form layout of controls declared without a position.
    virtual Flow flow(const Control&) const { return Flow::Alone; }

    // A key pressed while it has the focus (`printable` when it types a character).
    virtual KeyTo key(const Control&, int, bool) const { return KeyTo::Typing; }
    // A mouse press or double click on it; true when the view took the event.
    virtual bool mouse(WindowView&, const Control&, QObject*, QMouseEvent*) const { return false; }
    // A wheel turn over it; true when the view took it (nothing changes under a passing wheel).
    virtual bool wheel(WindowView&, const Control&, QWheelEvent*) const { return false; }
};

// The adapter of a kind; a kind without one shows nothing.
const KindView& kindView(Kind k);
// Every kind that has an adapter.
std::vector<Kind> shownKinds();
// Shows a kind with an adapter from outside this library (one that needs a Qt module only some
// programs link), before the first window opens; the adapter lives as long as the program.
void addKindView(Kind k, const KindView& view);

// The adapters of each file, by kind.
using KindViews = std::vector<std::pair<Kind, const KindView*>>;
KindViews fieldViews();
KindViews buttonViews();
KindViews staticViews();
KindViews frameViews();

}  // namespace ui::qt
