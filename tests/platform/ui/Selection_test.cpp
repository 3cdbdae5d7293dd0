// What an entry holds when the window sends the user back to it, and how the user leaves a window
// while an entry holds something it cannot take: an entry selected by the window has its whole
// text selected, so retyping replaces it; Cancel and the close box leave without accepting the
// field being left; a refusal says why.
#include <gtest/gtest.h>

#include "platform/core/Language.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace ui;

namespace {

// A sign-in: a wrong password is refused and the focus sent back to it.
struct SignIn : WindowManager {
    std::string user, password;
    unsigned char level = 1;
    long amount = 0;
    std::int32_t date = 0;
    int result = 0;

    SignIn() : WindowManager("Acceso", 200, 100) {
        window.entry("?USER", "@s10", user);
        window.entry("?PASSWORD", "@s10", password).password();
        window.entry("?LEVEL", "@n3", level);
        window.entry("?AMOUNT", "@n9", amount);
        window.entry("?DATE", "@d06", date);
        window.button("?OK", "&Aceptar").defaultButton();
        window.button("?CANCEL", "&Cancelar");
    }
    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        Open();
        onAccepted("?OK", [this] {
            if (password != "SECRETA") {
                warning("Clave desconocida");
                select("?PASSWORD");
                return;
            }
            result = 1;
            closeWith(core::RequestCompleted);
        });
        addItem("?CANCEL", core::RequestCancelled);
        return Level::Benign;
    }
};

HeadlessScreen& typeKeys(HeadlessScreen& s, const std::string& text) {
    for (char ch : text) s.key(charKey(ch) | ShiftMask);
    return s;
}

}  // namespace

TEST(Selection, AfterARefusalTheRetypedPasswordReplacesTheWrongOne) {
    HeadlessScreen screen;
    SignIn w;
    screen.focus("?PASSWORD");
    typeKeys(screen, "MALA").press("?OK").inspect([](Window& win) {
        EXPECT_EQ(win.focus(), win.feq("?PASSWORD"));
        EXPECT_TRUE(win.control("?PASSWORD").isWholeSelected()) << "the wrong password is shown selected";
    });
    typeKeys(screen, "SECRETA").press("?OK");
    w.Run();
    EXPECT_EQ(w.result, 1) << "the password typed again replaced the wrong one";
    EXPECT_EQ(w.password, "SECRETA");
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Clave desconocida");
}

TEST(Selection, ADeletionEmptiesTheSelectedTextAndAMoveOfTheCaretEndsTheSelection) {
    HeadlessScreen screen;
    SignIn w;
    screen.focus("?PASSWORD");
    typeKeys(screen, "MALA").press("?OK").key(BSKey).inspect([](Window& win) {
        EXPECT_EQ(win.control("?PASSWORD").contents(), "") << "Backspace took the whole selection";
    });
    typeKeys(screen, "OTRA").press("?OK").caret("?PASSWORD", 1);
    typeKeys(screen, "X").inspect([](Window& win) {
        EXPECT_EQ(win.control("?PASSWORD").contents(), "XOTRA") << "inserted at the caret, nothing replaced";
    });
    screen.press("?CANCEL");
    w.Run();
    EXPECT_EQ(w.result, 0);
}

// An entry that has the focus when the window opens shows its text selected, as one reached
// with Tab does on the desktop: the person types a new value over the one shown, not after it.
TEST(Selection, TheEntryFocusedOnOpeningHasItsTextSelectedSoTypingReplacesIt) {
    HeadlessScreen screen;
    SignIn w;
    w.user = "ANTERIOR";
    screen.inspect([](Window& win) {
        EXPECT_EQ(win.focus(), win.feq("?USER"));
        EXPECT_TRUE(win.control("?USER").isWholeSelected());
    });
    typeKeys(screen, "NUEVO")
        .inspect([](Window& win) { EXPECT_EQ(win.control("?USER").contents(), "NUEVO"); })
        .press("?CANCEL");
    w.Run();
}

// Cancel and the close box leave the window whatever the entry being left holds; nothing of it
// reaches the variables.
TEST(Selection, CancelAndTheCloseBoxLeaveWithoutAcceptingTheFieldBeingLeft) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        HeadlessScreen screen;
        SignIn w;
        screen.type("?AMOUNT", "12x");
        if (closeBox) screen.closeWindow();
        else screen.press("?CANCEL");
        EXPECT_EQ(w.Run(), core::RequestCancelled);
        EXPECT_EQ(screen.remaining(), 0u);
        EXPECT_TRUE(screen.messages().empty()) << screen.messages()[0].message.text;
        EXPECT_EQ(w.amount, 0);
    }
}

// A value an entry cannot take is refused with the reason, in the program's language, and the
// focus stays on the entry.
TEST(Selection, ARefusalSaysWhy) {
    struct Case {
        const char* control;
        const char* typed;
        bool english;
        const char* text;
    };
    const Case cases[] = {
        {"?AMOUNT", "12x", false, "El valor indicado no es un número válido."},
        {"?DATE", "32/13/2024", false, "El valor indicado no es una fecha válida."},
        {"?LEVEL", "300", false, "El número indicado está fuera de los valores que admite el campo."},
        {"?AMOUNT", "12x", true, "The value entered is not a valid number."},
        {"?LEVEL", "300", true, "The number entered is outside the values the field accepts."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        const bool english = c.english;
        core::setEnglishFlag([english] { return english; });
        HeadlessScreen screen;
        SignIn w;
        screen.type(c.control, c.typed)
            .key(TabKey)
            .inspect([&c](Window& win) { EXPECT_EQ(win.focus(), win.feq(c.control)) << "the focus stays"; })
            .press("?CANCEL");
        w.Run();
        ASSERT_EQ(screen.messages().size(), 1u);
        EXPECT_EQ(screen.messages()[0].message.text, c.text);
        EXPECT_EQ(screen.messages()[0].message.caption, english ? "Warning" : "Mensaje de Advertencia");
        EXPECT_EQ(screen.messages()[0].message.icon, core::Icon::Exclamation);
    }
    core::setEnglishFlag({});
}
