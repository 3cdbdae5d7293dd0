// The base of every window procedure. A procedure declares its window's controls, binds them
// to its variables, and overrides the steps it needs (Init, Kill, TakeAccepted, ...) or
// registers short handlers (on accepted, on focus, on open, on a key). Run() opens the
// window, hands each event to the steps until the window closes, and returns the response.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ErrorManager.h"
#include "platform/core/Request.h"
#include "platform/ui/Window.h"

namespace ui {

using core::Level;

class WindowManager;

// An object that sees the window's events before the procedure's own steps: a browse,
// a process. A result other than Benign ends the handling of the event.
class WindowPart {
public:
    virtual ~WindowPart() = default;
    virtual int TakeEvent() = 0;
    // After the procedure's own accepted handlers (a browse's buttons act here, so that a
    // procedure's rule for the button runs first and may stop it).
    virtual int TakeAccepted() { return Level::Benign; }
    // The window asks its parts to show their data again.
    virtual void Reset() {}
};

// When Enter acts as Tab in a window: as the program's flag (GLO:ENTER) says when the window
// opens, always, or never (windows with their own keyboard navigation).
enum class EnterAsTab { WhenFlag, Always, Never };
// The program's flag for Enter as Tab, read when each window opens.
void setEnterAsTabFlag(std::function<bool()> flag);

class WindowManager {
public:
    // The levels, requests and responses, by the names window procedures use.
    using Level = core::Level;
    static constexpr int InsertRecord = core::InsertRecord;
    static constexpr int ChangeRecord = core::ChangeRecord;
    static constexpr int DeleteRecord = core::DeleteRecord;
    static constexpr int SelectRecord = core::SelectRecord;
    static constexpr int ViewRecord = core::ViewRecord;
    static constexpr int RequestCompleted = core::RequestCompleted;
    static constexpr int RequestCancelled = core::RequestCancelled;

    explicit WindowManager(std::string title = {}, int width = 0, int height = 0);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Runs the procedure: Init, then Ask while Init succeeded, then Kill. Returns the response
    // (RequestCompleted or RequestCancelled), which Kill also leaves in GLOBALRESPONSE.
    virtual int Run();

    // The steps. Results are levels: Benign goes on, Notify ends the event's handling,
    // Fatal closes the window.
    virtual int Init();
    virtual int Kill();
    virtual void Ask();
    virtual int TakeEvent();
    virtual int TakeWindowEvent();
    virtual int TakeFieldEvent();
    virtual int TakeAccepted();
    virtual int TakeSelected();
    virtual int TakeNewSelection();
    virtual int TakeRejected();
    virtual int TakeCompleted();
    virtual int TakeCloseEvent();
    // Shows every part's data again (browses read their page again).
    virtual void Reset();

    // ---- Set-up, during Init.
    // Gives the procedure's name to the error manager; Kill takes it back.
    void procedureName(std::string name);
    // Opens the window: Enter as Tab by its mode, variables displayed, OPEN event queued.
    void Open();
    void enterAsTab(EnterAsTab mode) { enterMode_ = mode; }
    bool enterIsTab() const { return enterActive_; }
    // Pressing `c` closes the window with `response`.
    void addItem(ControlRef c, int response);
    // The OK button accepts every control, then completes (TakeCompleted); the cancel
    // button closes with the cancelled response, without accepting the field being left (a
    // button added with the cancelled response does the same).
    void okControl(ControlRef c);
    void cancelControl(ControlRef c);
    // Whether the OK button accepts every control before completing (a form that only
    // deletes or views completes at once).
    void okAcceptsAll(bool on) { okAcceptsAll_ = on; }
    void addPart(WindowPart& part) { parts_.push_back(&part); }
    // A part that sees every event before the other parts and the procedure's steps (the
    // focus highlight marks the new focus before anything acts on it).
    void watchEvents(WindowPart& part) { parts_.insert(parts_.begin(), &part); }

