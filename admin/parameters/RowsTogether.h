// A window's table writes done as one: every row or none, and with them what the window keeps
// beside the rows (its keys of the settings file). The writes run inside one transaction on the
// tables' database; what is kept beside them is written after them and before the commit, and the
// rows are committed only when all of it succeeded. When a row or what is kept beside them fails,
// or the database refuses the commit, nothing stays written (the file is put back as it was) and
// each table written gets back the row it had read (the window's edits still in its buffer), so
// that accepting again is checked against the rows as stored and not against values that were
// never kept. The failure is said only once the transaction is undone, so that no other station
// waits on a message.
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

// What is kept beside the rows: its write (false when it failed, having said why) and the undoing
// of that write when the commit is refused afterwards.
struct KeptBeside {
    std::function<bool()> write;
    std::function<void()> undo;
};

// Runs `writes` in order as one transaction on the first table's database (all of them on it), then
// `beside`, and commits; on a failure undoes it all, puts the rows as read back and calls `failed`
// (not for a failure of `beside`, which said its own). True when everything was written.
bool writeTogether(const std::vector<RowWrite>& writes, const std::function<void(const WriteFailure&)>& failed,
                   const KeptBeside& beside = {});

// The parameters windows' words for a row another station changed since the window read it: its
// own values would overwrite the other station's, so nothing is saved until the window is opened
// again and reads the rows as they are now.
inline constexpr const char* ChangedByAnotherStation =
    "Otra estación modificó los parámetros mientras esta ventana estaba abierta; no se guardó ningún cambio.|Cierre "
    "la ventana y ábrala de nuevo para trabajar con los parámetros actuales.";

// Says ChangedByAnotherStation when that is why the write failed; false (nothing said) otherwise.
bool saidChangedByAnotherStation(const WriteFailure& failure);

// Says a failed write: a row changed by another station in the windows' own words, otherwise
// through the table's access object, as it says its own (a duplicate key, a failed change, or for
// an insert a failed add). Nothing when a field rule refused the row (it said so).
void sayWriteFailure(data::FileManager& access, const WriteFailure& failure, bool insert = false);

}  // namespace calvento
