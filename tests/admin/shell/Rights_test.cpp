// The user's rights on the frame, checked against one table of the rules: for each right taken
// away (or company switch turned on) the controls it hides and shows and the function keys it
// takes from their items, on a fresh frame. The expectations come from the rules, not from the
// program's own rule table.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "ShellFixture.h"
#include "admin/shell/MainFrame.h"
#include "common/Settings.h"

using common::DCT;
using common::GLO;
using ui::Window;

namespace {

// Every control the rights rules name: module rights, only invoicing, master data, special
// operations and sales, receivables, purchases, payables, banks and cash, inventory, queries,
// reports, posting and prices, the fiscal reports, the two items never shown and the
// text-messages submenu.
const std::vector<int> RuledControls = {
    2,   3,   4,   6,   8,   9,   18,  21,  22,  23,  24,  26,  27,  38,  39,  40,  46,  47,  52,  53,
    54,  55,  56,  57,  58,  60,  61,  62,  64,  65,  66,  69,  70,  71,  72,  73,  74,  76,  77,  78,
    80,  81,  82,  83,  87,  89,  90,  92,  93,  94,  95,  96,  97,  98,  99,  104, 105, 108, 116, 117,
    126, 137, 147, 169, 170, 182, 191, 201, 202, 204, 205, 207, 208, 210, 211, 213, 214, 216, 217, 219,
    220, 222, 223, 225, 226, 228, 229,
};

}  // namespace

TEST(FrameRights, TheRuledControlsAreEveryControlTheRulesName) {
    EXPECT_EQ(calvento::ruledControls(), RuledControls);
}

