// Files that grow at their end (the programs' logs) are appended to, and never through a symbolic
// link planted where they are to be: the file the link points at is left as it was, whether it is
// there or not, and the reason is given.
#include "platform/core/AppendFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string textOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AppendFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tel-append-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(AppendFileTest, LinesGoAtTheEndOfTheFile) {
    const auto log = dir / "Programa.log";
    for (const char* line : {"primera\n", "segunda\n"}) {
        core::AppendFile out(log);
        ASSERT_TRUE(out) << out.failure();
        out << line;
    }
    EXPECT_EQ("primera\nsegunda\n", textOf(log));
}

TEST_F(AppendFileTest, ALinkPlantedWhereTheFileIsToBeIsNeverWrittenThrough) {
    const auto target = dir / "ajeno.txt";
    std::ofstream(target, std::ios::binary) << "de otro\n";
    struct Case {
        const char* what;
        std::filesystem::path pointsAt;
    } cases[] = {{"to a file that exists", target}, {"to a file that does not", dir / "nuevo.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto log = dir / "Programa.log";
        std::filesystem::remove(log);
        std::filesystem::create_symlink(c.pointsAt, log);
        core::AppendFile out(log);
        EXPECT_FALSE(out);
        out << "línea\n";
        out.flush();
        EXPECT_EQ("es un enlace simbólico, y no se escribe a través de un enlace", out.failure());
    }
    EXPECT_EQ("de otro\n", textOf(target));
    EXPECT_FALSE(std::filesystem::exists(dir / "nuevo.txt"));
}

}  // namespace
