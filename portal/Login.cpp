// Login: the portal's sign-in window.
#include "portal/Login.h"

#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/PasswordExpiry.h"
#include "common/PasswordHash.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"
#include "portal/CambiaClave.h"
#include "portal/Credentials_MySQL.h"
#include "portal/PortalGlobals.h"
#include "portal/PortalHighlight.h"
#include "portal/Pregunta_win.h"
#include "portal/Update_Idioma.h"

namespace ordanel {

using common::DCT;
using common::GLO;

namespace {

constexpr int CtrlM = ui::Ctrl(ui::charKey('M'));

const char* const NotRegistered = " Ud. no está registrado como usuario";
const char* const Expired = "Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.";
const char* const ExpiredNoAccess =
    "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|Desea Ud. cambiarla ahora.";

// The controls the sign-in's English caption list names, by item number.
const std::vector<std::string> kCaptionControls = {"?STRING1", "?PROMPT1", "?PROMPT1:2", "?MODIFICAR",
                                                   "?PREGUNTA", "?BUTTON1", "?STRING2"};

}  // namespace

Login::Login() : ui::WindowManager("Iniciar sesión", 340, 170), highlight_(*this) {
    auto& PAR = data::record(ParameML);
    window.icon("..\\Imagenes\\Ordanel.ico");
    window.entry("?GLO:CODUSER", "@s19", GLO.CODUSER).tip("Indique el código o nombre de usuario asignado.")
        .at(110, 60, 90, 12);
    window.entry("?LOC:CLAVE", "@s10", CLAVE).password().tip("Indique la clave secreta asignada.")
        .alert(ui::UpKey).alert(ui::EscKey).at(110, 80, 90, 12);
    // the two extra buttons are reached with the mouse: Enter and Tab go from the password
    // straight to the sign-in button
    window.button("?MODIFICAR", "Ca&mbiar clave").skip().hide().at(206, 80, 72, 12);
    window.button("?PREGUNTA", "&Olvidé la clave").skip().hide().at(206, 96, 72, 12);
    window.button("?BUTTON1", "Iniciar sesión").at(110, 100, 90, 16);
    window.string("?STRING1", "Empresa").at(20, 40, 60, 10);
    window.line("?LINE1").at(20, 32, 300, 0);
    window.prompt("?PROMPT1", "Usuario").at(60, 60, 48, 12);
    window.prompt("?PROMPT1:2", "Clave").at(60, 80, 48, 12);
    // the company under the line, clear of the English mode's "User Login" box
    window.string("?PAR:NOMBRE", "@s60", PAR.NOMBRE).at(84, 40, 244, 10);
    window.string("?STRING2", "versión").at(20, 150, 40, 10);
    window.string("?LOC:VERSION", "@s22", VERSION).at(62, 150, 100, 10);
    window.string("?STRING3", "Portal de ingreso").at(20, 6, 200, 10);
    window.button("?TRANSLATE", "ES | EN").icon("..\\Imagenes\\globo.ico").tip("Idioma / Language").at(284, 146, 40, 14);
    window.box("?BOX1").at(254, 4, 80, 30);
    window.string("?STRING4", "User").at(260, 8, 60, 10);
    window.string("?STRING4:2", "Login").at(260, 20, 60, 10);
}

int Login::Init() {
    procedureName("Login");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    GLO.ENTER = 1;
    DCT.FECHAPROCESO = core::today();
    usuarioSesion_ = GLO.CODUSER.str();
    GLO.CODUSER = "";
    intentos = 0;
    if (tables_.openAll({{ParameML.label}, {SecUsuML.label}}) != core::Benign) return core::Fatal;
    // the company's name; a missing row is reported on open
    common::readCompanyRow(common::CompanyRead::KeepBuffer);

    onKey("?LOC:CLAVE", ui::UpKey, [this] { select("?GLO:CODUSER"); });
    onKey("?LOC:CLAVE", ui::EscKey, [this] { select("?GLO:CODUSER"); });

    // GLO:ENTER is 1: Enter moves on as Tab, and presses a button
    enterAsTab(ui::EnterAsTab::Always);
    Open();
    // the sign-in always begins in Spanish
    DCT.LANGUAGE = 0;
    hide("?STRING4");
    hide("?STRING4:2");
    hide("?BOX1");
    alert(CtrlM);
    InitPortalHighlight(highlight_);
    return core::Benign;
}

int Login::TakeWindowEvent() {
    if (event() == ui::EVENT::AlertKey && keyCode() == CtrlM && PermiteCredenciales(usuarioSesion_))
        RunCredentials_MySQL();
    if (event() == ui::EVENT::OpenWindow) {
        VERSION = DCT.VERSION.str() + DCT.VERSIONBETA.str();
        display("?LOC:VERSION");
    }
    if (int rc = ui::WindowManager::TakeWindowEvent(); rc != core::Benign) return rc;
    if (event() == ui::EVENT::OpenWindow && !DefaultsEmpresa()) {
        result = 0;
        return core::Fatal;
    }
    return core::Benign;
}

bool Login::DefaultsEmpresa() {
    auto& PAR = data::record(ParameML);
    data::File& f = data::file(ParameML);
    if (common::readCompanyRow(common::CompanyRead::KeepBuffer) != core::Benign) {
        ui::warning("Error: leyendo archivo de Empresa 01. Error : " + common::tableErrorText(f));
        errorEmpresa_ = true;
        return false;
    }
    DCT.USAOPERACIONES = PAR.USAOPERACIONES;
    DCT.OPERACOBLIGA = PAR.OPEROBLIGA;
    if (PAR.MASKDECCANT.empty()) {
        PAR.MASKDECCANT = "@n-15.2";
        DCT.MASKCANT = PAR.MASKDECCANT.str();
    }
    if (PAR.RUTALOGOEMPRE.empty()) {
        // the logo lies in the reports folder; with none set there is no logo to point at
        const std::string reports = std::string(core::clipUtf8(
            common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::Reportes, common::MissingKey)));
        if (!reports.empty()) PAR.RUTALOGOEMPRE = reports + "/LogoEmpre.gif";
    }
    if (PAR.PRECIOVENTAD == 0) PAR.PRECIOVENTAD = 3;
    if (f.put() != 0) {
        ui::warning("Error: Actualizando Empresa 1. Error: " + common::tableErrorText(f));
        errorEmpresa_ = true;
        return false;
    }
    display();
    return true;
}

