// Whether a user of the suite may be deleted: never the user who is signed in, and never the last
// user who may maintain users (with him gone nobody could sign in to set up users again); nor may
// that last user lose the right. The users windows of the administrative program and of the
// portal ask before they delete or save.
#pragma once

#include <string>

namespace common {

// The message that refuses deleting the user `code` while `signedIn` is signed in, or an empty
// text when the user may go. Reads the users table through its second buffer (ASECUSUML), so the
// record a form holds in SecUsuML is left as it is.
std::string userDeletionRefusal(const std::string& code, const std::string& signedIn);

// The message that refuses saving the user `code` without the right to maintain users
// (`keepsRight` false) when the stored users give that right to him alone, or an empty text.
// Read as userDeletionRefusal reads.
std::string userRightRefusal(const std::string& code, bool keepsRight);

}  // namespace common
