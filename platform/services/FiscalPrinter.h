// The fiscal-printer report library (Bramtoly): prints the fiscal printer's X and Z reports from a
// request line "columns|port|baud|parity|stop bits|data bits|serial|X or Z|model|country" ended by
// a carriage return, and answers a result text (up to 99 characters): "OK" when the report was
// printed (or "OK|" followed by what the printer adds), anything else when it was not (by custom
// "ERROR|" and the printer's words). No fiscal printer driver is part of this installation: the
// stand-in answers that no printer answered. A driver that is present replaces it.
#pragma once

#include <functional>
#include <string>

namespace services {

using FiscalReportDriver = std::function<std::string(const std::string& request)>;

// The driver in use; an empty one restores the stand-in.
void setFiscalReportDriver(FiscalReportDriver driver);

// Hands the request to the driver and gives its result, cut to 99 characters.
std::string _IfReportesFiscales(const std::string& request);

// The answer of a report printed.
inline constexpr const char* FiscalReportDone = "OK";

// The answer of the stand-in.
inline constexpr const char* NoFiscalPrinterAnswer = "ERROR|Impresora fiscal no disponible";

}  // namespace services
