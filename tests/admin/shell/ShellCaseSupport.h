// What the shell's case files share: the two windows' titles, a day counted back from today, a user
// whose password expires, and the sign-in and the frame's run as the cases start them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "admin/shell/MainFrame.h"
#include "common/HandOver.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/ui/HeadlessScreen.h"

namespace {

constexpr const char* Frame = "Menu Administrativo";
constexpr const char* SignIn = "Acceso al Sistema";

// Days from today.
[[maybe_unused]] std::int32_t daysAgo(int n) { return core::today() - n; }

// Signs in through the window with a user code and password.
[[maybe_unused]] void signIn(ui::HeadlessScreen& s, const std::string& user, const std::string& password) {
    s.type("?GLO:CODUSER", user).type("?LOC:CLAVE", password).press("?BUTTON1");
}

// A user whose password expires every 10 days, last changed `changedDaysAgo` days ago, with
// `deferrals` deferrals of its change taken.
[[maybe_unused]] std::function<void(SecUsuML_Record&)> expiring(int changedDaysAgo, int deferrals) {
    return [changedDaysAgo, deferrals](SecUsuML_Record& SEC) {
        SEC.VENCE = 1;
        SEC.DIASVENCE = 10;
        SEC.FECCLAVE = daysAgo(changedDaysAgo);
        SEC.CONTADORVENCE = static_cast<std::uint8_t>(deferrals);
    };
}

// The frame as the portal starts it for a user handed over.
[[maybe_unused]] void runFrame(const std::string& user, const std::string& password) {
    calvento::RunMain_Administrativo(common::HandOver{user, password});
}

}  // namespace
