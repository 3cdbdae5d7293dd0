// Reading a table's records: in record order straight from its data records, or in the
// order of one of its keys. A key's order is usually unrelated to the order of the data pages,
// so fetching each record as its entry comes would read a data page once per record; instead
// the key's entries are listed first, and their records fetched in large batches: the data pages
// read in record order, each once per batch, by a few threads, each row written at its place in
// the key's order, and handed out from there one after another. A table many batches large has its
// rows set aside on disk, each at its batch, in one read of the data pages, and each batch reads
// its rows back from there. A read either stops at the first damage it meets or goes past it and
// reports it (OnDamage).
#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>
#include <sys/mman.h>

#include "platform/data/tps/PageTree.h"
#include "platform/data/tps/Source.h"
#include "platform/data/tps/Spill.h"
#include "platform/data/tps/TpsFile.h"

namespace data::tps {

namespace {

constexpr unsigned MostThreads = 8;

unsigned threadsToUse() {
    return std::max(1u, std::min(MostThreads, std::thread::hardware_concurrency()));
}

// Threads kept for the reads' parallel work, started as first needed and never ended: starting a
// thread costs about a tenth of a millisecond (on some virtual machines more), and a read in key
// order runs parallel work for each of its batches. Several reads may share them at once: each
// caller takes parts of its own work too, so it never waits for parts that no thread runs.
class Workers {
public:
    static Workers& shared() {
        static Workers* w = new Workers;  // never destroyed: its threads wait for work until the program ends
        return *w;
    }

    // Runs `task(part)` for every part from 0 to `parts` - 1, on this thread and the kept ones;
    // returns once every part has ended. `task` must not throw.
    void run(std::size_t parts, std::function<void(std::size_t)> task) {
        const auto job = std::make_shared<Job>(std::move(task), parts);
        if (parts > 1) queue(job, parts - 1);
        take(*job);
        std::unique_lock<std::mutex> hold(job->lock);
        job->ended.wait(hold, [&] { return job->done == job->parts; });
    }

    // Runs `task` on a kept thread, without waiting for it (on this one when none can be had).
    void post(std::function<void()> task) {
        const auto job = std::make_shared<Job>([t = std::move(task)](std::size_t) { t(); }, 1);
        if (queue(job, 1) == 0) take(*job);
    }

private:
    struct Job {
        Job(std::function<void(std::size_t)> t, std::size_t p) : task(std::move(t)), parts(p) {}
        const std::function<void(std::size_t)> task;
        const std::size_t parts;
        std::atomic<std::size_t> next{0};
        std::mutex lock;
        std::condition_variable ended;
        std::size_t done = 0;
    };

    // Runs parts of the job until none is left to take.
    static void take(Job& job) {
        std::size_t ran = 0;
        for (std::size_t p; (p = job.next.fetch_add(1)) < job.parts; ++ran) job.task(p);
        if (ran == 0) return;
        const std::lock_guard<std::mutex> hold(job.lock);
        job.done += ran;
        if (job.done == job.parts) job.ended.notify_all();
    }

    // Queues the job for `helpers` kept threads, started as needed; how many there are.
    std::size_t queue(const std::shared_ptr<Job>& job, std::size_t helpers) {
        const std::lock_guard<std::mutex> hold(lock_);
        for (; started_ < std::min<std::size_t>(helpers, MostThreads - 1); ++started_) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                break;  // the parts left wait for the threads there are, or the caller
            }
        }
        if (started_ > 0) {
            jobs_.push_back(job);
            wake_.notify_all();
        }
        return started_;
    }

    void serve() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> hold(lock_);
                wake_.wait(hold, [&] { return !jobs_.empty(); });
                job = jobs_.front();
                if (job->next.load() >= job->parts) {  // every part taken: the job leaves the queue
                    jobs_.pop_front();
                    continue;
                }
            }
            take(*job);
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::size_t started_ = 0;
};

// Runs `work(part)` for every part from 0 to `parts` - 1, on this thread and the kept ones
// (Workers). False when a part returned false; the first exception a part threw is thrown again
// once every part has ended.
template <class Work>
bool inParallel(std::size_t parts, Work work) {
    std::vector<char> done(parts, 0);
    std::vector<std::exception_ptr> thrown(parts);
    Workers::shared().run(parts, [&](std::size_t r) {
        try {
            done[r] = work(r) ? 1 : 0;
        } catch (...) {
            thrown[r] = std::current_exception();
        }
    });
    for (const std::exception_ptr& e : thrown)
        if (e) std::rethrow_exception(e);
    return std::find(done.begin(), done.end(), 0) == done.end();
}

// A data record: table number, 0xF3, record number (9 key bytes), then the row buffer. Gives the
// row's bytes and its number (when its key holds one), or false with the error.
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

// The key value of an entry: its key after the table and key numbers, without the record number
// that keys with duplicates end it with.
BytesView entryValue(BytesView rec, std::size_t hl) {
    const std::size_t end = rec.size() - hl >= 4 ? hl : hl - 4;
    return end > 5 ? rec.substr(5, end - 5) : BytesView();
}

