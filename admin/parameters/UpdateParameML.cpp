// The company's general parameters: company row 1 (ParameML) on nine tabs, the tax and
// fiscal-printer keys of the settings file, the IGTF settings (row 1 of IGTFCONFIG), the recipients
// of the notification service and the installation's registration with it. Accepting checks
// everything first, then writes row 1 (refused when another station changed it since this window
// read it: the document counters never go back), the IGTF row and the settings keys together (a
// failed write leaves none of them written) and copies row 1 into the session globals; a failed
// write keeps the window open. A cancel leaves every global as it was before the window opened;
// only a registration made meanwhile is kept.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "admin/parameters/CompanyGlobals.h"
#include "admin/parameters/NotificationRegistration.h"
#include "admin/parameters/ParameterWindows.h"
#include "admin/parameters/RowsTogether.h"
#include "admin/parameters/SessionSnapshot.h"
#include "admin/parameters/SettingSlots.h"
#include "admin/parameters/WorkstationSettings.h"
#include "common/CompanyRow.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Inventory.h"
#include "dictionary/Security.h"
#include "dictionary/WorkTables.h"
#include "platform/core/DateTime.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/Procedures.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Columns.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;
using core::Level;

namespace {

// The document counters whose change asks for a confirmation.
std::array<data::Long*, 10> confirmedCounters() {
    // Returns pointers into the company row's record buffer, so each read sees what the form
    // currently holds. rememberCounters and countersChanged pair these with counters_ by position,
    // so the order here and the size of counters_ must stay in step. Only these ten counters ask
    // for a confirmation; the other series, such as NROPEDCLI or NROINIREC, change without one.
    auto& PAR = data::record(ParameML);
    return {&PAR.NROINIFAC, &PAR.NROINIPRE, &PAR.NROINIDEV, &PAR.NROININD,  &PAR.NROININC,
            &PAR.NROINITRA, &PAR.NROINIDES, &PAR.NROINICAR, &PAR.NROINIAJU, &PAR.NROINITRAS};
}

// The mobile prefixes a text-message number may have.
const char* const MobilePrefixes =
    "414|424|212|234|235|238|239|240|241|242|243|244|245|246|247|248|249|251|252|253|254|255|256|257|258|259|"
    "261|262|263|264|265|266|267|268|269|271|272|273|274|275|276|277|278|279|281|282|283|284|285|286|287|288|"
    "289|291|292|293|294|295|296";

// The keys of "Sistemas" (and "Factura Electronica") this window loads.
std::vector<SettingKey> loadedKeys(core::Decimal& pora, core::Decimal& porb, core::Decimal& porc) {
    // Each SettingKey pairs a section and a key name with a slot that reads or sets a session
    // global or one of the three decimals passed in. Those decimals are bound by reference, so the
    // returned list is only usable while the caller's variables live. Besides the "Sistemas" keys,
    // the list holds the two electronic-invoice keys, which loadSettings defaults to "0" when they
    // are missing.
    const char* S = common::SectionSistemas;
    return {
        {S, "Impfiscal", slot(GLO.IMPFISCAL)},         {S, "Copias", slot(GLO.COPIAS)},
        {S, "PuertoFiscal", slot(GLO.PUERTOFISCAL)},   {S, "PuertoGaveta", slot(GLO.PUERTOGAVETA)},
        {S, "Visor", slot(GLO.VISOR)},                 {S, "PuertoVisor", slot(GLO.PUERTOVISOR)},
        {S, "termicafiscal", slot(GLO.TERMICAFISCAL)}, {S, "ivafiscal", slot(GLO.IVAFISCAL)},
        {S, common::key::Igtf, slot(DCT.IGTF)},        {S, common::key::PorcentajeIgtf, slot(DCT.IGTFPORCENTAJE)},
        {common::SectionFacturaElectronica, common::key::Activa, slot(GLO.IMPELECTRONICA)},
        {common::SectionFacturaElectronica, common::key::ModoPrueba, slot(GLO.MODOPRUEBA)},
        {S, "IVAA", slot(pora)},                       {S, "IVAB", slot(porb)},
        {S, "IVAC", slot(porc)},
    };
}

// ... and the keys it writes, in order.
std::vector<SettingKey> savedKeys(core::Decimal& pora, core::Decimal& porb, core::Decimal& porc) {
    // The same "Sistemas" keys as loadedKeys, with the three rates placed before the two IGTF
    // keys. The two electronic-invoice keys are absent, so this window reads them but never writes
    // them back.
    const char* S = common::SectionSistemas;
    return {
        {S, "Impfiscal", slot(GLO.IMPFISCAL)},         {S, "Copias", slot(GLO.COPIAS)},
        {S, "PuertoFiscal", slot(GLO.PUERTOFISCAL)},   {S, "PuertoGaveta", slot(GLO.PUERTOGAVETA)},
        {S, "Visor", slot(GLO.VISOR)},                 {S, "PuertoVisor", slot(GLO.PUERTOVISOR)},
        {S, "termicafiscal", slot(GLO.TERMICAFISCAL)}, {S, "ivafiscal", slot(GLO.IVAFISCAL)},
        {S, "IVAA", slot(pora)},                       {S, "IVAB", slot(porb)},
        {S, "IVAC", slot(porc)},                       {S, common::key::Igtf, slot(DCT.IGTF)},
        {S, common::key::PorcentajeIgtf, slot(DCT.IGTFPORCENTAJE)},
    };
}

// IGT1:VALOR, a CSTRING(14): the text of a value of up to 13 characters.
constexpr std::size_t IgtfValueWidth = 13;

// Pads to two digits for the control names and default captions: 7 gives "07" and 10 gives "10".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// What the form saves through: its own writes of row 1, the IGTF row and the settings keys.
class SaveThrough : public ui::FormFile {
public:
    // Set by the window's constructor to its own save(), so accepting a change goes through
    // update() into UpdateParameMLWindow::save. Insert and remove return Notify, so the form
    // cannot add or delete company rows through this file.
    std::function<int()> save;
    // There is no blank record to prime, because the form only ever edits the row Init has read.
    void prime() override {}
    int insert() override { return Level::Notify; }
    int update() override { return save(); }
    int remove(bool) override { return Level::Notify; }
};

class UpdateParameMLWindow : public ui::FormManager {
public:
    // Declares every control once: the header entries, then the sheet with its nine tabs, then the
    // two buttons. Each tab method closes its own tab, and any group inside it, with window.end(),
    // so the nesting stays balanced up to the end() that closes the sheet.
    UpdateParameMLWindow() : ui::FormManager(file_, "Mantenimiento parámetros generales", 730, 412), highlight_(*this) {
        // The lambda captures this, so SaveThrough::update reaches the window's members when the
        // form accepts.
        file_.save = [this] { return save(); };
        // the largest form of the suite: drawn at eight points, it fits a 1366x768 screen
        window.font("", 8);
        auto& PAR = data::record(ParameML);
        // The name, address and telephone entries sit above the sheet, so they stay visible on
        // every tab.
        window.prompt("?PROMPT:PAR:NOMBRE", "Nombre empresa:").at(8, 8);
        window.entry("?PAR:NOMBRE", "@s100", PAR.NOMBRE).at(80, 6, 400, 12);
        window.prompt("?PROMPT:PAR:DIRECC1", "Dirección:").at(8, 22);
        window.entry("?PAR:DIRECC1", "@s40", PAR.DIRECC1).at(80, 20, 200, 12);
        window.entry("?PAR:DIRECC2", "@s40", PAR.DIRECC2).at(284, 20, 200, 12);
        window.prompt("?PROMPT:PAR:NUMTEL", "Teléfonos:").at(8, 36);
        window.entry("?PAR:NUMTEL", "@s40", PAR.NUMTEL).at(80, 34, 200, 12);
        // Esc, Up or Shift+Tab in the first address line leave the form
        for (int k : {ui::EscKey, ui::UpKey, ui::ShiftTab}) window.control("?PAR:DIRECC1").alert(k);
        // The sheet spans most of the 730x412 window and stops above the buttons, which sit at y
        // 392.
        window.sheet("?SHEET1").at(4, 50, 722, 336);
        countersTab();
        financialTab();
        taxesTab();
        classifiersTab();
        otherCurrencyTab();
        customerFieldsTab();
        observationsTab();
        smsTab();
        notificationTab();
        // Closes the sheet opened above. Each tab method has already closed its own tab.
        window.end();
        // The default button, so Enter accepts. onCompleted runs checks() before the form saves.
        window.button("?OK", "&Aceptar").defaultButton().at(610, 392, 54, 16);
        window.button("?CANCEL", "&Cancelar").at(670, 392, 54, 16);
    }

