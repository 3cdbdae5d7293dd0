// The spreadsheet object: cells, selection and looks kept in memory, written with libxlsxwriter.
#include "platform/services/Spreadsheet.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/DateTime.h"
#include "platform/core/Text1252.h"
#include "platform/core/WorkFile.h"

namespace services {

namespace {

// The spreadsheet program's default palette, by colour index 1..56.
constexpr std::array<std::uint32_t, 56> Palette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Pattern value that turns a cell's fill off: formatFor writes no fill for it, even when the
// colour index is in the palette.
constexpr int xlNone = -4142;

// Bytes are taken as unsigned before std::tolower, so text with bytes above 0x7F does not pass a
// negative value; only ASCII letters change.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Checks the byte shape of UTF-8: a lead byte followed by 0 to 3 continuation bytes of the form
// 10xxxxxx. Example: "é" as C3 A9 passes, but a lone E9 (the same letter in Windows-1252) is
// refused because E9 asks for two more bytes.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        if (c < 0x80) more = 0;
        else if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) more = 2;
        else if (c >= 0xF0 && c <= 0xF4) more = 3;
        else return false;
        // The last byte of the sequence sits at i + more, so the sequence is cut short when that
        // index reaches the size.
        if (more > 0 && i + static_cast<std::size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// Text for the file: UTF-8 as given; bytes that are no UTF-8 are taken as Windows-1252, the
// business's own text.
std::string fileText(const std::string& text) { return validUtf8(text) ? text : core::toUtf8(text); }

// The spreadsheet program reads a year code of three letters ("dd-mm-yyy") as the four-digit
// year; the file's readers show three letters otherwise, so the file gets four.
std::string fileNumberFormat(std::string_view format) {
    // Example: "dd-mm-yyy" becomes "dd-mm-yyyy", while "yy" and "yyyy" are kept as they are. A y
    // inside double quotes is literal text and is left alone. The quote characters themselves are
    // copied to the output.
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == 'y' || c == 'Y')) {
            std::size_t n = 0;
            while (i + n < format.size() && format[i + n] == c) ++n;
            // Only a run of exactly three y letters is lengthened. The run keeps the case of its
            // first letter, so "YYY" becomes "YYYY".
            out.append(n == 3 ? 4 : n, c);
            i += n;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Each distinct style gets one format, kept in `made`, so cells that look alike share it within
// the book. The default style maps to null, which gives the library's own default format.
lxw_format* formatFor(lxw_workbook* book, std::map<CellStyle, lxw_format*>& made, const CellStyle& s) {
    if (s == CellStyle{}) return nullptr;
    if (auto it = made.find(s); it != made.end()) return it->second;
    lxw_format* f = workbook_add_format(book);
    if (s.bold) format_set_bold(f);
    if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
    if (!s.numberFormat.empty()) format_set_num_format(f, fileNumberFormat(s.numberFormat).c_str());
    // A fill is written only for a palette index from 1 to 56 whose pattern is not xlNone. Any
    // other pattern value still gives a solid fill.
    if (const auto rgb = paletteColor(s.colorIndex); rgb && s.pattern != xlNone) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, static_cast<lxw_color_t>(*rgb));
    }
    // Horizontal and vertical alignment go into the same format through separate calls. Any other
    // value, 0 included, leaves the library's default.
    switch (s.horizontal) {
        case MSEXCELCLASS::xlCenter: format_set_align(f, LXW_ALIGN_CENTER); break;
        case MSEXCELCLASS::xlLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
        case MSEXCELCLASS::xlRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
        default: break;
    }
    switch (s.vertical) {
        case MSEXCELCLASS::xlCenter: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        case MSEXCELCLASS::xlTop: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case MSEXCELCLASS::xlBottom: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
        default: break;
    }
    if (s.wrap) format_set_text_wrap(f);
    made.emplace(s, f);
    return f;
}

// Rows and columns are kept from 1, while the library counts from 0. Cell (1,1) is written at
// (0,0).
lxw_error writeValue(lxw_worksheet* sheet, int row, int column, const Cell& c, lxw_format* f) {
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto col = static_cast<lxw_col_t>(column - 1);
    // Empty text is not written as a string. It falls through to the blank case at the end.
    if (const auto* text = std::get_if<std::string>(&c.value); text && !text->empty())
        return worksheet_write_string(sheet, r, col, fileText(*text).c_str(), f);
    if (const auto* amount = std::get_if<core::Decimal>(&c.value))
        return worksheet_write_number(sheet, r, col, amount->toDouble(), f);
    // A date before 1900 cannot be written as a date in the file, so it goes out as a blank cell,
    // like a zero day.
    if (const auto* date = std::get_if<SheetDate>(&c.value); date && date->day > 0) {
        const core::Ymd d = core::ymdFromDate(date->day);
        if (d.year >= 1900) {
            lxw_datetime when{d.year, d.month, d.day, 0, 0, 0};
            return worksheet_write_datetime(sheet, r, col, &when, f);
        }
    }
    // A cell with no value is written only when it has a format, so that its look still reaches
    // the file.
    return f ? worksheet_write_blank(sheet, r, col, f) : LXW_NO_ERROR;
}

}  // namespace

