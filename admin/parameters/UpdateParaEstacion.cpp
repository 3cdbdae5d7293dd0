// The workstation's parameters: which format file and printer each document type uses, copies,
// station and branch numbers, the products of the function keys, the fiscal printer, the serial
// cash drawer and customer pole display, and the Colombian electronic-invoice fields. The window
// works on the workstation globals, loaded afresh from the settings file when it opens; accepting
// checks everything first, then writes company row 1, the fiscal-printer row and the settings file
// together (a row is refused when another station changed it meanwhile; a failed write leaves none
// of them written). A cancel leaves every global and record buffer as it was before the window
// opened.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "admin/parameters/CompanyGlobals.h"
#include "admin/parameters/DocumentTypes.h"
#include "admin/parameters/ParameterWindows.h"
#include "admin/parameters/PoleDisplay.h"
#include "admin/parameters/RowsTogether.h"
#include "admin/parameters/SessionSnapshot.h"
#include "admin/parameters/SettingSlots.h"
#include "admin/parameters/WorkstationSettings.h"
#include "common/CompanyRow.h"
#include "common/Countries.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Inventory.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Columns.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

using common::DCT;
using common::Dct;
using common::GLO;
using core::Level;

namespace {

// One document type's row on its tab: the format's prompt, entry and file button, and the
// printer's prompt, entry and printer button. A row names its globals by their DCT: names.
struct DocRow {
    const char* tab;
    const char* prompt;
    const char* format;  // the format global's name (nullptr: a printer only)
    DocText formatGlobal;
    const char* printer;  // the printer global's name (nullptr: a format only)
    DocText printerGlobal;
    const char* printerPrompt = nullptr;  // nullptr: the format's prompt
    const char* tip = nullptr;            // the format entry's tip
};

#define G(name) #name, &Dct::name

// In the order the tabs show them.
const std::vector<DocRow>& docRows() {
    static const std::vector<DocRow> rows = {
        {"?TAB2", "Factura:", G(FACTURA), G(IMPFACTURA)},
        {"?TAB2", "Factura 2:", G(FACTURA2), G(IMPFACTURA2), nullptr, "Formato factura normal y regimen 1"},
        {"?TAB2", "Formato NE Fac.:", G(NEFAC), G(IMPNEFAC), "NE Factura:"},
        {"?TAB2", "Devolución factura:", G(DEVOLUCIONFACTURA), G(IMPDEVOLUCIONFACTURA)},
        {"?TAB2", "Factura en espera:", G(FACTURAESPERA), G(IMPFACTURAESPERA)},
        {"?TAB2", "Nota entrega:", G(NOTAENTREGA), G(IMPNOTAENTREGA)},
        {"?TAB2", "Devolución nota entrega:", G(DEVOLUCIONNEVENTAS), G(IMPDEVOLUCIONNEVENTAS)},
        {"?TAB2", "Pedidos de clientes:", G(PEDIDOSDECLIENTE), G(IMPPEDIDOSDECLIENTE)},
        {"?TAB2", "Presup/Cotiz.:", G(PRESUPUESTO), G(IMPPRESUPUESTO)},
        {"?TAB3", "Compra:", G(COMPRA), G(IMPCOMPRA)},
        {"?TAB3", "Devolución compra:", G(DEVOLUCIONCOMPRA), G(IMPDEVOLUCIONCOMPRA)},
        {"?TAB3", "Nota de entrega o remisión compra:", G(NOTAENTREGACOMPRA), G(IMPNOTAENTREGACOMPRA)},
        {"?TAB3", "Devolución nota de entrega o remisión compra:", G(DEVOLUCIONNECOMPRAS),
         G(IMPDEVOLUCIONNECOMPRAS)},
        {"?TAB3", "Orden de compra a proveedor:", G(ORDENDECOMPRA), G(IMPORDENDECOMPRA)},
        {"?TAB3", "Solicitud de precios:", G(SOLICITUD), G(IMPSOLICITUD)},
        {"?TAB3", "Retención sobre", G(FORMATORETIMP), G(FORMATORETIMPIMPRESORA)},
        {"?TAB4", "Ajustes de inventario:", G(AJUSTESINVENTARIO), G(IMPAJUSTESINVENTARIO)},
        {"?TAB4", "Cargos al  inventario:", G(CARGOSALINVENTARIO), G(IMPCARGOSINVENTARIO)},
        {"?TAB4", "Descargos del inventario:", G(DESCARGOSDELINVENTARIO), G(IMPDESCARGOSDELINVENTARIO)},
        {"?TAB4", "Traslados o traspasos entre depósitos:", G(TRASLADOSENTREDEPOSITOS),
         G(IMPTRASLADOSENTREDEPOSITOS)},
        {"?TAB5", "Edo. cuenta CxC:", G(EDOCUENTACXC), G(IMPEDOCUENTACXC)},
        {"?TAB5", "Edo. cuenta CxP:", G(EDOCUENTACXP), G(IMPEDOCUENTACXP)},
        {"?TAB5", "Giros o letras de cambio:", G(GIROS), G(IMPGIROS)},
        {"?TAB5", "Notas de crédito:", G(NC), G(IMPNC)},
        {"?TAB5", "Notas de débito:", G(ND), G(IMPND)},
        {"?TAB5", "Recibo de nota de crédito:", G(RECIBONC), G(IMPRECIBONC)},
        {"?TAB5", "Recibo de caja:", G(RECIBODECAJA), G(IMPRECIBODECAJA)},
        {"?TAB5", "Notas de Débito CxP:", G(NDCXP), G(IMPNDCXP)},
        {"?TAB5", "Retención en la fuente CxP:", G(RETFUENTECOM), G(IMPRETFUENTECOM)},
        {"?TAB5", "Programador de pagos:", G(FORMATOPRGPAGOS), G(FORMATOPRGPAGOSIMPRESORA)},
        {"?TAB5", "Programador de cobros:", G(FORMATOPRGCOBROS), G(FORMATOPRGCOBROSIMPRESORA)},
        {"?TAB6", "Cheque que se cobra:", nullptr, nullptr, G(IMPCHEQUECOBRO)},
        {"?TAB6", "Cheque que se paga:", nullptr, nullptr, G(IMPCHEQUEPAGO)},
        {"?TAB6", "Depósito banco:", nullptr, nullptr, G(IMPCOMBANDP)},
        {"?TAB6", "Nota débito banco:", nullptr, nullptr, G(IMPCOMBANND)},
        {"?TAB6", "Nota crédito banco:", nullptr, nullptr, G(IMPCOMBANNC)},
    };
    return rows;
}

#undef G

// The headings above the format and printer columns of the document tabs.
struct Headings {
    const char* tab;
    const char* formats;
    const char* printers;
};
const Headings DocHeadings[] = {
    {"?TAB2", "Formatos de Venta", "Impresoras:"},
    {"?TAB3", "Formatos de Compra", "Impresoras"},
    {"?TAB4", "Formatos Inventario", "Impresoras"},
    {"?TAB5", "Formatos", "Impresoras"},
};

// The function keys' codes.
common::CStr<16> Dct::* const FunctionKeys[12] = {&Dct::AF1, &Dct::AF2, &Dct::AF3,  &Dct::AF4,
                                                  &Dct::AF5, &Dct::AF6, &Dct::AF7,  &Dct::AF8,
                                                  &Dct::AF9, &Dct::AF10, &Dct::AF11, &Dct::AF12};

// Where a tab's controls start, the rows' height and the room between columns (dialog units).
constexpr int Left = 10, Top = 26, Row = 15, Gap = 12;
// The width of a document's format and printer entries.
constexpr int DocumentEntry = 130;

constexpr int CalcKey = ui::Ctrl(ui::Shift(ui::charKey('C')));     // 835
constexpr int BrinsolKey = ui::Ctrl(ui::Shift(ui::charKey('F')));  // 838

const char* const DisplayNote =
    "Use esta configuración unicamente si su visor esta conectado independiente a un puerto serial y no es "
    "parte integral de impresoras fiscales.";

std::string name(const char* prefix, const char* global) { return std::string(prefix) + global; }

// What the fiscal printer's network keys hold: an address of up to 15 characters (192.168.100.250)
// and a port of up to five digits.
constexpr std::size_t IpAddressWidth = 15, PortWidth = 5;

// A fiscal printer's port: blank (none given) or a number from 1 to 65535, in digits only.
bool portTaken(std::string_view port) {
    if (port.find_first_not_of(' ') == std::string_view::npos) return true;
    if (port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    long n = 0;
    for (const char c : port) n = std::min(n * 10 + (c - '0'), 100000L);
    return n >= 1 && n <= 65535;
}

std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const unsigned char c : core::clipUtf8(utf8))
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class UpdateParaEstacionWindow : public ui::WindowManager {
public:
    UpdateParaEstacionWindow() : ui::WindowManager("Formatos por tipo transacción", 716, 312), highlight_(*this) {
        window.sheet("?SHEET1").at(4, 4, 708, 282);
        dataTab();
        for (const char* tab : {"?TAB2", "?TAB3", "?TAB4", "?TAB5", "?TAB6"}) documentTab(tab);
        functionKeysTab();
        fiscalTab();
        drawerAndDisplayTab();
        electronicInvoiceTab();
        window.end();
        window.button("?OK", "&Aceptar").defaultButton().at(596, 292, 54, 16);
        window.button("?CANCEL", "&Cancelar").at(656, 292, 54, 16);
    }

    int Init() override {
        procedureName("UpdateParaEstacion");
        if (int rc = ui::WindowManager::Init()) return rc;
        switch (request()) {
            case InsertRecord:
            case DeleteRecord:
                core::errors().Throw(core::Msg::AccessDenied);
                return Level::Notify;
            case ViewRecord: window.title("Ver registro"); break;
            case ChangeRecord: window.title("Parámetros Locales para la Estación"); break;
            default: break;
        }
        // what the window edits in place, as it is before anything is loaded
        snapshot_.keep(ParameML);
        snapshot_.keep(ConfigFiscal);
        snapshot_.keep(TiposImpresora);
        snapshot_.keep(InventML);
        tables_.openEach({{ParameML.label}, {ConfigFiscal.label}, {TiposImpresora.label}, {InventML.label, true}});
        if (common::readCompanyRow(common::CompanyRead::Reported) != Level::Benign) return Level::Notify;
        readFiscalRow();
        Open();
        LeeIniEstacion();  // the window always starts from the settings file
        MENSAJE1PRUEBA_ = DCT.MSGVISORL1.str();
        MENSAJE2PRUEBA_ = DCT.MSGVISORL2.str();
        regimePrompts();
        control(name("?PROMPT:", "FORMATORETIMP")).text("Retención sobre " + GLO.IDIMPUESTO.str());
        control(name("?PROMPT:", "FORMATORETIMPIMPRESORA")).text("Retención sobre " + GLO.IDIMPUESTO.str());
        for (int k = 0; k < 12; ++k) describeFunctionKey(k);
        visibility();
        highlight_.InitAdministrativo();
        onOpen([this] { opened(); });
        rules();
        display();
        return Level::Benign;
    }

    // Once the copies or a function key has been selected, the arrow keys move between entries
    // for the rest of the window's life.
    int TakeEvent() override {
        if (arrows_) {
            ui::alias(ui::UpKey, ui::ShiftTab);
            ui::alias(ui::EscKey, ui::ShiftTab);
            ui::alias(ui::DownKey, ui::TabKey);
        }
        return ui::WindowManager::TakeEvent();
    }

    int Kill() override {
        ui::clearAliases();
        // a window that did not save leaves the session as it found it
        if (response() != RequestCompleted) snapshot_.restore();
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    // ---- The declaration, tab by tab: each tab's fields down columns as wide as their longest
    // caption, each entry beside its prompt.

    ui::Columns::Fitted fitted() const { return {Gap}; }

    void dataTab() {
        auto& PAR = data::record(ParameML);
        window.tab("?TAB1", "  &Datos  ");
        ui::Columns at(window, Left, Top + 4, fitted(), Row);
        at.beside(1);
        at.field({"?PROMPT:PAR:NOMBRE", "?PAR:NOMBRE", "Nombre Empresa:", "@s100", PAR.NOMBRE}).required();
        sized("?PAR:NOMBRE", 360);
        at.field({"?PROMPT:DCT:ESTACION", "?DCT:ESTACION", "Nro. estación:", "@s6", DCT.ESTACION})
            .tip("Indique el número o identificador de esta estación, único entre las estaciones. Un número "
                 "repetido en otra estación puede causar problemas irreversibles.");
        sized("?DCT:ESTACION", 50);
        at.check({"?GLO:CHEQUEFACTURA", "¿ Imprime cheque al momento de facturar (cobro en cheque)?:",
                  GLO.CHEQUEFACTURA});
        at.fields({
            {"?PROMPT:DCT:NROAUTORIZA", "?DCT:NROAUTORIZA", "Nro. autorización:", "@s20", DCT.NROAUTORIZA},
            {"?PROMPT:DCT:FECHAAUTORIZA", "?DCT:FECHAAUTORIZA", "Fecha autorización:", "@d06b", DCT.FECHAAUTORIZA},
            {"?PROMPT:DCT:NROPTOEMISION", "?DCT:NROPTOEMISION", "Nro. punto de emisión:", "@s20", DCT.NROPTOEMISION},
            {"?PROMPT:DCT:SUCURSAL", "?DCT:SUCURSAL", "Nro. Sucursal:", "@s3", DCT.SUCURSAL},
        });
        for (const char* e : {"?DCT:NROAUTORIZA", "?DCT:FECHAAUTORIZA", "?DCT:NROPTOEMISION", "?DCT:SUCURSAL"})
            sized(e, 90);
        at.arrange();
        // the required company name's mark after it
        const ui::Control& company = window.control("?PAR:NOMBRE");
        window.string("?REQ:NOMBRE", "*").at(company.x() + company.width() + 4, company.y() + 2);
        window.end();
    }

    // A tab of document types: the formats down one column, the printers down the next, each
    // entry beside its prompt and followed by its file or printer button.
    void documentTab(const char* tab) {
        static const std::pair<const char*, const char*> captions[] = {{"?TAB2", "  &Ventas  "},
                                                                        {"?TAB3", "  C&ompras  "},
                                                                        {"?TAB4", "  &Inventario  "},
                                                                        {"?TAB5", "  Venta C&xC- Compras CxP  "},
                                                                        {"?TAB6", "  &Bancos y Caja"}};
        for (const auto& [t, caption] : captions)
            if (std::string(t) == tab) window.tab(tab, caption);
        int top = Top;
        if (std::string(tab) == "?TAB2") {
            ui::Columns first(window, Left, top, fitted(), Row);
            first.beside(1).field({"?PROMPT:GLO:COPIAS", "?GLO:COPIAS", "Cantidad de copias factura:", "@n3", GLO.COPIAS});
            sized("?GLO:COPIAS", 24);
            first.after(window.check("?DCT:USANE", "¿Usa nota entrega con factura?", DCT.USANE), 20);
            top += Row;
        }
        const Headings* headings = nullptr;
        for (const auto& h : DocHeadings)
            if (std::string(h.tab) == tab) headings = &h;
        if (headings) {
            window.string(std::string("?HEADING:FORMATS:") + (tab + 1), headings->formats);
            window.string(std::string("?HEADING:PRINTERS:") + (tab + 1), headings->printers);
            top += 12;
        }
        // the formats, then the printers after the widest of them
        ui::Columns formats(window, Left, top, fitted(), Row);
        formats.beside(1);
        std::vector<const DocRow*> rows;
        for (const auto& r : docRows())
            if (std::string(r.tab) == tab) rows.push_back(&r);
        for (const DocRow* r : rows) {
            if (!r->format) {
                formats.skip();
                continue;
            }
            formats.prompt(name("?PROMPT:", r->format), r->prompt);
            auto& e = formats.entry(window.entry(name("?DCT:", r->format), "@s124", DCT.*(r->formatGlobal))
                                        .alert(ui::F2Key)
                                        .at(0, 0, DocumentEntry, 12));
            if (r->tip) e.tip(r->tip);
            formats.after(window.button(name("?FILE:", r->format), "...").at(0, 0, 12, 12), 2);
        }
        if (std::string(tab) == "?TAB6") {
            formats.prompt("?PROMPT:RPTCIERREDIARIO", "Reporte de cierre diario:");
            formats.entry(window.entry("?DCT:RPTCIERREDIARIO", "@s250", DCT.RPTCIERREDIARIO)
                              .alert(ui::F2Key)
                              .at(0, 0, 2 * DocumentEntry, 12));
            formats.after(window.button("?FILE:RPTCIERREDIARIO", "...").at(0, 0, 12, 12), 2);
        }
        formats.arrange();
        const bool anyFormat = std::any_of(rows.begin(), rows.end(), [](const DocRow* r) { return r->format; });
        ui::Columns printers(window, anyFormat ? formats.right() + Gap : Left, top, fitted(), Row);
        printers.beside(1);
        for (const DocRow* r : rows) {
            if (!r->printer) {
                printers.skip();
                continue;
            }
            printers.prompt(name("?PROMPT:", r->printer), r->printerPrompt ? r->printerPrompt : r->prompt);
            printers.entry(
                window.entry(name("?DCT:", r->printer), "@s124", DCT.*(r->printerGlobal)).at(0, 0, DocumentEntry, 12));
            printers.after(window.button(name("?PRINTER:", r->printer), "...").at(0, 0, 12, 12), 2);
        }
        printers.arrange();
        if (headings) {
            // each heading over its column of entries
            const ui::Control& format = window.control(name("?DCT:", rows.front()->format));
            const ui::Control& printer = window.control(name("?DCT:", rows.front()->printer));
            window.control(std::string("?HEADING:FORMATS:") + (tab + 1)).at(format.x(), top - 12);
            window.control(std::string("?HEADING:PRINTERS:") + (tab + 1)).at(printer.x(), top - 12);
        }
        window.end();
    }

    void functionKeysTab() {
        window.tab("?TAB7", "  Teclas programadas  ");
        ui::Columns at(window, Left, Top + 2, fitted(), Row);
        at.beside(1);
        for (int k = 0; k < 12; ++k) {
            const std::string n = std::to_string(k + 1);
            at.field({("?PROMPT:DCT:AF" + n).c_str(), ("?DCT:AF" + n).c_str(), ("F" + n).c_str(), "@s15",
                      DCT.*FunctionKeys[k]})
                .tip("Indique el código del producto");
            sized("?DCT:AF" + n, 70);
            at.after(window.string("?LOC:NOMBRE" + n, "@s40", NOMBRE_[k]).at(0, 0, 176, 10), 6);
            if (k == 0) at.after(window.string("?STRING:F1", "(Reservado para las ayudas del sistema)"), 6);
            if (k == 1) at.after(window.string("?STRING:F2", "(Reservado para busqueda)"), 6);
        }
        at.skip();
        at.place(window.string("?STRING:NOTA",
                               "Por cada tecla, indique el código del producto que desea sea activado al oprimir la "
                               "tecla relacionada. Estas teclas programadas están disponibles en el módulo de "
                               "facturación.")
                     .at(0, 0, 670, 20));
        at.arrange();
        window.end();
    }

    void fiscalTab() {
        auto& CFI = data::record(ConfigFiscal);
        window.tab("?TAB8", "  Impresora fiscal  ");
        window.check("?GLO:IMPFISCAL", "¿ Impresora fiscal en ésta estación ?:", GLO.IMPFISCAL).at(Left, Top);
        window.group("?GROUP:FISCAL");
        // the serial port's settings and the printer, then the printing options
        ui::Columns at(window, Left + 6, Top + 24, fitted(), Row, 14);
        at.beside(1);
        at.field({"?PROMPT:CFI:NROCOLUMNAS", "?CFI:NROCOLUMNAS", "Nro: columnas:", "@n3", CFI.NROCOLUMNAS});
        sized("?CFI:NROCOLUMNAS", 30);
        at.prompt("?PROMPT:CFI:PUERTOSERIAL", "Puerto serial:");
        at.entry(window.dropList("?CFI:PUERTOSERIAL", CFI.PUERTOSERIAL,
                                 "COM1|#0|COM2|#1|COM3|#2|COM4|#3|COM5|#4|COM6|#5|COM7|#6|COM8|#7|COM9|#8")
                     .at(0, 0, 60, 12));
        at.prompt("?PROMPT:CFI:ESSERIAL", "Es serial:");
        at.entry(window.check("?CFI:ESSERIAL", "", CFI.ESSERIAL));
        at.prompt("?PROMPT:CFI:BAUDIOS", "Baudios:");
        at.entry(window.dropList("?CFI:BAUDIOS", CFI.BAUDIOS,
                                 "100|#0|300|#1|600|#2|1200|#3|2400|#4|4800|#5|9600|#6|14400|#7|19200|#8|38400|#9|"
                                 "56000|#10|57600|#11|115200|#12|128000|#13|256000|#14")
                     .at(0, 0, 60, 12));
        at.prompt("?PROMPT:CFI:PARIDAD", "Paridad:");
        at.entry(window.dropList("?CFI:PARIDAD", CFI.PARIDAD, "None|#0|Odd|#1|Even|#2").at(0, 0, 60, 12));
        at.prompt("?PROMPT:CFI:BITSPARADA", "Bits parada:");
        at.entry(window.dropList("?CFI:BITSPARADA", CFI.BITSPARADA, "None|#0|Half|#1|Two|#2").at(0, 0, 60, 12));
        at.prompt("?PROMPT:CFI:BITSDATOS", "Bits datos:");
        at.entry(window.dropList("?CFI:BITSDATOS", CFI.BITSDATOS, "5|#0|6|#1|7|#2|8|#3").at(0, 0, 60, 12));
        at.field({"?PROMPT:CFI:MODELOIMPFISCAL", "?CFI:MODELOIMPFISCAL", "Modelo impresora:", "@n3",
                  CFI.MODELOIMPFISCAL});
        sized("?CFI:MODELOIMPFISCAL", 30);
        at.after(window.button("?LOOKUP:MODELOIMPFISCAL", "...").at(0, 0, 12, 12), 2);
        at.after(window.string("?TIMP:NOMBREIMPFISCAL", "@s60", data::record(TiposImpresora).NOMBREIMPFISCAL)
                     .at(0, 0, 244, 10),
                 4);
        at.fields({
            {"?PROMPT:CFI:BITSGAVETA", "?CFI:BITSGAVETA", "Bits gaveta:", "@n3", CFI.BITSGAVETA},
            {"?PROMPT:CFI:MODELOIMP", "?CFI:MODELOIMP", "Modelo:", "@s19", CFI.MODELOIMP},
            {"?PROMPT:CFI:SERIALIMP", "?CFI:SERIALIMP", "Serial impresora:", "@s19", CFI.SERIALIMP},
        });
        sized("?CFI:BITSGAVETA", 30);
        sized("?CFI:MODELOIMP", 90);
        sized("?CFI:SERIALIMP", 90);
        window.control("?CFI:MODELOIMP").tip("Modelo Impresora Fiscal");
        at.check({"?CFI:USACAJON", "¿Usa gaveta o cajón de dinero?", CFI.USACAJON});
        at.field({"?PROMPT:CFI:STRGAVETA", "?CFI:STRGAVETA", "String Gaveta o cajón de dinero:", "@s20", CFI.STRGAVETA});
        sized("?CFI:STRGAVETA", 90);
        at.to(14);
        at.checks({
            {"?CFI:IMPRIMECODPRODU", "¿Imprime código producto?", CFI.IMPRIMECODPRODU},
            {"?CFI:DOSLINEASDESCRIP", "¿Imprime dos lineas de descripción producto?", CFI.DOSLINEASDESCRIP},
            {"?DCT:CODENFACFIS", "¿Código de productos en impresión? ", DCT.CODENFACFIS},
            {"?CFI:IMPRESIONFACTURAS", "¿Ya se usó la impresora fiscal?", CFI.IMPRESIONFACTURAS},
        });
        window.control("?CFI:IMPRESIONFACTURAS").tip("Se han impreso facturas 0 No, 1 Si");
        at.fields({
            {"?PROMPT:LOC:NUMITEMS", "?LOC:NUMITEMS", "Número de items:", "@n-5.1", NUMITEMS_},
            {"?PROMPT:LOC:NUMTOTALES", "?LOC:NUMTOTALES", "Números totales:", "@n-5.1", NUMTOTALES_},
            {"?PROMPT:LOC:IPADDRESS", "?LOC:IPADDRESS", "ip Address:", "@s45", IPADDRESS_},
            {"?PROMPT:LOC:PORT", "?LOC:PORT", "Port:", "@s10", PORT_},
        });
        window.control("?LOC:NUMITEMS").tip("Número enteros y decimales para items (8.2 por defecto)");
        window.control("?LOC:NUMTOTALES").tip("Número enteros y decimales para totales (10.2 por defecto)");
        sized("?LOC:NUMITEMS", 36);
        sized("?LOC:NUMTOTALES", 36);
        // the address and port are shown whole, whatever the file holds; accepting refuses what the
        // keys do not hold (IpAddressWidth, PortWidth) rather than cut it
        sized("?LOC:IPADDRESS", 60);
        sized("?LOC:PORT", 30);
        at.arrange();
        window.end();
        window.end();
    }

    void drawerAndDisplayTab() {
        window.tab("?TAB9", "Gaveta y Visor Serial");
        ui::Columns at(window, Left, Top, fitted(), Row);
        at.check({"?GLO:GAVETA", "¿Usa gaveta esta estación ?:", GLO.GAVETA});
        at.place(window.string("?STRING:NOTA:GAVETA", DisplayNote).at(0, 0, 670, 10));
        window.group("?GROUP:GAVETA");
        ports(at, "?GLO:PUERTOGAVETA", GLO.PUERTOGAVETA);
        at.beside(1).field(
            {"?PROMPT:DCT:STRINGAVETA", "?DCT:STRINGAVETA", "String Gaveta  o cajón de dinero:", "@s10", DCT.STRINGAVETA});
        window.control("?DCT:STRINGAVETA").tip("Indique el string de apertura de la gaveta, por ejemplo: 11111111");
        sized("?DCT:STRINGAVETA", 60);
        at.place(window.button("?TESTGAVETA", "&Test")
                     .tip("Abre la gaveta o cajón de dinero con la configuración indicada")
                     .at(0, 0, 50, 14));
        at.skip();
        window.end();
        at.check({"?GLO:VISOR", "¿Usa Visor esta estación ?:", GLO.VISOR});
        at.place(window.string("?STRING:NOTA:VISOR", DisplayNote).at(0, 0, 670, 10));
        window.group("?GROUP:VISOR");
        ports(at, "?GLO:PUERTOVISOR", GLO.PUERTOVISOR);
        at.radios("?DCT:VISORCOMAPUNTO", "Separador de decimales del visor:", DCT.VISORCOMAPUNTO,
                  {{"Punto(.)", "0"}, {"Coma(,)", "1"}});
        at.field({"?PROMPT:LOC:PRECIOPRUEBA", "?LOC:PRECIOPRUEBA", "Precio:", "@n18.2", PRECIOPRUEBA_});
        sized("?LOC:PRECIOPRUEBA", 80);
        at.after(window.prompt("?PROMPT:LOC:NOMBREPROPRUEBA", "Nombre producto:"), 10);
        at.after(window.entry("?LOC:NOMBREPROPRUEBA", "@s40", NOMBREPROPRUEBA_).at(0, 0, 160, 12));
        at.after(window.button("?TESTPRODUCTO", "T&est producto").at(0, 0, 70, 14), 10);
        at.fields({
            {"?PROMPT:LOC:MENSAJE1PRUEBA", "?LOC:MENSAJE1PRUEBA", "Mensaje Línea 1:", "@s39", MENSAJE1PRUEBA_},
            {"?PROMPT:LOC:MENSAJE2PRUEBA", "?LOC:MENSAJE2PRUEBA", "Mensaje Línea 2:", "@s39", MENSAJE2PRUEBA_},
        });
        sized("?LOC:MENSAJE1PRUEBA", 160);
        sized("?LOC:MENSAJE2PRUEBA", 160);
        at.after(window.button("?TESTMENSAJE", "Test mensaje").at(0, 0, 70, 14), 10);
        at.arrange();
        window.end();
        window.end();
    }

    // A serial port chosen among COM1 to COM4, stored as "1" to "4".
    void ports(ui::Columns& at, const char* option, common::CStr<21>& port) {
        at.radios(option, "", port, {{"COM1", "1"}, {"COM2", "2"}, {"COM3", "3"}, {"COM4", "4"}});
    }

    // The Colombian electronic invoice: the user and password, and the two tokens and the
    // address, each beside the caption the settings give it.
    void electronicInvoiceTab() {
        window.tab("?TAB10", "Fact.Elect");
        ui::Columns at(window, Left, Top, fitted(), Row);
        at.check({"?LOC:FACTURAELECTRONICA", "¿Facturación electrónica en esta estación?   ", FACTURAELECTRONICA_});
        window.group("?GROUP:FACTELEC");
        at.place(window.string("?LOC:PAISNAME", "@s60", PAISNAME_).at(0, 0, 244, 10));
        at.beside(1).field({"?PROMPT:LOC:USUARIO", "?LOC:USUARIO", "Usuario:", "@s20", USUARIO_});
        sized("?LOC:USUARIO", 100);
        at.after(window.prompt("?PROMPT:LOC:CLAVE", "Clave:"), 10);
        at.after(window.entry("?LOC:CLAVE", "@s20", CLAVE_).password().at(0, 0, 100, 12));
        // the captions the settings give, then the values they name, each beside its caption
        const std::pair<const char*, common::CStr<12>*> captions[] = {
            {"?LOC:FEC_3_1", &FEC_3_1_}, {"?LOC:FEC_4_1", &FEC_4_1_}, {"?LOC:FEC_5_1", &FEC_5_1_}};
        for (const auto& [key, caption] : captions) {
            ui::Control& c = at.place(window.string(key, "@s11", *caption).at(0, 0, 50, 10));
            c.at(c.x(), c.y() + 1, c.width(), c.height());
        }
        at.skip(-3);
        // the service's tokens are secrets: never shown in clear
        const struct {
            const char* name;
            ui::Binding use;
            const char* picture;
            int width;
            bool secret;
        } values[] = {{"?LOC:TOKEN1", TOKEN1_, "@s60", 300, true},
                      {"?LOC:TOKEN2", TOKEN2_, "@s60", 300, true},
                      {"?LOC:URL", URL_, "@s100", 400, false}};
        for (int k = 0; k < 3; ++k) {
            at.place(window.entry(values[k].name, values[k].picture, values[k].use)
                         .password(values[k].secret)
                         .at(0, 0, values[k].width, 12),
                     54);
        }
        at.place(window.button("?GUARDAR", "Guardar").at(0, 0, 60, 14));
        at.arrange();
        window.end();
        window.end();
    }

    // An entry given its width where the columns placed it.
    void sized(const std::string& name, int width) {
        ui::Control& c = window.control(name);
        c.at(c.x(), c.y(), width, 12);
    }

    // ---- Opening.

    void readFiscalRow() {
        data::file(ConfigFiscal).clear();
        data::record(ConfigFiscal).CODIGO = "1";
        fiscalFound_ = data::Access(ConfigFiscal).FetchQuiet("KEYCFI01") == Level::Benign;
        if (!fiscalFound_) {
            data::file(ConfigFiscal).clear();
            data::record(ConfigFiscal).CODIGO = "1";
        }
    }

    // A company that invoices by tax regime names its two invoices after the regimes; one that
    // does not has no second invoice (its format and printer are cleared).
    void regimePrompts() {
        const char* const first[] = {"?PROMPT:FACTURA", "?PROMPT:IMPFACTURA"};
        const char* const second[] = {"?PROMPT:FACTURA2", "?PROMPT:IMPFACTURA2"};
        const char* const secondRow[] = {"?PROMPT:FACTURA2", "?DCT:FACTURA2",  "?FILE:FACTURA2",
                                         "?PROMPT:IMPFACTURA2", "?DCT:IMPFACTURA2", "?PRINTER:IMPFACTURA2"};
        if (DCT.FACXREGIMEN == 1) {
            for (const char* p : first) control(p).text(DCT.NOMREGIMEN1.str() + ":");
            for (const char* p : second) control(p).text(DCT.NOMREGIMEN2.str() + ":");
            for (const char* c : secondRow) unhide(c);
        } else {
            for (const char* c : secondRow) hide(c);
            for (const char* p : second) control(p).text("");
            DCT.FACTURA2 = "";
            DCT.IMPFACTURA2 = "";
        }
    }

    // The description of a function key's product; false (description cleared) when there is no
    // product with that code.
    bool describeFunctionKey(int k) {
        const auto& code = DCT.*FunctionKeys[k];
        NOMBRE_[k] = "";
        if (code.empty()) return true;
        data::file(InventML).clear();
        data::record(InventML).CODPRO = code.str();
        if (data::Access(InventML).FetchQuiet("KEYINV01") != Level::Benign) return false;
        NOMBRE_[k] = data::record(InventML).DESCRIP1.str();
        return true;
    }

    void show(std::initializer_list<const char*> controls, bool on) {
        for (const char* c : controls) on ? unhide(c) : hide(c);
    }

    // Neither the control nor what holds it is hidden or disabled (on whatever tab it lies).
    bool inUse(int n) {
        for (int c = n; c; c = control(c).parent())
            if (control(c).isHidden() || control(c).isDisabled()) return false;
        return true;
    }

    void visibility() {
        show({"?PROMPT:NEFAC", "?DCT:NEFAC", "?FILE:NEFAC"}, DCT.USANE == 1);
        show({"?GROUP:FISCAL"}, GLO.IMPFISCAL == 1);
        show({"?GROUP:GAVETA"}, GLO.GAVETA == 1);
        show({"?GROUP:VISOR"}, GLO.VISOR == 1);
        show({"?GROUP:FACTELEC"}, FACTURAELECTRONICA_ == 1);
    }

    void opened() {
        const auto file = common::settingsFile();
        const char* S = common::SectionSistemas;
        // the fiscal row's two-line description is shown as stored (it is not reset here)
        DCT.CODENFACFIS = static_cast<std::int16_t>(common::settingNumber(common::readSetting(file, S, "Codenfacfis")));
        if (GLO.IMPFISCAL == 1) {
            slot(NUMITEMS_).set(common::readSetting(file, S, "NumItems"));
            slot(NUMTOTALES_).set(common::readSetting(file, S, "NumTotales"));
            printerType(data::record(ConfigFiscal).MODELOIMPFISCAL);
        } else {
            NUMITEMS_ = 0;
            NUMTOTALES_ = 0;
            data::record(TiposImpresora).MODELOIMPFISCAL = 0;
            data::record(TiposImpresora).NOMBREIMPFISCAL = "";
        }
        IPADDRESS_ = common::readSetting(file, S, "ipAddressFiscal");
        PORT_ = common::readSetting(file, S, "portFiscal");
        makerFlags();
        workingCountry();
        display();
    }

    // Reads the printer type of `model` into its buffer; false when there is none.
    bool printerType(int model) {
        data::file(TiposImpresora).clear();
        data::record(TiposImpresora).MODELOIMPFISCAL = static_cast<std::uint8_t>(model);
        return data::Access(TiposImpresora).FetchQuiet("KEYTIMP01") == Level::Benign;
    }

    // Whether the fiscal printer is a model-1 printer of the makers "Rigazsa" or "VMax", from the
    // stored model and its type's maker (so that saving keeps what the station has).
    void makerFlags() {
        const int model = data::record(ConfigFiscal).MODELOIMPFISCAL;
        const data::Bytes keep = data::Access(TiposImpresora).SaveBuffer();
        std::string maker;
        if (printerType(model)) maker = trimmed(data::record(TiposImpresora).FABRICANTE.str());
        data::Access(TiposImpresora).RestoreBuffer(keep);
        ISRIGAZSA_ = maker == "Rigazsa" && model == 1 ? 1 : 0;
        ISVMAX_ = maker == "VMax" && model == 1 ? 1 : 0;
    }

    // The electronic-invoice tab works for the installation's country, or for the test country
    // while a Venezuelan station that issues electronic invoices is set to test.
    void workingCountry() {
        PAIS_ = DCT.PAISINSTALACION.str();
        const common::Country* c = common::findCountry(trimmed(DCT.PAISINSTALACION.str()));
        PAISNAME_ = c ? c->name : "";
        if (GLO.IMPELECTRONICA == 1 && trimmed(DCT.PAISINSTALACION.str()) == "58") {
            const auto file = common::settingsFile();
            TESTONLY_ = static_cast<std::int32_t>(
                common::settingNumber(common::readSetting(file, common::SectionFacturacionElectronica, "TestOnly")));
            if (TESTONLY_ == 1) {
                PAIS_ = common::readSetting(file, common::SectionFacturacionElectronica, "PaisDemo");
                PAISNAME_ = common::readSetting(file, common::SectionFacturacionElectronica, "PaisName");
            }
        }
    }

    // ---- The rules.

    void rules() {
        onAccepted("?GLO:IMPFISCAL", [this] { shown(); });
        onAccepted("?DCT:USANE", [this] { shown(); });
        onAccepted("?GLO:GAVETA", [this] { shown(); });
        onAccepted("?GLO:VISOR", [this] { shown(); });
        onAccepted("?LOC:FACTURAELECTRONICA", [this] { electronicInvoice(); });
        onAccepted("?LOC:MENSAJE1PRUEBA", [this] { DCT.MSGVISORL1 = MENSAJE1PRUEBA_.str(); });
        onAccepted("?LOC:MENSAJE2PRUEBA", [this] { DCT.MSGVISORL2 = MENSAJE2PRUEBA_.str(); });
        onSelected("?GLO:COPIAS", [this] { arrows_ = true; });
        for (int k = 0; k < 12; ++k) {
            const std::string entry = "?DCT:AF" + std::to_string(k + 1);
            onAccepted(entry, [this, k, entry] { functionKey(k, entry); });
            onSelected(entry, [this] { arrows_ = true; });
        }
        for (const auto& r : docRows()) {
            if (r.format) format(name("?DCT:", r.format), name("?FILE:", r.format), r.prompt, DCT.*(r.formatGlobal));
            if (r.printer) printerButton(name("?PRINTER:", r.printer), r.printerGlobal);
        }
        format("?DCT:RPTCIERREDIARIO", "?FILE:RPTCIERREDIARIO", "Reporte de cierre diario:", DCT.RPTCIERREDIARIO);
        onAccepted("?CFI:MODELOIMPFISCAL", [this] { return model(); });
        onAccepted("?LOOKUP:MODELOIMPFISCAL", [this] { printerTypes(); });
        onAccepted("?TESTGAVETA", [] { ui::notice("Esta opción no está disponible en esta versión."); });
        onAccepted("?TESTPRODUCTO", [this] { testProduct(); });
        onAccepted("?TESTMENSAJE", [this] { testMessage(); });
        onAccepted("?GUARDAR", [this] { saveElectronicInvoice(); });
        onAccepted("?OK", [this] { accept(); });
        addItem("?CANCEL", RequestCancelled);
        for (int key : {CalcKey, BrinsolKey}) alert(key);
        onKey(CalcKey, [] {
            services::RunOptions wait;
            wait.wait = true;
            services::runCalculator(wait);
        });
        onKey(BrinsolKey, [] {
            services::RunOptions wait;
            wait.wait = true;
            services::runReporting("Brinsol.EXE", {}, wait);
        });
    }

    void shown() {
        visibility();
        display();
    }

    void functionKey(int k, const std::string& entry) {
        if (describeFunctionKey(k)) {
            display();
            return;
        }
        ui::warning("El producto seleccionado no existe en el inventario.");
        DCT.*FunctionKeys[k] = "";
        NOMBRE_[k] = "";
        display();
        select(entry);
    }

    // A format's file button, and F2 in its entry, choose the format file.
    template <typename Text>
    void format(const std::string& entry, const std::string& button, const char* title, Text& global) {
        onAccepted(button, [this, title, &global] {
            update();
            ui::FileRequest r;
            r.title = title;
            r.masks = "All Files|*.*";
            r.folder = std::filesystem::current_path().string();
            if (auto chosen = ui::chooseFile(r)) global = *chosen;
            display();
        });
        onKey(entry, ui::F2Key, [this, button] { post(ui::EVENT::Accepted, button); });
    }

    // A printer button puts the printer chosen into its document type's four globals; the
    // program's own printer stays as it was.
    void printerButton(const std::string& button, DocText printer) {
        onAccepted(button, [this, printer] {
            const DocumentType* type = nullptr;
            for (const auto& t : documentTypes())
                if (t.printer == printer) type = &t;
            if (!type) return;
            const ui::PrinterSetup remembered = ui::printer();
            if (ui::printerDialog("Selección de impresora")) {
                const ui::PrinterSetup& chosen = ui::printer();
                DCT.*(type->printer) = chosen.device;
                DCT.*(type->port) = chosen.port;
                DCT.*(type->copies) = chosen.copies;
                DCT.*(type->paper) = chosen.paper;
                ui::printer() = remembered;
            }
            display();
        });
    }

    // The fiscal printer's model must be a known printer type; an unknown one is chosen from the
    // printer types.
    int model() {
        auto& CFI = data::record(ConfigFiscal);
        if (CFI.MODELOIMPFISCAL != 0 || control("?CFI:MODELOIMPFISCAL").isRequired()) {
            if (!printerType(CFI.MODELOIMPFISCAL)) {
                core::GLOBALREQUEST = core::SelectRecord;
                services::call("TiposImpresora_Brw");
                if (core::GLOBALRESPONSE == core::RequestCompleted) {
                    CFI.MODELOIMPFISCAL = data::record(TiposImpresora).MODELOIMPFISCAL;
                } else {
                    select("?CFI:MODELOIMPFISCAL");
                    display();
                    return Level::Notify;
                }
            }
        }
        display();
        return Level::Benign;
    }

    // The printer types kept from the station: a type chosen there becomes the model.
    void printerTypes() {
        core::GLOBALREQUEST = core::NoRequest;
        services::call("TiposImpresora_Brw");
        makerFlags();
        printerType(data::record(ConfigFiscal).MODELOIMPFISCAL);
        display();
    }

    void testProduct() {
        update();
        if (DCT.VISORCOMAPUNTO > 1) return;
        services::runReporting(DisplayProgram, {displayCommandLine(PRECIOPRUEBA_, GLO.PUERTOVISOR.str(),
                                                                   NOMBREPROPRUEBA_.str(), DCT.VISORCOMAPUNTO == 1)});
    }

    void testMessage() {
        update();
        services::runReporting(DisplayProgram, {"Iniciar/" + trimmed(GLO.PUERTOVISOR.str()) + "/" +
                                                trimmed(MENSAJE1PRUEBA_.str()) + "/" + trimmed(MENSAJE2PRUEBA_.str())});
    }

    // Ticking the electronic invoice shows its fields as the settings file holds them.
    void electronicInvoice() {
        if (FACTURAELECTRONICA_ == 1) {
            const auto file = common::settingsFile();
            const char* S = common::SectionFacturaElectronica;
            TESTONLY_ = static_cast<std::int32_t>(common::settingNumber(common::readSetting(file, S, "TestOnly")));
            if (TESTONLY_ == 1) {
                ui::message("Recuerde que está en modo de prueba.\r\nCambiar TestOnly a 0 en Telmaris.ini",
                            "Mensaje importante", core::Icon::Exclamation, {core::ButtonOk});
                PAIS_ = "57";
                PAISNAME_ = "PRUEBA: COLOMBIA";
            }
            if (trimmed(PAIS_.str()) == "57") {
                FEC_3_1_ = common::readSetting(file, S, "C31");
                FEC_4_1_ = common::readSetting(file, S, "C41");
                FEC_5_1_ = common::readSetting(file, S, "C51");
                USUARIO_ = common::readSetting(file, S, "C13");
                TOKEN1_ = common::readSetting(file, S, "C33");
                TOKEN2_ = common::readSetting(file, S, "C43");
                URL_ = common::readSetting(file, S, "C53");
            }
        }
        shown();
    }

    // "Guardar" keeps the user, the two tokens (as secrets: the file private to its owner) and the
    // address in the settings file, all four or none.
    void saveElectronicInvoice() {
        update();
        common::SettingsWrite keys(common::settingsFile());
        const char* S = common::SectionFacturaElectronica;
        keys.set(S, "C13", USUARIO_.str());
        keys.set(S, "C33", TOKEN1_.str());
        keys.set(S, "C43", TOKEN2_.str());
        keys.set(S, "C53", URL_.str());
        keys.secret();
        if (!keys.write()) {
            reportSettingsNotWritten(keys);
            return;
        }
        USUARIO_ = "";
        CLAVE_ = "";
        TOKEN1_ = "";
        TOKEN2_ = "";
        URL_ = "";
        display();
        ui::message("LOs valores han sido guardados", "Información", core::Icon::Information, {core::ButtonOk});
    }

    // ---- Accepting: every check first, then the rows, then the settings file.

    void accept() {
        update();
        for (ui::Control* c : window.controls()) {
            if (!c->isRequired() || !inUse(c->number())) continue;
            if (!trimmed(c->contents()).empty()) continue;
            ui::message("No ha indicado alguno de los datos obligatorios.", "Mensaje la usuario",
                        core::Icon::Exclamation, {core::ButtonOk});
            select(c->number());
            return;
        }
        if (DCT.ESTACION.empty()) {
            ui::message("No ha indicado el numero de la estación.", "Mensaje la usuario", core::Icon::Exclamation,
                        {core::ButtonOk});
            select("?DCT:ESTACION");
            return;
        }
        if (GLO.IMPFISCAL != 0) {
            if (characters(IPADDRESS_) > IpAddressWidth)
                return refuse("?LOC:IPADDRESS", "La dirección ip de la impresora fiscal tiene más de " +
                                                    std::to_string(IpAddressWidth) + " caracteres.");
            if (characters(PORT_) > PortWidth)
                return refuse("?LOC:PORT", "El puerto de la impresora fiscal tiene más de " +
                                               std::to_string(PortWidth) + " caracteres.");
            if (!portTaken(PORT_))
                return refuse("?LOC:PORT", "El puerto de la impresora fiscal no es un número entre 1 y 65535.");
        }
        auto& CFI = data::record(ConfigFiscal);
        if (GLO.IMPFISCAL == 0) {
            CFI.NROCOLUMNAS = 0;
            CFI.ESSERIAL = CFI.PUERTOSERIAL = CFI.BAUDIOS = CFI.PARIDAD = CFI.BITSPARADA = CFI.BITSDATOS = 0;
            CFI.BITSGAVETA = CFI.MODELOIMPFISCAL = 0;
        }
        copyFiscalGlobals(CFI);
        auto& PAR = data::record(ParameML);
        const core::Ymd closed = core::ymdFromDate(PAR.FECCIERRE);
        if (PAR.FECCIERRE != 0) PAR.FECCIERRE = core::dateFromYmd(closed.year, closed.month + 1, 0);
        common::SettingsWrite keys(common::settingsFile());
        settingsKeys(keys);
        if (!writeRows(keys)) return;
        common::readCompanyRow(common::CompanyRead::KeepBuffer);
        copyCompanyGlobals(PAR);
        closeWith(RequestCompleted);
    }

    void refuse(const char* entry, const std::string& why) {
        ui::warning(why);
        select(entry);
    }

    // Company row 1, the fiscal row and the window's keys of the settings file, together or not at
    // all. Each row is written only while it still holds what this window read: a row another
    // station changed meanwhile is refused, and the window stays open. The settings file is written
    // with the rows and before they are committed: a file that cannot be written leaves the rows
    // unwritten, a commit the database refuses puts the file back as it was. The company row is
    // written as it stands (its other fields are not this window's to check).
    bool writeRows(common::SettingsWrite& keys) {
        data::File& company = data::file(ParameML);
        data::File& fiscal = data::file(ConfigFiscal);
        data::FileManager& fiscalAccess = data::Access(ConfigFiscal);
        const bool insert = !fiscalFound_;
        const bool written = writeTogether(
            {{&company, [&] { return company.put() == 0; }},
             {&fiscal,
              [&] { return (insert ? fiscalAccess.InsertQuiet() : fiscalAccess.UpdateQuiet()) == Level::Benign; }}},
            [&](const WriteFailure& failure) {
                if (failure.file == &fiscal) {
                    sayWriteFailure(fiscalAccess, failure, insert);
                } else if (!saidChangedByAnotherStation(failure)) {
                    ui::warning("Error: Actualizando Empresa 1. Error: " +
                                common::tableErrorText(failure.code, failure.text));
                }
            },
            {[&] {
                 if (keys.write()) return true;
                 reportSettingsNotWritten(keys);
                 return false;
             },
             [&] { keys.undo(); }});
        if (written) fiscalFound_ = true;
        return written;
    }

    // The window's keys: Codenfacfis, the fiscal printer's numbers and network address while the
    // station has one, the makers' flags, and the station's keys (the formats queue rebuilt).
    void settingsKeys(common::SettingsWrite& keys) {
        const char* S = common::SectionSistemas;
        keys.set(S, "Codenfacfis", static_cast<std::int64_t>(DCT.CODENFACFIS));
        if (GLO.IMPFISCAL != 0) {
            keys.set(S, "NumItems", NUMITEMS_.toString());
            keys.set(S, "NumTotales", NUMTOTALES_.toString());
            keys.set(S, "ipAddressFiscal", IPADDRESS_);
            keys.set(S, "portFiscal", PORT_);
        }
        const bool rigazsa = ISRIGAZSA_ == 1, vmax = !rigazsa && ISVMAX_ == 1;
        keys.set(S, "isRigazsa", rigazsa ? "1" : "0");
        keys.set(S, "isVMax", vmax ? "1" : "0");
        GrabaIniEstacion(keys);
    }

    // window values
    common::CStr<41> NOMBRE_[12]{};
    core::Decimal NUMITEMS_, NUMTOTALES_;
    std::string IPADDRESS_, PORT_;
    std::uint8_t ISRIGAZSA_ = 0, ISVMAX_ = 0;
    core::Decimal PRECIOPRUEBA_;
    common::CStr<41> NOMBREPROPRUEBA_{};
    common::CStr<40> MENSAJE1PRUEBA_{}, MENSAJE2PRUEBA_{};
    common::CStr<61> PAIS_{}, PAISNAME_{};
    std::int32_t TESTONLY_ = 0;
    common::CStr<21> USUARIO_{}, CLAVE_{};
    common::CStr<12> FEC_3_1_{}, FEC_4_1_{}, FEC_5_1_{};
    common::CStr<61> TOKEN1_{}, TOKEN2_{};
    common::CStr<101> URL_{};
    std::uint8_t FACTURAELECTRONICA_ = 0;

    bool arrows_ = false;
    bool fiscalFound_ = false;
    SessionSnapshot snapshot_;
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void UpdateParaEstacion() {
    UpdateParaEstacionWindow w;
    w.Run();
}

}  // namespace calvento
