// The list features a window turns on: sorting by a click on a column's header (kept between
// openings when the list names an INI file), the alphabetic scroll-bar step, and windows the
// person makes larger, whose lists grow while the other controls keep their size.
#include <gtest/gtest.h>

#include <map>

#include "MemoryTable.h"
#include "platform/ui/Browse.h"
#include "platform/ui/HeadlessScreen.h"

using namespace ui;
using uitest::MemoryTable;
using uitest::Zona;

namespace {

// The program's INI file, in memory.
struct MemoryIni : IniStore {
    // Keyed by (section, key). Fetch returns an empty string for a pair never stored, and Store
    // overwrites any earlier value.
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::string Fetch(std::string_view section, std::string_view key) const override {
        const auto it = values.find({std::string(section), std::string(key)});
        return it == values.end() ? std::string() : it->second;
    }
    void Store(std::string_view section, std::string_view key, std::string_view value) override {
        values[{std::string(section), std::string(key)}] = std::string(value);
    }
};

// Zones by code on tab 1 (with the alphabetic step) and by name on tab 2; both search with the
// entry. The list sits left of a column of buttons, with the close button in the corner.
struct Zonas_Brw : WindowManager {
    // Held by reference, so the table must outlive the window; one test reuses a single table
    // across three windows.
    MemoryTable& ZON;
    IniStore* ini;
    std::string locator;
    // Initialized after ZON because it is declared after it. Moving it above ZON would hand the
    // browse a reference not yet bound.
    Browse browse{*this, "?BROWSE:1", ZON};

    Zonas_Brw(MemoryTable& t, IniStore* i) : WindowManager("Zonas", 300, 200), ZON(t), ini(i) {
        // This width of 206 is what grows to 306 when the window is widened by 100.
        window.sheet("?SHEET1").at(4, 4, 206, 170);
        window.tab("?TAB1", "&1) Por Código");
        window.end();
        window.tab("?TAB2", "&2) Por Nombre");
        window.end();
        window.end();
        // The list sits at (10, 20), 190 by 42, showing 3 rows. Controls to its right or below it
        // are the ones that move on a resize.
        window.list("?BROWSE:1")
            .column("Código", "@s5", ZON.rec.code, 40)
            .column("Nombre", "@s30", ZON.rec.name, 120)
            .pageRows(3)
            .at(10, 20, 190, 42);
        window.prompt("?PROMPT1", "&Buscar:").at(10, 150, 30, 10);
        // Below the list, so a window 60 taller moves it from y 150 to 210 while x stays 44.
        window.entry("?LOC:BUSCAR", "@s30", locator).at(44, 150, 80, 10);
        // Right of the list, so widening by 100 moves it from x 220 to 320, with its y and width
        // unchanged.
        window.button("?INSERT", "&Agregar").at(220, 20, 60, 14);
        // In the corner: at 400 by 260, (230, 180) becomes (330, 240).
        window.button("?CLOSE", "&Salir").at(230, 180, 60, 14);
    }

    int Init() override {
        procedureName("Zonas_Brw");
        // A nonzero result from the base Init is passed on, and the window is not opened.
        if (int rc = WindowManager::Init()) return rc;
        // Order 1 pairs with ?TAB1 and the alphabetic step on the code; both orders search with
        // the same locator entry.
        browse.addSortOrder(1, "?TAB1").alphaStep(ZON.rec.code).entryLocator("?LOC:BUSCAR");
        browse.addSortOrder(2, "?TAB2").entryLocator("?LOC:BUSCAR");
        browse.closeControl("?CLOSE");
        // With no INI store the section name is empty and the header sort is not kept. With one,
        // the choice is stored under Zonas_Brw as SortHeader_BROWSE:1.
        browse.sortHeaders(ini, ini ? "Zonas_Brw" : "");
        // Without this the window keeps its size, as the last resizing test shows for a window
        // never made resizable.
        window.resizable();
        Open();
        return Level::Benign;
    }
};

// Codes run A01 to H08 in order while names do not, so sorting by name gives Andes, Centro, Costa,
// Este, Llanos, Norte, Oeste, Sur.
std::vector<Zona> eightZones() {
    return {{"A01", "Norte"}, {"B02", "Sur"},    {"C03", "Este"}, {"D04", "Oeste"},
            {"E05", "Centro"}, {"F06", "Llanos"}, {"G07", "Andes"}, {"H08", "Costa"}};
}

using Texts = std::vector<std::string>;

// Reads only the rows the list currently shows, so the size is the page, not the table.
Texts column(Window& w, int index) {
    Texts out;
    for (const auto& r : w.control("?BROWSE:1").rows()) out.push_back(r.cells.at(index));
    return out;
}

std::string highlighted(Window& w) {
    const Control& list = w.control("?BROWSE:1");
    // choice() is 1-based and 0 means nothing is highlighted, which gives an empty text; cell 1 is
    // the name.
    return list.choice() ? list.rows().at(list.choice() - 1).cells.at(1) : std::string();
}

}  // namespace

