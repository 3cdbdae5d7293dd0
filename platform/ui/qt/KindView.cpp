// The adapters of the control kinds, gathered from their files into one index by kind.
#include "platform/ui/qt/KindView.h"

#include <array>

namespace ui::qt {

namespace {

// A kind the runtime does not draw.
class NoView : public KindView {
public:
    void create(WindowView&, Control&, Shown&, QWidget*) const override {}
    void sync(WindowView&, const Control&, Shown&, const Layout&) const override {}
};

constexpr std::size_t Codes = 256;  // the runtime's control-type codes fit a byte

std::array<const KindView*, Codes> gather() {
    std::array<const KindView*, Codes> index{};
    for (const auto& views : {fieldViews(), buttonViews(), staticViews(), frameViews()})
        for (const auto& [kind, view] : views) index[static_cast<std::size_t>(kind)] = view;
    return index;
}

std::array<const KindView*, Codes>& views() {
    static auto index = gather();
    return index;
}

}  // namespace

const KindView& kindView(Kind k) {
    static const NoView none;
    const auto code = static_cast<std::size_t>(k);
    return code < Codes && views()[code] ? *views()[code] : none;
}

void addKindView(Kind k, const KindView& view) {
    const auto code = static_cast<std::size_t>(k);
    if (code < Codes) views()[code] = &view;
}

std::vector<Kind> shownKinds() {
    std::vector<Kind> out;
    for (std::size_t code = 0; code < Codes; ++code)
        if (views()[code]) out.push_back(static_cast<Kind>(code));
    return out;
}

}  // namespace ui::qt
