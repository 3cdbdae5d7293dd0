// The importer's main window and its menu routine.
#include "importer/Main_Administrativo.h"

#include <vector>

#include "common/Globals.h"
#include "common/RuntimeTexts.h"
#include "importer/ActualizaDocumentos.h"
#include "importer/FocusHighlight.h"
#include "importer/ImportaEntidadesGeo.h"
#include "importer/ImportaTexto.h"
#include "importer/Texts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/core/Threads.h"
#include "platform/data/Dictionary.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/ReportFormatter.h"
#include "platform/ui/Messages.h"

namespace sefrandel {
namespace {

// The tables the window opens through their relation objects, in order; the marked ones open the
// tables related to them too.
const std::vector<data::OpenTables::Entry>& relatedTables() {
    static const std::vector<data::OpenTables::Entry> t = {
        {"Almacen", false},        {"Ampliada", true},        {"Bancos", true},          {"Beneficiarios", false},
        {"CajaD", false},          {"CajaH", true},           {"CentrosCostos", false},  {"ConceptosRet", false},
        {"ConfigFactElec", false}, {"EntidadGeo1", true},     {"FormaSeniat", false},    {"Grupos", false},
        {"HisResumen", false},     {"Lineas", false},         {"Observaciones", false},  {"ParameML", false},
        {"TlMenRpt", false},       {"SecUsuML", false},       {"TEMPDETMOV", false},     {"TEMPDETSERIALES1", false},
        {"TEMPGIROS", false},      {"TEMPRESOP", false},      {"TEMPULTDOCUMENTO", false}, {"TEMPVENCIDOS", false},
        {"TipTran", false},        {"TiposDevolucion", false}, {"TiposMoneda", false},   {"TiposTar", false},
        {"Zonas", false},
    };
    return t;
}

// ... and the tables it declares it uses through their access objects.
const std::vector<const char*>& usedTables() {
    static const std::vector<const char*> t = {
        "Vendedores", "DepartML",  "CpdocuML", "DetMovML",   "InventIm",           "ProCliML",   "Seriales",
        "TEMPDETSERIALES", "TEMPSERIALESPRO", "Conbanco", "DetSeriales", "Movbanco", "InventML", "Cuentas",
        "SaldoBancos", "ProPro",   "HisNotas", "HisPro",     "HisProCLi",          "Servidores", "CajaM",
        "Atributos", "AtributosxProducto", "TabDetalle", "TabHeader", "TEMPCPDOCU", "EntidadGeo2", "EntidadGeo3",
    };
    return t;
}

}  // namespace

// The first end() closes the ?PROCESOS menu and the second closes the menu bar. The five status
// zone widths give zones 4 and 5 to showStatus for the date and the clock.
Main_Administrativo::Main_Administrativo() : ui::WindowManager(texts::MainTitle(), 420, 240), highlight_(*this) {
    window.icon(std::string(texts::ProgramIcon));
    window.menuBar("?MENUBAR1");
    window.menu("?PROCESOS", std::string(texts::MenuProcesos));
    window.item("?FASEI", texts::ItemFaseI());
    window.item("?FASEII", texts::ItemFaseII());
    window.item("?SEPARADOR1", "");
    window.item("?ACTUALIZAR", std::string(texts::ItemActualizar));
    window.item("?SEPARADOR2", "");
    window.item("?SALIR", std::string(texts::ItemSalir)).tip(std::string(texts::ItemSalirTip));
    window.end();
    window.end();
    window.button("?BUTTON1", std::string(texts::GeoButton)).at(10, 10, 60, 16);
    window.statusZones({120, 80, 80, 140, 60});
}

int Main_Administrativo::openTables() {
    // A table that cannot be opened or created has had its fatal message: the program ends, and
    // the tables opened so far are closed again.
    if (tables_.openAll(relatedTables()) != core::Benign) return core::Fatal;
    // Each used table is declared only after every related table has opened. The first label that
    // fails stops the loop, and Init then closes whatever tables_ holds.
    for (const char* label : usedTables()) {
        if (data::OpenTables::use(label) != core::Benign) return core::Fatal;
    }
    return core::Benign;
}

void Main_Administrativo::closeTables() {
    tables_.close();
}

// The steps run in order: the base Init, the first field, the main thread number, then the tables.
// If any table fails, opened_ stays false, so RunMain_Administrativo reports the failure.
int Main_Administrativo::Init() {
    procedureName("Main_Administrativo");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    window.firstField("?BUTTON1");
    common::GLO.MAINTHREADNO = core::threadNumber();
    // closeTables is needed here because Kill is not what closes the tables on this path.
    if (openTables() != core::Benign) {
        closeTables();
        return core::Fatal;
    }
    Open();
    opened_ = true;
    // F10 is registered as an alert key so that it reaches TakeEvent as an AlertKey event instead
    // of being consumed by the window.
    window.alert(ui::F10Key);
    initImporterHighlight(highlight_);
    return core::Benign;
}

// The base Kill runs first and its result is what gets returned. The tables close afterwards
// whatever that result was.
int Main_Administrativo::Kill() {
    const int rc = ui::WindowManager::Kill();
    closeTables();
    return rc;
}

void Main_Administrativo::Ask() {
    // The clock is refreshed at least every second.
    if (window.timer() < 1 || window.timer() > 100) window.timer(100);
    showStatus();
    ui::WindowManager::Ask();
}

void Main_Administrativo::showStatus() {
    const std::int32_t today = core::today();
    // The date goes in zone 4 and the clock in zone 5. refresh() then repaints them.
    window.status(4, common::statusBarDate(today, common::DCT.LANGUAGE == 1));
    window.status(5, core::format(std::to_string(core::clockNow()), "@T3"));
    refresh();
}

int Main_Administrativo::TakeEvent() {
    // F10 is turned into an accepted ?SALIR, so it takes the same path as choosing the exit item.
    if (event() == ui::EVENT::AlertKey && keyCode() == ui::F10Key) {
        post(ui::EVENT::Accepted, "?SALIR");
        return core::Benign;
    }
    return ui::WindowManager::TakeEvent();
}

int Main_Administrativo::TakeWindowEvent() {
    // The base handler always runs first. Its level is returned unless the close is held back with
    // Notify.
    const int level = ui::WindowManager::TakeWindowEvent();
    switch (event()) {
    case ui::EVENT::CloseWindow:
        // The report formatter's desktop runs: it is asked to close down, the window stays.
        if (services::CloseDownReportDesktop()) return core::Notify;
        break;
    case ui::EVENT::Timer:
        showStatus();
        break;
    default:
        break;
    }
    return level;
}

int Main_Administrativo::TakeAccepted() {
    // The menu routine runs before the base handler. The geographic import for ?BUTTON1 runs after
    // it.
    const int control = field();
    MenuProcesos(control);
    const int rc = ui::WindowManager::TakeAccepted();
    if (control == feq("?BUTTON1")) ImportaEntidadesGeo();
    return rc;
}

void Main_Administrativo::MenuProcesos(int control) {
    if (control == feq("?FASEI")) {
        // The converter runs on its own; the window does not wait for it.
        services::runReporting(std::string(texts::Converter));
        display();
    } else if (control == feq("?FASEII")) {
        // The message lists Yes and then No, and only an answer of 1, the first button, starts the
        // import.
        const int answer = ui::message(texts::ConfirmImport(), std::string(texts::ConfirmCaption), core::Icon::Question,
                                       {core::ButtonYes, core::ButtonNo}, 2);
        if (answer == 1) ImportaTexto();
    } else if (control == feq("?ACTUALIZAR")) {
        ActualizaDocumentos();
    } else if (control == feq("?SALIR")) {
        // Exit posts CloseWindow instead of closing directly. The close then goes through
        // TakeWindowEvent, where a running report desktop can keep the window open.
        post(ui::EVENT::CloseWindow);
    }
}

bool RunMain_Administrativo() {
    // Run goes through Init, the event loop and Kill. The window is still in scope afterwards, so
    // opened() can be read.
    Main_Administrativo w;
    w.Run();
    return w.opened();
}

}  // namespace sefrandel
