# Run at each build (cmake -P) by the common library: writes OUT, the source file that gives the
# programs the suite's VERSION and the day of the build (dd/mm/yyyy; SOURCE_DATE_EPOCH, when set,
# gives the day). The file is rewritten only when its text changes, so that a build on the same
# day compiles and links nothing again.
string(TIMESTAMP day "%d/%m/%Y")
set(text "// Written by the build (cmake/BuildInfo.cmake): the suite's version and the day it was built.
#include \"common/BuildInfo.h\"

namespace common {

const char* const BuildVersion = \"${VERSION}\";
const char* const BuildDate = \"${day}\";

}  // namespace common
")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
