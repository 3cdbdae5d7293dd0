// Reading the database keys at the migration program's start and building the connection string.
#include "migrator/StartSettings.h"

#include "platform/core/Profile.h"
#include "platform/data/ConnectionSettings.h"

namespace trevaldo {

DatabaseSettings readDatabaseSettings(const std::filesystem::path& programFolder) {
    const core::Profile ini(programFolder / SettingsFile);
    auto read = [&](std::string_view key) { return ini.get(SettingsSection, key, " "); };
    DatabaseSettings s;
    s.server = read("Server");
    s.database = read("Database");
    s.user = read("User");
    s.password = read("Password");
    s.driver = read("Driver");
    s.port = read("Port");
    s.qualifier = s.database;
    s.connection = connectionString(s);
    return s;
}

data::ConnectionSettings connectionSettings(const DatabaseSettings& s) {
    data::ConnectionSettings c;
    c.driver = s.driver;
    c.server = s.server;
    c.database = s.database;
    c.user = s.user;
    c.password = s.password;
    c.port = s.port;
    return c;
}

std::string connectionString(const DatabaseSettings& s) { return data::connectionString(connectionSettings(s)); }

}  // namespace trevaldo
