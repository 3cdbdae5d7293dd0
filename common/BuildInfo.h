// The suite's version and the day the programs were built, both given by the build: the version
// is the project's in the top CMakeLists.txt, the day is the build's (dd/mm/yyyy).
#pragma once

namespace common {

extern const char* const BuildVersion;  // "6.1.0"
extern const char* const BuildDate;     // "17/12/2026"

}  // namespace common
