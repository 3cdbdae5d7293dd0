// Adding and writing back the records of an import, in batches.
#include "importer/TableWrites.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"

namespace sefrandel {
namespace {

// Reads and writes of this thread that met another station's lock.
thread_local std::uint64_t lockConflicts = 0;

// The first field rule the record breaks, with the rule's own message; empty when it breaks none.
std::string brokenRule(data::FileManager& access) {
    // Silences the error manager so that ValidateFieldReport only stores the rule's message, then
    // restores the earlier setting, so a caller that was already silent stays silent.
    core::ErrorManager& errors = access.errors();
    const bool wasSilent = errors.isSilent();
    errors.silent(true);
    std::string message;
    const int fields = static_cast<int>(access.decl().fields.size());
    // Fields are numbered from 1. The loop stops at the first field that fails, and a table with
    // no fields yields an empty message, meaning no broken rule.
    for (int f = 1; f <= fields; ++f) {
        if (access.ValidateField(f) != core::Benign) {
            access.ValidateFieldReport(f);  // silent: only keeps the rule's message
            message = errors.lastMessage();
            if (message.empty()) message = access.decl().fieldLabel(f);
            break;
        }
    }
    errors.silent(wasSilent);
    return message;
}

// A failed PrepareUse returns with `why` left at Database and `code` 0. Only an add checks the
// field rules first; a duplicate key gives Present with an empty reason, and any other error gives
// Database with the runtime text plus the file's own text.
WriteResult write(data::FileManager& access, bool add) {
    WriteResult r;
    if (const int level = access.PrepareUse(data::UseTypeUses); level != core::Benign) {
        r.reason = "no se pudo abrir la tabla " + access.messageName();
        return r;
    }
    if (add) {
        if (std::string rule = brokenRule(access); !rule.empty()) {
            r.why = NotWritten::Rule;
            r.reason = std::move(rule);
            return r;
        }
    }
    data::File& file = access.file();
    const int rc = add ? file.add() : file.put();
    r.code = rc;
    if (rc == 0) {
        r.written = true;
        return r;
    }
    noteFailure(rc);
    if (rc == core::DupKeyErr) {
        r.why = NotWritten::Present;
        return r;
    }
    r.why = NotWritten::Database;
    r.reason = core::errorText(rc);
    if (!file.errorText().empty()) r.reason += ": " + file.errorText();
    return r;
}

}  // namespace

// Only IsLockedErr is counted, on a thread_local counter, so lock conflicts met on another thread
// never let this thread's batch be redone.
void noteFailure(int code) {
    if (code == core::IsLockedErr) ++lockConflicts;
}

void pauseBeforeTryingAgain(int tries) {
    // different on each station, so that two stations do not meet again at once
    static thread_local std::minstd_rand jitter(
        static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id()) ^ ::getpid()));
    // Waits (25 << tries) ms plus 0–49 ms of jitter: try 1 waits 50–99 ms and try 5 waits 800–849
    // ms. The seed mixes the thread id's hash with the process id.
    std::this_thread::sleep_for(std::chrono::milliseconds((25 << tries) + static_cast<int>(jitter() % 50)));
}

Found fetchRecord(data::FileManager& access, const char* key, std::string& why) {
    if (access.FetchQuiet(key) == core::Benign) return Found::Yes;
    const data::File& file = access.file();
    const int rc = file.errorCode();
    // A missing record is not passed to noteFailure and leaves `why` untouched.
    if (rc == core::NoRecErr) return Found::No;
    noteFailure(rc);
    why = core::errorText(rc);
    if (!file.errorText().empty()) why += ": " + file.errorText();
    return Found::Failed;
}

WriteResult addRecord(data::FileManager& access) { return write(access, true); }
WriteResult putRecord(data::FileManager& access) { return write(access, false); }

WriteBatch::WriteBatch(data::File& table, ImportReport* report, int size)
    : table_(table), report_(report), size_(size < 1 ? 1 : size) {
    begin();
}

WriteBatch::~WriteBatch() {
    // tryAgain needs `redo`, so a lock conflict met by this last commit is refused rather than
    // redone.
    redo = nullptr;  // what the caller would go back to is gone
    commit();
}

// Takes a snapshot of the lock counter, so tryAgain only redoes a batch that met a conflict after
// it began. `began` runs even when no transaction could be opened.
void WriteBatch::begin() {
    count_ = 0;
    conflictsAtBegin_ = lockConflicts;
    // Without a transaction every write commits on its own: slower, and as safe.
    open_ = table_.isOpen() && table_.logout() == 0;
    if (open_ && report_) report_->beginBatch();
    if (began) began();
}

bool WriteBatch::step() {
    redoing_ = false;
    // With size 3, steps 1 and 2 return true and step 3 commits. When tryAgain already began the
    // new batch, begin is not called a second time.
    if (++count_ < size_) return true;
    const bool committed = commit();
    if (!redoing_) begin();
    return committed;
}

bool WriteBatch::commit() {
    redoing_ = false;
    std::string why;
    // beforeCommit runs even without a transaction, and its false result is returned just as a
    // failed commit would be.
    const bool ready = !beforeCommit || beforeCommit(why);
    if (!open_) {
        // without a transaction each write stood on its own
        if (ended) ended(ready);
        return ready;
    }
    if (ready) {
        if (table_.commit() == 0) {
            open_ = false;
            tries_ = 0;
            if (report_) report_->batchCommitted();
            if (ended) ended(true);
            return true;
        }
        noteFailure(table_.errorCode());
        why = core::errorText(table_.errorCode()) + ": " + table_.errorText();
    }
    // A failed commit first tries a redo and otherwise rolls back. In both cases the batch is
    // closed, so a caller other than step must begin the next one itself.
    if (tryAgain(why)) return false;
    open_ = false;
    refuse(why);
    return false;
}

// Unlike commit, this always leaves a new batch begun, through tryAgain or through the call to
// begin at its end.
void WriteBatch::abandon(const std::string& reason) {
    redoing_ = false;
    if (tryAgain(reason)) return;
    if (open_) {
        open_ = false;
        refuse(reason);
    } else if (ended) {
        ended(false);
    }
    begin();
}

bool WriteBatch::tryAgain(const std::string& reason) {
    // `redo()` is evaluated last, so the caller is moved back only when every other condition
    // holds: an open transaction, a conflict since begin, and fewer than LockRetries (5) tries.
    if (!open_ || !redo || lockConflicts == conflictsAtBegin_ || tries_ >= LockRetries || !redo()) return false;
    ++tries_;
    open_ = false;
    table_.rollback();
    if (report_) {
        report_->batchUndone();
        report_->note("La base de datos deshizo un lote por un bloqueo con otra estación (" + reason +
                      "): se hace otra vez, intento " + std::to_string(tries_ + 1));
    }
    if (ended) ended(false);
    // begin does not reset tries_; it is reset only when a commit succeeds or in refuse. The pause
    // therefore grows from try 1 to try 5 across redos of the same batch.
    pauseBeforeTryingAgain(tries_);
    begin();
    redoing_ = true;
    return true;
}

// tries_ is reset so that the next batch starts with the full count of redos.
void WriteBatch::refuse(const std::string& reason) {
    tries_ = 0;
    table_.rollback();
    if (report_) report_->batchRefused(reason);
    if (ended) ended(false);
}

}  // namespace sefrandel
