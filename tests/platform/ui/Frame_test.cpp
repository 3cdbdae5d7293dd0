// A main-frame-like window: menu bar with items added at run time, a toolbar, status bar
// zones, a timer, user-defined events, drag and drop between lists, a close request the
// window refuses, a change of size, and what a window draws on itself.
#include <gtest/gtest.h>

#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/WindowManager.h"

using namespace ui;

namespace {

// Controls are declared in the constructor, and handlers are bound in Init, which first calls
// WindowManager::Init and then Open before it touches the timer and the status zones. Each test
// builds a HeadlessScreen, then this window, then calls Run.
struct Main : WindowManager {
    std::string search;
    std::vector<std::string> log;
    int ticks = 0;
    // Starts true, so the first close request is refused; tests that expect a plain close set it
    // to false before Run.
    bool desktopRunning = true;

    Main() : WindowManager("Principal", 400, 300) {
        window.menuBar();
        window.menu("?ARCHIVO", "&Archivo");
        window.item("?SALIR", "&Salir");
        window.end();
        window.menu("?REPORTES", "&Reportes");
        window.end();
        // The three end() calls close, in turn, the ?ARCHIVO menu, the ?REPORTES menu and the menu
        // bar itself. ?REPORTES stays empty until the user event adds ?RPT1 to it.
        window.end();
        window.toolbar();
        // skip() keeps the button from taking the focus, which is why pressing it logs "foco en
        // ?SEARCH".
        window.button("?TB:BUSCAR", "Buscar").skip().icon("buscar.ico");
        window.end();
        // Bound to search, which is expected to stay empty because the entry is never left and so
        // never accepted.
        window.entry("?SEARCH", "@s20", search);
        window.list("?LEFT").column("Usuario", "@s10").dragId("usuario");
        // The drop only takes drags whose id matches, here "usuario". Dragging from ?RIGHT, which
        // has no dragId, makes Run throw WindowError.
        window.list("?RIGHT").column("Suscrito", "@s10").dropId("usuario");
        window.statusZones({100, 80, 60});
    }
    int Init() override {
        WindowManager::Init();
        // Rows are set after WindowManager::Init and before Open. choice is 1-based, so choice(1)
        // highlights ANA.
        window.control("?LEFT").rows() = {{{"ANA"}}, {{"LUIS"}}};
        window.control("?LEFT").choice(1);
        Open();
        window.timer(50);
        window.status(1, "Empresa");
        onAccepted("?SALIR", [this] { log.push_back("salir"); closeWith(core::RequestCompleted); });
        onAccepted("?TB:BUSCAR", [this] { log.push_back("buscar, foco en " + control(focus()).name()); });
        // Each tick writes the running count into status zone 3, so after tick(3) that zone reads
        // "3".
        onTimer([this] { window.status(3, std::to_string(++ticks)); });
        onEvent(EVENT::User + 1, 0, [this] {
            // Rebuilds the run-time report menu.
            window.create(Kind::Item, "?RPT1", feq("?REPORTES"), "Ventas del día");
            onAccepted("?RPT1", [this] { log.push_back("reporte 1"); });
            log.push_back("menu");
        });
        onEvent(EVENT::Drop, "?RIGHT", [this] {
            const auto& left = control("?LEFT");
            // choice() is 1-based. The drag of row 2 leaves it at 2, so rows[1], LUIS, is appended
            // to ?RIGHT.
            control("?RIGHT").rows().push_back(left.rows()[left.choice() - 1]);
            log.push_back("drop " + window.dropId());
        });
        onClose([this] {
            // While the report designer runs, the close request is refused.
            if (desktopRunning) {
                log.push_back("close refused");
                desktopRunning = false;
                return int(Level::Notify);
            }
            return int(Level::Benign);
        });
        return Level::Benign;
    }
};

}  // namespace

TEST(Frame, MenusToolbarTimerUserEventsAndDragAndDrop) {
    HeadlessScreen screen;
    Main w;
    w.desktopRunning = false;
    // The steps are queued on the screen and played back while w.Run() handles events, so each
    // inspect sees the window at that point of the run.
    screen.type("?SEARCH", "abc")
        .press("?TB:BUSCAR")
        .tick(3)
        .inspect([&](Window& win) {
            EXPECT_EQ(win.statusText(1), "Empresa");
            EXPECT_EQ(win.statusText(3), "3");
            // Posted from inside the run so that ?RPT1 exists before the next step presses it.
            w.post(EVENT::User + 1);
        })
        .press("?RPT1")
        .drag("?LEFT", 2, "?RIGHT")
        .inspect([](Window& win) {
            ASSERT_EQ(win.control("?RIGHT").rows().size(), 1u);
            EXPECT_EQ(win.control("?RIGHT").rows()[0].cells[0], "LUIS");
            EXPECT_EQ(win.control(win.feq("?RPT1")).parent(), win.feq("?REPORTES"));
        })
        .press("?SALIR");
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    // The log order follows the steps: toolbar button, user event, new menu item, drop, exit item.
    EXPECT_EQ(w.log, (std::vector<std::string>{"buscar, foco en ?SEARCH", "menu", "reporte 1", "drop usuario", "salir"}))
        << "a toolbar button marked skip does not take the focus";
    EXPECT_EQ(w.search, "") << "the entry was never left, so never accepted";
}

TEST(Frame, AClosingRequestRefusedKeepsTheWindowOpen) {
    HeadlessScreen screen;
    Main w;
    // The first close is refused because the flag is still true, the inspect confirms the window
    // is still open, and the second close is let through.
    screen.closeWindow().inspect([](Window& win) { EXPECT_TRUE(win.isOpen()); }).closeWindow();
    EXPECT_EQ(w.Run(), core::RequestCancelled);
    EXPECT_EQ(w.log, (std::vector<std::string>{"close refused"}));
}

