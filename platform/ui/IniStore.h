// The program's own INI file as the window runtime sees it: where a list keeps its header sort
// between openings. The program's INI manager is one.
#pragma once

#include <string>
#include <string_view>

namespace ui {

class IniStore {
public:
    virtual ~IniStore() = default;
    // A remembered value ("" when none).
    virtual std::string Fetch(std::string_view section, std::string_view key) const = 0;
    virtual void Store(std::string_view section, std::string_view key, std::string_view value) = 0;
};

}  // namespace ui
