// The user's rights on the frame: menu items, submenus and toolbar buttons hidden or shown, the
// function keys of hidden modules routed to the hot keys, the user's preferences copied, and the
// run-time report menu built from the report-menu table.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "admin/shell/MainFrame.h"
#include "admin/shell/Session.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;
using core::Level;

namespace {

// The rules of the rights, each named after what it acts on.
enum class Rule {
    // module rights
    Customers, ReceivablesModule, Products, Suppliers, PayablesModule, Banks,
    // a user who only invoices
    OnlyInvoicing,
    // the master-data menu
    MasterData, Configuration, Users, Formats, StationPos,
    // special operations and sales
    SpecialOperations, Sales, Invoicing, InvoiceItems, InvoiceButton, PosButton, SalesLabel, Quotes, CustomerOrders,
    DeliveryNotes, InvoiceReprints, DeliveryNoteReprints, SalesReturns, SalesReturnsWithoutInvoice,
    DeliveryNoteSalesReturns,
    // receivables, purchases, payables, banks and cash
    Receivables, Purchases, PriceRequests, PurchaseOrders, SupplierDeliveryNotes, PurchaseInvoices, PurchaseReturns,
    PurchaseReturnsWithoutInvoice, DeliveryNotePurchaseReturns, PurchaseReprints, OrderReprints, PurchaseLabels,
    Payables, BankBook, Cash, CashMovements,
    // inventory, queries, reports, posting and prices
    InventoryMovements, InventoryTransfers, InventoryCharges, InventoryDischarges, InventoryPriceChanges,
    InventoryReprints, Queries, Reports, Posting, Prices,
    // the company's switches
    FiscalReports, NeverShown, TextMessages,
};

// A rule: the right (or company switch) that decides it and the frame's controls it hides or shows.
struct RuleRow {
    // rule must equal the row's index in ruleRows, because controlsOf indexes the rows by the enum
    // value.
    Rule rule;
    // In this file the right text is used only to name a row in the error at 353. NeverShown's row
    // has none.
    const char* right;
    // A control may sit in several rows; 205, for example, is in Customers, Sales, Invoicing,
    // InvoiceItems and InvoiceButton. Whichever rule acts on it last decides whether it is shown.
    std::vector<int> controls;
};

// The rows in the order of the rules; every control the rights act on is in one of them.
const std::vector<RuleRow>& ruleRows() {
    // The table is built once, on the first call, by the lambda that initializes a function-local
    // static.
    static const std::vector<RuleRow> rows = [] {
        std::vector<RuleRow> r = {
            {Rule::Customers, "SEC:ACCCLIENTES", {201, 202, 204, 208, 205, 207, 54, 47}},
            {Rule::ReceivablesModule, "SEC:ACCCXC", {211, 210, 66}},
            {Rule::Products, "SEC:ACCPRODUCTOS", {38, 214, 213, 39, 40}},
            {Rule::Suppliers, "SEC:ACCPROVEEDORES", {216, 26, 217, 219, 220, 70}},
            {Rule::PayablesModule, "SEC:ACCCXP", {222, 223, 83}},
            {Rule::Banks, "SEC:ACCBANCOS", {225, 226, 228, 229, 87, 24, 23, 22}},

            {Rule::OnlyInvoicing, "SEC:SOLOFAC", {2, 52, 104, 182, 147, 137, 217, 202, 214, 211, 220, 223, 39, 24, 46}},

            {Rule::MasterData, "SEC:ACCARC", {2, 202, 217, 214}},
            {Rule::Configuration, "SEC:ACCECON", {3, 4}},
            {Rule::Users, "SEC:ACCEUSU", {21, 9}},
            {Rule::Formats, "SEC:ACCEFOR", {18}},
            {Rule::StationPos, "SEC:ACCECON", {8}},

            {Rule::SpecialOperations, "SEC:ACCECIE", {104, 98, 126}},
            {Rule::Sales, "SEC:ACCFAC", {205, 207, 54, 58, 53}},
            {Rule::Invoicing, "SEC:FACFACTURACION", {205, 207, 58}},
            {Rule::InvoiceItems, "SEC:FACTIPPOS", {205, 58}},
            {Rule::InvoiceButton, "SEC:FACTIPPOS", {205}},
            {Rule::PosButton, "SEC:FACTIPPOS", {207}},
            {Rule::SalesLabel, "SEC:FACTIPPOS", {204}},
            {Rule::Quotes, "SEC:FACPRESUPUESTO", {55}},
            {Rule::CustomerOrders, "SEC:FACPEDIDOSCLIENTE", {56}},
            {Rule::DeliveryNotes, "SEC:FACNECLI", {57}},
            {Rule::InvoiceReprints, "SEC:FACREIMPFAC", {64}},
            {Rule::DeliveryNoteReprints, "SEC:FACREIMPNE", {65}},
            {Rule::SalesReturns, "SEC:ACTDEVVENTAS", {60, 61}},
            {Rule::SalesReturnsWithoutInvoice, "SEC:DEVVENSINFAC", {60}},
            {Rule::DeliveryNoteSalesReturns, "SEC:ACC_DEV_NE_VEN", {62}},

            {Rule::Receivables, "SEC:ACCCXC", {66, 211}},
            {Rule::Purchases, "SEC:ACCCOM", {220, 70, 69}},
            {Rule::PriceRequests, "SEC:ACC_SOL_PRE_COM", {71}},
            {Rule::PurchaseOrders, "SEC:ACC_ODC_COM", {72}},
            {Rule::SupplierDeliveryNotes, "SEC:ACC_NE_COM", {73}},
            {Rule::PurchaseInvoices, "SEC:ACC_COM", {220, 69, 74}},
            {Rule::PurchaseReturns, "SEC:ACTDEVCOMPRAS", {76, 77}},
            {Rule::PurchaseReturnsWithoutInvoice, "SEC:DEVCOMSINFAC", {76}},
            {Rule::DeliveryNotePurchaseReturns, "SEC:ACC_DEV_NE_COM", {78}},
            {Rule::PurchaseReprints, "SEC:ACC_IMP_COM", {80}},
            {Rule::OrderReprints, "SEC:ACC_IMP_NE_COM", {81}},
            {Rule::PurchaseLabels, "SEC:ACC_IMP_ETIQ_COM", {82}},
            {Rule::Payables, "SEC:ACCCXP", {83, 223}},
            {Rule::BankBook, "SEC:ACCBAN", {87, 229, 89, 93, 24, 23, 226, 22, 27, 169, 170}},
            {Rule::Cash, "DCT:ACCCAJA", {170, 90, 92}},
            {Rule::CashMovements, "DCT:ACTMOVCAJA", {92}},

            {Rule::InventoryMovements, "SEC:ACCAJU", {94}},
            {Rule::InventoryTransfers, "SEC:ACCAJU", {95}},
            {Rule::InventoryCharges, "SEC:TRANINVCAR", {96}},
            {Rule::InventoryDischarges, "SEC:TRANINVDES", {97}},
            {Rule::InventoryPriceChanges, "SEC:TRANINVCAMBIOPVP", {98}},
            {Rule::InventoryReprints, "SEC:TRANINVIMPCARDES", {99}},
            {Rule::Queries, "SEC:ACCCONSULTAS", {147}},
            {Rule::Reports, "SEC:ACCREPORTES", {182}},
            {Rule::Posting, "SEC:ACCCONSOLIDAR", {137}},
            {Rule::Prices, "SEC:MODIFPRECIOS", {98, 105, 108}},

            {Rule::FiscalReports, "GLO:IMPFISCAL", {117, 116}},
            {Rule::NeverShown, "", {6, 126}},
            {Rule::TextMessages, "DCT:ACT_MSN", {191}},
        };
        // Each row's rule must match its position. For example, swapping the Formats and
        // StationPos rows puts StationPos (11) at index 10, and the first call throws logic_error
        // instead of letting hide(Rule::Formats) act on control 8.
        for (std::size_t i = 0; i < r.size(); ++i)
            if (static_cast<std::size_t>(r[i].rule) != i)
                throw std::logic_error(std::string("the rights rule of ") + r[i].right + " is out of its place");
        return r;
    }();
    return rows;
}

// This indexes the row directly by the enum value, relying on the check at 351.
const std::vector<int>& controlsOf(Rule r) { return ruleRows()[static_cast<std::size_t>(r)].controls; }

// The module tiles of the frame's bar: each picture with its caption and its buttons.
struct Tile {
    // picture and caption are the frame controls that draw the tile. buttons are the controls
    // whose hidden state decides whether the tile stays.
    int picture, caption;
    std::vector<int> buttons;
};
// These are the nine module tiles. Their button numbers also appear in ruleRows, such as 202 under
// Customers and 211 under ReceivablesModule.
const Tile Tiles[] = {{200, 201, {202}},      {203, 204, {205, 206, 207, 208}}, {209, 210, {211}},
                      {212, 213, {214}},      {215, 216, {217}},                {218, 219, {220}},
                      {221, 222, {223}},      {224, 225, {226}},                {227, 228, {229}}};

// A tile whose buttons the user's rights all hide goes with its caption: the user sees no empty
// box. One with a button shown shows again (its caption as the rules left it).
void hideEmptyTiles(ui::Window& w) {
    for (const Tile& t : Tiles) {
        const bool empty =
            std::all_of(t.buttons.begin(), t.buttons.end(), [&w](int b) { return w.control(b).isHidden(); });
        // The picture is shown again when any button is visible. The caption is only hidden here,
        // never re-shown.
        w.control(t.picture).hide(empty);
        if (empty) w.control(t.caption).hide();
    }
}

}  // namespace

