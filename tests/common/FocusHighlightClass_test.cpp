// The focus highlight: colours, bold text, box and indicator on the focused control (with the
// colours of controls that require a value), what it never highlights, the program's settings that
// switch every effect off, and the touch keyboard's two places.
#include <gtest/gtest.h>

#include "common/FocusHighlightClass.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowManager.h"

#include <set>

using common::FocusHighlightClass;

namespace {

class FocusHighlight : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FocusHighlightClass::machine();
        FocusHighlightClass::resetTouchState();
        auto& m = FocusHighlightClass::machine();
        m.registryCommonFolder = [] { return std::string("D:\\Compartido"); };
        m.shellCommonFolder = [] { return std::string(); };
        m.maximumTouches = [] { return 0; };
        m.startProgram = [this](const std::string& p) {
            starts.push_back(p);
            return missing.count(p) ? -4 : 0;
        };
        w.entry("?REQUIRED", "@s10", text).required().at(40, 10, 60, 12).backColor(0x111111).fontStyle(400);  // 1
        w.entry("?FREE", "@s10", text).at(40, 30, 60, 12).backColor(0x222222);                                // 2
        w.list("?LIST").at(40, 50, 80, 40).backColor(0x333333);                                                // 3
        w.combo("?COMBO", "@s10", text, "A|B").at(40, 100, 60, 12).backColor(0x444444);                        // 4
        w.button("?OK", "&Aceptar").at(40, 120, 40, 14);                                                      // 5
        w.prompt("?PROMPT", "Nombre:");                                                                      // 6
    }
    void TearDown() override {
        FocusHighlightClass::machine() = saved_;
        FocusHighlightClass::resetTouchState();
    }
    // Everything on: colour change with bold text, box and indicator.
    static void allOn(FocusHighlightClass& h, std::int16_t boxSize = 2, const std::string& indicator = "\u00BB") {
        h.Init(1, 0x00FF00, 1, 0, 0x0000FF, 1, 0x00FFFF, 0, boxSize, 0xFF00FF, 0x010101, 1, 0x808080, indicator, 8);
    }

    FocusHighlightClass::Machine saved_;
    std::string text;
    ui::Window w{"Prueba", 200, 150};
    std::vector<std::string> starts;
    std::set<std::string> missing;
};

TEST_F(FocusHighlight, ARequiredEntryTakesTheRequiredColourAndGetsItsOwnBack) {
    FocusHighlightClass h(w);
    allOn(h);
    h.HighlightControl(1);
    EXPECT_EQ(h.SCFIELD, 1);
    EXPECT_EQ(w.control(1).backColor(), 0x0000FF);
    EXPECT_EQ(w.control(1).fontStyle(), 700);
    ASSERT_EQ(w.drawings().size(), 2u);
    EXPECT_EQ(w.drawings()[0].fill, 0xFF00FF) << "the box of a control that requires a value";
    EXPECT_EQ(w.drawings()[0].x, 38);
    EXPECT_EQ(w.drawings()[0].w, 64);
    EXPECT_EQ(w.drawings()[1].text, "\u00BB");
    EXPECT_EQ(w.drawings()[1].x, 32);
    h.RestoreControl();
    EXPECT_EQ(w.control(1).backColor(), 0x111111);
    EXPECT_EQ(w.control(1).fontStyle(), 400);
    EXPECT_TRUE(w.drawings().empty());
    h.HighlightControl(2);
    EXPECT_EQ(w.control(2).backColor(), 0x00FF00);
    EXPECT_EQ(w.drawings()[0].fill, 0x00FFFF);
}

TEST_F(FocusHighlight, AListKeepsItsColoursButGetsTheBoxAndIndicator) {
    FocusHighlightClass h(w);
    allOn(h);
    h.HighlightControl(3);
    EXPECT_EQ(h.SCFIELD, 3);
    EXPECT_EQ(w.control(3).backColor(), 0x333333);
    EXPECT_EQ(w.drawings().size(), 2u);
    h.HighlightControl(4);
    EXPECT_EQ(w.control(4).backColor(), 0x00FF00) << "a combo box changes colour";
}

TEST_F(FocusHighlight, ButtonsAndPromptsAreNeverHighlighted) {
    FocusHighlightClass h(w);
    allOn(h);
    h.HighlightControl(5);
    EXPECT_EQ(h.SCFIELD, 0);
    h.HighlightControl(6);
    EXPECT_EQ(h.SCFIELD, 0);
    EXPECT_TRUE(w.drawings().empty());
    w.control(2).disable();
    h.HighlightControl(2);
    EXPECT_EQ(h.SCFIELD, 0);
    h.RestoreControl();  // nothing to restore
    EXPECT_EQ(w.control(2).backColor(), 0x222222);
}

