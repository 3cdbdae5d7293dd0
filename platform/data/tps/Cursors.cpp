// Reading a table's records: in record order straight from its data records, or in the
// order of one of its keys. A key's order is usually unrelated to the order of the data pages,
// so fetching each record as its entry comes would read a data page once per record; instead
// the key's entries are taken in large batches, their records fetched in record-number order
// (each data page read once per batch) into their places in the key's order, and handed out.
#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <sys/mman.h>

#include "platform/data/tps/PageTree.h"
#include "platform/data/tps/Source.h"
#include "platform/data/tps/TpsFile.h"

namespace data::tps {

namespace {

// A data record: table number, 0xF3, record number (9 key bytes), then the row buffer. Gives the
// row's bytes and its number, or false with the error.
bool takeRow(BytesView rec, std::size_t hl, std::uint32_t recordLength, const std::string& table, BytesView& row,
             std::uint32_t& number, TpsError& err) {
    if (hl != 9 || rec.size() < hl) {
        err = makeError(ErrBadFile, "table " + table + ": damaged data record");
        return false;
    }
    number = be32(bytesOf(rec) + 5);
    row = rec.substr(hl);
    if (row.size() != recordLength) {
        err = makeError(ErrBadFile, "table " + table + ": record " + std::to_string(number) + " holds " +
                                        std::to_string(row.size()) + " bytes where the record has " +
                                        std::to_string(recordLength));
        return false;
    }
    return true;
}

// The record number of a key entry: unique keys carry it after the key; keys with duplicates end
// their key with it, so that equal values sort by record number.
bool entryNumber(BytesView rec, std::size_t hl, std::uint32_t& number) {
    if (rec.size() - hl >= 4)
        number = be32(bytesOf(rec) + hl);
    else if (hl >= 9)
        number = be32(bytesOf(rec) + hl - 4);
    else
        return false;
    return true;
}

// Sorts (record number << 32 | slot) pairs by record number, keeping slot order among equal
// numbers: a radix sort on the number's bits in use.
void sortByNumber(std::vector<std::uint64_t>& v, std::vector<std::uint64_t>& scratch) {
    std::uint64_t highest = 0;
    for (std::uint64_t x : v) highest = std::max(highest, x >> 32);
    constexpr int Bits = 11;
    constexpr std::size_t Buckets = std::size_t{1} << Bits;
    scratch.resize(v.size());
    for (int shift = 32; shift < 64 && (highest >> (shift - 32)) != 0; shift += Bits) {
        std::size_t start[Buckets] = {};
        for (std::uint64_t x : v) ++start[(x >> shift) & (Buckets - 1)];
        std::size_t at = 0;
        for (std::size_t& s : start) {
            const std::size_t n = s;
            s = at;
            at += n;
        }
        for (std::uint64_t x : v) scratch[start[(x >> shift) & (Buckets - 1)]++] = x;
        v.swap(scratch);
    }
}

// The first key above every key that starts with `prefix`; empty when there is none.
Bytes pastPrefix(BytesView prefix) {
    Bytes k(prefix);
    while (!k.empty()) {
        if (static_cast<unsigned char>(k.back()) != 0xFF) {
            k.back() = static_cast<char>(static_cast<unsigned char>(k.back()) + 1);
            return k;
        }
        k.pop_back();
    }
    return k;
}

// The records whose keys lie from `from` up to `until` (excluded; empty: to the end), read by a
// few threads at once when they fill many leaves: each thread takes a run of leaves and the
// records from its first leaf's low key up to the next run's. Each run's records come to
// `take(run, record, keyLength)` in key order, on that run's thread. Reading fails when a page is
// damaged, a record lies outside its leaf, or `take` refuses a record; the caller then reads the
// records one after another, so that any damage is met in its place.
class LeafRuns {
public:
    static constexpr unsigned MostThreads = 4;
    static constexpr std::size_t LeastLeaves = 64;  // per thread

    LeafRuns(const PageTree& tree, Bytes from, Bytes until) : tree_(tree), from_(std::move(from)), until_(std::move(until)) {
        const auto& leaves = tree_.leaves();
        if (leaves.empty() || (!until_.empty() && !(from_ < until_))) return;
        first_ = tree_.leafFor(from_);
        const std::size_t last = until_.empty() ? leaves.size() - 1 : tree_.leafFor(until_);
        count_ = last - first_ + 1;
        const unsigned threads = std::max(1u, std::min(MostThreads, std::thread::hardware_concurrency()));
        runs_ = std::clamp<std::size_t>(count_ / LeastLeaves, 1, threads);
    }
    std::size_t runs() const { return runs_; }

