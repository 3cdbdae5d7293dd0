// The five spreadsheet books as the user meets them: the date checks, the rows each book takes and
// how it shows them, the fiscal book's split by class and rate, the saved file and its opening.
// The cells are read from the finished book; the round trip through a spreadsheet program is in
// office/. The fiscal book's rate checks and its documents left out are in FiscalBookCases.h (run
// on MariaDB too).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"
#include "admin/catalogues/TextExports.h"
#include "common/Globals.h"
#include "dictionary/DocumentWork.h"
#include "platform/core/DateTime.h"
#include "platform/data/Naming.h"
#include "platform/data/sql/Connection.h"
#include "tests/admin/catalogues/BookFixture.h"

namespace {
using FiscalBook = booktest::FiscalBookFixture<testsupport::Backend::Sqlite>;
}  // namespace

#include "tests/admin/catalogues/FiscalBookCases.h"

namespace {

using booktest::march;
using common::GLO;

using Books = booktest::BookTest;

using booktest::day;
using booktest::fiscalRows;
using booktest::join;

// ---- the date window

TEST_F(Books, EveryDateBookChecksBothDatesAndTheirOrderBeforeMakingABook) {
    const std::pair<const char*, void (*)()> windows[] = {{"ExcelCompras_Win", catalogues::ExcelCompras_Win},
                                                          {"ExcelLibroCompras_Win", catalogues::ExcelLibroCompras_Win},
                                                          {"ExcelVentas_Win", catalogues::ExcelVentas_Win},
                                                          {"Excel_Libro_Ventas_Win", catalogues::Excel_Libro_Ventas_Win}};
    for (const auto& [name, run] : windows) {
        SCOPED_TRACE(name);
        GLO.FECHADESDE = 0;
        GLO.FECHAHASTA = 0;
        GLO.ENTER = 0;
        const std::size_t before = screen.messages().size();
        screen.inspect([](ui::Window& w) {
                  EXPECT_EQ(w.title(), "Indique fechas");
                  EXPECT_EQ(w.control("?BUTTON1").text(), "&Aceptar");
                  EXPECT_EQ(w.control("?BUTTON2").text(), "&Cancelar");
              })
            .press("?BUTTON1")
            .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:FECHADESDE")); })
            .key(ui::EnterKey)
            .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:FECHAHASTA")) << "Enter moves on"; })
            .type("?GLO:FECHADESDE", "10/03/2026")
            .press("?BUTTON1")
            .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:FECHAHASTA")); })
            .type("?GLO:FECHAHASTA", "01/03/2026")
            .press("?BUTTON1")
            .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:FECHADESDE")); })
            .press("?BUTTON2");
        run();
        ASSERT_EQ(screen.messages().size(), before + 3);
        const auto& m = screen.messages();
        EXPECT_EQ(m[before].message.text, "No ha indicado la fecha inicial del proceso.");
        EXPECT_EQ(m[before].message.caption, "Mensaje de Advertencia");
        EXPECT_EQ(m[before].message.icon, core::Icon::Exclamation);
        EXPECT_EQ(m[before + 1].message.text, "No ha indicado la fecha final del proceso.");
        EXPECT_EQ(m[before + 2].message.text, "las fecha indicadas son erroneas.");
        EXPECT_EQ(m[before + 2].message.caption, "Mensaje de Advertencia");
        EXPECT_EQ(GLO.ENTER, 1) << "Enter moves on from now on";
    }
    EXPECT_TRUE(books_.empty()) << "no book before the dates pass";
    EXPECT_TRUE(screen.fileRequests().empty());
}

// The date windows open again on the dates last used: typing a date over the one shown replaces it, and
// "&Cancelar" or the close box leave whatever an entry holds, a date or not.
TEST_F(Books, TheDateShownIsTypedOverAndCancelOrTheCloseBoxLeaveWithoutCheckingIt) {
    const std::pair<const char*, void (*)()> windows[] = {{"ExcelCompras_Win", catalogues::ExcelCompras_Win},
                                                          {"ExcelLibroCompras_Win", catalogues::ExcelLibroCompras_Win},
                                                          {"ExcelVentas_Win", catalogues::ExcelVentas_Win},
                                                          {"Excel_Libro_Ventas_Win", catalogues::Excel_Libro_Ventas_Win},
                                                          {"Excel_Inventario_Win", catalogues::Excel_Inventario_Win},
                                                          {"SeniatTXT_Win", catalogues::SeniatTXT_Win},
                                                          {"PideFechadesdeHasta", [] { catalogues::PideFechadesdeHasta(); }}};
    for (const auto& [name, run] : windows) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(name) + (closeBox ? ", close box" : ", Cancelar"));
            GLO.FECHADESDE = core::dateFromYmd(2026, 2, 1);
            GLO.FECHAHASTA = core::dateFromYmd(2026, 2, 28);
            const std::size_t before = screen.messages().size();
            for (char ch : std::string("01/03/2026")) screen.key(ui::charKey(ch));
            screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?GLO:FECHADESDE").contents(), "01/03/2026"); })
                .type("?GLO:FECHAHASTA", "32/13/2026");
            if (closeBox) screen.closeWindow();
            else screen.press("?BUTTON2");
            run();
            EXPECT_EQ(screen.remaining(), 0u) << "the window closed at once";
            EXPECT_EQ(screen.messages().size(), before) << screen.messages().back().message.text;
            EXPECT_EQ(GLO.FECHAHASTA, core::dateFromYmd(2026, 2, 28)) << "what could not be a date was left";
        }
    }
    EXPECT_TRUE(books_.empty());
}