namespace {

using RightsTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

constexpr int F2 = ui::F2Key, F3 = ui::F3Key, F4 = ui::F4Key, F5 = ui::F5Key, F6 = ui::F6Key, F7 = ui::F7Key,
              F8 = ui::F8Key, F9 = ui::F9Key;

// One rule: what the user (every right given, invoicing without point of sale) or the company
// changes, the controls hidden and shown compared with that user, and the keys the rights take
// from their items.
struct RightsRow {
    const char* what;
    std::function<void(SecUsuML_Record&)> user;
    std::set<int> hidden;
    std::set<int> shown;
    std::set<int> keys;
    int impFiscal = 0;       // the workstation's fiscal printer (GLO:IMPFISCAL)
    int textMessages = 0;    // the company's text messages (PAR:ACT_MSN)
    int automotive = 0;      // the company's automotive activity (PAR:ACTIVIDADAUTOMOTRIZ)
    int modfeccd = 1;        // MODFECCD written to the current folder's settings
};

// The user with every right: the fiscal reports, the items never shown, the text messages, the
// automotive query (172, 173), the point-of-sale button and the transfers hidden; F5 taken from
// its item for the invoicing button.
const std::set<int> BaseHidden = {6, 95, 116, 117, 126, 172, 173, 191, 207};

// The module tiles of the frame's bar: each picture, its caption and its buttons. A tile whose
// buttons are all hidden goes with its caption, so that no empty box shows.
struct Tile {
    int picture, caption;
    std::vector<int> buttons;
};
const Tile Tiles[] = {{200, 201, {202}}, {203, 204, {205, 206, 207, 208}}, {209, 210, {211}},
                      {212, 213, {214}}, {215, 216, {217}},                {218, 219, {220}},
                      {221, 222, {223}}, {224, 225, {226}},                {227, 228, {229}}};
const std::set<int> BaseKeys = {F5};

const std::vector<RightsRow>& rightsTable() {
    using S = SecUsuML_Record;
    static const std::vector<RightsRow> rows = {
        {"every right", [](S&) {}, {}, {}, BaseKeys},
        // module rights, each checked against 1
        {"no customers", [](S& u) { u.ACCCLIENTES = 0; }, {201, 202, 204, 208, 54, 47}, {}, {F5}},
        {"customers 2", [](S& u) { u.ACCCLIENTES = 2; }, {201, 202, 204, 208, 54, 47}, {}, {F5}},
        {"no receivables module", [](S& u) { u.ACCCXC = 0; }, {211, 210, 66}, {}, {F5, F6}},
        {"receivables 2", [](S& u) { u.ACCCXC = 2; }, {211, 210, 66}, {}, {F5}},
        {"no products", [](S& u) { u.ACCPRODUCTOS = 0; }, {38, 214, 213, 39, 40}, {}, {F5}},
        {"no suppliers", [](S& u) { u.ACCPROVEEDORES = 0; }, {216, 26, 217, 219, 220, 70}, {}, {F5}},
        {"no payables module", [](S& u) { u.ACCCXP = 0; }, {222, 223, 83}, {}, {F5, F8}},
        {"no banks", [](S& u) { u.ACCBANCOS = 0; }, {225, 226, 228, 229, 87, 24, 23, 22}, {}, {F5}},
        {"banks 2", [](S& u) { u.ACCBANCOS = 2; }, {225, 226, 228, 229, 87, 24, 23, 22}, {}, {F5}},
        // only invoicing: the banks go with the other modules, whatever their own right holds
        {"only invoicing",
         [](S& u) { u.SOLOFAC = 1; },
         {2, 52, 104, 182, 147, 137, 217, 202, 214, 211, 220, 223, 39, 24, 46, 225, 226, 228, 229, 87, 23, 22},
         {95},
         {F2, F3, F4, F5, F6, F7, F8, F9}},
        {"only invoicing at a point of sale",
         [](S& u) {
             u.SOLOFAC = 1;
             u.FACTIPPOS = 1;
         },
         {2, 52, 104, 182, 147, 137, 217, 202, 214, 211, 220, 223, 39, 24, 46, 225, 226, 228, 229, 87, 23, 22, 205},
         {95, 207},
         {F2, F3, F4, F6, F7, F8, F9}},
        // master data
        {"no master data", [](S& u) { u.ACCARC = 0; }, {2, 202, 217, 214}, {}, {F2, F3, F4, F5}},
        {"no master data, whatever the configuration rights",
         [](S& u) {
             u.ACCARC = 0;
             u.ACCECON = 0;
             u.ACCEUSU = 0;
             u.ACCEFOR = 0;
         },
         {2, 202, 217, 214},
         {},
         {F2, F3, F4, F5}},
        {"no configuration", [](S& u) { u.ACCECON = 0; }, {3, 4}, {}, {F5}},
        {"no users", [](S& u) { u.ACCEUSU = 0; }, {21, 9}, {}, {F5}},
        {"no formats", [](S& u) { u.ACCEFOR = 0; }, {18}, {}, {F5}},
        // special operations and sales
        // the manual price change comes back with the inventory movements' rules
        {"no special operations", [](S& u) { u.ACCECIE = 0; }, {104, 126}, {}, {F5}},
        {"no special operations nor inventory movements",
         [](S& u) {
             u.ACCECIE = 0;
             u.ACCAJU = 0;
         },
         {104, 98, 126, 94},
         {95},
         {F5}},
        {"no sales, its items' rights not looked at",
         [](S& u) {
             u.ACCFAC = 0;
             u.FACNECLI = 0;
             u.ACC_DEV_NE_VEN = 0;
         },
         {205, 207, 54, 58, 53},
         {},
         {F5}},
        {"no invoicing", [](S& u) { u.FACFACTURACION = 0; }, {205, 207, 58}, {}, {F5}},
        {"invoicing at a point of sale", [](S& u) { u.FACTIPPOS = 1; }, {205, 58}, {207}, {}},
        {"no quotations", [](S& u) { u.FACPRESUPUESTO = 0; }, {55}, {}, {F5}},
        {"no customer orders", [](S& u) { u.FACPEDIDOSCLIENTE = 0; }, {56}, {}, {F5}},
        {"no delivery notes", [](S& u) { u.FACNECLI = 0; }, {57}, {}, {F5}},
        {"no invoice reprints", [](S& u) { u.FACREIMPFAC = 0; }, {64}, {}, {F5}},
        {"no delivery note reprints", [](S& u) { u.FACREIMPNE = 0; }, {65}, {}, {F5}},
        {"no sales returns",
         [](S& u) {
             u.ACTDEVVENTAS = 0;
             u.DEVVENSINFAC = 1;
         },
         {60, 61},
         {},
         {F5}},
        {"no sales returns without invoice", [](S& u) { u.DEVVENSINFAC = 0; }, {60}, {}, {F5}},
        {"no delivery note returns from customers", [](S& u) { u.ACC_DEV_NE_VEN = 0; }, {62}, {}, {F5}},
        // purchases
        {"no purchases, its items' rights not looked at",
         [](S& u) {
             u.ACCCOM = 0;
             u.ACC_SOL_PRE_COM = 0;
             u.ACC_NE_COM = 0;
             u.ACC_DEV_NE_COM = 0;
         },
         {220, 70, 69},
         {},
         {F5, F7}},
        {"no price requests", [](S& u) { u.ACC_SOL_PRE_COM = 0; }, {71}, {}, {F5}},
        {"no purchase orders", [](S& u) { u.ACC_ODC_COM = 0; }, {72}, {}, {F5}},
        {"no supplier delivery notes", [](S& u) { u.ACC_NE_COM = 0; }, {73}, {}, {F5}},
        {"no purchase invoices", [](S& u) { u.ACC_COM = 0; }, {220, 69, 74}, {}, {F5, F7}},
        {"no purchase returns", [](S& u) { u.ACTDEVCOMPRAS = 0; }, {76, 77}, {}, {F5}},
        {"no purchase returns without invoice", [](S& u) { u.DEVCOMSINFAC = 0; }, {76}, {}, {F5}},
        {"no delivery note returns to suppliers", [](S& u) { u.ACC_DEV_NE_COM = 0; }, {78}, {}, {F5}},
        {"no purchase reprints", [](S& u) { u.ACC_IMP_COM = 0; }, {80}, {}, {F5}},
        {"no order reprints", [](S& u) { u.ACC_IMP_NE_COM = 0; }, {81}, {}, {F5}},
        {"no purchase labels", [](S& u) { u.ACC_IMP_ETIQ_COM = 0; }, {82}, {}, {F5}},
        // banks and cash
        {"no bank book", [](S& u) { u.ACCBAN = 0; }, {87, 229, 89, 93, 24, 23, 226, 22, 27, 169, 170}, {}, {F5, F9}},
        {"no cash", [](S& u) { u.ACCCAJA = 0; }, {170, 90, 92}, {}, {F5}},
        {"no cash movements", [](S& u) { u.ACTMOVCAJA = 0; }, {92}, {}, {F5}},
        // inventory, queries, reports, posting and prices
        {"no inventory movements", [](S& u) { u.ACCAJU = 0; }, {94}, {95}, {F5}},
        {"no inventory charges", [](S& u) { u.TRANINVCAR = 0; }, {96}, {}, {F5}},
        {"no inventory discharges", [](S& u) { u.TRANINVDES = 0; }, {97}, {}, {F5}},
        {"no manual price change", [](S& u) { u.TRANINVCAMBIOPVP = 0; }, {98}, {}, {F5}},
        {"no charge reprints", [](S& u) { u.TRANINVIMPCARDES = 0; }, {99}, {}, {F5}},
        {"no queries", [](S& u) { u.ACCCONSULTAS = 0; }, {147}, {}, {F5}},
        {"no reports", [](S& u) { u.ACCREPORTES = 0; }, {182}, {}, {F5}},
        {"no posting", [](S& u) { u.ACCCONSOLIDAR = 0; }, {137}, {}, {F5}},
        {"no price changes", [](S& u) { u.MODIFPRECIOS = 0; }, {98, 105, 108}, {}, {F5}},
        // the daily close and the cash openings
        {"may not change the daily-close date", [](S& u) { u.CAMBIAFECCIERRED = 0; }, {}, {}, {F5}, 0, 0, 0, 0},
        {"may change the daily-close date (5)", [](S& u) { u.CAMBIAFECCIERRED = 5; }, {}, {}, {F5}},
        {"does not see the daily close", [](S& u) { u.VERCIERREDIARIO = 0; }, {91}, {}, {F5}},
        // the company's and the workstation's switches
        {"a fiscal printer", [](S&) {}, {}, {116, 117}, {F5}, 1},
        {"text messages for a user with the right", [](S&) {}, {}, {191}, {F5}, 0, 1},
        {"text messages for a user without it", [](S& u) { u.ACC_SMS = 0; }, {}, {}, {F5}, 0, 1},
        {"automotive activity", [](S&) {}, {}, {172, 173}, {F5}, 0, 0, 1},
    };
    return rows;
}

// The item each function key chooses when the rights leave it to the item, with the menus that
// hold it, and the window it opens.
struct KeyItem {
    int key;
    std::vector<int> chain;  // the item and its menus
    const char* window;
};
const std::vector<KeyItem> KeyItems = {
    {F2, {47, 2}, "CLIENTES_BRW"},          {F3, {26, 2}, "PROVEEDORES_BRW"},
    {F4, {38, 2}, "INVENTARIO_BRW"},        {F5, {58, 54, 52}, "FACTURACIONCONINFO_EIP"},
    {F6, {67, 66, 52}, "CUENTASPORCOBRAR"}, {F7, {74, 70, 52}, "COMPRAS_FRM"},
    {F8, {84, 83, 52}, "CUENTASPORPAGAR"},  {F9, {88, 87, 52}, "MOVBANCOS_BRW"},
};

// What pressing a key opens: a key the rights take reaches the frame's hot keys (F5 chooses the
// invoicing button when it shows, the others nothing); any other key chooses its item when the
// item and its menus show.
std::string expectedWindow(const KeyItem& k, const std::set<int>& hidden, const std::set<int>& keys) {
    if (keys.count(k.key)) return k.key == F5 && !hidden.count(205) ? k.window : "";
    for (int c : k.chain)
        if (hidden.count(c)) return "";
    return k.window;
}

void setCompanySwitches(int textMessages, int automotive) {
    data::Access(ParameML).Open();
    data::file(ParameML).clear();
    data::record(ParameML).CONTROL = 1;
    ASSERT_EQ(data::Access(ParameML).FetchQuiet("KEYPAR01"), 0);
    data::record(ParameML).ACT_MSN = static_cast<std::uint8_t>(textMessages);
    data::record(ParameML).ACTIVIDADAUTOMOTRIZ = static_cast<std::uint8_t>(automotive);
    ASSERT_EQ(data::file(ParameML).put(), 0);
    data::Access(ParameML).Close();
}

}  // namespace