const std::vector<int>& ruledControls() {
    // This is the union of every row's controls. std::set drops duplicates such as 205 and sorts
    // the result, and it is built once like the table.
    static const std::vector<int> all = [] {
        std::set<int> controls;
        for (const RuleRow& r : ruleRows()) controls.insert(r.controls.begin(), r.controls.end());
        return std::vector<int>(controls.begin(), controls.end());
    }();
    return all;
}

// One user's rules applied to the frame, module by module, in the order the rules are kept.
class FrameRights {
public:
    // The object keeps references to the frame and to the user's record. It is meant to live only
    // for the length of one AplicaAccesos call.
    FrameRights(Main_Administrativo& frame, const SecUsuML_Record& SEC) : frame_(frame), SEC(SEC) {}

    // Module rights always apply first. After that, either the only-invoicing rules or the full
    // set runs, never both, and within each step a later show or hide of a shared control
    // overrides an earlier one.
    void apply() {
        modules();
        if (SEC.SOLOFAC == 1) {
            onlyInvoicing();
        } else {
            masterData();
            specialOperations();
            sales();
            receivables();
            purchases();
            payables();
            banksAndCash();
            inventory();
            queriesReportsAndPrices();
        }
    }

private:
    void hide(Rule r) {
        for (int c : controlsOf(r)) frame_.hide(c);
    }
    void show(Rule r) {
        for (int c : controlsOf(r)) frame_.unhide(c);
    }
    // The rule's controls are shown when on is true and hidden otherwise.
    void showIf(Rule r, bool on) { on ? show(r) : hide(r); }
    void alert(std::initializer_list<int> keys) {
        // The alert goes through rightsAlert, so the next AplicaAccesos knows which keys it routed
        // and can unalert them.
        for (int k : keys) frame_.rightsAlert(k);
    }

