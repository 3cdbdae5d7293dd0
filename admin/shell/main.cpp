// Calvento, the administrative program: signs the user on (handed over by the portal or through
// its own sign-in) and opens the main frame on the desktop.
#include <cstdio>
#include <exception>

#include "admin/shell/ProgramMain.h"
#include "common/HandOver.h"

#ifdef TEL_HAVE_UI_QT
#include <QApplication>

#include "platform/ui/qt/QtScreen.h"
#include "platform/ui/qt/web/WebView.h"
#endif

int main(int argc, char** argv) {
    // Read first, before anything else can look at standard input.
    auto handOver = common::takeHandOver();
#ifdef TEL_HAVE_UI_QT
    ui::qt::prepareWebViews();  // the map window shows a web page
    QApplication app(argc, argv);
    QApplication::setApplicationName("calvento");
    ui::qt::installWebViews();
    ui::QtScreen screen;
    try {
        return calvento::ProgramMain(std::move(handOver));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "calvento: %s\n", e.what());
        return 1;
    }
#else
    (void)argc;
    (void)argv;
    (void)handOver;
    std::fprintf(stderr,
                 "calvento: la pantalla gráfica no está construida en esta compilación (falta Qt: "
                 "configure con -DTEL_BUILD_QT=ON).\n");
    return 2;
#endif
}
