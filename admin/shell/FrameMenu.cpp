// The frame's menu and toolbar dispatch: an accepted item or button becomes a call of its
// window (a module library's, one of this program's or of a neighbouring subsystem's) with the
// globals set just before it, or one of the frame's own routines (fiscal reports, the customer
// display, the export confirmations, the run-time report items).
#include <algorithm>
#include <map>

#include "admin/shell/FrameCommands.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/MenuItems.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/ModuleLibraries.h"
#include "common/Settings.h"
#include "common/WaitWindows.h"
#include "dictionary/Configuration.h"
#include "platform/core/ErrorCodes.h"
#include "platform/data/Dictionary.h"
#include "platform/services/FiscalPrinter.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/services/ReportFormatter.h"
#include "platform/services/WorkerThreads.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;
using core::Level;

namespace {

void apply(const Presets& p) {
    if (p.TIPREG >= 0) GLO.TIPREG = static_cast<std::uint8_t>(p.TIPREG);
    if (p.MOVIMIENTO >= 0) GLO.MOVIMIENTO = p.MOVIMIENTO;
    if (p.TIPSALIDA >= 0) GLO.TIPSALIDA = p.TIPSALIDA;
    if (p.TIPCOMPRA >= 0) GLO.TIPCOMPRA = p.TIPCOMPRA;
    if (p.COMPRAVENTA >= 0) DCT.COMPRAVENTA = static_cast<std::uint8_t>(p.COMPRAVENTA);
}

long call(const char* procedure) { return services::call(procedure); }

// The toolbar buttons' calls (after the window manager's own handling).
struct ToolbarCall {
    int control;
    const char* procedure;
    Presets presets;
};
const ToolbarCall ToolbarCalls[] = {
    {202, "CLIENTES_BRW", {}},
    {208, "FACTURACIONCONINFO_FORM", {.MOVIMIENTO = 2, .TIPSALIDA = 0}},
    {211, "CUENTASPORCOBRAR", {}},
    {214, "INVENTARIO_BRW", {}},
    {217, "PROVEEDORES_BRW", {}},
    {220, "COMPRAS_FRM", {}},
    {223, "CUENTASPORPAGAR", {}},
    {226, "BANCOS_BRW", {}},
    {229, "MOVBANCOS_BRW", {}},
};

constexpr int ClosePanel = 243;

}  // namespace

int Main_Administrativo::TakeAccepted() {
    const int f = field();
    // Before the window manager's own handling.
    switch (f) {
    case 205:
    case 206:
        apply({.MOVIMIENTO = 1, .TIPSALIDA = 0});
        call("FACTURACIONCONINFO_EIP");
        break;
    case 207:
        apply({.MOVIMIENTO = 1, .TIPSALIDA = 0});
        call(DCT.ACTPOS800600 != 0 ? "FACTURACIONCONPOS800X600_FORM" : "FACTURACIONCONPOS_FORM");
        break;
    case 220:
        apply({.MOVIMIENTO = 1, .TIPCOMPRA = 0});
        break;
    case 202: case 208: case 211: case 214: case 217: case 223: case 226: case 229: case ClosePanel:
        break;
    default:
        if (int level = dispatchMenu(f)) return level;
        if (reportItems_.count(f)) return runReportItem(f);
        break;
    }
    const int level = ui::WindowManager::TakeAccepted();
    // After it.
    for (const auto& t : ToolbarCalls) {
        if (t.control == f) {
            apply(t.presets);
            call(t.procedure);
        }
    }
    if (f == 205 || f == 207) closeDisplay();
    if (f == ClosePanel) return Level::Fatal;
    return level;
}

int Main_Administrativo::dispatchMenu(int control) {
    const MenuEntry* e = menuEntry(control);
    if (!e || e->kind != MenuEntry::Item) return Level::Benign;
    if (e->action == Do::CloseDisplayFirst) closeDisplay();
    apply(e->presets);
    switch (e->action) {
    case Do::PrinterSetup:
        ui::printerDialog("Configurar impresora");
        return Level::Benign;
    case Do::Cut:
    case Do::Copy:
    case Do::Paste:
    case Do::Tile:
    case Do::Cascade:
    case Do::ArrangeIcons: {
        using ui::StandardAction;
        static const std::map<Do, StandardAction> actions = {
            {Do::Cut, StandardAction::Cut},   {Do::Copy, StandardAction::Copy},
            {Do::Paste, StandardAction::Paste}, {Do::Tile, StandardAction::Tile},
            {Do::Cascade, StandardAction::Cascade}, {Do::ArrangeIcons, StandardAction::ArrangeIcons}};
        ui::standardAction(actions.at(e->action));
        return Level::Benign;
    }
    case Do::Help:
        openPage(HelpPageKey, "de ayuda");
        return Level::Benign;
    case Do::Exit:
        post(ui::EVENT::CloseWindow);
        return Level::Benign;
    case Do::AfterParameters: {
        call(e->procedure);
        common::readCompanyRow();
        if (GLO.IMPFISCAL != 0) {
            unhide(116);
            unhide(117);
        } else {
            hide(116);
            hide(117);
        }
        buildMessageLine();
        display();
        return AplicaAccesos();
    }
    case Do::AfterUsers:
        call(e->procedure);
        if (!GLO.CODUSER.empty()) return AplicaAccesos();
        return Level::Benign;
    case Do::FormatsDesigner:
        if (BorraMenuReportes() == Level::Benign) call(e->procedure);
        return Level::Benign;
    case Do::Denominations:
        common::DENOMINACION(0);
        return Level::Benign;
    case Do::OpenCash:
        if (common::APERTURARCERRARCAJA("APE", GLO.CODUSER.str()) != 0) common::CONTENIDOAPERTURACIERRECAJA(0);
        return Level::Benign;
    case Do::MonthClose:
        buildMessageLine(MessageLine::MonthClose);
        display();
        call(e->procedure);
        return Level::Benign;
    case Do::FiscalX:
        fiscalReport('X');
        return Level::Benign;
    case Do::FiscalZ:
        fiscalReport('Z');
        return Level::Benign;
    case Do::ExportAdmin: {
        const int answer = ui::message("FASE I ¿Desea generar el texto para exportación al sistema Vireo Enterprise©.?",
                                       "Mensaje de Confirmación", core::Icon::Question,
                                       {core::ButtonYes, core::ButtonNo}, 2);
        if (answer == 1) {
            const long level = call("GeneraTextoAdmin");
            if (level == 0) call("EjecutaFaseII");
            return static_cast<int>(level);
        }
        if (answer == 2) call("EjecutaFaseII");
        return Level::Benign;
    }
    case Do::ExportContab:
        if (ui::confirm("¿Desea generar el texto para contabilización al sistema Vireo Enterprise©.?",
                        "Mensaje de Confirmación", false))
            return static_cast<int>(call("GeneraTextoContab"));
        return Level::Benign;
    case Do::NewThread: {
        const std::string procedure = e->procedure;
        // a window that is not part of this installation says so here: on a thread of its own it
        // would have nowhere to say it
        if (services::isStandIn(procedure)) services::call(procedure);
        else services::startThread([procedure] { services::call(procedure); });
        return Level::Benign;
    }
    case Do::ProductInformation:
        openPage(ProductPageKey, "de información del producto");
        return Level::Benign;
    case Do::None:
    case Do::CloseDisplayFirst:
        if (e->procedure) call(e->procedure);
        return Level::Benign;
    }
    return Level::Benign;
}

