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

}  // namespace data
