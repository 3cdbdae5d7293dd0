// The administrative program's frame opening and menu dispatch against a MariaDB server, with
// the same cases as on SQLite.
#include "../ShellFixture.h"

namespace {
using ShellTest = shelltest::ShellFixture<shelltest::Backend::MariaDb>;
}

#include "../ShellCases.h"
