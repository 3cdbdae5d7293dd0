// A change of user on the frame, on the embedded database.
#include "ShellFixture.h"

namespace {
using ShellTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;
}

#include "ChangeOfUserCases.h"
