// A window as its procedure declares it: controls numbered from 1 in declaration order and
// found by ?NAME, each bound to a variable through its picture; and, while it is open, its
// focus, its queue of events and the runtime's actions on it (post, select, display,
// update, hide, disable, alert keys, change size, timer).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"

namespace ui {

// A control named by number or by ?NAME; both resolve against one window.
class ControlRef {
public:
    ControlRef(int number) : number_(number) {}                 // NOLINT
    ControlRef(const char* name) : name_(name) {}               // NOLINT
    ControlRef(std::string_view name) : name_(name) {}          // NOLINT
    ControlRef(const std::string& name) : name_(name) {}        // NOLINT
    int number() const { return number_; }
    std::string_view name() const { return name_; }

private:
    int number_ = 0;
    std::string_view name_;
};

// A programming or script mistake about a window: an unknown control, a wrong kind.
class WindowError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct Event {
    int event = 0;
    int control = 0;
};

// Something drawn on the window itself (not a control): a box around the focused control,
// an indicator character.
struct Drawing {
    enum class Kind { Box, Text } kind = Kind::Box;
    int x = 0, y = 0, w = 0, h = 0;
    Color pen = NoColor, fill = NoColor;
    std::string text;
};

class Window {
public:
    explicit Window(std::string title = {}, int width = 0, int height = 0)
        : title_(std::move(title)), width_(width), height_(height) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- Declaration, in the window's order. Containers (option, group, sheet, tab, menu
    // bar, menu, toolbar) hold what follows until their end().
    Control& string(std::string_view name, std::string text);
    Control& string(std::string_view name, std::string picture, Binding use);
    Control& prompt(std::string_view name, std::string text);
    Control& entry(std::string_view name, std::string picture, Binding use);
    Control& text(std::string_view name, Binding use);
    Control& button(std::string_view name, std::string text);
    Control& check(std::string_view name, std::string text, Binding use);
    Control& option(std::string_view name, std::string text, Binding use);
    Control& radio(std::string_view name, std::string text, std::string value = {});
    Control& dropList(std::string_view name, Binding use, std::string_view items);
    Control& combo(std::string_view name, std::string picture, Binding use, std::string_view items);
    Control& spin(std::string_view name, std::string picture, Binding use, double low, double high, double step = 1);
    Control& list(std::string_view name);
    Control& sheet(std::string_view name);
    Control& tab(std::string_view name, std::string text);
    Control& group(std::string_view name, std::string text = {});
    Control& box(std::string_view name = {});
    Control& line(std::string_view name = {});
    Control& image(std::string_view name, std::string file);
    Control& region(std::string_view name = {});
    Control& progress(std::string_view name, Binding use = {});
    Control& menuBar(std::string_view name = {});
    Control& menu(std::string_view name, std::string text);
    Control& item(std::string_view name, std::string text);
    Control& toolbar(std::string_view name = {});
    // A web page (the browser control): it opens what navigate() tells it.
    Control& web(std::string_view name);
    // Closes the innermost open container.
    Window& end();
    // Adds a control while the window is open (a run-time menu item); it takes the next number.
    Control& create(Kind kind, std::string_view name, int parent, std::string text = {});
    // Removes a control created at run time (its number is not reused).
    void destroy(ControlRef c);

    // ---- Finding controls.
    int feq(std::string_view name) const;  // 0 when the window has no such control
    Control& control(ControlRef c);
    const Control& control(ControlRef c) const;
    Control& operator[](ControlRef c) { return control(c); }
    bool has(ControlRef c) const;
    int lastControl() const { return static_cast<int>(controls_.size()); }
    // Controls in declaration order (destroyed ones are skipped).
    std::vector<Control*> controls();

