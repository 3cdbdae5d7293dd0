// The pole display's command line.
#include "admin/parameters/PoleDisplay.h"

#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"

namespace calvento {

std::string displayCommandLine(const core::Decimal& amount, const std::string& port, const std::string& message,
                               bool comma) {
    const std::string shown = core::format(amount.toString(2), comma ? "@n12.`2" : "@n12.2");
    return "Muestra/" + shown + "/" + std::string(core::clipUtf8(port)) + "/" + std::string(core::clipUtf8(message));
}

}  // namespace calvento
