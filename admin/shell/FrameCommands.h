// The lines the frame hands to outside programs and libraries: the fiscal printer's report request
// (the customer pole display's command line is the workstation's, PoleDisplay.h), and the settings
// the frame reads for them.
#pragma once

#include <string>

#include "admin/parameters/PoleDisplay.h"
#include "dictionary/Configuration.h"

namespace calvento {

// The settings key of "Sistemas" holding the address of the product's information page.
inline constexpr const char* ProductPageKey = "PaginaInformacion";

// "columns|port|baud|parity|stop bits|data bits|serial|X or Z|model|country" and a carriage
// return; numbers in decimal digits without padding.
std::string fiscalRequestLine(const ConfigFiscal_Record& CFI, char kind, const std::string& pais);

}  // namespace calvento
