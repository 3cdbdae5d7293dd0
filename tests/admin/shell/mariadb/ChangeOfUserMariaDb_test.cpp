// A change of user on the frame, against a MariaDB server, with the same cases as on SQLite.
#include "../ShellFixture.h"

namespace {
using ShellTest = shelltest::ShellFixture<shelltest::Backend::MariaDb>;
}

#include "../ChangeOfUserCases.h"