    template <class Take>
    bool read(const Source& src, Take take) const {
        if (count_ == 0) return true;
        std::vector<char> done(runs_, 0);
        auto run = [&](std::size_t r) {
            try {
                done[r] = readRun(src, r, take) ? 1 : 0;
            } catch (const std::exception&) {
                done[r] = 0;
            }
        };
        std::vector<std::thread> helpers;
        std::size_t r = 1;
        try {
            for (; r < runs_; ++r) helpers.emplace_back(run, r);
        } catch (const std::system_error&) {  // no more threads to be had: the rest run here
            for (; r < runs_; ++r) run(r);
        }
        run(0);
        for (std::thread& t : helpers) t.join();
        return std::find(done.begin(), done.end(), 0) == done.end();
    }

private:
    template <class Take>
    bool readRun(const Source& src, std::size_t r, Take& take) const {
        const auto& leaves = tree_.leaves();
        const std::size_t begin = first_ + count_ * r / runs_, end = first_ + count_ * (r + 1) / runs_;
        const BytesView lower = r == 0 ? BytesView(from_) : BytesView(leaves[begin].lowKey);
        const BytesView upper = r + 1 == runs_ ? BytesView() : BytesView(leaves[end].lowKey);
        // The records end at the run's upper key or at `until`, whichever comes first.
        const bool untilFirst = !until_.empty() && (upper.empty() || !(upper < BytesView(until_)));
        const BytesView limit = untilFirst ? BytesView(until_) : upper;
        Page page;
        TpsError error;
        BytesView previous = lower;
        for (std::size_t leaf = begin; leaf < end; ++leaf) {
            if (!Page::load(src, leaves[leaf].ref, 0, page, error)) return false;
            for (std::size_t i = leaf == begin ? page.lowerBound(lower) : 0; i < page.size(); ++i) {
                const BytesView key = page.key(i);
                if (key < previous) return false;  // out of order
                if (!limit.empty() && !(key < limit)) return untilFirst;  // past the records wanted, or outside its leaf
                if (!take(r, page.record(i), key.size())) return false;
                previous = key;
            }
            previous = lower;  // the page's bytes go with it; the next leaf starts at or above its low key
        }
        return true;
    }

    const PageTree& tree_;
    Bytes from_, until_;
    std::size_t first_ = 0, count_ = 0, runs_ = 1;
};

// Room for a batch's rows. Rows are written in an order unrelated to their layout, so the room is
// asked for in huge pages where the system offers them: far fewer page faults and
// address-translation misses than with ordinary pages. A finished read leaves its room for the
// next one (a migration reads table after table), marked free so that the system takes it back
// whenever it needs the memory; only one such room is kept, never more than one read used.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { release(); }

    // At least `bytes` of room; what was there is not kept. Throws std::bad_alloc like any allocation.
    void reserve(std::size_t bytes) {
        bytes = std::max<std::size_t>(bytes, 1);
        if (bytes <= size_) return;
        release();
        {
            // The kept room when it is large enough; else it goes, before a larger one is made.
            Spare& s = spare();
            const std::lock_guard<std::mutex> hold(s.lock);
            std::swap(data_, s.data);
            std::swap(size_, s.size);
        }
        if (bytes <= size_) return;
        unmap();
        constexpr std::size_t Huge = std::size_t{2} << 20;
        const std::size_t size = (bytes + Huge - 1) / Huge * Huge;
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        ::madvise(p, size, MADV_HUGEPAGE);
#endif
        data_ = static_cast<unsigned char*>(p);
        size_ = size;
    }
    unsigned char* data() const { return data_; }

private:
    struct Spare {
        std::mutex lock;
        unsigned char* data = nullptr;
        std::size_t size = 0;
    };
    static Spare& spare() {
        static Spare* s = new Spare;  // never destroyed: a cursor may end during the program's exit
        return *s;
    }

