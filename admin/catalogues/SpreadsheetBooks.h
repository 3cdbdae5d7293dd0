// The spreadsheet books: the purchase books, the sales book, the fiscal sales book and the product
// list, each written into a new workbook that the user saves and the desktop opens. What the books
// share lives here: the date window, the title lines, the header cells and the delivery of the file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/FocusHighlightClass.h"
#include "platform/core/Decimal.h"
#include "platform/data/FileManager.h"
#include "platform/data/OpenTables.h"
#include "platform/services/Spreadsheet.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

// The windows, as the frame's menu calls them.
void ExcelCompras_Win();        // "Pasar compras a excel"
void ExcelLibroCompras_Win();   // "Pasar libro de compras a excel"
void ExcelVentas_Win();         // "Pasar ventas a excel"
void Excel_Libro_Ventas_Win();  // "Pasar libro de ventas a excel"
void Excel_Inventario_Win();    // "Pasar inventario a excel"

namespace books {

// Number formats of the books.
inline constexpr const char* AmountFormat = "###,###,###,##0.00";
inline constexpr const char* RateFormat = "##0.00";
inline constexpr const char* DateFormat = "dd-mm-yyy";

// A number shown through a picture ("n_6", "n010"), leading blanks removed; wider than the picture
// it is shown whole, never as a row of '#'.
std::string numberText(long long value, const char* picture);
// The number a text stands for, as the runtime reads one: its leading digits with a sign, 0 for
// anything else ("0000000123" is 123).
long long textNumber(const std::string& text);

// Header cell formatting (FormateaRango): the cell and the one below it merged into one, filled with
// colour 34, centred both ways and wrapping its title; `pattern` also sets the solid fill pattern.
void FormateaRango(services::MSEXCELCLASS& sheet, int row, int column, bool pattern = true);

// One header title: the cell selected and written, its column's width when given, then formatted.
void headerTitle(services::MSEXCELCLASS& sheet, int row, int column, const std::string& title, double width = 0,
                 bool pattern = true);

// A new workbook with the company name in A1 (bold, 12) and the book's title in A2 (bold, 10).
void titleLines(services::MSEXCELCLASS& sheet, const std::string& title);

// A date cell in the books' day-month-year form, its column 10 wide.
void dateCell(services::MSEXCELCLASS& sheet, int row, int column, long day);
// An amount cell with its number format.
void amountCell(services::MSEXCELCLASS& sheet, int row, int column, const core::Decimal& value,
                const char* format = AmountFormat);

// The next record of a table read in order: true with one in the buffer; false at the end, or on a
// read error, which also turns `complete` false (the error manager has shown the error).
bool nextRecord(data::FileManager& table, bool& complete);
// Tells the user that a read error ended the book early, so that it does not pass for complete.
void warnIncomplete(const std::string& what);

// A document's first columns (its running number, issue date, fiscal number and name, the name's
// column 40 wide) and its amounts from column 12 (total, exempt, base, rate, tax, withheld), each
// shown with `sign`; `withheldOnTop` counts the withheld tax into the total.
void documentColumns(services::MSEXCELCLASS& sheet, int row, long number);
void documentAmounts(services::MSEXCELCLASS& sheet, int row, int sign, bool withheldOnTop);

// The file name first offered for a book of a date range: "Compras del 01-03-2026 al 31-03-2026.xlsx".
std::string bookFileName(const std::string& book, long from, long to);

// Sees every book as it is finished, before it is offered for saving (tests look at the cells).
void setBookObserver(std::function<void(const services::MSEXCELCLASS&)> observer);

// Asks where to keep the book (offering `fileName` in the user's folder), writes it there and has
// the desktop open it with its default program. A failed write is shown and the question asked
// again; nothing is written when the user cancels. Gives the path written, or "" when none.
std::string deliverBook(const services::MSEXCELCLASS& sheet, const std::string& fileName);

// The window of a book: "&Aceptar" (?BUTTON1) produces the book and closes the window unless a
// check stopped it, "&Cancelar" (?BUTTON2) closes it. Enter moves on from control to control in
// this and every later window.
class BookWindow : public ui::WindowManager {
public:
    BookWindow(std::string procedure, std::string title, int width, int height);
    int Init() override;
    int Kill() override;

protected:
    // The tables the window opens, into tables_ (closed when the window closes): the documents with
    // their related tables and the company, the customers and suppliers made ready.
    virtual void openTables();
    // "&Aceptar": false when a check stopped the book, and the window stays open.
    virtual bool accept() = 0;

    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;

private:
    std::string procedure_;
};

// The date window "Indique fechas" of the purchase, sales and fiscal sales books: the range in the
// globals GLO:FECHADESDE and GLO:FECHAHASTA, both needed and in order before the book is made.
class BookDatesWindow : public BookWindow {
public:
    explicit BookDatesWindow(std::string procedure);

protected:
    // Runs once both dates are given and in order; false when a check of its own stopped it.
    virtual bool produce() = 0;

private:
    bool accept() override;
};

}  // namespace books

}  // namespace catalogues
