// The account shown at the end of a migration run: one row per table copy with the records read,
// inserted, already present, refused by a field rule, refused by the database and not read, and
// how the copy ended; and where the log of the records not inserted was written.
#pragma once

#include "migrator/CopyReport.h"

namespace trevaldo {

// Shows the account and waits until the user closes it.
void RunSummary(const CopyReport& report);

}  // namespace trevaldo
