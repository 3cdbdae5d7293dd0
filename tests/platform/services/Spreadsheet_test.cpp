// The spreadsheet object without a spreadsheet program: column letters and ranges, the current cell
// and the selection, merges, looks, and the saved file.
#include "platform/services/Spreadsheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using services::Cell;
using services::CellRange;
using services::MSEXCELCLASS;

TEST(Spreadsheet, ColumnLettersRunPastZ) {
    // Column letters count like a base-26 number that has no zero digit. After Z a second letter
    // starts, so 27 is "AA" and 52 is "AZ". 702 (26*26+26) is "ZZ" and 703 is "AAA". 16384 "XFD"
    // is the highest column that still gets letters, and 0, negative numbers and 16385 give an
    // empty string.
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},  {52, "AZ"},
                                                 {53, "BA"},  {702, "ZZ"},  {703, "AAA"}, {16384, "XFD"},
                                                 {0, ""},     {-3, ""},     {16385, ""}};
    for (const auto& [column, letters] : cases) EXPECT_EQ(services::columnName(column), letters) << column;
}

TEST(Spreadsheet, RangesReadAsTheProgramWritesThem) {
    // A range reads as first row, first column, last row, last column, so "AA10:AB11" is
    // {10,27,11,28}. A reversed range such as "B9:A8" comes back in order, a single cell gives a
    // one-cell range, and letter case and surrounding spaces do not matter.
    const std::pair<const char*, CellRange> good[] = {
        {"A8:A9", {8, 1, 9, 1}},        {"AA10:AB11", {10, 27, 11, 28}}, {"c3", {3, 3, 3, 3}},
        {"B9:A8", {8, 1, 9, 2}},        {" Q17:Q18 ", {17, 17, 18, 17}}, {"XFD1048576", {1048576, 16384, 1048576, 16384}}};
    for (const auto& [text, range] : good) {
        const auto r = services::parseRange(text);
        ASSERT_TRUE(r.has_value()) << text;
        EXPECT_EQ(*r, range) << text;
    }
    // These are refused: empty text, digits before letters, row 0, a missing or half second
    // corner, two cells with no colon, a column past XFD, a row past 1048576, a sign, another
    // separator, and a leading colon.
    for (const char* bad : {"", "8A", "A0", "A1:", "A1:B", "A1B2", "XFE1", "A1048577", "A-1", "A1;B2", ":A1"})
        EXPECT_FALSE(services::parseRange(bad).has_value()) << bad;
}

TEST(Spreadsheet, TheCurrentCellIsTheOneWrittenOrSelectedLast) {
    MSEXCELCLASS sheet;
    sheet.Init();
    // Nothing is kept until NewWorkbook is called, as the test further down shows.
    sheet.NewWorkbook();
    // WriteCell makes (2,3) the current cell, so the bold and font size set next land on it.
    sheet.WriteCell(2, 3, "Libro de Compras");
    sheet.SetCellBold(1);
    sheet.SetCellFontSize(10);
    // SelectCell moves the current cell without writing anything; WriteActiveCell then writes at
    // (8,4).
    sheet.SelectCell(8, 4);
    sheet.WriteActiveCell("Nombre o Razón Social");
    // The width goes to the current cell's column only, which is column 4 here.
    sheet.SetColumnWidth(40);
    // The range's top-left cell, Q8, becomes current, so the number format goes to (8,17) alone.
    sheet.SelectRange("Q8:Q9");
    sheet.SetNumberFormat("##0.00");

    ASSERT_NE(sheet.cell(2, 3), nullptr);
    EXPECT_TRUE(sheet.cell(2, 3)->style.bold);
    EXPECT_EQ(sheet.cell(2, 3)->style.fontSize, 10);
    EXPECT_EQ(std::get<std::string>(sheet.cell(8, 4)->value), "Nombre o Razón Social");
    EXPECT_FALSE(sheet.cell(8, 4)->style.bold);
    EXPECT_EQ(sheet.columnWidth(4), 40);
    EXPECT_EQ(sheet.columnWidth(3), 0) << "only the current cell's column";
    EXPECT_EQ(sheet.cell(8, 17)->style.numberFormat, "##0.00") << "a selected range's top-left cell is current";
    // The format is not spread to the rest of the range, and no cell is made at (9,17).
    EXPECT_EQ(sheet.cell(9, 17), nullptr);
    EXPECT_EQ(sheet.currentRow(), 8);
    EXPECT_EQ(sheet.currentColumn(), 17);
    // A bad range returns false and changes neither the selection nor the current cell.
    EXPECT_FALSE(sheet.SelectRange("Q8:"));
    EXPECT_EQ(sheet.selection(), (CellRange{8, 17, 9, 17})) << "a bad range leaves the selection";
}