TEST_F(RightsTest, EachRuleHidesShowsAndTakesItsKeysOnAFreshFrame) {
    seedCompany([](ParameML_Record& PAR) {
        PAR.NOMCAT1 = "Marca";
        PAR.NOMCAT2 = "Modelo";
        PAR.NOMCAT3 = "Color";
    });
    std::set<int> universe(RuledControls.begin(), RuledControls.end());
    universe.insert({91, 172, 173});
    std::string opened;
    for (const KeyItem& k : KeyItems)
        services::install(k.window, [&opened, w = std::string(k.window)](const services::ProcedureArgs&) {
            opened += (opened.empty() ? "" : "+") + w;
            return 0L;
        });

    int n = 0;
    for (const RightsRow& row : rightsTable()) {
        SCOPED_TRACE(row.what);
        const std::string code = "U" + std::to_string(++n);
        addUser(code, "clave1", row.user);
        ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "Impfiscal", row.impFiscal));
        setCompanySwitches(row.textMessages, row.automotive);

        std::set<int> hidden = BaseHidden;
        hidden.insert(row.hidden.begin(), row.hidden.end());
        for (int c : row.shown) hidden.erase(c);
        std::set<int> emptyTiles;
        for (const Tile& t : Tiles) {
            bool empty = true;
            for (int b : t.buttons) empty = empty && (b == 206 || hidden.count(b));  // 206 never shows
            if (!empty) continue;
            hidden.insert(t.caption);
            emptyTiles.insert(t.picture);
        }

        std::set<int> gotHidden, gotEmptyTiles;
        std::map<int, std::string> gotWindows;
        std::string captions;
        screen.inspect([&](Window& w) {
            for (int c : universe)
                if (w.control(c).isHidden()) gotHidden.insert(c);
            for (const Tile& t : Tiles)
                if (w.control(t.picture).isHidden()) gotEmptyTiles.insert(t.picture);
            captions = w.control(28).text() + "/" + w.control(29).text() + "/" + w.control(30).text() + "/" +
                       w.control(31).text();
        });
        for (const KeyItem& k : KeyItems)
            screen.inspect([&opened](Window&) { opened.clear(); })
                .key(k.key)
                .inspect([&gotWindows, &opened, &k](Window&) { gotWindows[k.key] = opened; });
        screen.closeWindow();
        calvento::RunMain_Administrativo(common::HandOver{code, "clave1"});
        ASSERT_TRUE(screen.stack().empty());

        EXPECT_EQ(gotHidden, hidden);
        EXPECT_EQ(gotEmptyTiles, emptyTiles) << "the tiles whose buttons are all hidden";
        for (const KeyItem& k : KeyItems)
            EXPECT_EQ(gotWindows[k.key], expectedWindow(k, hidden, row.keys)) << "key F" << k.key - F2 + 2;
        EXPECT_EQ(captions, "Marca/Modelo/Color/Atributos por &Marca");
        EXPECT_EQ(common::readSetting(folder() / common::SettingsFileName, "Sistemas", "MODFECCD"),
                  std::to_string(row.modfeccd));
        EXPECT_EQ(DCT.CAMBIAFECCIERRED, row.modfeccd);
    }
}

