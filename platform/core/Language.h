// The language the runtime speaks in its own texts (its messages, captions and refusals): Spanish,
// and English while the program's flag says so (DCT:LANGUAGE 1). Asked each time a text is shown,
// so a change of language takes effect at once.
#pragma once

#include <functional>

namespace core {

void setEnglishFlag(std::function<bool()> english);
// True while the program shows English; false when no flag is set.
bool englishTexts();

// The runtime's text in the program's language.
inline const char* inLanguage(const char* spanish, const char* english) { return englishTexts() ? english : spanish; }

}  // namespace core
