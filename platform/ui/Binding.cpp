// Plain-text conversions behind the bindings of controls to variables.
#include "platform/ui/Binding.h"

#include <cmath>

#include "platform/core/Text1252.h"

namespace ui::detail {

std::string numberText(long long v) { return std::to_string(v); }

std::string numberText(double v) {
    if (!std::isfinite(v)) return "0";
    return core::Decimal::fromDouble(v, 10).toString();
}

std::string numberText(const core::Decimal& v) { return v.toString(); }

bool parseNumber(std::string_view text, core::Decimal& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) {
        out = core::Decimal();
        return true;
    }
    auto d = core::Decimal::parse(text.substr(b, e - b));
    if (!d) return false;
    out = *d;
    return true;
}

bool wholePartWithin(const core::Decimal& d, const core::Decimal& lowest, const core::Decimal& highest) {
    // The stored value is d truncated toward zero: it is within the range exactly when d lies
    // strictly between lowest - 1 and highest + 1.
    return d > lowest - 1 && d < highest + 1;
}

bool fitsRecord(std::string_view utf8) { return core::fromUtf8(utf8).has_value(); }

}  // namespace ui::detail
