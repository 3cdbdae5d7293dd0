// The addresses of the map window's pages: the map service's search page (a setting of the
// installation, section "Mapa" of Telmaris.ini) followed by the query for one place or for the
// route between two. Places are percent-encoded into the query, so that "&", "#", "ñ" or a blank
// in a place name cannot change the address; only web (http and https) services are opened.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace catalogues {

// The map settings of the installation: section "Mapa", keys "URL" (the service's search page,
// without query), "Direccion1" and "Direccion2" (the two places the window starts with).
inline constexpr const char* SectionMapa = "Mapa";
inline constexpr const char* KeyMapaURL = "URL";
inline constexpr const char* KeyMapaDireccion1 = "Direccion1";
inline constexpr const char* KeyMapaDireccion2 = "Direccion2";

struct MapSettings {
    std::string url, address1, address2;
};
MapSettings readMapSettings(const std::filesystem::path& settingsFile);

// What keeps a base address from being opened: an empty one names no map service, and only
// http and https services are opened. nullopt when it can be opened.
std::optional<std::string> mapServiceProblem(std::string_view base);

// Percent-encodes UTF-8 text for a query: letters, digits and "-._~" stay, anything else
// (blanks, "&", "#", accented letters byte by byte) becomes %XX.
std::string encodeQuery(std::string_view text);

// The page of a place: base, "?q=", the place (trailing blanks removed). The route between
// two places: base, "?q=from:", the first, " to:", the second. A base that has a query of its own
// takes "&q=..." after it (nothing more after a final "?" or "&"), and the query always goes
// before the base's fragment ("#...").
std::string placeAddress(std::string_view base, std::string_view place);
std::string routeAddress(std::string_view base, std::string_view from, std::string_view to);

}  // namespace catalogues
