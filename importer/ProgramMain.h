// The start and end of the legacy importer Sefrandel: the runtime's Spanish texts, the program's
// INI file, the shared library's globals (the program folder), the suite's tables on the database
// that the settings file of the program folder names; then the main window, whose end is the
// program's end.
#pragma once

#include <filesystem>

namespace sefrandel {

// The whole program on the program's screen. Returns the exit status: 0; 1 when the database
// settings are missing or a table could not be opened; 2 when an import ended incomplete (the
// database stopped answering or did not write every record).
int ProgramMain(const std::filesystem::path& programFolder);

}  // namespace sefrandel
