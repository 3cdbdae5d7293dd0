// A control's link to the variable it shows and edits: a record field (SEC:CODUSER), a
// global, or a procedure local. The window sees every variable as plain text (numbers
// "1234.5", dates as day numbers, strings as they are) and its picture does the formatting.
#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Decimal.h"

namespace ui {

namespace detail {
std::string numberText(long long v);
std::string numberText(double v);
std::string numberText(const core::Decimal& v);
// The number in plain text, or false when it is not one; empty text is 0.
bool parseNumber(std::string_view text, core::Decimal& out);
// True when the whole part of `d` (decimals are dropped when stored) lies within
// [lowest, highest].
bool wholePartWithin(const core::Decimal& d, const core::Decimal& lowest, const core::Decimal& highest);
// True when an integer variable of type I can hold the whole part of `d`.
template <class I>
bool fitsInteger(const core::Decimal& d) {
    return wholePartWithin(d, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
}
// False when the UTF-8 text has a character that Windows-1252 cannot store.
bool fitsRecord(std::string_view utf8);
}  // namespace detail

// Text fields of a record (STRING, CSTRING): str() gives UTF-8, assignment takes it.
template <class T>
concept TextField = !std::is_same_v<T, std::string> && requires(T& v, const T& c, std::string_view s) {
    { c.str() } -> std::convertible_to<std::string>;
    v = s;
};
// DECIMAL fields: get() gives a core::Decimal, assignment takes one.
template <class T>
concept DecimalField = !TextField<T> && requires(T& v, const T& c, core::Decimal d) {
    { c.get() } -> std::same_as<core::Decimal>;
    v = d;
};
// Numeric fields of a record (BYTE, SHORT, LONG, REAL): get() gives the number.
template <class T>
concept NumberField = !TextField<T> && !DecimalField<T> && requires(const T& c) {
    { c.get() } -> std::convertible_to<double>;
    requires std::is_arithmetic_v<decltype(c.get())>;
};
template <class T>
concept Bindable = std::is_same_v<T, std::string> || std::is_same_v<T, core::Decimal> ||
                   (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || TextField<T> ||
                   DecimalField<T> || NumberField<T>;

class Binding {
public:
    Binding() = default;
    // Binds to a variable; the variable must outlive the window that shows it.
    template <Bindable T>
    Binding(T& var);  // NOLINT: implicit so declarations read entry("?X", "@s10", GLO.X)
    // A computed value (a column that shows a derived text); `set` may be empty (display only).
    Binding(std::function<std::string()> get, std::function<bool(std::string_view)> set = {})
        : get_(std::move(get)), set_(std::move(set)) {}

    explicit operator bool() const { return static_cast<bool>(get_); }
    std::string get() const { return get_ ? get_() : std::string(); }
    // Stores plain text in the variable; false (variable unchanged) when the text cannot be
    // stored: not a number for a numeric variable, a number outside the range of an integer
    // variable (300 for a BYTE), a character outside Windows-1252 for a record field.
    bool set(std::string_view plain) const { return set_ ? set_(plain) : false; }
    bool numeric() const { return numeric_; }
    bool writable() const { return static_cast<bool>(set_); }
    // The variable's address: two controls bound to one variable share it.
    const void* address() const { return address_; }

private:
    std::function<std::string()> get_;
    std::function<bool(std::string_view)> set_;
    const void* address_ = nullptr;
    bool numeric_ = false;
};

template <Bindable T>
Binding::Binding(T& var) : address_(&var) {
    if constexpr (std::is_same_v<T, std::string>) {
        get_ = [&var] { return var; };
        set_ = [&var](std::string_view s) { var.assign(s); return true; };
    } else if constexpr (TextField<T>) {
        get_ = [&var] { return std::string(var.str()); };
        set_ = [&var](std::string_view s) {
            if (!detail::fitsRecord(s)) return false;
            var = s;
            return true;
        };
    } else {
        numeric_ = true;
        if constexpr (std::is_same_v<T, core::Decimal>) {
            get_ = [&var] { return detail::numberText(var); };
        } else if constexpr (DecimalField<T>) {
            get_ = [&var] { return detail::numberText(var.get()); };
        } else if constexpr (NumberField<T>) {
            get_ = [&var] {
                const auto v = var.get();
                if constexpr (std::is_floating_point_v<decltype(v)>) return detail::numberText(double(v));
                else return detail::numberText(static_cast<long long>(v));
            };
        } else if constexpr (std::is_floating_point_v<T>) {
            get_ = [&var] { return detail::numberText(double(var)); };
        } else {
            get_ = [&var] { return detail::numberText(static_cast<long long>(var)); };
        }
        set_ = [&var](std::string_view s) {
            core::Decimal d;
            if (!detail::parseNumber(s, d)) return false;
            if constexpr (std::is_same_v<T, core::Decimal>) {
                var = d;
            } else if constexpr (DecimalField<T>) {
                var = d;
            } else if constexpr (NumberField<T>) {
                using V = std::remove_cvref_t<decltype(var.get())>;
                if constexpr (std::is_floating_point_v<V>) {
                    var = V(d.toDouble());
                } else {
                    if (!detail::fitsInteger<V>(d)) return false;
                    var = static_cast<V>(d.toInt());
                }
            } else if constexpr (std::is_floating_point_v<T>) {
                var = T(d.toDouble());
            } else {
                if (!detail::fitsInteger<T>(d)) return false;
                var = static_cast<T>(d.toInt());
            }
            return true;
        };
    }
}

}  // namespace ui
