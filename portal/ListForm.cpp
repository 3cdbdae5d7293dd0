// A list's entry form run on its highlighted row.
#include "portal/ListForm.h"

#include <string>

#include "platform/core/Request.h"

namespace ordanel {

void runListForm(ui::WindowManager& owner, const char* list, ui::Browse& browse, services::TableBrowseSource& source,
                 int request, void (*form)()) {
    if (request != core::InsertRecord) {
        const std::string current = browse.current();
        if (current.empty()) return;
        if (!source.load(current)) return browse.resetToTop();
    }
    core::GLOBALREQUEST = request;
    form();
    if (core::GLOBALRESPONSE == core::RequestCompleted) {
        if (request == core::DeleteRecord) browse.resetToTop();
        else browse.resetTo(source.position());
    }
    owner.select(list);
}

}  // namespace ordanel
