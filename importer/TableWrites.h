// Adding and writing back the records of an import: a new record's field rules are checked first
// without showing their message (a batch step shows none), then the record is written; what kept a
// record out is given back for the account of the run instead of being dropped. Writes are
// committed in batches, so that a long import does not wait on the disk for every record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "importer/ImportReport.h"
#include "platform/core/Decimal.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/FileManager.h"
#include "platform/data/sql/Connection.h"

namespace sefrandel {

struct WriteResult {
    bool written = false;
    NotWritten why = NotWritten::Database;
    std::string reason;  // the rule's message or the database's error; empty for a duplicate key
    int code = 0;        // the runtime error of a write the database refused
    explicit operator bool() const { return written; }
};

// Whether a look-up through the access object found its record: Failed when the database itself
// did not answer (a lost connection, a full disk), its reason in `why`, so that a record is never
// taken for missing because the database could not be read.
enum class Found : std::uint8_t { Yes, No, Failed };
Found fetchRecord(data::FileManager& access, const char* key, std::string& why);

// Notes a read or write of the database that failed with the runtime error `code`: one that met
// another station's lock (a deadlock the server broke, a lock wait that timed out) lets the batch
// under way be done again (WriteBatch::redo).
void noteFailure(int code);

// The short pause before work the database undid on another station's lock is done again for the
// `tries`th time (from 1): longer at each try.
void pauseBeforeTryingAgain(int tries);

// Adds the record buffer's contents as a new record, after the table's field rules.
WriteResult addRecord(data::FileManager& access);
// Writes the record buffer back over the record read last (or made current from a kept copy). The rules are not checked again: the
// passes change only fields that no rule covers, and an old record must not be held back by a rule
// on a field the pass does not touch.
WriteResult putRecord(data::FileManager& access);

// Adds an amount to a DECIMAL field; false (the field unchanged) when the sum does not fit it.
template <int D, int P>
bool addAmount(data::Dec<D, P>& field, const core::Decimal& amount) {
    data::Dec<D, P> sum;
    if (!(field.get() + amount).toPacked(sum.bytes, D, P)) return false;
    field = sum;
    return true;
}

// The writes of a pass grouped in transactions of `size` steps on the database of `table` (every
// table of the suite lives in the one database). The records of a batch that cannot be committed,
// or that is given up, are moved, in the run's account, from written to not confirmed, each logged
// with the reason. A batch that met another station's lock (two stations importing at once: a
// deadlock the server broke by undoing this station's transaction, a lock wait that timed out) is
// undone and done again instead, after a short pause, up to LockRetries times, when the caller can
// go back to where the batch began (redo).
class WriteBatch {
public:
    // `size` steps per transaction: by default the data engine's bulk batch.
    WriteBatch(data::File& table, ImportReport* report, int size = data::sql::DefaultBulkBatchRows);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // One more step (a line, a record) done; the batch is committed when full and the next begun.
    // False when that commit failed.
    bool step();
    // Commits what the batch holds; false when it could not be committed (then nothing of it stays).
    bool commit();
    // Gives the batch under way up after a write or read the database refused: in a transaction that
    // met a failure nothing is sure to stay (a lost connection or a deadlock undoes it whole), so
    // all of it is undone and its records move to not confirmed with `reason`; the next begins.
    void abandon(const std::string& reason);

    // Run just before each commit, to write what the batch still has to write: false (with the
    // reason) gives the batch up instead of committing it.
    std::function<bool(std::string& why)> beforeCommit;
    // Run when a batch ended, committed or undone, and when the next one begins.
    std::function<void(bool committed)> ended;
    std::function<void()> began;
    // Puts the caller back where the batch under way began (its place in what it reads, its
    // counters), for the batch to be done again; the account is put back as it stood then, and
    // `ended(false)` is run. Without it, or when it cannot go back (false), a batch that met a lock
    // is given up like any other.
    std::function<bool()> redo;
    // Whether the last step, commit or abandon undid the batch to do it again (the caller reads
    // again from where redo put it).
    bool redoing() const { return redoing_; }
    static constexpr int LockRetries = 5;

private:
    void begin();
    void refuse(const std::string& reason);
    bool tryAgain(const std::string& reason);
    data::File& table_;
    ImportReport* report_;
    int size_;
    int count_ = 0;
    bool open_ = false;
    int tries_ = 0;                        // times the batch under way was done again
    std::uint64_t conflictsAtBegin_ = 0;  // lock conflicts met on this thread before the batch began
    bool redoing_ = false;
};

}  // namespace sefrandel