    // Each module's right checked against 1 (any other value hides).
    void modules() {
        // These rights must equal 1 to keep their module, so a value such as 2 hides it here. The
        // later groups, such as receivables() at 499, treat only 0 as denied.
        if (SEC.ACCCLIENTES != 1) hide(Rule::Customers);
        if (SEC.ACCCXC != 1) hide(Rule::ReceivablesModule);
        if (SEC.ACCPRODUCTOS != 1) hide(Rule::Products);
        if (SEC.ACCPROVEEDORES != 1) hide(Rule::Suppliers);
        if (SEC.ACCCXP != 1) hide(Rule::PayablesModule);
        // Banks is the only module rule that also re-shows its controls when the right is granted.
        showIf(Rule::Banks, SEC.ACCBANCOS == 1);
    }

    // A user who only invoices: every other module goes, its keys with it; the banks too, whatever
    // their own right holds (a row not set up through the users form may keep it).
    void onlyInvoicing() {
        hide(Rule::OnlyInvoicing);
        hide(Rule::Banks);
        // F5 is left alone here. It is alerted below only when the user invoices without point of
        // sale (FACTIPPOS 0).
        alert({ui::F2Key, ui::F3Key, ui::F4Key, ui::F6Key, ui::F7Key, ui::F8Key, ui::F9Key});
        if (SEC.FACTIPPOS == 0) {
            alert({ui::F5Key});
            show(Rule::InvoiceButton);
            hide(Rule::PosButton);
        } else {
            hide(Rule::InvoiceButton);
            show(Rule::PosButton);
            show(Rule::SalesLabel);
        }
    }

