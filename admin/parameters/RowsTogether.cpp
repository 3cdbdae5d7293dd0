// A window's table writes inside one transaction, and the rows as read when it is undone.
#include "admin/parameters/RowsTogether.h"

#include <cstring>
#include <optional>

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/ui/Messages.h"

namespace calvento {

namespace {

// A table's current row as read before the writes.
struct AsRead {
    data::File* file;
    bool current;
    data::Bytes row;
    std::int64_t rowid;
};

// Each table's current row goes back to the one read; the buffer keeps what the window edited.
void backToRead(const std::vector<AsRead>& kept) {
    for (const auto& k : kept) {
        data::File& f = *k.file;
        const data::Bytes edited(f.record(), f.record() + f.size());
        if (k.current) {
            f.setCurrent(k.row.data(), k.rowid);
        } else {
            f.forgetCurrent();
        }
        std::memcpy(f.record(), edited.data(), edited.size());
    }
}

WriteFailure failureOf(data::File& f) { return {&f, f.errorCode(), f.errorText()}; }

}  // namespace

bool writeTogether(const std::vector<RowWrite>& writes, const std::function<void(const WriteFailure&)>& failed,
                   const KeptBeside& beside) {
    if (writes.empty()) return true;
    std::vector<AsRead> kept;
    for (const auto& w : writes) kept.push_back({w.file, w.file->hasCurrent(), w.file->asRead(), w.file->rowid()});
    data::File& first = *writes.front().file;
    const int begun = first.logout();
    // a database without transactions (a TopSpeed file) is written row by row, as the engine's
    // relations do
    const bool inTransaction = begun == 0;
    if (!inTransaction && begun != core::NoDriverSupport) {
        failed(failureOf(first));
        return false;
    }
    std::optional<WriteFailure> failure;
    for (const auto& w : writes) {
        if (w.write()) continue;
        failure = failureOf(*w.file);
        break;
    }
    bool besideWritten = false;
    if (!failure && beside.write) {
        besideWritten = beside.write();
        if (!besideWritten) {
            // said by what failed; the rows go with it
            if (inTransaction) {
                first.rollback();
                backToRead(kept);
            }
            return false;
        }
    }
    if (!failure && inTransaction && first.commit() != 0) failure = failureOf(first);
    if (!failure) return true;
    if (inTransaction) {
        first.rollback();
        backToRead(kept);
    }
    if (besideWritten && beside.undo) beside.undo();
    failed(*failure);
    return false;
}

bool saidChangedByAnotherStation(const WriteFailure& failure) {
    if (failure.code != core::RecordChangedErr) return false;
    ui::warning(ChangedByAnotherStation);
    return true;
}

void sayWriteFailure(data::FileManager& access, const WriteFailure& failure, bool insert) {
    if (failure.code == 0 || saidChangedByAnotherStation(failure)) return;
    access.errors().setErrorCode(failure.code, core::errorText(failure.code), failure.text);
    if (insert && failure.code != core::DupKeyErr) {
        access.errors().ThrowFile(core::Msg::AddFailed, access.messageName());
    } else {
        access.ThrowUpdateFailure(failure.code);
    }
}

}  // namespace calvento
