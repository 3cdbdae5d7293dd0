// The portal's lists kept through an entry form (the agenda's entries, the directory's contacts):
// the form run on the highlighted row, the list shown again around the row it saved, and what the
// two entry forms share.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/data/OpenTables.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

// Runs `form` with `request` on the row highlighted in the list `list` of `owner` (none for an
// insert), then shows the list again around the row saved (from the top after a delete) and puts
// the focus back on it. A highlighted row that is gone shows the list from the top instead.
void runListForm(ui::WindowManager& owner, const char* list, ui::Browse& browse, services::TableBrowseSource& source,
                 int request, void (*form)());

// An entry form of such a list: its table opened with it and closed with it, "?OK" and "?CANCEL"
// as its buttons, the key aliases cleared, and English texts when the language is English.
class ListEntryForm : public ui::FormManager {
protected:
    using ui::FormManager::FormManager;

    // Takes the request under `procedure` and opens `table`, with the titles of an insert and a
    // change; the level of the table's open (the form does not open over a table it could not open).
    int openEntryForm(const char* procedure, std::string_view table, const char* adding, const char* changing,
                      const char* deleting);
    // Shows the form; in English, `title` for every request and the controls' `captions`.
    void show(const char* title, std::initializer_list<std::pair<const char*, const char*>> captions);
    int Kill() override;

private:
    data::OpenTables tables_;
};

}  // namespace ordanel
