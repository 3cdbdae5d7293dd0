// A user's password expiry as every sign-in applies it, and the demonstration user's published
// password. A password that expires (SEC:VENCE 1) has run out when its deferrals are used up or its
// days since the last change have passed; the change that such a password forces sets another
// password. The demonstration user still holding the published password (or the published answer
// to its secret question) is treated as a new installation's seeded user: its password has run out
// with no deferral left, and it has no secret question, so nobody gets in with what is published.
#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/Security.h"

namespace common {

// The demonstration user a new database is seeded with, and its published password; older
// installations seeded the answer to its secret question with the same word.
inline constexpr const char* UsuarioDemostracion = "KAVP";
inline constexpr const char* ClaveDemostracionPublicada = "KAVP";
// Once the demonstration user has set a password of its own, it expires every so many days.
inline constexpr std::uint8_t DiasVenceDemostracion = 90;

// Deferrals of an expired password a user may take; from then on only a new password lets it in.
inline constexpr std::uint8_t MaxPasswordDeferrals = 5;

// Whether the password of `SEC` has run out on `today`: it expires, and either its deferrals are
// used up or today is not before its change date plus its days.
bool passwordExpired(const SecUsuML_Record& SEC, std::int32_t today);

// The refusal of a new password equal to the one that ran out, in the program's language.
const char* samePasswordRefused();

// Whether `code` and the clear `secret` (as typed or as a legacy file keeps them, Windows-1252)
// are the demonstration user's code and its published password: compared as the sign-in compares,
// upper case and trailing blanks aside.
bool isDemonstrationUser(std::string_view code);
bool isPublishedPassword(std::string_view secret);

// Gives `SEC` the treatment of the seeded demonstration user: its password has run out with its
// deferrals used up, it expires every DiasVenceDemostracion days once changed, and it has no secret
// question or answer.
void expirePublishedPassword(SecUsuML_Record& SEC);

}  // namespace common
