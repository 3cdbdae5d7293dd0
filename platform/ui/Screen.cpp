// The program-wide screen and the routing of the error manager's messages to it.
#include "platform/ui/Screen.h"

#include <stdexcept>

#include "platform/core/Language.h"

namespace ui {

namespace {
Screen* current = nullptr;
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

void setEnglishFlag(std::function<bool()> english) { core::setEnglishFlag(std::move(english)); }

bool englishInterface() { return core::englishTexts(); }

}  // namespace ui
