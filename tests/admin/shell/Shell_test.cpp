// The administrative program's frame opening and menu dispatch on the embedded database.
#include "ShellFixture.h"

namespace {
using ShellTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;
}

#include "ShellCases.h"
