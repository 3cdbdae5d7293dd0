// Events in words, for comparing runs.
#include "tests/platform/ui/qt/demo/EventLog.h"

namespace demo {

namespace {
// Turns an event code into its name; any code not listed comes out as "Event" and the number, so
// code 999 gives "Event999" and the log still shows every event in words.
std::string eventName(int e) {
    using namespace ui::EVENT;
    switch (e) {
        case Accepted: return "Accepted";
        case NewSelection: return "NewSelection";
        case ScrollUp: return "ScrollUp";
        case ScrollDown: return "ScrollDown";
        case PageUp: return "PageUp";
        case PageDown: return "PageDown";
        case ScrollTop: return "ScrollTop";
        case ScrollBottom: return "ScrollBottom";
        case Locate: return "Locate";
        case AlertKey: return "AlertKey";
        case Drag: return "Drag";
        case Drop: return "Drop";
        case TabChanging: return "TabChanging";
        case Rejected: return "Rejected";
        case Selected: return "Selected";
        case CloseWindow: return "CloseWindow";
        case CloseDown: return "CloseDown";
        case OpenWindow: return "OpenWindow";
        case Timer: return "Timer";
        case Completed: return "Completed";
        default: return "Event" + std::to_string(e);
    }
}
}  // namespace

// Builds the event's name, then a space and the field's control name, or "#" and its number when
// the control has no name, then for AlertKey the key code; an accept on unnamed control 5 gives
// "Accepted #5".
std::string describeEvent(ui::WindowManager& w) {
    std::string out = eventName(w.event());
    // A zero field, or one the window does not hold, adds nothing, so window-wide events stay a
    // bare name.
    if (w.field() && w.window.has(w.field())) {
        const auto& c = w.window.control(w.field());
        out += " " + (c.name().empty() ? "#" + std::to_string(c.number()) : c.name());
    }
    if (w.event() == ui::EVENT::AlertKey) out += " " + std::to_string(w.keyCode());
    return out;
}

void EventLog::take(ui::WindowManager& w) {
    if (w.event() == ui::EVENT::Timer) return;
    events.push_back(describeEvent(w));
}

}  // namespace demo
