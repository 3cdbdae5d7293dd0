// A browse of zones with a form, driven as a user would: paging a page at a time, locators,
// sort orders by tab, insert/change/delete through the form with the request codes, the
// duplicate-key and restrict messages, select and view modes.
#include <gtest/gtest.h>

#include "MemoryTable.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessScreen.h"

using namespace ui;
using core::GLOBALREQUEST;
using core::GLOBALRESPONSE;
using uitest::MemoryTable;
using uitest::Zona;

namespace {

// The form of one zone.
struct UpdateZona : FormManager {
    MemoryTable& ZON;
    // The entries are bound to the table's record buffer ZON.rec, so whatever the browse loads
    // there is what the form shows and saves. The code entry is upper-cased and required.
    explicit UpdateZona(MemoryTable& t) : FormManager(t, "Zona", 200, 80), ZON(t) {
        window.prompt("?ZON:CODIGO:PROMPT", "Código:");
        window.entry("?ZON:CODIGO", "@s5", ZON.rec.code).upper().required();
        window.prompt("?ZON:NOMBRE:PROMPT", "Nombre:");
        window.entry("?ZON:NOMBRE", "@s30", ZON.rec.name);
        window.button("?OK", "&Aceptar").defaultButton();
        window.button("?CANCEL", "&Cancelar");
    }
    int Init() override {
        procedureName("UpdateZona");
        if (int rc = FormManager::Init()) return rc;
        // Insert shows "Agregando", change "Modificando" and view "Ver registro", as the tests
        // below check; the third title is left empty.
        titles("Agregando", "Modificando", "", "Ver registro");
        Open();
        // OK and Cancel are tied to the form's buttons so that pressing them completes or cancels
        // the request.
        okControl("?OK");
        cancelControl("?CANCEL");
        return Level::Benign;
    }
};

// The list of zones: tab 1 by code with a step locator, tab 2 by name with the entry locator.
struct Zonas_Brw : WindowManager {
    MemoryTable& ZON;
    std::string locator;
    // browse is declared after ZON, so the table reference is already bound when browse is built
    // from it. Moving this member above ZON would hand browse an unbound reference.
    Browse browse{*this, "?BROWSE:1", ZON};

    explicit Zonas_Brw(MemoryTable& t) : WindowManager("Zonas", 300, 200), ZON(t) {
        window.sheet("?SHEET1");
        window.tab("?TAB1", "&1) Por Código");
        window.end();
        window.tab("?TAB2", "&2) Por Nombre");
        window.end();
        window.end();
        // Each page holds three rows, which every expected Codes list in these tests relies on.
        window.list("?BROWSE:1")
            .column("Código", "@s5", ZON.rec.code)
            .column("Nombre", "@s30", ZON.rec.name)
            .pageRows(3)
            .tip("Lista de registros");
        window.prompt("?PROMPT1", "&Buscar:");
        window.entry("?LOC:BUSCAR", "@s30", locator);
        window.button("?SELECT", "&Seleccionar");
        window.button("?INSERT:2", "&Agregar");
        window.button("?CHANGE:2", "&Modificar");
        window.button("?DELETE:2", "&Borrar");
        window.button("?CLOSE", "&Salir");
    }

