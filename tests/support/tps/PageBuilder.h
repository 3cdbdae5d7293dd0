// Writing TopSpeed pages for the test files: the record stream with shared prefixes, the
// optional compression of pages, and the 13-byte page header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/tps/Bytes.h"

namespace data::tps::testing {

// A tree record: its full bytes, of which the first `keyLength` are its sort key.
struct TreeRecord {
    Bytes bytes;
    std::uint16_t keyLength = 0;
    BytesView key() const { return BytesView(bytes).substr(0, keyLength); }
};

// Size of `rec` in a record stream after `prev` (nullptr for the first record of a page).
std::size_t streamedSize(const TreeRecord* prev, const TreeRecord& rec);
// Appends `rec` to a record stream: flag, changed lengths, the bytes not shared with `prev`.
void appendStreamed(Bytes& out, const TreeRecord* prev, const TreeRecord& rec);

// Compressed form of a page body: literal runs, each followed by a repeat count of its last byte.
Bytes rleEncode(BytesView body);

// A whole page (header included): `children` empty for a leaf. With `compress`, the records are
// compressed when that makes the page smaller; an internal page's child refs stay as they are
// before them, as the driver writes it.
Bytes buildPage(std::uint64_t offset, std::uint8_t level, const std::vector<std::uint32_t>& children,
                const std::vector<TreeRecord>& records, bool compress);

}  // namespace data::tps::testing
