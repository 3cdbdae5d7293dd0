// Case keys: each character gives one or two collation elements, a primary weight (its base
// letter, digit or sign) and an accent mark. The key is the primary weights of the whole text, two
// hexadecimal digits each, a '!' that sorts below every weight (so a text sorts before its
// longer continuations), then one accent mark per element. Comparing keys byte by byte therefore
// compares the base letters of the whole text first and the accents only after them.
#include "platform/data/CaseKey.h"

#include <array>
#include <cstdint>

#include "platform/core/Text1252.h"

namespace data {

namespace {

struct Element {
    std::uint8_t primary = 0;
    char accent = '0';
};

struct Weights {
    Element e[3];
    std::uint8_t count = 0;
};

// Accent marks, in the order the collation gives them.
constexpr char kNone = '0', kAcute = '1', kGrave = '2', kCircumflex = '3', kCaron = '4', kRing = '5',
               kDiaeresis = '6', kTilde = '7', kStroke = '8', kCedilla = '9', kLigature = 'A';

class Table {
public:
    Table() {
        // Blanks, then signs, then digits, then letters: the order of the primary weights.
        std::uint8_t w = 1;
        const auto next = [&] { return w++; };
        for (int c = 1; c < 0x20; ++c) set(c, 1);  // control characters: the lowest weight
        next();
        const std::uint8_t blank = next();
        set(' ', blank);
        set(0xA0, blank);
        for (unsigned char c : core::fromUtf8Lossy(
                 "_-\xE2\x80\x93\xE2\x80\x94,;:!\xC2\xA1?\xC2\xBF.\xC2\xB7'\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A"
                 "\xE2\x80\xB9\xE2\x80\xBA\"\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x9E\xC2\xAB\xC2\xBB()[]{}\xC2\xA7\xC2\xB6@*/"
                 "\\&#%\xE2\x80\xB0\xE2\x80\xA0\xE2\x80\xA1\xE2\x80\xA2`\xC2\xB4\xCB\x9C^\xC2\xAF\xC2\xA8\xC2\xB8\xC2\xB0"
                 "\xC2\xA9\xC2\xAE+\xC2\xB1\xC3\xB7\xC3\x97<=>\xC2\xAC|\xC2\xA6~\xC2\xA4\xC2\xA2$\xC2\xA3\xC2\xA5"
                 "\xE2\x82\xAC")) {
            set(c, next());
        }
        std::uint8_t digit[10];
        for (int d = 0; d < 10; ++d) {
            digit[d] = next();
            set('0' + d, digit[d]);
        }
        set(0xB9, digit[1]);
        set(0xB2, digit[2]);
        set(0xB3, digit[3]);
        // the fractions as a digit, a slash and a digit; the ellipsis as three full stops
        const std::uint8_t slash = weights_['/'].e[0].primary, stop = weights_['.'].e[0].primary;
        set(0xBC, digit[1], kNone, slash, digit[4]);
        set(0xBD, digit[1], kNone, slash, digit[2]);
        set(0xBE, digit[3], kNone, slash, digit[4]);
        set(0x85, stop, kNone, stop, stop);

        std::uint8_t letter[26];
        std::uint8_t hookF = 0, enye = 0, thorn = 0;
        for (int l = 0; l < 26; ++l) {
            letter[l] = next();
            if (l == 'F' - 'A') hookF = next();
            if (l == 'N' - 'A') enye = next();  // Ñ is a letter of its own, between N and O
        }
        thorn = next();
        const std::uint8_t micro = next();
        for (int l = 0; l < 26; ++l) {
            set('A' + l, letter[l]);
            set('a' + l, letter[l]);
        }
        const auto L = [&](char c) { return letter[c - 'A']; };
        // accented letters: the base letter and the accent (upper and lower case alike)
        struct Accented {
            const char* utf8;
            char base;
            char accent;
        };
        const Accented accented[] = {
            {"\xC3\x81\xC3\xA1", 'A', kAcute},     {"\xC3\x80\xC3\xA0", 'A', kGrave},
            {"\xC3\x82\xC3\xA2", 'A', kCircumflex}, {"\xC3\x83\xC3\xA3", 'A', kTilde},
            {"\xC3\x84\xC3\xA4", 'A', kDiaeresis}, {"\xC3\x85\xC3\xA5", 'A', kRing},
            {"\xC3\x87\xC3\xA7", 'C', kCedilla},   {"\xC3\x89\xC3\xA9", 'E', kAcute},
            {"\xC3\x88\xC3\xA8", 'E', kGrave},     {"\xC3\x8A\xC3\xAA", 'E', kCircumflex},
            {"\xC3\x8B\xC3\xAB", 'E', kDiaeresis}, {"\xC3\x8D\xC3\xAD", 'I', kAcute},
            {"\xC3\x8C\xC3\xAC", 'I', kGrave},     {"\xC3\x8E\xC3\xAE", 'I', kCircumflex},
            {"\xC3\x8F\xC3\xAF", 'I', kDiaeresis}, {"\xC3\x93\xC3\xB3", 'O', kAcute},
            {"\xC3\x92\xC3\xB2", 'O', kGrave},     {"\xC3\x94\xC3\xB4", 'O', kCircumflex},
            {"\xC3\x95\xC3\xB5", 'O', kTilde},     {"\xC3\x96\xC3\xB6", 'O', kDiaeresis},
            {"\xC3\x98\xC3\xB8", 'O', kStroke},    {"\xC3\x9A\xC3\xBA", 'U', kAcute},
            {"\xC3\x99\xC3\xB9", 'U', kGrave},     {"\xC3\x9B\xC3\xBB", 'U', kCircumflex},
            {"\xC3\x9C\xC3\xBC", 'U', kDiaeresis}, {"\xC3\x9D\xC3\xBD", 'Y', kAcute},
            {"\xC5\xB8\xC3\xBF", 'Y', kDiaeresis}, {"\xC5\xA0\xC5\xA1", 'S', kCaron},
            {"\xC5\xBD\xC5\xBE", 'Z', kCaron},
        };
        for (const auto& a : accented) {
            for (unsigned char c : core::fromUtf8Lossy(a.utf8)) set(c, L(a.base), a.accent);
        }
        for (unsigned char c : core::fromUtf8Lossy("\xC3\x91\xC3\xB1")) set(c, enye);
        for (unsigned char c : core::fromUtf8Lossy("\xC3\x90\xC3\xB0")) set(c, L('D'), kStroke);  // Ð
        for (unsigned char c : core::fromUtf8Lossy("\xC3\x9E\xC3\xBE")) set(c, thorn);
        set(0x83, hookF);  // ƒ
        set(0xB5, micro);  // µ
        set(0xAA, L('A'));  // ª
        set(0xBA, L('O'));  // º
        for (unsigned char c : core::fromUtf8Lossy("\xC3\x86\xC3\xA6")) set(c, L('A'), kLigature, L('E'));  // Æ
        for (unsigned char c : core::fromUtf8Lossy("\xC5\x92\xC5\x93")) set(c, L('O'), kLigature, L('E'));  // Œ
        set(0xDF, L('S'), kLigature, L('S'));  // ß
        // anything left (unassigned bytes of the code page) sorts after the letters
        const std::uint8_t rest = next();
        for (int c = 1; c < 256; ++c) {
            if (weights_[c].count == 0) set(c, rest);
        }
    }
    const Weights& operator[](unsigned char c) const { return weights_[c]; }

private:
    // a character's elements: the first with its accent, the others (expansions) plain
    void set(int c, std::uint8_t primary, char accent = kNone, std::uint8_t second = 0, std::uint8_t third = 0) {
        Weights& w = weights_[static_cast<std::size_t>(c)];
        w.e[0] = {primary, accent};
        w.count = 1;
        for (std::uint8_t more : {second, third}) {
            if (more) w.e[w.count++] = {more, kNone};
        }
    }
    std::array<Weights, 256> weights_{};
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

std::string caseKey(std::string_view cp1252) {
    const std::string_view text = core::clip(cp1252);
    if (text.empty()) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    const Table& t = table();
    std::string primaries, accents;
    primaries.reserve(text.size() * 2);
    accents.reserve(text.size());
    for (unsigned char c : text) {
        if (c == 0) break;
        const Weights& w = t[c];
        for (std::uint8_t i = 0; i < w.count; ++i) {
            primaries += kHex[w.e[i].primary >> 4];
            primaries += kHex[w.e[i].primary & 0xF];
            accents += w.e[i].accent;
        }
    }
    return primaries + '!' + accents;
}

std::size_t caseKeyLength(std::size_t chars) { return chars * 9 + 1; }

std::string storedCaseKey(std::string_view cp1252) {
    const std::string_view text = core::clip(cp1252);
    std::string key = caseKey(text);
    if (key.empty()) return key;
    return key + '|' + core::toUtf8(text);
}

std::string storedCaseKeyUtf8(std::string_view utf8) {
    const std::string_view text = core::clipUtf8(utf8);
    std::string key = caseKey(core::fromUtf8Lossy(text));
    if (key.empty()) return key;
    return key + '|' + std::string(text);
}

// a Windows-1252 character is at most 3 bytes of UTF-8
std::size_t storedCaseKeyLength(std::size_t chars) { return caseKeyLength(chars) + 1 + chars * 3; }

}  // namespace data