    int Init() override {
        procedureName("Zonas_Brw");
        if (int rc = WindowManager::Init()) return rc;
        // Tab 1 lists by key 1 with a step locator: a key typed in the list moves to the first row
        // at or after it.
        browse.addSortOrder(1, "?TAB1").stepLocator();
        // Tab 2 lists by key 2 and locates by what is typed in ?LOC:BUSCAR once the user leaves
        // that entry.
        browse.addSortOrder(2, "?TAB2").entryLocator("?LOC:BUSCAR");
        browse.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        // The browse runs UpdateZona on the same table, and the form reads its request from the
        // browse to pick its title and mode.
        browse.selectControl("?SELECT").closeControl("?CLOSE").form([this] {
            UpdateZona form(ZON);
            form.Run();
        });
        // Row backgrounds alternate between these two values by place on the page.
        browse.stripes(16774361, 16768959);
        Open();
        return Level::Benign;
    }
};

// The code order and the name order of these eight zones differ, so the two tabs list them
// differently.
std::vector<Zona> eightZones() {
    return {{"A01", "Norte"}, {"B02", "Sur"},    {"C03", "Este"}, {"D04", "Oeste"},
            {"E05", "Centro"}, {"F06", "Llanos"}, {"G07", "Andes"}, {"H08", "Costa"}};
}

// Collects the first column, the code, of each row shown.
std::vector<std::string> codesShown(Window& w) {
    std::vector<std::string> out;
    for (const auto& r : w.control("?BROWSE:1").rows()) out.push_back(r.cells.at(0));
    return out;
}

using Codes = std::vector<std::string>;

}  // namespace

TEST(Browse, ShowsAPageAtATimeAndScrollsOneRowPastTheEnd) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    screen.inspect([&](Window& win) {
              EXPECT_EQ(codesShown(win), (Codes{"A01", "B02", "C03"}));
              EXPECT_EQ(win.control("?BROWSE:1").choice(), 1);
              EXPECT_EQ(table.rec.code, "A01") << "the buffer holds the highlighted row";
              EXPECT_LE(table.reads, 3) << "only the first page is read";
          })
        .focus("?BROWSE:1").key(DownKey).key(DownKey).key(DownKey)
        .inspect([&](Window& win) {
            // The first two Down presses move the highlight from row 1 to row 3; the third scrolls
            // the page by one row and the highlight stays on row 3, now D04.
            EXPECT_EQ(codesShown(win), (Codes{"B02", "C03", "D04"}));
            EXPECT_EQ(win.control("?BROWSE:1").choice(), 3);
            // The record buffer follows the highlight, so it holds D04 without the row being
            // opened.
            EXPECT_EQ(table.rec.code, "D04");
        })
        .key(PgDnKey)
        .inspect([&](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"E05", "F06", "G07"})); })
        .key(EndKey)
        .inspect([&](Window& win) {
            // End shows the last full page and highlights H08, and a further Down changes nothing.
            // PgUp from F06-H08 then goes back three rows to C03-E05.
            EXPECT_EQ(codesShown(win), (Codes{"F06", "G07", "H08"}));
            EXPECT_EQ(table.rec.code, "H08");
        })
        .key(DownKey)
        .inspect([&](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"F06", "G07", "H08"})); })
        .key(PgUpKey)
        .inspect([&](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"C03", "D04", "E05"})); })
        .key(HomeKey)
        .inspect([&](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"A01", "B02", "C03"})); })
        .press("?CLOSE");
    EXPECT_EQ(w.Run(), core::RequestCompleted) << "closing a browse not called to select answers completed";
}

TEST(Browse, StripesEveryPageByRowPlace) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    auto stripes = [](Window& win) {
        const auto& rows = win.control("?BROWSE:1").rows();
        ASSERT_EQ(rows.size(), 3u);
        // Places 1 and 3 take the first colour and place 2 the second, both before and after
        // scrolling, so a colour stays with its place on the page, not with its record.
        EXPECT_EQ(rows[0].back, 16774361);
        EXPECT_EQ(rows[1].back, 16768959);
        EXPECT_EQ(rows[2].back, 16774361);
    };
    screen.inspect(stripes).focus("?BROWSE:1").key(DownKey).key(DownKey).key(DownKey).inspect(stripes).press("?CLOSE");
    w.Run();
}