bool Login::lookUpUser() {
    auto& SEC = data::record(SecUsuML);
    SEC.CODUSER = GLO.CODUSER.str();  // the users table's code holds 10 characters
    return data::Access(SecUsuML).FetchQuiet("KEYSEC01") == core::Benign;
}

Login::Check Login::fullCheck() {
    auto& SEC = data::record(SecUsuML);
    if (GLO.CODUSER.empty()) {
        ui::warning("No ha indicado el usuario.");
        select("?GLO:CODUSER");
        return Check::Failed;
    }
    if (CLAVE.empty()) {
        ui::warning("No ha indicado la clave.");
        select("?LOC:CLAVE");
        return Check::Failed;
    }
    if (!lookUpUser()) {
        ui::sound(ui::Sound::Exclamation);
        ui::warning(NotRegistered);
        result = 0;
        select("?GLO:CODUSER");
        return Check::Failed;
    }
    // both sides upper-cased with trailing blanks removed; the stored side is kept as a hash of
    // that form
    if (!common::passwordMatches(CLAVE.str(), SEC.CLAVE.str())) {
        if (!attemptCounted_) {
            ++intentos;
            attemptCounted_ = true;
        }
        ui::sound(ui::Sound::Exclamation);
        ui::warning("Clave desconocida");
        result = 0;
        if (intentos >= MaxWrongAttempts) {
            tooManyAttempts();
            return Check::Ended;
        }
        select("?LOC:CLAVE");
        return Check::Failed;
    }
    return Check::Passed;
}

int Login::tooManyAttempts() {
    ui::warning(" Número de intentos excedido. Cancelando programa....");
    result = 0;
    closeWith(core::RequestCancelled);
    return core::Fatal;
}

// A deferral of an expired password, counted in the user's record; false (after a message) when
// the count could not be stored: a deferral that was not counted would never run out.
bool Login::storeDeferral() {
    auto& SEC = data::record(SecUsuML);
    SEC.CONTADORVENCE = static_cast<std::uint8_t>(SEC.CONTADORVENCE + 1);
    if (data::file(SecUsuML).put() == 0) return true;
    ui::error("No se pudo registrar el aplazamiento del cambio de clave. Error: " +
              common::tableErrorText(data::file(SecUsuML)));
    result = 0;
    select("?BUTTON1");
    return false;
}

int Login::TakeSelected() {
    if (is("?GLO:CODUSER")) {
        hide("?MODIFICAR");
        hide("?PREGUNTA");
    } else if (is("?LOC:CLAVE")) {
        hide("?MODIFICAR");
        if (lookUpUser()) {
            unhide("?PREGUNTA");
        } else {
            ui::sound(ui::Sound::Exclamation);
            ui::warning(NotRegistered);
            result = 0;
            select("?GLO:CODUSER");
        }
    } else if (is("?BUTTON1")) {
        hide("?PREGUNTA");
        const Check c = fullCheck();
        if (c == Check::Ended) return core::Fatal;
        if (c == Check::Passed) {
            unhide("?MODIFICAR");
            consumePending(/*throughEnter=*/true);
        }
    }
    return ui::WindowManager::TakeSelected();
}