TEST(SortHeaders, AClickSortsByTheColumnAndASecondClickReversesIt) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table, nullptr);
    // Clicking header 2 sorts by name ascending, keeps Norte highlighted and puts the focus on the
    // list. Home then shows the first three names.
    screen.clickHeader("?BROWSE:1", 2)
        .inspect([&](Window& win) {
            EXPECT_EQ(highlighted(win), "Norte") << "the highlighted zone stays highlighted";
            EXPECT_EQ(win.control("?BROWSE:1").sortedBy(), 2);
            EXPECT_EQ(win.focus(), win.feq("?BROWSE:1"));
        })
        .key(HomeKey)
        .inspect([&](Window& win) { EXPECT_EQ(column(win, 1), (Texts{"Andes", "Centro", "Costa"})); })
        .clickHeader("?BROWSE:1", 2)
        .key(HomeKey)
        .inspect([&](Window& win) {
            // The second click reverses the name order, so the first page holds the last three
            // names and sortedBy becomes -2.
            EXPECT_EQ(column(win, 1), (Texts{"Sur", "Oeste", "Norte"}));
            EXPECT_EQ(win.control("?BROWSE:1").sortedBy(), -2);
        })
        .clickHeader("?BROWSE:1", 1)
        .key(HomeKey)
        .inspect([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"A01", "B02", "C03"})); })
        .press("?CLOSE");
    w.Run();
}

TEST(SortHeaders, TheLocatorSearchesTheSortedColumnAndAnotherTabDropsTheSort) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table, nullptr);
    screen.clickHeader("?BROWSE:1", 2)
        .type("?LOC:BUSCAR", "Ll").key(TabKey)
        .inspect([&](Window& win) { EXPECT_EQ(highlighted(win), "Llanos") << "the name is searched, not the code"; })
        .clickHeader("?BROWSE:1", 2)
        .type("?LOC:BUSCAR", "M").key(TabKey)
        .inspect([&](Window& win) {
            // Descending, the search stops at the first name that compares at or below the text.
            // Sur, Oeste and Norte all lie above M, so the search lands on Llanos.
            EXPECT_EQ(highlighted(win), "Llanos") << "reversed: the first name at or before M";
        })
        .press("?TAB2")
        .press("?TAB1")
        .inspect([&](Window& win) {
            // Going to another tab and back drops the header sort, so the list shows tab 1's code
            // order again.
            EXPECT_EQ(win.control("?BROWSE:1").sortedBy(), 0);
            EXPECT_EQ(column(win, 0), (Texts{"A01", "B02", "C03"})) << "the tab's own order again";
        })
        .press("?CLOSE");
    w.Run();
}

TEST(SortHeaders, TheChoiceIsKeptInTheIniFileAndAppliedAtTheNextOpening) {
    MemoryIni ini;
    MemoryTable table(eightZones());
    {
        HeadlessScreen screen;
        Zonas_Brw w(table, &ini);
        screen.clickHeader("?BROWSE:1", 2).clickHeader("?BROWSE:1", 2).press("?CLOSE");
        w.Run();
    }
    // Two clicks on header 2 leave the order reversed, which is kept as "-2".
    EXPECT_EQ(ini.Fetch("Zonas_Brw", "SortHeader_BROWSE:1"), "-2");
    {
        HeadlessScreen screen;
        Zonas_Brw w(table, &ini);
        screen
            .inspect([&](Window& win) {
                // The second opening reads that value and starts reversed by name.
                EXPECT_EQ(column(win, 1), (Texts{"Sur", "Oeste", "Norte"})) << "opens in the order kept";
                EXPECT_EQ(win.control("?BROWSE:1").sortedBy(), -2);
            })
            .press("?CLOSE");
        w.Run();
    }
    // A list that names no INI file opens in its key order whatever was kept.
    HeadlessScreen screen;
    // With no INI store, the kept "-2" is ignored.
    Zonas_Brw w(table, nullptr);
    screen.inspect([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"A01", "B02", "C03"})); }).press("?CLOSE");
    w.Run();
}

TEST(AlphabeticStep, TheThumbStandsAtTheLetterAndDraggingItGoesToALetter) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table, nullptr);
    const int thumbA = 4, thumbE = 19;  // 27 places: the top, A to Z, the bottom
    screen.inspect([&](Window& win) { EXPECT_EQ(win.control("?BROWSE:1").thumb(), thumbA); })
        .dragThumb("?BROWSE:1", 20)
        .inspect([&](Window& win) {
            EXPECT_EQ(column(win, 0), (Texts{"E05", "F06", "G07"}));
            EXPECT_EQ(table.rec.code, "E05");
            EXPECT_EQ(win.control("?BROWSE:1").thumb(), thumbE);
        })
        .dragThumb("?BROWSE:1", 100)
        .inspect([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"F06", "G07", "H08"})); })
        .dragThumb("?BROWSE:1", 0)
        .inspect([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"A01", "B02", "C03"})); })
        .press("?TAB2")
        .inspect([&](Window& win) {
            // Tab 2 has no alphabetic step, so the thumb reports -1.
            EXPECT_EQ(win.control("?BROWSE:1").thumb(), -1) << "the name order has no step";
        })
        .press("?CLOSE");
    w.Run();
}

