// Walking and searching the page tree of a TopSpeed file.
#include "platform/data/tps/PageTree.h"

#include <algorithm>

namespace data::tps {

bool PageTree::load(const Source& src, std::uint32_t rootRef, TpsError& err) {
    leaves_.clear();
    // Every live page occupies at least one 256-byte unit, which bounds the pages a sound tree has.
    const std::uint64_t units = src.size() > HeaderSize ? (src.size() - HeaderSize) / PageUnit : 0;
    if (rootRef >= units) {
        err = makeError(ErrBadFile, "the root page " + std::to_string(rootRef) + " lies beyond the end of the file");
        return false;
    }
    std::vector<bool> reached(static_cast<std::size_t>(units), false);

    struct Pending {
        std::uint32_t ref;
        int level;  // -1: the root, any level
        Bytes lowKey;
        std::string wrong;  // why the parent names a page that cannot be its child (nothing read)
    };
    // Depth-first, children pushed in reverse so that leaves come out left to right.
    std::vector<Pending> stack;
    stack.push_back({rootRef, -1, Bytes(), {}});
    reached[rootRef] = true;
    // The pages below an internal page that cannot be read are not reached: one damaged leaf
    // stands for them, from the page's low key up to the next page's.
    auto lost = [&](Bytes lowKey, std::uint32_t ref, const std::string& why) {
        leaves_.push_back({std::move(lowKey), ref,
                           makeError(ErrBadFile, why + "; the pages below page " + std::to_string(ref) + " are not reached")});
    };
    Page page;
    while (!stack.empty()) {
        Pending p = std::move(stack.back());
        stack.pop_back();
        if (!p.wrong.empty()) {
            lost(std::move(p.lowKey), p.ref, p.wrong);
            continue;
        }
        if (p.level == 0) {
            leaves_.push_back({std::move(p.lowKey), p.ref, {}});
            continue;
        }
        const bool root = p.level < 0;
        if (!Page::load(src, p.ref, p.level, page, err)) {
            if (root) return false;
            lost(std::move(p.lowKey), p.ref, err.detail);
            err = {};
            continue;
        }
        if (page.header.level == 0) {  // the root is itself the only leaf
            leaves_.push_back({std::move(p.lowKey), p.ref, {}});
            continue;
        }
        if (page.size() != page.children.size()) {
            err = makeError(ErrBadFile, "page " + std::to_string(p.ref) + ": separators do not match its children");
            if (root) return false;
            lost(std::move(p.lowKey), p.ref, err.detail);
            err = {};
            continue;
        }
        for (std::size_t i = page.children.size(); i-- > 0;) {
            const std::uint32_t child = page.children[i];
            // The first separator is empty: the child starts where its parent starts.
            Bytes lowKey = i == 0 ? p.lowKey : Bytes(page.record(i));
            if (child >= units || reached[child]) {
                stack.push_back({child, 0, std::move(lowKey),
                                 "page " + std::to_string(p.ref) + " refers to page " + std::to_string(child) +
                                     (child >= units ? " beyond the end of the file" : " a second time")});
                continue;
            }
            reached[child] = true;
            stack.push_back({child, page.header.level - 1, std::move(lowKey), {}});
        }
    }
    for (std::size_t i = 1; i < leaves_.size(); ++i) {
        if (leaves_[i].lowKey < leaves_[i - 1].lowKey) {
            err = makeError(ErrBadFile, "the page tree is out of order at page " + std::to_string(leaves_[i].ref));
            return false;
        }
    }
    return true;
}

bool PageTree::loadLeaf(const Source& src, std::size_t leaf, Page& page, TpsError& err) const {
    const Leaf& l = leaves_[leaf];
    if (l.damage) {
        err = l.damage;
        return false;
    }
    return Page::load(src, l.ref, 0, page, err);
}

std::size_t PageTree::leafFor(BytesView key) const {
    // First leaf whose low key is above `key`, then one back.
    auto it = std::upper_bound(leaves_.begin(), leaves_.end(), key,
                               [](BytesView k, const Leaf& l) { return k < BytesView(l.lowKey); });
    return it == leaves_.begin() ? 0 : static_cast<std::size_t>(it - leaves_.begin() - 1);
}

TreeRange::TreeRange(const Source& src, const PageTree& tree, Bytes prefix)
    : src_(src), tree_(tree), prefix_(std::move(prefix)), from_(prefix_) {
    leaf_ = tree_.leafFor(prefix_);
    done_ = tree_.leaves().empty();
}

void TreeRange::seek(BytesView key) {
    if (done_) return;
    const std::size_t leaf = tree_.leafFor(key);
    if (leaf < leaf_) return;
    if (leaf == leaf_) {
        if (loaded_)
            pos_ = std::max(pos_, page_.lowerBound(key));
        else if (BytesView(from_) < key)
            from_ = Bytes(key);
        return;
    }
    leaf_ = leaf;
    from_ = Bytes(key);
    loaded_ = false;
}

bool TreeRange::skipLeaf() {
    if (loaded_ || leaf_ + 1 >= tree_.leaves().size()) return false;
    ++leaf_;
    from_ = prefix_;  // every record of a later leaf sorts above the one that failed
    done_ = false;
    return true;
}

bool TreeRange::next(BytesView& record, std::size_t& keyLength, TpsError& err) {
    while (!done_) {
        if (!loaded_) {
            if (!tree_.loadLeaf(src_, leaf_, page_, err)) {
                done_ = true;
                return false;
            }
            loaded_ = true;
            pos_ = page_.lowerBound(from_);
        }
        if (pos_ < page_.size()) {
            const BytesView rec = page_.record(pos_);
            if (rec.substr(0, prefix_.size()) != prefix_) {  // past the range
                done_ = true;
                return false;
            }
            record = rec;
            keyLength = page_.key(pos_).size();
            ++pos_;
            return true;
        }
        if (++leaf_ >= tree_.leaves().size()) {
            done_ = true;
            return false;
        }
        loaded_ = false;
    }
    return false;
}

}  // namespace data::tps
