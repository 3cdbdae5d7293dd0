// Settings files in the classic profile form ([Section] key=value), such as the
// station's Telmaris.ini. Each call re-reads the file; writes replace it atomically
// (all or nothing) and keep every other section, key and comment. A missing file reads
// as defaults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Section and key names are compared without regard to case.
std::string getProfile(const std::filesystem::path& file, std::string_view section,
                       std::string_view key, std::string_view def = "");
// Writes through a temporary file with an unpredictable name in the same folder and a
// rename. The file gets mode 0600 when `secret`, when it already was 0600 or when it
// holds a value of a key declared secret; otherwise it keeps its mode (0644 when new).
// A settings file that is a symbolic link is not written (a write never goes through a
// link). Values with line breaks are refused. False on any failure, the file unchanged.
bool putProfile(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view value, bool secret = false);
bool deleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key);

// One key of a write of several: its new value, or none to remove the key.
struct ProfileChange {
    std::string section, key;
    std::optional<std::string> value;
};
// Writes several keys in one replacement of the file: the file then holds all of them, or, when
// any cannot be written (a line break, a section or key name the file cannot hold, a file that
// cannot be read or replaced), none of them. Mode as for putProfile. On failure `error`, when given,
// is the system's error number (0 when a value or name was refused).
bool putProfiles(const std::filesystem::path& file, const std::vector<ProfileChange>& changes, bool secret = false,
                 int* error = nullptr);
// Declares a key whose values are passwords or tokens (names compared without regard to
// case): a settings file that holds a value for it is kept private (0600) on every write.
void declareSecretKey(std::string_view section, std::string_view key);

class Profile {
public:
    explicit Profile(std::filesystem::path file) : file_(std::move(file)) {}
    std::string get(std::string_view section, std::string_view key, std::string_view def = "") const {
        return getProfile(file_, section, key, def);
    }
    bool put(std::string_view section, std::string_view key, std::string_view value, bool secret = false) const {
        return putProfile(file_, section, key, value, secret);
    }
    bool remove(std::string_view section, std::string_view key) const {
        return deleteProfileKey(file_, section, key);
    }
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace core