    // ---- Window properties.
    const std::string& title() const { return title_; }
    Window& title(std::string t) { title_ = std::move(t); return *this; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Changes the window's size (dialog units).
    Window& setSize(int width, int height) { width_ = width; height_ = height; return *this; }
    // A window the person may make larger: its declared size is its smallest; its lists and
    // multi-line texts stretch, and the controls beside and below them move along.
    Window& resizable(bool on = true) { resizable_ = on; return *this; }
    bool isResizable() const { return resizable_; }
    // The smallest size of a resizable window: the size it was declared with.
    int minWidth() const { return designed_ ? designWidth_ : width_; }
    int minHeight() const { return designed_ ? designHeight_ : height_; }
    // Gives a resizable window the size the person chose (never below its smallest) and places
    // its controls for it, always from their declared places.
    void resize(int width, int height);
    const std::string& icon() const { return icon_; }
    Window& icon(std::string i) { icon_ = std::move(i); return *this; }
    const std::string& fontName() const { return fontName_; }
    Window& font(std::string name, int size = 0) { fontName_ = std::move(name); fontSize_ = size; return *this; }
    int fontSize() const { return fontSize_; }
    // The display percentage: the window drawn at this share of its design size (100: as designed).
    int displayPercent() const { return displayPercent_; }
    Window& displayPercent(int p) { displayPercent_ = p; return *this; }
    // The timer in hundredths of a second (0: none).
    int timer() const { return timer_; }
    Window& timer(int hundredths) { timer_ = hundredths < 0 ? 0 : hundredths; return *this; }
    // Status bar zones (widths in dialog units) and their texts.
    Window& statusZones(std::vector<int> widths);
    const std::vector<int>& statusWidths() const { return statusWidths_; }
    std::string statusText(int zone) const;
    Window& status(int zone, std::string text);
    // Colours the window draws with (pen for boxes, font for written text).
    Color penColor() const { return penColor_; }
    Window& penColor(Color c) { penColor_ = c; return *this; }
    Color fontColor() const { return fontColor_; }
    Window& fontColor(Color c) { fontColor_ = c; return *this; }
    // Drawing on the window: a box, a text, and blanking an area (removes what lies in it).
    void drawBox(int x, int y, int w, int h, Color fill);
    void drawText(int x, int y, std::string text);
    void blank(int x, int y, int w, int h);
    const std::vector<Drawing>& drawings() const { return drawings_; }

    // ---- Open and close.
    void open(Screen& s);
    void close();
    bool isOpen() const { return open_; }
    Screen* screenOf() const { return screen_; }
    // The control that takes the focus when the window opens (default: the first that can).
    Window& firstField(ControlRef c);

    // ---- The event loop: the next event, produced from posted events, the steps of the
    // user's last action, keys typed ahead, and finally the screen. False once closed.
    bool nextEvent();
    int event() const { return current_.event; }
    int field() const { return current_.control; }
    int focus() const { return focus_; }
    // The last key pressed (after aliases).
    int keyCode() const { return keyCode_; }
    // The drag id of the last drag and drop.
    const std::string& dropId() const { return dropId_; }
    // The column whose header was clicked last (1-based), and where a list's scroll bar thumb
    // was dragged to last (0 top to 100 bottom).
    int headerColumn() const { return headerColumn_; }
    int thumbAt() const { return thumbAt_; }
    // True while the OK button has every control accepted before EVENT::Completed.
    bool acceptingAll() const { return acceptingAll_; }

    // ---- Actions of the runtime.
    // Queues an event for a control (0: the window).
    void post(int event, ControlRef c = 0);
    // Moves the focus to a control; EVENT::Selected follows when the focus changes. A control on a
    // tab that is not the chosen one brings its tab forward. What the user's last action was still
    // going to do (move on, press) is dropped.
    void select(ControlRef c);
    // Variables to screen: every control, or one.
    void display();
    void display(ControlRef c);
    // Screen to variables; false when a control's text does not fit its picture or variable.
    bool update();
    bool update(ControlRef c);
    void hide(ControlRef c) { control(c).hide(); }
    void hide(ControlRef from, ControlRef to);
    void unhide(ControlRef c) { control(c).unhide(); }
    void unhide(ControlRef from, ControlRef to);
    void disable(ControlRef c) { control(c).disable(); }
    void disable(ControlRef from, ControlRef to);
    void enable(ControlRef c) { control(c).enable(); }
    void enable(ControlRef from, ControlRef to);
    // The controls from `from` to `to` keep their places when the window grows.
    void keepPlace(ControlRef from, ControlRef to);
    // Shown means the control and every container around it are visible (a control on a
    // tab that is not the chosen one is not shown).
    bool isShown(ControlRef c) const;
    // Tells a web page control to open `address` (no history entry, nothing read from or
    // written to a cache); the screen shows it at its next refresh.
    void navigate(ControlRef c, std::string address);
    bool isUsable(ControlRef c) const;  // shown and enabled (itself and its containers)
    // Keys alerted on the window reach it as EVENT::AlertKey whatever control has the focus.
    void alert(int key) { alerts_.insert(key); }
    void unalert(int key) { alerts_.erase(key); }
    void unalertAll() { alerts_.clear(); }
    bool isAlerted(int key) const { return alerts_.count(key) != 0; }
    const std::set<int>& alerts() const { return alerts_; }
    // Puts a key in the type-ahead buffer, as if the user typed it next.
    void pressKey(int key);
    // Throws away keystrokes typed ahead (up to and including the first Enter when asked).
    void consumePending(bool throughEnter = false);
    // Accepts every data control in order (as the OK button of a form does), then posts
    // EVENT::Completed unless a control was refused (select() or a required control left blank).
    void acceptAll();
    // An application frame: the window with a menu bar.
    bool isFrame() const;
    // The window's default and cancel buttons (0 when none).
    int defaultButton() const;
    int cancelButton() const;
    // The text a control shows (a drop list's entry text, a password's mask, a list's row).
    std::string shownText(ControlRef c) const;

    // Handles one action of the user; the screens call nextEvent(), which calls this.
    void take(const Input& in);

private:
    Control& add(Kind kind, std::string_view name);
    int resolve(ControlRef c) const;
    int nextFocusable(int from, int direction) const;
    bool focusable(int n) const;
    void moveFocus(int target, bool press);
    void arrive(int target, bool press);
    void pressControl(int n);
    bool acceptFromScreen(int n);
    void takeKey(int key, const std::string& typed);
    void defaultKey(int key, const std::string& typed);
    void listKey(Control& c, int key);
    void editText(Control& c, int key, const std::string& typed);
    // A control's text that its variable cannot take: the user hears and reads why, and the
    // focus stays on it.
    void refuse(int n);
    static std::string refusalText(const Control& c);
    int optionOf(int n) const;
    // A tab's place among its sheet's tabs (1-based), as the sheet's choice counts them.
    int tabIndex(const Control& tab) const;
    static std::string plainOf(const Control& c, bool& ok);

    std::string title_;
    int width_ = 0, height_ = 0;
    std::string icon_, fontName_;
    int fontSize_ = 0;
    int displayPercent_ = 100;
    int timer_ = 0;
    std::vector<int> statusWidths_;
    std::vector<std::string> statusTexts_;
    Color penColor_ = ColorBlack, fontColor_ = ColorBlack;
    std::vector<Drawing> drawings_;
    bool resizable_ = false;
    // The declared places of the controls (index = number - 1) and the declared size, kept
    // when the window is first resized.
    struct Designed {
        int x = 0, y = 0, w = 0, h = 0, rows = 0;
    };
    bool designed_ = false;
    int designWidth_ = 0, designHeight_ = 0;
    std::vector<Designed> design_;

    std::vector<std::unique_ptr<Control>> controls_;  // index = number - 1; null when destroyed
    std::vector<int> openContainers_;
    std::set<int> alerts_;
    int firstField_ = 0;

    Screen* screen_ = nullptr;
    bool open_ = false;
    int focus_ = 0;
    Event current_;
    int keyCode_ = 0;
    std::string dropId_;
    int headerColumn_ = 0, thumbAt_ = 0;
    bool acceptingAll_ = false;
    std::deque<Event> events_;
    // What the user's last action still has to do once the events it caused are handled
    // (move the focus on after an accept, press a button after it took the focus).
    std::deque<std::function<void()>> steps_;
    std::deque<int> typeAhead_;
};

}  // namespace ui
