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

// nullopt when the fiscal library answered that the report was printed (services::FiscalReportDone);
// otherwise the report did not happen, and this is what the printer said: its words without the
// "ERROR|" they come after by custom and without surrounding blanks ("" for a bare "ERROR|"), or
// a sentence saying that it did not answer at all.
std::optional<std::string> fiscalRefusal(const std::string& answer);

}  // namespace calvento
