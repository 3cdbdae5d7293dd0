// What the tests check the shown version and build date against: the version as the top
// CMakeLists.txt declares it in its project() line, read from the source tree, and the form of a
// build date.
#pragma once

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "platform/core/DateTime.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

// The version of project(Telmaris VERSION x.y.z ...), or nothing when the line has none.
inline std::optional<std::string> declaredVersion() {
    std::ifstream in(sourceDir() / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    if (!std::regex_search(s, m, std::regex(R"(project\(\s*Telmaris\s+VERSION\s+([0-9][0-9.]*))"))) return std::nullopt;
    return m[1].str();
}

// True when `date` is a day written dd/mm/yyyy that is not after today.
inline bool isBuildDate(const std::string& date) {
    std::smatch m;
    if (!std::regex_match(date, m, std::regex(R"(([0-9]{2})/([0-9]{2})/([0-9]{4}))"))) return false;
    const int d = std::stoi(m[1]), mo = std::stoi(m[2]), y = std::stoi(m[3]);
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 2026) return false;
    return core::dateFromYmd(y, mo, d) <= core::today();
}

}  // namespace testsupport
