// The point-of-sale windows on MariaDB: the product lookup's tabs, limits and searches and the
// header sorts read through the server's keys and orders, and the station settings window's save.
#include "tests/admin/shell/ShellFixture.h"

using PosTest = shelltest::ShellFixture<shelltest::Backend::MariaDb>;
#include "tests/admin/parameters/PosLookupCases.h"

namespace {
using PosWindow = shelltest::ShellFixture<shelltest::Backend::MariaDb>;
}  // namespace

#include "tests/admin/parameters/PosWindowCases.h"