// ---- the purchase books

TEST_F(Books, ThePurchasesBookTakesEveryPurchaseDocumentOfTheRangeWithItsSigns) {
    booktest::seedParties();
    booktest::seedPurchases();
    booktest::seedSales();
    march2026();
    const auto path = folder() / "compras.xlsx";
    screen.press("?BUTTON1").choose(path.string());
    catalogues::ExcelCompras_Win();
    ASSERT_EQ(books_.size(), 1u);
    const auto& s = books_[0];

    EXPECT_EQ(text(s, 1, 1), "Comercial Telmaris");
    EXPECT_TRUE(s.cell(1, 1)->style.bold);
    EXPECT_EQ(s.cell(1, 1)->style.fontSize, 12);
    EXPECT_EQ(text(s, 2, 1), "Libro de Compras");
    EXPECT_EQ(s.cell(2, 1)->style.fontSize, 10);
    EXPECT_EQ(row(s, 8, 17), "Oper. Nro.|Fecha de la Factura|RIF|Nombre o Razón Social|Tip.Pro.|Nro.Comp.|Nro.Fac.|"
                             "Nro.ND|Nro.NC|Tipo|Afectada|Compras|Sin Derecho|Base|% IVA|IVA|Retenido");
    EXPECT_EQ(s.merges().size(), 17u);
    EXPECT_EQ(s.merges().front(), (services::CellRange{8, 1, 9, 1}));
    EXPECT_EQ(s.merges().back(), (services::CellRange{8, 17, 9, 17}));
    EXPECT_EQ(s.cell(9, 17)->style.colorIndex, 34);
    EXPECT_EQ(s.cell(8, 5)->style.horizontal, -4108);
    EXPECT_EQ(s.cell(8, 5)->style.pattern, 1);
    EXPECT_EQ(s.columnWidth(4), 40);
    EXPECT_EQ(s.columnWidth(2), 10);

    const std::vector<std::string> expected = {
        join({"1", day(march(2)), "J-30000001-1", "Distribuidora Ñandú, C.A.", "NR", "2026030001", "F-0001", "", "",
              "01", "", "116.00", "0.00", "100.00", "16.00", "16.00", "12.00"}),
        join({"2", day(march(5)), "V-12345678-0", "Ferretería El Tornillo", "", "", "", "", "NC-003", "03", "", "58.00",
              "0.00", "50.00", "16.00", "8.00", "0.00"}),
        // a debit note against an invoice: minus its total and its withheld tax, its rate negated
        join({"3", day(march(5)), "J-30000002-2", "Servicios 2000, S.R.L.", "ND", "2026030002", "", "ND-07", "", "02",
              "F-0001", "-112.00", "0.00", "-86.21", "-16.00", "-13.79", "-12.00"}),
        join({"4", day(march(10)), "J-30000001-1", "Distribuidora Ñandú, C.A.", "NR", "", "", "ND-GIRO-1", "", "02", "",
              "-20.00", "-20.00", "0.00", "0.00", "0.00", "0.00"}),
        // no supplier on file: no type, not the one of the row before
        join({"5", day(march(12)), "J-39999999-9", "Proveedor sin ficha", "", "", "", "DEV-1", "", "02", "F-0009",
              "-34.80", "0.00", "-30.00", "-16.00", "-4.80", "0.00"}),
        join({"6", day(march(15)), "J-30000001-1", "Distribuidora Ñandú, C.A.", "NR", "2026030003", "F-0107", "", "",
              "01", "", "1432099.75", "250000.00", "1019913.58", "16.00", "162186.17", "121639.63"}),
        join({"7", day(march(20)), "J-30000001-1", "Distribuidora Ñandú, C.A.", "NR", "", "", "", "NC-008", "03", "",
              "11.60", "0.00", "10.00", "16.00", "1.60", "0.00"}),
        join({"8", day(march(31)), "J-30000002-2", "Servicios 2000, S.R.L.", "ND", "", "F-0109", "", "", "01", "", "8.64",
              "0.00", "8.00", "8.00", "0.64", "0.00"}),
    };
    EXPECT_EQ(rows(s, 10, 17), expected);
    EXPECT_TRUE(std::holds_alternative<services::SheetDate>(s.cell(10, 2)->value));
    EXPECT_EQ(s.cell(10, 2)->style.numberFormat, "dd-mm-yyy");
    EXPECT_TRUE(std::holds_alternative<core::Decimal>(s.cell(10, 12)->value));
    EXPECT_EQ(s.cell(10, 12)->style.numberFormat, "###,###,###,##0.00");
    EXPECT_EQ(s.cell(10, 15)->style.numberFormat, "##0.00");

    // kept where the user chose, then opened by the desktop
    ASSERT_EQ(screen.fileRequests().size(), 1u);
    const ui::FileRequest& asked = screen.fileRequests()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "Guardar el libro");
    EXPECT_EQ(asked.fileName, "Compras del 01-03-2026 al 31-03-2026.xlsx");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(opened(1), (std::vector<std::string>{path.string()}));
    EXPECT_TRUE(messages().empty()) << messages().front();
}

