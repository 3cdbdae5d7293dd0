// A list's columns given by the runtime's list format text, as windows replace them (their
// English headers, for instance): per column its width in dialog units, its alignment (L, R, C or
// D, decimal shown right), an indent in brackets, modifiers (| _ M F * Y ...), an optional
// "~header~" with its own alignment, and an optional "@picture@", e.g.
// "45C|_~Date~@d06b@240L(2)|_~Message~@s60@".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

struct FormatColumn {
    int width = 0;
    char align = 'L';
    std::string header;
    std::string picture;  // with its "@"; empty when the format gives none
    bool operator==(const FormatColumn&) const = default;
};

// The columns a format text describes, in order. Throws std::invalid_argument on a text that is
// no list format.
std::vector<FormatColumn> parseListFormat(std::string_view format);

// Gives the list the columns of `format`: each of the list's columns in order takes the width,
// alignment, header and (when the format names one) picture of its column in the format, keeping
// what it shows; columns the format does not describe are removed.
void applyListFormat(Control& list, std::string_view format);

}  // namespace ui
