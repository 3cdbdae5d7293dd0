// The program's own INI file (".\Calvento.INI" for the administrative program): window positions,
// list formats and column orders that windows remember between runs. One per program, handed to
// every module library at start; Update stores what was kept.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/ui/IniStore.h"

namespace services {

class IniManager : public ui::IniStore {
public:
    void Init(const std::filesystem::path& file);
    // A remembered value ("" when none).
    std::string Fetch(std::string_view section, std::string_view key) const override;
    // Keeps a value until Update writes it.
    void Store(std::string_view section, std::string_view key, std::string_view value) override;
    // Writes every kept value to the file. False when a value could not be written.
    bool Update();
    void Kill();
    const std::filesystem::path& file() const { return file_; }
    bool initialised() const { return !file_.empty(); }

private:
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::map<std::pair<std::string, std::string>, std::string> pending_;
};

// The program's own INI manager for as long as the program runs (its main sets it; null before
// and after): where its lists keep their header sort.
IniManager* programIni();
void setProgramIni(IniManager* ini);

}  // namespace services