namespace {

// One switch of the frame's opening, with the controls it leaves hidden and shown.
struct SwitchRow {
    const char* what;
    const char* cashFlow;  // CONTROLFLUJOEFECTIVO of the settings (nullptr: missing)
    const char* fiscal;    // Impfiscal of the settings
    int automotive;        // PAR:ACTIVIDADAUTOMOTRIZ
    int textMessages;      // PAR:ACT_MSN
    std::function<void(SecUsuML_Record&)> user;
    std::set<int> hidden, shown;
};

}  // namespace

// The workstation's, the company's and the user's switches the frame's opening reads: the cash
// register items (42, 43), the fiscal reports (116, 117), the daily close (91), the automotive
// query (172, 173) and the text messages (191); a value the rules do not name keeps the state the
// frame was declared with, or hides where the rule says "otherwise".
TEST_F(RightsTest, TheOpeningsSwitchesShowAndHideTheirItems) {
    seedCompany();
    using S = SecUsuML_Record;
    const std::vector<SwitchRow> rows = {
        {"no cash-flow setting", nullptr, "0", 0, 0, [](S&) {}, {42, 43}, {}},
        {"cash flow 0", "0", "0", 0, 0, [](S&) {}, {42, 43}, {}},
        {"cash flow 1", "1", "0", 0, 0, [](S&) {}, {}, {42, 43}},
        {"cash flow 7", "7", "0", 0, 0, [](S&) {}, {}, {42, 43}},
        {"fiscal printer 1", "0", "1", 0, 0, [](S&) {}, {}, {116, 117}},
        {"fiscal printer 2", "0", "2", 0, 0, [](S&) {}, {116, 117}, {}},
        {"automotive 0", "0", "0", 0, 0, [](S&) {}, {172, 173}, {}},
        {"automotive 1", "0", "0", 1, 0, [](S&) {}, {}, {172, 173}},
        {"automotive 2 keeps them as declared", "0", "0", 2, 0, [](S&) {}, {}, {172, 173}},
        {"daily close 1", "0", "0", 0, 0, [](S& u) { u.VERCIERREDIARIO = 1; }, {}, {91}},
        {"daily close 2", "0", "0", 0, 0, [](S& u) { u.VERCIERREDIARIO = 2; }, {91}, {}},
        {"text messages 2 with the right 3", "0", "0", 0, 2, [](S& u) { u.ACC_SMS = 3; }, {}, {191}},
        {"text messages without the right", "0", "0", 0, 2, [](S& u) { u.ACC_SMS = 0; }, {191}, {}},
    };
    int n = 0;
    for (const SwitchRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string code = "S" + std::to_string(++n);
        addUser(code, "clave1", row.user);
        if (row.cashFlow) {
            ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "CONTROLFLUJOEFECTIVO", row.cashFlow));
        } else {
            ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "CONTROLFLUJOEFECTIVO", " "));
        }
        ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "Impfiscal", row.fiscal));
        setCompanySwitches(row.textMessages, row.automotive);
        std::set<int> hidden, shown;
        screen
            .inspect([&](Window& w) {
                for (int c : {42, 43, 91, 116, 117, 172, 173, 191}) (w.control(c).isHidden() ? hidden : shown).insert(c);
            })
            .closeWindow();
        calvento::RunMain_Administrativo(common::HandOver{code, "clave1"});
        for (int c : row.hidden) EXPECT_TRUE(hidden.count(c)) << "control " << c << " shows";
        for (int c : row.shown) EXPECT_TRUE(shown.count(c)) << "control " << c << " is hidden";
    }
}

