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

constexpr int AltU = ui::Alt(ui::charKey('U'));

// The English names of the weekdays in slots of 9 characters, Sunday first.
constexpr std::string_view kDayNames = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";

std::string dayName(std::int32_t day) {
    return std::string(core::clip(kDayNames.substr(static_cast<std::size_t>(core::weekday(day)) * 9, 9)));
}

const char* const kAccountingTile[] = {"?IMAGECONTABILIDAD", "?STRING23:2", "?STRING24:12", "?STRING24:13",
                                       "?STRING24:14", "?BUTTON62"};
const char* const kPayrollTile[] = {"?IMAGENOMINA", "?STRING23:3", "?STRING24:15", "?STRING24:16", "?STRING24:17",
                                    "?BUTTON3"};

// The tables the window opens through their relation objects, in the order it opens them; the
// payroll users' rights open with their related tables.
const std::vector<data::OpenTables::Entry> kTables = {{JDCONUSU.label}, {ParameML.label}, {SecUsuML.label},
                                                      {KyNomCse.label, true}, {VarAgenda.label},
                                                      {VarDirectorio.label}};

}  // namespace

Main_Administrativo::Main_Administrativo() : ui::WindowManager("Tivral Ordanel", 830, 240), highlight_(*this) {
    declareWindow();
}

