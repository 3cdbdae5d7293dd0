// The default withholding concepts: the one list of codes and descriptions that both the frame's
// start and the concepts list write into an empty table.
#pragma once

namespace catalogues {

// Writes the 21 default concepts, each from a cleared record with only its code and description,
// straight into the table (opened by the caller); a concept that cannot be added is left out
// without a message.
void addDefaultConcepts();

}  // namespace catalogues
