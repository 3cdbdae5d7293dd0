// The message box in the suite's form (caption, icon, Spanish buttons, '|' starting a line,
// the default button), the file and folder choosers and the printer dialog, as Qt dialogs over a
// window.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/ErrorManager.h"
#include "platform/ui/Screen.h"

class QWidget;

namespace ui::qt {

using DialogHook = std::function<void(QWidget&)>;

// Shows the message and returns the button chosen (1-based). Esc chooses the "Cancelar" or
// "No" button when there is one, or the only button.
int showMessage(const core::Message& m, QWidget* over, const DialogHook& hook);
std::optional<std::string> chooseFile(const FileRequest& r, QWidget* over, const DialogHook& hook);
std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder, QWidget* over,
                                        const DialogHook& hook);
std::optional<PrinterSetup> choosePrinter(const std::string& title, const PrinterSetup& current, QWidget* over,
                                          const DialogHook& hook);

}  // namespace ui::qt
