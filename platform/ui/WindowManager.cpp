// The steps every window procedure shares: taking the request, opening the window, the
// accept loop, the OK, cancel and close buttons, Enter as Tab, and handing events to the
// procedure's handlers.
#include "platform/ui/WindowManager.h"

#include "platform/ui/Kinds.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {
// A function-local static holds the program's Enter-as-Tab flag. It stays empty until
// setEnterAsTabFlag is called, and Open then reads an empty flag as off.
std::function<bool()>& enterFlag() {
    static std::function<bool()> flag;
    return flag;
}
}  // namespace

// Open is the only place the flag is read, so a new flag applies to windows opened afterwards and
// not to a window that is already open.
void setEnterAsTabFlag(std::function<bool()> flag) { enterFlag() = std::move(flag); }

WindowManager::WindowManager(std::string title, int width, int height) : window(std::move(title), width, height) {}

WindowManager::~WindowManager() = default;

// Kill runs whatever Init returns, but Ask runs only after a Benign Init. If Init or Ask throws,
// the window is closed and the procedure name is taken back before rethrowing, so GLOBALRESPONSE
// is not set on that path.
int WindowManager::Run() {
    try {
        if (Init() == Level::Benign) Ask();
    } catch (...) {
        window.close();
        if (!procedure_.empty()) core::errors().removeProcedureName();
        procedure_.clear();
        throw;
    }
    Kill();
    return response_;
}

// Both globals are zeroed once the request is taken, so a procedure started later does not see
// this request. The response starts as cancelled, so a window closed without OK, completion or an
// item button returns RequestCancelled.
int WindowManager::Init() {
    request_ = core::GLOBALREQUEST;
    core::GLOBALREQUEST = 0;
    core::GLOBALRESPONSE = 0;
    response_ = core::RequestCancelled;
    return Level::Benign;
}

// The error manager's name is removed only when one was set, which keeps each setProcedureName
// paired with one removal.
int WindowManager::Kill() {
    window.close();
    core::GLOBALRESPONSE = response_;
    if (!procedure_.empty()) {
        core::errors().removeProcedureName();
        procedure_.clear();
    }
    return Level::Benign;
}

// A second call removes the earlier name first, so this manager leaves at most one name with the
// error manager.
void WindowManager::procedureName(std::string name) {
    if (!procedure_.empty()) core::errors().removeProcedureName();
    procedure_ = std::move(name);
    core::errors().setProcedureName(procedure_);
}

// Named rules are checked here, before the window opens, because on() can check a name only once
// the window is already open.
void WindowManager::Open() {
    // A handler naming a control the window does not declare is a slip of the procedure.
    for (const Rule& r : rules_)
        if (!r.name.empty() && window.feq(r.name) == 0)
            throw WindowError("window \"" + window.title() + "\" has a rule for " + r.name + ", which it does not declare");
    // Always ignores the flag, and Never gives false whatever it holds. When the mode is on, Enter
    // is alerted so that it reaches TakeEvent as an AlertKey event.
    const bool flagOn = enterFlag() && enterFlag()();
    enterActive_ = enterMode_ == EnterAsTab::Always || (enterMode_ == EnterAsTab::WhenFlag && flagOn);
    if (enterActive_) window.alert(EnterKey);
    window.display();
    window.open(screen());
}

// The loop ends on a Fatal result, or on a close event unless its handling returned Notify. A
// close handler that returns Notify therefore keeps the window open. If Init never called Open,
// Ask returns at once.
void WindowManager::Ask() {
    if (!window.isOpen()) return;
    while (window.nextEvent()) {
        const int ev = window.event();
        const int rc = TakeEvent();
        if (rc == Level::Fatal) break;
        if ((ev == EVENT::CloseWindow || ev == EVENT::CloseDown) && rc != Level::Notify) break;
    }
    window.close();
}

void WindowManager::Reset() {
    for (auto* p : parts_) p->Reset();
    refresh();
}

void WindowManager::refresh() {
    if (window.isOpen() && window.screenOf()) window.screenOf()->refresh(window);
}

// TakeAccepted looks pairs up by control number and acts on the first match, so a control added
// twice keeps its first response.
void WindowManager::addItem(ControlRef c, int response) {
    // a button that gives up leaves whatever the field being left holds
    if (response == core::RequestCancelled) window.control(c).leaving();
    items_.push_back({window.control(c).number(), response});
}
void WindowManager::okControl(ControlRef c) { okControl_ = window.control(c).number(); }
void WindowManager::cancelControl(ControlRef c) {
    cancelControl_ = window.control(c).number();
    window.control(c).leaving();
}

// The response is set now and the close comes later through Ask, so onClose handlers still run
// first. If one returns Notify the window stays open, but the response stays changed.
void WindowManager::closeWith(int response) {
    response_ = response;
    window.post(EVENT::CloseWindow);
}

bool WindowManager::is(ControlRef c) const {
    // A name is resolved with feq. The field() != 0 test stops an undeclared name, for which feq
    // gives 0, from matching a window event, whose field is also 0.
    if (c.number()) return field() == c.number();
    return field() != 0 && field() == window.feq(c.name());
}

void WindowManager::on(int event, ControlRef c, int key, Handler h) {
    Rule r{event, c.number(), std::string(c.name()), key, std::move(h)};
    if (window.isOpen() && !r.name.empty() && window.feq(r.name) == 0)
        throw WindowError("window \"" + window.title() + "\" has no control " + r.name);
    // A key rule that names no control gets -1, which matches any focused control in the same way
    // as onKey(key).
    if (r.name.empty() && r.control == 0 && event == EVENT::AlertKey && key) r.control = -1;
    rules_.push_back(std::move(r));
}

