// A list after its form saved, on a MariaDB server (scripts/test starts one and sets TEL_TEST_ODBC_*).
#include "tests/admin/catalogues/ListAfterSaveCases.h"

namespace listtest {
INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, ListAfterSave, MariaDb);
}  // namespace listtest