    void masterData() {
        // The three branches exclude one another. When ACCECON is 0, only controls 3 and 4 go, and
        // the users and formats rights are not looked at. When both rights are granted, StationPos
        // shows 8 under the same SEC:ACCECON right that Configuration uses.
        if (SEC.ACCARC == 0) {
            hide(Rule::MasterData);
            alert({ui::F2Key, ui::F3Key, ui::F4Key});
        } else if (SEC.ACCECON == 0) {
            hide(Rule::Configuration);
        } else {
            if (SEC.ACCEUSU == 0) hide(Rule::Users);
            if (SEC.ACCEFOR == 0) hide(Rule::Formats);
            show(Rule::StationPos);
        }
    }

    void specialOperations() {
        if (SEC.ACCECIE == 0) hide(Rule::SpecialOperations);
    }

    void sales() {
        // With no sales right, everything in Sales goes, and the return skips the checks for
        // quotes, orders, delivery notes, reprints and returns.
        if (SEC.ACCFAC == 0) {
            alert({ui::F5Key});
            hide(Rule::Sales);
            return;
        }
        if (SEC.FACFACTURACION == 0) {
            alert({ui::F5Key});
            hide(Rule::Invoicing);
        } else if (SEC.FACTIPPOS == 0) {
            alert({ui::F5Key});
            show(Rule::InvoiceItems);
            hide(Rule::PosButton);
        } else {
            hide(Rule::InvoiceItems);
            show(Rule::PosButton);
            show(Rule::SalesLabel);
        }
        if (SEC.FACPRESUPUESTO == 0) hide(Rule::Quotes);
        if (SEC.FACPEDIDOSCLIENTE == 0) hide(Rule::CustomerOrders);
        showIf(Rule::DeliveryNotes, SEC.FACNECLI != 0);
        if (SEC.FACREIMPFAC == 0) hide(Rule::InvoiceReprints);
        if (SEC.FACREIMPNE == 0) hide(Rule::DeliveryNoteReprints);
        // When returns are denied, both 60 and 61 go. Otherwise, only the without-invoice item 60
        // depends on DEVVENSINFAC.
        if (SEC.ACTDEVVENTAS == 0) hide(Rule::SalesReturns);
        else if (SEC.DEVVENSINFAC == 0) hide(Rule::SalesReturnsWithoutInvoice);
        showIf(Rule::DeliveryNoteSalesReturns, SEC.ACC_DEV_NE_VEN != 0);
    }

    void receivables() {
        // Any nonzero value keeps receivables. On 0, controls 66 and 211 are hidden again
        // (modules() may already have hidden them) and F6 is routed away.
        if (SEC.ACCCXC != 0) return;
        hide(Rule::Receivables);
        alert({ui::F6Key});
    }

