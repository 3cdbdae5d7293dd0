// The suite's database connection as the settings file gives it: the six keys of "Sistemas"
// (driver, server, database, user, password, port), the connection string built from them, and
// the choice of SQLite (driver blank or naming SQLite) or an ODBC driver (MariaDB).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace data {

struct ConnectionSettings {
    std::string driver, server, database, user, password, port;
};

// Blank driver, or a driver name that names SQLite.
bool usesSqlite(const ConnectionSettings& s);
// Every setting the connection needs is given: driver and database for SQLite, all six otherwise.
bool complete(const ConnectionSettings& s);

// Reads the six keys of section "Sistemas" of the settings file (key names in any case).
ConnectionSettings readConnectionSettings(const std::filesystem::path& settingsFile);

// "driver={D};Server=S;Database=B;User=U;Password=P;Port=N" without a final ';'. A value holding
// ';', '{', '}' or blanks at either end is put in braces, a '}' in it doubled. Never log it.
std::string connectionString(const ConnectionSettings& s);
// The settings back from a connection string (keys in any case, braces removed).
ConnectionSettings parseConnectionString(std::string_view text);

// Whether a database or table name can name SQL tables: letters, digits, '_' and '$' only (names
// are put into table names and queries, so nothing else is let through).
bool validSqlName(std::string_view name);

// The file of an SQLite database named `database`: relative names under the program folder,
// ".sqlite" added when the name has no extension.
std::filesystem::path sqliteFile(std::string_view database);

// Connects the SQL tables: the owner becomes the connection string, the driver options
// "/LOGONSCREEN=FALSE", and every SQL table is named "database.TABLE".
void useConnection(const ConnectionSettings& s);

}  // namespace data
