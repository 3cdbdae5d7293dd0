// A program's start on the Qt screen.
#include "platform/ui/qt/ProgramOnScreen.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include "platform/ui/qt/QtScreen.h"

namespace ui::qt {

int runOnScreen(int argc, char** argv, const char* name, int (*program)(const std::filesystem::path& folder)) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    ui::QtScreen screen;  // installs itself as the program's screen
    try {
        return program(std::filesystem::current_path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

}  // namespace ui::qt
