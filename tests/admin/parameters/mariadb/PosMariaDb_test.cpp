// The point-of-sale product lookup on MariaDB: the tabs' limits and searches and the header sorts
// read through the server's keys and orders.
#include "tests/admin/shell/ShellFixture.h"

using PosTest = shelltest::ShellFixture<shelltest::Backend::MariaDb>;
#include "tests/admin/parameters/PosLookupCases.h"
