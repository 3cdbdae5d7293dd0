// One-key-at-a-time access to the shared settings file Telmaris.ini.
#include "common/Settings.h"

#include <cctype>
#include <string>

#include "common/Globals.h"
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

}  // namespace common
