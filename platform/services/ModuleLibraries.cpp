// The module libraries' entries and their stand-ins.
#include "platform/services/ModuleLibraries.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/core/Threads.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Messages.h"

namespace services {

namespace {

std::mutex stateMutex;
std::set<std::string> initialised_;
core::ErrorManager* errors_ = nullptr;
IniManager* ini_ = nullptr;

}  // namespace

std::string libraryOf(const ModuleLibraries& libraries, const std::string& procedure) {
    for (const auto& lib : libraries)
        for (const auto& p : lib.procedures)
            if (p == procedure) return lib.name;
    return {};
}

std::string notInstalledText() { return notBuiltYet(); }

void installModuleStandIns(const ModuleLibraries& libraries) {
    for (const auto& lib : libraries) {
        const std::string name = lib.name;
        installDefault(name + ":INIT", [name](const ProcedureArgs&) {
            std::lock_guard lock(stateMutex);
            initialised_.insert(name);
            return 0L;
        });
        installDefault(name + ":KILL", [name](const ProcedureArgs&) {
            std::lock_guard lock(stateMutex);
            initialised_.erase(name);
            return 0L;
        });
        // Every other entry shows that its module is missing and answers 0.
        for (const auto& proc : lib.procedures) {
            installStandIn(proc, [](const ProcedureArgs&) {
                // Windows appear on the program's main thread only; a window started on a thread
                // of its own has nothing to show when its module is missing.
                if (core::threadNumber() == 1) ui::notice(notInstalledText());
                return 0L;
            });
        }
    }
}

void initModules(const ModuleLibraries& libraries, core::ErrorManager& errors, IniManager& ini) {
    {
        std::lock_guard lock(stateMutex);
        errors_ = &errors;
        ini_ = &ini;
    }
    for (const auto& lib : libraries) call(lib.name + ":INIT");
}

void killModules(const ModuleLibraries& libraries) {
    for (const auto& lib : libraries) call(lib.name + ":KILL");
    std::lock_guard lock(stateMutex);
    errors_ = nullptr;
    ini_ = nullptr;
}

bool moduleInitialised(const std::string& library) {
    std::lock_guard lock(stateMutex);
    return initialised_.count(library) != 0;
}

core::ErrorManager* moduleErrors() {
    std::lock_guard lock(stateMutex);
    return errors_;
}

IniManager* moduleIni() {
    std::lock_guard lock(stateMutex);
    return ini_;
}

}  // namespace services
