// The program-wide screen and the routing of the error manager's messages to it.
#include "platform/ui/Screen.h"

#include <stdexcept>

namespace ui {

namespace {
Screen* current = nullptr;
std::function<bool()>& englishFlag() {
    static std::function<bool()> flag;
    return flag;
}
}  // namespace

Screen& screen() {
    if (!current) throw std::logic_error("no screen is installed: call ui::setScreen first");
    return *current;
}

bool hasScreen() { return current != nullptr; }

void setScreen(Screen* s) {
    current = s;
    if (s) {
        core::errors().setSink([s](const core::Message& m) { return s->message(m); });
    } else {
        core::errors().setSink(nullptr);
    }
}

void setEnglishFlag(std::function<bool()> english) { englishFlag() = std::move(english); }

bool englishInterface() { return englishFlag() && englishFlag()(); }

}  // namespace ui
