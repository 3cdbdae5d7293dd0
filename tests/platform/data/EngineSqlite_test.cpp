// The engine's suites on SQLite (always available).
#include "tests/platform/data/support/AccessSuite.h"
#include "tests/platform/data/support/ConcurrencySuite.h"
#include "tests/platform/data/support/FileSuite.h"
#include "tests/platform/data/support/RelationSuite.h"
#include "tests/platform/data/support/ThreadSuite.h"
#include "tests/platform/data/support/ViewSuite.h"

namespace datatest {

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EngineFile, OnSqlite);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EngineAccess, OnSqlite);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EngineRelation, OnSqlite);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EngineThreads, OnSqlite);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EngineView, OnSqlite);
INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, EngineConcurrency, OnSqlite);

}  // namespace datatest
