// User passwords at rest: the users table keeps a one-way hash (Argon2id) of each password, of the
// previous password and of the secret answer, never the clear text. The hash is taken over the
// password as the sign-in compares it: upper-cased, trailing blanks removed. A blank stored value
// matches nothing.
#pragma once

#include <string>
#include <string_view>

namespace common {

// How much work each new hash costs. Programs always use the standard cost; the test programs
// lower it (the same algorithm with fewer passes and less memory) so that the suite stays fast.
// Stored hashes carry their own cost, so a check works whatever the setting.
enum class PasswordHashCost { Standard, Minimal };
void setPasswordHashCost(PasswordHashCost cost);

// The password as sign-ins compare it: upper case of the Windows-1252 letters (accents kept),
// trailing blanks removed, as UTF-8. `utf8` is the text as typed.
std::string normalisedPassword(std::string_view utf8);
// The stored form of a password typed as `utf8` (an Argon2id string of at most 127 characters).
// Throws std::runtime_error when the hashing library cannot work (out of memory).
std::string hashPassword(std::string_view utf8);
// True when `typedUtf8` is the password whose stored form is `stored`.
bool passwordMatches(std::string_view typedUtf8, std::string_view stored);

}  // namespace common
