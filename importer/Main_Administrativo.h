// Main_Administrativo, the importer's only window: the menu "&Procesos" with Phase I (start the
// earlier product's converter, which writes ADMIN.TXT), Phase II (the import), the document update
// for 6.1.0 and the exit (F10); the button that starts the geographic import; and the status bar
// with the day and the clock. Opening it opens the tables the import uses; its end is the
// program's end.
#pragma once

#include <vector>

#include "common/FocusHighlightClass.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace sefrandel {

class Main_Administrativo : public ui::WindowManager {
public:
    Main_Administrativo();

    int Init() override;
    int Kill() override;
    void Ask() override;
    int TakeEvent() override;
    int TakeWindowEvent() override;
    int TakeAccepted() override;

    // The menu's routine on an accepted control.
    void MenuProcesos(int control);
    // The day and the clock in zones 4 and 5 of the status bar.
    void showStatus();
    // Whether the window opened (every table it needs could be opened).
    bool opened() const { return opened_; }

private:
    int openTables();
    void closeTables();

    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;  // closed again when it closes
    bool opened_ = false;
};

// Runs the window until it closes; false when it could not open (a table could not be opened).
bool RunMain_Administrativo();

}  // namespace sefrandel
