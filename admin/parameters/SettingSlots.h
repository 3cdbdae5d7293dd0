// A global as the settings file sees it: read from text and written as text. Texts keep as many
// characters as their global holds and are written unchanged; whole numbers read the value's
// leading number (0 for a blank) and are written in decimal digits; numbers with decimals are written
// with a point ("8.2").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "common/Globals.h"
#include "common/Settings.h"
#include "platform/core/Decimal.h"

namespace calvento {

struct Slot {
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
};

template <unsigned N>
Slot slot(common::CStr<N>& g) {
    return {[&g](const std::string& v) { g = v; }, [&g] { return g.str(); }};
}

template <typename T>
    requires std::is_integral_v<T>
Slot slot(T& g) {
    return {[&g](const std::string& v) { g = static_cast<T>(common::settingNumber(v)); },
            [&g] { return std::to_string(static_cast<long long>(g)); }};
}

inline Slot slot(core::Decimal& g) {
    return {[&g](const std::string& v) {
                const auto first = v.find_first_not_of(' ');
                const auto last = v.find_last_not_of(' ');
                const auto d = first == std::string::npos ? std::nullopt
                                                          : core::Decimal::parse(v.substr(first, last - first + 1));
                g = d ? *d : core::Decimal(0);
            },
            [&g] { return g.toString(); }};
}

// A key of the settings file with the global it loads and saves.
struct SettingKey {
    const char* section;
    const char* name;
    Slot slot;
};

}  // namespace calvento
