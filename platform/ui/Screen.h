// What a window needs from the display: show and close it, wait for the user's next
// action, ask a message box, a file or a folder, and make a sound. The Qt screen renders
// the window model; the headless screen plays a test's script instead of a user.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ErrorManager.h"

namespace ui {

class Window;
class Report;

// One thing the user did, as the screen reports it. Controls are named by number (Qt knows
// them) or by ?NAME (a test script names them).
struct Input {
    enum class Kind {
        Type,     // typed `text` into `control` (it takes the focus first)
        Focus,    // moved the focus to `control` with the mouse
        Press,    // clicked `control` (button, check box, radio, tab, menu item, region)
        Key,      // pressed `key` on the focused control (`text`: the character it types, if any)
        PickRow,  // clicked row `row` of list `control`; `twice`: a double click
        Caret,    // put the caret of `control` before character `row` (1-based)
        Drag,     // dragged from `control` (its row `row`, if a list) and dropped on `target`
        Header,   // clicked the header of column `row` (1-based) of list `control`
        Thumb,    // dragged the scroll bar's thumb of list `control` to `row` (0 top, 100 bottom)
        Resize,   // changed the window's size to `width` by `height` dialog units
        Timer,    // the window's timer elapsed
        Close,    // the window's close box
        None,     // nothing from the user: the window handles what was posted to it meanwhile
    };
    Kind kind = Kind::Key;
    int control = 0;
    std::string name;
    std::string text;
    int key = 0;
    int row = 0;
    bool twice = false;
    int target = 0;
    std::string targetName;
    int width = 0, height = 0;
};

enum class Sound { Default, Exclamation, Hand, Question, Asterisk, Beep };

struct FileRequest {
    std::string title;
    std::string masks;       // "Imágenes|*.jpg;*.png|Todos|*.*"
    std::string folder;      // starting folder
    bool save = false;       // ask for a file to write
    std::string fileName;    // the name offered at first (a file to write)
};

// A printer as the printer dialog reports it: device name, port, copies and paper, as text.
struct PrinterSetup {
    std::string device, port, copies, paper;
    bool operator==(const PrinterSetup&) const = default;
};

// The runtime's standard actions of a frame's menu: edit actions on the text that has the focus,
// and arrangements of the program's open windows.
enum class StandardAction { Cut, Copy, Paste, Tile, Cascade, ArrangeIcons };

class Screen {
public:
    virtual ~Screen() = default;

    virtual void open(Window& w) = 0;
    virtual void close(Window& w) = 0;
    // The window's controls or properties changed; shown at the latest when it next waits.
    virtual void refresh(Window& w) = 0;
    // Blocks until the user does something in `w` (the topmost modal window) or its timer elapses.
    virtual Input waitInput(Window& w) = 0;
    // Lets the display catch up during long work (batch steps yield after every record).
    virtual void yield() {}
    // Keystrokes typed ahead that the window has not read yet are thrown away, up to and
    // including the first Enter when `throughEnter` is set.
    virtual void discardTypeAhead(bool throughEnter) { (void)throughEnter; }

    // Shows a message box and returns the chosen button (1-based). A '|' in the text starts a line.
    virtual int message(const core::Message& m) = 0;
    virtual std::optional<std::string> chooseFile(const FileRequest& r) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) = 0;
    virtual void sound(Sound s) = 0;
    // Carries out a standard action; with nothing to act on (no text, no window) the screen beeps.
    virtual void standardAction(StandardAction a) {
        (void)a;
        sound(Sound::Beep);
    }
    // Shows a report in a print preview until the person closes it (printing it or saving it
    // as PDF from there). `placement` is where the preview stood when it was last closed (""
    // the first time); the result is where it stands now, for the program to keep.
    virtual std::string preview(const Report& r, const std::string& placement) {
        (void)r;
        return placement;
    }
    // The printer dialog titled `title`, showing `current` first; the printer the person chose,
    // or nullopt when the dialog was cancelled (a screen without one cancels).
    virtual std::optional<PrinterSetup> choosePrinter(const std::string& title, const PrinterSetup& current) {
        (void)title;
        (void)current;
        return std::nullopt;
    }
};

// The program's screen. Installing one also routes the error manager's messages to it.
Screen& screen();
bool hasScreen();
void setScreen(Screen* s);

// The language of the runtime's own texts (its messages and refusals, and the labels and buttons
// of a screen's file choosers, print preview and printer dialog): English while the program's
// flag says so, Spanish otherwise and when no flag is set. Asked each time such a text shows, so
// a change of language takes effect at once. The flag is core::setEnglishFlag's.
void setEnglishFlag(std::function<bool()> english);
bool englishInterface();

}  // namespace ui
