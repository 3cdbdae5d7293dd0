// The events a demo window's code received, in order and in words ("Accepted ?BUTTON1"),
// so that a run on the Qt screen can be compared with the same run under a script.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/WindowManager.h"

namespace demo {

// "Accepted ?BUTTON1", "AlertKey ?LOC:CLAVE 38", "Timer", ...
std::string describeEvent(ui::WindowManager& w);

// Events that come and go with the person's pace rather than with what they did (timer
// ticks) are left out, so two runs of the same actions give the same log.
struct EventLog {
    std::vector<std::string> events;
    void take(ui::WindowManager& w);
};

}  // namespace demo
