// The users list and form, on the embedded database.
#include "tests/admin/shell/UsuariosFixture.h"

namespace {
using UsuariosTest = shelltest::UsuariosFixture<shelltest::Backend::Sqlite>;
}  // namespace

#include "tests/admin/shell/UsuariosCases.h"
