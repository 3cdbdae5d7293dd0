// The registry of procedures called by name.
#include "platform/services/Procedures.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/core/Language.h"
#include "platform/core/Text1252.h"
#include "platform/ui/Messages.h"

namespace services {

namespace {

// One mutex guards both table() and standIns(); every function here takes it before touching
// either.
std::mutex mutex_;

// The map is a function-local static, so it exists on first use from any file. Its keys are
// upper-cased names, so iterating it, as builtProcedures does, gives them in sorted order.
std::map<std::string, Procedure>& table() {
    static std::map<std::string, Procedure> t;
    return t;
}

// The names whose procedure is a stand-in.
std::set<std::string>& standIns() {
    static std::set<std::string> t;
    return t;
}

// Keys are the name upper-cased by core::upper1252, so "Clientes" and "CLIENTES" reach the same
// entry.
std::string keyOf(std::string_view name) { return core::upper1252(name); }

}  // namespace

void install(std::string_view name, Procedure p) {
    std::lock_guard lock(mutex_);
    const std::string key = keyOf(name);
    table()[key] = std::move(p);
    // Dropping the key from standIns() makes isStandIn false and builtProcedures list it, even
    // when installStandIn had filled it first.
    standIns().erase(key);
}

void installDefault(std::string_view name, Procedure p) {
    std::lock_guard lock(mutex_);
    // try_emplace keeps any existing entry and does not mark the key in standIns().
    table().try_emplace(keyOf(name), std::move(p));
}

void installStandIn(std::string_view name, Procedure p) {
    std::lock_guard lock(mutex_);
    const std::string key = keyOf(name);
    // The key joins standIns() only when try_emplace really inserted, so an existing procedure is
    // neither replaced nor marked.
    if (table().try_emplace(key, std::move(p)).second) standIns().insert(key);
}

const char* notBuiltYet() { return core::inLanguage(NotBuiltYetText, "This option is not available in this version."); }

void installNotBuiltYet(std::string_view name) {
    installStandIn(name, [](const ProcedureArgs&) {
        ui::notice(notBuiltYet());
        return 0L;
    });
}

bool installed(std::string_view name) {
    std::lock_guard lock(mutex_);
    return table().count(keyOf(name)) != 0;
}

bool isStandIn(std::string_view name) {
    std::lock_guard lock(mutex_);
    const std::string key = keyOf(name);
    // A name with no entry at all also counts.
    return standIns().count(key) != 0 || table().count(key) == 0;
}

std::vector<std::string> builtProcedures() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [key, procedure] : table())
        if (!standIns().count(key)) names.push_back(key);
    return names;
}

long call(std::string_view name, const ProcedureArgs& args) {
    Procedure p;
    {
        std::lock_guard lock(mutex_);
        auto it = table().find(keyOf(name));
        // The procedure is copied under the lock and called after it is released, so a procedure
        // that itself calls install or call does not deadlock on this non-recursive mutex.
        if (it != table().end()) p = it->second;
    }
    if (!p) {
        ui::notice(notBuiltYet());  // never the internal name of the procedure
        return 0;
    }
    return p(args);
}

void clearProcedures() {
    std::lock_guard lock(mutex_);
    table().clear();
    standIns().clear();
}

}  // namespace services
