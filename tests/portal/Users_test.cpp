// The portal's users and their mirrors, on SQLite.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnSqlite>;
}

#include "tests/portal/UsersCases.h"
