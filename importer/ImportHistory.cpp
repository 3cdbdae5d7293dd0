// The history of the imports of the program folder.
#include "importer/ImportHistory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/core/AppendFile.h"
#include "platform/core/Text1252.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Naming.h"

namespace sefrandel {
namespace {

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

ImportHistory::ImportHistory(const std::filesystem::path& iniFile, std::string database) {
    Fnv db;
    db.add(database.data(), database.size());
    stored_ = iniFile.parent_path() / (iniFile.stem().string() + "-" + db.hex() + ".hist");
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

std::string ImportHistory::rememberStored(const std::vector<std::uint64_t>& fingerprints) const {
    if (fingerprints.empty()) return {};
    std::string bytes;
    bytes.reserve(fingerprints.size() * 8);
    for (std::uint64_t v : fingerprints)
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    core::AppendFile out(stored_);
    if (!out) return out.failure();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return out ? std::string() : core::fileErrorText(errno);
}

std::string ImportHistory::currentDatabase() {
    const data::ConnectionSettings s = data::parseConnectionString(data::owner());
    return core::upper1252(s.driver) + "|" + core::upper1252(s.server) + "|" + s.port + "|" + s.database;
}

std::string ImportHistory::contentKey(const std::filesystem::path& importFile) {
    std::ifstream in(importFile, std::ios::binary);
    if (!in) return {};
    Fnv file;
    std::vector<char> buf(65536);
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
        file.add(buf.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return {};
    return file.hex();
}

}  // namespace sefrandel
