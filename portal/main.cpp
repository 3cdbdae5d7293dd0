// Ordanel, the portal of the suite: sign-in, then the tiles that start the other programs.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "portal/ProgramLaunch.h"
#include "portal/ProgramMain.h"

#ifdef TEL_HAVE_QT_SCREEN
#include <QApplication>

#include "platform/ui/qt/QtScreen.h"
#endif

int main(int argc, char** argv) {
    const std::filesystem::path folder = std::filesystem::current_path();
    // the suite's programs are looked for beside the portal and, in a build, where they were built
    std::vector<std::filesystem::path> programs;
#ifdef TEL_CALVENTO_BUILT
    programs.emplace_back(TEL_CALVENTO_BUILT);
#endif
    ordanel::setSuiteProgramFolders(std::move(programs));
#ifdef TEL_HAVE_QT_SCREEN
    QApplication app(argc, argv);
    QApplication::setApplicationName("ordanel");
    ui::QtScreen screen;  // installs itself as the program's screen
    return ordanel::ProgramMain(folder);
#else
    (void)argc;
    (void)argv;
    std::fprintf(stderr,
                 "Ordanel: la pantalla gráfica (Qt) no forma parte de esta compilación; "
                 "configure con -DTEL_BUILD_QT=ON para usar el portal.\n");
    return 2;
#endif
}
