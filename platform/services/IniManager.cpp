// The program's own INI file.
#include "platform/services/IniManager.h"

#include <atomic>

#include "platform/core/Profile.h"

namespace services {

namespace {
std::atomic<IniManager*> program{nullptr};
}

IniManager* programIni() { return program.load(); }
void setProgramIni(IniManager* ini) { program.store(ini); }

void IniManager::Init(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    file_ = file;
    pending_.clear();
}

std::string IniManager::Fetch(std::string_view section, std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = pending_.find({std::string(section), std::string(key)});
    if (it != pending_.end()) return it->second;
    if (file_.empty()) return {};
    return core::getProfile(file_, section, key, "");
}

void IniManager::Store(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    pending_[{std::string(section), std::string(key)}] = std::string(value);
}

bool IniManager::Update() {
    std::lock_guard lock(mutex_);
    bool ok = true;
    if (file_.empty()) return pending_.empty();
    for (const auto& [where, value] : pending_) ok = core::putProfile(file_, where.first, where.second, value) && ok;
    pending_.clear();
    return ok;
}

void IniManager::Kill() {
    std::lock_guard lock(mutex_);
    pending_.clear();
    file_.clear();
}

}  // namespace services
