// Page encoding for the test writer.
#include "tests/support/tps/PageBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace data::tps::testing {

namespace {
std::size_t sharedPrefix(const TreeRecord* prev, const TreeRecord& rec) {
    if (!prev) return 0;
    const std::size_t limit = std::min<std::size_t>({63, prev->bytes.size(), rec.bytes.size()});
    std::size_t n = 0;
    while (n < limit && prev->bytes[n] == rec.bytes[n]) ++n;
    return n;
}

void putCount(Bytes& out, std::size_t v) {
    if (v < 0x80) {
        out.push_back(static_cast<char>(v));
    } else {
        out.push_back(static_cast<char>(0x80 | (v & 0x7F)));
        out.push_back(static_cast<char>(v >> 7));
    }
}
}  // namespace

std::size_t streamedSize(const TreeRecord* prev, const TreeRecord& rec) {
    const std::size_t shared = sharedPrefix(prev, rec);
    std::size_t n = 1 + rec.bytes.size() - shared;
    if (!prev || prev->bytes.size() != rec.bytes.size()) n += 2;
    if (!prev || prev->keyLength != rec.keyLength) n += 2;
    return n;
}

void appendStreamed(Bytes& out, const TreeRecord* prev, const TreeRecord& rec) {
    const std::size_t shared = sharedPrefix(prev, rec);
    const bool newLength = !prev || prev->bytes.size() != rec.bytes.size();
    const bool newKey = !prev || prev->keyLength != rec.keyLength;
    out.push_back(static_cast<char>((newLength ? 0x80 : 0) | (newKey ? 0x40 : 0) | shared));
    if (newLength) putLe16(out, static_cast<std::uint32_t>(rec.bytes.size()));
    if (newKey) putLe16(out, rec.keyLength);
    out.append(rec.bytes, shared, std::string::npos);
}

Bytes rleEncode(BytesView body) {
    constexpr std::size_t MaxCount = 0x7FFF;
    const std::size_t n = body.size();
    Bytes out;
    std::size_t at = 0;
    while (at < n) {
        // The next run worth repeating: four equal bytes or more.
        std::size_t s = at, runLength = 0;
        while (s < n) {
            std::size_t r = 1;
            while (s + r < n && body[s + r] == body[s] && r < MaxCount + 1) ++r;
            if (r >= 4) {
                runLength = r;
                break;
            }
            s += r;
        }
        // Literals up to and including the run's first byte; a literal longer than a count can say
        // is cut into pieces separated by a repeat count of zero.
        const std::size_t literalEnd = runLength ? s + 1 : n;
        while (literalEnd - at > MaxCount) {
            putCount(out, MaxCount);
            out.append(body.substr(at, MaxCount));
            at += MaxCount;
            putCount(out, 0);
        }
        putCount(out, literalEnd - at);
        out.append(body.substr(at, literalEnd - at));
        at = literalEnd;
        if (!runLength) break;
        putCount(out, runLength - 1);
        at += runLength - 1;
        if (at == n) out.push_back('\0');  // the driver closes a stream that ends on a repeat with a zero
    }
    return out;
}

Bytes buildPage(std::uint64_t offset, std::uint8_t level, const std::vector<std::uint32_t>& children,
                const std::vector<TreeRecord>& records, bool compress) {
    Bytes refs, stream;
    for (std::uint32_t c : children) putLe32(refs, c);
    std::size_t expanded = PageHeaderSize + 4 * children.size();
    const TreeRecord* prev = nullptr;
    for (const TreeRecord& r : records) {
        appendStreamed(stream, prev, r);
        expanded += 5 + r.bytes.size();
        prev = &r;
    }
    const std::size_t unpacked = PageHeaderSize + refs.size() + stream.size();
    // As the driver does, an internal page keeps its child refs as they are and compresses only
    // the separator records after them.
    Bytes stored = refs + stream;
    if (compress) {
        Bytes packed = rleEncode(stream);
        if (packed.size() < stream.size()) stored = refs + packed;
    }
    const std::size_t storedSize = PageHeaderSize + stored.size();
    if (storedSize > 0xFFFF || unpacked > 0xFFFF || expanded > 0xFFFF || records.size() > 0xFFFF ||
        offset > 0xFFFFFFFFu)
        throw std::length_error("a TopSpeed page cannot hold these records");
    Bytes page;
    putLe32(page, static_cast<std::uint32_t>(offset));
    putLe16(page, static_cast<std::uint32_t>(storedSize));
    putLe16(page, static_cast<std::uint32_t>(unpacked));
    putLe16(page, static_cast<std::uint32_t>(expanded));
    putLe16(page, static_cast<std::uint32_t>(records.size()));
    page.push_back(static_cast<char>(level));
    page += stored;
    return page;
}

}  // namespace data::tps::testing
