// The main frame's window, its opening (tables, default rows, company globals, sign-on, formats
// queue, workstation switches) and its closing.
#include "admin/shell/MainFrame.h"

#include <random>

#include "admin/parameters/FormatsQueue.h"
#include "admin/parameters/WorkstationSettings.h"
#include "admin/shell/Login.h"
#include "admin/shell/TraduceIngles.h"
#include "admin/shell/MenuItems.h"
#include "admin/shell/Session.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/core/Threads.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;
using core::Level;

std::string Main_Administrativo::PAISNAME;

namespace {

// The tables the frame opens for the whole session through their relation objects, in order;
// the marked ones open the whole graph of their related tables too.
const std::vector<data::OpenTables::Entry>& relatedTables() {
    static const std::vector<data::OpenTables::Entry> t = {
        {"Almacen", false},         {"Ampliada", true},          {"Bancos", true},
        {"Beneficiarios", false},   {"CajaD", false},            {"CajaH", true},
        {"CentrosCostos", false},   {"CierreDiario", false},     {"CierreDiarioTMP", false},
        {"ConceptosRet", false},    {"ConfigFactElec", false},   {"ConfigFiscal", false},
        {"EntidadGeo1", true},      {"FormaSeniat", false},      {"Grupos", false},
        {"HCMContratosCO", false},  {"HisResumen", false},       {"Lineas", false},
        {"MOVPROD", false},         {"Observaciones", false},    {"Operaciones", false},
        {"ParameML", false},        {"TlMenRpt", false},         {"SecUsuML", true},
        {"TEMPDETMOV", false},      {"TEMPDETSERIALES1", false}, {"TEMPETQ", false},
        {"TEMPGIROS", false},       {"TEMPINVENTARIO", false},   {"TEMPRESOP", false},
        {"TEMPULTDOCUMENTO", false}, {"TEMPVENCIDOS", false},    {"TipTran", false},
        {"TiposDevolucion", false}, {"TiposImpresora", false},   {"TiposMoneda", false},
        {"TiposTar", false},        {"Zonas", false},
    };
    return t;
}

// ... and through their access objects, in order.
const std::vector<const char*>& usedTables() {
    static const std::vector<const char*> t = {
        "Vendedores", "DepartML", "CpdocuML", "DetMovML", "InventIm", "ProCliML", "Seriales", "TEMPDETSERIALES",
        "TEMPSERIALESPRO", "Conbanco", "DetSeriales", "Movbanco", "InventML", "Cuentas", "SaldoBancos", "ProPro",
        "HisNotas", "HisPro", "HisProCLi", "Servidores", "CajaM", "Atributos", "AtributosxProducto", "TabDetalle",
        "TabHeader", "TEMPCPDOCU", "ClientesAmpliada", "ProdEquivalencias", "ProdReemplazos", "CpdocuAux",
        "EntidadGeo2", "EntidadGeo3", "SecUsuNotify",
    };
    return t;
}

// The hot keys of the frame, alerted when it opens.
constexpr int CalcKey = 835;  // Ctrl+Shift+C
const int HotKeys[] = {ui::F5Key, CalcKey, ui::Alt('F'), ui::Alt('M'), ui::Alt('U')};

}  // namespace

Main_Administrativo::Main_Administrativo(std::optional<common::HandOver> handOver)
    : ui::WindowManager("Menu Administrativo", 640, 350), handOver_(std::move(handOver)), highlight_(*this) {
    declareWindow();
}

Main_Administrativo::~Main_Administrativo() {
    // A hand-over password lives no longer than the frame.
    if (handOver_) std::fill(handOver_->password.begin(), handOver_->password.end(), '\0');
}