int Login::TakeAccepted() {
    // a user code or password typed again is a new attempt
    if (is("?GLO:CODUSER") || is("?LOC:CLAVE")) attemptCounted_ = false;
    if (is("?BUTTON1")) return signInButton();
    if (is("?PREGUNTA")) {
        auto& SEC = data::record(SecUsuML);
        if (lookUpUser() && !SEC.ACCPRE.empty() && !SEC.ACCRES.empty()) RunPregunta_win(intentos);
        else ui::warning("El usuario indicado no posee pregunta secreta.");
        if (intentos >= MaxWrongAttempts) return tooManyAttempts();
        // the user signs in with the password just set
        CLAVE = "";
        GLO.CLAVE = "";
        attemptCounted_ = false;
        PORTAL.ACCESOADM = 0;
        PORTAL.ACCESONOMINA = 0;
        PORTAL.ACCESOUSUARIOS = 0;
        display();
        select("?LOC:CLAVE");
        return core::Benign;
    }
    if (int rc = ui::WindowManager::TakeAccepted(); rc != core::Benign) return rc;
    if (is("?GLO:CODUSER") && !lookUpUser()) {
        ui::sound(ui::Sound::Exclamation);
        ui::warning(std::string(NotRegistered) + ".");
        result = 0;
        select("?GLO:CODUSER");
    } else if (is("?MODIFICAR")) {
        return changePassword();
    } else if (is("?TRANSLATE")) {
        update();
        RunUpdate_Idioma();
        Reset();
        applyLanguage();
    }
    return core::Benign;
}

int Login::signInButton() {
    const Check c = fullCheck();
    if (c == Check::Ended) return core::Fatal;
    if (c == Check::Failed) return core::Notify;
    auto& SEC = data::record(SecUsuML);
    GLO.CLAVE = CLAVE.str();
    PORTAL.ACCESOADM = SEC.ACCADMYUX;
    PORTAL.ACCESONOMINA = SEC.ACCNOMYUX;
    PORTAL.ACCESOUSUARIOS = SEC.ACCEUSU;
    if (SEC.VENCE != 1) {
        signIn();
        return core::Benign;
    }
    if (SEC.CONTADORVENCE < common::MaxPasswordDeferrals) {
        if (core::today() < SEC.FECCLAVE + SEC.DIASVENCE) {
            signIn();
            return core::Benign;
        }
        if (ui::confirm(Expired)) return changePassword();
        // a deferral, counted and stored at once
        if (!storeDeferral()) return core::Notify;
        signIn();
        return core::Benign;
    }
    // five deferrals: no access without a new password
    if (ui::confirm(ExpiredNoAccess)) return changePassword();
    select("?BUTTON1");
    return core::Notify;
}

int Login::changePassword() {
    update();
    if (!lookUpUser()) {
        select("?GLO:CODUSER");
        return core::Notify;
    }
    core::GLOBALREQUEST = core::ChangeRecord;
    RunCambiaClave();
    Reset();
    if (core::GLOBALRESPONSE != core::RequestCompleted) {
        select("?BUTTON1");
        return core::Notify;
    }
    auto& SEC = data::record(SecUsuML);
    lookUpUser();
    // the new password as typed (the table keeps only its hash)
    CLAVE = GLO.CLAVE.str();
    if (SEC.VENCE == 1 && SEC.DIASVENCE == 0 && !ui::confirm(Expired) && !storeDeferral()) return core::Notify;
    signIn();
    return core::Benign;
}

void Login::signIn() {
    auto& SEC = data::record(SecUsuML);
    GLO.CLAVE = CLAVE.str();
    // the code as the users table holds it, whatever its letter case when typed
    GLO.CODUSER = SEC.CODUSER.str();
    PORTAL.ACCESOADM = SEC.ACCADMYUX;
    PORTAL.ACCESONOMINA = SEC.ACCNOMYUX;
    PORTAL.ACCESOUSUARIOS = SEC.ACCEUSU;
    result = 1;
    ui::sound(ui::Sound::Default);
    closeWith(core::RequestCompleted);
}

void Login::applyLanguage() {
    if (DCT.LANGUAGE == 1) {
        unhide("?STRING4");
        unhide("?STRING4:2");
        unhide("?BOX1");
        AplicaTextosIngles(window, TextosIngles("002"), kCaptionControls);
    } else {
        control("?STRING1").text("Empresa");
        control("?PROMPT1").text("Usuario");
        control("?PROMPT1:2").text("Clave");
        control("?MODIFICAR").text("Cambiar clave");
        control("?PREGUNTA").text("Olvidé la clave");
        control("?BUTTON1").text("Iniciar sesión");
        control("?STRING2").text("versión");
        hide("?STRING4");
        hide("?STRING4:2");
        hide("?BOX1");
    }
    refresh();
}

int Login::Kill() {
    const int rc = ui::WindowManager::Kill();
    tables_.close();
    return rc;
}

long RunLogin() {
    Login w;
    w.Run();
    return w.result;
}

}  // namespace ordanel
