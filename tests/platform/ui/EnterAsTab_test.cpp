// Enter as Tab across the kinds of control, as the suite's windows use it when the program's
// flag (GLO:ENTER) is 1 when they open: a button is pressed, a list presses the default
// button, a multi-line text takes a line break, anything else drops the keys typed ahead and
// moves on as Tab does.
#include <gtest/gtest.h>

#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/WindowManager.h"

using namespace ui;

namespace {

int GLO_ENTER = 1;

struct Demo : WindowManager {
    std::string code, notes;
    int active = 0;
    std::string regimen;
    std::vector<std::string> accepted;

    explicit Demo(EnterAsTab mode = EnterAsTab::WhenFlag) : WindowManager("Datos", 200, 150) {
        setEnterAsTabFlag([] { return GLO_ENTER == 1; });
        enterAsTab(mode);
        window.entry("?CODE", "@s10", code);
        window.check("?ACTIVE", "¿Activo?", active);
        window.dropList("?REGIMEN", regimen, "Ordinario|#O|Especial|#E");
        window.list("?LIST").column("Nombre", "@s20");
        window.text("?NOTES", notes);
        window.button("?OTHER", "Otro");
        window.button("?OK", "&Aceptar").defaultButton();
        window.button("?CANCEL", "&Cancelar");
    }
    int Init() override {
        WindowManager::Init();
        window.control("?LIST").rows() = {{{"Uno"}}, {{"Dos"}}};
        window.control("?LIST").choice(1);
        Open();
        for (const char* n : {"?CODE", "?ACTIVE", "?REGIMEN", "?LIST", "?NOTES", "?OTHER", "?OK"})
            onAccepted(n, [this, n] { accepted.push_back(n); });
        addItem("?OK", core::RequestCompleted);
        addItem("?CANCEL", core::RequestCancelled);
        return Level::Benign;
    }
};

std::string focused(Window& w) { return w.control(w.focus()).name(); }

}  // namespace

TEST(EnterAsTab, MovesOnFromEntriesChecksAndDropListsAndDropsTypedAheadKeys) {
    GLO_ENTER = 1;
    HeadlessScreen screen;
    Demo w;
    screen.type("?CODE", "AB")
        .typeAhead({EnterKey, charKey('Z'), SpaceKey})
        .inspect([&](Window& win) {
            EXPECT_EQ(focused(win), "?ACTIVE");
            EXPECT_EQ(w.code, "AB") << "the entry was accepted on the way out";
            EXPECT_EQ(win.control("?ACTIVE").contents(), "0") << "the space typed ahead was dropped";
        })
        .key(EnterKey)
        .inspect([](Window& win) { EXPECT_EQ(focused(win), "?REGIMEN"); })
        .key(EnterKey)
        .inspect([](Window& win) { EXPECT_EQ(focused(win), "?LIST"); })
        .press("?CANCEL");
    EXPECT_EQ(w.Run(), core::RequestCancelled);
    EXPECT_EQ(w.accepted, (std::vector<std::string>{"?CODE"}));
}

TEST(EnterAsTab, PressesAFocusedButton) {
    GLO_ENTER = 1;
    HeadlessScreen screen;
    Demo w;
    screen.focus("?OTHER").key(EnterKey).press("?CANCEL");
    w.Run();
    EXPECT_EQ(w.accepted, (std::vector<std::string>{"?OTHER"}));
}

TEST(EnterAsTab, OnAListPressesTheDefaultButton) {
    GLO_ENTER = 1;
    HeadlessScreen screen;
    Demo w;
    screen.pickRow("?LIST", 2).key(EnterKey);
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(w.accepted, (std::vector<std::string>{"?OK"}));
}

TEST(EnterAsTab, InAMultiLineTextBreaksTheLine) {
    GLO_ENTER = 1;
    HeadlessScreen screen;
    Demo w;
    screen.type("?NOTES", "uno").key(EnterKey).key(charKey('D'))
        .inspect([](Window& win) {
            EXPECT_EQ(focused(win), "?NOTES");
            EXPECT_EQ(win.control("?NOTES").contents(), "uno\nd");
        })
        .press("?CANCEL");
    w.Run();
    EXPECT_EQ(w.notes, "") << "Cancel leaves the window without accepting the text";
}

TEST(EnterAsTab, WithTheFlagOffEnterPressesTheDefaultButton) {
    GLO_ENTER = 0;
    HeadlessScreen screen;
    Demo w;
    screen.type("?CODE", "XY").key(EnterKey);
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(w.accepted, (std::vector<std::string>{"?CODE", "?OK"}));
    EXPECT_FALSE(w.enterIsTab());
    GLO_ENTER = 1;
}

TEST(EnterAsTab, TheFlagIsReadWhenTheWindowOpens) {
    struct Case {
        int flag;
        EnterAsTab mode;
        bool expected;
    };
    for (const Case& c : {Case{1, EnterAsTab::WhenFlag, true}, Case{0, EnterAsTab::WhenFlag, false},
                          Case{0, EnterAsTab::Always, true}, Case{1, EnterAsTab::Never, false}}) {
        GLO_ENTER = c.flag;
        HeadlessScreen screen;
        Demo w(c.mode);
        screen.inspect([&](Window&) { GLO_ENTER = 1 - c.flag; }).press("?CANCEL");
        w.Run();
        EXPECT_EQ(w.enterIsTab(), c.expected) << "flag " << c.flag << " mode " << int(c.mode);
    }
    GLO_ENTER = 1;
}
