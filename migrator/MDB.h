// The migration program's main window: the user chooses the folder of the legacy TopSpeed files
// and presses "&Procesar"; the window then runs the 58 table copies in their fixed order, showing
// the start time, the table being copied and the end time, shows the account of the run and
// closes, which ends the program.
#pragma once

#include "migrator/KeyNavigationClass.h"
#include "migrator/Program.h"
#include "platform/ui/WindowManager.h"

namespace trevaldo {

class MDB : public ui::WindowManager {
public:
    explicit MDB(Program& program);

    int Init() override;
    int TakeEvent() override;
    int TakeAccepted() override;

private:
    int LookupFile();
    int TypedFolder();
    void useFolder(const std::string& folder);
    void RunSteps();

    Program& program_;
    KeyNavigationClass keys_;
    std::string named_;  // the folder the legacy tables are named after
};

// The window procedure: runs MDB and leaves its result in GLOBALRESPONSE.
void RunMDB(Program& program);

}  // namespace trevaldo