TEST_F(FocusHighlight, AnIndicatorKeepsTwoCharactersAndASecondInitAddsTheExcludedTypesAgain) {
    FocusHighlightClass h(w);
    allOn(h, 2, "\u00BB\u00BB\u00BB  ");
    EXPECT_EQ(h.INDICATORCHARACTER, "\u00BB\u00BB");
    EXPECT_EQ(h.EXCLUDEDCONTROLTYPE.size(), 23u);
    allOn(h, 2, "->>");
    EXPECT_EQ(h.INDICATORCHARACTER, "->");
    EXPECT_EQ(h.EXCLUDEDCONTROLTYPE.size(), 46u);
    EXPECT_EQ(h.EXCLUDEDROPLIST, 0);
}

TEST_F(FocusHighlight, TheProgramsSettingsChangeNothingAndNeverStartTheKeyboard) {
    FocusHighlightClass::machine().maximumTouches = [] { return 10; };
    FocusHighlightClass first(w);
    EXPECT_EQ(first.ENABLEOSK, 1) << "a touch screen";
    first.InitAdministrativo();
    EXPECT_EQ(first.ENABLEOSK, 0);
    first.HighlightControl(1);
    EXPECT_EQ(first.SCFIELD, 1) << "the focused control is still recorded";
    EXPECT_EQ(w.control(1).backColor(), 0x111111);
    EXPECT_TRUE(w.drawings().empty());
    FocusHighlightClass later(w);
    EXPECT_EQ(later.ENABLEOSK, 0) << "later windows start with the keyboard off";
    later.HighlightControl(2);
    EXPECT_TRUE(starts.empty());
}

TEST_F(FocusHighlight, TheTouchKeyboardIsLookedForUnderTheDrivesCommonFilesWhenMissing) {
    FocusHighlightClass::machine().maximumTouches = [] { return 2; };
    missing.insert("D:\\Compartido\\Microsoft Shared\\ink\\TabTip.EXE");
    FocusHighlightClass h(w);
    h.Init(0, -1, 0, 0, -1, 0, 0, 0, 2, 0, 0, 0, 0, "", 8);
    h.SetEnableOSK(1, 0);
    h.HighlightControl(2);
    EXPECT_EQ(starts, (std::vector<std::string>{"D:\\Compartido\\Microsoft Shared\\ink\\TabTip.EXE",
                                                "D:\\Program Files\\Common Files\\Microsoft Shared\\ink\\TabTip.EXE"}));
    EXPECT_EQ(h.ENABLEOSK, 1);
    h.HighlightControl(1);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2], starts[1]) << "the next entry opens it from where it was found";
}

TEST_F(FocusHighlight, AKeyboardMissingInBothPlacesIsNotTriedAgain) {
    FocusHighlightClass::machine().maximumTouches = [] { return 2; };
    missing.insert("D:\\Compartido\\Microsoft Shared\\ink\\TabTip.EXE");
    missing.insert("D:\\Program Files\\Common Files\\Microsoft Shared\\ink\\TabTip.EXE");
    FocusHighlightClass h(w);
    h.Init(0, -1, 0, 0, -1, 0, 0, 0, 2, 0, 0, 0, 0, "", 8);
    h.SetEnableOSK(1, 0);
    h.HighlightControl(2);
    EXPECT_EQ(h.ENABLEOSK, 0);
    h.HighlightControl(1);
    EXPECT_EQ(starts.size(), 2u);
}

// A window procedure that owns a highlight needs do nothing more: the highlight follows the focus
// from the procedure's events, before a browse or the procedure's own steps see them.
TEST_F(FocusHighlight, AProceduresHighlightFollowsTheFocusOnItsOwn) {
    struct Procedure : ui::WindowManager {
        std::string a, b;
        int colourSeenOnB = 0;
        FocusHighlightClass highlight{*this};
        Procedure() : WindowManager("Datos", 200, 60) {
            window.entry("?A", "@s10", a).at(40, 10, 60, 12).backColor(0x111111);
            window.entry("?B", "@s10", b).at(40, 30, 60, 12).backColor(0x222222);
            window.button("?OK", "&Aceptar").at(40, 45, 40, 14);
        }
        int Init() override {
            WindowManager::Init();
            highlight.Init(1, 0x00FF00, 0, 0, 0x0000FF, 0, 0, 0, 0, 0, 0, 0, 0, "", 0);
            onSelected("?B", [this] { colourSeenOnB = window.control("?B").backColor(); });
            addItem("?OK", core::RequestCompleted);
            Open();
            return Level::Benign;
        }
    } procedure;
    ui::HeadlessScreen screen;
    screen.inspect([](ui::Window& win) {
              EXPECT_EQ(win.control("?A").backColor(), 0x00FF00) << "the first field has the focus";
              EXPECT_EQ(win.control("?B").backColor(), 0x222222);
          })
        .focus("?B")
        .inspect([](ui::Window& win) {
            EXPECT_EQ(win.control("?A").backColor(), 0x111111) << "its own colour back";
            EXPECT_EQ(win.control("?B").backColor(), 0x00FF00);
        })
        .press("?OK");
    EXPECT_EQ(procedure.Run(), core::RequestCompleted);
    EXPECT_EQ(procedure.colourSeenOnB, 0x00FF00) << "marked before the procedure's own handler ran";
}

}  // namespace
