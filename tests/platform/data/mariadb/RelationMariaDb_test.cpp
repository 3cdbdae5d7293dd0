// The relation object on the MariaDB server named by TEL_TEST_ODBC_*.
#include "tests/platform/data/support/RelationSuite.h"

namespace datatest {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, EngineRelation, OnMariaDb);

}  // namespace datatest
