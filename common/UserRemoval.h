// Whether a user of the suite may be deleted: never the user who is signed in, and never the last
// user who may maintain users (with him gone nobody could sign in to set up users again); nor may
// that last user lose the right. The users windows of the administrative program and of the
// portal ask before they delete or save, and save so that two stations saving at once cannot
// leave the suite without such a user either.
#pragma once

#include <functional>
#include <string>

namespace common {

// The refusals of the users windows, the last user who may maintain users deleted or losing the right.
inline constexpr const char* LastMaintainerDeleted =
    "No se puede borrar el último usuario con acceso al mantenimiento de usuarios: nadie podría administrar los "
    "usuarios.";
inline constexpr const char* LastMaintainerLosesRight =
    "No se puede quitar el acceso al mantenimiento de usuarios al último usuario que lo tiene: nadie podría "
    "administrar los usuarios.";

// The message that refuses deleting the user `code` while `signedIn` is signed in, or an empty
// text when the user may go. Reads the users table through its second buffer (ASECUSUML), so the
// record a form holds in SecUsuML is left as it is.
std::string userDeletionRefusal(const std::string& code, const std::string& signedIn);

// The message that refuses saving the user `code` without the right to maintain users
// (`keepsRight` false) when the stored users give that right to him alone, or an empty text.
// Read as userDeletionRefusal reads.
std::string userRightRefusal(const std::string& code, bool keepsRight);

// Runs `write` (a save or delete of users with what goes with it, giving its level) in one
// transaction that other stations' saves of users wait for: the users' rows are held before it
// runs (on MariaDB; on SQLite the transaction holds the database) and the users who may maintain
// users are counted again after it. A write that takes the right from the last user who had it is
// undone: the level is then Notify and `tookLast` is set, for the window to say why with the
// refusal above. A failure of the transaction itself is shown. The checks above answer at once,
// before anything is asked or written; this one holds when another station saved meanwhile.
int keepingAMaintainer(const std::function<int()>& write, bool& tookLast);

// The delete of the user in SecUsuML's buffer as keepingAMaintainer runs it: the question asked
// first when `ask` (no transaction waits on the answer) and the tables the delete reaches opened
// (on MariaDB a table made inside the transaction would commit it); then `remove`, the relation
// object's delete with what goes with it, in the transaction.
int deleteKeepingAMaintainer(bool ask, const std::function<int()>& remove, bool& tookLast);

}  // namespace common