    int Init() override {
        // The name under which the procedure is registered for this session.
        procedureName("UpdateParameML");
        // Kept before GLOBALREQUEST is overwritten below, because the title choice needs the
        // request as it was asked.
        const int asked = core::GLOBALREQUEST;
        // The company row is never added or deleted here. The request is cleared so the next
        // window does not inherit it, and Notify returns before the base Init, so no tables are
        // opened and Kill has nothing to close.
        if (asked == InsertRecord || asked == DeleteRecord) {
            core::GLOBALREQUEST = 0;
            core::errors().Throw(core::Msg::AccessDenied);
            return Level::Notify;
        }
        // called without a request the form changes the company row under its own title
        if (asked != ViewRecord) core::GLOBALREQUEST = ChangeRecord;
        // The base Init sees the request already adjusted to ChangeRecord or ViewRecord. Any
        // nonzero result stops the opening.
        if (int rc = ui::FormManager::Init()) return rc;
        // The second title depends on the request as it was asked. A window called with no request
        // still changes the row, but it gets an empty second title.
        titles("", asked == ChangeRecord ? "Parámetros Generales" : "", "", "Ver registro");
        // Takes the snapshot before any read or default touches the two records, so a cancel in
        // Kill can put back exactly what was there when the window opened.
        snapshot_.keep(ParameML);
        snapshot_.keep(IGTFCONFIG);
        // Opens every table the window reads: the company row, the inventory table for the service
        // lookup, the users and the two recipient tables for the lists, and the IGTF table. Kill
        // closes them.
        tables_.openEach({{ParameML.label},
                          {InventML.label, true},
                          {SecUsuML.label},
                          {SecUsuNotify.label, true},
                          {SecUsuDNotify.label, true},
                          {IGTFCONFIG.label, true}});
        // Reads company row 1 into the record buffer, with any error reported. Without it the
        // window does not open.
        if (common::readCompanyRow(common::CompanyRead::Reported) != Level::Benign) return Level::Notify;
        // The order matters here. Settings come first because visibility(true) reads DCT.IGTF. The
        // counters are remembered right after the row is read, so checks() compares against what
        // this window found. The defaults and lengths then fill gaps before anything is displayed.
        loadSettings();
        rememberCounters();
        // Empty fields get their standard text here. They are written with the row only if the
        // user accepts.
        defaults();
        lengths();
        priceCaptions();
        // Opening mode: besides showing and hiding controls, it clears the regimen names and the
        // supplier withholding percent when their checks are off.
        visibility(true);
        // May insert IGTF row 1 straight away, before any Accept, when the database lacks it.
        igtfRow();
        okControl("?OK");
        cancelControl("?CANCEL");
        // The list and recipient-form bindings are set up before Open.
        lists();
        Open();
        highlight_.InitAdministrativo();
        // The accept and key handlers are registered after Open and the highlight setup. display()
        // then shows every value set above.
        rules();
        display();
        return Level::Benign;
    }

    // From the opening on, Up and Esc act as Shift+Tab and Down as Tab in the whole form.
    int TakeEvent() override {
        // The aliases are set again on every event and cleared only in Kill, so they last exactly
        // as long as the window.
        ui::alias(ui::UpKey, ui::ShiftTab);
        ui::alias(ui::EscKey, ui::ShiftTab);
        ui::alias(ui::DownKey, ui::TabKey);
        return ui::FormManager::TakeEvent();
    }

    int Kill() override {
        // Cleared first, so the key remapping does not outlive the window.
        ui::clearAliases();
        // Anything but a completed Accept, whether a cancel or a failed opening, puts the
        // snapshotted records back.
        if (response() != RequestCompleted) {
            // a registration kept in row 1 meanwhile stays, with its session
            const std::string token = DCT.TOKENVIREOINSPECTOR.str();
            const std::string host = DCT.HOSTNOTIFY.str();
            const std::int32_t port = DCT.PUERTONOTIFY;
            snapshot_.restore();
            if (registered_) {
                DCT.TOKENVIREOINSPECTOR = token;
                DCT.HOSTNOTIFY = host;
                DCT.PUERTONOTIFY = port;
            }
        }
        // Closed after the restore, so the restored records still belong to open tables while they
        // are put back.
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    // ---- The declaration, tab by tab.

    void countersTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB1", "  &Correlativos  ");
        // the identity and numbering switches first, then the next number of each document series,
        // down two columns
        ui::Columns at(window, 10, 70, 360, 14, 22);
        at.beside(180);
        // The first fiscal identifier's label goes through the column layout. Its number entry is
        // placed on the same row, at lastY, to its right.
        at.field({"?PROMPT:PAR:IDFISCAL", "?PAR:IDFISCAL", "ID Fiscal:", "@s8", PAR.IDFISCAL})
            .tip("Ejemplo: R.I.F., N.I.T., R.U.T., R.F.C.")
            .at(190, at.lastY(), 40, 12);
        window.entry("?PAR:NUMFISCAL", "@s30", PAR.NUMFISCAL).at(234, at.lastY(), 110, 12);
        // The second identifier pair is laid out the same way on the next row.
        at.field({"?PROMPT:PAR:IDFISCAL2", "?PAR:IDFISCAL2", "ID Fiscal:", "@s8", PAR.IDFISCAL2})
            .tip("Ejemplo: R.I.F., N.I.T., R.U.T., CURP")
            .at(190, at.lastY(), 40, 12);
        window.entry("?PAR:NUMFISCAL2", "@s20", PAR.NUMFISCAL2).at(234, at.lastY(), 110, 12);
        // The establishment number and the currency.
        at.fields({
            {"?PROMPT:PAR:NROESTABLECIMIENTO", "?PAR:NROESTABLECIMIENTO", "Nro. establecimiento:", "@s20",
             PAR.NROESTABLECIMIENTO},
            {"?PROMPT:PAR:MONEDA", "?PAR:MONEDA", "Moneda:", "@s10", PAR.MONEDA},
        });
        // When NROAUTOSER is checked, visibility shows the next-service-code entry declared just
        // below.
        at.checks({
            {"?PAR:CODPROAU", "¿Código automático productos?:", PAR.CODPROAU},
            {"?PAR:NROAUTOSER", "¿Código automático servicios?", PAR.NROAUTOSER},
        });
        // Shown only while NROAUTOSER is 1.
        at.field({"?PROMPT:PAR:CONTADORSER", "?PAR:CONTADORSER", "Próximo código servicio:", "@n-14", PAR.CONTADORSER});
        // Turns the regimen block below on or off.
        at.check({"?PAR:FACXREGIMEN", "¿Facturación por régimen especial?", PAR.FACXREGIMEN});
        // Shown only while FACXREGIMEN is 1. The empty prompt of NROINIFAC2 receives NOMREGIMEN2
        // followed by ":" from visibility, and the first invoice counter's prompt receives
        // NOMREGIMEN1 the same way.
        at.fields({
            {"?PROMPT:PAR:NOMREGIMEN1", "?PAR:NOMREGIMEN1", "Etiqueta régimen 1:", "@s20", PAR.NOMREGIMEN1},
            {"?PROMPT:PAR:NOMREGIMEN2", "?PAR:NOMREGIMEN2", "Etiqueta régimen 2:", "@s20", PAR.NOMREGIMEN2},
            {"?PROMPT:PAR:NROINIFAC2", "?PAR:NROINIFAC2", "", "@n-14", PAR.NROINIFAC2},
        });
        // The next number of each document series. Only the ten listed in confirmedCounters ask
        // for a confirmation when Accept finds them changed.
        at.fields({
            {"?PROMPT:PAR:NROINIFAC", "?PAR:NROINIFAC", "Factura:", "@n-14", PAR.NROINIFAC},
            {"?PROMPT:PAR:NROINIPRE", "?PAR:NROINIPRE", "Cotización:", "@n-14", PAR.NROINIPRE},
            {"?PROMPT:PAR:NROPEDCLI", "?PAR:NROPEDCLI", "Pedidos de clientes:", "@n-14", PAR.NROPEDCLI},
            {"?PROMPT:PAR:NROINITRA", "?PAR:NROINITRA", "Nota de entrega o remisión:", "@n-14", PAR.NROINITRA},
            {"?PROMPT:PAR:NROINIDEV", "?PAR:NROINIDEV", "Devolución notas de entrega:", "@n-14", PAR.NROINIDEV},
            {"?PROMPT:PAR:NRO_NC_DEV_VENTAS", "?PAR:NRO_NC_DEV_VENTAS", "N/C que afectan libro (Devolución en ventas):",
             "@n-14", PAR.NRO_NC_DEV_VENTAS},
            {"?PROMPT:PAR:NROININC", "?PAR:NROININC", "N/C especiales que no afectan el libro:", "@n-14",
             PAR.NROININC},
            {"?PROMPT:PAR:NROINIREC", "?PAR:NROINIREC", "Pago o abono:", "@n-14", PAR.NROINIREC},
            {"?PROMPT:PAR:NRO_ND_LIBRO_CXC", "?PAR:NRO_ND_LIBRO_CXC", "N/D que afectan libro:", "@n-14",
             PAR.NRO_ND_LIBRO_CXC},
            {"?PROMPT:PAR:NROININD", "?PAR:NROININD", "N/D especiales que no afectan el libro:", "@n-14",
             PAR.NROININD},
            {"?PROMPT:PAR:NROINISOL", "?PAR:NROINISOL", "Solicitud de precios:", "@n-14", PAR.NROINISOL},
            {"?PROMPT:PAR:NROINIODC", "?PAR:NROINIODC", "Orden de compra:", "@n-14", PAR.NROINIODC},
            {"?PROMPT:PAR:NRORETIMP", "?PAR:NRORETIMP", "N/D comprobante retención", "@n-14", PAR.NRORETIMP},
            {"?PROMPT:PAR:NRORETIMPISLR", "?PAR:NRORETIMPISLR", "N/D comprobantes de retención (ISLR-OTROS):",
             "@n-14", PAR.NRORETIMPISLR},
            {"?PROMPT:PAR:NRO_ND_DEV_COMPRAS", "?PAR:NRO_ND_DEV_COMPRAS", "N/D generadas en CxP:", "@n-14",
             PAR.NRO_ND_DEV_COMPRAS},
            {"?PROMPT:PAR:NROPAGOCXP", "?PAR:NROPAGOCXP", "Pago, abono, anticipo:", "@n-14", PAR.NROPAGOCXP},
            {"?PROMPT:PAR:NROINIDES", "?PAR:NROINIDES", "Descargos:", "@n-14", PAR.NROINIDES},
            {"?PROMPT:PAR:NROINICAR", "?PAR:NROINICAR", "Cargos:", "@n-14", PAR.NROINICAR},
            {"?PROMPT:PAR:NROINITRAS", "?PAR:NROINITRAS", "Traslados o traspasos:", "@n-14", PAR.NROINITRAS},
            {"?PROMPT:PAR:NROINIAJU", "?PAR:NROINIAJU", "Próximo Nro. Ajustes Inventario:", "@n-14", PAR.NROINIAJU},
            {"?PROMPT:PAR:NROINIBANCHE", "?PAR:NROINIBANCHE", "Comprobante cheque:", "@n-14", PAR.NROINIBANCHE},
            {"?PROMPT:PAR:NROINIBANND", "?PAR:NROINIBANND", "Comprobante ND:", "@n-14", PAR.NROINIBANND},
            {"?PROMPT:PAR:NROINIBANDEP", "?PAR:NROINIBANDEP", "Comprobante depósito:", "@n-14", PAR.NROINIBANDEP},
            {"?PROMPT:PAR:NROINIBANNC", "?PAR:NROINIBANNC", "Comprobante NC:", "@n-14", PAR.NROINIBANNC},
            {"?PROMPT:PAR:CONTADORCAJA", "?PAR:CONTADORCAJA", "Movimiento manual caja:", "@n-14", PAR.CONTADORCAJA},
            {"?PROMPT:PAR:CONTCIERREDIA", "?PAR:CONTCIERREDIA", "Próximo cierre de caja:", "@n-14",
             PAR.CONTCIERREDIA},
        });
        // Closes the counters tab.
        window.end();
    }