    // ---- Handlers, run by the Take steps for their event and control (0: the window).
    using Handler = std::function<int()>;
    template <class F> void onAccepted(ControlRef c, F f) { on(EVENT::Accepted, c, 0, wrap(std::move(f))); }
    template <class F> void onSelected(ControlRef c, F f) { on(EVENT::Selected, c, 0, wrap(std::move(f))); }
    template <class F> void onNewSelection(ControlRef c, F f) { on(EVENT::NewSelection, c, 0, wrap(std::move(f))); }
    template <class F> void onOpen(F f) { on(EVENT::OpenWindow, 0, 0, wrap(std::move(f))); }
    template <class F> void onTimer(F f) { on(EVENT::Timer, 0, 0, wrap(std::move(f))); }
    template <class F> void onClose(F f) { on(EVENT::CloseWindow, 0, 0, wrap(std::move(f))); }
    template <class F> void onCompleted(F f) { on(EVENT::Completed, 0, 0, wrap(std::move(f))); }
    // An alerted key, whatever control has the focus (the key must be alerted).
    template <class F> void onKey(int key, F f) { on(EVENT::AlertKey, -1, key, wrap(std::move(f))); }
    // An alerted key while `c` has the focus.
    template <class F> void onKey(ControlRef c, int key, F f) { on(EVENT::AlertKey, c, key, wrap(std::move(f))); }
    // Any event for a control (0: a window event).
    template <class F> void onEvent(int event, ControlRef c, F f) { on(event, c, 0, wrap(std::move(f))); }

    // ---- State.
    ui::Window window;
    int request() const { return request_; }
    void request(int r) { request_ = r; }
    int response() const { return response_; }
    void response(int r) { response_ = r; }
    int event() const { return window.event(); }
    int field() const { return window.field(); }
    int keyCode() const { return window.keyCode(); }
    int focus() const { return window.focus(); }
    bool is(ControlRef c) const;  // the current event's control is `c`

    // ---- Actions, as the window's rules name them.
    Control& operator[](ControlRef c) { return window.control(c); }
    Control& control(ControlRef c) { return window.control(c); }
    int feq(std::string_view name) const { return window.feq(name); }
    void post(int event, ControlRef c = 0) { window.post(event, c); }
    void select(ControlRef c) { window.select(c); }
    void display() { window.display(); }
    void display(ControlRef c) { window.display(c); refresh(); }
    bool update() { return window.update(); }
    bool update(ControlRef c) { return window.update(c); }
    void hide(ControlRef c) { window.hide(c); }
    void unhide(ControlRef c) { window.unhide(c); }
    void disable(ControlRef c) { window.disable(c); }
    void enable(ControlRef c) { window.enable(c); }
    void navigate(ControlRef c, std::string address) { window.navigate(c, std::move(address)); }
    void alert(int key) { window.alert(key); }
    void unalert(int key) { window.unalert(key); }
    void pressKey(int key) { window.pressKey(key); }
    void consumePending(bool throughEnter = false) { window.consumePending(throughEnter); }
    // Closes the window with a response.
    void closeWith(int response);
    // Lets the screen show what changed.
    void refresh();

protected:
    // Enter as Tab, once the Enter key reached the window: a button is pressed, a list
    // presses the default button, a multi-line text takes a line break, anything else
    // drops the keys typed ahead and moves on as Tab does.
    virtual int TakeEnterKey();
    int dispatch(int event, int control, int key);

private:
    struct Rule {
        int event;
        int control;       // -1: any control
        std::string name;  // the control's ?NAME, resolved when the event comes
        int key;
        Handler run;
    };
    void on(int event, ControlRef c, int key, Handler h);
    template <class F> static Handler wrap(F f) {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) return [f = std::move(f)]() mutable { f(); return 0; };
        else return [f = std::move(f)]() mutable { return static_cast<int>(f()); };
    }

    int request_ = 0;
    int response_ = core::RequestCancelled;
    std::string procedure_;
    EnterAsTab enterMode_ = EnterAsTab::WhenFlag;
    bool enterActive_ = false;
    int okControl_ = 0, cancelControl_ = 0;
    bool okAcceptsAll_ = true;
    std::vector<std::pair<int, int>> items_;
    std::vector<WindowPart*> parts_;
    std::vector<Rule> rules_;
};

}  // namespace ui
