// Main_Administrativo: the portal's tile window.
#include "portal/Main_Administrativo.h"

#include <random>

#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/RuntimeTexts.h"
#include "common/Settings.h"
#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/services/ReportFormatter.h"
#include "platform/ui/ListFormat.h"
#include "platform/ui/Messages.h"
#include "portal/CalendarioAgenda.h"
#include "portal/Credentials_MySQL.h"
#include "portal/DirectorioTLF.h"
#include "portal/EnvioSms.h"
#include "portal/Login.h"
#include "portal/PortalGlobals.h"
#include "portal/PortalHighlight.h"
#include "portal/PortalSettings.h"
#include "portal/ProgramLaunch.h"
#include "portal/Seeding.h"
#include "portal/Usuarios.h"

namespace ordanel {

using common::DCT;
using common::GLO;

namespace {

// The Alt+U key code. Init registers it as an alert, so the key reaches TakeWindowEvent as an
// AlertKey event, where it starts a change of user just as the ?CAMBIOUSUARIO button does.
constexpr int AltU = ui::Alt(ui::charKey('U'));

// These are the six controls of the accounting tile: picture, heading, three module captions and
// the » button. MuestraContabilidad and OcultaContabilidad show or hide them together, so the ids
// must match those declared in declareWindow.
const char* const kAccountingTile[] = {"?IMAGECONTABILIDAD", "?STRING23:2", "?STRING24:12", "?STRING24:13",
                                       "?STRING24:14", "?BUTTON62"};
// These are the six controls of the payroll tile, shown or hidden together by MuestraNomina and
// OcultaNomina according to the user's payroll right.
const char* const kPayrollTile[] = {"?IMAGENOMINA", "?STRING23:3", "?STRING24:15", "?STRING24:16", "?STRING24:17",
                                    "?BUTTON3"};

// The tables the window opens through their relation objects, in the order it opens them; the
// payroll users' rights open with their related tables.
const std::vector<data::OpenTables::Entry> kTables = {{JDCONUSU.label}, {ParameML.label}, {SecUsuML.label},
                                                      {KyNomCse.label, true}, {VarAgenda.label},
                                                      {VarDirectorio.label}};

}  // namespace

// The title and size are fixed here, and highlight_ is bound to this window. declareWindow builds
// every control before Init runs, so Init and the event handlers can address controls by id.
Main_Administrativo::Main_Administrativo() : ui::WindowManager("Tivral Ordanel", 700, 232), highlight_(*this) {
    declareWindow();
}

namespace {

// The mobile prefixes the SMS panel offers, each shown and held as its three digits.
std::string prefijosMovil() {
    // Five prefixes come first, then each inclusive range is appended. For example, {237, 249}
    // adds the 13 values 237 to 249. In all there are 5+13+3+5+9+9+9+4 = 57 items, separated by
    // "|", and numbers outside the ranges (250, 254, 260, ...) are left out.
    std::string items = "414|424|212|234|235";
    for (const auto& [from, to] : {std::pair{237, 249}, {251, 253}, {255, 259}, {261, 269}, {271, 279}, {281, 289},
                                   {291, 294}})
        for (int p = from; p <= to; ++p) items += "|" + std::to_string(p);
    return items;
}

}  // namespace

// The tiles lie in three columns on the left; the open panel (agenda, contacts or text message)
// takes the right of the window.
void Main_Administrativo::declareWindow() {
    // The company name and fiscal number strings are bound to this record buffer's fields, so they
    // show whatever the buffer holds at each display. RecargaParametros refills it.
    auto& PAR = data::record(ParameML);
    // The 100 timer drives the Timer events that timerTick handles. timerTick writes the date and
    // time into the fourth and fifth of these five status zones.
    window.icon("..\\Imagenes\\Calvento.ico").timer(100).statusZones({120, 120, 80, 120, 50});
    window.button("?BUTTON61", "SMS").at(660, 4, 32, 12);
    window.string("?STRING46", "tivral ordanel").at(8, 4, 120, 12);

    // the administrative tile
    window.image("?IMAGEADMINISTRATIVO", "..\\Imagenes\\Administrativo.png").at(8, 22, 110, 94);
    window.string("?STRING23", "Administrativo").at(12, 26, 104, 10);
    const char* modules[] = {"clientes", "ventas", "cuentas por cobrar", "proveedores", "compras",
                             "cuentas por pagar", "productos y servicios", "bancos"};
    const char* moduleControls[] = {"?STRING24", "?STRING24:2", "?STRING24:3", "?STRING24:4",
                                    "?STRING24:5", "?STRING24:6", "?STRING24:7", "?STRING24:8"};
    // Each module caption sits 8 units below the previous one: i=0 at y 38, i=7 at y 94. The ids
    // pair with modules by index, and AplicaAccesos and TraduceIngles address the same ids.
    for (int i = 0; i < 8; ++i) window.string(moduleControls[i], modules[i]).at(12, 38 + 8 * i, 104, 8);
    window.button("?BUTTON2", "»").tip("Administrativo").at(84, 102, 30, 12);

    // the accounting tile
    window.image("?IMAGECONTABILIDAD", "..\\Imagenes\\Contabilidad.png").at(122, 22, 110, 94);
    window.string("?STRING23:2", "Contabilidad").at(126, 26, 104, 10);
    window.string("?STRING24:12", "cuentas").at(126, 38, 104, 8);
    window.string("?STRING24:13", "comprobantes").at(126, 46, 104, 8);
    window.string("?STRING24:14", "informes financieros").at(126, 54, 104, 8);
    window.button("?BUTTON62", "»").tip("Contabilidad").at(198, 102, 30, 12);

    // the payroll tile
    window.image("?IMAGENOMINA", "..\\Imagenes\\Nomina.png").at(236, 22, 110, 94);
    window.string("?STRING23:3", "Planilla / Nómina").at(240, 26, 104, 10);
    window.string("?STRING24:15", "colaboradores").at(240, 38, 104, 8);
    window.string("?STRING24:16", "conceptos").at(240, 46, 104, 8);
    window.string("?STRING24:17", "pagos").at(240, 54, 104, 8);
    window.button("?BUTTON3", "»").tip("Planilla / Nómina").at(312, 102, 30, 12);

    // the users tile
    window.image("?IMAGEUSUARIOS", "..\\Imagenes\\Usuarios.png").at(8, 120, 110, 62);
    window.string("?STRING24:9", "Usuarios").at(12, 124, 104, 10);
    window.string("?STRING24:10", "accesos a los sistemas").at(12, 136, 104, 8);
    window.button("?BUTTON4", "»").tip("Usuarios").at(84, 168, 30, 12);

    // the agenda tile
    window.image("?IMAGEAGENDA", "..\\Imagenes\\Agenda.png").at(122, 120, 110, 62);
    window.string("?STRING24:11", "Agenda").at(126, 124, 104, 10);
    window.string("?STRING15", "usuario:").at(126, 136, 30, 8);
    window.string("?LOC:USUARIO", "@s20", USUARIO).at(158, 136, 72, 8);
    window.string("?STRING15:2", "fecha:").at(126, 144, 30, 8);
    window.string("?LOC:FECHA", "@s19", FECHA).at(158, 144, 72, 8);
    window.string("?STRING15:3", "hora:").at(126, 152, 30, 8);
    window.string("?LOC:HORA", "@s19", HORA).at(158, 152, 72, 8);
    window.button("?BUTTON54", "»").tip("Agenda").at(198, 168, 30, 12);

    // the contacts tile
    window.image("?IMAGCONTACTOS", "..\\Imagenes\\Contactos.png").at(236, 120, 110, 62);
    window.string("?STRING26", "Contactos").at(240, 124, 104, 10);
    window.string("?STRING15:4", "usuario:").at(240, 136, 30, 8);
    window.string("?LOC:USUARIO:2", "@s20", USUARIO2).at(272, 136, 72, 8);
    window.button("?BUTTON55", "»").tip("Contactos").at(312, 168, 30, 12);

    window.string("?STRING12", "Cliente:").at(8, 188, 48, 10);
    window.string("?PAR:NOMBRE", "@s60", PAR.NOMBRE).at(58, 188, 240, 10);
    window.button("?BUTTON64", "<").hide().at(354, 188, 14, 12);

    // the agenda panel
    window.group("?GROUP4").hide().at(354, 22, 338, 162);
    window.prompt("?LOC:MONTH:PROMPT", "Mes").at(358, 26, 24, 10);  // room for "Month"
    window.button("?PREVMONTH", "<").at(382, 26, 10, 10);
    window.spin("?LOC:MONTH", "@n2", MONTH, 1, 12).at(393, 26, 22, 10);
    window.button("?NEXTMONTH", ">").at(416, 26, 10, 10);
    window.prompt("?LOC:YEAR:PROMPT", "Año").at(430, 26, 16, 10);
    window.button("?PREVYEAR", "<").at(446, 26, 10, 10);
    window.spin("?LOC:YEAR", "@n_4", YEAR, 1900, 9999).at(457, 26, 30, 10);
    window.button("?NEXTYEAR", ">").at(488, 26, 10, 10);
    const char* days[] = {"?STRDOM", "?STRLUN", "?STRMAR", "?STRMIE", "?STRJUE", "?STRVIE", "?STRSAB"};
    const char* dayTexts[] = {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sáb"};
    for (int i = 0; i < 7; ++i) window.string(days[i], dayTexts[i]).at(358 + 21 * i, 40, 19, 8);
    // The 42 day buttons form 6 rows of 7. Button i goes in column (i-1)%7 and row (i-1)/7; for
    // example, button 9 is in column 1, row 1, at x 379, y 64.
    for (int i = 1; i <= 42; ++i)
        window.button("?CH_BUTTON" + std::to_string(i), "").at(358 + 21 * ((i - 1) % 7), 50 + 14 * ((i - 1) / 7), 19, 12);
    window.list("?LIST").at(508, 26, 180, 122);
    window.button("?INSERT", "Agregar").at(508, 152, 52, 12);
    window.button("?CHANGE", "Modificar").at(564, 152, 52, 12);
    window.button("?DELETE", "Eliminar").at(620, 152, 52, 12);
    window.end();

    // the contacts panel
    window.group("?GROUP5").hide().at(354, 22, 338, 162);
    window.prompt("?VARDI:NOMBREDIR:PROMPT", "&Buscar:").at(358, 26, 30, 10);
    window.entry("?VARDI:NOMBREDIR", "@s60", NOMBREDIR).at(390, 26, 200, 10);
    window.list("?LIST:2").at(358, 40, 330, 108);
    window.button("?INSERT:2", "Agregar").at(508, 152, 52, 12);
    window.button("?CHANGE:2", "Modificar").at(564, 152, 52, 12);
    window.button("?DELETE:2", "Eliminar").at(620, 152, 52, 12);
    window.end();

    // the text message panel; the account is the signed-in user's, kept apart from the users table
    window.group("?GROUP6").hide().at(354, 22, 338, 162);
    window.prompt("?SEC:USUARIO_SMS:PROMPT", "Usuario SMS:").at(358, 28, 56, 10);
    window.entry("?SEC:USUARIO_SMS", "@s20", USUARIO_SMS).at(416, 28, 90, 10);
    window.prompt("?SEC:CLAVE_SMS:PROMPT", "Clave SMS:").at(512, 28, 46, 10);
    // password() masks what is typed into the SMS password entry.
    window.entry("?SEC:CLAVE_SMS", "@s20", CLAVE_SMS).password().at(560, 28, 90, 10);
    window.prompt("?PROMPT9", "Enviar a...").at(358, 44, 60, 10);
    window.prompt("?LOC:PREFIJO_MOVIL:PROMPT", "Prefijo movil:").at(358, 58, 56, 10);
    // Each item is three digits, which fits the five-character PREFIJO_MOVIL. The SMS button
    // resets the value to "414" each time the panel opens.
    window.dropList("?LOC:PREFIJO_MOVIL", PREFIJO_MOVIL, prefijosMovil()).at(416, 58, 40, 10);
    window.prompt("?LOC:NUMERO_MOVIL:PROMPT", "Numero movil:").at(462, 58, 56, 10);
    window.entry("?LOC:NUMERO_MOVIL", "@s19", NUMERO_MOVIL).at(520, 58, 84, 10);
    window.prompt("?LOG:TEXTO_SMS:PROMPT", "Texto SMS:").at(358, 74, 56, 10);
    window.text("?LOG:TEXTO_SMS", TEXTO_SMS).at(416, 74, 272, 56);
    window.button("?BUTTON60", "Limpiar").at(580, 152, 52, 12);
    window.button("?BUTTON59", "Enviar").at(636, 152, 52, 12);
    window.end();

    window.string("?STRING12:2", "Doc.Fiscal:").at(8, 200, 48, 10);  // room for "SSN/ITIN/EIN:"
    window.string("?PAR:NUMFISCAL", "@s30", PAR.NUMFISCAL).at(58, 200, 120, 10);
    window.string("?STRING45", "Versión:").at(200, 200, 34, 10);
    window.string("?LOC:VERSION", "@s26", VERSION).at(236, 200, 104, 10);
    window.image("?IMAGE1", "..\\Imagenes\\Salir.png").at(652, 206, 20, 20);
    // the exit shows its name, so that it can be found without its picture
    window.region("?PANEL1").text("Salir").tip("Salir").at(652, 206, 40, 20);
    // The frame is 2 units larger on each side than the panel groups. showPanel shows it and
    // closePanels hides it again.
    window.box("?BOX1").hide().at(352, 20, 342, 166);
    // the change of user (Alt+U) has a button of its own
    window.button("?CAMBIOUSUARIO", "Cambiar usuario (Alt+U)").at(540, 210, 100, 14);
}

int Main_Administrativo::Init() {
    // Missing database settings are asked before anything else; the start goes on whatever the
    // user does there.
    if (FaltanCredenciales()) RunCredentials_MySQL();
    procedureName("Main_Administrativo");
    // A non-Benign result from the base Init is passed on unchanged, before any table is opened.
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    core::GLOBALREQUEST = 0;
    core::GLOBALRESPONSE = 0;
    {
        // Seeding from random_device gives DCT.NUMERO a value from 1 to 10 inclusive that can
        // differ on each start.
        std::random_device seed;
        std::mt19937 generator(seed());
        DCT.NUMERO = std::uniform_int_distribution<int>(1, 10)(generator);
    }

    // Tables open in kTables order. On failure tablesFailed is set, which is the only way
    // RunMain_Administrativo returns false.
    if (tables_.openAll(kTables) != core::Benign) {
        // the opens made so far are undone; the error manager has said why
        tablesFailed = true;
        response(3);
        return core::Fatal;
    }
    // KyNomSec is prepared only after every table in kTables has opened.
    data::Access(KyNomSec).PrepareUse(data::UseTypeUses);

    const std::string pais =
        common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::Pais, common::MissingKey);
    // Only the first five characters of the country setting are kept; a shorter value is kept
    // whole.
    DCT.PAISINSTALACION = pais.substr(0, 5);

    // Seeding runs with the tables open and before the sign-in. A failure here ends the start with
    // response 3 but leaves tablesFailed false.
    if (SeedEmptyDatabase() != core::Benign) {
        response(3);
        return core::Fatal;
    }
    VERSION = DCT.VERSION.str() + DCT.VERSIONBETA.str();

    // The sign-in runs before the window opens, so a failed sign-in ends the portal without the
    // window ever being shown.
    if (RunLogin() == 0) {
        // nobody signed in: the window never opens and the portal ends
        response(3);
        return core::Fatal;
    }
    USUARIO = GLO.CODUSER.str();

    // A FECHAAGENDA of 0 means no agenda date is set, so today is used. The month and year spins
    // then start from that date.
    if (PORTAL.FECHAAGENDA == 0) PORTAL.FECHAAGENDA = core::today();
    const core::Ymd agenda = core::ymdFromDate(PORTAL.FECHAAGENDA);
    // A month of 1-12 fits the byte. The year spin's range of 1900-9999 fits the 16-bit field.
    MONTH = static_cast<std::uint8_t>(agenda.month);
    YEAR = static_cast<std::int16_t>(agenda.year);
    // The contacts, agenda and SMS handlers are attached before Open. agenda_ is kept because the
    // OpenWindow event calls its AvisosAgenda.
    AttachDirectorioTLF(*this);
    agenda_ = AttachCalendarioAgenda(*this);
    AttachEnvioSms(*this);

    Open();
    // A LANGUAGE of 1 switches the captions, day names and list columns to English.
    if (DCT.LANGUAGE == 1) TraduceIngles();
    // the window's resizer: the open panel's lists grow; the tiles and the calendar keep their places
    window.resizable();
    window.keepPlace("?STRING46", "?BUTTON55");
    window.keepPlace("?LOC:MONTH:PROMPT", "?CH_BUTTON42");
    // Without this alert, Alt+U would not reach TakeWindowEvent as an AlertKey event.
    alert(AltU);
    InitPortalHighlight(highlight_);
    return core::Benign;
}

void KeepDisplayPercent(ui::Window& w) {
    // For example, 0 and 150 both become 100, while 75 is kept.
    if (w.displayPercent() < 1 || w.displayPercent() > 100) w.displayPercent(100);
}

void Main_Administrativo::Ask() {
    KeepDisplayPercent(window);
    // FECHA and HORA are refreshed before each pass of the base Ask, so the agenda tile shows the
    // current date and time.
    FECHA = core::format(std::to_string(core::today()), "@d8");
    HORA = core::format(std::to_string(core::clockNow()), "@t3");
    display();
    ui::WindowManager::Ask();
}

int Main_Administrativo::TakeWindowEvent() {
    // The base handling runs first; any non-Benign result stops this event's own handling.
    if (int rc = ui::WindowManager::TakeWindowEvent(); rc != core::Benign) return rc;
    switch (event()) {
        case ui::EVENT::OpenWindow:
            common::loadLocaleFile(common::localeFile());  // the suite's locale texts, when it has any
            // Both the agenda and contacts tiles show the signed-in user's code.
            USUARIO = GLO.CODUSER.str();
            USUARIO2 = USUARIO;
            // Rights are applied before the company row is reloaded and the agenda reminders run.
            // A non-Benign result stops the event there.
            if (int rc = AplicaAccesos(); rc != core::Benign) return rc;
            RecargaParametros();
            display();
            // the reminders come once the user's tiles and the company are shown
            if (int rc = agenda_->AvisosAgenda(); rc != core::Benign) return rc;
            break;
        case ui::EVENT::CloseWindow:
            // the report formatter's desktop runs: it is asked to close down, the window stays
            if (services::CloseDownReportDesktop()) return core::Notify;
            break;
        case ui::EVENT::Timer:
            timerTick();
            break;
        case ui::EVENT::AlertKey:
            // Alt+U is the only alert key this window handles; other keys fall through to Benign.
            if (keyCode() == AltU) return changeOfUser();
            break;
        default:
            break;
    }
    return core::Benign;
}

void Main_Administrativo::timerTick() {
    // Today is read once here. The status date is formatted in English when LANGUAGE is 1.
    const std::int32_t today = core::today();
    window.status(4, common::statusBarDate(today, DCT.LANGUAGE == 1));
    window.status(5, core::format(std::to_string(core::clockNow()), "@t3"));
    refresh();
}

int Main_Administrativo::changeOfUser() {
    // A new sign-in replaces the user. If nobody signs in, the window closes with 3 and the portal
    // ends.
    if (RunLogin() == 0) {
        ui::warning("No seleccionó un nuevo usuario, el programa finalizará.");
        closeWith(3);
        return core::Fatal;
    }
    USUARIO = GLO.CODUSER.str();
    USUARIO2 = USUARIO;
    // Rights are re-applied so the tiles and captions follow the new user. Open panels stay as
    // they are.
    AplicaAccesos();
    display();
    return core::Benign;
}

void Main_Administrativo::RecargaParametros() {
    // a failed read leaves the shown company as it was
    common::readCompanyRow(common::CompanyRead::KeepBuffer);
    display();
}

int Main_Administrativo::AplicaAccesos() {
    auto& SEC = data::record(SecUsuML);
    SEC.CODUSER = GLO.CODUSER.str();
    // The user's row is fetched by code through KEYSEC01. When no row is found, the PORTAL flags,
    // the SMS account and the tiles all stay as they were, and the result is still Benign.
    if (data::Access(SecUsuML).FetchQuiet("KEYSEC01") != core::Benign) return core::Benign;
    // TakeAccepted reads these flags when a tile button is pressed. ACCESOUSUARIOS is not set
    // here.
    PORTAL.ACCESOADM = SEC.ACCADMYUX;
    PORTAL.ACCESONOMINA = SEC.ACCNOMYUX;
    PORTAL.ACCESOCONTAB = SEC.ACCCONTAB;
    // the text message panel offers the user's own SMS account
    USUARIO_SMS = SEC.USUARIO_SMS.str();
    CLAVE_SMS = SEC.CLAVE_SMS.str();
    if (PORTAL.ACCESOADM) enable("?BUTTON2");
    else disable("?BUTTON2");
    if (PORTAL.ACCESONOMINA) MuestraNomina();
    else OcultaNomina();
    if (PORTAL.ACCESOCONTAB) MuestraContabilidad();
    else OcultaContabilidad();
    // The administrative tile names the modules this user may use; each user sees his own,
    // also after a change of user.
    const std::pair<std::uint8_t, std::vector<const char*>> modules[] = {
        {SEC.ACCCLIENTES, {"?STRING24", "?STRING24:2"}},
        {SEC.ACCCXC, {"?STRING24:3"}},
        {SEC.ACCPROVEEDORES, {"?STRING24:4", "?STRING24:5"}},
        {SEC.ACCCXP, {"?STRING24:6"}},
        {SEC.ACCPRODUCTOS, {"?STRING24:7"}},
        {SEC.ACCBANCOS, {"?STRING24:8"}},
    };
    // A caption is shown only when its right is exactly 1. For example, ACCCLIENTES 0 or 2 hides
    // both "clientes" and "ventas".
    for (const auto& [right, captions] : modules)
        for (const char* c : captions) control(c).hide(right != 1);
    display();
    refresh();
    return core::Benign;
}

void Main_Administrativo::MuestraContabilidad() {
    // The whole tile is shown or hidden, its » button included, so a user without the right cannot
    // see it.
    for (const char* c : kAccountingTile) unhide(c);
}
void Main_Administrativo::OcultaContabilidad() {
    for (const char* c : kAccountingTile) hide(c);
}
void Main_Administrativo::MuestraNomina() {
    for (const char* c : kPayrollTile) unhide(c);
}
void Main_Administrativo::OcultaNomina() {
    for (const char* c : kPayrollTile) hide(c);
}

void Main_Administrativo::showPanel(const char* group) {
    // Groups are compared by text through string_view, not by pointer. The named group is unhidden
    // and the other two are hidden.
    for (const char* g : {"?GROUP4", "?GROUP5", "?GROUP6"}) control(g).hide(std::string_view(g) != group);
    unhide("?BUTTON64");
    unhide("?BOX1");
    refresh();
}

void Main_Administrativo::closePanels() {
    // All three panels, the frame and the back arrow are hidden, leaving only the tiles.
    for (const char* c : {"?GROUP4", "?GROUP5", "?GROUP6", "?BOX1", "?BUTTON64"}) hide(c);
    refresh();
}

int Main_Administrativo::TakeAccepted() {
    if (int rc = ui::WindowManager::TakeAccepted(); rc != core::Benign) return rc;
    if (is("?BUTTON2")) {
        // The flag is checked at the moment of pressing, so a change of user takes effect on the
        // next press.
        if (PORTAL.ACCESOADM) LanzaAdministrativo();
        else ui::notice("Ud. no tiene acceso al sistema administrativo.");
    } else if (is("?BUTTON62")) {
        if (PORTAL.ACCESOCONTAB) LanzaContabilidad();
        else ui::notice("Ud. no tiene acceso al sistema de contabilidad.");
    } else if (is("?BUTTON3")) {
        if (PORTAL.ACCESONOMINA) LanzaNomina();
        else ui::notice("Ud . no tiene acceso al sistema de nomina.");
    } else if (is("?BUTTON4")) {
        if (PORTAL.ACCESOUSUARIOS) {
            Usuarios();
        } else {
            ui::notice("Ud. no tiene acceso al mantenimiento de usuarios.", "Mensaje al Usuario");
        }
    } else if (is("?BUTTON54")) {
        showPanel("?GROUP4");
    } else if (is("?BUTTON55")) {
        showPanel("?GROUP5");
        // Focus goes to the contacts list after the panel opens.
        select("?LIST:2");
    } else if (is("?BUTTON61")) {
        // the text message panel has neither the back arrow nor the frame
        showPanel("?GROUP6");
        // showPanel has just shown the back arrow and frame, so they are hidden again here.
        hide("?BUTTON64");
        hide("?BOX1");
        PREFIJO_MOVIL = "414";
        display();
        select("?LOC:PREFIJO_MOVIL");
    } else if (is("?CAMBIOUSUARIO")) {
        return changeOfUser();
    } else if (is("?BUTTON64")) {
        closePanels();
    } else if (is("?PANEL1")) {
        // The default button is the second one (No). Only Yes, which returns 1, closes the window
        // with 3.
        if (ui::message("¿Seguro desea salir de la aplicación?", "Pregunta", core::Icon::Question,
                        {core::ButtonYes, core::ButtonNo}, 2) == 1) {
            closeWith(3);
            return core::Fatal;
        }
    }
    return core::Benign;
}

void Main_Administrativo::TraduceIngles() {
    const std::pair<const char*, const char*> captions[] = {
        {"?STRING46", "tivral ordanel"},
        {"?STRING23", "Invoice Management"}, {"?STRING24", "clients"}, {"?STRING24:2", "invoices"},
        {"?STRING24:3", "accounts receivable"}, {"?STRING24:4", "providers"}, {"?STRING24:5", "orders"},
        {"?STRING24:6", "accounts payable"}, {"?STRING24:7", "products and services"}, {"?STRING24:8", "banks"},
        {"?STRING23:2", "Financial Processes"}, {"?STRING24:12", "Bank accounts"}, {"?STRING24:13", "Vouchers"},
        {"?STRING24:14", "financial reports"},
        {"?STRING23:3", "Payroll System"}, {"?STRING24:15", "employees"}, {"?STRING24:16", "concepts"},
        {"?STRING24:17", "payments"},
        {"?STRING24:9", "Users"}, {"?STRING24:10", "System access"},
        {"?STRING24:11", "Calendar"}, {"?STRING15", "user:"}, {"?STRING15:2", "date:"}, {"?STRING15:3", "time:"},
        {"?STRING26", "Contacts"}, {"?STRING15:4", "user:"},
        {"?STRING12", "Client:"}, {"?STRING12:2", "SSN/ITIN/EIN:"}, {"?STRING45", "Version:"},
        {"?STRDOM", "Sun"}, {"?STRLUN", "Mon"}, {"?STRMAR", "Tue"}, {"?STRMIE", "Wed"}, {"?STRJUE", "Thu"},
        {"?STRVIE", "Fri"}, {"?STRSAB", "Sat"},
        {"?LOC:MONTH:PROMPT", "Month"}, {"?LOC:YEAR:PROMPT", "Year"},
    };
    // Each caption is set by its control id. Controls not listed here, such as the buttons and the
    // panel prompts, keep their Spanish text.
    for (const auto& [c, text] : captions) control(c).text(text);
    // The agenda list gets English column headings for the date and the message.
    ui::applyListFormat(control("?LIST"), "45C|_~Date~@d06b@240L(2)|_~Message~@s60@");
    // in English the contacts list shows the name alone
    ui::applyListFormat(control("?LIST:2"), "240L(2)|_~Name~C(0)@s60@");
    refresh();
}

int Main_Administrativo::Kill() {
    // The base Kill runs first, then the tables opened in Init are closed. The base result is
    // returned.
    const int rc = ui::WindowManager::Kill();
    tables_.close();
    return rc;
}

bool RunMain_Administrativo() {
    Main_Administrativo w;
    // The window's result goes to GLOBALRESPONSE. Only a failed table open returns false; a failed
    // seed or sign-in still returns true.
    core::GLOBALRESPONSE = w.Run();
    return !w.tablesFailed;
}

}  // namespace ordanel
