// Per-thread table objects on the MariaDB server named by TEL_TEST_ODBC_*.
#include "tests/platform/data/support/ThreadSuite.h"

namespace datatest {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineThreads, OnMariaDb);

}  // namespace datatest
