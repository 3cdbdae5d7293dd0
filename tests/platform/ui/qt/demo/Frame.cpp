// The demo frame: its declaration, menu choices, hot keys and clock.
#include "tests/platform/ui/qt/demo/Frame.h"

#include <ctime>

#include "platform/ui/Messages.h"
#include "platform/ui/Process.h"
#include "tests/platform/ui/qt/demo/SignIn.h"
#include "tests/platform/ui/qt/demo/Zones.h"

namespace demo {

using namespace ui;

namespace {

// A pass over the zones that counts the active ones.
class ZonePass : public ProcessManager {
public:
    // Keeps its own reference to the table so TakeRecord can look at table_.rec for each record
    // the pass hands it.
    ZonePass(ZoneTable& t) : ProcessManager(t, "Revisión de zonas"), table_(t) {}
    int TakeRecord() override {
        // If the pass reads all 240 default rows, the 34 whose codes are multiples of 7 are
        // inactive, so active ends at 206.
        if (table_.rec.active) ++active;
        return Level::Benign;
    }
    long active = 0;

private:
    ZoneTable& table_;
};

// Indexed by tm_mon, which runs 0 to 11, so January is Months[0].
const char* const Months[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

}  // namespace

// menu() and toolbar() open a level that end() closes, so ?CLAVES, ?SEP:1 and ?ZONAS sit in the
// ?CONFIGURADOR submenu, while ?SEP:2 onward belong to ?ARCHIVOS again.
Frame::Frame() : WindowManager("Menu Administrativo", 520, 250) {
    window.font("Segoe UI").icon("..\\Imagenes\\ravico2.ico");
    window.menuBar("?MENUBAR1");
    window.menu("?ARCHIVOS", "&Datos generales");
    window.menu("?CONFIGURADOR", "&Configuración");
    window.item("?CLAVES", "&Usuarios");
    window.item("?SEP:1", "");
    window.item("?ZONAS", "&Zonas");
    window.end();
    window.item("?SEP:2", "");
    // This item shows its key with spaces rather than a tab; the F3 key itself only works through
    // the alert and onKey in Init.
    window.item("?PROVEEDORES", "Pro&veedores      [F3]");
    window.item("?CLIENTES", "C&lientes\tF2");
    window.item("?SEP:3", "");
    window.item("?EXIT", "&Salir\tF10");
    window.end();
    window.menu("?TRANSACCIONES", "&Movimientos");
    window.menu("?TRANSACCIONESVENTAS", "&Ventas");
    window.item("?TRANSACCIONESFACTURACION", "&Facturación\tF5");
    window.item("?TRANSACCIONESPRESUPUESTO", "E&mitir Cotizaciones\tF11");
    window.end();
    window.item("?PROCESO", "&Revisión de zonas");
    window.end();
    window.menu("?REPORTES", "&Reportes");
    window.end();
    window.menu("?AYUDA", "A&yuda");
    window.item("?ACERCADE", "&Acerca de...");
    window.end();
    // This last end() closes the menu bar opened by menuBar().
    window.end();

    window.toolbar("?TOOLBAR1").at(0, 0, 520, 36);
    window.button("?TBCLIENTES", "Clientes").at(4, 3, 46, 28).tip("Clientes [F2]");
    window.button("?TBFACTURA", "Facturar").at(52, 3, 46, 28).tip("Facturación [F5]");
    window.button("?TBZONAS", "Zonas").at(100, 3, 46, 28).tip("Zonas de venta");
    window.string("?STRING7", "tivral telmaris administrativo ")
        .at(160, 4, 200, 14)
        .font("Segoe UI", 14, rgb(31, 73, 125), FontBold);
    // clock() writes date_ and time_, and these strings show them after its display().
    window.string("?LOC:FECHAMENU", "@s40", date_).at(160, 21, 90, 10);
    window.string("?LOC:HORAMENU", "@s19", time_).at(252, 21, 60, 10);
    window.end();

    window.box("?BOX1").at(8, 8, 380, 52).backColor(rgb(255, 255, 255)).fontColor(rgb(160, 170, 190));
    window.string("?STRING5", "Cliente:").at(16, 14, 40, 10);
    window.string("?PAR:NOMBRE", "@s60", company_).at(60, 13, 300, 12).font("Arial", 11, NoColor, FontBold);
    window.string("?STRING5:2", "Doc.Fiscal:").at(16, 28, 44, 10);
    window.string("?PAR:NUMFISCAL", "@s30", fiscal_).at(60, 28, 140, 10);
    window.string("?LOC:MENSAJEMENU", "@s254", message_).at(16, 42, 360, 10).fontColor(rgb(0, 90, 0));
    window.image("?IMAGE1", "..\\Imagenes\\FlechaLeft.png").at(8, 200, 32, 32);
    window.region("?PANEL1").at(8, 200, 32, 32).tip("Salir");
    // Three zones: Init puts the user in zone 1, and clock() puts the date in zone 2 and the time
    // in zone 3.
    window.statusZones({-1, 70, 60});
}

int Frame::Init() {
    procedureName("Main_Demo");
    // A nonzero code from the base Init is returned at once, before Open, so the frame is neither
    // opened nor given its handlers.
    if (int rc = WindowManager::Init()) return rc;
    Open();
    // Each tick runs the onTimer handler, which calls clock(); TakeEvent keeps these ticks out of
    // the log.
    window.timer(100);
    // The function keys are alerted here so that the onKey handlers below receive them.
    alert(F2Key);
    alert(F3Key);
    alert(F5Key);
    alert(F10Key);
    alert(F11Key);
    // The reports menu is filled when the frame opens.
    const int reports = feq("?REPORTES");
    window.create(Kind::Item, "?REPORTE:1", reports, "Ventas del día");
    window.create(Kind::Item, "?REPORTE:2", reports, "Cuentas por cobrar");
    window.create(Kind::Item, "?REPORTE:3", reports, "Existencias por almacén");
    window.status(1, "Usuario: " + user);
    message_ = "Moneda: Bolívares - Venezuela";
    clock();

    onAccepted("?CLAVES", [this] { signIn(); });
    onAccepted("?ZONAS", [this] { browseZones(); });
    onAccepted("?TBZONAS", [this] { browseZones(); });
    onAccepted("?CLIENTES", [this] { choose("Clientes"); });
    onAccepted("?TBCLIENTES", [this] { choose("Clientes"); });
    onAccepted("?PROVEEDORES", [this] { choose("Proveedores"); });
    onAccepted("?TRANSACCIONESFACTURACION", [this] { choose("Facturación"); });
    onAccepted("?TBFACTURA", [this] { choose("Facturación"); });
    onAccepted("?TRANSACCIONESPRESUPUESTO", [this] { choose("Cotizaciones"); });
    onAccepted("?PROCESO", [this] { passOverZones(); });
    onAccepted("?ACERCADE", [this] {
        notice("tivral telmaris administrativo|Versión de demostración de las ventanas.", "Acerca de");
    });
    onAccepted("?EXIT", [this] { closeWith(core::RequestCompleted); });
    onAccepted("?PANEL1", [this] { closeWith(core::RequestCompleted); });
    // Each report item gets its own copy of its name, and the handler reads the item's text when
    // it fires, so ?REPORTE:2 calls choose("Cuentas por cobrar").
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "?REPORTE:" + std::to_string(i);
        onAccepted(name, [this, name] { choose(control(name).text()); });
    }
    onKey(F2Key, [this] { choose("Clientes"); });
    onKey(F3Key, [this] { choose("Proveedores"); });
    onKey(F5Key, [this] { choose("Facturación"); });
    onKey(F11Key, [this] { choose("Cotizaciones"); });
    onKey(F10Key, [this] { closeWith(core::RequestCompleted); });
    onTimer([this] { clock(); });
    // Returns Notify when the person declines the confirmation and Benign when they accept; the
    // tour's last dialog is this confirmation.
    onClose([this] {
        if (!confirm("¿Desea salir del sistema?")) return Level::Notify;
        return Level::Benign;
    });
    return Level::Benign;
}

int Frame::TakeEvent() {
    // The event is logged before the base class dispatches it, so the log keeps arrival order even
    // when a handler opens another window.
    log.take(*this);
    return WindowManager::TakeEvent();
}

void Frame::clock() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char hm[16];
    // The hour goes to 12-hour form: hour 0 prints "12" with AM, 12 prints "12" with PM, and 13:05
    // prints "01:05PM".
    std::snprintf(hm, sizeof hm, "%02d:%02d%s", t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, t.tm_min,
                  t.tm_hour < 12 ? "AM" : "PM");
    // tm_year counts from 1900, hence the addition.
    date_ = std::to_string(t.tm_mday) + " " + Months[t.tm_mon] + " " + std::to_string(t.tm_year + 1900);
    time_ = hm;
    window.status(2, date_);
    window.status(3, time_);
    display();
}

void Frame::choose(const std::string& what) {
    lastChoice = what;
    message_ = "Opción elegida: " + what;
    display();
}

void Frame::signIn() {
    SignIn dialog;
    dialog.Run();
    // Only result 1 changes the user; a cancel, or the fifth wrong password, leaves the frame's
    // user as it was.
    if (dialog.result == 1) {
        user = dialog.user;
        window.status(1, "Usuario: " + user);
    }
    display();
}

void Frame::browseZones() {
    // The browse works on the frame's own zones, so what it inserts, changes or deletes is still
    // there the next time the browse opens.
    Zonas_Brw browse(zones);
    browse.Run();
}

void Frame::passOverZones() {
    ZonePass pass(zones);
    pass.Run();
    // With all default rows read this gives "Zonas activas: 206 de 240".
    message_ = "Zonas activas: " + std::to_string(pass.active) + " de " + std::to_string(pass.recordsRead());
    display();
}

}  // namespace demo
