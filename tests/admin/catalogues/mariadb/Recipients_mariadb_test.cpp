// The recipient form's writes against a MariaDB server: the cases of SQLite.
#include <gtest/gtest.h>

#include "tests/admin/catalogues/NotificationFixture.h"

namespace {
using Recipients = cattest::NotificationFixture<testsupport::Backend::MariaDb>;
}  // namespace

#include "tests/admin/catalogues/RecipientCases.h"