void Main_Administrativo::declareWindow() {
    auto& PAR = data::record(ParameML);
    window.icon("..\\Imagenes\\ravico2.ico").font("Segoe UI");
    // 1 to 198: the menu bar.
    window.menuBar();
    std::vector<int> open{1};
    for (const MenuEntry& e : menuEntries()) {
        while (open.back() != e.parent) {
            window.end();
            open.pop_back();
        }
        switch (e.kind) {
        case MenuEntry::Menu:
            window.menu(e.name, e.caption);
            open.push_back(e.number);
            break;
        case MenuEntry::Item:
            window.item(e.name, e.caption);
            break;
        case MenuEntry::Separator:
            window.item(e.name, "");
            break;
        case MenuEntry::Unused:
            window.item(e.name, "").hide();
            break;
        }
    }
    while (!open.empty()) {
        window.end();
        open.pop_back();
    }
    // 199 to 229: the toolbar, each button with its label and background image; the buttons
    // show a picture of their module (shipped with the suite, or the installation's own).
    const char* background = "..\\Imagenes\\HYBRID_MENU_AZULWORD_1.jpg";
    window.string("?STRING7", "tivral telmaris administrativo ").at(4, 2, 200, 10);         // 199
    window.image("?IMAGE200", background).at(4, 14, 60, 40);                                // 200
    window.string("?STRING11", "clientes").at(6, 14, 56, 10);                               // 201
    window.button("?CLIENTES:2", "").icon("..\\Imagenes\\Clientes.ico")
        .tip("Mantenimiento de Clientes").skip().at(6, 24, 50, 24);                         // 202
    window.image("?IMAGE203", background).at(66, 14, 64, 40);                              // 203
    window.string("?STRING9", "ventas").at(68, 14, 60, 10);                                 // 204
    window.button("?FACT", "").icon("..\\Imagenes\\Facturacion.ico")
        .tip("Facturación").skip().at(68, 24, 28, 24);                                      // 205
    window.button("?FACT:2", "").icon("..\\Imagenes\\Facturacion.ico")
        .tip("Facturación").skip().hide().at(68, 24, 28, 24);                               // 206
    window.button("?FACTPOS", "").icon("..\\Imagenes\\Facturacion.ico")
        .skip().hide().at(68, 24, 28, 24);                                                  // 207
    window.button("?COTIZAR", "").icon("..\\Imagenes\\Cotizar.ico")
        .skip().at(98, 24, 28, 24);                                                         // 208
    window.image("?IMAGE209", background).at(132, 14, 68, 40);                              // 209
    window.string("?STRING12", "cuentas por cobrar").at(134, 14, 64, 10);                   // 210
    window.button("?CXC", "").icon("..\\Imagenes\\CxC.ico")
        .tip("Módulo de Cuentas por Cobrar.").skip().at(134, 24, 50, 24);                   // 211
    window.image("?IMAGE212", background).at(202, 14, 68, 40);                              // 212
    window.string("?STRING12:3", "productos").at(204, 14, 64, 10);                          // 213
    window.button("?INVENTARIO:2", "").icon("..\\Imagenes\\Inventario.ico")
        .tip("Mantenimiento de inventario").skip().at(204, 24, 50, 24);                     // 214
    window.image("?IMAGE215", background).at(272, 14, 68, 40);                              // 215
    window.string("?STRING11:2", "proveedores").at(274, 14, 64, 10);                        // 216
    window.button("?PROVEEDORES:2", "").icon("..\\Imagenes\\Proveedores.ico")
        .tip("Mantenimiento de proveedores").skip().at(274, 24, 50, 24);                    // 217
    window.image("?IMAGE218", background).at(342, 14, 68, 40);                              // 218
    window.string("?STRING9:2", "compras").at(344, 14, 64, 10);                             // 219
    window.button("?COMPRAS", "").icon("..\\Imagenes\\Compras.ico")
        .tip("Módulo de Compras")
        .msg("Recepción de Facturas o Notas de Entrega")
        .skip()
        .at(344, 24, 50, 24);                                                               // 220
    window.image("?IMAGE221", background).at(412, 14, 68, 40);                              // 221
    window.string("?STRING12:2", "cuentas por pagar").at(414, 14, 64, 10);                  // 222
    window.button("?CXP", "").icon("..\\Imagenes\\CxP.ico")
        .tip("Módulo de Cuentas por Pagar").skip().at(414, 24, 50, 24);                     // 223
    window.image("?IMAGE224", background).at(482, 14, 68, 40);                              // 224
    window.string("?STRING12:4", "bancos").at(484, 14, 64, 10);                             // 225
    window.button("?BUTTON11", "").icon("..\\Imagenes\\Bancos.ico")
        .skip().at(484, 24, 50, 24);                                                        // 226
    window.image("?IMAGE227", background).at(552, 14, 68, 40);                              // 227
    window.string("?STRING12:5", "movimiento banco").at(554, 14, 66, 10);                   // 228
    window.button("?BUTTON12", "").icon("..\\Imagenes\\MovBanco.ico")
        .skip().at(554, 24, 50, 24);                                                        // 229
    // 230 onwards: the frame's display fields.
    window.box("?BOX1:2");                                                                  // 230
    window.box("?BOX1");                                                                    // 231
    window.box("?BOX1:3");                                                                  // 232
    window.string("?LOC:FECHAMENU", "@s40", FECHAMENU).at(4, 310, 160, 10);                 // 233
    window.string("?LOC:HORAMENU", "@s19", HORAMENU).at(170, 310, 80, 10);                  // 234
    window.string("?PAR:NOMBRE", "@s60", PAR.NOMBRE).at(40, 290, 300, 10).font("Arial");    // 235
    window.string("?STRING5:2", "Doc.Fiscal:").at(350, 290);                                // 236
    window.string("?PAR:NUMFISCAL", "@s30", PAR.NUMFISCAL).at(400, 290, 150, 10);           // 237
    window.string("?LOC:MENSAJEMENU", "@s254", MENSAJEMENU).at(4, 322, 620, 20);            // 238
    window.string("?STRING5", "Cliente:").at(4, 290);                                       // 239
    window.string("?STRING240", "").hide();                                                 // 240
    window.string("?STRING241", "").hide();                                                 // 241
    window.image("?IMAGE1", "..\\Imagenes\\FlechaLeft.png").at(600, 280, 24, 24);           // 242
    window.region("?PANEL1").at(600, 280, 24, 24);                                          // 243
    window.statusZones({120, 120, 120, 160, 80});
}

