// The portal's users list and form, on a MariaDB server through ODBC.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnMariaDb>;
}

#include "tests/portal/UsersCases.h"
