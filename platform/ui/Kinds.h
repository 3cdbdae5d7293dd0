// What the runtime does with each kind of control, one row per kind: whether it takes the
// focus and typed text, how what it shows stands for its variable, what pressing it and Enter
// on it do, how a form opened only to view locks it. The window model and the screens read
// these rows instead of listing kinds, so a kind's behaviour is stated in one place.
#pragma once

#include <cstdint>
#include <span>

#include "platform/ui/Codes.h"

namespace ui {

// How a control's contents stand for its variable.
enum class Holds : std::uint8_t {
    Picture,  // the variable formatted through the control's picture
    Value,    // the variable's value itself (an option's chosen value, a drop list's entry)
    Tick,     // a check box: its true value when the variable holds it, else its false value
};

// What pressing the control does (a click, Space or Enter on it, its access key).
enum class Press : std::uint8_t {
    Nothing,
    Accept,   // the control is accepted
    Toggle,   // a check box flips and is accepted
    Choose,   // a radio button: its option takes its value and is accepted
    ShowTab,  // a tab: its sheet shows it
};

// What Enter does while the control has the focus (when no alert or alias takes the key).
enum class Enter : std::uint8_t {
    Default,  // the default button is pressed (a changed field is accepted when there is none);
              // where Enter moves between fields, on to the next one
    Press,    // the control is pressed
    Row,      // a list: its row is accepted; where Enter moves between fields, the default button
    NewLine,  // a multi-line text takes a line break (a single-line one behaves as Default)
};

// What a form opened only to view its record does to the control.
enum class Viewed : std::uint8_t { Unchanged, ReadOnly, Disabled };

// What the control's text reads as, for the screens and the tests.
enum class Shows : std::uint8_t {
    ContentsOrText,  // what it shows now, else its design text
    Typed,           // what was typed, masked for a password
    ItemText,        // the text of the drop-down entry whose value it holds
    VariableOrText,  // the variable through the picture when it has one, else its design text
    Row,             // the highlighted row's cells, joined by '|'
};

// Alt and the letter a caption underlines.
enum class AccessKey : std::uint8_t {
    None,
    Press,      // presses the control
    NextField,  // moves to the first control after it that takes the focus
};

struct KindTraits {
    Kind kind;
    bool focus = false;          // takes the focus (a stop for Tab unless skipped)
    bool typing = false;         // takes typed text and the editing keys
    bool container = false;      // holds the controls declared after it until end()
    bool menu = false;           // lives in the window's menus, not on its client area
    Holds holds = Holds::Picture;
    bool writes = true;          // what the person changes is written back to its variable
    bool acceptedOnOk = false;   // accepted again, in order, when OK accepts the whole window
    Viewed viewed = Viewed::Unchanged;
    Press press = Press::Nothing;
    Enter enter = Enter::Default;
    bool spacePresses = false;   // Space presses it
    AccessKey access = AccessKey::None;
    Shows shows = Shows::ContentsOrText;
    bool recorded = false;       // the headless screen keeps each text it showed, for the tests
    bool grows = false;          // stretches when the person makes a resizable window larger
};

// The row of a kind; a kind without a row (one the runtime does not draw) has every default.
const KindTraits& traits(Kind k);
// Every kind with a row.
std::span<const KindTraits> allKinds();

}  // namespace ui
