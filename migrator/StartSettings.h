// What the migration program reads at start: the six database keys of the suite's settings file,
// the database qualifier that names its SQL tables, and the connection string of every SQL table.
// Nothing here talks to the database; the first connection is made by the first copy of the run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/ConnectionSettings.h"

namespace trevaldo {

inline constexpr std::string_view SettingsFile = "Telmaris.ini";
inline constexpr std::string_view SettingsSection = "Sistemas";
inline constexpr std::string_view DriverOptions = "/LOGONSCREEN=FALSE";
inline constexpr std::string_view ConnectionWindowText = "Un momento por favor...verificando conexión a la BD";

struct DatabaseSettings {
    std::string server, database, user, password, driver, port;  // as read; a missing key is one blank
    std::string qualifier;   // the database name as read: names the SQL tables
    std::string connection;  // the connection string handed to every SQL table
};

// Reads "Server", "Database", "User", "Password", "Driver" and "Port" of section "Sistemas" of
// Telmaris.ini in the program folder (key names without regard to case). Values are kept whole:
// a credential or a database name cut short would connect to something else, or not at all.
DatabaseSettings readDatabaseSettings(const std::filesystem::path& programFolder);

// The six settings in the form the data layer takes them.
data::ConnectionSettings connectionSettings(const DatabaseSettings& s);

// "driver={…};Server=…;Database=…;User=…;Password=…;Port=…" with every value as read. A value
// holding ';', '{', '}' or blanks at either end is brace-quoted (closing braces doubled) so that it
// cannot break the string, and there is no final ';', which the MariaDB driver refuses. The string
// is kept whole, however long: cutting it would drop the password or the port without a word.
std::string connectionString(const DatabaseSettings& s);

}  // namespace trevaldo
