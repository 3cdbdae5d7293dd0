// The codes the suite's windows speak in: events, key codes, control kinds and colours.
// The numbers are the window runtime's, so a rule written as "event 523" or "key 1101"
// reads the same here (EVENT::Timer, Alt('M')).
#pragma once

#include <cstdint>

namespace ui {

// Events of a window. Field events carry the control they happened to; window events carry 0.
namespace EVENT {
inline constexpr int Accepted = 1;       // the user completed a control (typed and left it, pressed it)
inline constexpr int NewSelection = 2;   // a list's highlighted row or a sheet's tab changed
inline constexpr int ScrollUp = 3;       // list: one row up from the first row
inline constexpr int ScrollDown = 4;     // list: one row down from the last row
inline constexpr int PageUp = 5;
inline constexpr int PageDown = 6;
inline constexpr int ScrollTop = 7;
inline constexpr int ScrollBottom = 8;
inline constexpr int Locate = 9;         // a character typed on a paged list (step locator)
inline constexpr int AlertKey = 15;      // an alerted key was pressed
inline constexpr int Dragging = 17;
inline constexpr int Drag = 18;          // to the control dragged from
inline constexpr int Drop = 19;          // to the control dropped on
inline constexpr int ScrollDrag = 20;    // list: its scroll bar's thumb was dragged to a place
inline constexpr int TabChanging = 21;
inline constexpr int Rejected = 26;      // typed text does not fit the control's picture
inline constexpr int HeaderPressed = 35; // list: a column's header was clicked
inline constexpr int Selected = 257;     // the control received the focus
inline constexpr int CloseWindow = 513;
inline constexpr int CloseDown = 514;    // the program is closing
inline constexpr int OpenWindow = 515;
inline constexpr int LoseFocus = 517;
inline constexpr int GainFocus = 518;
inline constexpr int Timer = 523;
inline constexpr int Completed = 553;    // every control accepted after the OK button (forms)
inline constexpr int Sized = 561;       // the person changed the window's size
inline constexpr int Maximized = 563;
inline constexpr int DoResize = 1023;
inline constexpr int User = 1024;        // first user-defined event
}  // namespace EVENT

// Key codes. Shift, Ctrl and Alt add 256, 512 and 1024 to a key (Alt+M is 1101).
inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseCenter = 4;
inline constexpr int MouseLeft2 = 5;  // double click
inline constexpr int BSKey = 8;
inline constexpr int TabKey = 9;
inline constexpr int EnterKey = 13;
inline constexpr int EscKey = 27;
inline constexpr int SpaceKey = 32;
inline constexpr int PgUpKey = 33;
inline constexpr int PgDnKey = 34;
inline constexpr int EndKey = 35;
inline constexpr int HomeKey = 36;
inline constexpr int LeftKey = 37;
inline constexpr int UpKey = 38;
inline constexpr int RightKey = 39;
inline constexpr int DownKey = 40;
inline constexpr int InsertKey = 45;
inline constexpr int DeleteKey = 46;
inline constexpr int F1Key = 112;
inline constexpr int F2Key = 113;
inline constexpr int F3Key = 114;
inline constexpr int F4Key = 115;
inline constexpr int F5Key = 116;
inline constexpr int F6Key = 117;
inline constexpr int F7Key = 118;
inline constexpr int F8Key = 119;
inline constexpr int F9Key = 120;
inline constexpr int F10Key = 121;
inline constexpr int F11Key = 122;
inline constexpr int F12Key = 123;
inline constexpr int ShiftMask = 256;
inline constexpr int CtrlMask = 512;
inline constexpr int AltMask = 1024;
constexpr int Shift(int key) { return key | ShiftMask; }
constexpr int Ctrl(int key) { return key | CtrlMask; }
constexpr int Alt(int key) { return key | AltMask; }
inline constexpr int ShiftTab = Shift(TabKey);      // 265
inline constexpr int ShiftEnter = Shift(EnterKey);  // 269
inline constexpr int CtrlQuote = Ctrl(0xDE);        // 734: the forms' field-history key
// A letter or digit key as the runtime codes it: 'a' and 'A' both give 65.
constexpr int charKey(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : static_cast<unsigned char>(c); }
constexpr int baseKey(int key) { return key & 0xFF; }

// Control kinds, numbered by the runtime's control-type codes.
enum class Kind : int {
    String = 2,      // display text, optionally a variable through a picture
    Image = 3,
    Region = 4,
    Line = 5,
    Box = 6,
    Ellipse = 7,
    Entry = 8,
    Button = 9,
    Prompt = 10,
    Option = 11,     // a set of radio buttons sharing one variable
    Check = 12,
    Group = 13,
    List = 14,
    Combo = 15,
    Spin = 16,
    Text = 17,       // multi-line text
    Menu = 19,
    Item = 20,
    Radio = 21,
    MenuBar = 22,
    Sheet = 26,
    Tab = 27,
    DropList = 33,
    DropCombo = 34,
    Progress = 35,
    Toolbar = 128,
    Web = 130,       // our own: a web page, opened by address (no code of the classic runtime)
};

// Colours are the runtime's: red in the low byte, then green, then blue; -1 is the default.
using Color = std::int32_t;
inline constexpr Color NoColor = -1;
constexpr Color rgb(int r, int g, int b) { return Color(r | (g << 8) | (b << 16)); }
inline constexpr Color ColorBlack = 0;
inline constexpr Color ColorRed = rgb(255, 0, 0);
inline constexpr Color ColorYellow = rgb(255, 255, 0);
inline constexpr Color ColorWhite = rgb(255, 255, 255);

inline constexpr int FontRegular = 400;
inline constexpr int FontBold = 700;

}  // namespace ui
