// Trevaldo, the migration program: copies a legacy TopSpeed data folder into the SQL database.
// It starts in the folder that holds Telmaris.ini and shows its windows with Qt.
#include <cstdio>

#include "migrator/ProgramMain.h"

#ifdef TEL_HAS_QT
#include "platform/ui/qt/ProgramOnScreen.h"
#endif

int main(int argc, char** argv) {
#ifdef TEL_HAS_QT
    return ui::qt::runOnScreen(argc, argv, "trevaldo", trevaldo::ProgramMain);
#else
    (void)argc;
    (void)argv;
    std::fputs("Trevaldo necesita la pantalla Qt, que esta compilación no incluye (TEL_BUILD_QT=OFF).\n", stderr);
    return 2;
#endif
}
