// A printed report: title lines at the top of every page, column heads, detail lines whose
// cells are formatted through the columns' pictures, and a footer on every page (fixed texts
// such as the date and time the report was run, and the page number through its picture).
// Pages hold a fixed number of detail lines. The screen shows a report in a print preview, from
// which people print it or save it as PDF; the headless screen renders it to text, page by page,
// with the same pages, so a test reads the rows and the page breaks a person would get.
#pragma once

#include <string>
#include <vector>

namespace ui {

struct ReportColumn {
    std::string header;   // may be empty: a detail cell without a head of its own
    std::string picture;  // how the detail values show ("@n3", "@s60", "@n12.2b")
    int width = 0;        // characters; 0: as wide as the picture
    char align = 'L';     // 'L' or 'R' (numbers)
};

class Report {
public:
    // `procedure` names the procedure that prints the report: its preview's position is kept
    // under that name. `title` is the preview window's caption.
    Report(std::string procedure, std::string title);

    const std::string& procedure() const { return procedure_; }
    const std::string& title() const { return title_; }

    // ---- The design.
    Report& heading(std::string line);
    Report& column(std::string header, std::string picture, int width = 0, char align = 0);
    // A fixed text of the footer ("Fecha: 01/03/2024").
    Report& footer(std::string text);
    // The page number's picture in the footer ("@pPagina:<<#p").
    Report& pageNumber(std::string picture);
    // Detail lines per page (at least 1).
    Report& linesPerPage(int n);

    // ---- The data: one detail line from the plain values of its columns, in column order.
    void add(const std::vector<std::string>& values);

    const std::vector<std::string>& headings() const { return headings_; }
    const std::vector<ReportColumn>& columns() const { return columns_; }
    const std::vector<std::string>& footers() const { return footers_; }
    // Each detail line's cells as shown (formatted, cut to the column's width).
    const std::vector<std::vector<std::string>>& details() const { return details_; }
    int perPage() const { return perPage_; }

    // ---- The pages: a report with no detail line still has its first page (titles, heads
    // and footer). Pages are numbered from 1.
    int pageCount() const;
    // The detail lines of page `page`, as indexes into details().
    std::pair<std::size_t, std::size_t> pageLines(int page) const;
    // The footer of page `page`: the fixed texts and the page number, one blank apart.
    std::string footerLine(int page) const;
    // A line of cells laid out in the columns (each cell padded to its width, one blank between).
    std::string layoutCells(const std::vector<std::string>& cells) const;
    // The column heads laid out as a line.
    std::string headLine() const;
    // Page `page` as text: headings, heads, detail lines, a blank line and the footer.
    std::string pageText(int page) const;
    // Where each column starts on a line, in characters, and the width of a whole line.
    std::vector<int> columnStarts() const;
    int lineWidth() const;

private:
    std::string procedure_, title_;
    std::vector<std::string> headings_;
    std::vector<ReportColumn> columns_;
    std::vector<std::string> footers_;
    std::string pagePicture_;
    int perPage_ = 50;
    std::vector<std::vector<std::string>> details_;
};

}  // namespace ui
