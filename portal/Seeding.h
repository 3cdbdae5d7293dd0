// The seeding of a new installation's empty database when the portal starts: the company's row 1
// with the defaults of the installation's country, and the demonstration user in the suite's
// users table and in the users tables of the payroll and accounting programs. A table that has
// rows is never touched, so each seeds again only when it was emptied.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/PasswordExpiry.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"

namespace ordanel {

// The demonstration user's code, and the days its password lasts once it has set one of its own.
using common::DiasVenceDemostracion;
using common::UsuarioDemostracion;

// Runs the four seeds in order on the tables of the calling thread (opening and closing them).
// The password of the demonstration user is ClaveDemostracion(). Gives Level Benign, or Fatal
// when a user could not be added or a table could not be opened (GLOBALRESPONSE is then 3 and the
// portal ends); a company row that cannot be added is reported and the start goes on.
int SeedEmptyDatabase(std::int32_t today);
int SeedEmptyDatabase();

// The company row's defaults for installation country `pais` (its dialling prefix), with the
// closing date the last day of the month before `today`. Writes only the fields it names.
void DefaultsParametros(ParameML_Record& PAR, std::string_view pais, std::int32_t today);
// The rights and preferences of the first user (UsuarioInicial): every flag it does not name stays
// as it is in the buffer.
void UsuarioInicial(SecUsuML_Record& SEC);

}  // namespace ordanel
