// The administrative program's outermost layer: the program-wide objects (error manager, INI
// manager, report style), the runtime's Spanish texts, the database, the thirteen module
// libraries initialised in their order, one run of the main frame, and the teardown in order.
#pragma once

#include <optional>

#include "common/HandOver.h"

namespace calvento {

// The program's own INI file, in the folder it runs in.
inline constexpr const char* ProgramIniFile = "Calvento.INI";

// Runs the program in the current folder: `handOver` is the user the portal handed over, if any.
// Returns 0 when the frame opened and closed, 1 when it could not open (no database settings,
// sign-on failed or cancelled, company row unreadable). The teardown runs in every case.
int ProgramMain(std::optional<common::HandOver> handOver = std::nullopt);

// Installs what the program's menus, toolbar and hot keys call by name: the module libraries'
// stand-ins, the windows of this program built so far, and the stand-ins of those not built yet.
void installProgramProcedures();

// The name of an installation country by its dialling prefix ("" when unknown).
const char* countryName(const std::string& prefix);

}  // namespace calvento