void Main_Administrativo::declareWindow() {
    auto& PAR = data::record(ParameML);
    window.icon("..\\Imagenes\\Calvento.ico").timer(100).statusZones({120, 120, 80, 120, 50});
    window.button("?BUTTON61", "SMS").at(790, 4, 30, 12);
    window.string("?STRING46", "tivral ordanel").at(10, 4, 120, 12);

    // the administrative tile
    window.image("?IMAGEADMINISTRATIVO", "..\\Imagenes\\Administrativo.png").at(10, 24, 130, 90);
    window.string("?STRING23", "Administrativo").at(14, 28, 120, 10);
    const char* modules[] = {"clientes", "ventas", "cuentas por cobrar", "proveedores", "compras",
                             "cuentas por pagar", "productos y servicios", "bancos"};
    const char* moduleControls[] = {"?STRING24", "?STRING24:2", "?STRING24:3", "?STRING24:4",
                                    "?STRING24:5", "?STRING24:6", "?STRING24:7", "?STRING24:8"};
    for (int i = 0; i < 8; ++i) window.string(moduleControls[i], modules[i]).at(14, 40 + 8 * i, 120, 8);
    window.button("?BUTTON2", "»").tip("Administrativo").at(104, 100, 32, 12);

    // the accounting tile
    window.image("?IMAGECONTABILIDAD", "..\\Imagenes\\Contabilidad.png").at(145, 24, 130, 90);
    window.string("?STRING23:2", "Contabilidad").at(149, 28, 120, 10);
    window.string("?STRING24:12", "cuentas").at(149, 40, 120, 8);
    window.string("?STRING24:13", "comprobantes").at(149, 48, 120, 8);
    window.string("?STRING24:14", "informes financieros").at(149, 56, 120, 8);
    window.button("?BUTTON62", "»").tip("Contabilidad").at(239, 100, 32, 12);

    // the payroll tile
    window.image("?IMAGENOMINA", "..\\Imagenes\\Nomina.png").at(280, 24, 130, 90);
    window.string("?STRING23:3", "Planilla / Nómina").at(284, 28, 120, 10);
    window.string("?STRING24:15", "colaboradores").at(284, 40, 120, 8);
    window.string("?STRING24:16", "conceptos").at(284, 48, 120, 8);
    window.string("?STRING24:17", "pagos").at(284, 56, 120, 8);
    window.button("?BUTTON3", "»").tip("Planilla / Nómina").at(374, 100, 32, 12);

    // the users tile
    window.image("?IMAGEUSUARIOS", "..\\Imagenes\\Usuarios.png").at(10, 120, 130, 60);
    window.string("?STRING24:9", "Usuarios").at(14, 124, 120, 10);
    window.string("?STRING24:10", "accesos a los sistemas").at(14, 136, 120, 8);
    window.button("?BUTTON4", "»").tip("Usuarios").at(104, 166, 32, 12);

    // the agenda tile
    window.image("?IMAGEAGENDA", "..\\Imagenes\\Agenda.png").at(145, 120, 130, 60);
    window.string("?STRING24:11", "Agenda").at(149, 124, 120, 10);
    window.string("?STRING15", "usuario:").at(149, 136, 40, 8);
    window.string("?LOC:USUARIO", "@s20", USUARIO).at(190, 136, 80, 8);
    window.string("?STRING15:2", "fecha:").at(149, 144, 40, 8);
    window.string("?LOC:FECHA", "@s19", FECHA).at(190, 144, 80, 8);
    window.string("?STRING15:3", "hora:").at(149, 152, 40, 8);
    window.string("?LOC:HORA", "@s19", HORA).at(190, 152, 80, 8);
    window.button("?BUTTON54", "»").tip("Agenda").at(239, 166, 32, 12);

    // the contacts tile
    window.image("?IMAGCONTACTOS", "..\\Imagenes\\Contactos.png").at(280, 120, 130, 60);
    window.string("?STRING26", "Contactos").at(284, 124, 120, 10);
    window.string("?STRING15:4", "usuario:").at(284, 136, 40, 8);
    window.string("?LOC:USUARIO:2", "@s20", USUARIO2).at(325, 136, 80, 8);
    window.button("?BUTTON55", "»").tip("Contactos").at(374, 166, 32, 12);

    window.string("?STRING12", "Cliente:").at(10, 190, 40, 10);
    window.string("?PAR:NOMBRE", "@s60", PAR.NOMBRE).at(52, 190, 240, 10);
    window.button("?BUTTON64", "<").hide().at(420, 188, 14, 12);

    // the agenda panel
    window.group("?GROUP4").hide().at(420, 24, 400, 160);
    const char* days[] = {"?STRDOM", "?STRLUN", "?STRMAR", "?STRMIE", "?STRJUE", "?STRVIE", "?STRSAB"};
    const char* dayTexts[] = {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sáb"};
    for (int i = 0; i < 7; ++i) window.string(days[i], dayTexts[i]).at(424 + 22 * i, 40, 20, 8);
    for (int i = 1; i <= 42; ++i)
        window.button("?CH_BUTTON" + std::to_string(i), "").at(424 + 22 * ((i - 1) % 7), 50 + 14 * ((i - 1) / 7), 20, 12);
    window.prompt("?LOC:MONTH:PROMPT", "Mes").at(424, 28, 16, 10);
    window.button("?PREVMONTH", "<").at(440, 28, 10, 10);
    window.spin("?LOC:MONTH", "@n2", MONTH, 1, 12).at(451, 28, 22, 10);
    window.button("?NEXTMONTH", ">").at(474, 28, 10, 10);
    window.prompt("?LOC:YEAR:PROMPT", "Año").at(488, 28, 16, 10);
    window.button("?PREVYEAR", "<").at(504, 28, 10, 10);
    window.spin("?LOC:YEAR", "@n_4", YEAR, 1900, 9999).at(515, 28, 30, 10);
    window.button("?NEXTYEAR", ">").at(546, 28, 10, 10);
    window.list("?LIST").at(586, 28, 230, 120);
    window.button("?INSERT", "&Agregar").at(586, 152, 50, 12);
    window.button("?CHANGE", "&Cambiar").at(640, 152, 50, 12);
    window.button("?DELETE", "&Borrar").at(694, 152, 50, 12);
    window.end();

    // the contacts panel
    window.group("?GROUP5").hide().at(420, 24, 400, 160);
    window.entry("?VARDI:NOMBREDIR", "@s60", NOMBREDIR).at(424, 28, 200, 10);
    window.list("?LIST:2").at(424, 42, 392, 106);
    window.button("?INSERT:2", "&Agregar").at(586, 152, 50, 12);
    window.button("?CHANGE:2", "&Cambiar").at(640, 152, 50, 12);
    window.button("?DELETE:2", "&Borrar").at(694, 152, 50, 12);
    window.end();

    // the SMS panel
    window.group("?GROUP6").hide().at(420, 24, 400, 160);
    window.entry("?LOC:PREFIJO_MOVIL", "@s4", PREFIJO_MOVIL).at(424, 28, 30, 10);
    window.entry("?LOC:NUMERO_MOVIL", "@s10", NUMERO_MOVIL).at(458, 28, 70, 10);
    window.text("?LOG:TEXTO_SMS", TEXTO_SMS).at(424, 42, 392, 80);
    window.end();

    window.string("?STRING12:2", "Doc.Fiscal:").at(10, 202, 40, 10);
    window.string("?PAR:NUMFISCAL", "@s30", PAR.NUMFISCAL).at(52, 202, 120, 10);
    window.string("?STRING45", "Versión:").at(270, 202, 36, 10);
    window.string("?LOC:VERSION", "@s26", VERSION).at(308, 202, 100, 10);
    window.image("?IMAGE1", "..\\Imagenes\\Salir.png").at(790, 210, 30, 20);
    window.region("?PANEL1").tip("Salir").at(790, 210, 30, 20);
    window.box("?BOX1").hide().at(418, 22, 404, 164);
}

int Main_Administrativo::Init() {
    // Missing database settings are asked before anything else; the start goes on whatever the
    // user does there.
    if (FaltanCredenciales()) RunCredentials_MySQL();
    procedureName("Main_Administrativo");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    core::GLOBALREQUEST = 0;
    core::GLOBALRESPONSE = 0;
    {
        std::random_device seed;
        std::mt19937 generator(seed());
        DCT.NUMERO = std::uniform_int_distribution<int>(1, 10)(generator);
    }

    if (tables_.openAll(kTables) != core::Benign) {
        // the opens made so far are undone; the error manager has said why
        tablesFailed = true;
        response(3);
        return core::Fatal;
    }
    data::Access(KyNomSec).PrepareUse(data::UseTypeUses);

    const std::string pais =
        common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::Pais, common::MissingKey);
    DCT.PAISINSTALACION = pais.substr(0, 5);

    if (SeedEmptyDatabase() != core::Benign) {
        response(3);
        return core::Fatal;
    }
    VERSION = DCT.VERSION.str() + DCT.VERSIONBETA.str();

    if (RunLogin() == 0) {
        // nobody signed in: the window never opens and the portal ends
        response(3);
        return core::Fatal;
    }
    USUARIO = GLO.CODUSER.str();

    if (PORTAL.FECHAAGENDA == 0) PORTAL.FECHAAGENDA = core::today();
    const core::Ymd agenda = core::ymdFromDate(PORTAL.FECHAAGENDA);
    MONTH = static_cast<std::uint8_t>(agenda.month);
    YEAR = static_cast<std::int16_t>(agenda.year);
    AttachDirectorioTLF(*this);
    agenda_ = AttachCalendarioAgenda(*this);

    Open();
    if (DCT.LANGUAGE == 1) TraduceIngles();
    alert(AltU);
    InitPortalHighlight(highlight_);
    return core::Benign;
}