TEST_F(Books, TheFiscalPurchaseBookTakesOnlyWhatEntersTheBookInOrderOfControlNumber) {
    booktest::seedParties();
    booktest::seedPurchases();
    booktest::seedSales();
    march2026();
    screen.press("?BUTTON1").choose(std::nullopt);
    catalogues::ExcelLibroCompras_Win();
    ASSERT_EQ(books_.size(), 1u);
    const auto& s = books_[0];
    EXPECT_EQ(text(s, 2, 1), "Libro de Compras");
    std::vector<std::string> numbers, controls;
    for (const auto& r : rows(s, 10, 17)) numbers.push_back(r.substr(0, r.find('|')));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // the invoice of 2 March, the debit note and the credit note of 5 March (control 000102 before
    // 000103), the return of 12 March, the invoice of 31 March
    EXPECT_EQ(text(s, 11, 10), "02");
    EXPECT_EQ(text(s, 11, 12), "-112.00");
    EXPECT_EQ(text(s, 12, 10), "03");
    EXPECT_EQ(text(s, 12, 9), "NC-003");
    EXPECT_EQ(text(s, 13, 8), "DEV-1");
    EXPECT_EQ(text(s, 14, 7), "F-0109");
    EXPECT_EQ(screen.fileRequests().at(0).fileName, "Libro de compras del 01-03-2026 al 31-03-2026.xlsx");
    EXPECT_FALSE(std::filesystem::exists(folder() / "opened.txt")) << "nothing saved, nothing opened";
}

