// The demo's table of sales zones, kept in memory as the window tests' zones are: it serves the
// zones browse, the zone form and the zones pass of the progress window.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "tests/platform/ui/MemoryTable.h"

namespace demo {

struct Zona {
    std::string code;
    std::string name;
    int active = 1;
    std::string kind = "1";  // "1" urbana, "2" rural
    std::string regimen = "O";
    core::Decimal limit;
    int visits = 0;
    std::string notes;
};

// The zones, in memory, that the demo windows show: `count` zones with codes "001", "002", ... and
// the names of the country's regions, listed by code or by name.
class ZoneTable : public uitest::MemoryTableOf<Zona> {
public:
    explicit ZoneTable(int count = 240);
};

}  // namespace demo
