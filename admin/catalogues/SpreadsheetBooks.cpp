// What the spreadsheet books share: the date window, titles, header cells and the saved file.
#include "admin/catalogues/SpreadsheetBooks.h"

#include <cstdlib>
#include <filesystem>

#include "admin/catalogues/DateRange.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Documents.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/data/Dictionary.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/ui/Messages.h"

namespace catalogues {

namespace books {

using common::GLO;

std::string numberText(long long value, const char* picture) {
    std::string shown = core::format(std::to_string(value), picture);
    if (shown.find('#') != std::string::npos) shown = std::to_string(value);
    const auto first = shown.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : shown.substr(first);
}

long long textNumber(const std::string& text) { return common::settingNumber(text); }

void FormateaRango(services::MSEXCELCLASS& sheet, int row, int column, bool pattern) {
    // the header cell spans its row and the next one
    const std::string letters = services::columnName(column);
    const std::string range = letters + numberText(row, "N_3") + ":" + letters + numberText(row + 1, "N_3");
    sheet.SelectRange(range);
    sheet.MergeSelection();
    sheet.SetSelectionProperty(34, "Selection.interior.Colorindex");
    if (pattern) sheet.SetSelectionProperty(services::MSEXCELCLASS::xlSolid, "Selection.interior.Pattern");
    sheet.SetSelectionProperty(services::MSEXCELCLASS::xlCenter, "Selection.HorizontalAlignment");
    sheet.SetSelectionProperty(services::MSEXCELCLASS::xlCenter, "Selection.VerticalAlignment");
    sheet.SetSelectionOption(1);
}

void headerTitle(services::MSEXCELCLASS& sheet, int row, int column, const std::string& title, double width,
                 bool pattern) {
    sheet.SelectCell(row, column);
    sheet.WriteActiveCell(title);
    if (width > 0) sheet.SetColumnWidth(width);
    FormateaRango(sheet, row, column, pattern);
}

void titleLines(services::MSEXCELCLASS& sheet, const std::string& title) {
    common::readCompanyRow(common::CompanyRead::KeepBuffer);
    sheet.NewWorkbook();
    sheet.WriteCell(1, 1, data::record(ParameML).NOMBRE.str());
    sheet.SetCellBold(1);
    sheet.SetCellFontSize(12);
    sheet.WriteCell(2, 1, title);
    sheet.SetCellBold(1);
    sheet.SetCellFontSize(10);
}

void dateCell(services::MSEXCELCLASS& sheet, int row, int column, long day) {
    sheet.WriteCell(row, column, services::SheetDate{static_cast<std::int32_t>(day)});
    sheet.SetNumberFormat(DateFormat);
    sheet.SetColumnWidth(10);
}

void amountCell(services::MSEXCELCLASS& sheet, int row, int column, const core::Decimal& value, const char* format) {
    sheet.WriteCell(row, column, value);
    sheet.SetNumberFormat(format);
}

bool nextRecord(data::FileManager& table, bool& complete) {
    const int rc = table.Next();
    if (rc == core::Benign) return true;
    if (!(rc == core::Notify && table.GetEOF())) complete = false;
    return false;
}

void documentColumns(services::MSEXCELCLASS& sheet, int row, long number) {
    const auto& CPD = data::record(CpdocuML);
    sheet.WriteCell(row, 1, numberText(number, "n_6"));
    dateCell(sheet, row, 2, CPD.FECEMIS);
    sheet.WriteCell(row, 3, CPD.RIF.str());
    sheet.WriteCell(row, 4, CPD.NOMBRE.str());
    sheet.SetColumnWidth(40);
}

void documentAmounts(services::MSEXCELCLASS& sheet, int row, int sign, bool withheldOnTop) {
    const auto& CPD = data::record(CpdocuML);
    const core::Decimal total = CPD.MONTOTOT.get() * sign;
    const core::Decimal withheld = CPD.MONTORETIMP.get() * sign;
    amountCell(sheet, row, 12, withheldOnTop ? total - withheld * -1 : total);
    amountCell(sheet, row, 13, CPD.TOTALEXENTAS.get() * sign);
    amountCell(sheet, row, 14, CPD.BASEIMPONIBLEIVA.get() * sign);
    amountCell(sheet, row, 15, CPD.PORIMP.get() * sign, RateFormat);
    amountCell(sheet, row, 16, CPD.MONTOIMP.get() * sign);
    amountCell(sheet, row, 17, withheld);
}

void warnIncomplete(const std::string& what) {
    ui::warning("El libro quedó incompleto: un error de lectura detuvo la lectura de " + what +
                ". No lo use como si estuviera completo.");
}

namespace {

std::function<void(const services::MSEXCELCLASS&)>& observer() {
    static std::function<void(const services::MSEXCELCLASS&)> o;
    return o;
}

std::string dayText(long day) {
    const core::Ymd d = core::ymdFromDate(static_cast<std::int32_t>(day));
    return numberText(d.day, "n02") + "-" + numberText(d.month, "n02") + "-" + std::to_string(d.year);
}

// Where the file dialog starts: the user's own folder.
std::string userFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::filesystem::current_path().string();
}

// Has the desktop open the book with its default program, without waiting for it.
void openBook(const std::filesystem::path& path) {
    const services::RunResult r = services::openWithDesktop(path.string());
    if (!r.started())
        ui::warning("El libro quedó guardado en \"" + path.string() +
                    "\", pero no se pudo abrir: este equipo no tiene un programa para abrir documentos (" +
                    (r.reason.empty() ? std::string("xdg-open") : "xdg-open: " + r.reason) + ").");
}

}  // namespace

std::string bookFileName(const std::string& book, long from, long to) {
    return book + " del " + dayText(from) + " al " + dayText(to) + ".xlsx";
}

void setBookObserver(std::function<void(const services::MSEXCELCLASS&)> o) { observer() = std::move(o); }

std::string deliverBook(const services::MSEXCELCLASS& sheet, const std::string& fileName) {
    if (observer()) observer()(sheet);
    ui::FileRequest request;
    request.title = "Guardar el libro";
    request.masks = "Libros de Excel|*.xlsx|Todos|*.*";
    request.folder = userFolder();
    request.save = true;
    request.fileName = fileName;
    for (;;) {
        const auto chosen = ui::chooseFile(request);
        if (!chosen) return {};
        std::filesystem::path path(*chosen);
        if (!path.has_extension()) path += ".xlsx";
        const std::string why = sheet.SaveAs(path);
        if (why.empty()) {
            openBook(path);
            return path.string();
        }
        ui::error("No se pudo guardar el libro en \"" + path.string() + "\": " + why + ".");
        request.folder = path.parent_path().string();
        request.fileName = path.filename().string();
    }
}

BookWindow::BookWindow(std::string procedure, std::string title, int width, int height)
    : ui::WindowManager(std::move(title), width, height), highlight_(*this), procedure_(std::move(procedure)) {}

void BookWindow::openTables() {
    tables_.openEach({{"CpdocuML", true}, {"ParameML"}});
    data::OpenTables::use("ProCliML");
}

int BookWindow::Init() {
    procedureName(procedure_);
    if (int rc = ui::WindowManager::Init()) return rc;
    openTables();
    // from now on Enter moves to the next control in every window of the program
    GLO.ENTER = 1;
    enterAsTab(ui::EnterAsTab::Always);
    Open();
    highlight_.InitAdministrativo();
    onAccepted("?BUTTON1", [this] {
        if (accept()) post(ui::EVENT::CloseWindow);
    });
    // "&Cancelar" leaves whatever the entry being left holds, a date or not
    addItem("?BUTTON2", RequestCancelled);
    return Level::Benign;
}

int BookWindow::Kill() {
    tables_.close();
    return ui::WindowManager::Kill();
}

BookDatesWindow::BookDatesWindow(std::string procedure) : BookWindow(std::move(procedure), "Indique fechas", 180, 80) {
    dateRangeEntries(window, 10, 9, 16);
    window.box("?BOX1").at(4, 4, 172, 38);
    // the book is written to a file, so the spreadsheet needs no room in the window
    window.region("?SMEXCEL").at(140, 9, 30, 26).hide();
    window.button("?BUTTON1", "&Aceptar").at(62, 54, 52, 16);
    window.box("?BOX2").at(4, 46, 172, 30);
    window.box("?BOX3").at(58, 51, 60, 22);
    window.button("?BUTTON2", "&Cancelar").at(120, 54, 52, 16);
}

bool BookDatesWindow::accept() {
    if (GLO.FECHADESDE == 0) {
        ui::warning("No ha indicado la fecha inicial del proceso.");
        select("?GLO:FECHADESDE");
        return false;
    }
    if (GLO.FECHAHASTA == 0) {
        ui::warning("No ha indicado la fecha final del proceso.");
        select("?GLO:FECHAHASTA");
        return false;
    }
    return dateRangeInOrder(*this) && produce();
}

}  // namespace books

}  // namespace catalogues
