// Shared by the TopSpeed reader tests: where the legacy sample files are, reading a whole
// table in a given order, and small record-buffer helpers.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/tps/TpsFile.h"
#include "tests/support/TestEnvironment.h"

namespace tpstest {

// The sample files live beside the project, never inside it; empty when absent.
inline std::filesystem::path fixtureDir() { return testsupport::tpsSamplesDir(); }

// Why the sample tests cannot run.
inline std::string noSamples() {
    const char* named = std::getenv("TEL_TPS_SAMPLES");
    return std::string("legacy sample files not found in ") +
           (named && *named ? named : "shared/fixtures/tps beside the project") + " (TEL_TPS_SAMPLES names the folder)";
}

struct Read {
    std::vector<std::vector<unsigned char>> rows;
    std::vector<std::uint32_t> numbers;
    data::tps::TpsError error;
};

inline Read readAll(const data::tps::TpsFile& f, const data::tps::TableDef& t, int key) {
    Read r;
    auto c = f.scan(t, key);
    std::vector<unsigned char> rec;
    while (c->next(rec)) {
        r.rows.push_back(rec);
        r.numbers.push_back(c->recordNumber());
    }
    r.error = c->error();
    return r;
}

inline std::int32_t getLong(const std::vector<unsigned char>& r, std::size_t off) {
    std::int32_t v;
    std::memcpy(&v, r.data() + off, 4);
    return v;
}
inline void putLong(std::vector<unsigned char>& r, std::size_t off, std::int32_t v) { std::memcpy(r.data() + off, &v, 4); }
inline void putShort(std::vector<unsigned char>& r, std::size_t off, std::int16_t v) { std::memcpy(r.data() + off, &v, 2); }
inline void putText(std::vector<unsigned char>& r, std::size_t off, std::size_t size, const std::string& s,
                    char pad = ' ') {
    std::memset(r.data() + off, pad, size);
    std::memcpy(r.data() + off, s.data(), std::min(size, s.size()));
}
inline std::string getText(const std::vector<unsigned char>& r, std::size_t off, std::size_t size) {
    std::string s(reinterpret_cast<const char*>(r.data() + off), size);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

}  // namespace tpstest
