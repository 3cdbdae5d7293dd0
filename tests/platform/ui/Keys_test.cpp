// Alert keys on a window and on a control, key aliases, the runtime's key codes, Esc, the
// type-ahead buffer, and editing at the caret (the on-screen keyboard of the sign-in).
#include <gtest/gtest.h>

#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/WindowManager.h"

using namespace ui;

// Each constant is compared with a fixed number, so renumbering any key, event or Kind value fails
// here.
TEST(Keys, CodesAreTheRuntimes) {
    EXPECT_EQ(Alt(charKey('M')), 1101);
    EXPECT_EQ(Alt(charKey('U')), 1109);
    EXPECT_EQ(Alt(charKey('f')), 1094);
    EXPECT_EQ(Ctrl(Shift(charKey('C'))), 835);
    EXPECT_EQ(CtrlQuote, 734);
    EXPECT_EQ(F5Key, 116);
    EXPECT_EQ(F10Key, 121);
    EXPECT_EQ(ShiftTab, 265);
    EXPECT_EQ(ShiftEnter, 269);
    EXPECT_EQ(EVENT::AlertKey, 15);
    EXPECT_EQ(EVENT::Timer, 523);
    EXPECT_EQ(EVENT::Selected, 257);
    EXPECT_EQ(EVENT::OpenWindow, 515);
    EXPECT_EQ(EVENT::CloseWindow, 513);
    EXPECT_EQ(EVENT::User + 1, 1025);
    EXPECT_EQ(static_cast<int>(Kind::Entry), 8);
    EXPECT_EQ(static_cast<int>(Kind::List), 14);
    EXPECT_EQ(static_cast<int>(Kind::Toolbar), 128);
}

namespace {

struct Frame : WindowManager {
    std::string user, password;
    std::vector<std::string> log;
    Frame() : WindowManager("Principal") {
        window.entry("?USER", "@s10", user);
        // Both alerts belong to ?PASSWORD only. Up or Esc there moves the focus to ?USER, while
        // elsewhere Esc falls through to the cancel button.
        window.entry("?PASSWORD", "@s10", password).password().alert(UpKey).alert(EscKey);
        window.button("?OK", "&Aceptar");
        // cancelButton makes Esc on other controls press ?CANCEL, which logs "cancel" and, through
        // addItem, ends Run with RequestCancelled.
        window.button("?CANCEL", "&Cancelar").cancelButton();
    }
    int Init() override {
        WindowManager::Init();
        Open();
        // Window-level alerts reach the onKey handlers whatever has the focus. F3 is never
        // alerted, so pressing it adds nothing to the log.
        alert(F2Key);
        alert(Alt(charKey('M')));
        // field() is logged as it is; the test expects 0 here even with the focus on ?PASSWORD.
        onKey(F2Key, [this] { log.push_back("F2 on " + std::to_string(field())); });
        onKey(Alt(charKey('M')), [this] { log.push_back("Alt+M"); });
        onKey("?PASSWORD", UpKey, [this] { select("?USER"); });
        onKey("?PASSWORD", EscKey, [this] { select("?USER"); });
        onAccepted("?CANCEL", [this] { log.push_back("cancel"); });
        // Each addItem ties a button to the value Run returns when that button is pressed.
        addItem("?CANCEL", core::RequestCancelled);
        addItem("?OK", core::RequestCompleted);
        return Level::Benign;
    }
};

// Name of the control that has the focus, used by the inspections below.
std::string focused(Window& w) { return w.control(w.focus()).name(); }

}  // namespace

TEST(Keys, WindowAlertsReachTheWindowWhateverHasTheFocus) {
    HeadlessScreen screen;
    Frame w;
    screen.focus("?PASSWORD").key(F2Key).key(Alt(charKey('M'))).key(F3Key).press("?OK");
    w.Run();
    EXPECT_EQ(w.log, (std::vector<std::string>{"F2 on 0", "Alt+M"})) << "an alerted window key is a window event";
}

