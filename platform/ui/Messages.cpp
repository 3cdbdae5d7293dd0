// The suite's message boxes by their conventions (captions, icons, Spanish buttons).
#include "platform/ui/Messages.h"

namespace ui {

int message(std::string text, std::string caption, core::Icon icon, std::vector<std::string> buttons,
            int defaultButton) {
    core::Message m;
    m.caption = std::move(caption);
    m.text = std::move(text);
    m.icon = icon;
    m.buttons = std::move(buttons);
    if (m.buttons.empty()) m.buttons = {core::ButtonOk};
    m.defaultButton = defaultButton;
    return screen().message(m);
}

void warning(std::string text, std::string caption) {
    message(std::move(text), std::move(caption), core::Icon::Exclamation, {core::ButtonOk});
}

void error(std::string text, std::string caption) {
    message(std::move(text), std::move(caption), core::Icon::Hand, {core::ButtonOk});
}

void notice(std::string text, std::string caption) {
    message(std::move(text), std::move(caption), core::Icon::Exclamation, {core::ButtonOk});
}

void reminder(std::string text, std::string caption) {
    message(std::move(text), std::move(caption), core::Icon::Hand, {core::ButtonOk});
}

bool confirm(std::string text, std::string caption, bool yesIsDefault) {
    return message(std::move(text), std::move(caption), core::Icon::Question, {core::ButtonYes, core::ButtonNo},
                   yesIsDefault ? 1 : 2) == 1;
}

void sound(Sound s) { screen().sound(s); }

std::optional<std::string> chooseFile(const FileRequest& request) { return screen().chooseFile(request); }

std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) {
    return screen().chooseFolder(title, folder);
}

PrinterSetup& printer() {
    static PrinterSetup current;
    return current;
}

bool printerDialog(const std::string& title) {
    auto chosen = screen().choosePrinter(title, printer());
    if (!chosen) return false;
    printer() = std::move(*chosen);
    return true;
}

void standardAction(StandardAction a) { screen().standardAction(a); }

void yield() {
    if (hasScreen()) screen().yield();
}

}  // namespace ui
