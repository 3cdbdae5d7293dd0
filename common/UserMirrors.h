// The suite's users as the payroll (KYNOMSEC) and accounting (JDCONUSU) programs keep them: one
// row each, found by the user's code in capitals, with the name and the password in clear and in
// capitals, as those programs read them. Whatever writes a user's password writes these rows in
// the same transaction as the users table, so that the programs the portal starts hold the
// password it hands over.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/data/File.h"
#include "platform/data/FileManager.h"

namespace common {

// The payroll program's table holds codes and passwords of 8 characters at most.
inline constexpr std::size_t PayrollCodeLength = 8;
inline constexpr std::size_t PayrollPasswordLength = 8;

// A user code longer than the payroll table's is never cut (it could name another payroll user):
// such a user has no payroll row.
bool fitsPayroll(const std::string& code);
// The refusal of a password longer than the payroll program keeps.
inline constexpr const char* PayrollPasswordTooLong =
    "La clave debe contener máximo (8) caracteres, los que admite el sistema de nómina.";
// Whether `password` (trailing blanks aside) is longer than the payroll program keeps.
bool tooLongForPayroll(const std::string& password);

// Reads a mirror's row by its key: false when there is none; a failure of the read itself is
// thrown (data::DriverError), so that the save stops and is undone.
bool fetchMirror(data::FileManager& access, const char* key);
// Writes a mirror's row (added when it was not found); a refused write is thrown as a failed read.
void writeMirror(data::File& f, bool found);

// Which mirrors have a row for `code` (read through their record buffers).
struct MirrorRows {
    bool payroll = false, accounting = false;
};
MirrorRows mirrorRows(const std::string& code);

// Writes `password` in capitals into the rows the payroll and accounting tables have for `code`;
// a user either lacks keeps lacking it. Failures are thrown as fetchMirror's.
void mirrorPassword(const std::string& code, const std::string& password);

// Runs `mirrors`, then `user` (the users table's own write, giving a level), in one transaction of
// the thread's connection: a failure of either undoes both. A failure of the mirrors is shown
// ("Error actualizando el usuario en nómina y contabilidad. Error: ..."); the users table's own
// write reports its failure itself. The level of the whole.
int writeWithMirrors(const std::function<void()>& mirrors, const std::function<int()>& user);

}  // namespace common
