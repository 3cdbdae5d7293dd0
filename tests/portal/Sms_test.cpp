// The portal's text message panel, on SQLite.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnSqlite>;
}

#include "tests/portal/SmsCases.h"
