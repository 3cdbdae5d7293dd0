// The administrative program's sign-in window, on the embedded database.
#include "ShellFixture.h"

namespace {
using ShellTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;
}

#include "SignInCases.h"