void KeepDisplayPercent(ui::Window& w) {
    if (w.displayPercent() < 1 || w.displayPercent() > 100) w.displayPercent(100);
}

void Main_Administrativo::Ask() {
    KeepDisplayPercent(window);
    FECHA = core::format(std::to_string(core::today()), "@d8");
    HORA = core::format(std::to_string(core::clockNow()), "@t3");
    display();
    ui::WindowManager::Ask();
}

int Main_Administrativo::TakeWindowEvent() {
    if (int rc = ui::WindowManager::TakeWindowEvent(); rc != core::Benign) return rc;
    switch (event()) {
        case ui::EVENT::OpenWindow:
            common::loadLocaleFile(common::localeFile());  // the suite's locale texts, when it has any
            USUARIO = GLO.CODUSER.str();
            USUARIO2 = USUARIO;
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
            if (keyCode() == AltU) return changeOfUser();
            break;
        default:
            break;
    }
    return core::Benign;
}

void Main_Administrativo::timerTick() {
    const std::int32_t today = core::today();
    window.status(4, dayName(today) + ", " + core::format(std::to_string(today), "@d8"));
    window.status(5, core::format(std::to_string(core::clockNow()), "@t3"));
    refresh();
}

int Main_Administrativo::changeOfUser() {
    if (RunLogin() == 0) {
        ui::warning("No seleccionó un nuevo usuario, el programa finalizará.");
        closeWith(3);
        return core::Fatal;
    }
    USUARIO = GLO.CODUSER.str();
    USUARIO2 = USUARIO;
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
    if (data::Access(SecUsuML).FetchQuiet("KEYSEC01") != core::Benign) return core::Benign;
    PORTAL.ACCESOADM = SEC.ACCADMYUX;
    PORTAL.ACCESONOMINA = SEC.ACCNOMYUX;
    PORTAL.ACCESOCONTAB = SEC.ACCCONTAB;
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
    for (const auto& [right, captions] : modules)
        for (const char* c : captions) control(c).hide(right != 1);
    display();
    refresh();
    return core::Benign;
}

void Main_Administrativo::MuestraContabilidad() {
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
    for (const char* g : {"?GROUP4", "?GROUP5", "?GROUP6"}) control(g).hide(std::string_view(g) != group);
    unhide("?BUTTON64");
    unhide("?BOX1");
    refresh();
}

void Main_Administrativo::closePanels() {
    for (const char* c : {"?GROUP4", "?GROUP5", "?GROUP6", "?BOX1", "?BUTTON64"}) hide(c);
    refresh();
}

int Main_Administrativo::TakeAccepted() {
    if (int rc = ui::WindowManager::TakeAccepted(); rc != core::Benign) return rc;
    if (is("?BUTTON2")) {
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
        select("?LIST:2");
    } else if (is("?BUTTON61")) {
        showPanel("?GROUP6");
    } else if (is("?BUTTON64")) {
        closePanels();
    } else if (is("?PANEL1")) {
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
    for (const auto& [c, text] : captions) control(c).text(text);
    ui::applyListFormat(control("?LIST"), "45C|_~Date~@d06b@240L(2)|_~Message~@s60@");
    // in English the contacts list shows the name alone
    ui::applyListFormat(control("?LIST:2"), "240L(2)|_~Name~C(0)@s60@");
    refresh();
}

int Main_Administrativo::Kill() {
    const int rc = ui::WindowManager::Kill();
    tables_.close();
    return rc;
}

bool RunMain_Administrativo() {
    Main_Administrativo w;
    core::GLOBALRESPONSE = w.Run();
    return !w.tablesFailed;
}

}  // namespace ordanel
