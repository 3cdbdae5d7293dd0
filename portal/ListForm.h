// The portal's lists kept through an entry form (the agenda's entries, the directory's contacts):
// the form run on the highlighted row, and the list shown again around the row it saved.
#pragma once

#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

// Runs `form` with `request` on the row highlighted in the list `list` of `owner` (none for an
// insert), then shows the list again around the row saved (from the top after a delete) and puts
// the focus back on it. A highlighted row that is gone shows the list from the top instead.
void runListForm(ui::WindowManager& owner, const char* list, ui::Browse& browse, services::TableBrowseSource& source,
                 int request, void (*form)());

}  // namespace ordanel
