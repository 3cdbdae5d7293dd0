// Connection string and database choice from the "Sistemas" keys of the settings file.
#include "platform/data/ConnectionSettings.h"

#include "platform/core/Profile.h"
#include "platform/core/Text1252.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/Connection.h"

namespace data {

namespace {

bool needsBraces(std::string_view v) {
    if (v.empty()) return false;
    if (v.front() == ' ' || v.back() == ' ') return true;
    return v.find_first_of(";{}") != std::string_view::npos;
}

std::string braced(std::string_view v) {
    std::string out = "{";
    for (char c : v) {
        out += c;
        if (c == '}') out += '}';
    }
    out += '}';
    return out;
}

std::string value(std::string_view v) { return needsBraces(v) ? braced(v) : std::string(v); }

}  // namespace

bool usesSqlite(const ConnectionSettings& s) {
    const auto d = core::upper1252(core::clip(s.driver));
    std::string_view t = d;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return t.empty() || t.find("SQLITE") != std::string_view::npos;
}

bool complete(const ConnectionSettings& s) {
    const auto given = [](const std::string& v) { return !core::clip(v).empty(); };
    if (usesSqlite(s)) return given(s.database);
    return given(s.driver) && given(s.server) && given(s.database) && given(s.user) && given(s.password) &&
           given(s.port);
}

ConnectionSettings readConnectionSettings(const std::filesystem::path& file) {
    ConnectionSettings s;
    s.driver = core::getProfile(file, "Sistemas", "driver");
    s.server = core::getProfile(file, "Sistemas", "server");
    s.database = core::getProfile(file, "Sistemas", "database");
    s.user = core::getProfile(file, "Sistemas", "user");
    s.password = core::getProfile(file, "Sistemas", "password");
    s.port = core::getProfile(file, "Sistemas", "port");
    return s;
}

std::string connectionString(const ConnectionSettings& s) {
    // the driver is always in braces, as the settings write it
    std::string out = "driver=" + braced(s.driver);
    out += ";Server=" + value(s.server);
    out += ";Database=" + value(s.database);
    out += ";User=" + value(s.user);
    out += ";Password=" + value(s.password);
    out += ";Port=" + value(s.port);
    return out;
}

ConnectionSettings parseConnectionString(std::string_view text) {
    ConnectionSettings s;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto eq = text.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string k = core::upper1252(text.substr(i, eq - i));
        while (!k.empty() && k.front() == ' ') k.erase(0, 1);
        std::string v;
        i = eq + 1;
        if (i < text.size() && text[i] == '{') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '}') {
                    if (i + 1 < text.size() && text[i + 1] == '}') {
                        v += '}';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += text[i++];
            }
            const auto semi = text.find(';', i);
            i = semi == std::string_view::npos ? text.size() : semi + 1;
        } else {
            const auto semi = text.find(';', i);
            const auto end = semi == std::string_view::npos ? text.size() : semi;
            v = std::string(text.substr(i, end - i));
            i = semi == std::string_view::npos ? text.size() : semi + 1;
        }
        if (k == "DRIVER") s.driver = v;
        else if (k == "SERVER") s.server = v;
        else if (k == "DATABASE") s.database = v;
        else if (k == "USER" || k == "UID") s.user = v;
        else if (k == "PASSWORD" || k == "PWD") s.password = v;
        else if (k == "PORT") s.port = v;
    }
    return s;
}

std::filesystem::path sqliteFile(std::string_view database) {
    std::filesystem::path p{std::string(core::clip(database))};
    if (!p.has_extension()) p += ".sqlite";
    if (p.is_relative()) p = programFolder() / p;
    return p;
}

void useConnection(const ConnectionSettings& s) {
    setOwner(connectionString(s));
    setDriverOptions("/LOGONSCREEN=FALSE");
    nameSqlTables(s.database);
}

bool validSqlName(std::string_view name) { return sql::validIdentifier(name); }

}  // namespace data
