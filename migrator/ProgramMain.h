// The start and end of the migration program: the table objects of the main thread, the database
// settings read from the suite's settings file, the connection of every SQL table and the names of
// the SQL tables, all while the connection window shows its one line; then the main window, whose
// end is the program's end.
#pragma once

#include <filesystem>

#include "migrator/Program.h"

namespace trevaldo {

// Steps 1 to 11 of the start: reads the settings and names the tables; connects nothing.
void ProgramStart(Program& program, const std::filesystem::path& programFolder);

// Whether the settings name a database: driver and database for SQLite, all six keys otherwise.
bool hasDatabaseSettings(const DatabaseSettings& s);

// The whole program on the program's screen: start, main window, end. Returns the exit status:
// 0, or 1 when the database settings are missing or a table could not be opened and the program
// ended there.
int ProgramMain(const std::filesystem::path& programFolder);

}  // namespace trevaldo