TEST(Frame, AFatalLevelFromAStepClosesTheWindow) {
    HeadlessScreen screen;
    struct Fatal : Main {
        int TakeEvent() override {
            // Returning Fatal on the first timer event ends the run; the empty screen stack shows
            // that no window is left open.
            if (event() == EVENT::Timer) return Level::Fatal;
            return Main::TakeEvent();
        }
    } w;
    screen.tick();
    w.Run();
    EXPECT_TRUE(screen.stack().empty());
}

TEST(Frame, TheDropMustMatchADragId) {
    HeadlessScreen screen;
    Main w;
    // Drags row 0 of ?RIGHT, a list with no dragId and no rows.
    screen.drag("?RIGHT", 0, "?LEFT");
    EXPECT_THROW(w.Run(), WindowError);
}

TEST(Frame, SizeRunTimeControlsAndDrawings) {
    Window w("Acceso", 345, 145);
    w.entry("?GLO:CODUSER", "@s10", Binding());
    w.button("?BUTTON48", "").icon("..\\Imagenes\\proximo.ico");
    // setSize replaces the declared 345 by 145.
    w.setSize(383, 248);
    EXPECT_EQ(w.width(), 383);
    EXPECT_EQ(w.height(), 248);
    w.control("?BUTTON48").icon("..\\Imagenes\\Anterior.ico");
    EXPECT_EQ(w["?BUTTON48"].icon(), "..\\Imagenes\\Anterior.ico");
    // Controls are numbered from 1 in declaration order, so ?BUTTON48 is 2.
    EXPECT_EQ(w.feq("?button48"), 2) << "names are found whatever their case";

    w.penColor(ColorBlack);
    w.drawBox(8, 8, 54, 14, ColorYellow);
    w.fontColor(rgb(128, 128, 128));
    // Drawings are kept in order. The box is drawings()[0] with its fill; the text is [1] and
    // takes the font color as its pen, 0x808080 for rgb(128, 128, 128).
    w.drawText(2, 10, "»");
    ASSERT_EQ(w.drawings().size(), 2u);
    EXPECT_EQ(w.drawings()[0].fill, ColorYellow);
    EXPECT_EQ(w.drawings()[1].pen, 0x808080);
    // This blank covers exactly the box's area (8, 8, 54, 14), and the text at x 2 lies left of
    // it, so only the box goes. The wider blank from x 0 covers both.
    w.blank(8, 8, 54, 14);
    ASSERT_EQ(w.drawings().size(), 1u) << "blanking the box area leaves the indicator";
    w.blank(0, 6, 70, 18);
    EXPECT_TRUE(w.drawings().empty());

    Control& item = w.create(Kind::Item, "?RPT7", 0, "Informe");
    // After two declared controls the next number is 3. Destroying ?RPT7 does not free that
    // number, so ?RPT8 gets 4.
    EXPECT_EQ(item.number(), 3);
    w.destroy("?RPT7");
    EXPECT_FALSE(w.has("?RPT7"));
    EXPECT_EQ(w.create(Kind::Item, "?RPT8", 0).number(), 4) << "numbers are not reused";
    EXPECT_THROW(w.entry("?GLO:CODUSER", "@s10", Binding()), WindowError) << "a name is declared once";
}

TEST(Frame, ControlsOnATabThatIsNotChosenAreNotShown) {
    Window w("Usuario");
    std::string a, b;
    w.sheet("?SHEET1");
    w.tab("?TAB1", "&Datos Generales");
    w.entry("?A", "@s5", a);
    w.end();
    w.tab("?TAB2", "&Accesos");
    w.group("?GROUP1", "Accesos Generales");
    w.entry("?B", "@s5", b);
    w.end();
    w.end();
    w.end();
    EXPECT_TRUE(w.isShown("?A"));
    // ?B sits on ?TAB2, which is not the sheet's chosen tab; choice(2) on the sheet makes it
    // shown.
    EXPECT_FALSE(w.isShown("?B"));
    EXPECT_TRUE(w.isShown("?TAB2")) << "the tab itself is shown";
    w.control("?SHEET1").choice(2);
    EXPECT_TRUE(w.isShown("?B"));
    w.hide("?GROUP1");
    EXPECT_FALSE(w.isShown("?B")) << "hiding a group hides what it holds";
    w.unhide("?GROUP1");
    // Disabling the tab leaves ?B shown but not usable.
    w.disable("?TAB2");
    EXPECT_TRUE(w.isShown("?B"));
    EXPECT_FALSE(w.isUsable("?B"));
    w.enable("?TAB2");
    // hide(1, lastControl()) hides controls by number range, and that range includes ?B.
    w.hide(1, w.lastControl());
    EXPECT_FALSE(w.isShown("?B"));
}

// One Esc too many (after a message, say) must not end the program: Esc does nothing on a frame,
// whatever has the focus; its close box and its exit item close it.
TEST(Frame, EscLeavesTheFrameOpenAndItsCloseBoxClosesIt) {
    HeadlessScreen screen;
    Main w;
    // Set to false so the close box is not refused and a single closeWindow ends the run.
    w.desktopRunning = false;
    screen.key(EscKey)
        .focus("?SEARCH")
        .key(EscKey)
        .inspect([&](Window& win) {
            EXPECT_TRUE(win.isOpen());
            EXPECT_EQ(win.focus(), win.feq("?SEARCH"));
        })
        .closeWindow();
    w.Run();
    // Neither Esc closed the frame, so every queued step was consumed, with the close box last.
    EXPECT_EQ(screen.remaining(), 0u) << "the frame stayed open until its close box";
    EXPECT_TRUE(w.log.empty());
}