void Main_Administrativo::openTables() {
    // a table that does not open has had its message; the frame goes on with the others
    tables_.openEach(relatedTables());
    for (const char* label : usedTables()) data::OpenTables::use(label);
}

void Main_Administrativo::closeTables() { tables_.close(); }

bool Main_Administrativo::signOn() {
    if (!handOver_ || handOver_->user.find_first_not_of(' ') == std::string::npos) return Login() != 0;
    // The user the portal handed over: admitted when the user exists, the password matches, the
    // user has the right to this program and the password expiry rule of the program's own sign-in
    // lets the user in (an expired password is changed, or its change deferred, here as there);
    // otherwise the program's own sign-in opens. Either way the session starts as the sign-in
    // starts it: Enter moves to the next control, today is the process date.
    GLO.ENTER = 1;
    DCT.FECHAPROCESO = core::today();
    LeeIniEstacion();
    GLO.CODUSER = handOver_->user;
    auto& SEC = data::record(SecUsuML);
    data::file(SecUsuML).clear();
    SEC.CODUSER.setRaw(GLO.CODUSER.raw().substr(0, 10));
    const bool admitted = data::Access(SecUsuML).FetchQuiet("KEYSEC01") == Level::Benign &&
                          common::passwordMatches(handOver_->password, SEC.CLAVE.str());
    std::fill(handOver_->password.begin(), handOver_->password.end(), '\0');
    // a user without the right to this program is told so; another may sign in here
    if (!admitted || !AccesoAdministrativo() || !VencimientoClave()) return Login() != 0;
    GLO.CODUSER = SEC.CODUSER;
    CargaAccesosUsuario();
    return true;
}

int Main_Administrativo::Init() {
    procedureName("Main_Administrativo");
    if (int rc = ui::WindowManager::Init()) return rc;
    GLO.MAINTHREADNO = core::threadNumber();
    {
        std::random_device rd;
        DCT.NUMERO = std::uniform_int_distribution<int>(1, 10)(rd);
    }
    openTables();
    // The company row is read before the default rows, so the own-company customer gets its name;
    // without it there is no company to work for: nothing is written and the program ends.
    if (common::readCompanyRow() != Level::Benign) {
        ui::warning("Error: leyendo archivo de Empresa 01. Error : " + common::tableErrorText(data::file(ParameML)));
        response(3);
        core::GLOBALRESPONSE = 3;
        return Level::Fatal;
    }
    copyCompanyGlobals();
    writeDefaultRows();
    writeLateDefaultRows();
    if (!signOn()) {
        response(3);
        core::GLOBALRESPONSE = 3;
        return Level::Fatal;
    }
    ArmaColaFormatos();
    window.timer(100);
    for (int key : HotKeys) ownKeys_.insert(key);
    for (const MenuEntry& e : menuEntries())
        if (e.key) ownKeys_.insert(e.key);
    for (int key : ownKeys_) window.alert(key);
    Open();
    DCT.LANGUAGE = 0;
    const auto file = common::settingsFile();
    const char* S = common::SectionSistemas;
    DCT.QUVANEPOS = static_cast<std::uint8_t>(common::settingNumber(common::readSetting(file, S, common::key::Quvanepos)));
    DCT.IGTF = static_cast<std::uint8_t>(common::settingNumber(common::readSetting(file, S, common::key::Igtf)));
    DCT.IGTFPORCENTAJE = common::readSetting(file, S, common::key::PorcentajeIgtf);
    // English captions apply only when DCT:LANGUAGE is 1, which this program never sets.
    if (DCT.LANGUAGE == 1) TraduceIngles(window);
    CONTROLFLUJO = static_cast<std::uint8_t>(
        common::settingNumber(common::readSetting(file, S, common::key::ControlFlujoEfectivo)));
    if (CONTROLFLUJO != 0) {
        unhide(43);
        unhide(42);
    } else {
        hide(43);
        hide(42);
    }
    NUMMENU = -1000;
    NUMITEM = 2000;
    if (!completeCompanyRow()) {
        response(3);
        return Level::Fatal;
    }
    highlight_.InitAdministrativo();
    // The run-time report menu, when this workstation asks for it.
    canTMenuAtOpen = static_cast<std::int32_t>(common::settingNumber(common::readSetting(file, S, common::key::CanTMenu)));
    if (canTMenuAtOpen != 0) ArmaMenuReportes(true);
    return Level::Benign;
}

int Main_Administrativo::Kill() {
    const int rc = ui::WindowManager::Kill();
    closeTables();
    if (response() == 3) core::GLOBALRESPONSE = 3;
    return rc;
}

void Main_Administrativo::Ask() {
    FECHAMENU = core::format(std::to_string(core::today()), "@D8");
    HORAMENU = core::format(std::to_string(core::clockNow()), "@T3");
    ui::WindowManager::Ask();
}

void RunMain_Administrativo(std::optional<common::HandOver> handOver) {
    Main_Administrativo frame(std::move(handOver));
    frame.Run();
}

}  // namespace calvento
