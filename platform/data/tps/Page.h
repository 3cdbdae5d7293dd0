// One page of a TopSpeed file's tree, decoded: its records written out in full (the shared
// prefixes of the page's record stream restored), and for an internal page its child pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tps/Bytes.h"
#include "platform/data/tps/Source.h"
#include "platform/data/tps/TpsError.h"

namespace data::tps {

struct PageHeader {
    std::uint32_t address = 0;   // file offset the page claims to sit at
    std::uint16_t stored = 0;    // bytes on disk, header included
    std::uint16_t unpacked = 0;  // bytes after expansion, header included
    std::uint16_t expanded = 0;  // bytes if every record were written out with both lengths
    std::uint16_t count = 0;     // records (leaf) or children (internal)
    std::uint8_t level = 0;      // 0 leaf, k > 0 internal page k levels above the leaves
};

inline std::uint64_t pageOffset(std::uint32_t ref) { return HeaderSize + static_cast<std::uint64_t>(ref) * PageUnit; }

class Page {
public:
    std::uint32_t ref = 0;
    PageHeader header;
    std::vector<std::uint32_t> children;  // internal pages: one per separator record

    std::size_t size() const { return recs_.size(); }
    // The full bytes of record i, its key (the first HL bytes) and its payload (the rest).
    BytesView record(std::size_t i) const { return BytesView(arena_).substr(recs_[i].off, recs_[i].len); }
    BytesView key(std::size_t i) const { return BytesView(arena_).substr(recs_[i].off, recs_[i].hl); }
    BytesView payload(std::size_t i) const {
        return BytesView(arena_).substr(recs_[i].off + recs_[i].hl, recs_[i].len - recs_[i].hl);
    }
    // First record whose key is not below `target`.
    std::size_t lowerBound(BytesView target) const;
    std::size_t memoryUse() const { return arena_.capacity() + recs_.capacity() * sizeof(Rec) + children.capacity() * 4; }

    // Reads and decodes page `ref`: sizes checked against the file, expanded when compressed,
    // records rebuilt with every length bounded. `expectLevel` < 0 accepts any level.
    static bool load(const Source& src, std::uint32_t ref, int expectLevel, Page& out, TpsError& err);
    // The same, from the page's stored bytes (header included).
    static bool decode(BytesView stored, std::uint32_t ref, Page& out, std::string& why);

private:
    struct Rec {
        std::uint32_t off;
        std::uint16_t len;
        std::uint16_t hl;
    };
    Bytes arena_;
    std::vector<Rec> recs_;
    // Room reused from one load to the next: the file's bytes around the page last loaded (pages
    // near it are taken from them without another read) and its records expanded.
    Bytes window_, unpacked_;
    std::uint64_t windowAt_ = 0;
};

bool parsePageHeader(const unsigned char* p, PageHeader& h);

}  // namespace data::tps
