// The installation countries the suite knows, found by their dialling prefix (the settings file's
// "pais", DCT:PAISINSTALACION): each country's name, its flag on the sign-in window, the code of
// the currency row a new database gets and what a new company row takes from it. Where windows
// word the same thing differently (the currency "Bolivares" of the currency row, "Bolívares" of
// the company row) each keeps its own text.
#pragma once

#include <string_view>
#include <vector>

namespace common {

// What a new company row takes from its country; a null IDFISCAL: nothing (the common values).
struct CompanyDefaults {
    const char* IDFISCAL = nullptr;
    const char* MONEDA = nullptr;
    const char* IDFISCAL2 = nullptr;
    const char* NOMBREMONEDA = nullptr;
    const char* IDIMPUESTO = nullptr;  // nullptr: the common "I.V.A."
    int IMPPOR = 0;                    // hundredths; 0: the common 12.00
    bool panamaLabels = false;         // "Provincia:", "Distrito:", "Corregimiento:"
};

struct Country {
    const char* prefix;       // "58"
    const char* name;         // "Venezuela", shown in the frame's caption
    const char* flagControl;  // "?IMGVENEZUELA"
    const char* flagFile;     // the flag's picture
    const char* currency;     // the code of the new currency row; nullptr: none is written
    CompanyDefaults company{};
};

// Every country, in the order the sign-in window declares their flags.
const std::vector<Country>& countries();
// The country of a dialling prefix; nullptr for a prefix the suite does not know.
const Country* findCountry(std::string_view prefix);

}  // namespace common