// The frame's hot keys as one table: the process date only for a user who may change it (1), the
// currency window followed by the message line built again from the currency it leaves.
TEST_F(RightsTest, TheHotKeysOpenTheirWindowsForTheUsersTheyAreFor) {
    seedCompany();
    struct KeyRow {
        const char* what;
        int key;
        int modiffec;
        std::vector<std::string> calls;
    };
    const std::vector<KeyRow> rows = {
        {"process date, may change it", ui::Alt('F'), 1, {"CambioFecha"}},
        {"process date, may not", ui::Alt('F'), 0, {}},
        {"process date, 2", ui::Alt('F'), 2, {}},
        {"currency", ui::Alt('M'), 0, {"CambioMoneda"}},
    };
    std::vector<std::string> calls;
    services::install("CambioFecha", [&calls](const services::ProcedureArgs&) {
        calls.push_back("CambioFecha");
        return 0L;
    });
    services::install("CambioMoneda", [&calls](const services::ProcedureArgs&) {
        calls.push_back("CambioMoneda");
        DCT.SIGNOMONEDA = "US$";
        DCT.FACTORCAMBIO = core::Decimal::parse("36.50").value();
        return 0L;
    });
    int n = 0;
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string code = "K" + std::to_string(++n);
        addUser(code, "clave1", [&row](SecUsuML_Record& SEC) { SEC.MODIFFEC = static_cast<std::uint8_t>(row.modiffec); });
        calls.clear();
        std::string line;
        screen.key(row.key).inspect([&line](Window& w) { line = w.control(238).contents(); }).closeWindow();
        calvento::RunMain_Administrativo(common::HandOver{code, "clave1"});
        EXPECT_EQ(calls, row.calls);
        if (row.key == ui::Alt('M')) {
            EXPECT_NE(line.find(" Moneda: US$ Factor: 36.5 Usuario: " + code + " Ver: "), std::string::npos) << line;
        }
    }
}