TEST_F(Books, AnEmptyRangeGivesTheTitlesAndTheHeaderOnly) {
    booktest::seedParties();
    booktest::seedPurchases();
    GLO.FECHADESDE = static_cast<std::int32_t>(core::dateFromYmd(2025, 1, 1));
    GLO.FECHAHASTA = static_cast<std::int32_t>(core::dateFromYmd(2025, 1, 31));
    for (auto run : {catalogues::ExcelCompras_Win, catalogues::ExcelLibroCompras_Win, catalogues::ExcelVentas_Win}) {
        screen.press("?BUTTON1").choose(std::nullopt);
        run();
    }
    ASSERT_EQ(books_.size(), 3u);
    for (const auto& s : books_) {
        int last = 0;
        for (const auto& [at, cell] : s.cells()) last = std::max(last, at.first);
        EXPECT_EQ(last, 9) << "the header's two rows end the sheet";
        EXPECT_EQ(text(s, 8, 1), "Oper. Nro.");
    }
}

// ---- the sales book

TEST_F(Books, TheSalesBookShowsVouchersAndNegatesCreditNotesAndReturns) {
    booktest::seedParties();
    booktest::seedPurchases();
    booktest::seedSales();
    march2026();
    screen.press("?BUTTON1").choose(std::nullopt);
    catalogues::ExcelVentas_Win();
    ASSERT_EQ(books_.size(), 1u);
    const auto& s = books_[0];
    EXPECT_EQ(text(s, 2, 1), "Libro de Ventas");
    EXPECT_EQ(row(s, 8, 17), "Oper. Nro.|Fecha|RIF|Nombre o Razón Social||Serial Imp Fiscal|Factura /Control Fiscal|"
                             "Nro.ND|Nro.NC|Tipo|Afectada|Ventas|No Grav.|Base|% IVA|IVA|Retenido");
    EXPECT_EQ(s.columnWidth(6), 30);
    EXPECT_EQ(s.columnWidth(7), 30);
    const std::string avila = "Inversiones Ávila, C.A.", maria = "María Pérez";
    const std::vector<std::string> expected = {
        join({"1", day(march(3)), "J-40000001-4", avila, "", "Z1A0000001", "0000000123", "", "", "01", "", "116.00",
              "0.00", "100.00", "16.00", "16.00", "0.00"}),
        // no fiscal voucher: the invoice's own number
        join({"2", day(march(3)), "V-10000002", maria, "", "Z1A0000001", "A-0002", "", "", "01", "", "57.40", "25.00",
              "30.00", "8.00", "2.40", "0.00"}),
        // a credit note with voucher 0 shows ten zeros; its total and withheld tax count together
        join({"3", day(march(6)), "J-40000001-4", avila, "", "Z1A0000001", "0000000000", "", "NC-0001", "02",
              "00000045", "-122.00", "0.00", "-100.00", "-16.00", "-16.00", "-6.00"}),
        join({"4", day(march(10)), "J-40000001-4", avila, "", "Z1A0000001", "0000000007", "", "DV-0001", "02",
              "A-0001", "-116.00", "0.00", "-100.00", "-16.00", "-16.00", "-12.00"}),
        // a debit note is type 02 as well
        join({"5", day(march(12)), "J-40000003-0", "Mayorista del Centro", "", "Z1A0000002", "0000000009", "ND-0001",
              "", "02", "", "11.60", "0.00", "10.00", "16.00", "1.60", "0.00"}),
        join({"6", day(march(13)), "V-19999999", "Cliente sin ficha", "", "Z1A0000002", "0000000010", "", "", "01", "",
              "10.00", "10.00", "0.00", "0.00", "0.00", "0.00"}),
        join({"7", day(march(14)), "V-10000002", maria, "", "Z1A0000000", "0012345678", "", "", "01", "", "17.40",
              "0.00", "15.00", "16.00", "2.40", "0.00"}),
        join({"8", day(march(16)), "J-40000001-4", avila, "", "Z1A0000001", "0000000126", "", "", "01", "", "2.00",
              "2.00", "0.00", "0.00", "0.00", "0.00"}),
        join({"9", day(march(17)), "V-10000002", maria, "", "Z1A0000002", "0000000011", "", "NCG-01", "02", "",
              "-50.00", "0.00", "-43.10", "-16.00", "-6.90", "-5.00"}),
        join({"10", day(march(18)), "V-10000002", maria, "", "Z1A0000002", "0000000003", "ND-0002", "", "02", "",
              "10.80", "0.00", "10.00", "8.00", "0.80", "0.00"}),
        join({"11", day(march(19)), "J-40000001-4", avila, "", "Z1A0000001", "0000000124", "", "", "01", "", "34.40",
              "0.00", "30.00", "16.00", "4.40", "0.00"}),
    };
    EXPECT_EQ(rows(s, 10, 17), expected);
    EXPECT_EQ(screen.fileRequests().at(0).fileName, "Ventas del 01-03-2026 al 31-03-2026.xlsx");
}