TEST(Browse, LocatorsPositionOnTheFirstRowAtOrAfterWhatWasTyped) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    screen.focus("?BROWSE:1").key(charKey('e'))
        .inspect([&](Window& win) {
            // A lower-case 'e' still finds E05, the first code at or after it.
            EXPECT_EQ(codesShown(win), (Codes{"E05", "F06", "G07"}));
            EXPECT_EQ(table.rec.code, "E05");
        })
        .key(charKey('Z'))
        .inspect([&](Window& win) {
            EXPECT_EQ(codesShown(win), (Codes{"F06", "G07", "H08"})) << "past the last row: the last page";
        })
        .press("?TAB2")
        .inspect([&](Window& win) {
            // By name the order is Andes, Centro, Costa, so the first page is G07, E05, H08.
            EXPECT_EQ(codesShown(win), (Codes{"G07", "E05", "H08"})) << "tab 2 lists by name";
        })
        .type("?LOC:BUSCAR", "Ll").key(TabKey)
        .inspect([&](Window& win) {
            // After "Ll" is typed and the locator is left with Tab, the highlight rests on Llanos,
            // the first name at or after "Ll", and the record buffer holds that row.
            EXPECT_EQ(win.control("?BROWSE:1").rows()[win.control("?BROWSE:1").choice() - 1].cells[1], "Llanos");
            EXPECT_EQ(table.rec.name, "Llanos");
        })
        .press("?CLOSE");
    w.Run();
}

TEST(Browse, InsertCallsTheFormWithTheInsertRequestAndShowsTheNewRow) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    screen.press("?INSERT:2")
        .inspect([&](Window& form) {
            EXPECT_EQ(form.title(), "Agregando");
            EXPECT_EQ(table.rec.code, "") << "the form primes a new record";
        })
        .type("?ZON:CODIGO", "c10").type("?ZON:NOMBRE", "Isla").press("?OK")
        .inspect([&](Window& win) {
            EXPECT_EQ(win.title(), "Zonas");
            const auto& list = win.control("?BROWSE:1");
            // The typed "c10" is stored as "C10" because of the entry's upper(), and after the
            // form closes the list highlights the new row.
            EXPECT_EQ(list.rows()[list.choice() - 1].cells[0], "C10") << "the new row is highlighted";
        })
        .press("?CLOSE");
    w.Run();
    ASSERT_EQ(table.rows.size(), 9u);
    EXPECT_EQ(table.rows.back().code, "C10");
    EXPECT_EQ(table.rows.back().name, "Isla");
    // Windows are listed in the order they opened.
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Zonas", "Zona"}));
}

TEST(Browse, AFormThatIsNotReadyIsNotCalledAndTheRequestIsLeftUnset) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    bool ready = false;
    int asked = 0;
    screen.inspect([&](Window&) {
              // The second callback decides readiness. It runs once for each press, and when it
              // answers false the form is skipped.
              w.browse.form([] { ADD_FAILURE() << "the form was called"; }, [&] { return ++asked, ready; });
          })
        .press("?INSERT:2")
        .inspect([&](Window& win) {
            EXPECT_EQ(win.title(), "Zonas") << "no form opened";
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(GLOBALREQUEST, 0) << "the next window opened takes no request";
        })
        .press("?CLOSE");
    w.Run();
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Zonas"}));
    EXPECT_EQ(table.rows.size(), 8u);
}

TEST(Browse, ADuplicateKeyKeepsTheFormOpenWithTheValuesTyped) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    screen.press("?INSERT:2")
        .type("?ZON:CODIGO", "b02").type("?ZON:NOMBRE", "Repetida").press("?OK")
        .inspect([&](Window& form) {
            // A duplicate key keeps the form open with what was typed, and nothing is added.
            EXPECT_EQ(form.title(), "Agregando") << "the form stays open";
            EXPECT_EQ(form.control("?ZON:NOMBRE").contents(), "Repetida");
        })
        .press("?CANCEL")
        .press("?CLOSE");
    w.Run();
    EXPECT_EQ(table.rows.size(), 8u);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Clave duplicada");
    // The message is recorded against the form's window, identified by its title, not against the
    // list.
    EXPECT_EQ(screen.messages()[0].window, "Agregando");
}

