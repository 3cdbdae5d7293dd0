// Plays a test's script of user actions to the windows and records what they show.
#include "platform/ui/HeadlessScreen.h"

#include <algorithm>

#include "platform/ui/Kinds.h"
#include "platform/ui/Report.h"

namespace ui {

namespace {
// Button text without its '&' marker, upper-cased in ASCII, for answers given by text.
std::string plainButton(std::string_view s) {
    // Strips every '&' and upper-cases ASCII letters only, so "&Yes" becomes "YES" and matches an
    // answer given as "yes".
    std::string out;
    for (char c : s) {
        if (c == '&') continue;
        out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return out;
}
// A timer action with this count keeps running until its window closes, instead of for a fixed
// number of ticks.
constexpr int UntilClosed = -1;
}  // namespace

// The screen installs itself on construction; the destructor removes it only while it is still the
// installed screen, so a newer screen stays in place.
HeadlessScreen::HeadlessScreen() { setScreen(this); }

HeadlessScreen::~HeadlessScreen() {
    if (hasScreen() && &screen() == this) setScreen(nullptr);
}

HeadlessScreen& HeadlessScreen::push(Action a) {
    // The script is consumed from the front, so actions take effect in the order they were pushed.
    script_.push_back(std::move(a));
    return *this;
}

HeadlessScreen& HeadlessScreen::type(std::string control, std::string text) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Type;
    a.input.name = std::move(control);
    a.input.text = std::move(text);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::focus(std::string control) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Focus;
    a.input.name = std::move(control);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::press(std::string control) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Press;
    a.input.name = std::move(control);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::key(int k) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Key;
    a.input.key = k;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::typeAhead(std::vector<int> keys) {
    Action a(Action::Kind::TypeAhead);
    a.keys = std::move(keys);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::pickRow(std::string list, int row) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::PickRow;
    a.input.name = std::move(list);
    a.input.row = row;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::doubleClick(std::string list, int row) {
    pickRow(std::move(list), row);
    // A double click is a row pick with its flag set on the action that pickRow has just appended.
    script_.back().input.twice = true;
    return *this;
}

HeadlessScreen& HeadlessScreen::caret(std::string control, int position) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Caret;
    a.input.name = std::move(control);
    // The caret position travels in the row field, like the header column and thumb position
    // below.
    a.input.row = position;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::drag(std::string from, int row, std::string to) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Drag;
    a.input.name = std::move(from);
    a.input.row = row;
    a.input.targetName = std::move(to);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::clickHeader(std::string list, int column) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Header;
    a.input.name = std::move(list);
    a.input.row = column;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::dragThumb(std::string list, int at) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Thumb;
    a.input.name = std::move(list);
    a.input.row = at;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::resize(int width, int height) {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Resize;
    a.input.width = width;
    a.input.height = height;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::answer(int button) {
    Action a(Action::Kind::Answer);
    a.button = button;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::answer(std::string button) {
    Action a(Action::Kind::Answer);
    a.buttonText = std::move(button);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::choose(std::optional<std::string> path) {
    Action a(Action::Kind::Choose);
    a.path = std::move(path);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::choosePrinter(std::optional<PrinterSetup> printer) {
    Action a(Action::Kind::Printer);
    a.printer = std::move(printer);
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::tick(int times) {
    // A count of zero or less adds no action at all.
    if (times <= 0) return *this;
    Action a(Action::Kind::Timer);
    a.times = times;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::runTimer() {
    Action a(Action::Kind::Timer);
    // The window is bound when the timer first runs; close() pops the action when that window
    // closes.
    a.times = UntilClosed;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::closeWindow() {
    Action a(Action::Kind::Input);
    a.input.kind = Input::Kind::Close;
    return push(std::move(a));
}

HeadlessScreen& HeadlessScreen::inspect(std::function<void(Window&)> look) {
    Action a(Action::Kind::Inspect);
    a.look = std::move(look);
    return push(std::move(a));
}

std::string HeadlessScreen::describe(const Window& w) {
    std::string focus = "no control";
    if (w.focus() && w.has(w.focus())) {
        const Control& c = w.control(w.focus());
        // A control without a name is described by its number, such as "control 7".
        focus = c.name().empty() ? "control " + std::to_string(c.number()) : c.name();
    }
    return "window \"" + w.title() + "\" (focus on " + focus + ")";
}

std::string HeadlessScreen::describeNext() const {
    if (script_.empty()) return "the script is empty";
    const Action& a = script_.front();
    switch (a.kind) {
        case Action::Kind::Answer: return "the script's next action answers a message box";
        case Action::Kind::Choose: return "the script's next action answers a file chooser";
        case Action::Kind::Printer: return "the script's next action answers a printer dialog";
        case Action::Kind::Timer: return "the script's next action lets a timer run";
        default: return "the script's next action is a user action";
    }
}

std::vector<std::string> HeadlessScreen::history(const std::string& window, const std::string& control) const {
    auto w = history_.find(window);
    if (w == history_.end()) return {};
    for (const auto& [name, texts] : w->second)
        if (plainButton(name) == plainButton(control)) return texts;
    return {};
}

void HeadlessScreen::snapshot(Window& w) {
    // History is grouped by window title, then by control name; unnamed controls are not recorded.
    auto& byControl = history_[w.title()];
    for (Control* c : w.controls()) {
        if (c->name().empty()) continue;
        if (c->kind() == Kind::Web) {
            // every address opened, the same one again included
            auto& seen = byControl[c->name()];
            const auto& told = c->addresses();
            // Counts how many of this control's addresses are already recorded, so only new ones
            // are appended: with three addresses and a count of 1, the entries at 1 and 2 are
            // added and the count becomes 3.
            auto& count = addressesSeen_[c];
            for (; count < told.size(); ++count) seen.push_back(told[count]);
            continue;
        }
        if (!traits(c->kind()).recorded) continue;
        const std::string text = w.shownText(c->number());
        auto& texts = byControl[c->name()];
        // A text is appended only when it differs from the last one recorded, so repeated
        // snapshots of an unchanged screen add nothing.
        if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
}

void HeadlessScreen::open(Window& w) {
    stack_.push_back(&w);
    opened_.push_back(w.title());
    // Records the window's 1-based position in the list of opened titles.
    openings_[&w] = opened_.size();
    snapshot(w);
}

void HeadlessScreen::close(Window& w) {
    snapshot(w);
    // Dropping the address counters keeps a later control at the same address from starting at a
    // stale count.
    for (Control* c : w.controls()) addressesSeen_.erase(c);
    std::erase(stack_, &w);
    openings_.erase(&w);
    // A timer action bound to this window ends with the window, so the script moves on.
    if (!script_.empty() && script_.front().kind == Action::Kind::Timer && script_.front().window == &w)
        script_.pop_front();
}

void HeadlessScreen::refresh(Window& w) { snapshot(w); }

Input HeadlessScreen::waitInput(Window& w) {
    snapshot(w);
    // A watcher returning true has acted itself; a None input lets the window loop and wait again.
    if (watcher_ && watcher_(w)) {
        Input acted;
        acted.kind = Input::Kind::None;
        return acted;
    }
    for (;;) {
        if (script_.empty()) throw ScriptError(describe(w) + " waits for the user but the script is empty");
        Action& a = script_.front();
        switch (a.kind) {
            case Action::Kind::Inspect: {
                // The look is moved out before the pop, which destroys the action.
                auto look = std::move(a.look);
                script_.pop_front();
                look(w);
                // What the look posted or typed ahead is handled before the next action.
                Input nothing;
                nothing.kind = Input::Kind::None;
                return nothing;
            }
            case Action::Kind::Answer:
            case Action::Kind::Choose:
            case Action::Kind::Printer:
                // An answer meant for a dialog that is at the front while a window waits means the
                // script is out of step, so this is an error.
                throw ScriptError(describe(w) + " waits for the user but " + describeNext());
            case Action::Kind::TypeAhead: {
                std::vector<int> keys = std::move(a.keys);
                script_.pop_front();
                // An empty type-ahead is dropped and the loop takes the next action.
                if (keys.empty()) continue;
                // For keys {A, B, C}, B and C are pushed onto the window with pressKey and A is
                // returned as this input.
                for (std::size_t i = 1; i < keys.size(); ++i) w.pressKey(keys[i]);
                Input in;
                in.kind = Input::Kind::Key;
                in.key = keys.front();
                return in;
            }
            case Action::Kind::Timer: {
                if (w.timer() <= 0) throw ScriptError(describe(w) + " has no timer, but the script lets one run");
                // An until-closed timer stays at the front and binds to the first window that runs
                // it; a different window waiting meanwhile is an error.
                if (a.times == UntilClosed) {
                    if (a.window && a.window != &w)
                        throw ScriptError(describe(w) + " waits while the timer of \"" + a.window->title() + "\" runs");
                    a.window = &w;
                } else if (--a.times == 0) {
                    script_.pop_front();
                }
                Input in;
                in.kind = Input::Kind::Timer;
                return in;
            }
            case Action::Kind::Input: {
                Input in = std::move(a.input);
                script_.pop_front();
                return in;
            }
        }
    }
}

int HeadlessScreen::message(const core::Message& m) {
    // Looks scripted just before the answer to a question run while it is shown (on the topmost
    // window): what another station does while the user reads the question, for instance.
    while (m.buttons.size() > 1 && !script_.empty() && script_.front().kind == Action::Kind::Inspect &&
           !stack_.empty()) {
        // Only a question, a message with more than one button, runs the looks queued before its
        // answer, and they run on the topmost window.
        auto look = std::move(script_.front().look);
        script_.pop_front();
        look(*stack_.back());
    }
    Shown shown{m, 0, stack_.empty() ? std::string() : stack_.back()->title()};
    // A message with no buttons counts as one button, so it is acknowledged with answer 1.
    const int count = static_cast<int>(std::max<std::size_t>(m.buttons.size(), 1));
    if (count == 1) {
        shown.answer = 1;  // a message with one button is acknowledged without a script answer
    } else if (!script_.empty() && script_.front().kind == Action::Kind::Answer) {
        Action a = std::move(script_.front());
        script_.pop_front();
        int button = a.button;
        // An answer given by text takes the position of the matching button; if several match, the
        // last one wins.
        if (!a.buttonText.empty()) {
            for (int i = 0; i < static_cast<int>(m.buttons.size()); ++i)
                if (plainButton(m.buttons[i]) == plainButton(a.buttonText)) button = i + 1;
        }
        // Checked against count, so an answer of 3 to a two-button question is an error.
        if (button < 1 || button > count)
            throw ScriptError("the script answers \"" + (a.buttonText.empty() ? std::to_string(a.button) : a.buttonText) +
                              "\" to the message \"" + m.text + "\", which has no such button");
        shown.answer = button;
    } else {
        // The unanswered message is still recorded before the error is thrown.
        messages_.push_back(shown);
        throw ScriptError("the message \"" + m.text + "\" (" + m.caption + ") waits for an answer but " +
                          (script_.empty() ? std::string("the script is empty") : describeNext()));
    }
    messages_.push_back(shown);
    return shown.answer;
}

std::optional<std::string> HeadlessScreen::chooseFile(const FileRequest& r) {
    // The request is recorded before the script is checked, so it shows up even when the chooser
    // fails.
    fileRequests_.push_back(r);
    if (script_.empty() || script_.front().kind != Action::Kind::Choose)
        throw ScriptError("the file chooser \"" + r.title + "\" waits for a choice but " + describeNext());
    auto path = std::move(script_.front().path);
    script_.pop_front();
    return path;
}

std::optional<PrinterSetup> HeadlessScreen::choosePrinter(const std::string& title, const PrinterSetup& current) {
    // The printer request is likewise recorded before the script is checked.
    printerRequests_.push_back({title, current});
    if (script_.empty() || script_.front().kind != Action::Kind::Printer)
        throw ScriptError("the printer dialog \"" + title + "\" waits for a choice but " + describeNext());
    auto chosen = std::move(script_.front().printer);
    script_.pop_front();
    return chosen;
}

std::optional<std::string> HeadlessScreen::chooseFolder(const std::string& title, const std::string& folder) {
    // A folder choice is recorded as a file request, and it takes the same Choose action as a file
    // choice.
    fileRequests_.push_back({title, {}, folder, false, {}});
    if (script_.empty() || script_.front().kind != Action::Kind::Choose)
        throw ScriptError("the folder chooser \"" + title + "\" waits for a choice but " + describeNext());
    auto path = std::move(script_.front().path);
    script_.pop_front();
    return path;
}

std::string HeadlessScreen::preview(const Report& r, const std::string& placement) {
    Printed p{r.procedure(), r.title(), {}, placement};
    // Captures the text of every page from 1 to pageCount.
    for (int page = 1; page <= r.pageCount(); ++page) p.pages.push_back(r.pageText(page));
    reports_.push_back(std::move(p));
    // A placement set on the screen overrides the one the report asked for.
    return previewPlacement.empty() ? placement : previewPlacement;
}

}  // namespace ui