    void purchases() {
        if (SEC.ACCCOM == 0) {
            hide(Rule::Purchases);
            alert({ui::F7Key});
            return;
        }
        if (SEC.ACC_SOL_PRE_COM == 0) hide(Rule::PriceRequests);
        if (SEC.ACC_ODC_COM == 0) hide(Rule::PurchaseOrders);
        showIf(Rule::SupplierDeliveryNotes, SEC.ACC_NE_COM != 0);
        // The purchase-invoice right hides 220, 69 and 74 and alerts F7 even when the purchases
        // module itself is allowed.
        if (SEC.ACC_COM == 0) {
            hide(Rule::PurchaseInvoices);
            alert({ui::F7Key});
        }
        if (SEC.ACTDEVCOMPRAS == 0) hide(Rule::PurchaseReturns);
        else if (SEC.DEVCOMSINFAC == 0) hide(Rule::PurchaseReturnsWithoutInvoice);
        showIf(Rule::DeliveryNotePurchaseReturns, SEC.ACC_DEV_NE_COM != 0);
        if (SEC.ACC_IMP_COM == 0) hide(Rule::PurchaseReprints);
        if (SEC.ACC_IMP_NE_COM == 0) hide(Rule::OrderReprints);
        if (SEC.ACC_IMP_ETIQ_COM == 0) hide(Rule::PurchaseLabels);
    }

    void payables() {
        if (SEC.ACCCXP != 0) return;
        hide(Rule::Payables);
        alert({ui::F8Key});
    }

    void banksAndCash() {
        if (SEC.ACCBAN == 0) {
            hide(Rule::BankBook);
            alert({ui::F9Key});
        }
        // Cash and cash movements depend on the DCT globals, not on the user's row.
        if (DCT.ACCCAJA == 0) hide(Rule::Cash);
        if (DCT.ACTMOVCAJA == 0) hide(Rule::CashMovements);
    }

    void inventory() {
        if (SEC.ACCAJU == 0) {
            hide(Rule::InventoryMovements);
            return;
        }
        // With the adjustments right granted, 94 is shown and transfers (95) are always hidden.
        // Each of the four transaction rights then decides one of 96 to 99.
        show(Rule::InventoryMovements);
        hide(Rule::InventoryTransfers);
        showIf(Rule::InventoryCharges, SEC.TRANINVCAR != 0);
        showIf(Rule::InventoryDischarges, SEC.TRANINVDES != 0);
        showIf(Rule::InventoryPriceChanges, SEC.TRANINVCAMBIOPVP != 0);
        showIf(Rule::InventoryReprints, SEC.TRANINVIMPCARDES != 0);
    }

    void queriesReportsAndPrices() {
        if (SEC.ACCCONSULTAS == 0) hide(Rule::Queries);
        if (SEC.ACCREPORTES == 0) hide(Rule::Reports);
        if (SEC.ACCCONSOLIDAR == 0) hide(Rule::Posting);
        if (SEC.MODIFPRECIOS == 0) hide(Rule::Prices);
    }

public:
    // What the company's switches show, whoever the user is.
    void companySwitches() {
        // companySwitches runs after apply. Fiscal reports therefore follow GLO.IMPFISCAL whatever
        // the user's rights, and NeverShown hides 6 and 126 even where SpecialOperations would
        // have left 126 shown.
        showIf(Rule::FiscalReports, GLO.IMPFISCAL == 1);
        hide(Rule::NeverShown);
    }
    // Text messages show only when both DCT switches are nonzero.
    void textMessages() { showIf(Rule::TextMessages, DCT.ACT_MSN != 0 && DCT.ACC_SMS != 0); }

private:
    Main_Administrativo& frame_;
    const SecUsuML_Record& SEC;
};

void Main_Administrativo::showAll(const std::vector<int>& controls) {
    // Controls the window lacks are skipped, so a number in the table that names no control does
    // no harm.
    for (int c : controls)
        if (window.has(c)) unhide(c);
}