    // Keeps the larger of this room and the kept one; unmaps the other.
    void release() {
        if (!data_) return;
#ifdef MADV_FREE
        ::madvise(data_, size_, MADV_FREE);
#endif
        {
            Spare& s = spare();
            const std::lock_guard<std::mutex> hold(s.lock);
            if (s.size < size_) {
                std::swap(data_, s.data);
                std::swap(size_, s.size);
            }
        }
        unmap();
    }
    void unmap() {
        if (data_) ::munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

class FailedCursor final : public RecordCursor {
public:
    explicit FailedCursor(TpsError e) : err_(std::move(e)) {}
    bool next(std::vector<unsigned char>&) override { return false; }
    const TpsError& error() const override { return err_; }
    std::uint32_t recordNumber() const override { return 0; }

private:
    TpsError err_;
};

}  // namespace

class RowCursor final : public RecordCursor {
public:
    RowCursor(const TpsFile& f, const TableDef& t)
        : name_(t.name), recordLength_(t.recordLength), range_(*f.src_, *f.tree_, tablePrefix(t.number, KindData)) {}

    bool next(std::vector<unsigned char>& record) override {
        if (err_) return false;
        BytesView rec, row;
        std::size_t hl = 0;
        if (!range_.next(rec, hl, err_)) return false;
        if (!takeRow(rec, hl, recordLength_, name_, row, number_, err_)) return false;
        record.assign(bytesOf(row), bytesOf(row) + row.size());
        return true;
    }
    const TpsError& error() const override { return err_; }
    std::uint32_t recordNumber() const override { return number_; }

private:
    std::string name_;
    std::uint32_t recordLength_;
    TreeRange range_;
    TpsError err_;
    std::uint32_t number_ = 0;
};

class KeyCursor final : public RecordCursor {
public:
    // Keeps copies of what it needs of the definition, so it depends only on the file.
    KeyCursor(const TpsFile& f, const TableDef& t, int key)
        : file_(f), tableNumber_(t.number), name_(t.name), recordLength_(t.recordLength),
          keyPrefix_(tablePrefix(t.number, static_cast<unsigned char>(key))),
          keyName_(t.keys[static_cast<std::size_t>(key)].name), optional_(t.keys[static_cast<std::size_t>(key)].optional),
          count_(f.recordCount(t)), memory_(f.keyOrderMemory()),
          largestBatch_(std::max<std::size_t>(1, memory_ / (recordLength_ + PerRecord))),
          entries_(*f.src_, *f.tree_, keyPrefix_) {}

    bool next(std::vector<unsigned char>& record) override {
        if (err_) return false;
        if (!leftovers_) {
            if (nextKeyed(record)) return true;
            if (err_ || !startLeftovers()) return false;
        }
        // Records the key did not hold, in record order.
        BytesView rec, row;
        std::size_t hl = 0;
        while (leftovers_->next(rec, hl, err_)) {
            if (!takeRow(rec, hl, recordLength_, name_, row, number_, err_)) return false;
            if (!std::binary_search(seen_.begin(), seen_.end(), number_)) {
                record.assign(bytesOf(row), bytesOf(row) + row.size());
                return true;
            }
        }
        return false;
    }
    const TpsError& error() const override { return err_; }
    std::uint32_t recordNumber() const override { return number_; }

private:
    // The first batch is small, so that a caller after the first few records in the key's order
    // (a look-up) does not wait for the whole table; the following ones as large as memory allows.
    static constexpr std::size_t FirstBatch = 64;
    // Memory per record of a batch besides its row: its number, whether it was found, and two sort
    // words to look it up. A stretch of record numbers is read whole only when its rows fit in the
    // memory setting.
    static constexpr std::size_t PerRecord = 4 + 1 + 16;
    // A stretch's rows are put in key order this many at a time, fetching rows this far ahead.
    static constexpr std::size_t BlockRows = 1024;
    static constexpr std::size_t Ahead = 16;
    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();

    bool nextKeyed(std::vector<unsigned char>& record) {
        while (slot_ >= numbers_.size()) {
            if (entryError_) {  // the entries stopped on damage after the records already handed out
                err_ = *entryError_;
                return false;
            }
            if (entriesDone_) return false;
            readBatch();
        }
        if (slot_ == failedSlot_) {
            err_ = failure_;
            return false;
        }
        const unsigned char* row = nullptr;
        if (stretch_) {
            // A stretch lies in record order: its rows are gathered into key order a block at a
            // time, in a tight loop that fetches the coming rows into the cache ahead.
            if (slot_ >= blockEnd_) gatherBlock();
            if (slot_ >= blockEnd_) {
                err_ = missingRecord(numbers_[slot_]);
                return false;
            }
            row = block_.data() + (slot_ - blockStart_) * recordLength_;
        } else {
            if (!found_[slot_]) {
                err_ = missingRecord(numbers_[slot_]);
                return false;
            }
            row = rows_.data() + slot_ * recordLength_;
        }
        record.assign(row, row + recordLength_);
        number_ = numbers_[slot_];
        ++slot_;
        ++handedOut_;
        return true;
    }