// ---- the fiscal sales book (FiscalBook: booktest::FiscalBookFixture; NotWholeInMarch: FiscalBookCases.h)

TEST_F(FiscalBook, SplitsEachDocumentByClassAndRateInOrderOfPrinterAndVoucher) {
    const auto& s = build();
    const std::vector<std::string> titles = {"Comercial Telmaris", "Av. Bolívar Norte 12, Valencia",
                                             "RIF J-12345678-9", "Libro de Ventas", "Periodo: Marzo-2026", ""};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(text(s, r, 1), titles[r - 1]) << r;
    for (int r = 1; r <= 5; ++r) EXPECT_TRUE(s.cell(r, 1)->style.bold) << r;
    EXPECT_EQ(s.cell(6, 1), nullptr);
    EXPECT_EQ(s.cell(1, 1)->style.fontSize, 12);
    EXPECT_EQ(s.cell(5, 1)->style.fontSize, 10);
    EXPECT_EQ(row(s, 7, 15), "Fecha|Comp. fiscal|Caja|Modelo|Serial|Comp. Z|Razón social/Nombre apellido|RIF/C.I.|"
                             "Exentas|BI 16%|Alicuota 16%|BI 8%|Alicuota 8%|Base mas IVA|Total Ventas");
    EXPECT_EQ(s.cell(7, 1)->style.colorIndex, 34);
    EXPECT_EQ(s.cell(7, 1)->style.pattern, 0) << "this book's header has no fill pattern of its own";
    EXPECT_EQ(s.columnWidth(7), 40);
    EXPECT_EQ(rows(s, 9, 15), fiscalRows());
    EXPECT_EQ(s.cell(9, 9)->style.numberFormat, "###,###,##0.00");
    EXPECT_EQ(s.cell(19, 9)->style.numberFormat, "###,###,###,##0.00");
    EXPECT_EQ(s.cell(23, 3)->style.numberFormat, "###,###,###,##0.00");
    EXPECT_EQ(s.cell(9, 2)->style.numberFormat, "########");
    EXPECT_TRUE(std::find(s.merges().begin(), s.merges().end(), services::CellRange{21, 3, 22, 3}) !=
                s.merges().end());

    // three documents are not whole in the book, and the user is told which
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], NotWholeInMarch);
    EXPECT_EQ(screen.fileRequests().at(0).fileName, "Libro de ventas del 01-03-2026 al 31-03-2026.xlsx");
}

