// The program's GLO: and DCT: globals: one set per program, blank and zero at start but for the
// version.
#include "common/Globals.h"

#include "common/BuildInfo.h"

namespace common {

Dct::Dct() { VERSION = BuildVersion; }

Glo GLO;
Dct DCT;

void resetGlobals() {
    GLO = Glo{};
    DCT = Dct{};
}

}  // namespace common
