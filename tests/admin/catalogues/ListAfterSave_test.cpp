// A list after its form saved, on SQLite.
#include "tests/admin/catalogues/ListAfterSaveCases.h"

namespace listtest {
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, ListAfterSave, Sqlite);
}  // namespace listtest