TEST_F(FiscalBook, TheWorkLinesStayUntilTheNextBookAndCarryTheDocumentsData) {
    common::DCT.ESTACION = "7";
    build();
    data::Access(TEMPLIBROVENTAS).Open();
    const auto lines = cattest::storedRows(TEMPLIBROVENTAS);
    data::Access(TEMPLIBROVENTAS).Close();
    ASSERT_EQ(lines.size(), 9u);
    const TEMPLIBROVENTAS_Record* ret = nullptr;
    const TEMPLIBROVENTAS_Record* credit = nullptr;
    for (const auto& l : lines) {
        if (l.TIPTRAN == "DEVxFAC") ret = &l;
        if (l.TIPTRAN == "N/CxFAC") credit = &l;
        EXPECT_EQ(l.TIPREG, 1);
        EXPECT_EQ(l.NRODOC_DESDE.str(), "0");
    }
    ASSERT_TRUE(ret && credit);
    EXPECT_EQ(ret->NRODOCAFE.str(), "A-0001");
    EXPECT_EQ(ret->TIPODOC, 2);
    EXPECT_EQ(ret->CONBASE_A.get(), booktest::dec("-100"));
    EXPECT_EQ(ret->CONBASEIVA_A.get(), booktest::dec("-116"));
    EXPECT_EQ(ret->MONTORETENCION.get(), booktest::dec("12"));
    EXPECT_EQ(ret->NROCAJA.str(), "04");
    EXPECT_EQ(ret->TIPOCLI.str(), "Contribuyente");
    EXPECT_EQ(credit->NRODOCAFE.str(), "0000000045");
    EXPECT_EQ(credit->NRODOC.str(), "0000000000");
    EXPECT_EQ(credit->COM_FISCAL_Z, 16);
    EXPECT_EQ(credit->CONBASEIVA_A.get(), booktest::dec("-116"));
    EXPECT_EQ(data::name("TEMPLIBROVENTAS").substr(data::name("TEMPLIBROVENTAS").size() - 3), "_E7")
        << "the station's own work table";

    // the next book empties the work table first, line by line, and shows how far it is
    build();
    const auto deleting = screen.history("", "?GLO:MENSAJE2");
    EXPECT_NE(std::find(deleting.begin(), deleting.end(), "Eliminando registros en tabla temporal...0000000123"),
              deleting.end());
    const auto processing = screen.history("", "?GLO:MENSAJE3");
    EXPECT_NE(std::find(processing.begin(), processing.end(), "Procesando...0012345678"), processing.end());
    data::Access(TEMPLIBROVENTAS).Open();
    EXPECT_EQ(cattest::storedRows(TEMPLIBROVENTAS).size(), 9u) << "the lines of this book only";
    data::Access(TEMPLIBROVENTAS).Close();
}

TEST_F(FiscalBook, TwoStationsKeepTheirWorkLinesApart) {
    common::DCT.ESTACION = "1";
    build();
    const std::string first = data::name("TEMPLIBROVENTAS");

    // another station starts its program and builds the book of one day
    data::setName("TEMPLIBROVENTAS", "");
    data::setName("TEMPLIBROVENTAS1", "");
    common::DCT.ESTACION = "2";
    GLO.FECHAHASTA = static_cast<std::int32_t>(march(3));
    build();
    const std::string second = data::name("TEMPLIBROVENTAS");
    EXPECT_NE(first, second);

    auto linesOf = [](const std::string& name) {
        data::setName("TEMPLIBROVENTAS", name);
        data::Access(TEMPLIBROVENTAS).Open();
        const auto n = cattest::storedRows(TEMPLIBROVENTAS).size();
        data::Access(TEMPLIBROVENTAS).Close();
        return n;
    };
    EXPECT_EQ(linesOf(first), 9u) << "the first station's lines are untouched";
    EXPECT_EQ(linesOf(second), 2u);
    EXPECT_EQ(rows(books_[1], 9, 2).size(), 2u + 8u) << "two rows, the totals and the summary";
}