TEST(Browse, ChangeCallsTheFormOnTheHighlightedRow) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    screen.pickRow("?BROWSE:1", 2).press("?CHANGE:2")
        .inspect([&](Window& form) {
            EXPECT_EQ(form.title(), "Modificando");
            // The form opens on row 2, B02, whose name is "Sur".
            EXPECT_EQ(form.control("?ZON:NOMBRE").contents(), "Sur");
        })
        .type("?ZON:NOMBRE", "Sur Profundo").press("?OK")
        .inspect([&](Window& win) { EXPECT_EQ(win.control("?BROWSE:1").rows()[1].cells[1], "Sur Profundo"); })
        .doubleClick("?BROWSE:1", 3)
        .inspect([](Window& form) { EXPECT_EQ(form.title(), "Modificando") << "a double click changes the row"; })
        .press("?CANCEL")
        .press("?CLOSE");
    w.Run();
    // Cancel on the form opened by the double click leaves C03 as "Este".
    EXPECT_EQ(table.rows[1].name, "Sur Profundo");
    EXPECT_EQ(table.rows[2].name, "Este");
}

TEST(Browse, DeleteAsksFirstAndARestrictedRowStays) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    // Marking A01 as referenced makes its delete refused.
    table.referenced.insert("A01");
    Zonas_Brw w(table);
    screen.pickRow("?BROWSE:1", 2).press("?DELETE:2").no()
        .inspect([&](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"A01", "B02", "C03"})); })
        .press("?DELETE:2").yes()
        .inspect([&](Window& win) {
            // After B02 is deleted the page fills from below, and C03, the row that followed it,
            // is highlighted.
            EXPECT_EQ(codesShown(win), (Codes{"A01", "C03", "D04"}));
            EXPECT_EQ(table.rec.code, "C03") << "the row after the deleted one is highlighted";
        })
        .pickRow("?BROWSE:1", 1).press("?DELETE:2").yes()
        .press("?CLOSE");
    w.Run();
    EXPECT_EQ(table.rows.size(), 7u);
    // There are four messages: a confirmation answered no, a confirmation answered yes, the
    // confirmation for A01, and then the refusal.
    ASSERT_EQ(screen.messages().size(), 4u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Confirmar borrado");
    EXPECT_EQ(screen.messages()[0].message.icon, core::Icon::Question);
    EXPECT_EQ(screen.messages()[3].message.caption, "No se puede borrar");
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Zonas"})) << "delete does not show the form";
}

TEST(Browse, SelectModeCompletesWithTheChosenRowAndCloseCancels) {
    {
        HeadlessScreen screen;
        MemoryTable table(eightZones());
        Zonas_Brw w(table);
        screen.inspect([](Window& win) { EXPECT_FALSE(win.control("?SELECT").isHidden()); })
            .doubleClick("?BROWSE:1", 3);
        // The request is set before Run and taken by the window when it opens; in select mode a
        // double click completes the window on that row.
        GLOBALREQUEST = core::SelectRecord;
        EXPECT_EQ(w.Run(), core::RequestCompleted);
        EXPECT_EQ(GLOBALRESPONSE, core::RequestCompleted);
        EXPECT_EQ(table.rec.code, "C03");
        EXPECT_EQ(GLOBALREQUEST, 0) << "the window took the request and cleared it";
    }
    {
        HeadlessScreen screen;
        MemoryTable table(eightZones());
        Zonas_Brw w(table);
        screen.pickRow("?BROWSE:1", 2).press("?CLOSE");
        GLOBALREQUEST = core::SelectRecord;
        // Close in select mode cancels, even with a row picked.
        EXPECT_EQ(w.Run(), core::RequestCancelled);
    }
    {
        HeadlessScreen screen;
        MemoryTable table(eightZones());
        Zonas_Brw w(table);
        // With no select request, the select button is hidden.
        screen.inspect([](Window& win) { EXPECT_TRUE(win.control("?SELECT").isHidden()); }).press("?CLOSE");
        w.Run();
    }
}