// Uses base 26 with no zero digit. Example: 28 gives (27 % 26) = 1 → "B", then column = 27 / 26 =
// 1, which gives "A", so the result is "AB".
std::string columnName(int column) {
    if (column < 1 || column > MaxSheetColumns) return {};
    std::string out;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        out.insert(out.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return out;
}

namespace {

// One cell reference ("AB12") at the start of `s`; advances `s` past it.
std::optional<std::pair<int, int>> cellRef(std::string_view& s) {
    // The column is checked after each letter, so a long run of letters stops at once and never
    // overflows `long`. Example: "AB" gives 1 × 26 + 2 = 28.
    std::size_t i = 0;
    long column = 0;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
        column = column * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
        if (column > MaxSheetColumns) return std::nullopt;
        ++i;
    }
    // A reference must start with at least one letter.
    if (i == 0) return std::nullopt;
    // This holds the index where the letters end. It is used to make sure at least one digit
    // follows them.
    const std::size_t digits = i;
    long row = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        row = row * 10 + (s[i] - '0');
        if (row > MaxSheetRows) return std::nullopt;
        ++i;
    }
    // Row 0 and a missing row are refused. Leading zeros are accepted, so "A012" is row 12. `s` is
    // advanced only on success.
    if (i == digits || row < 1) return std::nullopt;
    s.remove_prefix(i);
    return std::make_pair(static_cast<int>(row), static_cast<int>(column));
}

}  // namespace

// Spaces at either end are trimmed. A single cell gives a one-cell range, and anything after the
// first reference other than ":" plus a second reference is refused.
std::optional<CellRange> parseRange(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto first = cellRef(text);
    if (!first) return std::nullopt;
    auto second = first;
    if (!text.empty()) {
        if (text.front() != ':') return std::nullopt;
        text.remove_prefix(1);
        second = cellRef(text);
        if (!second || !text.empty()) return std::nullopt;
    }
    CellRange r;
    // The corners are put in order. Example: "C3:A1" gives rows 1..3 and columns 1..3.
    r.firstRow = std::min(first->first, second->first);
    r.lastRow = std::max(first->first, second->first);
    r.firstColumn = std::min(first->second, second->second);
    r.lastColumn = std::max(first->second, second->second);
    return r;
}

std::optional<std::uint32_t> paletteColor(int colorIndex) {
    if (colorIndex < 1 || colorIndex > static_cast<int>(Palette.size())) return std::nullopt;
    return Palette[static_cast<std::size_t>(colorIndex - 1)];
}

// Once this has run, every write is ignored until NewWorkbook, because at() refuses every cell
// while open_ is false.
void MSEXCELCLASS::Init() {
    open_ = false;
    cells_.clear();
    merges_.clear();
    widths_.clear();
    row_ = column_ = 1;
    selection_ = {1, 1, 1, 1};
}

void MSEXCELCLASS::NewWorkbook() {
    Init();
    open_ = true;
}

// A valid position creates an empty cell in the map, so styling a cell or a selection adds entries
// even where nothing is written.
Cell* MSEXCELCLASS::at(int row, int column) {
    if (!open_ || row < 1 || row > MaxSheetRows || column < 1 || column > MaxSheetColumns) return nullptr;
    return &cells_[{row, column}];
}

// Looks up a cell without creating it. Null for a cell never touched.
const Cell* MSEXCELCLASS::cell(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? nullptr : &it->second;
}

double MSEXCELCLASS::columnWidth(int column) const {
    const auto it = widths_.find(column);
    return it == widths_.end() ? 0 : it->second;
}

// The current cell moves even when the write is dropped, that is, outside the sheet or with no
// workbook.
void MSEXCELCLASS::WriteCell(int row, int column, const CellValue& value) {
    row_ = row;
    column_ = column;
    if (Cell* c = at(row, column)) c->value = value;
}

// Uses the selection's top-left cell, not the current cell. These differ after a WriteCell that
// moved the current cell away from the selection.
void MSEXCELCLASS::WriteActiveCell(const CellValue& value) {
    WriteCell(selection_.firstRow, selection_.firstColumn, value);
}

void MSEXCELCLASS::SelectCell(int row, int column) {
    row_ = row;
    column_ = column;
    selection_ = {row, column, row, column};
}

// On a text that parses, the selection and the current cell both move. On one that does not,
// neither moves.
bool MSEXCELCLASS::SelectRange(std::string_view range) {
    const auto r = parseRange(range);
    if (!r) return false;
    selection_ = *r;
    row_ = r->firstRow;
    column_ = r->firstColumn;
    return true;
}

// Style setters act only on the current cell, never on the whole selection.
void MSEXCELCLASS::SetCellBold(int flag) {
    if (Cell* c = at(row_, column_)) c->style.bold = flag != 0;
}

