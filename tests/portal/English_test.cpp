// The portal's windows in English, on SQLite.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnSqlite>;
}

#include "tests/portal/EnglishCases.h"
