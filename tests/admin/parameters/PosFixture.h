// What the point-of-sale tests share: a few products and services, the codes a list shows and the
// keys a settings file holds.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dictionary/Inventory.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace postest {

inline void product(InventML_Record& I, const char* code, const char* department, int kind, const char* name,
                    const char* reference) {
    I.CODPRO = code;
    I.CODIGO = department;
    I.TIPINV = static_cast<std::uint8_t>(kind);
    I.DESCRIP1 = name;
    I.CODREF = reference;
}

// Two products and two services in departments whose order differs from the codes'.
inline void addProducts() {
    cattest::addRows<InventML_Record>(InventML, {
        [](auto& I) { product(I, "A100", "DEP2", 0, "Tornillo", "REF-9"); },
        [](auto& I) { product(I, "S200", "DEP1", 1, "Instalación", "REF-1"); },
        [](auto& I) { product(I, "B300", "DEP1", 0, "Arandela", "REF-5"); },
        [](auto& I) { product(I, "S100", "DEP3", 1, "Mantenimiento", "REF-3"); },
    });
}

inline std::vector<std::string> codes(ui::Window& w) {
    std::vector<std::string> out;
    for (const auto& r : w.control("?BROWSE:1").rows()) {
        std::string c = r.cells.at(0);
        while (!c.empty() && c.back() == ' ') c.pop_back();
        out.push_back(c);
    }
    return out;
}

inline std::string highlighted(ui::Window& w) {
    const auto& list = w.control("?BROWSE:1");
    if (!list.choice()) return {};
    std::string c = list.rows().at(list.choice() - 1).cells.at(0);
    while (!c.empty() && c.back() == ' ') c.pop_back();
    return c;
}

using Codes = std::vector<std::string>;

// The keys a settings file holds.
inline std::set<std::string> keysIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::set<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) out.insert(line.substr(0, eq));
    return out;
}

}  // namespace postest
