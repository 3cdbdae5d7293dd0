// The table-copy procedure that every step of the migration run is an instance of: it opens the
// SQL table (creating it when missing) and its legacy twin, reads every legacy record in the order
// of the step's key, fills the SQL record by the step's copy and inserts it quietly, committing in
// batches, while a small progress window shows the percentage and offers "Cancel".
#pragma once

#include <span>
#include <string>

#include "migrator/CopySteps.h"
#include "migrator/Program.h"

namespace trevaldo {

enum class CopyOutcome {
    Completed,     // every legacy record was read and counted (or, in a file that cannot be read, counted as not read)
    Cancelled,     // the user pressed "Cancel": the records of the finished batches stay
    ProgramEnded,  // a table could not be opened or created: the program ends after the message
};

// Runs one step of the run; its counts go to program.report.
CopyOutcome TableCopy(Program& program, const CopyStep& step);

// Steps the run did not reach (it ended before them): each goes to program.report as not run, with
// the records its legacy file holds.
void StepsNotRun(Program& program, std::span<const CopyStep> steps);

// The physical name of a step's SQL table.
std::string sqlTableOf(const Program& program, const CopyStep& step);

}  // namespace trevaldo
