// The installation countries.
#include "common/Countries.h"

namespace common {

// The list is built once, on the first call, as a function-local static, and returned by
// reference, so the pointers findCountry hands out stay valid until the program ends.
const std::vector<Country>& countries() {
    // Eleven of the twenty entries stop after the image path with nullptr in the fifth place and
    // no braced group; their left-out members get their default member initializers or are
    // value-initialized. The other nine fill the group in full, and Panamá alone sets its final
    // value true.
    static const std::vector<Country> all = {
        {"58", "Venezuela", "?IMGVENEZUELA", "..\\Imagenes\\Venezuela.JPG", "Bolivares",
         {"R.I.F.", "Bolívares", "N.I.T.", "Bs. F.", nullptr, 0, false}},
        {"57", "Colombia", "?IMGCOLOMBIA", "..\\Imagenes\\Colombia.JPG", "Pesos ($)",
         {"R.U.T.", "Peso ($)", "N.I.T.", "Peso ($)", nullptr, 1600, false}},
        {"52", "México", "?IMGMEXICO", "..\\Imagenes\\Mexico.JPG", "Pesos ($)",
         {"R.I.F.", "Peso ($)", "CURP", "Peso ($)", nullptr, 1600, false}},
        {"507", "Panamá", "?IMGPANAMA", "..\\Imagenes\\Panama.JPG", "Balboa",
         {"R.U.C.", "Balboa", "N.I.T.", "Balboa", "ITBMS", 700, true}},
        {"51", "Perú", "?IMGPERU", "..\\Imagenes\\Peru.JPG", "Sol",
         {"R.U.C.", "Sol", "N.I.T.", "Sol", "I.G.V.", 1800, false}},
        {"504", "Honduras", "?IMGHONDURAS", "..\\Imagenes\\Honduras.JPG", "Lempira",
         {"R.T.N.", "Lempira", "N.I.T.", "Lempira", "I.S.V.", 1500, false}},
        {"809", "República Dominicana", "?IMGREPDOMINICANA", "..\\Imagenes\\RepDominicana.JPG", "PESO",
         {"R.N.C.", "PESO", "R.N.C.", "PESO", "ITBIS", 1800, false}},
        {"54", "Argentina", "?IMGARGENTINA", "..\\Imagenes\\Argentina.JPG", nullptr},
        {"56", "Chile", "?IMGCHILE", "..\\Imagenes\\Chile.JPG", nullptr},
        {"593", "Ecuador", "?IMGECUADOR", "..\\Imagenes\\Ecuador.JPG", nullptr},
        {"503", "El Salvador", "?IMGSALVADOR", "..\\Imagenes\\Salvador.JPG", "US Dolar",
         {"N.I.T.", "US Dolar", "N.I.T.", "US Dolar", nullptr, 1300, false}},
        {"502", "Guatemala", "?IMGGUATEMALA", "..\\Imagenes\\Guatemala.JPG", nullptr},
        {"505", "Nicaragua", "?IMGNICARAGUA", "..\\Imagenes\\Nicaragua.JPG", "CORDOBA",
         {"R.U.C.", "CORDOBA", "R.U.C.", "CORDOBA", nullptr, 1500, false}},
        {"595", "Paraguay", "?IMGPARAGUAY", "..\\Imagenes\\Paraguay.JPG", nullptr},
        {"598", "Uruguay", "?IMGURUGUAY", "..\\Imagenes\\Uruguay.JPG", nullptr},
        {"787", "Puerto Rico", "?IMGPTORICO", "..\\Imagenes\\PtoRico.JPG", nullptr},
        {"297", "Aruba", "?IMGARUBA", "..\\Imagenes\\Aruba.JPG", nullptr},
        {"599", "Curazao", "?IMGCURACAO", "..\\Imagenes\\Curacao.JPG", nullptr},
        {"506", "Costa Rica", "?IMGCOSTARICA", "..\\Imagenes\\Costarica.JPG", nullptr},
        {"34", "España", "?IMGESPANIA", "..\\Imagenes\\Espania.JPG", nullptr},
    };
    return all;
}

// A linear search comparing whole strings, so a prefix "5" matches neither "58" nor "507"; the
// twenty prefixes are all distinct, so the order of the list never changes the result.
const Country* findCountry(std::string_view prefix) {
    for (const Country& c : countries()) {
        if (prefix == c.prefix) return &c;
    }
    // Unknown prefixes end here, so callers must check for null before using the result.
    return nullptr;
}

}  // namespace common
