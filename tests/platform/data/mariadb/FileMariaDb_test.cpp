// The file statements on the MariaDB server named by TEL_TEST_ODBC_*.
#include "tests/platform/data/support/FileSuite.h"

namespace datatest {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineFile, OnMariaDb);
// ... and again as on a server without the Spanish accent-sensitive collation
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDbWithoutSpanishCollation, EngineFile, OnMariaDbWithoutSpanishCollation);

}  // namespace datatest