TEST(Spreadsheet, SelectionPropertiesReachEveryCellOfTheRange) {
    MSEXCELCLASS sheet;
    sheet.NewWorkbook();
    sheet.WriteCell(8, 27, "Tipo");
    sheet.SelectRange("AA8:AB9");
    // Property names are matched without regard to case. Each known property reaches all four
    // cells of AA8:AB9, and cells that were never written are created for it.
    EXPECT_TRUE(sheet.SetSelectionProperty(34, "Selection.interior.Colorindex"));
    EXPECT_TRUE(sheet.SetSelectionProperty(1, "SELECTION.INTERIOR.PATTERN"));
    EXPECT_TRUE(sheet.SetSelectionProperty(MSEXCELCLASS::xlCenter, "Selection.HorizontalAlignment"));
    EXPECT_TRUE(sheet.SetSelectionProperty(MSEXCELCLASS::xlTop, "Selection.VerticalAlignment"));
    // A property name the sheet does not know is refused.
    EXPECT_FALSE(sheet.SetSelectionProperty(2, "Selection.Font.Underline"));
    // After this call every cell in the selection has wrap set, which the loop below checks.
    sheet.SetSelectionOption(1);
    for (int row : {8, 9})
        for (int column : {27, 28}) {
            const Cell* c = sheet.cell(row, column);
            ASSERT_NE(c, nullptr) << row << "," << column;
            EXPECT_EQ(c->style.colorIndex, 34);
            EXPECT_EQ(c->style.pattern, 1);
            // xlCenter and xlTop are stored as their numbers, -4108 and -4160.
            EXPECT_EQ(c->style.horizontal, -4108);
            EXPECT_EQ(c->style.vertical, -4160);
            EXPECT_TRUE(c->style.wrap);
        }
    // The row below the selection gets no cell.
    EXPECT_EQ(sheet.cell(10, 27), nullptr);
    // Palette index 34 gives 0xCCFFFF and index 1 gives black. 0 and 57 lie outside the palette,
    // so they give an empty optional.
    EXPECT_EQ(services::paletteColor(34), 0xCCFFFFu);
    EXPECT_EQ(services::paletteColor(1), 0x000000u);
    EXPECT_FALSE(services::paletteColor(0).has_value());
    EXPECT_FALSE(services::paletteColor(57).has_value());
}

TEST(Spreadsheet, AMergeKeepsTheTopLeftValueAndReplacesAMergeItOverlaps) {
    MSEXCELCLASS sheet;
    sheet.NewWorkbook();
    sheet.WriteCell(8, 1, "Oper. Nro.");
    sheet.WriteCell(9, 1, "stray");
    sheet.WriteCell(9, 2, "beside");
    sheet.SelectRange("A8:A9");
    // The merge keeps the top-left value and empties the rest of the range: "stray" at (9,1)
    // becomes monostate, while "beside" at (9,2), outside the range, is left alone.
    sheet.MergeSelection();
    ASSERT_EQ(sheet.merges(), (std::vector<CellRange>{{8, 1, 9, 1}}));
    EXPECT_EQ(std::get<std::string>(sheet.cell(8, 1)->value), "Oper. Nro.");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sheet.cell(9, 1)->value));
    EXPECT_EQ(std::get<std::string>(sheet.cell(9, 2)->value), "beside");

    sheet.SelectRange("A9:B10");
    // A9:B10 overlaps A8:A9 at A9, so the older merge is dropped and only the new one is listed.
    sheet.MergeSelection();
    EXPECT_EQ(sheet.merges(), (std::vector<CellRange>{{9, 1, 10, 2}}));
    sheet.SelectCell(20, 1);
    // A one-cell selection adds no merge.
    sheet.MergeSelection();
    EXPECT_EQ(sheet.merges().size(), 1u) << "one cell is no merge";
}

