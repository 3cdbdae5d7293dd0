// What the program hands the report formatter (ClaFRB): its style object (colours, background
// images and tool icons of the formatter's windows) and the globals a report run reads: the
// folder to search reports in, the report file, the edit action, and the thread of the
// formatter's desktop (0 when none runs). The formatter itself is not part of this installation;
// reports are run through the report module's PROCESOS entry.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// The style of the formatter's windows.
class ReportStyle {
public:
    ReportStyle();
    long backgroundColor() const { return backgroundColor_; }
    long secondColor() const { return secondColor_; }
    const std::string& mainBackground() const { return mainBackground_; }
    const std::string& windowBackground() const { return windowBackground_; }
    // Tool icons by name, each from the file "~b_" & name & ".ICO".
    void ADDICON(const std::string& name, const std::string& file);
    const std::vector<std::pair<std::string, std::string>>& icons() const { return icons_; }

private:
    long backgroundColor_ = 0xFFFFF0;
    long secondColor_ = 0xFFF0F0;
    std::string mainBackground_ = "~FRBmainback.gif";
    std::string windowBackground_ = "~FRBwinback.gif";
    std::vector<std::pair<std::string, std::string>> icons_;
};

// The formatter's globals ($FRB::...). One set per program.
struct FrbGlobals {
    const ReportStyle* STYLECLASS = nullptr;
    std::string REPORTSEARCHPATH;  // at most 128 characters
    std::string REPORTFILENAME;    // at most 80 characters
    long REPORTEDITACTION = 0;
    std::atomic<long> DESKTOPTHREAD{0};
    // Posts the close-down event to the desktop's thread (installed by the formatter while its
    // desktop runs).
    std::function<void()> postCloseDown;
};
FrbGlobals& FRB();

// A main window being closed while the formatter's desktop runs asks that desktop to close down
// and stays open (it is closed again once no desktop runs). True when the desktop was asked.
bool CloseDownReportDesktop();

}  // namespace services
