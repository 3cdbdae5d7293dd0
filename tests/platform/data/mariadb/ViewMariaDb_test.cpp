// The paged view of browse lists on the MariaDB server named by TEL_TEST_ODBC_*.
#include "tests/platform/data/support/ViewSuite.h"

namespace datatest {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineView, OnMariaDb);

}  // namespace datatest
