// The demonstration user of a legacy installation, migrated on SQLite.
#include "tests/migrator/support/DemonstrationUserCases.h"

namespace trevaldo::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, DemonstrationUserMigration, OnSqlite);

}  // namespace trevaldo::testing