// The run-time report menu as one table: the report-menu rows of each case and the menu they
// build (each created menu or item with the menu that holds it), and the report level the first
// item runs with.
TEST_F(RightsTest, TheReportMenuHoldsTheRowsTheRulesLetIn) {
    seedCompany();
    addUser("ADMIN", "clave1");
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "CanTMenu", 1));
    struct ReportRow {
        int level;
        const char* caption;
        const char* shortName;
    };
    struct Case {
        const char* what;
        std::vector<ReportRow> rows;
        std::vector<std::string> menu;  // "caption in holder", in the order created
        std::string firstRun;           // the level the first item runs with
    };
    const std::vector<Case> cases = {
        {"rows of level 0 before any formats row stay out", {{0, "Cierre", "CIE"}, {1, "Diario", "DIA"}},
         {"Diario in &Reportes"}, "1"},
        {"a header opens a group for the reports after it",
         {{1, "Ventas", ""}, {2, "Diario", "DIA"}, {3, "Compras", ""}, {4, "Mensual", "MEN"}},
         {"Ventas in &Reportes", "Diario in Ventas", "Compras in &Reportes", "Mensual in Compras"}, "2"},
        {"the formats group is written with a capital F",
         {{1, "formatos especiales", ""}, {1, "Factura", "FAC"}},
         {"formatos especiales in &Reportes", "Factura in formatos especiales"}, "1"},
        {"the formats group's level stays out, other levels come in",
         {{5, "Informe de Formatos", ""}, {5, "Factura", "FAC"}, {6, "Otros", ""}, {6, "Libro", "LIB"},
          {5, "Nota", "NOT"}},
         {"Otros in &Reportes", "Libro in Otros"}, "6"},
        {"a report named Formato opens the formats group itself",
         {{2, "Mi Formato", "MF1"}, {2, "Ventas", "VEN"}, {3, "Compras", "COM"}},
         {"Compras in &Reportes"}, "3"},
    };
    std::vector<std::string> runs;
    services::install("PROCESOS", [&runs](const services::ProcedureArgs& a) {
        runs.push_back(a.at(0));
        return 0L;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::Access(TlMenRpt).Open();
        data::Access(TlMenRpt).PrepareUse();
        data::file(TlMenRpt).set(-1);
        while (data::file(TlMenRpt).next() == 0) ASSERT_EQ(data::file(TlMenRpt).remove(), 0);
        for (const ReportRow& r : c.rows) {
            data::file(TlMenRpt).clear();
            auto& RPT = data::record(TlMenRpt);
            RPT.NIVELMENURPT = r.level;
            RPT.MENPROC = r.caption;
            RPT.NOMRPTCORTO = r.shortName;
            RPT.NOMRPTLARGO = std::string(r.caption) + ".frb";
            ASSERT_EQ(data::file(TlMenRpt).add(), 0);
        }
        data::Access(TlMenRpt).Close();
        runs.clear();
        std::vector<std::string> menu;
        screen
            .inspect([&menu](Window& w) {
                int first = 0;
                for (auto* ctl : w.controls()) {
                    if (ctl->number() <= 243) continue;
                    menu.push_back(ctl->text() + " in " + w.control(ctl->parent()).text());
                    if (!first && ctl->kind() == ui::Kind::Item) first = ctl->number();
                }
                if (first) w.post(ui::EVENT::Accepted, first);
            })
            .closeWindow();
        calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(runs, std::vector<std::string>{c.firstRun});
    }
}