TEST(Resizing, ListsGrowTheOtherControlsMoveAndTheDeclaredSizeIsTheSmallest) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table, nullptr);
    // 400 by 260 adds 100 to the width and 60 to the height. The list grows from 190 by 42 to 290
    // by 102, and its page from 3 to 9 rows, enough for all eight zones.
    screen.resize(400, 260)
        .inspect([&](Window& win) {
            EXPECT_EQ(win.width(), 400);
            EXPECT_EQ(win.height(), 260);
            const Control& list = win.control("?BROWSE:1");
            EXPECT_EQ(list.width(), 290);
            EXPECT_EQ(list.height(), 102);
            EXPECT_EQ(list.pageRows(), 9);
            EXPECT_EQ(column(win, 0).size(), 8u) << "the taller list shows more rows";
            EXPECT_EQ(win.control("?SHEET1").width(), 306) << "the sheet around the list stretches with it";
            EXPECT_EQ(win.control("?INSERT").x(), 320) << "a button right of the list keeps its distance";
            EXPECT_EQ(win.control("?INSERT").y(), 20) << "and its height along the list's top";
            EXPECT_EQ(win.control("?INSERT").width(), 60);
            EXPECT_EQ(win.control("?CLOSE").x(), 330);
            EXPECT_EQ(win.control("?CLOSE").y(), 240) << "the corner button stays in the corner";
            EXPECT_EQ(win.control("?LOC:BUSCAR").y(), 210) << "what lies below the list moves down";
            EXPECT_EQ(win.control("?LOC:BUSCAR").x(), 44);
        })
        .resize(100, 100)
        .inspect([&](Window& win) {
            EXPECT_EQ(win.width(), 300);
            EXPECT_EQ(win.height(), 200);
            const Control& list = win.control("?BROWSE:1");
            EXPECT_EQ(list.width(), 190);
            EXPECT_EQ(list.height(), 42);
            EXPECT_EQ(list.pageRows(), 3);
            EXPECT_EQ(column(win, 0).size(), 3u);
            EXPECT_EQ(win.control("?CLOSE").x(), 230);
            EXPECT_EQ(win.control("?CLOSE").y(), 180);
        })
        .press("?CLOSE");
    w.Run();
}

TEST(Resizing, ListsSideBySideShareTheGrowthAndAGroupCarriesWhatItHolds) {
    std::string a, b;
    Window w("Regiones", 300, 120);
    w.resizable();
    // Both lists start 100 wide. Widening by 200 gives each 100 more, so ?LIST1 ends 200 wide and
    // ?LIST2 shifts from 130 to 230.
    w.list("?LIST1").at(10, 10, 100, 80);
    w.button("?ADD1", "&Agregar").at(10, 95, 40, 14);
    w.list("?LIST2").at(130, 10, 100, 80);
    // ?ADD2 at x 190 lies right of the middle of ?LIST2 (130 to 230, middle 180), so it follows
    // the right edge: 230 becomes 430, and 190 becomes 390.
    w.button("?ADD2", "&Agregar").at(190, 95, 40, 14);
    // The group moves the full 200 (240 to 440), and its entry moves with it from 245 to 445,
    // keeping its width.
    w.group("?GROUP1", "Datos").at(240, 10, 50, 40);
    w.entry("?A", "@s5", a).at(245, 20, 30, 10);
    w.end();
    w.button("?KEEP", "Fijo").at(100, 95, 20, 14).keepPlace();
    w.resize(500, 120);
    EXPECT_EQ(w.control("?KEEP").x(), 100) << "told to keep its place";
    EXPECT_EQ(w.control("?LIST1").width(), 200);
    EXPECT_EQ(w.control("?LIST2").x(), 230);
    EXPECT_EQ(w.control("?LIST2").width(), 200);
    EXPECT_EQ(w.control("?ADD1").x(), 10) << "under the left half of its list: stays with the list's left edge";
    EXPECT_EQ(w.control("?ADD2").x(), 390) << "under the right half: stays with the right edge";
    EXPECT_EQ(w.control("?GROUP1").x(), 440);
    EXPECT_EQ(w.control("?A").x(), 445) << "the group carries what it holds";
    EXPECT_EQ(w.control("?A").width(), 30);

    Window fixed("Fijo", 100, 100);
    fixed.button("?OK", "&Aceptar");
    HeadlessScreen screen;
    // The resize is queued before the window opens; a window not made resizable raises WindowError
    // when nextEvent reaches it.
    screen.resize(200, 200);
    fixed.open(screen);
    EXPECT_THROW(while (fixed.nextEvent()) {}, WindowError) << "a window that is not resizable keeps its size";
}
