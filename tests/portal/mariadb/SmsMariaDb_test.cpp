// The text message panel, on a MariaDB server through ODBC.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnMariaDb>;
}

#include "tests/portal/SmsCases.h"
