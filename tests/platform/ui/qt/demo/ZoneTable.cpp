// The demo's zones in memory.
#include "tests/platform/ui/qt/demo/ZoneTable.h"

#include <cstdio>
#include <iterator>

namespace demo {

namespace {
const char* const Regions[] = {"Amazonas", "Anzoátegui", "Apure", "Aragua", "Barinas", "Bolívar", "Carabobo",
                               "Cojedes", "Delta Amacuro", "Falcón", "Guárico", "Lara", "Mérida", "Miranda",
                               "Monagas", "Nueva Esparta", "Portuguesa", "Sucre", "Táchira", "Trujillo",
                               "Vargas", "Yaracuy", "Zulia", "Distrito Capital"};
}

// Builds count rows; for i = 25 the code is "025" and the name "Amazonas 2" (24 regions, second
// round), and the row is active (25 is not a multiple of 7), kind "1", regimen "E" (25 is a
// multiple of 5), limit 25 × 125050 units at two decimals, and visits 1 (25 mod 12).
ZoneTable::ZoneTable(int count) : MemoryTableOf({}, {"Por Código", "Por Nombre"}) {
    const int regions = static_cast<int>(std::size(Regions));
    for (int i = 1; i <= count; ++i) {
        Zona z;
        char code[16];
        std::snprintf(code, sizeof code, "%03d", i);
        z.code = code;
        z.name = std::string(Regions[(i - 1) % regions]) + " " + std::to_string((i - 1) / regions + 1);
        z.active = i % 7 != 0;
        z.kind = i % 3 == 0 ? "2" : "1";
        z.regimen = i % 5 == 0 ? "E" : "O";
        z.limit = core::Decimal::fromUnits(static_cast<__int128>(i) * 125050, 2);
        z.visits = i % 12;
        rows.push_back(std::move(z));
    }
}

}  // namespace demo
