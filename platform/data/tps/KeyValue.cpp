// The values of a key's fields from the key value of one of its index entries: each component is
// stored so that comparing bytes gives the key's order (numbers big-endian, signed ones with the
// sign bit flipped, reals and decimals with negatives inverted, descending components inverted),
// which is undone here. The text of a case-insensitive key stays in the small letters the entry
// keeps.
#include <algorithm>
#include <cstring>

#include "platform/data/tps/TpsFile.h"

namespace data::tps {

namespace {

// The bytes one component takes in a key value.
std::size_t componentWidth(const FieldDef& f) {
    return f.type == type::PString ? (f.size == 0 ? 0 : f.size - 1) : f.size;
}

void reverseInto(const unsigned char* from, std::size_t n, unsigned char* to) {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[n - 1 - i];
}

// One component's bytes (descending inversion already undone) back into the field.
void decodeComponent(const FieldDef& f, Bytes b, unsigned char* to) {
    const std::size_t n = b.size();
    auto* p = reinterpret_cast<unsigned char*>(b.data());
    switch (f.type) {
        case type::Short:
        case type::Long:
            if (n > 0) p[0] ^= 0x80;
            reverseInto(p, n, to);
            return;
        case type::SReal:
        case type::Real:
            if (n > 0 && (p[0] & 0x80) != 0)
                p[0] ^= 0x80;
            else
                for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(~p[i]);
            reverseInto(p, n, to);
            return;
        case type::Decimal:
            if (n > 0 && (p[0] & 0x80) != 0)
                p[0] &= 0x7F;
            else
                for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(~p[i]);
            std::memcpy(to, p, n);
            return;
        case type::Byte:
        case type::UShort:
        case type::ULong:
        case type::Date:
        case type::Time:
            reverseInto(p, n, to);
            return;
        case type::PString: {
            const auto* end = static_cast<const unsigned char*>(std::memchr(p, 0, n));
            to[0] = static_cast<unsigned char>(end ? end - p : static_cast<std::ptrdiff_t>(n));
            std::memcpy(to + 1, p, n);
            return;
        }
        default:  // STRING and CSTRING as stored (a CSTRING's text followed by zeros), anything else raw
            std::memcpy(to, p, n);
            return;
    }
}

}  // namespace

bool decodeKeyValue(const TableDef& table, const KeyDef& key, BytesView value, std::vector<unsigned char>& record) {
    std::size_t at = 0;
    for (const KeyComponentDef& c : key.components) {
        if (c.field < 0 || static_cast<std::size_t>(c.field) >= table.fields.size()) return false;
        const FieldDef& f = table.fields[static_cast<std::size_t>(c.field)];
        const std::size_t n = componentWidth(f);
        if (value.size() - at < n || f.offset + std::max<std::size_t>(f.size, 1) > record.size()) return false;
        Bytes b(value.substr(at, n));
        if (c.descending)
            for (char& ch : b) ch = static_cast<char>(~ch);
        decodeComponent(f, std::move(b), record.data() + f.offset);
        at += n;
    }
    return true;
}

}  // namespace data::tps
