// The spreadsheet object the exports fill cell by cell: the operations of a spreadsheet program's
// automation (write a cell, select, bold, font size, column width, number format, merge, fill,
// alignment, a display option) kept on an in-memory sheet, then written as one .xlsx workbook.
// Nothing here knows what the exports write; it only keeps and writes what it is told.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Decimal.h"

namespace services {

// A date cell: the business's day number, shown through the cell's number format. 0 is no date.
struct SheetDate {
    std::int32_t day = 0;
    bool operator==(const SheetDate&) const = default;
};

// What a cell holds: nothing, text (UTF-8, kept as written, leading zeros included), an exact
// amount (a number in the file) or a date.
using CellValue = std::variant<std::monostate, std::string, core::Decimal, SheetDate>;

// How a cell is shown. Alignment and colour values are those of the spreadsheet program's
// automation: -4108 centre, -4131 left, -4152 right, -4160 top, -4107 bottom; colour indexes of
// its 56-colour palette (0: none).
struct CellStyle {
    bool bold = false;
    int fontSize = 0;  // points; 0 the default
    std::string numberFormat;
    int colorIndex = 0;
    int pattern = 0;  // 1 solid; 0 as the colour says
    int horizontal = 0;
    int vertical = 0;
    bool wrap = false;
    auto operator<=>(const CellStyle&) const = default;
};

struct Cell {
    CellValue value;
    CellStyle style;
};

// A block of cells, rows and columns from 1.
struct CellRange {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool overlaps(const CellRange& o) const {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn &&
               o.firstColumn <= lastColumn;
    }
    bool operator==(const CellRange&) const = default;
};

// The largest sheet the file format holds.
inline constexpr int MaxSheetRows = 1048576;
inline constexpr int MaxSheetColumns = 16384;

// The letters of a column: 1 "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA"; empty outside the sheet.
std::string columnName(int column);
// A cell or a range as the spreadsheet program writes it ("A8:A9", "AB12", "c3"); nullopt for
// anything else or a cell outside the sheet. The corners may come in any order.
std::optional<CellRange> parseRange(std::string_view text);
// The colour of a palette index as 0xRRGGBB; nullopt outside 1..56.
std::optional<std::uint32_t> paletteColor(int colorIndex);

class MSEXCELCLASS {
public:
    // Automation values the exports use.
    static constexpr int xlCenter = -4108;
    static constexpr int xlLeft = -4131;
    static constexpr int xlRight = -4152;
    static constexpr int xlTop = -4160;
    static constexpr int xlBottom = -4107;
    static constexpr int xlSolid = 1;

    // Makes the object ready; any workbook of an earlier use is dropped.
    void Init();
    // Opens an empty workbook: every later write goes to its one sheet.
    void NewWorkbook();

    // Writes a value into a cell, which becomes the current cell.
    void WriteCell(int row, int column, const CellValue& value);
    // Writes a value into the selected cell (the top-left one of a selected range).
    void WriteActiveCell(const CellValue& value);
    // Selects one cell, which becomes the current cell.
    void SelectCell(int row, int column);
    // Selects a range ("A8:A9"); its top-left cell becomes the current cell. False (selection
    // unchanged) for a text that names no range.
    bool SelectRange(std::string_view range);

    // The current cell's look.
    void SetCellBold(int flag);
    void SetCellFontSize(int size);
    void SetNumberFormat(std::string_view format);
    // The width of the current cell's column, in characters.
    void SetColumnWidth(double width);

    // Sets an automation property of every cell of the selection: "Selection.interior.Colorindex",
    // "Selection.interior.Pattern", "Selection.HorizontalAlignment", "Selection.VerticalAlignment"
    // (names compared whatever their case). False for a property this object does not keep.
    bool SetSelectionProperty(long value, std::string_view property);
    // Turns text wrapping on (1) or off (0) in the selected cells, so a long title fits its column.
    void SetSelectionOption(int flag);
    // Merges the selection into one cell: the top-left value stays, the others are cleared, and a
    // merge it overlaps is undone first.
    void MergeSelection();

    // Writes the workbook to `path` as an .xlsx file: first to a temporary file beside it, then
    // renamed over it, so a failed save leaves any earlier file as it was. Empty when saved, else
    // why not.
    std::string SaveAs(const std::filesystem::path& path) const;

    // ---- the workbook as it stands
    bool hasWorkbook() const { return open_; }
    const Cell* cell(int row, int column) const;
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
    const std::vector<CellRange>& merges() const { return merges_; }
    // The width set for a column; 0 when none was.
    double columnWidth(int column) const;
    const std::map<int, double>& columnWidths() const { return widths_; }
    int currentRow() const { return row_; }
    int currentColumn() const { return column_; }
    const CellRange& selection() const { return selection_; }

private:
    Cell* at(int row, int column);  // null outside the sheet or without a workbook
    template <class F>
    void eachSelected(F f);

    bool open_ = false;
    std::map<std::pair<int, int>, Cell> cells_;  // (row, column)
    std::vector<CellRange> merges_;
    std::map<int, double> widths_;
    int row_ = 1, column_ = 1;
    CellRange selection_{1, 1, 1, 1};
};

}  // namespace services
