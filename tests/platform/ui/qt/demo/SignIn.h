// The demo's sign-in dialog, in the shape of the administrative program's own: user code and
// password, accept and cancel, the company's name and fiscal number, the country's flag, and
// an on-screen keyboard that enlarges the window. Users and passwords are a small list in
// memory; a wrong password counts, the fifth ends the window.
#pragma once

#include <map>
#include <string>

#include "platform/ui/WindowManager.h"
#include "tests/platform/ui/qt/demo/EventLog.h"

namespace demo {

class SignIn : public ui::WindowManager {
public:
    SignIn();

    int Init() override;
    int TakeEvent() override;

    // 1 when a user signed in.
    int result = 0;
    std::string user;      // GLO:CODUSER
    std::string password;  // LOC:CLAVE
    std::string company = "Comercial Los Andes, C.A.";
    std::string fiscal = "J-30123456-7";
    std::map<std::string, std::string> users{{"ADMIN", "1234"}, {"CAJERO", "CLAVE"}};
    int attempts = 0;
    EventLog log;

private:
    bool fullCheck();
    bool knownUser();
    void toggleKeyboard();
    void screenKey(const std::string& text);  // TeclaPantalla
    int target_ = 0;                           // 0 the user code, 1 the password
    bool keyboard_ = false;
};

}  // namespace demo