void MSEXCELCLASS::SetCellFontSize(int size) {
    if (Cell* c = at(row_, column_)) c->style.fontSize = size;
}

void MSEXCELCLASS::SetNumberFormat(std::string_view format) {
    if (Cell* c = at(row_, column_)) c->style.numberFormat = std::string(format);
}

// The width is kept by column number. A later call for the same column replaces it.
void MSEXCELCLASS::SetColumnWidth(double width) {
    if (open_ && column_ >= 1 && column_ <= MaxSheetColumns) widths_[column_] = width;
}

// Visits every in-sheet cell of the selection, row by row, creating the ones not yet in the map.
// Selecting A1:C2 touches 6 cells.
template <class F>
void MSEXCELCLASS::eachSelected(F f) {
    for (int r = selection_.firstRow; r <= selection_.lastRow; ++r)
        for (int c = selection_.firstColumn; c <= selection_.lastColumn; ++c)
            if (Cell* cell = at(r, c)) f(*cell);
}

// The value is cut down to int. An unknown property changes nothing and returns false.
bool MSEXCELCLASS::SetSelectionProperty(long value, std::string_view property) {
    const std::string p = lower(property);
    const int v = static_cast<int>(value);
    if (p == "selection.interior.colorindex") eachSelected([v](Cell& c) { c.style.colorIndex = v; });
    else if (p == "selection.interior.pattern") eachSelected([v](Cell& c) { c.style.pattern = v; });
    else if (p == "selection.horizontalalignment") eachSelected([v](Cell& c) { c.style.horizontal = v; });
    else if (p == "selection.verticalalignment") eachSelected([v](Cell& c) { c.style.vertical = v; });
    else return false;
    return true;
}

// Applies to the whole selection, unlike the single-cell style setters.
void MSEXCELCLASS::SetSelectionOption(int flag) {
    eachSelected([flag](Cell& c) { c.style.wrap = flag != 0; });
}

// Any earlier merge that overlaps the selection is dropped before the new one is added. A one-cell
// selection therefore only undoes merges. Cleared cells keep their styles.
void MSEXCELCLASS::MergeSelection() {
    if (!open_) return;
    const CellRange r = selection_;
    std::erase_if(merges_, [&r](const CellRange& m) { return m.overlaps(r); });
    if (r.firstRow == r.lastRow && r.firstColumn == r.lastColumn) return;
    merges_.push_back(r);
    for (auto& [at, c] : cells_)
        if (r.contains(at.first, at.second) && at != std::make_pair(r.firstRow, r.firstColumn)) c.value = {};
}

// The temporary file sits beside `path`, so the final rename stays on one file system.
std::string MSEXCELCLASS::SaveAs(const std::filesystem::path& path) const {
    if (!open_) return "no hay un libro abierto";
    // The book is written to a work file of its own, under a name nobody can guess, created here
    // (libxlsxwriter names no cause for a file it cannot create; the system does).
    const auto work = core::createWorkFile(path);
    // The descriptor is closed right away because the library opens the work file by its name.
    if (!work) return std::strerror(errno);
    ::close(work->fd);
    const std::filesystem::path temporary = work->path;
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (!book) {
        std::filesystem::remove(temporary);
        return "no se pudo crear el libro";
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Hoja1");
    std::map<CellStyle, lxw_format*> formats;
    lxw_error failed = LXW_NO_ERROR;
    for (const auto& [column, width] : widths_) {
        const auto c = static_cast<lxw_col_t>(column - 1);
        // A failure is recorded, but writing goes on. The last error seen is the one reported.
        if (lxw_error e = worksheet_set_column(sheet, c, c, width, nullptr)) failed = e;
    }
    // Merges are written before the cells. The top-left value, written later, then replaces the
    // empty text the merge puts there.
    for (const CellRange& m : merges_) {
        const Cell* first = cell(m.firstRow, m.firstColumn);
        lxw_format* f = formatFor(book, formats, first ? first->style : CellStyle{});
        if (lxw_error e = worksheet_merge_range(sheet, static_cast<lxw_row_t>(m.firstRow - 1),
                                                static_cast<lxw_col_t>(m.firstColumn - 1),
                                                static_cast<lxw_row_t>(m.lastRow - 1),
                                                static_cast<lxw_col_t>(m.lastColumn - 1), "", f))
            failed = e;
    }
    for (const auto& [where, c] : cells_)
        if (lxw_error e = writeValue(sheet, where.first, where.second, c, formatFor(book, formats, c.style)))
            failed = e;
    // The book is always closed, which writes the file. An earlier write error takes precedence
    // over an error from closing.
    const lxw_error closed = workbook_close(book);
    if (failed == LXW_NO_ERROR) failed = closed;
    std::error_code ec;
    if (failed != LXW_NO_ERROR) {
        std::filesystem::remove(temporary, ec);
        return lxw_strerror(failed);
    }
    // The rename replaces any existing file at `path` only after a complete write.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return ec.message();
    }
    return {};
}

}  // namespace services