    // The stretch's rows of the next slots, up to a block or to the first record the file lacks.
    void gatherBlock() {
        const std::size_t end = std::min(numbers_.size(), slot_ + BlockRows);
        block_.resize((end - slot_) * recordLength_);
        blockStart_ = blockEnd_ = slot_;
        for (std::size_t s = slot_; s < end; ++s) {
            if (s + Ahead < end && recordLength_ > 0) {
                const unsigned char* ahead = rows_.data() + std::size_t{numbers_[s + Ahead] - lowest_} * recordLength_;
                for (std::size_t b = 0; b < recordLength_; b += 64) __builtin_prefetch(ahead + b);
                __builtin_prefetch(ahead + recordLength_ - 1);
            }
            const std::size_t at = numbers_[s] - lowest_;
            if (!found_[at]) return;
            if (recordLength_ > 0)
                std::memcpy(block_.data() + (s - slot_) * recordLength_, rows_.data() + at * recordLength_, recordLength_);
            blockEnd_ = s + 1;
        }
    }

    // The next entries of the key, then their records.
    void readBatch() {
        const bool firstBatch = batches_++ == 0;
        const std::size_t most = firstBatch ? std::min(FirstBatch, largestBatch_) : largestBatch_;
        numbers_.clear();
        slot_ = 0;
        failedSlot_ = NoSlot;
        if (firstBatch || !readAllEntries(most)) readEntries(most);
        if (optional_) seen_.insert(seen_.end(), numbers_.begin(), numbers_.end());
        fetchRecords();
    }

    // Up to `most` entries, one after another.
    void readEntries(std::size_t most) {
        BytesView rec;
        std::size_t hl = 0;
        TpsError err;
        while (numbers_.size() < most) {
            if (!entries_.next(rec, hl, err)) {
                entriesDone_ = true;
                if (err) entryError_ = err;
                return;
            }
            std::uint32_t number = 0;
            if (!entryNumber(rec, hl, number)) {
                entriesDone_ = true;
                entryError_ = makeError(ErrRebuildKey, "key " + keyName_ + ": damaged entry");
                return;
            }
            numbers_.push_back(number);
            if (numbers_.size() == most) lastEntry_.assign(rec.substr(0, hl));
        }
    }

    // Every remaining entry at once, read by a few threads, when the key's own count says that
    // they fit in one batch. False (nothing read) when they do not or the entries are damaged.
    bool readAllEntries(std::size_t most) {
        Bytes meta = tablePrefix(tableNumber_, KindMetadata);
        meta.push_back(keyPrefix_.back());
        TreeRange counter(*file_.src_, *file_.tree_, meta);
        BytesView rec;
        std::size_t hl = 0;
        TpsError err;
        if (!counter.next(rec, hl, err) || hl != 6 || rec.size() < hl + 4) return false;
        const std::uint64_t total = le32(bytesOf(rec) + hl);
        if (total < handedOut_ || total - handedOut_ > most) return false;

        const LeafRuns runs(*file_.tree_, lastEntry_ + '\0', pastPrefix(keyPrefix_));  // from just after the last entry read
        std::vector<std::vector<std::uint32_t>> parts(runs.runs());
        const bool read = runs.read(*file_.src_, [&](std::size_t r, BytesView entry, std::size_t keyLength) {
            std::uint32_t number = 0;
            if (!entryNumber(entry, keyLength, number) || parts[r].size() >= most) return false;
            parts[r].push_back(number);
            return true;
        });
        std::size_t n = 0;
        for (const auto& p : parts) n += p.size();
        if (!read || n > most) return false;
        for (const auto& p : parts) numbers_.insert(numbers_.end(), p.begin(), p.end());
        entriesDone_ = true;
        return true;
    }

