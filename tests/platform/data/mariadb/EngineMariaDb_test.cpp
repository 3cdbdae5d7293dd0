// The engine's suites on the MariaDB server named by TEL_TEST_ODBC_* (skipped when unset).
#include "tests/platform/data/support/AccessSuite.h"
#include "tests/platform/data/support/ConcurrencySuite.h"
#include "tests/platform/data/support/FileSuite.h"
#include "tests/platform/data/support/RelationSuite.h"
#include "tests/platform/data/support/ThreadSuite.h"
#include "tests/platform/data/support/ViewSuite.h"

namespace datatest {

// Six typed suites, each run with OnMariaDb under the prefix MariaDb; adding a suite means
// including its header above and adding one line here.
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineFile, OnMariaDb);
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineAccess, OnMariaDb);
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineRelation, OnMariaDb);
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineThreads, OnMariaDb);
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineView, OnMariaDb);
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineConcurrency, OnMariaDb);

}  // namespace datatest