void Main_Administrativo::rightsAlert(int key) {
    // The key is recorded before it is alerted, so the reset in the next AplicaAccesos can undo
    // exactly what the rules routed.
    rightsAlerted_.insert(key);
    window.alert(key);
}

int Main_Administrativo::AplicaAccesos() {
    auto& SEC = data::record(SecUsuML);
    // The buffer is cleared so that only CODUSER keys the lookup.
    data::file(SecUsuML).clear();
    SEC.CODUSER = GLO.CODUSER.str();
    // When the user has no row, the call returns Benign with the frame untouched: the controls and
    // alerts stay as the previous call left them.
    if (data::Access(SecUsuML).FetchQuiet("KEYSEC01") != Level::Benign) return Level::Benign;
    CargaAccesosUsuario();
    GLO.ESTADISENINFOPROD = SEC.ESTADISENINFOPROD;
    GLO.CLIRAPPERCRED = SEC.CLIRAPPERCREDIT;
    GLO.CLIRAPMTOCRED = SEC.CLIRAPMTOCREDI.get();
    GLO.CLIRAPDIASCRED = SEC.CLIRAPDIASCRED;
    GLO.CLIRAPCODZONA = SEC.CLIRAPCODZONA;
    GLO.CLIRAPTIPOCLIEN = SEC.CLIRAPTIPOCLIENT;
    GLO.ESTADISENINFOPRODCOMP = SEC.ESTADISENINFOPRODCOMP;
    GLO.USALECTORACODIGO = SEC.USALECTORACODIGO;
    GLO.USALECTORACODIGOCOMP = SEC.USALECTORACODIGOCOMP;
    GLO.ADVERTIRVENTAFACVENCIDAS = SEC.ADVERTIRVENTAFACVENCIDAS;
    GLO.PERMITEFACCONVENCIDAS = SEC.PERMITEFACCONVENCIDAS;
    GLO.USAOBSERVACOMPRAS = SEC.USAOBSERVACOMPRAS;
    GLO.DEFAULTZOOM = SEC.ZOMMRPTDEFAULT;

    // From a clean state: every ruled control shown, no key routed away from its item. A key the
    // frame alerts for itself (an item's key, a hot key) stays alerted: it is how the key reaches
    // its item at all.
    showAll(ruledControls());
    // The loop unalerts only the keys the rules routed and the frame does not own, then empties
    // the record, so rules applied again start from no routed keys.
    for (int key : rightsAlerted_)
        if (!ownKeys_.count(key)) window.unalert(key);
    rightsAlerted_.clear();

    FrameRights rights(*this, SEC);
    rights.apply();

    DCT.VERCIERREDIARIO = SEC.VERCIERREDIARIO;
    // The flag is reduced to 0 or 1 before it is saved under ModFecCD in the current folder's
    // settings file. A failed write shows an error, and the rights are still applied.
    DCT.CAMBIAFECCIERRED = SEC.CAMBIAFECCIERRED != 0 ? 1 : 0;
    if (!common::writeSetting(common::currentFolderSettingsFile(), common::SectionSistemas, common::key::ModFecCD,
                              static_cast<std::int64_t>(DCT.CAMBIAFECCIERRED)))
        ui::error("No se pudo grabar la clave MODFECCD en el archivo " + common::currentFolderSettingsFile().string() +
                  ".");
    rights.companySwitches();

    control(28).text(DCT.NOMCAT1.str());
    control(29).text(DCT.NOMCAT2.str());
    control(30).text(DCT.NOMCAT3.str());
    // LANGUAGE 1 picks the English caption. The "&" marks the access key before the category name.
    control(31).text((DCT.LANGUAGE == 1 ? "Attributes by &" : "Atributos por &") + DCT.NOMCAT1.str());
    rights.textMessages();
    // Tiles are checked last, once every rule and switch has set the buttons' final state.
    hideEmptyTiles(window);
    display();
    refresh();
    return Level::Benign;
}