TEST(Browse, AnEmptyTableDisablesChangeDeleteAndSelect) {
    HeadlessScreen screen;
    MemoryTable table;
    Zonas_Brw w(table);
    screen.inspect([](Window& win) {
              EXPECT_TRUE(win.control("?BROWSE:1").rows().empty());
              EXPECT_TRUE(win.control("?CHANGE:2").isDisabled());
              EXPECT_TRUE(win.control("?DELETE:2").isDisabled());
              EXPECT_FALSE(win.control("?INSERT:2").isDisabled());
          })
        .press("?CLOSE");
    GLOBALREQUEST = core::SelectRecord;
    // With nothing to choose, select mode can only cancel.
    EXPECT_EQ(w.Run(), core::RequestCancelled);
}

TEST(Browse, ViewModeOpensNoForm) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    Zonas_Brw w(table);
    screen.inspect([](Window& win) {
              EXPECT_TRUE(win.control("?INSERT:2").isDisabled());
              EXPECT_TRUE(win.control("?CHANGE:2").isDisabled());
          })
        .doubleClick("?BROWSE:1", 1)
        .press("?CLOSE");
    // ViewRecord disables insert and change, and a double click opens no form.
    GLOBALREQUEST = core::ViewRecord;
    w.Run();
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Zonas"}));
}

TEST(Browse, AFilterPerTabShowsOnlyItsRows) {
    HeadlessScreen screen;
    std::vector<Zona> rows = eightZones();
    // Codes at even indexes (A01, C03, …) get kind 1, and those at odd indexes (B02, D04, …) get
    // kind 2.
    for (int i = 0; i < 8; ++i) rows[i].kind = i % 2 ? 2 : 1;
    MemoryTable table(rows);
    struct Filtered : Zonas_Brw {
        using Zonas_Brw::Zonas_Brw;
        int Init() override {
            WindowManager::Init();
            // Both tabs use key 1 and differ only in their filter. The first order added is the
            // one on ?TAB2, yet the list starts with the kind 1 rows, the ?TAB1 filter.
            browse.addSortOrder(1, "?TAB2", [this] { return ZON.rec.kind == 2; });
            browse.addSortOrder(1, "?TAB1", [this] { return ZON.rec.kind == 1; });
            browse.closeControl("?CLOSE");
            Open();
            return Level::Benign;
        }
    } w(table);
    screen.inspect([](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"A01", "C03", "E05"})); })
        .press("?TAB2")
        .inspect([](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"B02", "D04", "F06"})); })
        .press("?CLOSE");
    w.Run();
}

TEST(Browse, ARangeFollowsItsVariableAtEachReset) {
    HeadlessScreen screen;
    std::vector<Zona> rows = eightZones();
    // The first three zones get kind 2 and the other five get kind 1.
    for (int i = 0; i < 8; ++i) rows[i].kind = i < 3 ? 2 : 1;
    MemoryTable table(rows);
    struct Ranged : Zonas_Brw {
        int kind = 2;
        using Zonas_Brw::Zonas_Brw;
        int Init() override {
            WindowManager::Init();
            // The range function is called again at each reset, so the rows shown follow kind as
            // it is at that moment.
            browse.addSortOrder(3).range([this] { return std::vector<std::string>{std::to_string(kind)}; });
            browse.closeControl("?CLOSE");
            Open();
            return Level::Benign;
        }
    } w(table);
    screen.inspect([&](Window& win) {
              EXPECT_EQ(codesShown(win), (Codes{"A01", "B02", "C03"}));
              w.kind = 1;
              // Reset reads the range function again, which now returns "1", so the list moves to
              // D04 onwards.
              w.Reset();
          })
        .inspect([](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"D04", "E05", "F06"})); })
        .focus("?BROWSE:1").key(EndKey)
        .inspect([](Window& win) { EXPECT_EQ(codesShown(win), (Codes{"F06", "G07", "H08"})); })
        .press("?CLOSE");
    w.Run();
}

