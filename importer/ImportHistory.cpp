// The history of the imports of the program folder.
#include "importer/ImportHistory.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/core/Profile.h"
#include "platform/core/Text1252.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Naming.h"

namespace sefrandel {
namespace {

constexpr const char* Section = "Importaciones";

// FNV-1a, 64 bits: enough to tell two import files apart; not a secret.
struct Fnv {
    std::uint64_t h = 14695981039346656037ull;
    void add(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(p[i]);
            h *= 1099511628211ull;
        }
    }
    std::string hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

}  // namespace

ImportHistory::ImportHistory(std::filesystem::path iniFile, std::string database)
    : ini_(std::move(iniFile)), database_(std::move(database)) {
    Fnv db;
    db.add(database_.data(), database_.size());
    stored_ = ini_.parent_path() / (ini_.stem().string() + "-" + db.hex() + ".hist");
}

std::uint64_t ImportHistory::fingerprint(std::string_view text) {
    Fnv f;
    f.add(text.data(), text.size());
    return f.h == 0 ? 1 : f.h;
}

std::unordered_set<std::uint64_t> ImportHistory::storedBefore() const {
    std::unordered_set<std::uint64_t> out;
    std::ifstream in(stored_, std::ios::binary);
    unsigned char b[8];
    while (in.read(reinterpret_cast<char*>(b), sizeof b)) {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
        out.insert(v);
    }
    return out;
}

bool ImportHistory::rememberStored(const std::vector<std::uint64_t>& fingerprints) const {
    if (fingerprints.empty()) return true;
    std::string bytes;
    bytes.reserve(fingerprints.size() * 8);
    for (std::uint64_t v : fingerprints)
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    std::ofstream out(stored_, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::string ImportHistory::currentDatabase() {
    const data::ConnectionSettings s = data::parseConnectionString(data::owner());
    return core::upper1252(s.driver) + "|" + core::upper1252(s.server) + "|" + s.port + "|" + s.database;
}

std::string ImportHistory::keyOf(const std::filesystem::path& importFile) const {
    std::ifstream in(importFile, std::ios::binary);
    if (!in) return {};
    Fnv file;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) file.add(buf, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return {};
    Fnv db;
    db.add(database_.data(), database_.size());
    return file.hex() + "-" + db.hex();
}

std::optional<std::string> ImportHistory::importedOn(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    const std::string when = core::getProfile(ini_, Section, key);
    if (when.empty()) return std::nullopt;
    return when;
}

bool ImportHistory::remember(const std::string& key) const {
    if (key.empty()) return false;
    return core::putProfile(ini_, Section, key, core::format(std::to_string(core::today()), "@d06"));
}

}  // namespace sefrandel
