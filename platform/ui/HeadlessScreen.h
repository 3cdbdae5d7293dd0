// The screen tests drive windows through: a script of what the user does (type, press, move
// the focus, press keys, pick list rows, drag, answer messages, choose files, let the timer
// run) is played to the windows in order, and every message box, sound and window shown is
// recorded. A window that waits while the script is empty fails at once, naming the window
// and the control that has the focus.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

// The script does not fit what the windows do: it ran out, or it answers a message nobody asked.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HeadlessScreen : public Screen {
public:
    // Installs itself as the program's screen (and the error manager's message box).
    HeadlessScreen();
    ~HeadlessScreen() override;

    // ---- The script, in the order the user acts.
    HeadlessScreen& type(std::string control, std::string text);
    HeadlessScreen& focus(std::string control);
    HeadlessScreen& press(std::string control);
    HeadlessScreen& key(int key);
    // Keys typed before the window reads them: they wait in its type-ahead buffer.
    HeadlessScreen& typeAhead(std::vector<int> keys);
    HeadlessScreen& pickRow(std::string list, int row);
    HeadlessScreen& doubleClick(std::string list, int row);
    HeadlessScreen& caret(std::string control, int position);
    HeadlessScreen& drag(std::string from, int row, std::string to);
    // Clicks the header of column `column` (1-based) of a list.
    HeadlessScreen& clickHeader(std::string list, int column);
    // Drags a list's scroll bar thumb to `at` (0 the top, 100 the bottom).
    HeadlessScreen& dragThumb(std::string list, int at);
    // Gives the waiting window a new size in dialog units, as the person does with its border.
    HeadlessScreen& resize(int width, int height);
    // Answers the next message box with button `button` (1-based) or by its text ("&No" or "No").
    // A message with one button is acknowledged without an answer; one with several needs one.
    HeadlessScreen& answer(int button);
    HeadlessScreen& answer(std::string button);
    HeadlessScreen& yes() { return answer(1); }
    HeadlessScreen& no() { return answer(2); }
    // Answers the next file or folder chooser; nullopt cancels it.
    HeadlessScreen& choose(std::optional<std::string> path);
    // Answers the next printer dialog with the printer chosen; nullopt cancels it.
    HeadlessScreen& choosePrinter(std::optional<PrinterSetup> printer);
    // The window's timer elapses `times` times.
    HeadlessScreen& tick(int times = 1);
    // The timer keeps elapsing until the window that waits for it closes.
    HeadlessScreen& runTimer();
    // The window's close box.
    HeadlessScreen& closeWindow();
    // Looks at the waiting window at this point of the script (for checks between actions);
    // what it posts to the window is handled before the next action. A look scripted just before
    // the answer to a question (a message with several buttons) runs while the question is shown,
    // on the topmost window.
    HeadlessScreen& inspect(std::function<void(Window&)> look);

    // Looks at every window each time it waits for the user, before the script's next action
    // (a test that checks all the windows a run shows, whatever the script). The look may act on
    // the window as the person does (Window::take) and answer true: what it did is handled
    // before the script's next action, and the window waits, and is looked at, again.
    HeadlessScreen& watch(std::function<bool(Window&)> look) {
        watcher_ = std::move(look);
        return *this;
    }

    // Runs `meanwhile` each time the program lets the display catch up during long work (a batch
    // step, a wait window shown): what happens elsewhere while the program works, such as another
    // station at work on the same rows. Empty: nothing.
    HeadlessScreen& whileWorking(std::function<void()> meanwhile) {
        meanwhile_ = std::move(meanwhile);
        return *this;
    }

    // ---- What was shown.
    struct Shown {
        core::Message message;
        int answer = 0;
        std::string window;  // title of the topmost window when it was shown
    };
    const std::vector<Shown>& messages() const { return messages_; }
    const std::vector<Sound>& sounds() const { return sounds_; }
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }
    // The printer dialogs shown: their titles and the printer each showed first.
    struct PrinterRequest {
        std::string title;
        PrinterSetup current;
    };
    const std::vector<PrinterRequest>& printerRequests() const { return printerRequests_; }
    // The standard actions carried out, in order.
    const std::vector<StandardAction>& standardActions() const { return standardActions_; }
    // Titles of the windows opened, in order.
    const std::vector<std::string>& opened() const { return opened_; }
    // Windows open now, the topmost last.
    const std::vector<Window*>& stack() const { return stack_; }
    // Which opening a window open now is: its place in opened(), counted from 1 (0: not open).
    std::size_t opening(const Window& w) const {
        const auto it = openings_.find(&w);
        return it == openings_.end() ? 0 : it->second;
    }
    // Successive texts a control of a window showed (each change once), e.g. the wait window's
    // lines; for a web page, every address it opened.
    std::vector<std::string> history(const std::string& window, const std::string& control) const;
    // Reports shown in the preview, each rendered to text page by page.
    struct Printed {
        std::string procedure, title;
        std::vector<std::string> pages;
        std::string placement;  // what the program handed the preview
    };
    const std::vector<Printed>& reports() const { return reports_; }
    // Where the preview says it stood when closed (kept by the program); "" leaves it as handed.
    std::string previewPlacement;
    // Actions of the script not played yet.
    std::size_t remaining() const { return script_.size(); }

    // ---- Screen.
    void open(Window& w) override;
    void close(Window& w) override;
    void refresh(Window& w) override;
    Input waitInput(Window& w) override;
    int message(const core::Message& m) override;
    std::optional<std::string> chooseFile(const FileRequest& r) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;
    void sound(Sound s) override { sounds_.push_back(s); }
    void yield() override {
        if (meanwhile_) meanwhile_();
    }
    void standardAction(StandardAction a) override { standardActions_.push_back(a); }
    std::string preview(const Report& r, const std::string& placement) override;
    std::optional<PrinterSetup> choosePrinter(const std::string& title, const PrinterSetup& current) override;

private:
    struct Action {
        enum class Kind { Input, TypeAhead, Answer, Choose, Printer, Timer, Inspect } kind;
        explicit Action(Kind k) : kind(k) {}
        Input input;
        std::vector<int> keys;
        int button = 0;
        std::string buttonText;
        std::optional<std::string> path;
        std::optional<PrinterSetup> printer;
        int times = 0;  // Timer: ticks left; -1 until the window closes
        Window* window = nullptr;
        std::function<void(Window&)> look;
    };
    HeadlessScreen& push(Action a);
    static std::string describe(const Window& w);
    std::string describeNext() const;
    void snapshot(Window& w);

    std::deque<Action> script_;
    std::function<bool(Window&)> watcher_;
    std::function<void()> meanwhile_;
    std::vector<Shown> messages_;
    std::vector<Sound> sounds_;
    std::vector<StandardAction> standardActions_;
    std::vector<FileRequest> fileRequests_;
    std::vector<PrinterRequest> printerRequests_;
    std::vector<std::string> opened_;
    std::vector<Printed> reports_;
    std::map<const Control*, std::size_t> addressesSeen_;
    std::vector<Window*> stack_;
    std::map<const Window*, std::size_t> openings_;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> history_;
};

}  // namespace ui
