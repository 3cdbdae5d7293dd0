// The portal's start and its database settings window, on a MariaDB server through ODBC.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnMariaDb>;
}

#include "tests/portal/StartCases.h"
