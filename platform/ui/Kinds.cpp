// The rows of the control kinds. A row names only what differs from the defaults of KindTraits.
#include "platform/ui/Kinds.h"

#include <array>

namespace ui {

namespace {

constexpr KindTraits rows[] = {
    // Fields: the person types or chooses a value that goes back to the variable.
    {.kind = Kind::Entry, .focus = true, .typing = true, .acceptedOnOk = true, .viewed = Viewed::ReadOnly,
     .shows = Shows::Typed, .recorded = true},
    {.kind = Kind::Text, .focus = true, .typing = true, .acceptedOnOk = true, .viewed = Viewed::ReadOnly,
     .enter = Enter::NewLine, .grows = true},
    {.kind = Kind::Spin, .focus = true, .typing = true, .acceptedOnOk = true, .viewed = Viewed::ReadOnly},
    {.kind = Kind::Combo, .focus = true, .typing = true, .acceptedOnOk = true, .viewed = Viewed::ReadOnly,
     .shows = Shows::ItemText},
    {.kind = Kind::DropCombo, .focus = true, .typing = true, .acceptedOnOk = true, .viewed = Viewed::ReadOnly,
     .shows = Shows::ItemText},
    {.kind = Kind::DropList, .focus = true, .holds = Holds::Value, .acceptedOnOk = true, .viewed = Viewed::Disabled,
     .shows = Shows::ItemText},
    {.kind = Kind::Check, .focus = true, .holds = Holds::Tick, .acceptedOnOk = true, .viewed = Viewed::Disabled,
     .press = Press::Toggle, .spacePresses = true, .access = AccessKey::Press},
    {.kind = Kind::Option, .container = true, .holds = Holds::Value, .acceptedOnOk = true,
     .viewed = Viewed::Disabled, .access = AccessKey::NextField},
    {.kind = Kind::Radio, .focus = true, .viewed = Viewed::Disabled, .press = Press::Choose, .spacePresses = true,
     .access = AccessKey::Press},
    {.kind = Kind::List, .focus = true, .writes = false, .press = Press::Accept, .enter = Enter::Row,
     .shows = Shows::Row, .grows = true},

    // Buttons and areas that are pressed.
    {.kind = Kind::Button, .focus = true, .press = Press::Accept, .enter = Enter::Press, .spacePresses = true,
     .access = AccessKey::Press},
    {.kind = Kind::Region, .press = Press::Accept},

    // What only shows: texts, pictures, shapes and the progress of a pass.
    {.kind = Kind::String, .writes = false, .access = AccessKey::NextField, .shows = Shows::VariableOrText,
     .recorded = true},
    {.kind = Kind::Prompt, .access = AccessKey::NextField},
    {.kind = Kind::Image},
    {.kind = Kind::Line},
    {.kind = Kind::Box},
    {.kind = Kind::Ellipse},
    {.kind = Kind::Progress, .holds = Holds::Value, .writes = false, .recorded = true},
    // A web page: it shows the address it was last told to open (the headless screen records
    // every address opened, see HeadlessScreen::history).
    {.kind = Kind::Web, .holds = Holds::Value, .writes = false},

    // Containers.
    {.kind = Kind::Group, .container = true, .access = AccessKey::NextField},
    {.kind = Kind::Sheet, .container = true},
    {.kind = Kind::Tab, .container = true, .press = Press::ShowTab, .access = AccessKey::Press},
    {.kind = Kind::Toolbar, .container = true},

    // The window's menus.
    {.kind = Kind::MenuBar, .container = true, .menu = true},
    {.kind = Kind::Menu, .container = true, .menu = true},
    {.kind = Kind::Item, .menu = true, .press = Press::Accept},
};

constexpr std::size_t Codes = 256;  // the runtime's control-type codes fit a byte

constexpr std::array<const KindTraits*, Codes> byCode() {
    std::array<const KindTraits*, Codes> index{};
    for (const KindTraits& r : rows) index[static_cast<std::size_t>(r.kind)] = &r;
    return index;
}

constexpr auto index = byCode();

}  // namespace

const KindTraits& traits(Kind k) {
    static constexpr KindTraits none{.kind = Kind{}};
    const auto code = static_cast<std::size_t>(k);
    if (code < Codes && index[code]) return *index[code];
    return none;
}

std::span<const KindTraits> allKinds() { return rows; }

}  // namespace ui
