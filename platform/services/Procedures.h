// The entry points the administrative program calls by name: the window procedures, lookups and
// routines of the module libraries and of the windows built elsewhere in the suite. Each name
// holds a callable; the suite installs its stand-ins at start and a library that is present
// installs its own in their place. Arguments travel as text, the result as a number.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

using ProcedureArgs = std::vector<std::string>;
using Procedure = std::function<long(const ProcedureArgs&)>;

// What an option whose window is not built yet (or whose module is not installed) says, and does
// nothing else; notBuiltYet() gives it in the program's language.
inline constexpr const char* NotBuiltYetText = "Esta opción no está disponible en esta versión.";
const char* notBuiltYet();

// Installs (or replaces) the procedure `name` (names are compared whatever their case).
void install(std::string_view name, Procedure p);
// Installs `p` only when nothing is installed under `name` yet.
void installDefault(std::string_view name, Procedure p);
// Installs `p` as a stand-in for a window that is not part of this installation, when nothing
// is installed under `name` yet; a procedure installed later replaces it.
void installStandIn(std::string_view name, Procedure p);
// Installs, where nothing is installed yet, a stand-in that says NotBuiltYetText.
void installNotBuiltYet(std::string_view name);
bool installed(std::string_view name);
// True when what `name` calls is a stand-in (or nothing at all): it only says the option is missing.
bool isStandIn(std::string_view name);
// The names of the procedures installed that are not stand-ins, upper-cased, in order.
std::vector<std::string> builtProcedures();
// Calls the procedure `name`; a name nobody installed shows that the option is not available and
// gives 0.
long call(std::string_view name, const ProcedureArgs& args = {});
// Forgets every procedure installed (tests start from the stand-ins again).
void clearProcedures();

}  // namespace services
