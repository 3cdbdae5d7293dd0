// Reading the company's row and the text of a table's last error.
#include "common/CompanyRow.h"

#include "dictionary/Configuration.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"

namespace common {

// Only KeepBuffer skips the clear; every mode keys on control 1 through KEYPAR01, and only
// Reported uses the reporting fetch.
int readCompanyRow(CompanyRead how) {
    if (how != CompanyRead::KeepBuffer) data::file(ParameML).clear();
    data::record(ParameML).CONTROL = 1;
    data::FileManager& access = data::Access(ParameML);
    return how == CompanyRead::Reported ? access.Fetch("KEYPAR01") : access.FetchQuiet("KEYPAR01");
}

std::string tableErrorText(const data::File& f) { return tableErrorText(f.errorCode(), f.errorText()); }

std::string tableErrorText(int code, const std::string& driverText) {
    // Code 0 reads as record not found; driver words are appended only for FileSystemErr, so any
    // other code drops them.
    std::string text = core::errorText(code ? code : core::NoRecErr);
    if (code == core::FileSystemErr && !driverText.empty()) text += " (" + driverText + ")";
    return text;
}

}  // namespace common
