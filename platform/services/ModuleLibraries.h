// The module libraries a program calls into by name: each library's INIT entry runs before the
// program's frame opens and its KILL entry after it closes, in the order the program lists them.
// A library that is not part of this installation is stood in for: its window procedures show
// that and return 0.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ErrorManager.h"
#include "platform/services/IniManager.h"

namespace services {

struct ModuleLibrary {
    std::string name;                     // the library's name, as its entries are prefixed
    std::vector<std::string> procedures;  // the entries the program calls
};

using ModuleLibraries = std::vector<ModuleLibrary>;

// The library of `libraries` that holds a procedure ("" when none).
std::string libraryOf(const ModuleLibraries& libraries, const std::string& procedure);

// Installs the stand-in of every entry of `libraries` ("<LIBRARY>:INIT", "<LIBRARY>:KILL" and each
// procedure) where nothing is installed yet.
void installModuleStandIns(const ModuleLibraries& libraries);

// Calls "<LIBRARY>:INIT" of every library in order, handing each the error manager and the INI
// manager; KILL in the same order. Nothing is reported back.
void initModules(const ModuleLibraries& libraries, core::ErrorManager& errors, IniManager& ini);
void killModules(const ModuleLibraries& libraries);
// Whether a library's INIT has run and its KILL not yet.
bool moduleInitialised(const std::string& library);
// The managers handed over at INIT (null before, and after KILL).
core::ErrorManager* moduleErrors();
IniManager* moduleIni();

// The text a stand-in window procedure shows: the option is not available, without naming the
// module library or the procedure, which mean nothing to the person.
std::string notInstalledText();

}  // namespace services
