// The stored form of a text in a case-insensitive key. The embedded database keeps it in a column
// of its own beside the text, and its indexes order and compare that column byte by byte, so the
// file needs nothing of ours to be read, checked or restored. The form orders texts as the shared
// server's Spanish collation does: letters by their base letter first (case ignored, Ñ a letter of
// its own between N and O), accents deciding only between texts whose letters are all the same
// ("JOSE" < "JOSÉ" < "JOSEFA"), blanks and signs before digits and digits before letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace data {

// The case key of a Windows-1252 text (trailing blanks do not count): plain ASCII, equal for two
// texts exactly when they differ only in letter case. Empty for an empty text.
std::string caseKey(std::string_view cp1252);
// The longest case key of a text of `chars` characters.
std::size_t caseKeyLength(std::size_t chars);

// What a TELCI_ column stores for a text: its case key, a '|', and the text itself (UTF-8, trailing
// blanks removed) that it was worked out from. The database checks with its own functions that
// the text after the '|' is the text beside it, so that no other writer can leave an empty or stale
// case key; the case key before it is what the keys order and compare (TELCK_ columns). Empty for an
// empty text.
std::string storedCaseKey(std::string_view cp1252);
// The same for a text as the database holds it (UTF-8).
std::string storedCaseKeyUtf8(std::string_view utf8);
// The longest stored case key of a text of `chars` characters, in bytes.
std::size_t storedCaseKeyLength(std::size_t chars);

}  // namespace data
