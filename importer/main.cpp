// Sefrandel, the legacy importer: loads the text files of the earlier DOS product into the suite's
// database. It starts in the folder that holds Telmaris.ini and ADMIN.TXT, and shows its windows
// with Qt.
#include <cstdio>

#include "importer/ProgramMain.h"

#ifdef TEL_HAS_QT
#include "platform/ui/qt/ProgramOnScreen.h"
#endif

int main(int argc, char** argv) {
#ifdef TEL_HAS_QT
    return ui::qt::runOnScreen(argc, argv, "sefrandel", sefrandel::ProgramMain);
#else
    (void)argc;
    (void)argv;
    std::fputs("Sefrandel necesita la pantalla Qt, que esta compilación no incluye (TEL_BUILD_QT=OFF).\n", stderr);
    return 2;
#endif
}
