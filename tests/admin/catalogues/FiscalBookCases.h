// The fiscal sales book's checks, the same on every database: every rate missing or wrong is named
// in one message and a reduced rate of 0 is allowed; a document whose amounts all stay 0 in the
// book is named with the documents that are not whole. The includer names the fixture FiscalBook
// (booktest::FiscalBookFixture).

#include <string>
#include <vector>

#include "admin/catalogues/CatalogueWindows.h"
#include "tests/admin/catalogues/BookFixture.h"

namespace {

using booktest::fiscalRows;
using booktest::march;

// The warning of the fixture's March: three documents are not whole in the book.
const std::string NotWholeInMarch =
    "Mensaje de Advertencia: Estos documentos no están completos en el libro de ventas:"
    "|N/D ND-0001 del 12/03/2026 (cliente C003): el tipo de cliente \"Mayorista\" no es Contribuyente ni "
    "Consumidor Final"
    "|FAC A-0007 del 13/03/2026 (cliente C009): el cliente no existe"
    "|FAC A-0013 del 19/03/2026 (cliente C001): tiene líneas a una alícuota que no es 0, 16 ni 8";

// The general rate must be given before the book is made; the reduced rate may be 0 (a company
// without one), and its columns then stay 0. Every rate that is missing or wrong is named in one
// message, with the window, tab and field where it is set.
TEST_F(FiscalBook, EveryMissingRateIsNamedInOneMessageAndAReducedRateOfZeroIsAllowed) {
    struct Case {
        const char* a;
        const char* b;
        std::vector<std::string> problems;  // empty: the book is made
    };
    const std::string A = "la alícuota general (campo \"-A (Normal):\")", B = "la alícuota reducida (campo \"-B\")";
    const Case table[] = {
        {nullptr, nullptr, {A + " no está indicada"}},
        {"0.00", "0", {A + " es cero"}},
        {"ocho", "-8", {A + " no es un número (\"ocho\")", B + " es negativa (-8)"}},
        {"16", "ocho", {B + " no es un número (\"ocho\")"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(none)") + " / " + (c.b ? c.b : "(none)"));
        setRates(c.a, c.b);
        const std::size_t before = screen.messages().size();
        screen.press("?BUTTON1")
            .inspect([](ui::Window& w) {
                EXPECT_EQ(w.title(), "Indique fechas") << "the window stays open";
                EXPECT_EQ(w.focus(), w.feq("?GLO:FECHADESDE"));
            })
            .press("?BUTTON2");
        catalogues::Excel_Libro_Ventas_Win();
        ASSERT_EQ(screen.messages().size(), before + 1) << "one message for every rate";
        std::string expected = "No se puede generar el libro de ventas:";
        for (const auto& p : c.problems) expected += "|" + p + ".";
        expected += c.problems.size() > 1 ? "|Indíquelas" : "|Indíquela";
        expected += " en \"Parámetros generales\", pestaña \"Impuestos\".";
        EXPECT_EQ(screen.messages().back().message.text, expected);
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje de Advertencia");
    }
    EXPECT_TRUE(books_.empty());

    // no reduced rate: the book is made, its rate-B columns stay 0
    setRates("16", nullptr);
    const auto& s = build();
    EXPECT_EQ(text(s, 7, 12), "BI 0%");
    EXPECT_EQ(text(s, 7, 13), "Alicuota 0%");
    int r = 9;
    for (; r < 40 && text(s, r, 1) != "Totales:"; ++r)
        if (!text(s, r, 1).empty()) {
            EXPECT_EQ(text(s, r, 12), "0.00") << "row " << r << ": the rate-B base";
            EXPECT_EQ(text(s, r, 13), "0.00") << "row " << r << ": the rate-B tax";
        }
    ASSERT_EQ(text(s, r, 1), "Totales:");
    EXPECT_GT(r, 11) << "the book has its rows";
    EXPECT_EQ(text(s, r, 9), "25.00") << "exempt as before";
    EXPECT_EQ(text(s, r, 12), "0.00");
    EXPECT_EQ(text(s, r, 13), "0.00");
}

// A document of the range whose amounts all stay 0 in the book (an invoice without lines, a debit
// note at rate 0 without its exempt amount) is not in the book: it is named with the documents that
// are not whole, never left out without a word. One whose total is 0 loses nothing and is not named.
TEST_F(FiscalBook, ADocumentWhoseAmountsAllStayZeroIsNamedAmongThoseNotWhole) {
    booktest::addDocs({
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(20), .CONTROL = "V00120", .CODIGO = "C001", .NUMREF = "A-0020",
         .NOMBRE = "Inversiones Ávila, C.A.", .MONTOTOT = "116.00", .BASEIMPONIBLEIVA = "100.00", .PORIMP = "16.00",
         .MONTOIMP = "16.00", .SERIALIMP = "Z1A0000001", .COM_FISCAL = 130},
        {.TIPREG = 1, .TIPTRAN = "N/D", .FECEMIS = march(21), .CONTROL = "V00121", .CODIGO = "C002", .NUMREF = "ND-0003",
         .NOMBRE = "María Pérez", .MONTOTOT = "50.00", .SERIALIMP = "Z1A0000002", .COM_FISCAL = 13},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(22), .CONTROL = "V00122", .CODIGO = "C002", .NUMREF = "A-0022",
         .NOMBRE = "María Pérez", .SERIALIMP = "Z1A0000002", .COM_FISCAL = 14},
    });
    const auto& s = build();
    EXPECT_EQ(rows(s, 9, 15), fiscalRows()) << "the book itself is as before";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              NotWholeInMarch +
              "|FAC A-0020 del 20/03/2026 (cliente C001): no tiene líneas (su total es 116.00)"
              "|N/D ND-0003 del 21/03/2026 (cliente C002): ninguno de sus montos entra en el libro (su total es 50.00)");
}

}  // namespace