// Opens the web page a key of "Sistemas" names in the default browser, or says that none is set.
void Main_Administrativo::openPage(const char* key, const std::string& what) {
    const std::string page = common::readSetting(common::settingsFile(), common::SectionSistemas, key, "");
    if (page.find_first_not_of(' ') == std::string::npos) {
        ui::notice("No se ha indicado la dirección de la página " + what + " (clave " + key + " de Telmaris.ini).");
        return;
    }
    services::AbreDocumento(page);
}

int Main_Administrativo::runReportItem(int control) {
    const int nivelpe = reportItems_.at(control);
    std::stable_sort(reportQueue.begin(), reportQueue.end(),
                     [](const auto& a, const auto& b) { return a.NIVELPE < b.NIVELPE; });
    const auto it = std::find_if(reportQueue.begin(), reportQueue.end(),
                                 [nivelpe](const auto& r) { return r.NIVELPE == nivelpe; });
    if (it == reportQueue.end()) return Level::Benign;
    auto& FRB = services::FRB();
    FRB.REPORTSEARCHPATH = GLO.RUTAREPORTES.str().substr(0, 128);
    FRB.REPORTFILENAME = it->NOMRPTLARGO.substr(0, 80);
    FRB.REPORTEDITACTION = 0;
    common::PROCESOS(std::to_string(it->NIVELM));
    return Level::Benign;
}

void Main_Administrativo::fiscalReport(char kind) {
    if (common::readCompanyRow() != Level::Benign) {
        ui::error("Error: leyendo archivo de parametros. Error: " + common::tableErrorText(data::file(ParameML)));
        return;
    }
    auto& CFI = data::record(ConfigFiscal);
    data::file(ConfigFiscal).clear();
    CFI.CODIGO = "1";
    if (data::Access(ConfigFiscal).FetchQuiet("KEYCFI01") != Level::Benign) {
        ui::error(std::string("Error: leyendo archivo de configuracion fiscal para reporte ") + kind + ". Error: " +
                  common::tableErrorText(data::file(ConfigFiscal)));
        return;
    }
    // The serial goes into a line of fields separated by bars and ended by a carriage return: a
    // bar or a control character in it would hand the printer other fields than the stored ones.
    if (!fiscalSerialFits(CFI.SERIALIMP.raw())) {
        ui::error("El serial de la impresora fiscal contiene caracteres no válidos (una barra o un carácter de "
                  "control).|Corríjalo en los parámetros de la estación.");
        return;
    }
    {
        common::WaitMessage wait(std::string("Un momento por favor procesando reporte ") + kind,
                                 kind == 'Z' ? "Este proceso puede demorar, aun despues de imprimir....." : "");
        fiscalResult_ = services::_IfReportesFiscales(fiscalRequestLine(CFI, kind, DCT.PAISINSTALACION.str()));
    }
    // A report the printer refused says so: a day close that did not happen must never look done.
    if (const auto refusal = fiscalRefusal(fiscalResult_))
        ui::error(std::string("El reporte ") + kind + " de la impresora fiscal no se realizó." +
                  (refusal->empty() ? std::string() : "|" + *refusal));
}

void Main_Administrativo::displayCommand(const core::Decimal& amount, const std::string& message) {
    displayAmount = amount;
    displayMessage = message.substr(0, 40);
    if (GLO.VISOR != 1) return;
    services::runReporting(DisplayProgram, {displayCommandLine(displayAmount, GLO.PUERTOVISOR.str(), displayMessage,
                                                               DCT.VISORCOMAPUNTO == 1)});
}

void Main_Administrativo::closeDisplay() {
    if (GLO.VISOR != 1) return;
    if (DCT.VISORCOMAPUNTO == 0) displayCommand(0, "");
    if (DCT.VISORCOMAPUNTO == 0 || DCT.VISORCOMAPUNTO == 1) displayCommand(0, "* CAJA CERRADA *");
}

}  // namespace calvento
