// Message boxes in the suite's forms, sounds, and the file and folder choosers, all shown
// through the program's screen. A '|' in a message text starts a new line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ErrorManager.h"
#include "platform/ui/Screen.h"

namespace ui {

// Any message box; returns the chosen button (1-based).
int message(std::string text, std::string caption, core::Icon icon, std::vector<std::string> buttons,
            int defaultButton = 1);

// "Mensaje de Advertencia", exclamation icon, one OK button.
void warning(std::string text, std::string caption = "Mensaje de Advertencia");
// "Mensaje de Error", stop icon, one OK button.
void error(std::string text, std::string caption = "Mensaje de Error");
// "Mensaje al usuario", exclamation icon, one OK button.
void notice(std::string text, std::string caption = "Mensaje al usuario");
// "Mensaje Recordatorio", stop icon, one OK button.
void reminder(std::string text, std::string caption = "Mensaje Recordatorio");
// "Mensaje de Confirmación", question icon, Yes and No with Yes the default unless
// `yesIsDefault` is false. True when the answer is Yes.
bool confirm(std::string text, std::string caption = "Mensaje de Confirmación", bool yesIsDefault = true);

// Sounds: the system's default sound and the warning (exclamation) sound.
void sound(Sound s);
inline void beep() { sound(Sound::Beep); }

// File and folder choosers; nullopt when the user cancels.
std::optional<std::string> chooseFile(const FileRequest& request);
std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder = {});

// The program's printer: the device, port, copies and paper that printing uses until changed.
PrinterSetup& printer();
// The printer dialog titled `title`, starting from the program's printer. When the person accepts,
// the program's printer becomes the one chosen and the result is true; a cancel changes nothing.
bool printerDialog(const std::string& title);

// The runtime's standard edit action or window arrangement (a beep when there is nothing to act on).
void standardAction(StandardAction a);

// Lets the screen show what changed during long work.
void yield();

}  // namespace ui
