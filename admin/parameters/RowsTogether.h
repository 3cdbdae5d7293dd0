// A window's table writes done as one: every row or none. The writes run inside one transaction on
// the tables' database and are committed when each of them succeeded; when one fails, or the
// database refuses the commit, nothing of them stays written and each table written gets back the
// row it had read (the window's edits still in its buffer), so that accepting again is checked
// against the rows as stored and not against values that were never kept. The failure is said
// only once the transaction is undone, so that no other station waits on a message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileManager.h"

namespace calvento {

// One write of the transaction: the table it writes, and the write (false when it failed, leaving
// its error in the table's file).
struct RowWrite {
    data::File* file;
    std::function<bool()> write;
};

// What failed: the table (the first one's when the transaction itself could not start or its commit
// was refused), the runtime's error code and the driver's words. A code of 0: a field rule refused
// the row and has said so already.
struct WriteFailure {
    data::File* file;
    int code;
    std::string text;
};

// Runs `writes` in order as one transaction on the first table's database (all of them on it) and
// commits it; on a failure undoes it, puts the rows as read back and calls `failed`. True when
// everything was written.
bool writeTogether(const std::vector<RowWrite>& writes, const std::function<void(const WriteFailure&)>& failed);

// Says a failed write through the table's access object, as it says its own: a row changed by
// another station, a duplicate key, a failed change, or for an insert a failed add. Nothing when a
// field rule refused the row (it said so).
void sayWriteFailure(data::FileManager& access, const WriteFailure& failure, bool insert = false);

}  // namespace calvento
