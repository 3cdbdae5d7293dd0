// The demo's application frame, in the shape of the administrative program's main frame:
// the menu bar with submenus, access keys and key texts, a menu filled at run time, a
// toolbar with buttons and the product's title, the company's name and the message line,
// the arrow image that closes the frame, a status bar with the user, date and clock (a
// timer keeps it current) and the hot keys it alerts.
#pragma once

#include <string>

#include "platform/ui/WindowManager.h"
#include "tests/platform/ui/qt/demo/EventLog.h"
#include "tests/platform/ui/qt/demo/ZoneTable.h"

namespace demo {

class Frame : public ui::WindowManager {
public:
    Frame();
    int Init() override;
    int TakeEvent() override;
    EventLog log;
    ZoneTable zones;
    std::string user = "ADMIN";
    std::string lastChoice;  // the last menu or toolbar choice, for the message line

private:
    void clock();
    void choose(const std::string& what);
    void signIn();
    void browseZones();
    void passOverZones();
    std::string date_, time_, company_ = "Comercial Los Andes, C.A.", fiscal_ = "J-30123456-7", message_;
};

}  // namespace demo