TEST(Keys, ControlAlertsWorkOnlyOnTheirControl) {
    HeadlessScreen screen;
    Frame w;
    // Up on ?PASSWORD runs the control's handler and moves to ?USER. The same Up on ?USER has no
    // alert and leaves the focus where it is.
    screen.focus("?PASSWORD").key(UpKey)
        .inspect([](Window& win) { EXPECT_EQ(focused(win), "?USER"); })
        .focus("?PASSWORD").key(EscKey)
        .inspect([](Window& win) { EXPECT_EQ(focused(win), "?USER") << "Esc alerted on the password does not cancel"; })
        .key(UpKey)
        .inspect([](Window& win) { EXPECT_EQ(focused(win), "?USER"); })
        .key(EscKey);
    EXPECT_EQ(w.Run(), core::RequestCancelled) << "Esc elsewhere presses the cancel button";
    EXPECT_EQ(w.log, (std::vector<std::string>{"cancel"}));
}

TEST(Keys, AliasesActAsTheOtherKeyUntilCleared) {
    HeadlessScreen screen;
    Frame w;
    // The alias is set during the run. While it holds, Down acts as Tab and moves the focus from
    // ?USER to ?PASSWORD; after clearAliases a second Down moves nothing.
    screen.inspect([](Window&) { alias(DownKey, TabKey); })
        .key(DownKey)
        .inspect([](Window& win) {
            EXPECT_EQ(focused(win), "?PASSWORD");
            clearAliases();
        })
        .key(DownKey)
        .inspect([](Window& win) { EXPECT_EQ(focused(win), "?PASSWORD"); })
        .press("?OK");
    w.Run();
    // With no alias left, a key is its own alias.
    EXPECT_EQ(aliasOf(DownKey), DownKey);
}

TEST(Keys, AnAliasReachesTheAlertOfTheKeyItActsAs) {
    HeadlessScreen screen;
    Frame w;
    // F9 acting as F2 fires the F2 window alert.
    screen.inspect([](Window&) { alias(F9Key, F2Key); }).key(F9Key).inspect([](Window&) { clearAliases(); }).press("?OK");
    w.Run();
    EXPECT_EQ(w.log, (std::vector<std::string>{"F2 on 0"}));
}

TEST(Keys, ConsumingPendingKeysStopsAfterTheFirstEnter) {
    // As the sign-in does when the focus reaches its accept button: keys typed ahead up to
    // and including the first Enter are dropped, so that Enter does not press the button.
    HeadlessScreen screen;
    Frame w;
    int pressed = 0;
    // When Tab brings the focus to ?OK, pending keys up to and including Enter are dropped, so ?OK
    // is never accepted. Shift+Tab then returns the focus to ?PASSWORD and 'z' is typed there.
    w.onSelected("?OK", [&] { w.consumePending(true); });
    w.onAccepted("?OK", [&] { ++pressed; });
    screen.focus("?PASSWORD")
        .typeAhead({TabKey, EnterKey, ShiftTab, charKey('z')})
        .inspect([](Window& win) {
            EXPECT_EQ(win.control("?PASSWORD").contents(), "z") << "the keys after the Enter still reach the window";
        })
        .press("?CANCEL");
    EXPECT_EQ(w.Run(), core::RequestCancelled);
    EXPECT_EQ(pressed, 0);
}

TEST(Keys, TypingAtTheCaretInsertsThere) {
    HeadlessScreen screen;
    Frame w;
    w.user = "AB";
    // The caret is 1-based: at 2 in "AB" it sits before B, so '7' gives "A7B" with the caret at 3.
    // Each backspace deletes the character before the caret: "A7B" becomes "AB" at 2, then "B" at
    // 1.
    screen.caret("?USER", 2).key(charKey('7'))
        .inspect([](Window& win) {
            EXPECT_EQ(win.control("?USER").contents(), "A7B");
            EXPECT_EQ(win.control("?USER").selStart(), 3);
        })
        .key(BSKey).key(BSKey)
        .inspect([](Window& win) {
            EXPECT_EQ(win.control("?USER").contents(), "B");
            EXPECT_EQ(win.control("?USER").selStart(), 1);
        })
        .press("?OK");
    w.Run();
    EXPECT_EQ(w.user, "B");
}

TEST(Keys, AnEntryTakesNoMoreThanItsPictureWidth) {
    HeadlessScreen screen;
    Frame w;
    // The @s10 picture caps the entry at 10 characters, so the last two typed letters and the
    // extra 'x' are ignored.
    screen.type("?USER", "ABCDEFGHIJKL").key(charKey('x')).press("?OK");
    w.Run();
    EXPECT_EQ(w.user, "ABCDEFGHIJ");
}
