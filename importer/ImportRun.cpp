// The progress line the writers of a legacy import show in the wait window, and the records they
// keep.
#include "importer/ImportRun.h"

#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "platform/core/Text1252.h"

namespace sefrandel {

KeptRecord keep(const data::File& table) {
    return KeptRecord{data::Bytes(table.record(), table.record() + table.size()), table.rowid()};
}

void showProgress(std::string_view text, std::string_view raw) {
    common::GLO.MENSAJE2 = std::string(text) + core::toUtf8(raw);
    common::WINDOW_MEN().display();
}

}  // namespace sefrandel