    void financialTab() {
        auto& PAR = data::record(ParameML);
        // Financial and other settings: copies, due days, rounding, price titles, composite bar
        // codes, closing and period dates, price and quantity choices, and the default service.
        window.tab("?TAB2", "  Financieros - Otros");
        ui::Columns at(window, 10, 70, 330, 14, 22);
        at.beside(150);
        at.check({"?PAR:IMPCOMPRAS", "Activar Ajustes en inventario:", PAR.IMPCOMPRAS}).tip("Utiliza Impuesto en Compras");
        at.check({"?PAR:CONTRIFORMAL", "¿Contribuyente formal?", PAR.CONTRIFORMAL});
        // GLO.COPIAS is a setting key, not a row field. It is read by loadSettings and written
        // among savedKeys.
        at.fields({
            {"?PROMPT:GLO:COPIAS", "?GLO:COPIAS", "Cantidad de copias:", "@n3", GLO.COPIAS},
            {"?PROMPT:PAR:DIASVEN", "?PAR:DIASVEN", "Días vencimiento:", "@n-5", PAR.DIASVEN},
        });
        // The rounding type is kept as text "0" to "3".
        radios("?PAR:REDONDEO", "Tipo redondeo precio", PAR.REDONDEO,
               {{"No redondeo", "0"}, {"A entero menor", "1"}, {"A entero mayor", "2"}, {"Decimal .05", "3"}}, at);
        at.field({"?PROMPT:PAR:TITPRECIO1", "?PAR:TITPRECIO1", "Títulos de precios:", "@s19", PAR.TITPRECIO1});
        // Price titles 2 and 3 sit 150 units right of the column, on the rows the column has
        // reached. Each skip() moves down one row.
        window.entry("?PAR:TITPRECIO2", "@s19", PAR.TITPRECIO2).at(at.x() + 150, at.y(), 80, 12);
        at.skip();
        window.entry("?PAR:TITPRECIO3", "@s19", PAR.TITPRECIO3).at(at.x() + 150, at.y(), 80, 12);
        at.skip();
        // the reading of composite bar codes (a product code or reference with a quantity or price)
        radios("?PAR:LEER_CAN_PRE_EN", "", PAR.LEER_CAN_PRE_EN, {{"Codigo", "Codigo"}, {"Referencia", "Referencia"}},
               at);
        // Where the code or reference and the quantity or price sit inside a composite bar code,
        // as a start position and a length.
        at.fields({
            {"?PROMPT:PAR:POS_INICIAL_CODREF", "?PAR:POS_INICIAL_CODREF", "Posición inicial codigo o referencia:",
             "@n3", PAR.POS_INICIAL_CODREF},
            {"?PROMPT:PAR:LARGO_CODREF", "?PAR:LARGO_CODREF", "Tamaño del codigo o referencia:", "@n3",
             PAR.LARGO_CODREF},
            {"?PROMPT:PAR:POS_INICIAL_MEDIDA", "?PAR:POS_INICIAL_MEDIDA", "Posición inicial cantidad o precio:",
             "@n3", PAR.POS_INICIAL_MEDIDA},
            {"?PROMPT:PAR:LARGO_MEDIDA", "?PAR:LARGO_MEDIDA", "Tamaño de la cantidad o precio:", "@n3",
             PAR.LARGO_MEDIDA},
            {"?PROMPT:PAR:FECCIERRE", "?PAR:FECCIERRE", "Fecha  último cierre mensual:", "@d014", PAR.FECCIERRE},
        });
        // Turns the period dates below on or off. checks() requires both dates when it is on and
        // clears them when it is off.
        at.check({"?PAR:APLICAESTADPROD", "¿Aplicar estadisticas?", PAR.APLICAESTADPROD});
        at.fields({
            {"?PROMPT:PAR:FEC_PER_INI", "?PAR:FEC_PER_INI", "Fecha ini periodo:", "@d06b", PAR.FEC_PER_INI},
            {"?PROMPT:PAR:FEC_PER_FIN", "?PAR:FEC_PER_FIN", "Fecha fin periodo:", "@d06b", PAR.FEC_PER_FIN},
        });
        at.to(22);
        // the captions of the price radios are the price titles
        const int title = static_cast<int>(sizeof(PAR.TITPRECIO1) - 1);
        // The captions start empty. priceCaptions fills them from the three price titles at
        // opening and whenever a title is accepted.
        radios("?PAR:PRECIOVENTAD", "Precio venta por defecto al usar precio libre", PAR.PRECIOVENTAD,
               {{"", "1"}, {"", "2"}, {"", "3"}}, at, title);
        radios("?PAR:PVPMENOR", "Indique cual es el precio menor", PAR.PVPMENOR, {{"", "1"}, {"", "2"}, {"", "3"}}, at,
               title);
        // The stored value is the picture itself, such as "@n-12.2" for two decimals.
        radios("?PAR:MASKDECCANT", "¿Cuántos decimales usar en el campo Cantidad?", PAR.MASKDECCANT,
               {{"Sin decimales", "@n-12"}, {"Un decimal", "@n-12.1"}, {"Dos decimales", "@n-12.2"},
                {"Tres decimales", "@n-12.3"}},
               at);
        // Unchecking USAOPERACIONES also clears OPEROBLIGA, through its rule.
        at.checks({
            {"?PAR:USAOPERACIONES", "¿Usar clasificador de documentos?", PAR.USAOPERACIONES},
            {"?PAR:OPEROBLIGA", "¿Clasificador de documentos obligatorio?", PAR.OPEROBLIGA},
        });
        // F2 in this entry posts the lookup button's event. Accepting it checks the code against
        // the inventory table.
        at.field({"?PROMPT:PAR:CODPRO", "?PAR:CODPRO", "Servicio:", "@s15", PAR.CODPRO}).alert(ui::F2Key);
        // Opens the services list. Its rule first moves the screen values into the record.
        window.button("?CALLLOOKUP:CODPRO", "...").at(at.lastX() + 232, at.lastY(), 12, 12);
        at.check({"?PAR:CODPROALE", "Mensaje de alerta si no lo aplicaron en facturación?", PAR.CODPROALE});
        window.entry("?PAR:CODPROFOR", "@s254", PAR.CODPROFOR).at(at.x(), at.y(), 260, 12);
        at.skip();
        // Four names shown as plain strings, with ids numbered from 1 to 4.
        int n = 0;
        for (const char* v : {"MONTOPRODUCTOS", "MONTOSERVICIOS", "MONTOIMPUESTO", "MONTOTOTALFACTURA"})
            at.place(window.string("?STRING:VARIABLE" + std::to_string(++n), v));
        at.check({"?PAR:ACTIVIDADAUTOMOTRIZ", "¿Activar actividad automotríz en ventas?", PAR.ACTIVIDADAUTOMOTRIZ});
        window.end();
    }