int WindowManager::dispatch(int event, int control, int key) {
    // Rules run in the order they were registered, and a rule with key 0 matches any key. The
    // index loop re-reads the size, so rules added by a handler are tried in the same pass.
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const Rule& r = rules_[i];
        if (r.event != event) continue;
        if (r.key && r.key != key) continue;
        if (r.control != -1) {
            const int n = r.name.empty() ? r.control : window.feq(r.name);
            if (n != control) continue;
        }
        // The handler is copied before the call, so it keeps running even if it adds rules and
        // rules_ reallocates.
        const int rc = Handler(r.run)();
        if (rc != Level::Benign) return rc;
    }
    return Level::Benign;
}

int WindowManager::TakeEvent() {
    // Parts see the event first, with those added by watchEvents at the front. Then come the field
    // or window handlers, then the step for the event.
    for (auto* p : parts_) {
        const int rc = p->TakeEvent();
        if (rc != Level::Benign) return rc;
    }
    if (enterActive_ && event() == EVENT::AlertKey && keyCode() == EnterKey) {
        // Handlers for Enter itself come first; Enter as Tab applies unless they end the event.
        const int rc = field() ? TakeFieldEvent() : TakeWindowEvent();
        if (rc != Level::Benign) return rc;
        // TakeEnterKey always returns Notify, so Enter never reaches the event switch below.
        return TakeEnterKey();
    }
    int rc = field() ? TakeFieldEvent() : TakeWindowEvent();
    if (rc != Level::Benign) return rc;
    switch (event()) {
        case EVENT::Accepted: return TakeAccepted();
        case EVENT::Selected: return TakeSelected();
        case EVENT::NewSelection: return TakeNewSelection();
        case EVENT::Rejected: return TakeRejected();
        case EVENT::Completed: return TakeCompleted();
        case EVENT::CloseWindow:
        case EVENT::CloseDown: return TakeCloseEvent();
        default: return Level::Benign;
    }
}

int WindowManager::TakeWindowEvent() {
    switch (event()) {
        // These events are dispatched by TakeCompleted and TakeCloseEvent. Dispatching them here
        // as well would run their handlers twice.
        case EVENT::Completed:
        case EVENT::CloseWindow:
        case EVENT::CloseDown:
            return Level::Benign;
        default:
            return dispatch(event(), 0, keyCode());
    }
}

int WindowManager::TakeFieldEvent() {
    switch (event()) {
        // TakeAccepted, TakeSelected, TakeNewSelection and TakeRejected dispatch these events
        // themselves.
        case EVENT::Accepted:
        case EVENT::Selected:
        case EVENT::NewSelection:
        case EVENT::Rejected:
            return Level::Benign;
        default:
            return dispatch(event(), field(), keyCode());
    }
}

int WindowManager::TakeAccepted() {
    // The procedure's rules come before the parts, so a rule for a browse button can return
    // non-Benign and stop the browse from acting on it.
    if (int rc = dispatch(EVENT::Accepted, field(), 0)) return rc;
    for (auto* p : parts_)
        if (int rc = p->TakeAccepted()) return rc;
    const int f = field();
    if (f && f == okControl_) {
        if (okAcceptsAll_) window.acceptAll();
        else window.post(EVENT::Completed);
        return Level::Benign;
    }
    if (f && f == cancelControl_) {
        closeWith(core::RequestCancelled);
        return Level::Benign;
    }
    for (const auto& [control, response] : items_) {
        if (control == f) {
            closeWith(response);
            return Level::Benign;
        }
    }
    return Level::Benign;
}

int WindowManager::TakeSelected() { return dispatch(EVENT::Selected, field(), 0); }
int WindowManager::TakeNewSelection() { return dispatch(EVENT::NewSelection, field(), 0); }
int WindowManager::TakeRejected() { return dispatch(EVENT::Rejected, field(), 0); }

int WindowManager::TakeCompleted() {
    // A Completed handler that returns non-Benign, for example Notify after a failed check, keeps
    // the window open.
    if (int rc = dispatch(EVENT::Completed, 0, 0)) return rc;
    closeWith(core::RequestCompleted);
    return Level::Benign;
}

int WindowManager::TakeCloseEvent() { return dispatch(EVENT::CloseWindow, 0, 0); }

int WindowManager::TakeEnterKey() {
    const int f = focus();
    // With no focus, or a focus the window does not hold, nothing happens, but the event is still
    // ended.
    if (!f || !window.has(f)) return Level::Notify;
    const Control& c = window.control(f);
    switch (traits(c.kind()).enter) {
        case Enter::Press:
            window.post(EVENT::Accepted, f);
            break;
        case Enter::Row: {
            const int d = window.defaultButton();
            if (d && window.isUsable(d)) window.post(EVENT::Accepted, d);
            break;
        }
        case Enter::NewLine:
            // A single-line NewLine control falls through and moves on as Tab does.
            if (!c.isSingleLine()) {
                window.pressKey(ShiftEnter);
                break;
            }
            [[fallthrough]];
        case Enter::Default:
            window.consumePending();
            window.pressKey(TabKey);
            break;
    }
    return Level::Notify;
}

}  // namespace ui
