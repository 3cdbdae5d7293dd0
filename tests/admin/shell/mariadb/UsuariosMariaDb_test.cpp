// The users list and form against a MariaDB server, with the same cases as on SQLite.
#include "tests/admin/shell/UsuariosFixture.h"

namespace {
using UsuariosTest = shelltest::UsuariosFixture<shelltest::Backend::MariaDb>;
}  // namespace

#include "tests/admin/shell/UsuariosCases.h"