    // Reads the batch's records. When the batch wants most records of a stretch of record
    // numbers that fits in memory (a whole table, typically), the whole stretch is read straight
    // through; otherwise the wanted records are looked up in record-number order and put in
    // their slots.
    void fetchRecords() {
        stretch_ = false;
        blockStart_ = blockEnd_ = 0;
        if (numbers_.empty()) return;
        const auto [low, high] = std::minmax_element(numbers_.begin(), numbers_.end());
        const std::size_t span = std::size_t{*high} - *low + 1;
        if (span <= 2 * numbers_.size() && span * (recordLength_ + 1) <= memory_ && fetchStretch(*low, *high)) return;
        fetchWanted();
    }

    // Every data record numbered from `low` to `high`, read by a few threads: record n's row at
    // n - low, marked found. False when a page or record of the stretch is damaged, so that the
    // wanted records are looked up one by one and each fails in its place.
    bool fetchStretch(std::uint32_t low, std::uint32_t high) {
        const std::size_t span = std::size_t{high} - low + 1;
        rows_.reserve(span * recordLength_);
        found_.assign(span, 0);
        const LeafRuns runs(*file_.tree_, dataRowKey(tableNumber_, low),
                            high == 0xFFFFFFFFu ? pastPrefix(tablePrefix(tableNumber_, KindData))
                                                : dataRowKey(tableNumber_, high + 1));
        stretch_ = runs.read(*file_.src_, [&](std::size_t, BytesView rec, std::size_t hl) {
            if (hl != 9 || rec.size() != hl + recordLength_) return false;  // damaged: looked up one by one
            const std::uint32_t number = be32(bytesOf(rec) + 5);
            if (number < low || number > high) return false;
            std::memcpy(rows_.data() + std::size_t{number - low} * recordLength_, rec.data() + hl, recordLength_);
            found_[number - low] = 1;
            return true;
        });
        lowest_ = low;
        return stretch_;
    }

    // The wanted records in record-number order, merged with the table's data records, page after
    // page. A page holding no wanted record is skipped, so each data page is read at most once per
    // batch. A record the file lacks, or one on a damaged page, fails its slot; the key's order
    // reaches the first failed slot after every record before it.
    void fetchWanted() {
        rows_.reserve(numbers_.size() * recordLength_);
        found_.assign(numbers_.size(), 0);
        order_.clear();
        for (std::size_t i = 0; i < numbers_.size(); ++i) order_.push_back((std::uint64_t{numbers_[i]} << 32) | i);
        sortByNumber(order_, scratch_);

        const auto& leaves = file_.tree_->leaves();
        const Bytes prefix = tablePrefix(tableNumber_, KindData);
        Bytes key = dataRowKey(tableNumber_, 0);
        auto wanted = [&](std::size_t i) { return static_cast<std::uint32_t>(order_[i] >> 32); };
        auto slotOf = [&](std::size_t i) { return static_cast<std::size_t>(order_[i] & 0xFFFFFFFFu); };
        auto keyOf = [&](std::uint32_t number) -> BytesView {
            for (int b = 0; b < 4; ++b) key[5 + b] = static_cast<char>(number >> (24 - 8 * b));
            return key;
        };

        Page page;
        std::size_t leaf = 0, at = 0;
        bool loaded = false;
        TpsError error;
        for (std::size_t i = 0; i < order_.size();) {
            const std::uint32_t number = wanted(i);
            if (!loaded || at >= page.size()) {
                // Past the page: on to the leaf that would hold the next wanted record.
                const std::size_t next = leaves.empty() ? 0 : file_.tree_->leafFor(keyOf(number));
                if (leaves.empty() || (loaded && next <= leaf)) {
                    missing(i, number);
                    continue;
                }
                leaf = next;
                loaded = true;
                if (!Page::load(*file_.src_, leaves[leaf].ref, 0, page, error)) {
                    // Every wanted record this leaf would hold fails with the page.
                    const bool last = leaf + 1 >= leaves.size();
                    while (i < order_.size() && (last || keyOf(wanted(i)) < BytesView(leaves[leaf + 1].lowKey)))
                        fail(slotOf(i++), error);
                    page = Page();
                    continue;
                }
                at = page.lowerBound(keyOf(number));
                continue;
            }
            const BytesView here = page.key(at);
            if (here.size() != 9 || here.substr(0, 5) != prefix) {  // past the table's data records
                missing(i, number);
                continue;
            }
            const std::uint32_t hereNumber = be32(bytesOf(here) + 5);
            if (hereNumber < number) {
                ++at;
                continue;
            }
            if (hereNumber > number) {
                missing(i, number);
                continue;
            }
            BytesView row;
            std::uint32_t ignored = 0;
            const bool good = takeRow(page.record(at), here.size(), recordLength_, name_, row, ignored, error);
            // A damaged key may name a record twice: every slot naming it gets it.
            for (; i < order_.size() && wanted(i) == number; ++i) {
                if (!good) {
                    fail(slotOf(i), error);
                    continue;
                }
                std::memcpy(rows_.data() + slotOf(i) * recordLength_, row.data(), recordLength_);
                found_[slotOf(i)] = 1;
            }
            ++at;
        }
    }

