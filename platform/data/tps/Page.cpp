// Decoding of TopSpeed pages: header, expansion and the prefix-sharing record stream.
#include "platform/data/tps/Page.h"

#include <algorithm>
#include <cstring>

#include "platform/data/tps/Rle.h"

namespace data::tps {

bool parsePageHeader(const unsigned char* p, PageHeader& h) {
    h.address = le32(p);
    h.stored = le16(p + 4);
    h.unpacked = le16(p + 6);
    h.expanded = le16(p + 8);
    h.count = le16(p + 10);
    h.level = p[12];
    return h.stored >= PageHeaderSize && h.unpacked >= PageHeaderSize;
}

std::size_t Page::lowerBound(BytesView target) const {
    std::size_t lo = 0, hi = recs_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (key(mid) < target)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool Page::decode(BytesView stored, std::uint32_t ref, Page& out, std::string& why) {
    out.ref = ref;
    out.children.clear();
    out.recs_.clear();
    if (stored.size() < PageHeaderSize || !parsePageHeader(bytesOf(stored), out.header)) {
        why = "bad page header";
        return false;
    }
    const PageHeader& h = out.header;
    if (h.stored != stored.size()) {
        why = "bad page size";
        return false;
    }
    // An internal page starts with its child refs, stored as they are even when the page is
    // compressed: only the separator records after them are.
    BytesView body = stored.substr(PageHeaderSize);
    const std::size_t refBytes = h.level > 0 ? 4u * h.count : 0;
    if (body.size() < refBytes || h.unpacked - PageHeaderSize < refBytes) {
        why = "internal page too short for its children";
        return false;
    }
    if (h.level > 0) {
        out.children.reserve(h.count);
        for (unsigned i = 0; i < h.count; ++i) out.children.push_back(le32(bytesOf(body) + 4 * i));
    }
    body = body.substr(refBytes);
    if (h.stored != h.unpacked) {
        // The room only grows, so that it is not cleared again for every page.
        const std::size_t unpacked = h.unpacked - PageHeaderSize - refBytes;
        if (out.unpacked_.size() < unpacked) out.unpacked_.resize(unpacked);
        if (!rleDecode(body, out.unpacked_.data(), unpacked, why)) return false;
        body = BytesView(out.unpacked_.data(), unpacked);
    }

    // Record stream: flag byte (0x80: record length follows, 0x40: key length follows, low six bits:
    // bytes shared with the previous record), then the bytes not shared. Every record is stored in
    // full in the arena so that later records can copy their prefix from it. The arena keeps its
    // room from one page to the next; `used` is how much of it this page holds.
    std::size_t at = 0, used = 0;
    out.recs_.reserve(h.count);
    const std::size_t room = h.expanded > h.unpacked ? h.expanded : static_cast<std::size_t>(h.unpacked) * 2;
    if (out.arena_.size() < room) out.arena_.resize(room);
    std::uint32_t rl = 0, hl = 0;
    std::size_t prevOff = 0, prevLen = 0;
    for (unsigned i = 0; i < h.count; ++i) {
        if (at >= body.size()) {
            why = "page holds fewer records than its header says";
            return false;
        }
        const unsigned flag = static_cast<unsigned char>(body[at++]);
        if (flag & 0x80) {
            if (body.size() - at < 2) {
                why = "record length cut short";
                return false;
            }
            rl = le16(bytesOf(body) + at);
            at += 2;
        } else if (i == 0) {
            why = "first record of a page without its length";
            return false;
        }
        if (flag & 0x40) {
            if (body.size() - at < 2) {
                why = "key length cut short";
                return false;
            }
            hl = le16(bytesOf(body) + at);
            at += 2;
        } else if (i == 0) {
            why = "first record of a page without its key length";
            return false;
        }
        const std::size_t shared = flag & 0x3F;
        if (shared > rl || shared > prevLen || hl > rl) {
            why = "record " + std::to_string(i) + " has inconsistent lengths";
            return false;
        }
        const std::size_t own = rl - shared;
        if (own > body.size() - at) {
            why = "record " + std::to_string(i) + " runs past the end of the page";
            return false;
        }
        const std::size_t off = used;
        if (off + rl > UINT32_MAX) {
            why = "page too large";
            return false;
        }
        if (off + rl > out.arena_.size()) out.arena_.resize(std::max(off + rl, 2 * out.arena_.size()));
        used = off + rl;
        char* dst = out.arena_.data() + off;
        std::memcpy(dst, out.arena_.data() + prevOff, shared);  // prevOff + prevLen <= off: no overlap
        std::memcpy(dst + shared, body.data() + at, own);
        at += own;
        out.recs_.push_back(Rec{static_cast<std::uint32_t>(off), static_cast<std::uint16_t>(rl),
                                static_cast<std::uint16_t>(hl)});
        prevOff = off;
        prevLen = rl;
    }
    return true;
}

bool Page::load(const Source& src, std::uint32_t ref, int expectLevel, Page& out, TpsError& err) {
    const std::uint64_t offset = pageOffset(ref);
    auto where = [&] { return "page " + std::to_string(ref) + " (offset " + std::to_string(offset) + ")"; };
    if (offset + PageHeaderSize > src.size()) {
        err = makeError(ErrBadFile, where() + " lies beyond the end of the file");
        return false;
    }
    // The file is read a window at a time: pages are mostly read in file order, and a page at most
    // fills the window.
    constexpr std::size_t Window = 64 * 1024;
    auto inWindow = [&](std::size_t length) {
        return offset >= out.windowAt_ && offset - out.windowAt_ + length <= out.window_.size();
    };
    // A page's stored size fits in the window, so one read from the page's start holds all of it
    // (within the file). The window keeps its room from one read to the next.
    auto readWindow = [&] {
        out.windowAt_ = offset;
        if (!src.read(offset, static_cast<std::size_t>(std::min<std::uint64_t>(Window, src.size() - offset)), out.window_,
                      err)) {
            out.window_.clear();
            return false;
        }
        return true;
    };
    static_assert(Window > 0xFFFF);
    if (!inWindow(PageHeaderSize) && !readWindow()) return false;
    PageHeader h;
    if (!parsePageHeader(bytesOf(out.window_) + (offset - out.windowAt_), h) || h.address != offset) {
        err = makeError(ErrBadFile, where() + ": no page starts there");
        return false;
    }
    if (expectLevel >= 0 && h.level != expectLevel) {
        err = makeError(ErrBadFile, where() + ": tree level " + std::to_string(h.level) + " where " +
                                        std::to_string(expectLevel) + " was expected");
        return false;
    }
    if (!inWindow(h.stored)) {
        if (offset != out.windowAt_ && !readWindow()) return false;
        // Still short: the file ends within the page (the read says so).
        if (!inWindow(h.stored) && !src.read(offset, h.stored, out.window_, err)) return false;
    }
    const BytesView stored = BytesView(out.window_).substr(static_cast<std::size_t>(offset - out.windowAt_), h.stored);
    std::string why;
    if (!decode(stored, ref, out, why)) {
        err = makeError(ErrBadFile, where() + ": " + why);
        return false;
    }
    return true;
}

}  // namespace data::tps
