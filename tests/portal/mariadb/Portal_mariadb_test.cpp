// The portal's cases on a MariaDB server through ODBC.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnMariaDb>;
}

#include "tests/portal/SeedingCases.h"
#include "tests/portal/LoginCases.h"
#include "tests/portal/PasswordCases.h"
#include "tests/portal/StartCases.h"
#include "tests/portal/MainWindowCases.h"
#include "tests/portal/UsersCases.h"
#include "tests/portal/EnglishCases.h"
#include "tests/portal/SmsCases.h"
#include "tests/portal/AgendaCases.h"
