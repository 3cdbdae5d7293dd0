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

// The base with `query` added to its query: before any fragment ("#..."), after "?" when the base
// has no query yet, after "&" when it has one that does not end in a separator already.
std::string withQuery(std::string_view base, const std::string& query) {
    const std::string url = clipped(base);
    const auto hash = url.find('#');
    const std::string page = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    std::string separator = "?";
    if (page.find('?') != std::string::npos) separator = page.back() == '?' || page.back() == '&' ? "" : "&";
    return page + separator + query + fragment;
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
    return withQuery(base, "q=" + encodeQuery(clipped(place)));
}

std::string routeAddress(std::string_view base, std::string_view from, std::string_view to) {
    return withQuery(base, "q=from:" + encodeQuery(clipped(from)) + "%20to:" + encodeQuery(clipped(to)));
}

}  // namespace catalogues
