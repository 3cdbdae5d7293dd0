// The five books as a spreadsheet program shows them: each book of the fixture's March is written,
// LibreOffice Calc opens all of them in one run and saves every sheet as text with the cells as
// shown (number formats, dates, leading zeros, accents), and each is compared with the rows
// expected of it in golden/. Skipped, saying why, where LibreOffice is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "admin/catalogues/SpreadsheetBooks.h"
#include "common/Globals.h"
#include "platform/services/OutsidePrograms.h"
#include "tests/admin/catalogues/BookFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

using BooksInCalc = booktest::BookTest;

std::vector<std::string> linesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

TEST_F(BooksInCalc, EveryBookReadsBackAsExpected) {
    // LibreOffice is the test's own reader, from the system's folders; the books' windows keep the
    // test's own desktop opener
    services::setSystemProgramFolders({});
    const auto soffice = services::findSystemProgram("soffice");
    services::setSystemProgramFolders({folder()});
    if (!soffice) TEL_SKIP_MISSING("LibreOffice (soffice) is not installed; scripts/setup --tests installs libreoffice-calc-nogui");

    booktest::seedParties();
    booktest::seedPurchases();
    booktest::seedSales();
    booktest::seedProducts();
    march2026();
    const std::pair<const char*, void (*)()> books[] = {
        {"ExcelCompras", catalogues::ExcelCompras_Win},
        {"ExcelLibroCompras", catalogues::ExcelLibroCompras_Win},
        {"ExcelVentas", catalogues::ExcelVentas_Win},
        {"Excel_Libro_Ventas", catalogues::Excel_Libro_Ventas_Win},
        {"Excel_Inventario", catalogues::Excel_Inventario_Win},
    };
    std::vector<std::string> args = {"-env:UserInstallation=file://" + (folder() / "lo-profile").string(),
                                     "--headless",
                                     "--convert-to",
                                     "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                                     "--outdir",
                                     (folder() / "csv").string()};
    for (const auto& [name, run] : books) {
        const auto path = folder() / (std::string(name) + ".xlsx");
        screen.press("?BUTTON1").choose(path.string());
        run();
        ASSERT_TRUE(std::filesystem::exists(path)) << name;
        args.push_back(path.string());
    }

    services::RunOptions wait;
    wait.wait = true;
    wait.environment = {{"HOME", folder().string()}};
    wait.systemProgram = true;
    services::setSystemProgramFolders({soffice->parent_path()});
    const services::RunResult converted = services::run("soffice", args, wait);
    services::setSystemProgramFolders({folder()});
    ASSERT_TRUE(converted.started()) << converted.reason;
    ASSERT_EQ(converted.exitStatus, 0);

    const std::filesystem::path golden =
        testsupport::sourceDir() / "tests" / "admin" / "catalogues" / "office" / "golden";
    for (const auto& [name, run] : books) {
        SCOPED_TRACE(name);
        const auto shown = linesOf(folder() / "csv" / (std::string(name) + ".csv"));
        const auto expected = linesOf(golden / (std::string(name) + ".csv"));
        ASSERT_FALSE(expected.empty()) << "no golden rows in " << golden;
        for (std::size_t i = 0; i < std::max(shown.size(), expected.size()); ++i)
            EXPECT_EQ(i < shown.size() ? shown[i] : "<none>", i < expected.size() ? expected[i] : "<none>")
                << "row " << i + 1;
    }
}

}  // namespace
