// The page tree of a TopSpeed file: every table, index, memo and definition of the file is
// one sorted sequence of records spread over leaf pages. At open only the internal pages are
// read, giving the directory of leaves with the lowest key of each; leaves are then read on
// demand, so a large file is streamed rather than loaded. An internal page below the root that
// cannot be read stands in the directory as one leaf that cannot be read, over the keys its pages
// would hold: a read meets it as it meets a damaged leaf.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/tps/Page.h"

namespace data::tps {

class PageTree {
public:
    struct Leaf {
        Bytes lowKey;  // no record of this leaf sorts below it; the next leaf's records sort above
        std::uint32_t ref = 0;
        TpsError damage;  // set when it stands for the pages below an internal page that cannot be read
    };

    // Walks the internal pages from the root. Each child must sit one level below its parent and
    // be reached once, so the walk ends on any file; the leaves' low keys must ascend. False when
    // the root cannot be read; a page below it that cannot be read, or a child it names that
    // cannot be, leaves a damaged leaf in its place.
    bool load(const Source& src, std::uint32_t rootRef, TpsError& err);

    const std::vector<Leaf>& leaves() const { return leaves_; }
    // Reads leaf `leaf`; false with its error when it cannot be read.
    bool loadLeaf(const Source& src, std::size_t leaf, Page& page, TpsError& err) const;
    // The leaf that would hold `key`: the last whose low key is not above it (0 when none).
    std::size_t leafFor(BytesView key) const;

private:
    std::vector<Leaf> leaves_;
};

// The records whose bytes start with a prefix, in key order, leaf after leaf.
class TreeRange {
public:
    TreeRange(const Source& src, const PageTree& tree, Bytes prefix);
    // The next record (valid until the following call); false at the end or on an error.
    bool next(BytesView& record, std::size_t& keyLength, TpsError& err);
    // Skips ahead: the next record returned is the first whose key is not below `key` (a key
    // below the present position changes nothing).
    void seek(BytesView key);
    // The leaf being read (after next() failed: the leaf that could not be read).
    std::size_t leaf() const { return leaf_; }
    // After next() failed on a leaf that could not be read: goes on with the following leaf;
    // false when there is none.
    bool skipLeaf();

private:
    const Source& src_;
    const PageTree& tree_;
    Bytes prefix_;
    Bytes from_;  // where the range starts within the leaf about to be read
    std::size_t leaf_ = 0;
    std::size_t pos_ = 0;
    bool loaded_ = false;
    bool done_ = false;
    Page page_;
};

}  // namespace data::tps
