// Map page addresses and the map settings of the installation.
#include "admin/catalogues/MapAddresses.h"

#include <cctype>

#include "common/Settings.h"
#include "platform/core/Text1252.h"

namespace catalogues {

namespace {

std::string clipped(std::string_view s) { return std::string(core::clipUtf8(s)); }

bool startsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

MapSettings readMapSettings(const std::filesystem::path& settingsFile) {
    auto read = [&](const char* key) { return clipped(common::readSetting(settingsFile, SectionMapa, key, "")); };
    return {read(KeyMapaURL), read(KeyMapaDireccion1), read(KeyMapaDireccion2)};
}

std::optional<std::string> mapServiceProblem(std::string_view base) {
    const std::string url = clipped(base);
    if (url.find_first_not_of(' ') == std::string::npos)
        return "No hay un servicio de mapas configurado: indique la dirección de su página de búsqueda en la "
               "clave URL de la sección Mapa de Telmaris.ini, o escríbala en el campo URL.";
    if (!startsNoCase(url, "http://") && !startsNoCase(url, "https://"))
        return "La dirección del servicio de mapas debe comenzar con http:// o https://.";
    return std::nullopt;
}

std::string encodeQuery(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string placeAddress(std::string_view base, std::string_view place) {
    return clipped(base) + "?q=" + encodeQuery(clipped(place));
}

std::string routeAddress(std::string_view base, std::string_view from, std::string_view to) {
    return clipped(base) + "?q=from:" + encodeQuery(clipped(from)) + "%20to:" + encodeQuery(clipped(to));
}

}  // namespace catalogues
