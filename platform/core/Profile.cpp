// Settings files ([Section] key=value) read and written one key at a time. A write
// rebuilds the whole file in a temporary file beside it and renames it into place, so a
// crash or a full disk never leaves a half-written settings file behind. A file that
// holds a secret is kept readable by its owner only.
#include "platform/core/Profile.h"

// Settings are bytes in and bytes out (the file keeps whatever encoding its values have).
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // this header-only use compiles the parser here
#include <SimpleIni.h>

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

// Writers of this process take turns, so two windows saving at once do not lose a key.
std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The keys declared secret, as "SECTION\nKEY" in upper case.
struct SecretKeys {
    std::mutex mutex;
    std::set<std::string> keys;
};
SecretKeys& secretKeys() {
    static SecretKeys s;
    return s;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string secretName(std::string_view section, std::string_view key) {
    return upperAscii(section) + "\n" + upperAscii(key);
}

// Whether the file, as it is about to be written, holds a value of a secret key.
bool holdsSecret(const CSimpleIniA& ini) {
    SecretKeys& s = secretKeys();
    std::lock_guard lock(s.mutex);
    if (s.keys.empty()) return false;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto& key : keys) {
            if (!s.keys.count(secretName(section.pItem, key.pItem))) continue;
            const char* v = ini.GetValue(section.pItem, key.pItem, "");
            if (v && std::string_view(v).find_first_not_of(' ') != std::string_view::npos) return true;
        }
    }
    return false;
}

bool isSymlink(const std::filesystem::path& file) {
    struct stat st{};
    return ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

enum class LoadResult { Loaded, Missing, Failed };

LoadResult load(CSimpleIniA& ini, const std::filesystem::path& file) {
    ini.SetSpaces(false);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return LoadResult::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return LoadResult::Failed;
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadResult::Failed;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return LoadResult::Failed;
    return ini.LoadData(text.str()) < 0 ? LoadResult::Failed : LoadResult::Loaded;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Replaces `file` with `data`: temporary file in the same folder (an unpredictable name, created
// exclusively and private from the start), flushed, then renamed over the file itself. Mode 0600
// when `secret` or when the file was already private; otherwise its old mode (0644 for a new
// file).
bool replaceFile(const std::filesystem::path& file, const std::string& data, bool secret) {
    mode_t mode = 0644;
    struct stat st{};
    if (::lstat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;  // a link or anything else is never written through
        mode = st.st_mode & 07777;
        if ((mode & 0777) == 0600) secret = true;
    }
    if (secret) mode = 0600;

    std::string tmpl = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());  // created 0600: a secret is never readable by others
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmpl.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    const auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool save(CSimpleIniA& ini, const std::filesystem::path& file, bool secret) {
    std::string data;
    if (ini.Save(data) < 0) return false;
    return replaceFile(file, data, secret || holdsSecret(ini));
}

}  // namespace

std::string getProfile(const std::filesystem::path& file, std::string_view section, std::string_view key,
                       std::string_view def) {
    CSimpleIniA ini;
    if (load(ini, file) != LoadResult::Loaded) return std::string(def);
    const char* v = ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return v ? std::string(v) : std::string(def);
}

bool putProfile(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view value, bool secret) {
    // A line break would let a value plant further keys in the file.
    if (hasLineBreak(value) || hasLineBreak(section) || hasLineBreak(key)) return false;
    if (section.empty() || key.empty() || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos)
        return false;
    std::lock_guard lock(writeMutex());
    if (isSymlink(file)) return false;
    CSimpleIniA ini;
    if (load(ini, file) == LoadResult::Failed) return false;  // never overwrite a file we could not read
    if (ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str()) < 0)
        return false;
    return save(ini, file, secret);
}

bool deleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key) {
    std::lock_guard lock(writeMutex());
    if (isSymlink(file)) return false;
    CSimpleIniA ini;
    switch (load(ini, file)) {
        case LoadResult::Missing: return true;
        case LoadResult::Failed: return false;
        case LoadResult::Loaded: break;
    }
    if (!ini.Delete(std::string(section).c_str(), std::string(key).c_str())) return true;  // nothing to remove
    return save(ini, file, false);
}

void declareSecretKey(std::string_view section, std::string_view key) {
    SecretKeys& s = secretKeys();
    std::lock_guard lock(s.mutex);
    s.keys.insert(secretName(section, key));
}

bool putProfiles(const std::filesystem::path& file, const std::vector<ProfileChange>& changes, bool secret,
                 int* error) {
    const auto fail = [error](int code) {
        if (error) *error = code;
        return false;
    };
    for (const auto& c : changes) {
        if (hasLineBreak(c.section) || hasLineBreak(c.key) || (c.value && hasLineBreak(*c.value))) return fail(0);
        if (c.section.empty() || c.key.empty() || c.section.find(']') != std::string::npos ||
            c.key.find('=') != std::string::npos)
            return fail(0);
    }
    std::lock_guard lock(writeMutex());
    if (isSymlink(file)) return fail(ELOOP);  // a link is never written through
    const auto& path = file;
    CSimpleIniA ini;
    if (load(ini, path) == LoadResult::Failed) {
        std::error_code ec;
        return fail(std::filesystem::is_directory(path, ec) ? EISDIR : EIO);
    }
    for (const auto& c : changes) {
        if (!c.value) {
            ini.Delete(c.section.c_str(), c.key.c_str());
        } else if (ini.SetValue(c.section.c_str(), c.key.c_str(), c.value->c_str()) < 0) {
            return fail(ENOMEM);
        }
    }
    errno = 0;
    if (!save(ini, path, secret)) return fail(errno != 0 ? errno : EIO);
    return true;
}

}  // namespace core
