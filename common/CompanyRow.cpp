// Reading the company's row and the text of a table's last error.
#include "common/CompanyRow.h"

#include "dictionary/Configuration.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"

namespace common {

int readCompanyRow(CompanyRead how) {
    if (how != CompanyRead::KeepBuffer) data::file(ParameML).clear();
    data::record(ParameML).CONTROL = 1;
    data::FileManager& access = data::Access(ParameML);
    return how == CompanyRead::Reported ? access.Fetch("KEYPAR01") : access.FetchQuiet("KEYPAR01");
}

std::string tableErrorText(const data::File& f) {
    std::string text = core::errorText(f.errorCode() ? f.errorCode() : core::NoRecErr);
    if (f.errorCode() == core::FileSystemErr && !f.errorText().empty()) text += " (" + f.errorText() + ")";
    return text;
}

}  // namespace common