TEST(Form, BatchInsertKeepsTheFormOpenForTheNextRecord) {
    HeadlessScreen screen;
    MemoryTable table;
    struct Batch : UpdateZona {
        using UpdateZona::UpdateZona;
        int Init() override {
            // With batch insert, each OK saves, primes a fresh record and puts the focus back on
            // the code, until Cancel closes the form.
            batchInsert();
            return UpdateZona::Init();
        }
    } form(table);
    screen.type("?ZON:CODIGO", "X1").type("?ZON:NOMBRE", "Uno").press("?OK")
        .inspect([](Window& w) {
            EXPECT_EQ(w.control("?ZON:CODIGO").contents(), "") << "a fresh record is primed";
            EXPECT_EQ(w.focus(), w.feq("?ZON:CODIGO"));
        })
        .type("?ZON:CODIGO", "X2").type("?ZON:NOMBRE", "Dos").press("?OK")
        .press("?CANCEL");
    // The form is run directly, not from a browse, so the request is set here.
    GLOBALREQUEST = core::InsertRecord;
    form.Run();
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].code, "X2");
}

TEST(Form, ARequiredBlankControlStopsTheCompletion) {
    HeadlessScreen screen;
    MemoryTable table;
    UpdateZona form(table);
    // OK with the required code left blank moves the focus to it and saves nothing; Cancel then
    // returns RequestCancelled.
    screen.type("?ZON:NOMBRE", "Sin código").press("?OK")
        .inspect([](Window& w) { EXPECT_EQ(w.focus(), w.feq("?ZON:CODIGO")); })
        .press("?CANCEL");
    GLOBALREQUEST = core::InsertRecord;
    EXPECT_EQ(form.Run(), core::RequestCancelled);
    EXPECT_TRUE(table.rows.empty());
}

TEST(Form, ViewModeMakesEntriesReadOnlyAndOkOnlyCloses) {
    HeadlessScreen screen;
    MemoryTable table(eightZones());
    // load puts B02 in the buffer for the form to show.
    table.load("B02");
    UpdateZona form(table);
    screen.inspect([](Window& w) {
              EXPECT_EQ(w.title(), "Ver registro");
              EXPECT_TRUE(w.control("?ZON:NOMBRE").isReadOnly());
          })
        .type("?ZON:NOMBRE", "Otro").press("?OK");
    GLOBALREQUEST = core::ViewRecord;
    // OK in view mode only closes and returns RequestCancelled, and the name typed into the
    // read-only entry is not saved.
    EXPECT_EQ(form.Run(), core::RequestCancelled);
    EXPECT_EQ(table.rows[1].name, "Sur");
}

TEST(Form, TheHistoryKeyPutsBackTheValueLastSaved) {
    MemoryTable table;
    struct WithHistory : UpdateZona {
        using UpdateZona::UpdateZona;
        int Init() override {
            int rc = UpdateZona::Init();
            // History is set after the base Init has opened the window. Ctrl+quote on the name
            // then brings back "Primera", the value the first form saved into the shared table.
            history({"?ZON:CODIGO", "?ZON:NOMBRE"});
            return rc;
        }
    };
    {
        HeadlessScreen screen;
        WithHistory form(table);
        screen.type("?ZON:CODIGO", "K1").type("?ZON:NOMBRE", "Primera").press("?OK");
        GLOBALREQUEST = core::InsertRecord;
        form.Run();
    }
    HeadlessScreen screen;
    WithHistory form(table);
    screen.type("?ZON:CODIGO", "K2").focus("?ZON:NOMBRE").key(CtrlQuote).press("?OK");
    GLOBALREQUEST = core::InsertRecord;
    form.Run();
    // Both inserts went into the same table, so the second form's record is the second row.
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].name, "Primera");
}