    void taxesTab() {
        auto& PAR = data::record(ParameML);
        auto& IGT1 = data::record(IGTFCONFIG);
        // The tax tab: main and extra tax names and rates, the rate discounts, withholdings, and
        // the IGTF settings with their row.
        window.tab("?TAB3", "  &Impuestos  ");
        ui::Columns at(window, 10, 70, 380, 14, 22);
        at.beside(230);
        at.field({"?PROMPT:PAR:IDIMPUESTO", "?PAR:IDIMPUESTO", "Nombre impuesto principal:", "@s8", PAR.IDIMPUESTO})
            .tip("Ejemplo: I.V.A., I.S.V.");
        at.field({"?PROMPT:PAR:IMPPOR", "?PAR:IMPPOR", "Por defecto % de", "@n6.2", PAR.IMPPOR});
        at.check({"?PAR:ACTIVARIVAREDUCIDO", "¿Activar descuento de impuesto?", PAR.ACTIVARIVAREDUCIDO});
        // the two largest discounts, one under the other
        window.group("?GROUP:IVAREDUCIDO").at(at.x(), at.y() - 2, 370, 30);
        // The control is kept so the second amount can line up under its entry, at the same x.
        const ui::Control& most = at.field({"?PROMPT:PAR:MONTOMAXDCTOIVA", "?PAR:MONTOMAXDCTOIVA",
                                            "Monto max. descuento", "@n-23.2", PAR.MONTOMAXDCTOIVA});
        window.entry("?PAR:MONTOMAXDCTOIVA2", "@n-23.2", PAR.MONTOMAXDCTOIVA2).at(most.x(), at.y(), 100, 12);
        at.skip();
        window.end();
        // The three rates are window members, not row fields. They are loaded from and saved to
        // the IVAA, IVAB and IVAC keys of the settings file.
        at.fields({
            {"?PROMPT:LOC:PORA", "?LOC:PORA", "-A (Normal):", "n6.2", PORA_},
            {"?PROMPT:LOC:PORB", "?LOC:PORB", "-B (Reducido):", "n6.2", PORB_},
            {"?PROMPT:LOC:PORC", "?LOC:PORC", "-C (Reducido):", "n6.2", PORC_},
        });
        // Taxes 2 and 3 show their name and rate only while checked. checks() clears both when
        // unchecked.
        at.check({"?PAR:ACTIMP2", "Activar impuesto 2:", PAR.ACTIMP2});
        at.field({"?PROMPT:PAR:IDIMPUESTO2", "?PAR:IDIMPUESTO2", "Nombre impuesto 2:", "@s8", PAR.IDIMPUESTO2});
        // The rate sits on the name's row, 274 units right of its column.
        window.entry("?PAR:IMPPOR2", "@n6.2", PAR.IMPPOR2).at(at.lastX() + 274, at.lastY(), 36, 12);
        at.check({"?PAR:ACTIMP3", "Activar impuesto 3:", PAR.ACTIMP3});
        at.field({"?PROMPT:PAR:IDIMPUESTO3", "?PAR:IDIMPUESTO3", "Nombre impuesto 3:", "@s8", PAR.IDIMPUESTO3});
        window.entry("?PAR:IMPPOR3", "@n6.2", PAR.IMPPOR3).at(at.lastX() + 274, at.lastY(), 36, 12);
        // Special taxpayer status shows the supplier withholding percent and its voucher counter.
        at.check({"?PAR:CONESPECIAL", "Contribuyente especial ?:", PAR.CONESPECIAL});
        at.fields({
            {"?PROMPT:PAR:PORRETIMP", "?PAR:PORRETIMP", "% de retención por defecto a proveedores sobre", "@n6.2",
             PAR.PORRETIMP},
            {"?PROMPT:PAR:PORRETIMPCLI", "?PAR:PORRETIMPCLI", "% de retención por defecto de clientes sobre", "@n6.2",
             PAR.PORRETIMPCLI},
        });
        at.to(22);
        // The IGTF switch is a setting key. The group below is shown only while it is 1.
        at.check({"?DCT:IGTF", "¿IGTF?", DCT.IGTF});
        // the IGTF settings within their group, their prompts beside the entries
        window.group("?GROUP:IGTF").at(at.x(), at.y() - 2, 320, 80);
        // A column layout of its own, inside the group, starting just right of the group's edge.
        ui::Columns igtf(window, at.x() + 6, at.y(), 0, 14);
        // The percentage is kept as the settings-file text.
        igtf.place(window.entry("?DCT:IGTFPORCENTAJE", "@s7", DCT.IGTFPORCENTAJE).at(0, 0, 40, 12));
        // VALOR_ holds the typed text, not IGT1.VALOR directly. save() copies it into the row only
        // after igtfValueRule has passed.
        igtf.beside(70).fields({
            // typed as a number, kept as text: what does not fit the field is refused, not cut
            {"?PROMPT:IGT1:VALOR", "?IGT1:VALOR", "Valor:", "n-23.2", VALOR_},
            {"?PROMPT:IGT1:DESCRIPCION", "?IGT1:DESCRIPCION", "Descripción:", "@s24", IGT1.DESCRIPCION},
        });
        // The operation type is edited as a number in IGTFTIPOOPERACION_ and written to the row as
        // text by save().
        radios("?LOC:IGTFTIPOOPERACION", "Tipo Operación:", IGTFTIPOOPERACION_, {{"Multiplica", "1"}, {"Divide", "2"}},
               igtf);
        // The first end closes the IGTF group, the second the tab.
        window.end();
        window.end();
    }

    void classifiersTab() {
        auto& PAR = data::record(ParameML);
        // The names of the three inventory categories and of the three geographic entities.
        window.tab("?TAB4", "  Clasificadores de inventario-Ent.Geog.");
        ui::Columns at(window, 10, 70, 420, 14, 22);
        at.beside(230);
        // Category 1 is shown only while PAR.CAT1 is 1. Names 2 and 3 are always required by
        // checks().
        at.fields({
            {"?PROMPT:PAR:NOMCAT1", "?PAR:NOMCAT1", "Nombre de categoria 1 de inventario:", "@s20", PAR.NOMCAT1},
            {"?PROMPT:PAR:NOMCAT2", "?PAR:NOMCAT2", "Nombre de categoria 2 de inventario:", "@s20", PAR.NOMCAT2},
            {"?PROMPT:PAR:NOMCAT3", "?PAR:NOMCAT3", "Nombre de categoria 3 de inventario:", "@s20", PAR.NOMCAT3},
        });
        at.skip();
        // Defaults fill these three names when they are empty.
        at.fields({
            {"?PROMPT:PAR:NOMDETDIR1", "?PAR:NOMDETDIR1", "Nombre entidad geografia 1 (ejemplo: Estado:):", "@s19",
             PAR.NOMDETDIR1},
            {"?PROMPT:PAR:NOMDETDIR2", "?PAR:NOMDETDIR2", "Nombre entidad geografia 2 (ejemplo: Ciudad:):", "@s19",
             PAR.NOMDETDIR2},
            {"?PROMPT:PAR:NOMDETDIR3", "?PAR:NOMDETDIR3", "Nombre entidad geografia 3 (ejemplo: Municipio:):", "@s19",
             PAR.NOMDETDIR3},
        });
        window.end();
    }

    void otherCurrencyTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB5", "  Consulta otra moneda");
        ui::Columns at(window, 10, 70, 420, 14, 22);
        at.beside(120);
        // Only value 1 shows the currency name, factor and operation, at opening and through its
        // rule. Values 2 and 3 leave the fields as they were.
        radios("?PAR:RECONVERSION", "Reconversión", PAR.RECONVERSION,
               {{"Normal", "0"}, {"Consultas en otras monedas", "1"}, {"Fase II", "2"}, {"Fase III", "3"}}, at);
        at.fields({
            {"?PROMPT:PAR:NOMBREMONEDA", "?PAR:NOMBREMONEDA", "Nombre otra moneda:", "@s19", PAR.NOMBREMONEDA},
            {"?PROMPT:PAR:FACTORCONVERSION", "?PAR:FACTORCONVERSION", "Monto (factor):", "@n-15.2",
             PAR.FACTORCONVERSION},
        });
        // The operation is stored as "*" or "/".
        radios("?PAR:MULTIPLICA_DIVIDE", "Tipo operación", PAR.MULTIPLICA_DIVIDE,
               {{"Multiplica", "*"}, {"Divide", "/"}}, at);
        window.end();
    }