TEST(Spreadsheet, NothingIsKeptWithoutAWorkbookAndInitDropsTheLastOne) {
    MSEXCELCLASS sheet;
    sheet.Init();
    // Before NewWorkbook, writes are dropped and SaveAs returns a non-empty message.
    sheet.WriteCell(1, 1, "lost");
    EXPECT_FALSE(sheet.hasWorkbook());
    EXPECT_TRUE(sheet.cells().empty());
    EXPECT_FALSE(sheet.SaveAs(std::filesystem::temp_directory_path() / "never.xlsx").empty());

    sheet.NewWorkbook();
    // fromUnits(-11200, 2) is -112.00, which equals Decimal(-112).
    sheet.WriteCell(1, 1, core::Decimal::fromUnits(-11200, 2));
    // A date is stored as its day number.
    sheet.WriteCell(2, 1, services::SheetDate{80000});
    EXPECT_EQ(std::get<core::Decimal>(sheet.cell(1, 1)->value), core::Decimal(-112));
    EXPECT_EQ(std::get<services::SheetDate>(sheet.cell(2, 1)->value).day, 80000);
    // Row 0 and a column past MaxSheetColumns are ignored, which leaves only the two cells written
    // above.
    sheet.WriteCell(0, 1, "outside");
    sheet.WriteCell(1, services::MaxSheetColumns + 1, "outside");
    EXPECT_EQ(sheet.cells().size(), 2u);
    // Init drops the workbook together with all its cells.
    sheet.Init();
    EXPECT_TRUE(sheet.cells().empty());
    EXPECT_FALSE(sheet.hasWorkbook());
}

class SpreadsheetFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the process id so that runs in separate processes do not share
        // it. TearDown removes it with everything inside.
        folder_ = std::filesystem::temp_directory_path() / ("tel-sheet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

// Reads at most n bytes and cuts the string to what was actually read, so a short or missing file
// gives a shorter or empty string.
std::string startOf(const std::filesystem::path& p, std::size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

TEST_F(SpreadsheetFile, TheBookIsWrittenAsAZippedWorkbookAndNothingElseIsLeft) {
    MSEXCELCLASS sheet;
    sheet.NewWorkbook();
    sheet.WriteCell(1, 1, "Comercial Telmaris, C.A.");
    sheet.WriteCell(10, 2, services::SheetDate{82000});
    // The format goes to the date cell just written, (10,2).
    sheet.SetNumberFormat("dd-mm-yyy");
    // Digits with leading zeros are written as a string and stay text.
    sheet.WriteCell(10, 3, "0000000123");
    sheet.WriteCell(10, 4, std::string("Raz\xF3n"));  // Windows-1252 bytes are taken as such
    sheet.SelectRange("A8:A9");
    sheet.MergeSelection();
    const auto path = folder_ / "Compras.xlsx";
    EXPECT_EQ(sheet.SaveAs(path), "");
    // A zip archive starts with "PK", so this shows the book was written as a zipped workbook.
    EXPECT_EQ(startOf(path, 2), "PK");
    std::size_t files = 0;
    // The folder is counted so that only the book itself may remain after the save.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file stays behind";
}

TEST_F(SpreadsheetFile, AFailedSaveSaysWhyAndLeavesWhatWasThere) {
    MSEXCELCLASS sheet;
    sheet.NewWorkbook();
    sheet.WriteCell(1, 1, "x");
    // A path inside a folder that does not exist fails with a message, and that folder is not
    // created.
    EXPECT_NE(sheet.SaveAs(folder_ / "no-such-folder" / "Libro.xlsx"), "");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no-such-folder"));

    // a folder where the file should go is not replaced
    std::filesystem::create_directories(folder_ / "Libro.xlsx");
    // A directory already standing at the target name makes the save fail, and the directory is
    // left as it was.
    EXPECT_NE(sheet.SaveAs(folder_ / "Libro.xlsx"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "Libro.xlsx"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file stays behind";
}

// The workbook's work file has a name nobody can guess: a link planted beside the book under a
// name the program could pick is never written through.
TEST_F(SpreadsheetFile, ALinkPlantedBesideTheBookIsNeverWrittenThrough) {
    const auto victim = folder_ / "ajeno.txt";
    { std::ofstream(victim) << "ajeno\n"; }
    const auto path = folder_ / "Ventas.xlsx";
    auto planted = path;
    // The link is put at the book's name plus ".tmp" and the process id, a name a work file could
    // take.
    planted += ".tmp" + std::to_string(::getpid());
    std::filesystem::create_symlink(victim, planted);
    MSEXCELCLASS sheet;
    sheet.NewWorkbook();
    sheet.WriteCell(1, 1, "x");
    // The save still succeeds with the link present.
    EXPECT_EQ(sheet.SaveAs(path), "");
    // The file the link points at keeps its contents.
    EXPECT_EQ(startOf(victim, 100), "ajeno\n");
    // The book ends up as a regular file, not the link.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(startOf(path, 2), "PK");
    // The planted link itself is left in place.
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

}  // namespace
