// The company's row (row 1 of the company parameters, ParameML) read into the thread's record
// buffer, and the text the windows show for a table's failed read or write.
#pragma once

#include <string>

#include "platform/data/File.h"

namespace common {

// How the company's row is read, and what a failed read leaves in the buffer.
enum class CompanyRead {
    Fresh,       // the buffer cleared first: a failed read leaves it blank
    KeepBuffer,  // a failed read leaves the buffer as it was (its control number set to 1)
    Reported,    // cleared first, and a failed read shown by the data layer ("Record Retrieval Error")
};

// Reads the company's row; the level of the read (Benign when it was read).
int readCompanyRow(CompanyRead how = CompanyRead::Fresh);

// The runtime's text of a table's last error (record not found when it has none); a failure of the
// database driver adds the driver's own words.
std::string tableErrorText(const data::File& f);
// ... and the same text for an error kept from a file: its code and the driver's words.
std::string tableErrorText(int code, const std::string& driverText);

}  // namespace common