// Sorts (record number << 32 | slot) pairs by record number, keeping slot order among equal
// numbers: a radix sort on the number's bits in use.
template <class Vector>
void sortByNumber(Vector& v, Vector& scratch) {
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

// a < b as unsigned bytes, like BytesView's own comparison, eight bytes at a time: tree keys are
// short, and a call to compare them costs more than the comparison.
inline bool keyLess(BytesView a, BytesView b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(x) < __builtin_bswap64(y);
            return x < y;
        }
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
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
    static constexpr std::size_t LeastLeaves = 64;  // per thread

    LeafRuns(const PageTree& tree, Bytes from, Bytes until) : tree_(tree), from_(std::move(from)), until_(std::move(until)) {
        const auto& leaves = tree_.leaves();
        if (leaves.empty() || (!until_.empty() && !(from_ < until_))) return;
        first_ = tree_.leafFor(from_);
        const std::size_t last = until_.empty() ? leaves.size() - 1 : tree_.leafFor(until_);
        count_ = last - first_ + 1;
        runs_ = std::clamp<std::size_t>(count_ / LeastLeaves, 1, threadsToUse());
    }
    std::size_t runs() const { return runs_; }

    template <class Take>
    bool read(const Source& src, Take take) const {
        if (count_ == 0) return true;
        return inParallel(runs_, [&](std::size_t r) {
            try {
                return readRun(src, r, take);
            } catch (const std::exception&) {
                return false;
            }
        });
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
            if (!tree_.loadLeaf(src, leaf, page, error)) return false;
            // When the page's last key is below the limit, so are the others (or they are out of order).
            const bool belowLimit = limit.empty() || (page.size() > 0 && keyLess(page.key(page.size() - 1), limit));
            for (std::size_t i = leaf == begin ? page.lowerBound(lower) : 0; i < page.size(); ++i) {
                const BytesView key = page.key(i);
                if (keyLess(key, previous)) return false;  // out of order
                if (!belowLimit && !keyLess(key, limit)) return untilFirst;  // past the records wanted, or outside its leaf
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

// Large room for a read (its rows, the key's entries, their sort words), mapped on huge pages where
// the system offers them: the room is written in an order unrelated to its layout, and on ordinary
// pages each 4 KB costs a page fault (on some virtual machines more than 10 us) and
// address-translation misses. The mapping is aligned to a huge page, so that even a small room
// gets one. Throws std::bad_alloc like any allocation.
constexpr std::size_t HugePage = std::size_t{2} << 20;

// The room mapRoom maps for `bytes`: whole huge pages.
std::size_t roomFor(std::size_t bytes) { return (std::max<std::size_t>(bytes, 1) + HugePage - 1) / HugePage * HugePage; }

void* mapRoom(std::size_t& bytes) {
    bytes = roomFor(bytes);
    void* p = ::mmap(nullptr, bytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Only the aligned part is kept.
    const auto base = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (base + HugePage - 1) / HugePage * HugePage;
    if (aligned > base) ::munmap(p, aligned - base);
    if (const std::size_t tail = base + HugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

// An allocator for the read's large arrays: from a room of their own (mapRoom) from 1 MB up, from
// the heap below.
template <class T>
struct RoomAllocator {
    using value_type = T;
    static constexpr std::size_t Least = std::size_t{1} << 20;
    RoomAllocator() = default;
    template <class U>
    RoomAllocator(const RoomAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        std::size_t bytes = n * sizeof(T);
        if (bytes < Least) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(mapRoom(bytes));
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Least) return ::operator delete(p);
        ::munmap(p, roomFor(bytes));
    }
    template <class U>
    bool operator==(const RoomAllocator<U>&) const {
        return true;
    }
};
template <class T>
using RoomVector = std::vector<T, RoomAllocator<T>>;

// Room for a batch's rows (mapRoom). A finished read leaves its room for the next one (a migration
// reads table after table), marked free so that the system takes it back whenever it needs the
// memory; only one such room is kept, never more than one read used.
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
        data_ = static_cast<unsigned char*>(mapRoom(bytes));
        size_ = bytes;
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

// Where the rows a read sets aside lie in its spill: the rows of `count` entries, in buckets of
// `batch` entries (the last may hold fewer), one for each batch. Each thread of the read writes a
// file of its own, with a stretch for each bucket, at the same place in every file; an entry is the
// row's place in its bucket (4 bytes), then the row.
struct SpillLayout {
    std::size_t batch = 0, count = 0, entry = 0;
    std::size_t buckets() const { return (count + batch - 1) / batch; }
    std::size_t entries(std::size_t bucket) const { return std::min(batch, count - bucket * batch); }
    std::uint64_t start(std::size_t bucket) const { return std::uint64_t{bucket} * batch * entry; }
};

// Sets a read's rows aside (SpillLayout): each run of the read stages its rows bucket by bucket in
// a room of its own and writes a bucket's stage to its file when it is full.
class SpillWriter {
public:
    // Bytes a stage holds at most: larger writes are no faster, and where the system gives a file's
    // cache large pages, much larger ones (megabytes) are slower.
    static constexpr std::size_t MostStaged = std::size_t{256} << 10;

    // The stages share `stage`, at most about `stageBytes` of it (a row per stage at least).
    SpillWriter(Spill& spill, const SpillLayout& layout, std::size_t runs, std::size_t stageBytes, RowStore& stage)
        : spill_(spill), layout_(layout), runs_(runs), buckets_(layout.buckets()),
          cap_(std::clamp<std::size_t>(stageBytes / (runs * buckets_ * layout.entry), 1,
                                       std::max<std::size_t>(1, MostStaged / layout.entry))),
          fillStride_((buckets_ + 15) / 16 * 16), fill_(runs * fillStride_, 0),
          written_(runs * buckets_, 0) {
        stage.reserve(runs * buckets_ * cap_ * layout.entry);
        stage_ = stage.data();
    }

    // The row at `place` among the rows set aside, from run `run`.
    void put(std::size_t run, std::size_t place, const char* row) {
        const std::size_t bucket = place / layout_.batch, at = run * buckets_ + bucket;
        std::uint32_t& fill = fill_[run * fillStride_ + bucket];
        unsigned char* e = stage_ + (at * cap_ + fill) * layout_.entry;
        const auto slot = static_cast<std::uint32_t>(place - bucket * layout_.batch);
        std::memcpy(e, &slot, 4);
        std::memcpy(e + 4, row, layout_.entry - 4);
        if (++fill == cap_) flush(run, bucket);
    }

    // Writes out what the stages hold. True when every bucket got exactly its entries and every
    // write was taken.
    bool finish() {
        for (std::size_t run = 0; run < runs_; ++run)
            for (std::size_t b = 0; b < buckets_; ++b) flush(run, b);
        for (std::size_t b = 0; b < buckets_; ++b) {
            std::uint64_t bytes = 0;
            for (std::size_t run = 0; run < runs_; ++run) bytes += written(run, b);
            if (bytes != std::uint64_t{layout_.entries(b)} * layout_.entry) return false;
        }
        return !failed_;
    }

    // The bytes run `run` wrote to its file's stretch of bucket `bucket`.
    std::uint64_t written(std::size_t run, std::size_t bucket) const { return written_[run * buckets_ + bucket]; }

private:
    void flush(std::size_t run, std::size_t bucket) {
        const std::size_t at = run * buckets_ + bucket;
        const std::size_t bytes = std::size_t{std::exchange(fill_[run * fillStride_ + bucket], 0u)} * layout_.entry;
        if (bytes == 0 || failed_.load(std::memory_order_relaxed)) return;
        // A bucket offered more rows than it has entries (a record read twice) is refused too.
        if (written_[at] + bytes > std::uint64_t{layout_.entries(bucket)} * layout_.entry ||
            !spill_.write(run, layout_.start(bucket) + written_[at], stage_ + at * cap_ * layout_.entry, bytes))
            failed_.store(true, std::memory_order_relaxed);
        written_[at] += bytes;
    }

    Spill& spill_;
    const SpillLayout layout_;
    const std::size_t runs_, buckets_, cap_;
    const std::size_t fillStride_;  // a run's stage counts, on cache lines of their own: they change with each row
    unsigned char* stage_ = nullptr;
    std::vector<std::uint32_t> fill_;      // entries in each run's stage of each bucket
    std::vector<std::uint64_t> written_;   // bytes each run wrote for each bucket (counted once per stage)
    std::atomic<bool> failed_{false};
};

// Record numbers a read has handed out: a bit each up to the file's last issued number (which no
// record of a sound file exceeds), a set for any beyond it. The bits are made at the first number.
class NumberSet {
public:
    explicit NumberSet(std::uint32_t highest) : limit_(std::min<std::uint64_t>(highest, MostBits)) {}
    // False when `n` was there already.
    bool insert(std::uint32_t n) {
        if (n > limit_) return others_.insert(n).second;
        if (bits_.empty()) bits_.assign(static_cast<std::size_t>(limit_ / 64 + 1), 0);
        std::uint64_t& word = bits_[n / 64];
        const std::uint64_t bit = std::uint64_t{1} << (n % 64);
        if ((word & bit) != 0) return false;
        word |= bit;
        return true;
    }
    bool contains(std::uint32_t n) const {
        if (n > limit_) return others_.count(n) != 0;
        return !bits_.empty() && (bits_[n / 64] >> (n % 64) & 1u) != 0;
    }

private:
    static constexpr std::uint64_t MostBits = std::uint64_t{1} << 27;  // 16 MB
    std::uint64_t limit_;
    RoomVector<std::uint64_t> bits_;
    std::unordered_set<std::uint32_t> others_;
};

class FailedCursor final : public RecordCursor {
public:
    explicit FailedCursor(TpsError e) : err_(std::move(e)) {}
    bool next(std::vector<unsigned char>&) override { return false; }
    const TpsError& error() const override { return err_; }
    std::uint32_t recordNumber() const override { return 0; }
    std::vector<Damage> takeDamage() override { return {}; }

private:
    TpsError err_;
};

}  // namespace

// What both cursors share: the table's data records in record order, the handling of damage
// (stop there, or go past and report it) and the naming of lost records by a key's entries.
class CursorBase : public RecordCursor {
public:
    const TpsError& error() const override { return err_; }
    std::uint32_t recordNumber() const override { return number_; }
    std::vector<Damage> takeDamage() override { return std::exchange(damage_, {}); }

protected:
    // Keeps a copy of the definition, so it depends only on the file.
    CursorBase(const TpsFile& f, const TableDef& t, int namingKey, OnDamage onDamage)
        : file_(f), table_(t), namingKey_(namingKey), skip_(onDamage == OnDamage::Skip),
          dataPrefix_(tablePrefix(t.number, KindData)), rows_(*f.src_, *f.tree_, dataPrefix_) {}

    const Source& src() const { return *file_.src_; }
    const PageTree& tree() const { return *file_.tree_; }
    std::size_t recordLength() const { return table_.recordLength; }

    // The next data record in record order whose number is not in `passed` (when given). When the
    // read skips damage, a leaf or record that cannot be read is passed over and reported (a leaf
    // reported already, quietly).
    bool nextRow(std::vector<unsigned char>& record, const NumberSet* passed) {
        BytesView rec, row;
        std::size_t hl = 0;
        for (;;) {
            if (!rows_.next(rec, hl, err_)) {
                if (!err_ || !skip_) return false;
                const TpsError e = std::exchange(err_, {});
                if (!reported(rows_.leaf())) reportLeaf(rows_.leaf(), e);
                if (!rows_.skipLeaf()) return false;
                continue;
            }
            std::uint32_t number = 0;
            if (!takeRow(rec, hl, table_.recordLength, table_.name, row, number, err_)) {
                if (!skip_) return false;
                reportRecords(hl == 9 ? std::vector<std::uint32_t>{number} : std::vector<std::uint32_t>{},
                              std::exchange(err_, {}));
                continue;
            }
            if (passed && passed->contains(number)) continue;
            record.assign(bytesOf(row), bytesOf(row) + row.size());
            number_ = number;
            return true;
        }
    }

    bool reported(std::size_t leaf) const { return std::find(reported_.begin(), reported_.end(), leaf) != reported_.end(); }

    // A leaf that cannot be read: its records are lost, named by the entries that point into it.
    void reportLeaf(std::size_t leaf, const TpsError& error) {
        reported_.push_back(leaf);
        const auto& leaves = tree().leaves();
        const std::uint64_t from = numberAt(leaves[leaf].lowKey);
        const std::uint64_t to = leaf + 1 < leaves.size() ? numberAt(leaves[leaf + 1].lowKey) : std::uint64_t{1} << 32;
        if (from >= to) return;  // it held no data record of the table
        Damage d;
        d.error = error;
        d.key = namingKey_;
        d.fromNumber = static_cast<std::uint32_t>(from);
        d.toNumber = static_cast<std::uint32_t>(to - 1);
        d.records = named([&](std::uint32_t n) { return n >= from && n < to; });
        damage_.push_back(std::move(d));
    }

    // Records that cannot be read (numbers known): named by the entries that name them.
    void reportRecords(std::vector<std::uint32_t> numbers, TpsError error) {
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        Damage d;
        d.error = std::move(error);
        d.key = namingKey_;
        if (!numbers.empty()) {
            d.fromNumber = numbers.front();
            d.toNumber = numbers.back();
        }
        d.records = named([&](std::uint32_t n) { return std::binary_search(numbers.begin(), numbers.end(), n); });
        // A number no entry names is still listed.
        for (std::uint32_t n : numbers)
            if (std::none_of(d.records.begin(), d.records.end(), [n](const LostRecord& r) { return r.number == n; }))
                d.records.push_back(LostRecord{n, {}});
        damage_.push_back(std::move(d));
    }

    // The records the naming key's entries name whose numbers `wanted` takes, in the key's order,
    // each with the key's values; entries on pages that cannot be read name nothing.
    std::vector<LostRecord> named(const std::function<bool(std::uint32_t)>& wanted) const {
        std::vector<LostRecord> out;
        if (namingKey_ < 0 || static_cast<std::size_t>(namingKey_) >= table_.keys.size()) return out;
        const KeyDef& key = table_.keys[static_cast<std::size_t>(namingKey_)];
        TreeRange entries(src(), tree(), tablePrefix(table_.number, static_cast<unsigned char>(namingKey_)));
        BytesView rec;
        std::size_t hl = 0;
        for (TpsError err;;) {
            if (!entries.next(rec, hl, err)) {
                if (err && entries.skipLeaf()) {
                    err = {};
                    continue;
                }
                return out;
            }
            std::uint32_t n = 0;
            if (!entryNumber(rec, hl, n) || !wanted(n)) continue;
            LostRecord lost{n, std::vector<unsigned char>(table_.recordLength, 0)};
            if (!decodeKeyValue(table_, key, entryValue(rec, hl), lost.record)) lost.record.clear();
            out.push_back(std::move(lost));
        }
    }

    void report(Damage d) { damage_.push_back(std::move(d)); }

    const TpsFile& file_;
    const TableDef table_;
    const int namingKey_;  // the key whose entries name lost records, -1 when none
    const bool skip_;
    TpsError err_;
    std::uint32_t number_ = 0;

private:
    // The record number a tree key stands at among the table's data records: 0 below them, 2^32
    // above them.
    std::uint64_t numberAt(BytesView key) const {
        if (key < BytesView(dataPrefix_)) return 0;
        if (key.substr(0, dataPrefix_.size()) != dataPrefix_) return std::uint64_t{1} << 32;
        Bytes n(key.substr(dataPrefix_.size(), 4));
        n.resize(4, '\0');
        return be32(bytesOf(n));
    }

    const Bytes dataPrefix_;
    TreeRange rows_;
    std::vector<std::size_t> reported_;  // leaves whose loss was reported
    std::vector<Damage> damage_;
};

class RowCursor final : public CursorBase {
public:
    RowCursor(const TpsFile& f, const TableDef& t, OnDamage onDamage) : CursorBase(f, t, t.primaryKey(), onDamage) {}

    bool next(std::vector<unsigned char>& record) override { return !err_ && nextRow(record, nullptr); }
};

class KeyCursor final : public CursorBase {
public:
    KeyCursor(const TpsFile& f, const TableDef& t, int key, OnDamage onDamage)
        : CursorBase(f, t, key, onDamage), keyPrefix_(tablePrefix(t.number, static_cast<unsigned char>(key))),
          keyName_(t.keys[static_cast<std::size_t>(key)].name), optional_(t.keys[static_cast<std::size_t>(key)].optional),
          count_(f.recordCount(t)), memory_(f.keyOrderMemory()),
          largestBatch_(std::max<std::size_t>(1, memory_ / (recordLength() + PerRecord))),
          entries_(src(), tree(), keyPrefix_), handed_(f.lastIssuedId()) {}

    ~KeyCursor() override { dropSpill(); }

    bool next(std::vector<unsigned char>& record) override {
        if (err_) return false;
        if (!inRest_) {
            if (nextKeyed(record)) return true;
            if (err_ || !startRest()) return false;
        }
        return nextRow(record, &handed_);
    }

private:
    // The first batch is small, so that a caller after the first few records in the key's order
    // (a look-up) does not wait for the whole table; the following ones as large as memory allows.
    static constexpr std::size_t FirstBatch = 64;
    // Memory per record of a batch besides its row: whether it was found and two sort words to look
    // it up (its number is listed with every entry of the key). A stretch of record numbers is read
    // whole only when its rows and whether each was found fit in the memory setting.
    static constexpr std::size_t PerRecord = 1 + 16;
    // Rows asked for from memory this many slots before they are handed out: the rows of a stretch
    // read whole lie in record order, so the key's order reaches them at random.
    static constexpr std::size_t Ahead = 8;
    // Wanted records looked up by one thread at least.
    static constexpr std::size_t LeastPerThread = 4096;
    // From this many batches up, the rows of every batch are set aside on disk (Spill) in one read
    // of the data pages, and each batch reads its rows back from there: writing the rows once and
    // reading them back costs about what reading the data pages twice more does.
    static constexpr std::size_t SpillFrom = 3;
    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();
    static constexpr std::uint32_t NoRank = std::numeric_limits<std::uint32_t>::max();
    // How a wanted record's slot stands after the batch is fetched.
    enum Slot : unsigned char { Absent = 0, Found = 1, Failed = 2 };

    // The next record in the key's order: the next slot of the batch whose record was read, once.
    bool nextKeyed(std::vector<unsigned char>& record) {
        for (;;) {
            while (slot_ >= batch_.size())
                if (!nextBatch()) return false;
            if (slot_ + Ahead < batch_.size()) prefetchRow(slot_ + Ahead);
            const std::uint32_t number = batch_[slot_];
            const unsigned char* row = rowOf(slot_);
            if (!row) {
                if (!skip_) {
                    err_ = slot_ == failedSlot_ ? failure_ : missingRecord(number);
                    return false;
                }
                ++slot_;  // reported with its batch
                continue;
            }
            if (!handed_.insert(number)) {
                const TpsError repeat = makeError(ErrRebuildKey, "key " + keyName_ + " names record " +
                                                                      std::to_string(number) + " a second time");
                if (!skip_) {
                    err_ = repeat;
                    return false;
                }
                Damage d;
                d.kind = Damage::Kind::EntryRepeated;
                d.error = repeat;
                d.key = namingKey_;
                d.records.push_back(LostRecord{number, std::vector<unsigned char>(row, row + recordLength())});
                report(std::move(d));
                sawDamage_ = true;
                ++slot_;
                continue;
            }
            record.assign(row, row + recordLength());
            number_ = number;
            ++slot_;
            ++handedOut_;
            return true;
        }
    }

    // Where a slot's row lies among the batch's rows: by record number in a stretch read whole,
    // else at the slot itself.
    std::size_t placeOf(std::size_t slot) const { return stretch_ ? batch_[slot] - low_ : slot; }

    // The row of a slot of the batch; nullptr when its record could not be read.
    const unsigned char* rowOf(std::size_t slot) const {
        const std::size_t at = placeOf(slot);
        return slots_[at] == Found ? rows_.data() + at * recordLength() : nullptr;
    }

    // Asks for a slot's row ahead of its use. Always inlined: the compiler drops a call to a
    // function that only prefetches, as if it did nothing.
    [[gnu::always_inline]] void prefetchRow(std::size_t slot) const {
        const std::size_t at = placeOf(slot);
        const unsigned char* row = rows_.data() + at * recordLength();
        __builtin_prefetch(slots_.data() + at);
        const std::size_t lines = std::min<std::size_t>((recordLength() + 63) / 64 + 1, 4);
        for (std::size_t l = 0; l < lines; ++l) __builtin_prefetch(row + std::min(l * 64, recordLength() - 1));
    }

    // The next batch of the key's entries, its records fetched; false when no entry is left (with
    // the entries' error set, or reported, when they could not be read to their end).
    bool nextBatch() {
        if (listed_ >= numbers_.size() && !listEntries()) {
            if (entryError_) {
                if (!skip_) {
                    err_ = *entryError_;
                } else {
                    Damage d;
                    d.kind = Damage::Kind::KeyStopped;
                    d.error = *entryError_;
                    d.key = namingKey_;
                    report(std::move(d));
                    sawDamage_ = true;
                }
                entryError_.reset();
            }
            return false;
        }
        const std::size_t remaining = numbers_.size() - listed_;
        std::size_t take = remaining;
        if (spill_) {
            take = std::min(spilled_.batch, remaining);  // the batches whose rows are set aside
        } else if (remaining > largestBatch_ && remaining * (recordLength() + 1) > memory_) {
            // The remaining entries are taken at once when their rows fit (as a stretch of record
            // numbers, whose span is at least their count, or with the key's ranks). Else batches of
            // about equal size: a small last one would read almost every page for a few records.
            // Read with the key's ranks, a batch needs no sort words, so it holds more records (one
            // it cannot read so is cut down to what the look-ups' memory holds).
            const std::size_t ranked = memory_ / (recordLength() + 1);
            const bool ranks = ranked >= LeastPerThread && rankEntries();
            const std::size_t largest = ranks ? std::max(largestBatch_, ranked) : largestBatch_;
            const std::size_t batches = (remaining + largest - 1) / largest;
            take = (remaining + batches - 1) / batches;
            if (ranks && batches >= SpillFrom && take >= LeastPerThread && !spillTried_) {
                spillTried_ = spillPending_ = true;
                spilled_ = SpillLayout{take, remaining, 4 + recordLength()};
                spillFirst_ = listed_;
            }
        }
        batch_ = std::span<const std::uint32_t>(numbers_).subspan(listed_, take);
        listed_ += take;
        slot_ = 0;
        fetchRecords();
        return true;
    }

    // Whether the records of `numbers` are most of a stretch of record numbers whose rows fit in the
    // memory setting, so that the stretch is best read whole.
    bool fitsStretch(std::span<const std::uint32_t> numbers) {
        const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
        const std::size_t span = std::size_t{*high} - *low + 1;
        return span <= 2 * numbers.size() && span * (recordLength() + 1) <= memory_;
    }

    // Lists the next entries of the key: the first few one after another, then every remaining one
    // at once, read by a few threads (one after another again when some page is damaged, so that
    // the damage is met in its place). False when there were none.
    bool listEntries() {
        numbers_.clear();
        listed_ = 0;
        if (entriesDone_) return false;
        if (!firstListed_) {
            firstListed_ = true;
            readEntries(FirstBatch);
        } else if (!readAllEntries()) {
            readEntries(std::numeric_limits<std::size_t>::max());
        }
        return !numbers_.empty();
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

    // Every remaining entry, read by a few threads. False (nothing read) when a page is damaged.
    bool readAllEntries() {
        const LeafRuns runs(tree(), lastEntry_ + '\0', pastPrefix(keyPrefix_));  // from just after the last entry read
        std::vector<RoomVector<std::uint32_t>> parts(runs.runs());
        // Room for about as many entries as the table has records, shared among the runs.
        const std::size_t expected = static_cast<std::size_t>(std::min<std::uint64_t>(count_, std::uint64_t{1} << 26));
        for (auto& p : parts) p.reserve(expected / parts.size() + expected / 16 + 64);
        const bool read = runs.read(src(), [&](std::size_t r, BytesView entry, std::size_t keyLength) {
            std::uint32_t number = 0;
            if (!entryNumber(entry, keyLength, number)) return false;
            parts[r].push_back(number);
            return true;
        });
        if (!read) return false;
        std::size_t total = numbers_.size();
        for (const auto& p : parts) total += p.size();
        numbers_.reserve(total);
        for (const auto& p : parts) numbers_.insert(numbers_.end(), p.begin(), p.end());
        entriesDone_ = true;
        return true;
    }

    // Reads the batch's records, so that they are handed out in the key's order from there: with
    // the key's ranks where they can be had (a large batch, typically); else, when the batch wants
    // most records of a stretch of record numbers, the whole stretch read straight through; else
    // the wanted records looked up in record-number order.
    void fetchRecords() {
        failedSlot_ = NoSlot;
        if (fetchSpilled() || fetchRanked()) return;
        if (fitsStretch(batch_) && fetchStretch()) return;
        if (batch_.size() > largestBatch_) {  // read neither way: a batch memory holds
            listed_ -= batch_.size() - largestBatch_;
            batch_ = batch_.first(largestBatch_);
            if (fetchRanked()) return;
        }
        fetchWanted();
    }

    // The batch's records read with the key's ranks (rankEntries): the table's data records from the
    // batch's lowest number to its highest straight through, by a few threads, each record whose
    // rank falls in the batch written at its slot. No sorting, and no looking up. False (the wanted
    // records are then looked up) when the ranks are not at hand, a page or record is damaged, or
    // some entry names a record that is not there.
    bool fetchRanked() {
        const std::size_t n = batch_.size(), rl = recordLength();
        if (n < LeastPerThread || n * (rl + 1) > memory_ || !rankEntries()) return false;
        const std::size_t first = static_cast<std::size_t>(batch_.data() - numbers_.data());
        rows_.reserve(n * rl);
        // Only the stretch of record numbers the batch wants: where the key's order follows record
        // order at all (document numbers, dates), a batch reads few pages besides its own.
        const auto [low, high] = std::minmax_element(batch_.begin(), batch_.end());
        std::vector<Count> found(threadsToUse());
        const bool read = readDataRecords(*low, *high, [&](std::size_t r, std::uint32_t number, const char* row) {
            if (number < found[r].last) return false;
            found[r].last = std::uint64_t{number} + 1;
            const std::size_t slot = rankOf(number, found[r].at) - first;  // wraps for ranks below the batch
            if (slot < n) {
                std::memcpy(rows_.data() + slot * rl, row, rl);
                ++found[r].found;
            }
            return true;
        });
        std::size_t total = 0;
        for (const Count& c : found) total += c.found;
        if (!read || total != n) return false;
        stretch_ = false;
        slots_.assign(n, Found);
        return true;
    }

    // What each run of a read by ranks found, and the number it read last: a number read twice (a
    // damaged record carrying another's number) would fill one slot twice and leave another
    // unfilled under a count that still adds up.
    // Besides, where it stands among sparse ranks (rankOf).
    struct alignas(64) Count {
        std::size_t found = 0;
        std::uint64_t last = 0;
        std::size_t at = NoSlot;
    };

    // Sets the rows of every entry the batches to come take aside (spilled_), in one read of the
    // table's data pages by a few threads, through write buffers within the memory setting that
    // the batches will take. False (nothing set aside, and the batches read the data pages again) when
    // no folder takes them, a page or record is damaged, or some entry names a record that is not
    // there.
    bool setAside() {
        const std::size_t runs = threadsToUse();
        spill_ = Spill::make(std::uint64_t{spilled_.count} * spilled_.entry, runs, file_.spillFolder(),
                             src().encrypted());
        if (!spill_) return false;
        SpillWriter writer(*spill_, spilled_, runs, memory_, rows_);
        const auto wanted = std::span<const std::uint32_t>(numbers_).subspan(spillFirst_, spilled_.count);
        const auto [low, high] = std::minmax_element(wanted.begin(), wanted.end());
        std::vector<Count> read(runs);
        const bool whole = readDataRecords(*low, *high, [&](std::size_t r, std::uint32_t number, const char* row) {
            if (number < read[r].last) return false;
            read[r].last = std::uint64_t{number} + 1;
            const std::size_t place = rankOf(number, read[r].at) - spillFirst_;  // wraps for ranks before the first
            if (place < spilled_.count) writer.put(r, place, row);
            return true;
        });
        if (!writer.finish() || !whole) {
            spill_.reset();
            return false;
        }
        const std::size_t buckets = spilled_.buckets();
        spillWritten_.assign(runs * buckets, 0);
        for (std::size_t r = 0; r < runs; ++r)
            for (std::size_t b = 0; b < buckets; ++b) spillWritten_[r * buckets + b] = writer.written(r, b);
        return true;
    }

    // The batch's rows read back from where they were set aside, by a few threads (one for each
    // file), each written at its slot. False (what was set aside is dropped, and the batch read
    // from the data pages) when nothing was, or the rows cannot be read back whole.
    bool fetchSpilled() {
        if (std::exchange(spillPending_, false) && !setAside()) return false;
        if (!spill_) return false;
        const std::size_t n = batch_.size(), rl = recordLength(), entry = spilled_.entry;
        const std::size_t first = static_cast<std::size_t>(batch_.data() - numbers_.data());
        const std::size_t bucket = (first - spillFirst_) / spilled_.batch, buckets = spilled_.buckets();
        if (first < spillFirst_ || (first - spillFirst_) % spilled_.batch != 0 || bucket >= buckets ||
            spilled_.entries(bucket) != n) {
            dropSpill();
            return false;
        }
        rows_.reserve(n * rl);
        slots_.assign(n, Absent);
        const std::size_t files = spillWritten_.size() / buckets;
        // Each thread reads through a buffer of its own, a small part of the memory setting.
        const std::size_t room =
            std::max<std::size_t>(1, std::min<std::size_t>(memory_ / 16 / files, std::size_t{1} << 20) / entry);
        const bool read = inParallel(files, [&](std::size_t f) {
            std::vector<unsigned char> buffer(room * entry);
            const std::uint64_t bytes = spillWritten_[f * buckets + bucket];
            for (std::uint64_t at = 0; at < bytes;) {
                const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>((bytes - at) / entry, room));
                if (count == 0 || !spill_->read(f, spilled_.start(bucket) + at, count * entry, buffer.data()))
                    return false;
                for (std::size_t i = 0; i < count; ++i) {
                    std::uint32_t slot = 0;
                    std::memcpy(&slot, buffer.data() + i * entry, 4);
                    if (slot >= n || slots_[slot] == Found) return false;
                    slots_[slot] = Found;
                    std::memcpy(rows_.data() + std::size_t{slot} * rl, buffer.data() + i * entry + 4, rl);
                }
                at += count * entry;
            }
            return true;
        });
        if (!read || bucket + 1 == buckets) dropSpill();
        stretch_ = false;
        return read;
    }

    // Lets the rows set aside go: a kept thread closes their files, since that frees their pages
    // at some cost (about what writing them took), which the read need not wait for.
    void dropSpill() {
        if (!spill_) return;
        std::shared_ptr<Spill> files(std::move(spill_));
        Workers::shared().post([files = std::move(files)]() mutable { files.reset(); });
    }

    // The rank of every entry listed (its place in numbers_), by record number, made once the entries
    // are listed whole: where the numbers fill at least half their span, at rank_[number - rankLow_]
    // (NoRank for numbers no entry names); where they lie further apart (records deleted between
    // them, or another table's taking the numbers between), as (number << 32 | rank) sorted by
    // number in sparse_. False when it cannot be made: a number named twice (a damaged key, whose
    // records are looked up) or no room.
    bool rankEntries() {
        if (rankTried_) return !rank_.empty() || !sparse_.empty();
        if (!entriesDone_ || numbers_.empty()) return false;
        rankTried_ = true;
        if (numbers_.size() >= NoRank) return false;
        const auto [lowIt, highIt] = std::minmax_element(numbers_.begin(), numbers_.end());
        const std::size_t span = std::size_t{*highIt} - *lowIt + 1;
        try {
            if (span > 2 * numbers_.size()) {
                sparse_.reserve(numbers_.size());
                for (std::size_t i = 0; i < numbers_.size(); ++i)
                    sparse_.push_back(std::uint64_t{numbers_[i]} << 32 | i);
                RoomVector<std::uint64_t> scratch;
                sortByNumber(sparse_, scratch);
                for (std::size_t i = 1; i < sparse_.size(); ++i)
                    if ((sparse_[i] >> 32) == (sparse_[i - 1] >> 32)) {
                        RoomVector<std::uint64_t>().swap(sparse_);
                        return false;
                    }
                return true;
            }
            rank_.assign(span, NoRank);
        } catch (const std::bad_alloc&) {
            RoomVector<std::uint64_t>().swap(sparse_);
            return false;
        }
        rankLow_ = *lowIt;
        for (std::size_t i = 0; i < numbers_.size(); ++i) {
            std::uint32_t& r = rank_[numbers_[i] - rankLow_];
            if (r != NoRank) {
                RoomVector<std::uint32_t>().swap(rank_);
                return false;
            }
            r = static_cast<std::uint32_t>(i);
        }
        return true;
    }

    // The rank of the entry naming record `number` (NoRank when none does), as a run of a read by
    // ranks meets its records: in increasing order of their numbers, so that among sparse ranks it
    // goes on from where the run's last look stopped (`at`, NoSlot at the run's first).
    std::uint32_t rankOf(std::uint32_t number, std::size_t& at) const {
        if (!rank_.empty()) {
            const std::size_t i = std::size_t{number} - rankLow_;
            return number >= rankLow_ && i < rank_.size() ? rank_[i] : NoRank;
        }
        const std::uint64_t key = std::uint64_t{number} << 32;
        if (at == NoSlot)
            at = static_cast<std::size_t>(std::lower_bound(sparse_.begin(), sparse_.end(), key) - sparse_.begin());
        while (at < sparse_.size() && sparse_[at] < key) ++at;
        return at < sparse_.size() && (sparse_[at] >> 32) == number ? static_cast<std::uint32_t>(sparse_[at]) : NoRank;
    }

    // Every data record numbered from the batch's lowest to its highest, read by a few threads, its
    // row written at its number's place. False when a page or record of the stretch is damaged, so
    // that the wanted records are looked up one by one and each fails in its place. A record that a
    // damaged key names twice is handed out from the same place twice (the hand-out passes over the
    // repeat).
    bool fetchStretch() {
        const auto [lowIt, highIt] = std::minmax_element(batch_.begin(), batch_.end());
        const std::uint32_t low = *lowIt, high = *highIt;
        const std::size_t span = std::size_t{high} - low + 1;
        rows_.reserve(span * recordLength());
        slots_.assign(span, Absent);
        if (!readStretch(low, high)) return false;
        stretch_ = true;
        low_ = low;
        reportAbsentFromStretch();
        return true;
    }

    // The data records numbered from `low` to `high` into rows_ and slots_ (room made), each at its
    // number's place; false when a page or record of the stretch is damaged.
    bool readStretch(std::uint32_t low, std::uint32_t high) {
        const std::size_t rl = recordLength();
        return readDataRecords(low, high, [&](std::size_t, std::uint32_t number, const char* row) {
            std::memcpy(rows_.data() + std::size_t{number - low} * rl, row, rl);
            slots_[number - low] = Found;
            return true;
        });
    }

    // The table's data records numbered from `low` to `high`, read by a few threads (LeafRuns, at
    // most threadsToUse() runs): `take(run, number, row)` for each, on its run's thread. False when
    // a page or record is damaged (the records are then looked up one by one) or `take` refuses one.
    template <class Take>
    bool readDataRecords(std::uint32_t low, std::uint32_t high, Take take) const {
        const std::size_t rl = recordLength();
        const LeafRuns runs(tree(), dataRowKey(table_.number, low),
                            high == 0xFFFFFFFFu ? pastPrefix(tablePrefix(table_.number, KindData))
                                                : dataRowKey(table_.number, high + 1));
        return runs.read(src(), [&](std::size_t r, BytesView rec, std::size_t hl) {
            if (hl != 9 || rec.size() != hl + rl) return false;
            const std::uint32_t number = be32(bytesOf(rec) + 5);
            if (number < low || number > high) return false;
            return take(r, number, rec.data() + hl);
        });
    }

    // The batch's numbers the file lacks, once its stretch is read.
    void reportAbsentFromStretch() {
        if (!skip_) return;
        std::vector<std::uint32_t> absent;
        for (const std::uint32_t number : batch_)
            if (slots_[number - low_] != Found) absent.push_back(number);
        reportAbsent(std::move(absent));
    }

    // What one thread of fetchWanted found wrong.
    struct Trouble {
        std::size_t failedSlot = NoSlot;  // the first slot on a page that cannot be read, and why
        TpsError failure;
        std::vector<std::pair<std::size_t, TpsError>> leaves;  // pages that cannot be read, by leaf
        std::vector<std::uint32_t> absent;                      // numbers the file lacks
        std::vector<std::uint32_t> unreadable;                  // records that cannot be read, and why
        TpsError why;
    };

    // The wanted records in record-number order, merged with the table's data records, page after
    // page, by a few threads, each over a share of the numbers; each row is written at its slot, so
    // that the key's order hands the rows out one after another (the writes out of order are
    // spread over the threads). A page holding no wanted record is skipped, so each data page is
    // read at most once per share. A record the file lacks, or one on a damaged page, leaves its
    // slot unfound; the key's order reaches the first such slot after every record before it.
    void fetchWanted() {
        const std::size_t n = batch_.size();
        rows_.reserve(n * recordLength());
        slots_.assign(n, Found);  // the shares mark the slots not found
        stretch_ = false;
        order_.clear();
        for (std::size_t i = 0; i < n; ++i) order_.push_back((std::uint64_t{batch_[i]} << 32) | i);
        sortByNumber(order_, scratch_);
        const std::size_t parts = std::clamp<std::size_t>(n / LeastPerThread, 1, threadsToUse());
        std::vector<Trouble> trouble(parts);
        inParallel(parts, [&](std::size_t r) {
            fetchShare(n * r / parts, n * (r + 1) / parts, trouble[r]);
            return true;
        });
        std::vector<std::pair<std::size_t, TpsError>> leaves;
        std::vector<std::uint32_t> absent, unreadable;
        TpsError why;
        for (Trouble& t : trouble) {
            if (t.failedSlot < failedSlot_) {
                failedSlot_ = t.failedSlot;
                failure_ = t.failure;
            }
            for (auto& l : t.leaves) leaves.push_back(std::move(l));
            absent.insert(absent.end(), t.absent.begin(), t.absent.end());
            unreadable.insert(unreadable.end(), t.unreadable.begin(), t.unreadable.end());
            if (!why) why = t.why;
        }
        if (!skip_) return;
        for (const auto& [leaf, error] : leaves) {
            if (reported(leaf)) continue;
            reportLeaf(leaf, error);
            sawDamage_ = true;
        }
        reportAbsent(std::move(absent));
        reportAbsent(std::move(unreadable), why);
    }

    // fetchWanted's work over the sorted wanted records from `begin` to `end`: each row goes to the
    // place of its slot.
    void fetchShare(std::size_t begin, std::size_t end, Trouble& trouble) {
        const auto& leaves = tree().leaves();
        const Bytes prefix = tablePrefix(table_.number, KindData);
        Bytes key = dataRowKey(table_.number, 0);
        auto wanted = [&](std::size_t i) { return static_cast<std::uint32_t>(order_[i] >> 32); };
        auto slotOf = [&](std::size_t i) { return static_cast<std::size_t>(order_[i] & 0xFFFFFFFFu); };
        auto keyOf = [&](std::uint32_t number) -> BytesView {
            for (int b = 0; b < 4; ++b) key[5 + b] = static_cast<char>(number >> (24 - 8 * b));
            return key;
        };
        // Wanted record i, and any repeat of its number, is not in the file.
        auto missing = [&](std::size_t& i, std::uint32_t number) {
            if (skip_) trouble.absent.push_back(number);
            for (; i < end && wanted(i) == number; ++i) slots_[slotOf(i)] = Absent;
        };
        auto fail = [&](std::size_t i, const TpsError& error) {
            slots_[slotOf(i)] = Failed;
            if (const std::size_t slot = slotOf(i); slot < trouble.failedSlot) {
                trouble.failedSlot = slot;
                trouble.failure = error;
            }
        };

        Page page;
        std::size_t leaf = 0, at = 0;
        bool loaded = false;
        TpsError error;
        for (std::size_t i = begin; i < end;) {
            const std::uint32_t number = wanted(i);
            if (!loaded || at >= page.size()) {
                // Past the page: on to the leaf that would hold the next wanted record.
                const std::size_t next = leaves.empty() ? 0 : tree().leafFor(keyOf(number));
                if (leaves.empty() || (loaded && next <= leaf)) {
                    missing(i, number);
                    continue;
                }
                leaf = next;
                loaded = true;
                if (!tree().loadLeaf(src(), leaf, page, error)) {
                    // Every wanted record this leaf would hold fails with the page.
                    trouble.leaves.emplace_back(leaf, error);
                    const bool last = leaf + 1 >= leaves.size();
                    while (i < end && (last || keyOf(wanted(i)) < BytesView(leaves[leaf + 1].lowKey)))
                        fail(i++, error);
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
            const bool good = takeRow(page.record(at), here.size(), table_.recordLength, table_.name, row, ignored, error);
            // A damaged key may name a record twice: every place naming it gets it (the hand-out
            // passes over the repeat).
            if (!good && skip_) {
                trouble.unreadable.push_back(number);
                if (!trouble.why) trouble.why = error;
            }
            for (; i < end && wanted(i) == number; ++i) {
                if (!good) {
                    fail(i, error);
                    continue;
                }
                std::memcpy(rows_.data() + slotOf(i) * table_.recordLength, row.data(), table_.recordLength);
            }
            ++at;
        }
    }

    // Records the key's entries name that the file does not hold (or cannot give, and why): each
    // reported once.
    void reportAbsent(std::vector<std::uint32_t> numbers, TpsError why = {}) {
        numbers.erase(std::remove_if(numbers.begin(), numbers.end(),
                                     [&](std::uint32_t n) { return !reportedLost_.insert(n); }),
                      numbers.end());
        if (numbers.empty()) return;
        if (!why) why = makeError(ErrRebuildKey, "key " + keyName_ + " names records that the file does not hold");
        reportRecords(std::move(numbers), std::move(why));
        sawDamage_ = true;
    }

    TpsError missingRecord(std::uint32_t number) const {
        return makeError(ErrRebuildKey,
                         "key " + keyName_ + " names record " + std::to_string(number) + ", which the file does not hold");
    }

    // After the last entry: when the key may have left records out (it is optional, it holds fewer
    // entries than the table has records, or damage was passed over), a pass in record order
    // supplies the records not handed out yet.
    bool startRest() {
        inRest_ = true;
        return optional_ || handedOut_ < count_ || sawDamage_;
    }

    Bytes keyPrefix_;  // table number and key number
    std::string keyName_;
    bool optional_;
    std::uint64_t count_;
    std::size_t memory_;        // the file's memory setting
    std::size_t largestBatch_;  // records per batch within it
    TreeRange entries_;
    Bytes lastEntry_;  // key of the last entry read one by one
    bool firstListed_ = false;
    bool entriesDone_ = false;
    std::optional<TpsError> entryError_;

    // The key's entries listed (their record numbers, in the key's order) and how far batches took them.
    RoomVector<std::uint32_t> numbers_;
    std::size_t listed_ = 0;
    // The batch: record numbers in the key's order (slots), their rows and whether each was read, the
    // first slot on a damaged page and why, and the next slot to hand out.
    std::span<const std::uint32_t> batch_;
    RowStore rows_;
    // Where the rows lie (placeOf): from the lowest number of a stretch read whole, or at their slots.
    bool stretch_ = false;
    std::uint32_t low_ = 0;
    RoomVector<unsigned char> slots_;     // Slot of each place
    RoomVector<std::uint32_t> rank_;      // reads by ranks: each listed entry's place, by record number
    RoomVector<std::uint64_t> sparse_;    // ... or as sorted (number, place) pairs
    // The rows of the batches set aside (setAside), where they lie, the first entry whose row was,
    // and the bytes each file holds of each bucket; whether they are yet to be, or were tried.
    std::unique_ptr<Spill> spill_;
    SpillLayout spilled_;
    std::size_t spillFirst_ = 0;
    std::vector<std::uint64_t> spillWritten_;
    bool spillPending_ = false, spillTried_ = false;
    std::uint32_t rankLow_ = 0;
    bool rankTried_ = false;
    RoomVector<std::uint64_t> order_, scratch_;  // fetchWanted: numbers and slots sorted by number
    std::size_t failedSlot_ = NoSlot;
    TpsError failure_;
    std::size_t slot_ = 0;

    NumberSet handed_;          // records handed out, in key order or after
    NumberSet reportedLost_{0};    // numbers reported lost as the entries name them
    std::uint64_t handedOut_ = 0;
    bool sawDamage_ = false;    // damage was passed over: some records may still be found in record order
    bool inRest_ = false;
};

std::unique_ptr<RecordCursor> TpsFile::scan(const TableDef& t, int keyIndex, OnDamage onDamage) const {
    if (keyIndex < -1 || keyIndex >= static_cast<int>(t.keys.size()))
        return std::make_unique<FailedCursor>(makeError(ErrBadKey, "table " + t.name + " has no key " + std::to_string(keyIndex)));
    if (keyIndex < 0) return std::make_unique<RowCursor>(*this, t, onDamage);
    return std::make_unique<KeyCursor>(*this, t, keyIndex, onDamage);
}

}  // namespace data::tps