// A build of the book takes only its own work lines, and removes only the lines of builds that are
// over: those of this program's earlier build, those without a build (an earlier version's) and
// those of a build begun more than a day ago. A line of another session's build of the station,
// under way now, stays and never reaches this book.
TEST_F(FiscalBook, ABuildTakesItsOwnLinesAndRemovesOnlyThoseOfBuildsThatAreOver) {
    common::DCT.ESTACION = "7";
    build();
    const auto began = [](long long secondsAgo) {
        const long long now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        char key[20];
        std::snprintf(key, sizeof key, "%08llX%011X", static_cast<unsigned long long>(now - secondsAgo), 0xABCDEu);
        return std::string(key);
    };
    const std::string other = began(60), old = began(2 * 24 * 3600);
    // lines of another session under way (the voucher of one of this book's own), of a build cut
    // off two days ago, and of no build
    const auto line = [](const char* voucher, const char* amount, std::string build) {
        return [=](TEMPLIBROVENTAS_Record& L) {
            L.TIPREG = 1;
            L.SERIALIMP = "Z1A0000001";
            L.NRODOC = voucher;
            L.CONBASE_A = booktest::dec(amount);
            L.NROCONTROLCOMPRA = build;
        };
    };
    cattest::addRows<TEMPLIBROVENTAS_Record>(
        TEMPLIBROVENTAS,
        {line("0000000124", "999", other), line("0000000500", "888", old), line("0000000501", "777", "")});
    const auto& s = build();
    EXPECT_EQ(rows(s, 9, 15), fiscalRows()) << "none of the other lines reaches the book";
    std::map<std::string, int> kept;
    for (const auto& l : cattest::storedRows(TEMPLIBROVENTAS)) ++kept[l.NROCONTROLCOMPRA.str()];
    ASSERT_EQ(kept.size(), 2u) << "this build's lines and the other session's line";
    EXPECT_EQ(kept[other], 1);
    for (const auto& [key, n] : kept) {
        if (key != other) {
            EXPECT_EQ(n, 9) << "this build's own lines";
        }
    }
}

TEST_F(FiscalBook, RatesAreExactDecimalsWhateverTheirSpelling) {
    setRates("16", "8.00");
    const auto& s = build();
    EXPECT_EQ(rows(s, 9, 15), fiscalRows());
    EXPECT_EQ(text(s, 7, 10), "BI 16%");
}

// ---- the product list

TEST_F(Books, TheProductListShowsEveryProductInCodeOrderWithoutADateCheck) {
    booktest::seedProducts();
    GLO.FECHADESDE = 0;
    GLO.FECHAHASTA = 0;
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Exportar a excel");
            EXPECT_EQ(w.control("?STRING1").text(), "Este proceso migra los productos a Excel");
        })
        .press("?BUTTON1")
        .choose(std::nullopt);
    catalogues::Excel_Inventario_Win();
    ASSERT_EQ(books_.size(), 1u);
    const auto& s = books_[0];
    EXPECT_EQ(text(s, 2, 1), "Inventario de Productos");
    EXPECT_EQ(row(s, 8, 15), "Codigo|Referencia|Descripcion|Costo actual|Costo Promedio|Precio 1|Uti. Precio 1|"
                             "Precio 2|Uti. Precio 2|Precio 3|Uti. Precio 3|Existencia|Existencia Ant.|% IVA|Exento");
    const std::vector<std::string> expected = {
        join({"0001", "00042", "Harina de maíz 1 kg", "1.10", "1.05", "1.50", "36.36", "1.40", "27.27", "1.30",
              "18.18", "13.88", "12.00", "0.00", "Si"}),
        join({"0002", "", "Aceite 1 l", "1234567.80", "1234567.80", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
              "-3.00", "0.00", "8.00", "No"}),
        join({"A-100", "SRV-1", "Servicio técnico", "20.00", "20.00", "40.00", "100.00", "0.00", "0.00", "0.00", "0.00",
              "0.00", "0.00", "16.00", "No"}),
    };
    EXPECT_EQ(rows(s, 10, 15), expected);
    EXPECT_EQ(std::get<core::Decimal>(s.cell(10, 12)->value), booktest::dec("13.875")) << "the stock of all warehouses";
    EXPECT_EQ(s.cell(10, 14)->style.numberFormat, "##0.00");
    EXPECT_EQ(s.columnWidth(1), 20);
    EXPECT_EQ(s.columnWidth(2), 25);
    EXPECT_EQ(s.columnWidth(3), 40);
    EXPECT_EQ(s.columnWidth(5), 40);
    EXPECT_EQ(screen.fileRequests().at(0).fileName.substr(0, 27), "Inventario de productos al ");
}

