// The migration's log is appended to, never through a symbolic link planted in its place: the file
// the link points at is left as it was, and the account says why the log was not written.
#include "migrator/CopyReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

TEST(CopyReport, ALinkPlantedInPlaceOfTheLogIsNeverWrittenThrough) {
    const auto dir = std::filesystem::temp_directory_path() / ("trevaldo-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto target = dir / "ajeno.txt";
    std::ofstream(target, std::ios::binary) << "de otro\n";
    std::filesystem::create_symlink(target, dir / "Trevaldo.log");
    {
        trevaldo::CopyReport report(dir / "Trevaldo.log");
        report.begin(9, "Zonas_Tps", "Zonas");
        report.refused(trevaldo::Refusal::AlreadyPresent, "ZON1:CODZON=01", "");
        report.flush();
        EXPECT_FALSE(report.logWritable());
        EXPECT_EQ("es un enlace simbólico, y no se escribe a través de un enlace", report.logFailure());
    }
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ("de otro\n", text.str());
    std::filesystem::remove_all(dir);
}

}  // namespace
