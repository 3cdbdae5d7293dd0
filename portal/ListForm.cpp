// A list's entry form run on its highlighted row.
#include "portal/ListForm.h"

#include <string>

#include "common/Globals.h"
#include "platform/core/Request.h"
#include "platform/ui/Keyboard.h"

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

int ListEntryForm::openEntryForm(const char* procedure, std::string_view table, const char* adding,
                                 const char* changing, const char* deleting) {
    procedureName(procedure);
    if (int rc = ui::FormManager::Init()) return rc;
    if (int rc = tables_.open(table); rc != Level::Benign) return rc;
    titles(adding, changing, deleting, "View Record");
    okControl("?OK");
    cancelControl("?CANCEL");
    return Level::Benign;
}

void ListEntryForm::show(const char* title, std::initializer_list<std::pair<const char*, const char*>> captions) {
    ui::clearAliases();
    Open();
    if (common::DCT.LANGUAGE != 1) return;
    titles(title, title, title, "View Record");
    for (const auto& [c, text] : captions) control(c).text(text);
}

int ListEntryForm::Kill() {
    tables_.close();
    return ui::FormManager::Kill();
}

}  // namespace ordanel
