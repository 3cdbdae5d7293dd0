// The lines the frame hands to outside programs and libraries: the fiscal printer's report request
// (the customer pole display's command line is the workstation's, PoleDisplay.h), and the settings
// the frame reads for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "admin/parameters/PoleDisplay.h"
#include "dictionary/Configuration.h"

namespace calvento {

// The settings key of "Sistemas" holding the address of the product's information page.
inline constexpr const char* ProductPageKey = "PaginaInformacion";
// ... and of the help page the help menu's items open.
inline constexpr const char* HelpPageKey = "PaginaAyuda";

// "columns|port|baud|parity|stop bits|data bits|serial|X or Z|model|country" and a carriage
// return; numbers in decimal digits without padding.
std::string fiscalRequestLine(const ConfigFiscal_Record& CFI, char kind, const std::string& pais);

// True when a fiscal printer's serial can go into the request line: no bar, no control character.
bool fiscalSerialFits(std::string_view serial);

// The printer's words when the fiscal library answered "ERROR|<words>" (the words may be empty);
// nullopt when the report was made.
std::optional<std::string> fiscalRefusal(const std::string& answer);

}  // namespace calvento
