// The parameters windows' writes against a MariaDB server, with the same cases as on SQLite.
#include <gtest/gtest.h>

#include "tests/admin/parameters/ParametersFixture.h"

namespace {
using StationTest = paramtest::ParametersFixture<shelltest::Backend::MariaDb>;
using CompanyTest = paramtest::ParametersFixture<shelltest::Backend::MariaDb>;
using ParametersTest = paramtest::ParametersFixture<shelltest::Backend::MariaDb>;
}  // namespace

#include "tests/admin/parameters/CompanyCases.h"
#include "tests/admin/parameters/SaveCases.h"
#include "tests/admin/parameters/StationCases.h"
