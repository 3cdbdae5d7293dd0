// Field types of a record buffer, laid out byte for byte as the legacy records are:
// little-endian numbers, DECIMAL as packed BCD, STRING blank-padded, CSTRING zero-terminated,
// text in Windows-1252. Every type is a byte array (alignment 1), so a record struct made of them
// has exactly the legacy layout with no padding, and a whole-record copy is a byte copy.
// A field declared without a value (a window's local, a global, a record built in code) starts
// as the runtime's CLEAR leaves it: numbers and decimals zero, STRING blank, CSTRING empty, so no
// earlier bytes of its memory ever show through.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/core/Text1252.h"

namespace data {

// Type codes of the record layout; the numbers are those a TopSpeed file stores for its fields.
enum class FieldType : std::uint8_t {
    Byte = 0x01,
    Short = 0x02,
    Long = 0x06,
    ULong = 0x07,
    Real = 0x09,
    Decimal = 0x0A,
    String = 0x12,
    CString = 0x13,
    Group = 0x16,
};

const char* fieldTypeName(FieldType t);

namespace detail {
template <typename T>
T loadLE(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));  // the suite runs on little-endian machines only
    return v;
}
template <typename T>
void storeLE(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}
}  // namespace detail

// A numeric field of N bytes holding a T.
template <typename T, FieldType Kind>
struct NumberField {
    static constexpr FieldType kind = Kind;
    static constexpr unsigned size = sizeof(T);
    static constexpr int digits = 0;
    static constexpr int places = 0;
    unsigned char bytes[sizeof(T)] = {};

    operator T() const { return detail::loadLE<T>(bytes); }
    T get() const { return detail::loadLE<T>(bytes); }
    NumberField& operator=(T v) {
        detail::storeLE<T>(bytes, v);
        return *this;
    }
    NumberField& operator=(const NumberField& o) = default;
    NumberField& operator+=(T v) { return *this = T(get() + v); }
    NumberField& operator-=(T v) { return *this = T(get() - v); }
};

using Byte = NumberField<std::uint8_t, FieldType::Byte>;
using Short = NumberField<std::int16_t, FieldType::Short>;
using Long = NumberField<std::int32_t, FieldType::Long>;
using ULong = NumberField<std::uint32_t, FieldType::ULong>;
using Real = NumberField<double, FieldType::Real>;

// DECIMAL(D,P): packed BCD of D/2+1 bytes, sign in the first nibble.
template <int D, int P>
struct Dec {
    static_assert(D >= 1 && D <= 31 && P >= 0 && P <= D);
    static constexpr FieldType kind = FieldType::Decimal;
    static constexpr unsigned size = D / 2 + 1;
    static constexpr int digits = D;
    static constexpr int places = P;
    unsigned char bytes[size] = {};  // all zero: the packed form of 0

    core::Decimal get() const { return core::Decimal::fromPacked(bytes, D, P); }
    operator core::Decimal() const { return get(); }
    // Values are rounded half away from zero to P places; a value too wide for D digits stores 0.
    Dec& operator=(const core::Decimal& v) {
        v.toPacked(bytes, D, P);
        return *this;
    }
    Dec& operator=(long long v) { return *this = core::Decimal(v); }
    Dec& operator=(int v) { return *this = core::Decimal(static_cast<long long>(v)); }
    Dec& operator=(const Dec& o) = default;
    std::string str() const { return get().toString(); }
};

// STRING(N): N bytes, blank-padded, Windows-1252.
template <unsigned N>
struct Str {
    static constexpr FieldType kind = FieldType::String;
    static constexpr unsigned size = N;
    static constexpr int digits = 0;
    static constexpr int places = 0;
    char bytes[N];

    constexpr Str() {
        for (char& b : bytes) b = ' ';
    }
    Str(const Str&) = default;

    // The stored bytes (Windows-1252), trailing blanks removed.
    std::string_view raw() const { return core::clip(std::string_view(bytes, N)); }
    // The text as UTF-8, trailing blanks removed.
    std::string str() const { return core::toUtf8(raw()); }
    operator std::string() const { return str(); }
    void setRaw(std::string_view cp1252) {
        const auto n = std::min<std::size_t>(cp1252.size(), N);
        std::memcpy(bytes, cp1252.data(), n);
        std::memset(bytes + n, ' ', N - n);
    }
    // Assigns UTF-8 text; characters outside Windows-1252 become '?', longer text is cut.
    Str& operator=(std::string_view utf8) {
        setRaw(core::fromUtf8Lossy(utf8));
        return *this;
    }
    Str& operator=(const char* utf8) { return *this = std::string_view(utf8); }
    Str& operator=(const std::string& utf8) { return *this = std::string_view(utf8); }
    Str& operator=(const Str& o) = default;
    bool operator==(std::string_view utf8) const { return str() == core::clipUtf8(utf8); }
    bool empty() const { return raw().empty(); }
};

// CSTRING(N): N bytes, zero-terminated, so at most N-1 characters.
template <unsigned N>
struct CStr {
    static_assert(N >= 1);
    static constexpr FieldType kind = FieldType::CString;
    static constexpr unsigned size = N;
    static constexpr int digits = 0;
    static constexpr int places = 0;
    char bytes[N] = {};

    // The stored bytes up to the terminator, trailing blanks removed (as the runtime's CLIP).
    std::string_view raw() const {
        const void* z = std::memchr(bytes, 0, N);
        const std::size_t n = z ? static_cast<const char*>(z) - bytes : N;
        return core::clip(std::string_view(bytes, n));
    }
    std::string str() const { return core::toUtf8(raw()); }
    operator std::string() const { return str(); }
    void setRaw(std::string_view cp1252) {
        const auto n = std::min<std::size_t>(cp1252.size(), N - 1);
        std::memcpy(bytes, cp1252.data(), n);
        std::memset(bytes + n, 0, N - n);
    }
    CStr& operator=(std::string_view utf8) {
        setRaw(core::fromUtf8Lossy(utf8));
        return *this;
    }
    CStr& operator=(const char* utf8) { return *this = std::string_view(utf8); }
    CStr& operator=(const std::string& utf8) { return *this = std::string_view(utf8); }
    CStr& operator=(const CStr& o) = default;
    bool operator==(std::string_view utf8) const { return str() == core::clipUtf8(utf8); }
    bool empty() const { return raw().empty(); }
};

}  // namespace data
