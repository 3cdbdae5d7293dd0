// One-key-at-a-time access to the shared settings file Telmaris.ini.
#include "common/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/Globals.h"
#include "platform/core/AppendFile.h"
#include "platform/core/Profile.h"

namespace common {

namespace {

// The keys of the suite's settings files that hold passwords and tokens: a file that holds any of
// them is kept readable by its owner only, whichever key a write changes.
const bool secretKeysDeclared = [] {
    const std::pair<const char*, const char*> keys[] = {
        {SectionSistemas, key::Password},
        {SectionFacturaElectronica, "Password"},
        {SectionFacturaElectronica, "Clave"},
        {SectionFacturaElectronica, "tokenEmpresa"},
        {SectionFacturaElectronica, "tokenPassword"},
        {SectionFacturaElectronica, "C33"},
        {SectionFacturaElectronica, "C43"},
        {SectionFacturaElectronicaDemo, "Clave"},
        {SectionFacturaElectronicaDemo, "tokenEmpresa"},
        {SectionFacturaElectronicaDemo, "tokenPassword"},
        {"Demostracion", "Clave"},  // the portal's INI file: the demonstration user's password
    };
    for (const auto& [section, name] : keys) core::declareSecretKey(section, name);
    return true;
}();

}  // namespace

std::filesystem::path settingsFile() {
    const std::string folder(GLO.RUTAPROG.str());
    if (folder.empty()) return currentFolderSettingsFile();
    return std::filesystem::path(folder) / SettingsFileName;
}

std::filesystem::path currentFolderSettingsFile() {
    return std::filesystem::current_path() / SettingsFileName;
}

std::string readSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view def) {
    return core::getProfile(file, section, key, def);
}

std::int64_t settingNumber(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    std::int64_t n = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        if (n > (INT64_MAX - 9) / 10) break;  // a number too long keeps its leading digits
        n = n * 10 + (value[i] - '0');
    }
    return negative ? -n : n;
}

bool writeSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::string_view value) {
    return core::putProfile(file, section, key, value);
}

bool writeSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::int64_t value) {
    return core::putProfile(file, section, key, std::to_string(value));
}

void SettingsWrite::set(std::string_view section, std::string_view key, std::string_view value) {
    changes_.push_back({std::string(section), std::string(key), std::string(value)});
}

void SettingsWrite::set(std::string_view section, std::string_view key, std::int64_t value) {
    set(section, key, std::string_view(std::to_string(value)));
}

std::optional<std::string> SettingsWrite::refusedKey() const {
    for (const auto& c : changes_)
        if (c.value && c.value->find_first_of("\r\n") != std::string::npos) return c.key;
    return std::nullopt;
}

bool SettingsWrite::write() {
    error_ = 0;
    if (refusedKey()) return false;
    // what the keys hold now (no stored value has a line break: one reads as a missing key)
    before_.clear();
    for (const auto& c : changes_) {
        const std::string old = core::getProfile(file_, c.section, c.key, "\n");
        before_.push_back({c.section, c.key, old == "\n" ? std::nullopt : std::optional<std::string>(old)});
    }
    return core::putProfiles(file_, changes_, secret_, &error_);
}

bool SettingsWrite::undo() { return before_.empty() || core::putProfiles(file_, before_, secret_); }

std::string SettingsWrite::failure() const {
    if (const auto key = refusedKey()) return "el valor de la clave " + *key + " tiene un salto de línea";
    if (error_ == 0) return "un nombre de sección o de clave no es válido";
    return core::fileErrorText(error_);
}

}  // namespace common
