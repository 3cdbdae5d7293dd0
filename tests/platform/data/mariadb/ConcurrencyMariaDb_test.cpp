// Several stations on one database on the MariaDB server named by TEL_TEST_ODBC_*.
#include "tests/platform/data/support/ConcurrencySuite.h"

namespace datatest {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineConcurrency, OnMariaDb);

}  // namespace datatest
