// A program's start on the Qt screen, for the programs' main(): the application made with the
// program's name, the screen installed as the program's screen, and the program run from the
// current folder. What the program throws ends it with its text on the standard error.
#pragma once

#include <filesystem>

namespace ui::qt {

int runOnScreen(int argc, char** argv, const char* name, int (*program)(const std::filesystem::path& folder));

}  // namespace ui::qt
