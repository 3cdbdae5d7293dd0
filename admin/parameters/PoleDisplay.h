// The customer pole display of a workstation: the program that drives it and the command line that
// shows an amount and a text on it.
#pragma once

#include <string>

#include "platform/core/Decimal.h"

namespace calvento {

// The customer pole display program.
inline constexpr const char* DisplayProgram = "Lucerno.exe";

// "Muestra/<amount>/<port>/<message>": the amount in twelve places with two decimals, a decimal
// comma when `comma`; the port and the message without trailing blanks.
std::string displayCommandLine(const core::Decimal& amount, const std::string& port, const std::string& message,
                               bool comma);

}  // namespace calvento