// ---- saving and opening

TEST_F(Books, AFailedSaveIsShownAndTheUserMayChooseAgain) {
    march2026();
    const auto nowhere = folder() / "no-existe" / "compras.xlsx";
    const auto path = folder() / "compras";
    screen.press("?BUTTON1").choose(nowhere.string()).choose(path.string());
    catalogues::ExcelCompras_Win();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Mensaje de Error: No se pudo guardar el libro en \"" + nowhere.string() +
                                 "\": No such file or directory.");
    ASSERT_EQ(screen.fileRequests().size(), 2u);
    EXPECT_EQ(screen.fileRequests()[1].fileName, "compras.xlsx");
    EXPECT_TRUE(std::filesystem::exists(folder() / "compras.xlsx")) << "the book's extension is added";
    EXPECT_EQ(opened(1), (std::vector<std::string>{(folder() / "compras.xlsx").string()}));
}

TEST_F(Books, ABookThatNoProgramCanOpenIsStillSavedAndTheUserIsTold) {
    std::filesystem::remove(folder() / "xdg-open");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder() / "nothing-here").c_str(), 1);
    march2026();
    const auto book = folder() / "ventas.xlsx";
    screen.press("?BUTTON1").choose(book.string());
    catalogues::ExcelVentas_Win();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(std::filesystem::exists(book));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Mensaje de Advertencia: El libro quedó guardado en \"" + book.string() +
                                 "\", pero no se pudo abrir: este equipo no tiene un programa para abrir documentos "
                                 "(xdg-open: no se encuentra).");
}

TEST_F(Books, AReadErrorSaysTheBookIsIncomplete) {
    booktest::seedParties();
    booktest::seedPurchases();
    march2026();
    {
        // one column of the documents can no longer be read: every read of a row fails
        auto db = data::sql::openSqlite((folder() / "calvento.sqlite").string());
        db->exec("ALTER TABLE DCHEADER RENAME COLUMN NROCOMRET TO NROCOMRET_OLD");
        db->exec("ALTER TABLE DCHEADER ADD COLUMN NROCOMRET TEXT AS (json('no es json')) VIRTUAL");
    }
    screen.press("?BUTTON1").choose(std::nullopt);
    catalogues::ExcelCompras_Win();
    ASSERT_EQ(books_.size(), 1u);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages().front().substr(0, 15), "Error al leer: ") << "the error itself, from the engine";
    EXPECT_EQ(messages().back(),
              "Mensaje de Advertencia: El libro quedó incompleto: un error de lectura detuvo la lectura de los "
              "documentos. No lo use como si estuviera completo.");
}

TEST_F(Books, TheFiveMenuItemsOpenTheirWindows) {
    catalogues::installCatalogueWindows();
    for (const char* name :
         {"ExcelCompras_Win", "ExcelLibroCompras_Win", "ExcelVentas_Win", "Excel_Libro_Ventas_Win", "Excel_Inventario_Win"}) {
        screen.press("?BUTTON2");
        services::call(name);
        ASSERT_FALSE(screen.opened().empty()) << name;
        EXPECT_EQ(screen.opened().back(), std::string(name) == "Excel_Inventario_Win" ? "Exportar a excel" : "Indique fechas")
            << name;
    }
    EXPECT_TRUE(messages().empty());
}

}  // namespace