    void customerFieldsTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB6", "Campos Adicionales Clientes");
        window.prompt("?PROMPT:PAR:NOMBRETABLAADIC", "Nombre para la tabla adicional:").at(10, 72);
        window.entry("?PAR:NOMBRETABLAADIC", "@s15", PAR.NOMBRETABLAADIC).at(140, 70, 80, 12);
        // Shows or hides the whole group below.
        window.check("?PAR:USACAMPOSADD", "¿Campos adicionales en clientes?", PAR.USACAMPOSADD).at(10, 86);
        window.group("?GROUP:CAMPOSADD").at(8, 100, 400, 160);
        // each extra field's name, and whether the customer form shows it (the first text always shows)
        struct Extra {
            // The control id and its binding. For the first text field shown is nullptr and show
            // is empty, so no check is drawn for it.
            const char* name;
            ui::Binding use;
            const char* shown;
            ui::Binding show;
        };
        // Ten extra fields: six texts, two dates and two numbers, each with its visibility flag
        // except the first.
        const Extra extras[] = {
            {"?PAR:NOMCAMPTEX01", PAR.NOMCAMPTEX01, nullptr, {}},
            {"?PAR:NOMCAMPTEX02", PAR.NOMCAMPTEX02, "?PAR:VERCAMPTEXTADD02", PAR.VERCAMPTEXTADD02},
            {"?PAR:NOMCAMPTEX03", PAR.NOMCAMPTEX03, "?PAR:VERCAMPTEXTADD03", PAR.VERCAMPTEXTADD03},
            {"?PAR:NOMCAMPTEX04", PAR.NOMCAMPTEX04, "?PAR:VERCAMPTEXTADD04", PAR.VERCAMPTEXTADD04},
            {"?PAR:NOMCAMPTEX05", PAR.NOMCAMPTEX05, "?PAR:VERCAMPTEXTADD05", PAR.VERCAMPTEXTADD05},
            {"?PAR:NOMCAMPTEX06", PAR.NOMCAMPTEX06, "?PAR:VERCAMPTEXTADD06", PAR.VERCAMPTEXTADD06},
            {"?PAR:NOMCAMPFEC01", PAR.NOMCAMPFEC01, "?PAR:VERCAMPFECADD01", PAR.VERCAMPFECADD01},
            {"?PAR:NOMCAMPFEC02", PAR.NOMCAMPFEC02, "?PAR:VERCAMPFECADD02", PAR.VERCAMPFECADD02},
            {"?PAR:NOMCAMPNUM01", PAR.NOMCAMPNUM01, "?PAR:VERCAMPNUMADD01", PAR.VERCAMPNUMADD01},
            {"?PAR:NOMCAMPNUM02", PAR.NOMCAMPNUM02, "?PAR:VERCAMPNUMADD02", PAR.VERCAMPNUMADD02},
        };
        // The rows are 14 units apart from y 108, so the tenth row sits at 108 + 9×14 = 234,
        // inside the group that ends at 260.
        int y = 108;
        for (const auto& e : extras) {
            window.entry(e.name, "@s15", e.use).at(16, y, 80, 12);
            if (e.shown) window.check(e.shown, "", e.show).at(100, y);
            y += 14;
        }
        // The first end closes the group, the second the tab.
        window.end();
        window.end();
    }

    void observationsTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB7", "  Observaciones  ");
        // Ten observation names. Their lengths are reached through lengthField.
        data::CStr<16>* names[] = {&PAR.NOMOBSERV01, &PAR.NOMOBSERV02, &PAR.NOMOBSERV03, &PAR.NOMOBSERV04,
                                   &PAR.NOMOBSERV05, &PAR.NOMOBSERV06, &PAR.NOMOBSERV07, &PAR.NOMOBSERV08,
                                   &PAR.NOMOBSERV09, &PAR.NOMOBSERV10};
        // Row i sits at y 70 + (i−1)×14. For i = 3 that gives y 98 and the ids "?PAR:NOMOBSERV03"
        // and "?PAR:LNGOBS03".
        for (int i = 1; i <= 10; ++i) {
            const std::string n = twoDigits(i);
            const int y = 70 + (i - 1) * 14;
            window.entry("?PAR:NOMOBSERV" + n, "@s15", *names[i - 1]).at(10, y, 80, 12);
            window.prompt("?PROMPT:PAR:LNGOBS" + n, "Longitud:").at(96, y + 2);
            // Each length has its own accept rule, lengthRule, which turns it red until the
            // dictionary accepts it.
            window.entry("?PAR:LNGOBS" + n, "n-14", *lengthField("LNGOBS", i)).at(136, y, 40, 12);
        }
        window.string("?STRING:DESAMP", "Líneas de descripcion adicional de productos").at(240, 70);
        // The description line lengths start one row lower, at y 84, under their heading.
        for (int i = 1; i <= 10; ++i) {
            const std::string n = twoDigits(i);
            const int y = 84 + (i - 1) * 14;
            window.prompt("?PROMPT:PAR:DESAMP" + n, "Longitud de línea " + n + ":").at(240, y + 2);
            window.entry("?PAR:DESAMP" + n, "@n3", *lengthField("DESAMP", i)).at(330, y, 30, 12);
        }
        window.end();
    }

    void smsTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB8", "SMS");
        // Shows or hides the text-message group.
        window.check("?PAR:ACT_MSN", "¿Activar envio de mensajes de texto?", PAR.ACT_MSN).at(10, 70);
        window.group("?GROUP:SMS").at(8, 84, 400, 90);
        ui::Columns at(window, 16, 92, 200, 14, 6);
        at.beside(100);
        at.field({"?PROMPT:PAR:USUARIO_SMS_EMP", "?PAR:USUARIO_SMS_EMP", "Usuario empresa:", "@s32", PAR.USUARIO_SMS_EMP});
        // The same user and password fields are bound again on the notification tab, so an edit on
        // either tab changes the one row field.
        at.field({"?PROMPT:PAR:CLAVE_SMS_EMP", "?PAR:CLAVE_SMS_EMP", "Contraseña empresa:", "@s32", PAR.CLAVE_SMS_EMP})
            .password();
        // Two number rows. Each i picks the prefix and number bindings of its row.
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            window.prompt("?PROMPT:PAR:PREFIJO_MOVIL" + n, "Prefijo:").at(16, at.y() + 2);
            // The choices are the pipe-separated prefixes. defaults() sets an empty prefix to
            // "414".
            window.dropList("?PAR:PREFIJO_MOVIL" + n, i == 1 ? ui::Binding(PAR.PREFIJO_MOVIL1) : ui::Binding(PAR.PREFIJO_MOVIL2),
                            MobilePrefixes)
                .at(60, at.y(), 40, 12);
            window.prompt("?PROMPT:PAR:NUMERO_MOVIL" + n, "Numero:").at(110, at.y() + 2);
            window.entry("?PAR:NUMERO_MOVIL" + n, "@s10",
                         i == 1 ? ui::Binding(PAR.NUMERO_MOVIL1) : ui::Binding(PAR.NUMERO_MOVIL2))
                .at(150, at.y(), 60, 12);
            // Moves the column down, so the second row lands below the first.
            at.skip();
        }
        window.end();
        window.end();
    }

    void notificationTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB9", "Vireo Inspector");
        // Shows or hides the whole notification group.
        window.check("?PAR:ACTIVARVIREOINSPECTOR", "¿Activar Vireo Inspector?", PAR.ACTIVARVIREOINSPECTOR).at(10, 70);
        window.group("?GROUP:VIREO").at(8, 84, 712, 296);
        ui::Columns at(window, 16, 92, 280, 14, 6);
        at.beside(90);
        // the registration number and the session come from the service, never typed
        at.field({"?PROMPT:PAR:IDVIREOINSPECTOR", "?PAR:IDVIREOINSPECTOR", "ID app:", "@n-14", PAR.IDVIREOINSPECTOR})
            .readOnly()
            .skip();
        // The session token is a global, not a row field. Kill keeps it on a cancel only when a
        // registration succeeded.
        at.field({"?PROMPT:DCT:TOKENVIREOINSPECTOR", "?DCT:TOKENVIREOINSPECTOR", "ID sesión:", "@s40",
                  DCT.TOKENVIREOINSPECTOR})
            .password()
            .readOnly()
            .skip();
        // The host entry is widened in place to 300 units on its own row.
        at.field({"?PROMPT:PAR:HOSTNOTIFY", "?PAR:HOSTNOTIFY", "Host:", "@s100", PAR.HOSTNOTIFY}).at(106, at.lastY(), 300, 12);
        at.field({"?PROMPT:PAR:PUERTONOTIFY", "?PAR:PUERTONOTIFY", "Puerto:", "@n-7", PAR.PUERTONOTIFY});
        // A second control on the user field, bound to the same PAR.USUARIO_SMS_EMP as the SMS
        // tab. The ":2" suffix keeps the control ids apart.
        at.field({"?PROMPT:PAR:USUARIO_SMS_EMP:2", "?PAR:USUARIO_SMS_EMP:2", "Usuario empresa:", "@s32",
                  PAR.USUARIO_SMS_EMP});
        at.field({"?PROMPT:PAR:CLAVE_SMS_EMP:2", "?PAR:CLAVE_SMS_EMP:2", "Contraseña empresa:", "@s32",
                  PAR.CLAVE_SMS_EMP})
            .password();
        // Clears the registration. "Registrar aplicación" registers the installation, using the
        // host and credentials typed.
        window.button("?LIMPIAR", "Limpiar").at(420, 92, 70, 14);
        window.button("?REGISTRAR", "Registrar aplicación").at(420, 110, 90, 14);
        auto& SEC = data::record(SecUsuML);
        auto& SECN = data::record(SecUsuNotify);
        window.string("?STRING:USUARIOS", "Usuarios de la aplicación:").at(16, 180);
        // The users list drags as "Pase1" and accepts "Pase2", while the recipients list does the
        // opposite. A row can therefore only be dropped on the other list, which adds or removes a
        // recipient.
        window.list("?LIST:USUARIOS")
            .column("Usuario", "@s10", SEC.CODUSER, 50)
            .column("Descripción", "@s60", SEC.DESCRIP, 200)
            .pageRows(10)
            .dragId("Pase1")
            .dropId("Pase2")
            .at(16, 192, 260, 150);
        window.string("?STRING:DESTINATARIOS", "Destinatarios de notificaciones:").at(300, 180);
        window.list("?LIST:DESTINATARIOS")
            .column("Usuario", "@s10", SECN.CODUSER, 50)
            .column("Descripción", "@s60", SECN.DESCRIP, 200)
            .pageRows(10)
            .dragId("Pase2")
            .dropId("Pase1")
            .at(300, 192, 260, 150);
        // These buttons are wired to the recipients list in lists().
        window.button("?INSERT", "&Agregar").at(300, 346, 50, 14);
        window.button("?CHANGE", "&Modificar").at(354, 346, 50, 14);
        window.button("?DELETE", "&Borrar").at(408, 346, 50, 14);
        window.end();
        window.end();
    }

    // An option of radio buttons stored in `use`, taking `slots` slots.
    // An option of radios in a row below its caption, each as wide as its caption (`widest`
    // characters at least, for captions the company's data gives).
    void radios(const std::string& name, const std::string& text, ui::Binding use,
                std::initializer_list<std::pair<const char*, const char*>> choices, ui::Columns& at, int widest = 0) {
        // Copies the choices into the layout's own type. widest sets a minimum width in characters
        // for captions filled in later, such as the price titles.
        std::vector<ui::Columns::Choice> list;
        for (const auto& [caption, value] : choices) list.push_back({caption, value});
        at.radios(name, text, std::move(use), std::move(list), 0, widest);
    }

    data::Long* lengthField(const char* stem, int i) {
        // Maps a stem and a number from 1 to 10 to that length field of the row. Any stem other
        // than "LNGOBS" selects the description lengths. i outside 1 to 10 indexes past the
        // arrays.
        auto& PAR = data::record(ParameML);
        data::Long* obs[] = {&PAR.LNGOBS01, &PAR.LNGOBS02, &PAR.LNGOBS03, &PAR.LNGOBS04, &PAR.LNGOBS05,
                             &PAR.LNGOBS06, &PAR.LNGOBS07, &PAR.LNGOBS08, &PAR.LNGOBS09, &PAR.LNGOBS10};
        data::Long* lines[] = {&PAR.DESAMP01, &PAR.DESAMP02, &PAR.DESAMP03, &PAR.DESAMP04, &PAR.DESAMP05,
                               &PAR.DESAMP06, &PAR.DESAMP07, &PAR.DESAMP08, &PAR.DESAMP09, &PAR.DESAMP10};
        return std::string(stem) == "LNGOBS" ? obs[i - 1] : lines[i - 1];
    }

    // ---- Opening.

    void loadSettings() {
        // A missing electronic-invoice key reads as "0"; every other key gets common::MissingKey
        // as its fallback. Each value goes through its slot into the bound global or rate.
        const auto file = common::settingsFile();
        for (const auto& k : loadedKeys(PORA_, PORB_, PORC_)) {
            const bool fe = std::string(k.section) == common::SectionFacturaElectronica;
            k.slot.set(common::readSetting(file, k.section, k.name, fe ? "0" : common::MissingKey));
        }
        // a station that issues electronic invoices has no fiscal printer
        if (GLO.IMPELECTRONICA == 1) GLO.IMPFISCAL = 0;
    }

    void rememberCounters() {
        // Copies each watched counter, in confirmedCounters order, right after the row is read.
        const auto now = confirmedCounters();
        for (std::size_t i = 0; i < now.size(); ++i) counters_[i] = *now[i];
    }

    bool countersChanged() const {
        // True as soon as any watched counter differs from the value remembered at opening.
        // Editing a counter and typing it back counts as unchanged.
        const auto now = confirmedCounters();
        for (std::size_t i = 0; i < now.size(); ++i)
            if (counters_[i] != *now[i]) return true;
        return false;
    }

    void defaults() {
        // Fills empty texts with standard values. They reach the database only if the user
        // accepts.
        auto& PAR = data::record(ParameML);
        // An empty logo path becomes the Reportes folder from the settings file followed by
        // "\LogoEmpre.gif".
        if (PAR.RUTALOGOEMPRE.empty())
            PAR.RUTALOGOEMPRE =
                common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::Reportes) +
                "\\LogoEmpre.gif";
        // Only names 2 to 10 get defaults. Index 0 gives "Observacion 02" and index 8 gives
        // "Observacion 10".
        data::CStr<16>* names[] = {&PAR.NOMOBSERV02, &PAR.NOMOBSERV03, &PAR.NOMOBSERV04, &PAR.NOMOBSERV05,
                                   &PAR.NOMOBSERV06, &PAR.NOMOBSERV07, &PAR.NOMOBSERV08, &PAR.NOMOBSERV09,
                                   &PAR.NOMOBSERV10};
        for (int i = 0; i < 9; ++i)
            if (names[i]->empty()) *names[i] = "Observacion " + twoDigits(i + 2);
        if (PAR.PREFIJO_MOVIL1.empty()) PAR.PREFIJO_MOVIL1 = "414";
        if (PAR.PREFIJO_MOVIL2.empty()) PAR.PREFIJO_MOVIL2 = "414";
        if (PAR.NOMDETDIR1.empty()) PAR.NOMDETDIR1 = "País:";
        if (PAR.NOMDETDIR2.empty()) PAR.NOMDETDIR2 = "Estado:";
        if (PAR.NOMDETDIR3.empty()) PAR.NOMDETDIR3 = "Ciudad:";
        if (PAR.LEER_CAN_PRE_EN.empty()) PAR.LEER_CAN_PRE_EN = "Codigo";
    }

    // Lengths outside what a line can hold are set back to the longest line.
    void lengths() {
        auto& PAR = data::record(ParameML);
        // Only the first length decides. A first observation length of 0 sets all ten to 60, while
        // a first length of 30 leaves the other nine as they are. The description lengths work the
        // same way with 80.
        if (PAR.LNGOBS01 < 1 || PAR.LNGOBS01 > 60)
            for (int i = 1; i <= 10; ++i) *lengthField("LNGOBS", i) = 60;
        if (PAR.DESAMP01 < 1 || PAR.DESAMP01 > 80)
            for (int i = 1; i <= 10; ++i) *lengthField("DESAMP", i) = 80;
    }

    // The price titles name the default-price and lowest-price choices.
    void priceCaptions() {
        auto& PAR = data::record(ParameML);
        // Read once, so each title labels the radio of the same number in both choices. The radio
        // ids end in ":RADIO" and the choice number, from 1 to 3.
        const std::string titles[] = {PAR.TITPRECIO1.str(), PAR.TITPRECIO2.str(), PAR.TITPRECIO3.str()};
        for (int i = 1; i <= 3; ++i) {
            control("?PAR:PRECIOVENTAD:RADIO" + std::to_string(i)).text(titles[i - 1]);
            control("?PAR:PVPMENOR:RADIO" + std::to_string(i)).text(titles[i - 1]);
        }
    }

    void show(std::initializer_list<const char*> controls, bool on) {
        // Each control is shown when on is true and hidden otherwise.
        for (const char* c : controls) on ? unhide(c) : hide(c);
    }

    // The groups that depend on a check, shown or hidden by it, and the prompts that follow the row.
    void visibility(bool opening) {
        // Runs at opening with opening true and after each watched check with false. Only the
        // opening pass clears fields and renames the tax prompts.
        auto& PAR = data::record(ParameML);
        // The main tax name, read once for the renamed prompts at the end.
        const std::string label = PAR.IDIMPUESTO.str();
        show({"?PROMPT:PAR:CONTADORSER", "?PAR:CONTADORSER"}, PAR.NROAUTOSER == 1);
        show({"?PROMPT:PAR:NOMREGIMEN1", "?PAR:NOMREGIMEN1", "?PROMPT:PAR:NOMREGIMEN2", "?PAR:NOMREGIMEN2",
              "?PROMPT:PAR:NROINIFAC2", "?PAR:NROINIFAC2"},
             PAR.FACXREGIMEN == 1);
        // With the regimen on, the two invoice counter prompts take the regimen names followed by
        // ":".
        if (PAR.FACXREGIMEN == 1) {
            control("?PROMPT:PAR:NROINIFAC").text(PAR.NOMREGIMEN1.str() + ":");
            control("?PROMPT:PAR:NROINIFAC2").text(PAR.NOMREGIMEN2.str() + ":");
        } else {
            control("?PROMPT:PAR:NROINIFAC").text("Factura:");
            // Only at opening do the regimen names get cleared when the regimen is off. Unchecking
            // it later keeps the typed names.
            if (opening) {
                PAR.NOMREGIMEN1 = "";
                PAR.NOMREGIMEN2 = "";
            }
        }
        show({"?PROMPT:PAR:FEC_PER_INI", "?PAR:FEC_PER_INI", "?PROMPT:PAR:FEC_PER_FIN", "?PAR:FEC_PER_FIN"},
             PAR.APLICAESTADPROD == 1);
        show({"?GROUP:IVAREDUCIDO"}, PAR.ACTIVARIVAREDUCIDO == 1);
        // With the discount on, the second and third rate prompts change to "(Reducido 1)" and
        // "(Reducido 2)".
        control("?PROMPT:LOC:PORB").text(PAR.ACTIVARIVAREDUCIDO == 1 ? "(Reducido 1)" : "-B (Reducido):");
        control("?PROMPT:LOC:PORC").text(PAR.ACTIVARIVAREDUCIDO == 1 ? "(Reducido 2)" : "-C (Reducido):");
        show({"?PROMPT:PAR:IDIMPUESTO2", "?PAR:IDIMPUESTO2", "?PAR:IMPPOR2"}, PAR.ACTIMP2 == 1);
        show({"?PROMPT:PAR:IDIMPUESTO3", "?PAR:IDIMPUESTO3", "?PAR:IMPPOR3"}, PAR.ACTIMP3 == 1);
        show({"?GROUP:CAMPOSADD"}, PAR.USACAMPOSADD == 1);
        show({"?GROUP:SMS"}, PAR.ACT_MSN == 1);
        show({"?GROUP:VIREO"}, PAR.ACTIVARVIREOINSPECTOR == 1);
        show({"?GROUP:IGTF"}, DCT.IGTF == 1);
        // Only at opening. After that, RECONVERSION's own rule shows or hides these fields.
        if (opening)
            show({"?PROMPT:PAR:NOMBREMONEDA", "?PAR:NOMBREMONEDA", "?PROMPT:PAR:FACTORCONVERSION",
                  "?PAR:FACTORCONVERSION", "?PAR:MULTIPLICA_DIVIDE"},
                 PAR.RECONVERSION == 1);
        show({"?PROMPT:PAR:NOMCAT1", "?PAR:NOMCAT1"}, PAR.CAT1 == 1);
        show({"?PROMPT:PAR:PORRETIMP", "?PAR:PORRETIMP", "?PROMPT:PAR:NRORETIMP", "?PAR:NRORETIMP"},
             PAR.CONESPECIAL == 1);
        // At opening the supplier withholding percent is cleared when the company is not a special
        // taxpayer. The customer percent is kept.
        if (opening && PAR.CONESPECIAL == 0) PAR.PORRETIMP = core::Decimal(0);
        // The prompts below follow the tax name read at opening. A name typed later does not
        // rename them until the window opens again.
        if (!opening) return;
        // the tax label names what the main rate, the withholdings and their vouchers apply to
        control("?PROMPT:PAR:IMPPOR").text("Por defecto % de " + label);
        control("?PROMPT:PAR:NRORETIMP").text("N/D comprobante retención " + label);
        control("?PROMPT:PAR:PORRETIMP").text("% de retención por defecto a proveedores sobre " + label);
        control("?PROMPT:PAR:PORRETIMPCLI").text("% de retención por defecto de clientes sobre " + label);
    }

    // IGTF settings row 1: a database without it gets it with its standard values.
    void igtfRow() {
        // The buffer is cleared so no field of an earlier read survives. Row 1 is then fetched by
        // key KEY01.
        auto& IGT1 = data::record(IGTFCONFIG);
        data::file(IGTFCONFIG).clear();
        IGT1.CODIGO = 1;
        igtfFound_ = data::Access(IGTFCONFIG).FetchQuiet("KEY01") == Level::Benign;
        // A missing row, or one with an empty value, gets the standard values in the buffer. For
        // an existing row these are written only if the user accepts.
        if (!igtfFound_ || IGT1.VALOR.empty()) {
            IGT1.CODIGO = 1;
            IGT1.CODMONEDA = "00";
            IGT1.DESCRIPCION = "Dolar";
            IGT1.TIPOOPERACION = "1";
            IGT1.VALOR = "5.04";
            // A missing row is inserted straight away. If that fails, the error is shown and
            // igtfFound_ stays false, so save() tries an insert again.
            if (!igtfFound_) {
                igtfFound_ = data::Access(IGTFCONFIG).InsertQuiet() == Level::Benign;
                if (!igtfFound_) igtfError(common::tableErrorText(data::file(IGTFCONFIG)));
            }
        }
        // The operation type text becomes the radio's number. The value text is copied for the
        // edit.
        IGTFTIPOOPERACION_ = static_cast<std::int32_t>(common::settingNumber(IGT1.TIPOOPERACION.str()));
        VALOR_ = IGT1.VALOR.str();
    }

    // The IGTF value fits its field: the text of a number of up to IgtfValueWidth characters.
    bool igtfValueFits() const {
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx) of the
        // clipped text. "9999999999.99" counts 13 and fits, while "12345678901.00" counts 14 and
        // is refused.
        std::size_t n = 0;
        for (const unsigned char c : core::clipUtf8(VALOR_))
            if ((c & 0xC0) != 0x80) ++n;
        return n <= IgtfValueWidth;
    }
    int igtfValueRule() {
        // Used both as the field's accept rule and again in checks(), so a value that no longer
        // fits cannot slip through Accept.
        if (igtfValueFits()) return Level::Benign;
        return refuse("El valor del IGTF tiene más de 13 caracteres (el mayor que cabe es 9999999999.99).",
                      "?IGT1:VALOR");
    }

    void igtfError(const std::string& text) {
        // Shows the text with an exclamation icon and an OK button, and returns nothing to the
        // caller.
        ui::message(text, "", core::Icon::Exclamation, {core::ButtonOk});
    }

    void lists() {
        // Both lists sort by their second order and step the locator as keys are typed.
        users_.addSortOrder(2).stepLocator();
        recipients_.addSortOrder(2).stepLocator();
        // Insert, change and delete on the recipients run through the procedure called below. The
        // second lambda allows that only when the window is not in view mode.
        recipients_.insertControl("?INSERT").changeControl("?CHANGE").deleteControl("?DELETE");
        recipients_.deleteThroughForm();
        // the recipient's form; a form that is not there yet leaves nothing asked of the next window
        recipients_.form(
            [] {
                // After the call, a request still set is cleared and reported as cancelled, so the
                // list and the next window see no pending request.
                services::call("Update_USU_NotiFy");
                if (core::GLOBALREQUEST != 0) {
                    core::GLOBALREQUEST = 0;
                    core::GLOBALRESPONSE = core::RequestCancelled;
                }
            },
            [this] { return request() != ViewRecord; });
    }

    // ---- The rules.

    void rules() {
        auto& PAR = data::record(ParameML);
        // Each of these accepts reruns visibility in its non-opening mode. The regimen names are
        // included so the invoice counter prompts follow what is typed.
        for (const char* check : {"?PAR:NROAUTOSER", "?PAR:FACXREGIMEN", "?PAR:APLICAESTADPROD", "?PAR:ACTIVARIVAREDUCIDO",
                                  "?PAR:ACTIMP2", "?PAR:ACTIMP3", "?PAR:USACAMPOSADD", "?PAR:ACT_MSN",
                                  "?PAR:ACTIVARVIREOINSPECTOR", "?DCT:IGTF", "?PAR:CONESPECIAL", "?PAR:NOMREGIMEN1",
                                  "?PAR:NOMREGIMEN2"})
            onAccepted(check, [this] {
                visibility(false);
                display();
            });
        for (const char* title : {"?PAR:TITPRECIO1", "?PAR:TITPRECIO2", "?PAR:TITPRECIO3"})
            onAccepted(title, [this] {
                priceCaptions();
                display();
            });
        onAccepted("?PAR:RECONVERSION", [this, &PAR] {
            // Value 0 hides the fields and value 1 shows them. Values 2 and 3 leave them as they
            // were.
            const bool other = PAR.RECONVERSION == 1;
            if (PAR.RECONVERSION == 0 || other)
                show({"?PROMPT:PAR:NOMBREMONEDA", "?PAR:NOMBREMONEDA", "?PROMPT:PAR:FACTORCONVERSION",
                      "?PAR:FACTORCONVERSION", "?PAR:MULTIPLICA_DIVIDE"},
                     other);
            display();
        });
        onAccepted("?PAR:USAOPERACIONES", [this, &PAR] {
            // A document classifier cannot be required when classifiers are off.
            if (PAR.USAOPERACIONES == 0) PAR.OPEROBLIGA = 0;
            display();
        });
        onAccepted("?PAR:FECCIERRE", [this] {
            // A closing year outside the allowed range keeps the focus on the date.
            if (closingYearValid()) return Level::Benign;
            ui::warning("El año indicado no es válido.");
            select("?PAR:FECCIERRE");
            return Level::Notify;
        });
        onAccepted("?PAR:CODPRO", [this, &PAR] {
            // An empty service is accepted unless the control is required. Otherwise the code must
            // exist in the inventory table, or a service must be picked from the list.
            if (PAR.CODPRO.empty() && !control("?PAR:CODPRO").isRequired()) return Level::Benign;
            data::file(InventML).clear();
            data::record(InventML).CODPRO = PAR.CODPRO.str();
            if (data::Access(InventML).FetchQuiet("KEYINV01") == Level::Benign) return Level::Benign;
            if (chooseService()) return Level::Benign;
            select("?PAR:CODPRO");
            return Level::Notify;
        });
        onAccepted("?CALLLOOKUP:CODPRO", [this] {
            // update() moves the screen values into the record before the lookup, so nothing typed
            // is lost when display() runs afterwards.
            update();
            chooseService();
        });
        // F2 behaves as a press of the lookup button.
        onKey("?PAR:CODPRO", ui::F2Key, [this] { post(ui::EVENT::Accepted, "?CALLLOOKUP:CODPRO"); });
        // Twenty rules, one per observation length and one per description line length.
        for (const char* stem : {"LNGOBS", "DESAMP"})
            for (int i = 1; i <= 10; ++i) {
                const std::string field = std::string(stem) + twoDigits(i);
                onAccepted("?PAR:" + field, [this, field] { return lengthRule(field); });
            }
        onAccepted("?IGT1:VALOR", [this] { return igtfValueRule(); });
        onAccepted("?LIMPIAR", [this] {
            // The registration fields are cleared and then shown.
            clearRegistration();
            display();
        });
        onAccepted("?REGISTRAR", [this] {
            // update() first, so the registration uses the host, port and credentials just typed.
            // A missing host puts the focus on its entry, and success sets registered_, which Kill
            // reads.
            update();
            const Registration r = registerApplication();
            if (r == Registration::NoHost) select("?PAR:HOSTNOTIFY");
            if (r == Registration::Registered) registered_ = true;
            display();
        });
        // A drop on the recipients adds the current user. A drop on the users removes the current
        // recipient.
        onEvent(ui::EVENT::Drop, "?LIST:DESTINATARIOS", [this] { addRecipient(); });
        onEvent(ui::EVENT::Drop, "?LIST:USUARIOS", [this] { dropRecipient(); });
        // In the first address line these keys close the window as cancelled, which makes Kill
        // restore the snapshot.
        for (int k : {ui::EscKey, ui::UpKey, ui::ShiftTab})
            onKey("?PAR:DIRECC1", k, [this] { closeWith(RequestCancelled); });
        // checks() runs on Accept before the form calls SaveThrough::update. A nonzero result
        // keeps the window open.
        onCompleted([this] { return checks(); });
    }

    bool closingYearValid() const {
        // Valid years run from 2000 to the current year. A 1999 date, or any date in next year, is
        // refused.
        const int year = core::ymdFromDate(data::record(ParameML).FECCIERRE).year;
        return year >= 2000 && year <= core::ymdFromDate(core::today()).year;
    }

    // The services list for selection; true when a service was chosen (its code taken).
    bool chooseService() {
        // Asks the services list for a selection. On completion the chosen code is read from the
        // inventory buffer that the list leaves.
        core::GLOBALREQUEST = core::SelectRecord;
        services::call("SERVICIOS_BRW");
        const bool chosen = core::GLOBALRESPONSE == core::RequestCompleted;
        if (chosen) data::record(ParameML).CODPRO = data::record(InventML).CODPRO.str();
        display();
        return chosen;
    }

    // An observation or description length breaking its rule stays red, with the focus, until it is valid.
    int lengthRule(const std::string& field) {
        // The field number comes from the dictionary by name, and the dictionary's own validation
        // decides.
        auto& access = data::Access(ParameML);
        const int number = ParameML.decl().fieldNumber(field);
        if (access.ValidateFieldReport(number) == Level::Benign) {
            control("?PAR:" + field).fontColor(ui::NoColor);
            display("?PAR:" + field);
            return Level::Benign;
        }
        control("?PAR:" + field).fontColor(ui::ColorRed);
        select("?PAR:" + field);
        return Level::Notify;
    }

    // A user dragged onto the recipients becomes one (a user already there is left as it is).
    void addRecipient() {
        // Nothing happens when the users list has no current row or the row cannot be loaded.
        // Otherwise the user's code and description are copied into a primed recipient record.
        const std::string at = users_.current();
        if (at.empty() || !usersSource_.load(at)) return;
        const auto& SEC = data::record(SecUsuML);
        data::Access(SecUsuNotify).PrimeRecord();
        auto& SECN = data::record(SecUsuNotify);
        SECN.CODUSER = SEC.CODUSER.str();
        SECN.DESCRIP = SEC.DESCRIP.str();
        // The insert result is not checked, so a user already among the recipients leaves the
        // table unchanged. Reset then refreshes the lists.
        data::Access(SecUsuNotify).InsertQuiet();
        Reset();
    }

    // A recipient dragged back onto the users is removed.
    void dropRecipient() {
        const std::string at = recipients_.current();
        // Loads the current recipient into its buffer, then removes it by its user code.
        if (at.empty() || !recipientsSource_.load(at)) return;
        removeRecipient(data::record(SecUsuNotify).CODUSER.str());
        Reset();
    }

    // ---- Accepting: every check before anything is written.

    int checks() {
        auto& PAR = data::record(ParameML);
        // With statistics on, both period dates must be set. With them off, both dates are cleared
        // before the save.
        if (PAR.APLICAESTADPROD == 1) {
            if (PAR.FEC_PER_INI == 0 || PAR.FEC_PER_FIN == 0)
                return refuse("No indicó las fechas del periodo actual", "?PAR:FEC_PER_INI");
        } else {
            PAR.FEC_PER_INI = 0;
            PAR.FEC_PER_FIN = 0;
        }
        // Category 1's name is required only while it is in use. The names of categories 2 and 3
        // are always required.
        if (PAR.CAT1 == 1 && PAR.NOMCAT1.empty()) return refuse("Debe indicar el nombre de la categoria 1", "?PAR:NOMCAT1");
        if (PAR.NOMCAT2.empty()) return refuse("Debe indicar el nombre de la categoria 2", "?PAR:NOMCAT2");
        if (PAR.NOMCAT3.empty()) return refuse("Debe indicar el nombre de la categoria 3", "?PAR:NOMCAT3");
        if (!closingYearValid()) return refuse("El año indicado no es válido.", "?PAR:FECCIERRE");
        // The IGTF value is checked again, since the field may never have been accepted.
        if (int rc = igtfValueRule()) return rc;
        // Reached only after every earlier check has passed. A changed watched counter needs an
        // explicit yes, and a no puts the focus on the invoice counter.
        if (countersChanged() &&
            !ui::confirm("Fueron modificados los valores de los contadores de documentos.|Esta seguro de aplicar el "
                         "cambio.",
                         "Mensaje de Confirmación", false)) {
            select("?PAR:NROINIFAC");
            return Level::Notify;
        }
        // Taxes, rates and discount amounts that are switched off are cleared, so the row keeps no
        // stale values.
        if (PAR.ACTIMP2 == 0) {
            PAR.IDIMPUESTO2 = "";
            PAR.IMPPOR2 = core::Decimal(0);
        }
        if (PAR.ACTIMP3 == 0) {
            PAR.IDIMPUESTO3 = "";
            PAR.IMPPOR3 = core::Decimal(0);
        }
        if (PAR.ACTIVARIVAREDUCIDO == 0) {
            PAR.MONTOMAXDCTOIVA = core::Decimal(0);
            PAR.MONTOMAXDCTOIVA2 = core::Decimal(0);
        }
        return Level::Benign;
    }

    // Warns, puts the focus on the field, and returns Notify, which stops Accept.
    int refuse(const char* text, const char* field) {
        ui::warning(text);
        select(field);
        return Level::Notify;
    }

    // Row 1 and the IGTF row (each only while it holds what this window read) and the settings
    // keys, together or not at all: the keys are written with the rows and before they are
    // committed, so that a file that cannot be written leaves the rows unwritten and a commit the
    // database refuses puts the file back as it was. Then the session's copies of the row. A save
    // that fails keeps the window open.
    int save() {
        // The closing date becomes the last day of its month, day 0 of the next month. A date of
        // 15 March is written as 31 March.
        auto& PAR = data::record(ParameML);
        const core::Ymd closed = core::ymdFromDate(PAR.FECCIERRE);
        PAR.FECCIERRE = core::dateFromYmd(closed.year, closed.month + 1, 0);
        auto& IGT1 = data::record(IGTFCONFIG);
        // The edited operation type and value go back into the IGTF buffer as text.
        IGT1.TIPOOPERACION = std::to_string(IGTFTIPOOPERACION_);
        IGT1.VALOR = VALOR_;
        data::FileManager& company = data::Access(ParameML);
        data::FileManager& igtf = data::Access(IGTFCONFIG);
        // Decided before writing. An IGTF row that could not be inserted at opening is inserted
        // now.
        const bool insertIgtf = !igtfFound_;
        // The keys are only staged here. write() below writes them, and undo() puts the file back.
        common::SettingsWrite keys(common::settingsFile());
        for (const auto& k : savedKeys(PORA_, PORB_, PORC_)) keys.set(k.section, k.name, k.slot.get());
        // Both rows are written, the IGTF row by insert or update. Failures are reported per file:
        // any company row failure is reported through sayWriteFailure, while an IGTF failure with
        // a nonzero code shows its table error unless it is reported as a change by another
        // station.
        const bool written = writeTogether(
            {{&data::file(ParameML), [&] { return company.UpdateQuiet() == Level::Benign; }},
             {&data::file(IGTFCONFIG),
              [&] { return (insertIgtf ? igtf.InsertQuiet() : igtf.UpdateQuiet()) == Level::Benign; }}},
            [&](const WriteFailure& failure) {
                if (failure.file != &data::file(IGTFCONFIG)) {
                    sayWriteFailure(company, failure);
                } else if (failure.code != 0 && !saidChangedByAnotherStation(failure)) {
                    igtfError(common::tableErrorText(failure.code, failure.text));
                }
            },
            {[&] {
                 if (keys.write()) return true;
                 reportSettingsNotWritten(keys);
                 return false;
             },
             [&] { keys.undo(); }});
        // Nothing written, so the form stays open with the typed values.
        if (!written) return Level::Notify;
        // From now on the IGTF row exists, so a later save updates it.
        igtfFound_ = true;
        // Rereads row 1 keeping the buffer, then copies it into the session globals.
        common::readCompanyRow(common::CompanyRead::KeepBuffer);
        copyCompanyGlobals(PAR);
        return Level::Benign;
    }

    SaveThrough file_;
    // The three tax rates from the settings file, edited on the tax tab.
    core::Decimal PORA_, PORB_, PORC_;
    // The IGTF operation type as a number, for the radio.
    std::int32_t IGTFTIPOOPERACION_ = 0;
    std::string VALOR_;  // IGT1:VALOR as typed
    // One remembered value for each of the ten counters in confirmedCounters, in the same order.
    std::array<std::int32_t, 10> counters_{};
    // True once IGTF row 1 is known to exist, which makes save() update it instead of inserting
    // it.
    bool igtfFound_ = false;
    // Set by a successful registration. Kill reads it to decide whether a cancel keeps the session
    // token, host and port.
    bool registered_ = false;
    // Holds the company row and the IGTF row as they were at opening, for Kill.
    SessionSnapshot snapshot_;
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
    // The sources are declared before the lists that use them, so the members build them first.
    services::TableBrowseSource usersSource_{SecUsuML};
    services::TableBrowseSource recipientsSource_{SecUsuNotify};
    ui::Browse users_{*this, "?LIST:USUARIOS", usersSource_};
    ui::Browse recipients_{*this, "?LIST:DESTINATARIOS", recipientsSource_};
};

}  // namespace

void UpdateParameML() {
    // Runs the window until it closes, and destroys it when the call returns.
    UpdateParameMLWindow w;
    w.Run();
}

}  // namespace calvento
