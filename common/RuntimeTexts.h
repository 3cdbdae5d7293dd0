// The runtime's Spanish texts that the administrative program, the portal and the importer give at
// start, before their main window opens: the character set, the month names of the date pictures,
// the message-box button texts and the texts of the file errors shown after "Error:".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace common {

// The texts by key (CLACHARSET, CLAMONTH, CLAMON, CLABUTTON, CLAMSG2 ... CLAMSG801), in the
// order they are given.
const std::vector<std::pair<std::string, std::string>>& runtimeTexts();

// Gives the runtime the texts: month names to the date pictures, CLAMSGn as the text of file
// error n. Call before any module library or window starts, so every message is Spanish.
void installRuntimeTexts();

// The name of a day's weekday: Spanish ("Miércoles"), or English ("Wednesday") when `english`.
std::string weekdayName(std::int32_t day, bool english);
// What the programs' status bars show for a day: its weekday's name, ", " and the day in the
// picture "@D8" (day, abbreviated month name, four-digit year).
std::string statusBarDate(std::int32_t day, bool english);

// The suite's locale file, "Telmaris.Env" in the program folder: lines "KEY=text" with the keys
// above (CLAMONTH, CLAMON, CLAMSGn ...), in UTF-8 or Windows-1252. Blank lines, ";" comments and
// "[section]" lines are skipped, unknown keys ignored.
inline constexpr const char* LocaleFileName = "Telmaris.Env";
std::filesystem::path localeFile();
// Gives the runtime the texts of the locale file over the Spanish ones. False, changing
// nothing, when there is no such file.
bool loadLocaleFile(const std::filesystem::path& file);

}  // namespace common
