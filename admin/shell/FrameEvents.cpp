// The frame's window events: the hot keys, the close request, the work done when the window first
// shows (customer display, notification session, rights, company switches), the clock in the
// status bar, the report-menu rebuild event and the frame's message line.
#include <string>

#include "admin/shell/Login.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/MenuItems.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/RuntimeTexts.h"
#include "common/Settings.h"
#include "common/WaitWindows.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/data/Dictionary.h"
#include "platform/services/NotificationClient.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/services/ReportFormatter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;
using core::Level;

namespace {

constexpr int ReportMenuEvent = ui::EVENT::User + 1;  // 1025
constexpr int CalcKey = 835;                          // Ctrl+Shift+C

}  // namespace

void Main_Administrativo::buildMessageLine(MessageLine variant) {
    const bool english = DCT.LANGUAGE == 1;
    const bool month = variant == MessageLine::MonthClose;
    // the factor as a plain number: 1.00 shows as 1
    const std::string factor = DCT.FACTORCAMBIO.toString();
    MENSAJEMENU = std::string(english ? " Station: " : " Estación: ") + DCT.ESTACION.str() +
                  (english ? " Currency: " : " Moneda: ") + DCT.SIGNOMONEDA.str() + " Factor: " + factor +
                  (english ? " User: " : " Usuario: ") + GLO.CODUSER.str() + (english ? " See: " : " Ver: ") +
                  DCT.VERSION.str() + DCT.VERSIONBETA.str() +
                  (english ? (month ? " Country: " : " Country:") : (month ? " Pais: " : " País:")) + PAISNAME;
}

int Main_Administrativo::TakeEvent() {
    if (event() == ui::EVENT::AlertKey) return hotKey(keyCode());
    return ui::WindowManager::TakeEvent();
}

int Main_Administrativo::TakeWindowEvent() {
    int level = ui::WindowManager::TakeWindowEvent();
    switch (event()) {
    case ui::EVENT::CloseWindow:
        // The report formatter's desktop runs: it is asked to close down, the frame stays.
        if (services::CloseDownReportDesktop()) return Level::Notify;
        break;
    case ui::EVENT::OpenWindow:
        if (int rc = windowOpened()) return rc;
        break;
    case ui::EVENT::Timer:
        timerTick();
        break;
    case ReportMenuEvent: {
        const auto value = static_cast<std::int32_t>(common::settingNumber(
            common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::CanTMenu)));
        NUMMENU = -1000;
        NUMITEM = 2000;
        if (value != canTMenuAtOpen)
            if (int rc = ArmaMenuReportes(true)) return rc;
        if (int rc = ArmaMenuReportesSinGrupos()) return rc;
        break;
    }
    default:
        break;
    }
    return level;
}

int Main_Administrativo::hotKey(int key) {
    // A key the rights have not taken from its item chooses the item, as its menu key does.
    if (!rightsAlerted_.count(key)) {
        for (const MenuEntry& e : menuEntries()) {
            if (e.key == key && window.isUsable(e.number)) {
                post(ui::EVENT::Accepted, e.number);
                return Level::Benign;
            }
        }
    }
    switch (key) {
    case ui::F5Key:
        if (window.isShown(205)) post(ui::EVENT::Accepted, 205);
        return Level::Benign;
    case CalcKey: {
        services::RunOptions wait;
        wait.wait = true;
        services::runCalculator(wait);
        return Level::Benign;
    }
    case ui::Alt('F'):
        if (DCT.MODIFFEC == 1) services::call("CambioFecha");
        return Level::Benign;
    case ui::Alt('M'):
        services::call("CambioMoneda");
        buildMessageLine();
        display();
        return Level::Benign;
    case ui::Alt('U'):
        return changeOfUser();
    default:
        return Level::Benign;
    }
}

int Main_Administrativo::changeOfUser() {
    if (Login() == 0) {
        ui::warning("No seleccionó un nuevo usuario, el programa finalizará.");
        response(3);
        core::GLOBALRESPONSE = 3;
        return Level::Fatal;
    }
    showAll(ruledControls());
    ui::clearAliases();
    if (int rc = AplicaAccesos()) return rc;
    buildMessageLine();
    display();
    return Level::Benign;
}

int Main_Administrativo::windowOpened() {
    // The runtime's locale file is not used by this program: the Spanish texts are given at start.
    if (GLO.VISOR == 1) closeDisplay();
    if (int rc = RecargaParametros()) return rc;
    const auto& PAR = data::record(ParameML);
    if (PAR.ACTIVARVIREOINSPECTOR == 1 && PAR.IDVIREOINSPECTOR != 0) openNotificationSession();
    ui::clearAliases();
    if (int rc = AplicaAccesos()) return rc;
    if (int rc = RecargaParametros()) return rc;
    common::readCompanyRow();  // a failed read is not reported
    if (PAR.ACTIVIDADAUTOMOTRIZ == 0) {
        hide(172);
        hide(173);
    } else if (PAR.ACTIVIDADAUTOMOTRIZ == 1) {
        unhide(172);
        unhide(173);
    }
    if (data::record(SecUsuML).VERCIERREDIARIO == 1) unhide(91);
    else hide(91);
    display();
    return Level::Benign;
}

void Main_Administrativo::openNotificationSession() {
    const auto& PAR = data::record(ParameML);
    long rc = 0;
    std::string token;
    {
        common::WaitMessage wait("Iniciando sesión de Vireo Inspector....");
        DCT.TOKENVIREOINSPECTOR = "0";
        rc = services::VireoNotificationCli::initSession(DCT.HOSTNOTIFY.str(), DCT.PUERTONOTIFY,
                                                        PAR.IDVIREOINSPECTOR, token);
    }
    if (rc != 0) {
        ui::error("Ocurrió un error al tratar de iniciar sesión del Vireo inspector. Error: " + std::to_string(rc),
                  "Mensaje de error");
        DCT.TOKENVIREOINSPECTOR = "0";
        return;
    }
    DCT.TOKENVIREOINSPECTOR = token;
}

void Main_Administrativo::timerTick() {
    const std::int32_t today = core::today();
    window.status(4, common::statusBarDate(today, DCT.LANGUAGE == 1));
    window.status(5, core::format(std::to_string(core::clockNow()), "@T3"));
    FECHAMENU = core::format(std::to_string(today), "@D8");
    HORAMENU = core::format(std::to_string(core::clockNow()), "@T3");
    display();
}

}  // namespace calvento
