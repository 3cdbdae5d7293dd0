// What the tests take from the machine they run on: the source tree (for golden files and fixtures),
// the legacy sample files kept beside the project, and what a test does when the machine lacks
// something it needs (a server, a program, the sample files).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// The source tree: TEL_SOURCE_DIR when set (ctest sets it), otherwise the tree the test program
// was built from, so that a test program run by hand finds its files too.
inline std::filesystem::path sourceDir() {
    if (const char* v = std::getenv("TEL_SOURCE_DIR"); v && *v) return v;
#ifdef TEL_SOURCE_DIR_DEFAULT
    return TEL_SOURCE_DIR_DEFAULT;
#else
    return ".";
#endif
}

// The folder of the legacy TopSpeed sample files: TEL_TPS_SAMPLES when set (scripts/test names
// it), otherwise shared/fixtures/tps beside the source tree. Empty when the folder is not there.
inline std::filesystem::path tpsSamplesDir() {
    const char* v = std::getenv("TEL_TPS_SAMPLES");
    const std::filesystem::path dir =
        v && *v ? std::filesystem::path(v) : sourceDir() / ".." / "shared" / "fixtures" / "tps";
    return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

// True when every test must run (TEL_TEST_ALL=1, as CI sets): a test that would skip for
// something this machine lacks fails instead.
inline bool everyTestMustRun() {
    const char* v = std::getenv("TEL_TEST_ALL");
    return v && std::string(v) == "1";
}

}  // namespace testsupport

// Skips the running test because this machine lacks what `why` names; fails it instead when every
// test must run. Stands where GTEST_SKIP() would (it returns from the function).
#define TEL_SKIP_MISSING(why)                                                                   \
    do {                                                                                        \
        if (testsupport::everyTestMustRun()) {                                                  \
            FAIL() << "not run, and TEL_TEST_ALL=1 asks every test to run: " << (why);          \
        } else {                                                                                \
            GTEST_SKIP() << (why);                                                              \
        }                                                                                       \
    } while (false)
