// The portal's sign-in, on a MariaDB server through ODBC.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnMariaDb>;
}

#include "tests/portal/LoginCases.h"