    TpsError missingRecord(std::uint32_t number) const {
        return makeError(ErrRebuildKey,
                         "key " + keyName_ + " names record " + std::to_string(number) + ", which the file does not hold");
    }
    // Wanted record i, and any repeat of its number, is not in the file: its slots stay unfound.
    void missing(std::size_t& i, std::uint32_t number) {
        while (i < order_.size() && (order_[i] >> 32) == number) ++i;
    }
    void fail(std::size_t slot, const TpsError& error) {
        if (slot < failedSlot_) {
            failedSlot_ = slot;
            failure_ = error;
        }
    }

    // After the last entry: when the key may have left records out (it is optional, or it holds
    // fewer entries than the table has records), a pass in record order supplies the rest.
    bool startLeftovers() {
        if (!optional_ && handedOut_ == count_) return false;
        if (!optional_) {  // a key that should hold every record: its entries are listed only now
            TreeRange again(*file_.src_, *file_.tree_, keyPrefix_);
            BytesView rec;
            std::size_t hl = 0;
            std::uint32_t number = 0;
            while (again.next(rec, hl, err_))
                if (entryNumber(rec, hl, number)) seen_.push_back(number);
            if (err_) return false;
        }
        std::sort(seen_.begin(), seen_.end());
        leftovers_.emplace(*file_.src_, *file_.tree_, tablePrefix(tableNumber_, KindData));
        return true;
    }

    const TpsFile& file_;
    std::uint32_t tableNumber_;
    std::string name_;
    std::size_t recordLength_;
    Bytes keyPrefix_;  // table number and key number
    std::string keyName_;
    bool optional_;
    std::uint64_t count_;
    std::size_t memory_;        // the file's memory setting
    std::size_t largestBatch_;  // records per batch within it
    TreeRange entries_;
    Bytes lastEntry_;  // key of the last entry read one by one
    bool entriesDone_ = false;
    std::optional<TpsError> entryError_;

    // The batch: record numbers in the key's order (slots), their rows in the same order and
    // whether each was found, the first slot that failed and why, and the next slot to hand out.
    std::size_t batches_ = 0;
    std::vector<std::uint32_t> numbers_;
    RowStore rows_;
    std::vector<unsigned char> found_;
    bool stretch_ = false;  // rows_ and found_ hold a stretch of record numbers from lowest_
    std::uint32_t lowest_ = 0;
    std::vector<unsigned char> block_;  // a stretch's rows of slots blockStart_ to blockEnd_, in key order
    std::size_t blockStart_ = 0, blockEnd_ = 0;
    std::vector<std::uint64_t> order_, scratch_;  // fetchWanted: numbers and slots sorted by number
    std::size_t failedSlot_ = NoSlot;
    TpsError failure_;
    std::size_t slot_ = 0;
    std::uint64_t handedOut_ = 0;

    std::vector<std::uint32_t> seen_;  // record numbers the key held, for the records it left out
    std::optional<TreeRange> leftovers_;
    TpsError err_;
    std::uint32_t number_ = 0;
};

std::unique_ptr<RecordCursor> TpsFile::scan(const TableDef& t, int keyIndex) const {
    if (keyIndex < -1 || keyIndex >= static_cast<int>(t.keys.size()))
        return std::make_unique<FailedCursor>(makeError(ErrBadKey, "table " + t.name + " has no key " + std::to_string(keyIndex)));
    if (keyIndex < 0) return std::make_unique<RowCursor>(*this, t);
    return std::make_unique<KeyCursor>(*this, t, keyIndex);
}

}  // namespace data::tps
