// The demonstration user of a legacy installation, migrated on MariaDB (skipped, saying why, when no
// server is named).
#include "tests/migrator/support/DemonstrationUserCases.h"

namespace trevaldo::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, DemonstrationUserMigration, OnMariaDb);

}  // namespace trevaldo::testing
