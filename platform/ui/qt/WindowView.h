// One window of the model as a desktop window: a frame (a window with a menu bar) becomes a
// main window with its menus, toolbar, status bar and an MDI client area; any other window a
// dialog over the window that opened it. Each control gets one widget (or menu entry)
// placed by its dialog units. The view shows the model and never changes it: what the
// person does is queued as the runtime's user actions (Input), which the window takes when
// it next waits, so the same window code runs as under the headless screen.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/qt/KindView.h"
#include "platform/ui/qt/Layout.h"

class QAction;
class QEvent;
class QKeyEvent;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QObject;
class QRect;
class QScreen;
class QScrollArea;
class QStatusBar;
class QTimer;
class QToolBar;
class QWheelEvent;
class QWidget;

namespace ui::qt {

class Canvas;

class WindowView {
public:
    // `over` is the window this one opens over (null for the first).
    WindowView(Window& w, QWidget* over);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    Window& window() { return w_; }
    QMainWindow* top() const { return top_; }
    bool isFrame() const { return frame_; }
    // The widget that shows a control (null for menu entries and tabs).
    QWidget* widgetOf(int control) const;

    // Shows the model as it stands: controls created or destroyed at run time, places,
    // texts, values, what is hidden or disabled, the status bar, the title and the timer.
    void sync();
    // Gives Qt's keyboard focus to the control that has the window's focus.
    void applyFocus();

    // ---- What the person did.
    // Only the window that waits takes actions; the others ignore the person.
    void setWaiting(bool on) { waiting_ = on; }
    bool isWaiting() const { return waiting_; }
    bool hasInput() const { return !queue_.empty() || timerDue_; }
    // The next action: queued actions first, then an elapsed timer. Actions on controls that
    // are gone, hidden or disabled by the time the window takes them are dropped.
    std::optional<Input> takeInput();
    // Throws away keys queued but not taken (up to and including the first Enter when asked).
    void discardKeys(bool throughEnter);
    // Called whenever an action is queued (the screen ends its wait).
    std::function<void()> onInput;
    // Handles a user event for a widget of this window; true when the window took it.
    bool handle(QObject* receiver, QEvent* event);
    // Queues an action; the text the person typed into the focused control goes first.
    void push(Input in);
    // Queues the text typed into the focused control that the window has not seen.
    void syncTyping();

    // ---- For the kinds' adapters.
    // What shows a control (null when it has nothing yet).
    const Shown* shown(int control) const;
    // The parts of the desktop window made by the first control that needs them.
    struct Parts {
        QMenuBar* menuBar = nullptr;
        QToolBar* toolBar = nullptr;
        Canvas* toolCanvas = nullptr;  // holds the toolbar's controls
    };
    Parts& parts() { return parts_; }
    // The view is being set from the model: what the widgets report is not the person's doing.
    bool isUpdating() const { return updating_; }
    // A control is enabled when it and every container it lies in are.
    bool enabled(const Control& c) const;
    // Queues a press of the control, a move of the focus to it, a key.
    void press(int control);
    void focusOn(int control);
    void pushKey(int key);
    // Moves the focus to the control first unless the window has it there.
    void focusFirst(int control);
    // The row of a list pressed on, where a drag from it starts.
    void dragRow(int row);

private:
    // The window's font: its display percentage of the design's, smaller when the design does not
    // fit `screen`.
    void fitFont(QScreen* screen);
    // A dialog still larger than the screen's `room` scrolls its client area.
    void scrollWhenTooLarge(const QRect& room);
    void build();
    void create(Control& c);
    void destroy(int number);
    void syncControl(Control& c, const Layout& layout);
    void syncWindow(const Layout& layout);
    void syncStatus();
    void applyStyle(Control& c, Shown& item);
    QWidget* canvasFor(const Control& c) const;
    int controlOf(QObject* receiver) const;

    bool key(int control, QKeyEvent* e);
    bool mouse(int control, QObject* receiver, QMouseEvent* e);
    bool wheel(int control, QWheelEvent* e);
    bool dragMove(QMouseEvent* e);
    bool dropEvent(int control, QEvent* e);
    void routeKey(int key, const QString& text);
    bool accessKey(int key);
    std::optional<std::string> typedText(int control) const;
    std::optional<Input> resized() const;
    int typedCaret(int control) const;

    Window& w_;
    bool frame_ = false;
    QPointer<QMainWindow> top_;
    Canvas* client_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    Parts parts_;
    QStatusBar* statusBar_ = nullptr;
    std::vector<QLabel*> zones_;
    QTimer* timer_ = nullptr;
    QFont font_;
    std::map<int, Shown> items_;
    std::string title_, icon_;
    int width_ = -1, height_ = -1;

    bool waiting_ = false;
    bool updating_ = false;  // the view is being set from the model: no actions
    bool timerDue_ = false;
    // Where a drag may start: the control (and list row) pressed on and the point.
    struct Pressed {
        int control = 0;
        int row = 0;
        QPoint at;
    } pressed_;
    std::deque<Input> queue_;
};

}  // namespace ui::qt
