// The database settings, read one key at a time and saved together, and the demonstration password.
#include "portal/PortalSettings.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "platform/core/Profile.h"
#include "platform/core/Text1252.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/sql/Connection.h"

namespace ordanel {

using common::DCT;
using common::GLO;

namespace {

data::ConnectionSettings fromGlobals() {
    data::ConnectionSettings s;
    s.driver = DCT.DRIVER_MYSQL;
    s.server = DCT.SERVER_MYSQL;
    s.database = DCT.DATABASE_MYSQL;
    s.user = DCT.USER_MYSQL;
    s.password = DCT.PASSWORD_MYSQL;
    s.port = DCT.PORT_MYSQL;
    return s;
}

}  // namespace

std::filesystem::path programIniFile() {
    const std::string folder(GLO.RUTAPROG.str());
    if (folder.empty()) return std::filesystem::current_path() / ProgramIniFile;
    return std::filesystem::path(folder) / ProgramIniFile;
}

std::string ClaveDemostracion() {
    const std::string v = core::getProfile(programIniFile(), SectionDemostracion, KeyClaveDemostracion, "");
    if (core::clipUtf8(v).empty()) return ClaveDemostracionPorDefecto;
    return std::string(core::clipUtf8(v));
}

std::string PasarelaSms() {
    const std::string v = core::getProfile(programIniFile(), SectionSms, KeyPasarelaSms, "");
    const auto first = v.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : std::string(core::clipUtf8(v.substr(first)));
}

void LeeCredenciales() {
    const data::ConnectionSettings s = data::readConnectionSettings(common::settingsFile());
    DCT.SERVER_MYSQL = s.server;
    DCT.DATABASE_MYSQL = s.database;
    DCT.USER_MYSQL = s.user;
    DCT.PASSWORD_MYSQL = s.password;
    DCT.DRIVER_MYSQL = s.driver;
    DCT.PORT_MYSQL = s.port;
    AplicaConexion();
}

bool FaltanCredenciales() { return !data::complete(fromGlobals()); }

bool BaseDatosAlcanzable() {
    const data::ConnectionSettings s = fromGlobals();
    try {
        if (data::usesSqlite(s)) {
            // a file that is not there is not reached: opening it would make a new database
            const auto file = data::sqliteFile(s.database);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) return false;
            data::sql::openSqlite(file)->exec("SELECT 1");
        } else {
            data::sql::openOdbc(data::connectionString(s))->exec("SELECT 1");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void AplicaConexion() {
    const data::ConnectionSettings s = fromGlobals();
    DCT.OWNER = data::connectionString(s);
    data::useConnection(s);
}

bool GuardaCredenciales(std::string* why) {
    // One replacement of the file: a new server is never left beside the old password.
    common::SettingsWrite save(common::settingsFile());
    const char* section = common::SectionSistemas;
    save.set(section, common::key::Server, DCT.SERVER_MYSQL);
    save.set(section, common::key::Database, DCT.DATABASE_MYSQL);
    save.set(section, common::key::User, DCT.USER_MYSQL);
    save.set(section, common::key::Password, DCT.PASSWORD_MYSQL);
    save.set(section, common::key::Driver, DCT.DRIVER_MYSQL);
    save.set(section, common::key::Port, DCT.PORT_MYSQL);
    save.secret();
    if (save.write()) return true;
    if (why) *why = save.failure();
    return false;
}

}  // namespace ordanel
