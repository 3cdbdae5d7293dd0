// The importer's own globals: the three options of a legacy import, which the options dialog edits
// in place and the import and its passes read, and whether an import of this run of the program
// ended incomplete. The shared globals (program folder, wait-window lines, Enter as Tab) are the
// suite's (common/Globals.h).
#pragma once

#include <cstdint>

namespace sefrandel {

struct Glo {
    std::uint8_t CAMBIARRIFCLIENTES = 0;     // 1: customers take their tax id as code
    std::uint8_t CAMBIARRIFPROVEED = 0;      // 1: suppliers take their tax id as code
    std::uint8_t IMPORTARPROVEEBNENEFI = 0;  // 1: every supplier is also added to the payees
    std::uint8_t IMPORTACIONINCOMPLETA = 0;  // 1: an import ended before it imported the whole file
};

extern Glo GLO;

}  // namespace sefrandel
