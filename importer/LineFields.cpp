// Reading the fields of a fixed-column line.
#include "importer/LineFields.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/DateTime.h"
#include "platform/core/Text1252.h"

namespace sefrandel {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string LineReader::columns(int from, int to) const {
    std::string out(static_cast<std::size_t>(to - from + 1), ' ');
    for (int c = from; c <= to; ++c) {
        const auto at = static_cast<std::size_t>(c - 1);
        if (at < line_.size()) out[static_cast<std::size_t>(c - from)] = line_[at];
    }
    return out;
}

std::string LineReader::text(int from, int to) const { return std::string(trim(columns(from, to))); }

void LineReader::invalid(int from, int to, std::string_view what) {
    if (!problem_.empty()) return;
    problem_ = std::string(what) + " en las columnas " + std::to_string(from) + "-" + std::to_string(to) + ": «" +
               core::toUtf8(trim(columns(from, to))) + "»";
}

bool readAmount(std::string_view text, core::Decimal& value) {
    std::string_view s = trim(text);
    value = core::Decimal();
    if (s.empty()) return true;
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (s.back() == '-') {
        negative = true;
        s.remove_suffix(1);
    }
    s = trim(s);
    // Digits, with commas between groups of three before the point.
    const std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    std::string digits;
    if (whole.find(',') != std::string_view::npos) {
        std::size_t group = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = whole.find(',', start);
            const std::string_view part = whole.substr(start, comma == std::string_view::npos ? whole.npos : comma - start);
            if (!allDigits(part) || (group == 0 ? part.size() > 3 : part.size() != 3)) return false;
            digits += part;
            ++group;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    } else {
        if (!whole.empty() && !allDigits(whole)) return false;
        digits = std::string(whole);
    }
    if (point != std::string_view::npos && !fraction.empty() && !allDigits(fraction)) return false;
    if (digits.empty() && fraction.empty()) return false;
    const auto parsed = core::Decimal::parse((digits.empty() ? "0" : digits) + "." + std::string(fraction) +
                                             (fraction.empty() ? "0" : ""));
    if (!parsed) return false;
    value = negative ? -*parsed : *parsed;
    return true;
}

std::int32_t readDate(std::string_view eightDigits) {
    const std::string_view s = trim(eightDigits);
    if (s.empty() || s == "00000000") return 0;
    if (s.size() != 8 || !allDigits(s)) return -1;
    auto num = [&](std::size_t at, std::size_t n) { return std::stoi(std::string(s.substr(at, n))); };
    const int d = num(0, 2), m = num(2, 2), y = num(4, 4);
    if (y < 1801 || m < 1 || m > 12 || d < 1 || d > core::daysInMonth(y, m)) return -1;
    return core::dateFromYmd(y, m, d);
}

core::Decimal LineReader::amount(int from, int to) {
    core::Decimal v;
    if (!readAmount(columns(from, to), v)) {
        invalid(from, to, "importe inválido");
        return core::Decimal();
    }
    return v;
}

std::int32_t LineReader::date(int from, int to) {
    const std::int32_t d = readDate(columns(from, to));
    if (d < 0) {
        invalid(from, to, "fecha inválida");
        return 0;
    }
    return d;
}

std::int64_t LineReader::number(int from, int to) {
    const std::string cols = columns(from, to);  // the view below must not outlive it
    const std::string_view s = trim(cols);
    if (s.empty()) return 0;
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    // plain digits only, and no more than a 64-bit number holds
    if (!allDigits(s) || error != std::errc() || end != s.data() + s.size()) {
        invalid(from, to, "número inválido");
        return 0;
    }
    return n;
}

}  // namespace sefrandel
