// A look at how windows are drawn for a person on a 1366x768 screen, whatever test drives them.
// The window model is drawn off screen by the Qt screen's own view, each tab of each sheet in
// turn, and what a person could not read is listed:
// - two visible controls over each other (a control lying wholly inside a group or sheet is not,
//   unless it covers the group's caption or frame line, or the sheet's tabs), a control across
//   a group's or sheet's frame, a control cut by the window's edge, tabs that do not all show;
// - a control under a picture, a caption wider than its control, a display string narrower than
//   its longest value (a table's field: what its picture holds; a variable of the program: what it
//   shows), a button that shows neither caption nor picture;
// - a prompt that stands neither beside nor above its entry (or shows without it), an entry with
//   no caption beside or above it and outside any titled group;
// - a picture or box framing controls that are all hidden, a menu whose entries are all hidden;
// - a window larger than the screen at its design size, one without a title (its title bar
//   shows the program's name), and a picture or icon named but neither beside the program nor
//   shipped.
// Pictures, backgrounds and the areas laid over them (images, regions, boxes, lines) may lie
// under other controls: that is what they are for.
//
// The audit watches every window a headless run shows, each time it waits. Exploring, it also
// reaches what the person reaches from there: the first time a window waits it ticks and unticks
// each check box, chooses each radio and each drop list entry, through the window's own events
// and tab by tab, looking at each new state; a choice that shows more is kept, so the window is
// also seen with every dependent group shown. Then it puts the choices back and the script goes
// on. A window that a choice opens is explored too and closed with its close box.
#pragma once

#include <QApplication>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/ui/HeadlessScreen.h"

namespace ui::qt {
class WindowView;
}

namespace testsupport {

// One application on an offscreen screen of 1366x768 pixels at 96 dots per inch.
QApplication& laptopApplication();

namespace audit {

// Everything wrong with the window as it stands, each tab of each sheet looked at.
std::set<std::string> faultsOf(ui::Window& w);

}  // namespace audit

class WindowAudit {
public:
    // `explore`: each window is also looked at in the states its choices reach.
    explicit WindowAudit(ui::HeadlessScreen& screen, bool explore = true);
    ~WindowAudit();
    WindowAudit(const WindowAudit&) = delete;
    WindowAudit& operator=(const WindowAudit&) = delete;

    // Called after each look at a window waiting for the script (not while it is explored): a
    // test may end the run there.
    std::function<void(ui::Window&)> afterLook;

    // Looks at the window as it stands now (each state once).
    void look(ui::Window& w);
    // A control (by ?NAME, in any window) the exploration leaves alone: choosing it does more
    // than show or hide (it starts a process, asks a question).
    WindowAudit& leaveAlone(std::string control);
    // A procedure whose window has no title by design (a splash screen).
    WindowAudit& untitled(std::string procedure);

    const std::set<std::string>& faults() const { return faults_; }
    bool saw(const std::string& title) const { return seen_.count(title) != 0; }
    const std::set<std::string>& seen() const { return seen_; }
    // How many different states were looked at.
    std::size_t states() const { return states_.size(); }

private:
    struct Exploration;
    bool watch(ui::Window& w);
    bool explore(ui::Window& w, Exploration& e);
    ui::qt::WindowView& viewOf(ui::Window& w);

    ui::HeadlessScreen& screen_;
    bool explore_;
    std::set<std::string> faults_;
    std::set<std::string> seen_;
    std::set<std::string> states_;
    std::set<std::string> drawn_;  // what was drawn and looked at, tab by tab
    std::set<std::string> leftAlone_;
    std::set<std::string> untitled_;
    // by window and opening
    using Opening = std::pair<const ui::Window*, std::size_t>;
    std::map<Opening, std::unique_ptr<Exploration>> explorations_;
    std::map<Opening, std::unique_ptr<ui::qt::WindowView>> views_;
};

inline std::string listed(const std::set<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

}  // namespace testsupport