int Main_Administrativo::RecargaParametros() {
    common::readCompanyRow();  // the result is not checked
    display();
    return Level::Benign;
}

int Main_Administrativo::ArmaMenuReportes(bool groups) {
    // Only MENUACTUAL, ULTIMOITEM, lastBuildItems_ and reportQueue are reset. NUMMENU, NUMITEM,
    // NIVELFORMATOS, reportMenus_ and reportItems_ carry over from an earlier build.
    MENUACTUAL = 0;
    ULTIMOITEM = 0;
    lastBuildItems_.clear();
    reportQueue.clear();
    const int reportsMenu = 182;
    auto& access = data::Access(TlMenRpt);
    const auto& RPT = data::record(TlMenRpt);
    access.Open();
    access.SetOrder(-1);
    while (access.Next() == Level::Benign) {
        const std::string menproc(RPT.MENPROC.raw());
        // Any MENPROC that contains "Formato" marks the formats group. Its level is kept, and
        // every later row at that level is skipped at 656.
        if (menproc.find("Formatos") != std::string::npos || menproc.find("Formato") != std::string::npos) {
            // this row opens the formats group, whose rows stay out of the menu
            NIVELFORMATOS = RPT.NIVELMENURPT;
            continue;
        }
        if (RPT.NIVELMENURPT == NIVELFORMATOS) continue;
        if (RPT.NOMRPTCORTO.empty()) {
            // a group header
            --NUMMENU;
            // Without groups, NUMMENU still moves on but no submenu is made. Reports then go to
            // the reports menu unless reportMenus_ still holds that key from an earlier build.
            if (groups) {
                ui::Control& menu = window.create(ui::Kind::Menu, "?RPTMENU" + std::to_string(-NUMMENU), reportsMenu,
                                                  RPT.MENPROC.str());
                menu.unhide();
                reportMenus_[NUMMENU] = menu.number();
                MENUACTUAL = NUMMENU;
            }
        } else {
            // a report: placed in its group's submenu, or in the reports menu when that group has
            // no submenu
            const auto parent = reportMenus_.find(NUMMENU);
            ui::Control& item = window.create(ui::Kind::Item, "?RPTITEM" + std::to_string(NUMITEM),
                                              parent != reportMenus_.end() ? parent->second : reportsMenu,
                                              RPT.MENPROC.str());
            item.unhide();
            ReportMenuEntry entry;
            // NIVELPE is the running item number, so the stable sort at 690 orders the queue by
            // it.
            entry.NIVELPE = NUMITEM;
            entry.NIVELM = RPT.NIVELMENURPT;
            // The procedure level is stored as text in the table and is parsed here into a number.
            entry.NIVELP = static_cast<std::int32_t>(common::settingNumber(RPT.NIVELPROCEDIMIENTORPT.raw()));
            entry.NOMPROC = RPT.MENPROC.str();
            entry.NOMRPTLARGO = RPT.NOMRPTLARGO.str();
            entry.TIPORPT = RPT.TIPORPT.str();
            reportQueue.push_back(entry);
            // reportItems_ maps the item's control number to its item number, and lastBuildItems_
            // lets BorraMenuReportes remove exactly these items.
            reportItems_[item.number()] = NUMITEM;
            lastBuildItems_.push_back(item.number());
            ULTIMOITEM = item.number();
            ++NUMITEM;
        }
    }
    access.Close();
    std::stable_sort(reportQueue.begin(), reportQueue.end(),
                     [](const auto& a, const auto& b) { return a.NIVELPE < b.NIVELPE; });
    refresh();
    return Level::Benign;
}

int Main_Administrativo::BorraMenuReportes() {
    // Only the items of the last build are destroyed and dropped from reportItems_. The group
    // submenus and reportMenus_ are left in place.
    for (int c : lastBuildItems_) {
        if (window.has(c)) window.destroy(c);
        reportItems_.erase(c);
    }
    lastBuildItems_.clear();
    refresh();
    return Level::Benign;
}

}  // namespace calvento
