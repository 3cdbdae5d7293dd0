// Main_Administrativo, the administrative program's main frame: the menu of all modules, the
// toolbar, the status bar and the company's name. Opening it opens the session's tables, seeds
// empty catalogues, copies the company parameters into the session globals, reminds of the month
// close, signs the user on (handed over by the portal or through Login), builds the formats queue
// and applies the user's rights; its menu and toolbar reach every window of the program.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/FocusHighlightClass.h"
#include "common/HandOver.h"
#include "platform/core/Decimal.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

// One run-time report item of the "&Reportes" menu.
struct ReportMenuEntry {
    std::int32_t NIVELPE = 0;  // the item's number: its control is the negative of it
    std::int32_t NIVELM = 0;   // the report's menu level, handed to the report module
    std::int32_t NIVELP = 0;
    std::string NOMPROC;       // the caption
    std::string NOMRPTLARGO;   // the report file
    std::string TIPORPT;
};

// The variants of the message line.
enum class MessageLine { Normal, MonthClose };

// Every control of the frame the user's rights may hide or show: shown again before the rights
// apply and after a change of user.
const std::vector<int>& ruledControls();

class Main_Administrativo : public ui::WindowManager {
public:
    // `handOver`: the user the portal handed over, if any.
    explicit Main_Administrativo(std::optional<common::HandOver> handOver = std::nullopt);
    ~Main_Administrativo() override;

    int Init() override;
    int Kill() override;
    void Ask() override;
    int TakeEvent() override;
    int TakeWindowEvent() override;
    int TakeAccepted() override;

    // --- frame routines
    int AplicaAccesos();
    int ArmaMenuReportes(bool groups = true);
    int ArmaMenuReportesSinGrupos() { return ArmaMenuReportes(false); }
    int BorraMenuReportes();
    int RecargaParametros();
    void buildMessageLine(MessageLine variant = MessageLine::Normal);
    // The fiscal printer's report: 'X' or 'Z'.
    void fiscalReport(char kind);
    // The customer pole display's closing commands.
    void closeDisplay();
    // Sends one command to the customer pole display (when GLO:VISOR is 1).
    void displayCommand(const core::Decimal& amount, const std::string& message);
    int changeOfUser();

    // --- frame data
    std::string FECHAMENU, HORAMENU;   // LOC:FECHAMENU, LOC:HORAMENU
    std::string MENSAJEMENU;           // LOC:MENSAJEMENU
    std::uint8_t CONTROLFLUJO = 0;     // LOC:CONTROLFLUJO
    std::int32_t NUMMENU = -1000, NUMITEM = 2000, MENUACTUAL = 0, ULTIMOITEM = 0, NIVELFORMATOS = 0;
    std::vector<ReportMenuEntry> reportQueue;
    core::Decimal displayAmount;       // the customer display's amount and message
    std::string displayMessage;
    std::int32_t canTMenuAtOpen = 0;   // CanTMenu as read when the frame opened
    static std::string PAISNAME;       // LOC:PAISNAME, the installation country's name

private:
    friend class FrameRights;
    void declareWindow();
    void openTables();
    void closeTables();
    void writeDefaultRows();
    void writeLateDefaultRows();
    void copyCompanyGlobals();
    void monthCloseReminder();
    bool signOn();
    bool completeCompanyRow();
    int dispatchMenu(int control);
    int callItem(int control);
    int runReportItem(int control);
    int hotKey(int key);
    void openPage(const char* key, const std::string& what);
    int windowOpened();
    void openNotificationSession();
    void showAll(const std::vector<int>& controls);
    void rightsAlert(int key);
    void timerTick();

    std::map<int, std::int32_t> reportItems_;  // run-time report item control -> its LOC:NIVELPE
    std::map<std::int32_t, int> reportMenus_;  // LOC:NUMMENU of a group -> its submenu control
    std::vector<int> lastBuildItems_;          // the items the last build created
    std::string fiscalResult_;                 // the fiscal library's last answer (up to 99 characters)
    std::optional<common::HandOver> handOver_;
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;  // the session's tables
    std::set<int> ownKeys_;        // keys the frame alerts for itself: its hot keys and its items' keys
    std::set<int> rightsAlerted_;  // keys the rights route to the hot keys instead of their items
};

// Runs the frame until it closes; leaves GLOBALRESPONSE at 3 when the sign-on failed.
void RunMain_Administrativo(std::optional<common::HandOver> handOver = std::nullopt);

}  // namespace calvento
