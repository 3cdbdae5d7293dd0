// The text files for the sister product, compared column by column with files laid out by hand
// from the layouts, over a small database that holds each case the layouts single out; and the
// ways an export must fail without leaving a file the sister product could read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "admin/catalogues/TextExports.h"
#include "admin/shell/MainFrame.h"
#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text1252.h"
#include "tests/admin/catalogues/TextExportsFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

using common::GLO;
using cattest::readBytes;
using cattest::writeBytes;
using core::Decimal;

// Parses a decimal text of the test data and dereferences the result unchecked, so each text
// passed here must be one that Decimal::parse accepts.
Decimal dec(const char* text) { return *Decimal::parse(text); }
// Turns a date into the day number the records store, so Doc rows and GLO.FECHADESDE/FECHAHASTA
// can be compared as plain integers.
std::int32_t day(int y, int m, int d) { return core::dateFromYmd(y, m, d); }

// The expected file: one line per line of the file, in UTF-8 and without trailing blanks.
std::vector<std::string> golden(const std::string& name) {
    // Built from the source folder, not the working directory, so the hand-laid files are found
    // wherever the runner starts the tests.
    const std::filesystem::path p = testsupport::sourceDir() / "tests" / "admin" / "catalogues" / "fixtures" / name;
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    // A missing file and an empty one both read as no lines; failing here keeps an absent fixture
    // from passing as an export that is meant to be empty.
    EXPECT_FALSE(out.empty()) << "missing or empty " << p;
    return out;
}

// The file's lines as the sister product reads them: every line exactly 400 bytes (one per
// column) ending in CR LF; given back in UTF-8 without trailing blanks.
std::vector<std::string> exportedLines(const std::filesystem::path& p) {
    // Read as raw bytes so CR LF and the single-byte characters reach the checks unchanged.
    const std::string bytes = readBytes(p);
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Each line is cut at the next CR LF; an empty file gives no lines, and any bytes after
        // the last CR LF fail once and end the loop.
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            // ADD_FAILURE lets the test go on, so the lines read so far are still compared with
            // the golden file.
            ADD_FAILURE() << "line " << out.size() + 1 << " does not end in CR LF";
            break;
        }
        const std::string line = bytes.substr(at, end - at);
        // Width is measured before conversion, on the file's single-byte text: "Peña" takes 4 of
        // the 400 bytes but 5 bytes in UTF-8, so the count cannot be taken after toUtf8.
        EXPECT_EQ(line.size(), 400u) << "line " << out.size() + 1 << ": " << core::toUtf8(line);
        // A lone LF inside the 400 bytes would split the line for a reader that stops at LF, so it
        // is flagged even when the length is right.
        EXPECT_EQ(line.find('\n'), std::string::npos) << "line " << out.size() + 1;
        // Converted and clipped only after the width checks, so golden lines can be kept in UTF-8
        // without their padding.
        out.push_back(std::string(core::clipUtf8(core::toUtf8(line))));
        // Skips the two bytes of CR LF; with 400-byte lines each step moves 402 bytes.
        at = end + 2;
    }
    return out;
}

// A size difference is reported once, then only the shared prefix is compared, so a short file
// never causes a read past either vector.
void expectLines(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
    EXPECT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

// Files of the folder whose name starts with `prefix` (the export's own and any work file).
std::vector<std::string> filesStarting(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets the result be compared with a fixed vector.
    std::sort(out.begin(), out.end());
    return out;
}

// One open item, filled positionally by the docs table: the fields up to total have no default and
// must be given, and each amount after them defaults to "0", so a row that stops after cash leaves
// all the rest at zero.
struct Doc {
    const char* control;
    int side;
    const char* type;
    const char* party;
    const char* number;
    // Day numbers from day(); 0 is kept as a real value and used once as an issue date.
    std::int32_t issued, due;
    const char* balance;
    const char* total;
    const char* cash = "0";
    const char* cheques = "0";
    const char* cards = "0";
    const char* other1 = "0";
    const char* other2 = "0";
    const char* pa = "0";
    const char* vat = "0";
    const char* vatWithheld = "0";
    const char* incomeWithheld = "0";
    const char* discount1 = "0";
    const char* discount2 = "0";
};

// Adds the shared database to the export fixture; folder() is the program folder set in SetUp,
// where the export, its log and any work file land.
class TextExports : public cattest::TextExportTest {
protected:
    // The database both expected files were laid out over.
    void fillDatabase() {
        // Departments are added out of code order, D02 before D01.
        cattest::addRows<DepartML_Record>(DepartML, {
            [](auto& r) { r.CODIGO = "D02"; r.NOMBRE = "Electricidad"; },
            [](auto& r) { r.CODIGO = "D01"; r.NOMBRE = "Ferretería"; },
        });
        cattest::addRows<Grupos_Record>(Grupos, {
            [](auto& r) { r.GRUPOINV = "PINTURAS"; },
            [](auto& r) { r.GRUPOINV = "HERRAMIENTAS"; },
            [](auto& r) { r.GRUPOINV = "HERRAMIENTAS ELECTR"; },
        });
        cattest::addRows<Lineas_Record>(Lineas, {
            [](auto& r) { r.LINEAINV = "MANUALES"; },
            [](auto& r) { r.LINEAINV = "ELECTRICAS"; },
        });
        // Returns a row filler instead of a row, so the five parties below read one per line;
        // capturing by value keeps each filler valid after party returns.
        auto party = [](int side, const char* code, const char* name, const char* address, const char* phone,
                        const char* rif, int price, int credit) {
            return [=](ProCliML_Record& r) {
                r.TIPREG = static_cast<std::uint8_t>(side);
                r.CODIGO = code;
                r.NOMBRE = name;
                r.DIRECC1 = address;
                r.NUMTEL = phone;
                r.RIF = rif;
                r.PRECIO = static_cast<std::uint8_t>(price);
                r.PERCREDITO = static_cast<std::uint8_t>(credit);
            };
        };
        // The 16-character supplier code and the 23-character RIF are the values the cut log later
        // expects to find shortened.
        cattest::addRows<ProCliML_Record>(ProCliML, {
            party(1, "C002", "  Ana Pérez", "  Urb. El Bosque", "0416-7654321", "V-87654321", 12, 0),
            party(0, "P001", "Distribuidora Peña C.A.", "Av. Principal, Caracas", "0212-5551234", "J-30000001-0", 3, 1),
            party(1, "..........", "Comercial Telmaris", "Centro", "0212-0000000", "J-12345678-9", 1, 0),
            party(0, "PROV-LARGO-00016", "Suministros del Este, una razón social muy larga", "Zona Industrial Norte",
                  "0241-8880000", "J-123456789012345678901", 1, 0),
            party(1, "C001", "José Muñoz", "Calle 5 Nº 10", "0414-1234567", "V-12345678", 2, 1),
        });
        // Braces fill Doc in declaration order, the tenth value being cash, then cheques, cards,
        // other1, other2, pa, vat, vatWithheld, incomeWithheld, discount1, discount2; the first
        // row thus has six zero amounts, vat "206.90", vatWithheld "155.18" and incomeWithheld
        // "15.00".
        const std::vector<Doc> docs = {
            {"0000000001", 0, "FAC", "P001", "F-100", day(2024, 3, 5), day(2024, 4, 4), "1234.50", "1500.00", "0",
             "0", "0", "0", "0", "0", "206.90", "155.18", "15.00"},
            {"0000000002", 0, "FAC", "P001", "F-101", day(2024, 3, 1), day(2024, 3, 31), "0", "300.00", "300.00",
             "0", "0", "0", "0", "0", "41.38"},
            {"0000000003", 0, "ANT", "P001", "ANT-7", day(2024, 3, 1), day(2024, 3, 1), "100.00", "100.00", "100.00"},
            {"0000000004", 0, "N/CxP/A", "PROV-LARGO-00016", "NC-55", 0, day(2024, 5, 1), "-250.75", "250.75"},
            {"0000000005", 0, "GIRO", "P001", "G-1/3", day(2024, 2, 1), day(2024, 5, 1), "1000000000.00",
             "1000000000.00"},
            {"0000000010", 1, "FAC", "C001", "A-0001", day(2024, 3, 1), day(2024, 3, 31), "580.00", "580.00",
             "100.00", "200.00", "50.00", "10.00", "20.50", "0", "80.00", "60.00", "5.00", "3.00", "2.00"},
            {"0000000011", 1, "N/D", "C002", "ND-9", day(2024, 3, 15), day(2024, 4, 15), "45.10", "45.10"},
            {"0000000012", 1, "N/C", "C001", "NC-3", day(2024, 3, 16), day(2024, 3, 16), "0", "15.00"},
            {"0000000013", 1, "FAC", "..........", "A-0002", day(2024, 3, 20), day(2024, 3, 20), "99.00", "99.00",
             "0", "0", "0", "0", "0", "0", "13.66"},
            {"0000000014", 1, "FAC", "C002", "A-0003", day(2024, 3, 31), day(2024, 4, 30), "10.00",
             "1234567890.12", "0", "0", "0", "0", "0", "999999.99"},
            {"0000000015", 1, "FAC", "C001", "A-0004", day(2024, 4, 1), day(2024, 5, 1), "20.00", "20.00"},
            {"0000000016", 1, "N/C", "C002", "NC-4", day(2024, 3, 5), day(2024, 3, 5), "-12.00", "12.00"},
        };
        std::vector<std::function<void(CpdocuML_Record&)>> rows;
        for (const Doc& d : docs) {
            // Each filler copies its Doc, since d is the loop variable and is gone when addRows
            // runs the filler; the Doc itself only points at string literals.
            rows.push_back([d](CpdocuML_Record& r) {
                r.CONTROL = d.control;
                r.TIPREG = static_cast<std::uint8_t>(d.side);
                r.TIPTRAN = d.type;
                r.CODIGO = d.party;
                r.NUMREF = d.number;
                r.FECEMIS = d.issued;
                r.FECVENC = d.due;
                // Every amount passes through dec, so a text the parser rejects would stop the
                // fill here rather than inside the export.
                r.MONTOSAL = dec(d.balance);
                r.MONTOTOT = dec(d.total);
                r.MONTOEFE = dec(d.cash);
                r.MONTOCHE = dec(d.cheques);
                r.MONTOTAR = dec(d.cards);
                r.MONTOINSTRU1 = dec(d.other1);
                r.MONTOINSTRU2 = dec(d.other2);
                r.MONTOPA = dec(d.pa);
                r.MONTOIMP = dec(d.vat);
                r.MONTORETIMP = dec(d.vatWithheld);
                r.MONTORET = dec(d.incomeWithheld);
                r.MONTODES = dec(d.discount1);
                r.MONTODESCUENTO = dec(d.discount2);
            });
        }
        cattest::addRows<CpdocuML_Record>(CpdocuML, rows);
        // Products are added out of code order and carry edge values: a price of 99999999.99, a
        // negative price, a negative stock, a stock with three decimals, a composite product and
        // two that use serials.
        cattest::addRows<InventML_Record>(InventML, {
            [](auto& r) {
                r.CODPRO = "B001"; r.CODIGO = "D02"; r.GRUPOINV = "HERRAMIENTAS ELECTR"; r.LINEAINV = "ELECTRICAS";
                r.DESCRIP1 = "Taladro percutor 750 W con maletín y brocas surtidas";
                r.DESCRIP2 = "Garantía 1 año"; r.DESCRIP3 = "Importado";
                r.COSTOPRO = dec("1234567.89"); r.PRECIO1 = dec("99999999.99"); r.PRECIO3 = dec("-5.50");
                r.EXENTO = 1; r.EXISTENCIA = dec("-3.000"); r.USASERIAL = 1;
            },
            [](auto& r) {
                r.CODPRO = "A003"; r.CODIGO = "D02"; r.DESCRIP1 = "Servicio de instalación"; r.TIPINV = 1;
                r.PRECIO1 = dec("30"); r.IMPPOR = dec("16");
            },
            [](auto& r) {
                r.CODPRO = "A001"; r.CODIGO = "D01"; r.GRUPOINV = "HERRAMIENTAS"; r.LINEAINV = "MANUALES";
                r.DESCRIP1 = "Martillo de uña 16 oz"; r.DESCRIP2 = "Mango de madera";
                r.COSTOPRO = dec("12.34"); r.PRECIO1 = dec("20"); r.PRECIO2 = dec("18.50"); r.PRECIO3 = dec("17");
                r.IMPPOR = dec("16"); r.EXISTENCIA = dec("10.500"); r.EXISTENCIA2 = dec("2.254");
            },
            [](auto& r) {
                r.CODPRO = "A002"; r.CODIGO = "D01"; r.GRUPOINV = "HERRAMIENTAS"; r.LINEAINV = "MANUALES";
                r.DESCRIP1 = "Juego de llaves (kit)"; r.PROCOMPUESTO = 1; r.USASERIAL = 1;
                r.COSTOPRO = dec("50"); r.PRECIO1 = dec("80"); r.EXISTENCIA = dec("1");
            },
        });
        // All three serials share CODIGO "01"; the 22-character serial of A002 is the one the cut
        // log reports in section 11.
        cattest::addRows<Seriales_Record>(Seriales, {
            [](auto& r) { r.CODIGO = "01"; r.CODPRO = "B001"; r.SERIAL = "TX-778899"; },
            [](auto& r) { r.CODIGO = "01"; r.CODPRO = "A002"; r.SERIAL = "SN-0002-EXTRA-LARGO-99"; },
            [](auto& r) { r.CODIGO = "01"; r.CODPRO = "A002"; r.SERIAL = "SN-0001"; },
        });
    }

    // readBytes gives an empty string when the log does not exist.
    std::string logText() const { return readBytes(folder() / "Calvento.log"); }
};

// ---- The two files, column by column

TEST_F(TextExports, TheMasterDataFileLaysOutEverySectionColumnByColumn) {
    fillDatabase();
    // A 5000-byte file of 'x' without CR LF: if the export wrote over it without truncating, the
    // leftover tail would fail exportedLines as a line of wrong length or without CR LF.
    writeBytes(adminFile(), std::string(5000, 'x'));  // an earlier, longer file
    // 0 is what each successful export in these tests returns.
    EXPECT_EQ(catalogues::GeneraTextoAdmin(), 0);

    // Every section in order; the own company, zero balances, types outside the open items,
    // services and composite products left out; the 16-character supplier code and the long RIF
    // cut in 06 but whole in 08; an issue date 0 blank; "ñ" and "é" one column each.
    expectLines(exportedLines(adminFile()), golden("ADMIN_VIREO.golden"));
    // Only the export remains; no work file is left beside it.
    EXPECT_EQ(filesStarting(folder(), "ADMIN_VIREO"), std::vector<std::string>{"ADMIN_VIREO.TXT"});

    // The success notice is the only message: the cut notice is joined to it after a "|" instead
    // of being shown on its own.
    ASSERT_EQ(screen.messages().size(), 1u);
    const auto& m = screen.messages()[0].message;
    EXPECT_EQ(m.caption, "Mensaje al usuario");
    EXPECT_EQ(m.icon, core::Icon::Exclamation);
    EXPECT_EQ(m.text, "Se ha generado en archivo de texto de nombre ADMIN_VIREO.TXT, en la ruta " +
                          folder().string() + "|Se recortaron 4 códigos o RIF al ancho de su columna; el detalle está en " +
                          (folder() / "Calvento.log").string() + ".");
    const std::string log = logText();
    // The header carries the run's date and time; the hour pattern allows a leading blank for a
    // one-digit hour.
    EXPECT_TRUE(std::regex_search(log, std::regex("^=== ADMIN_VIREO.TXT [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9 ]{2}:[0-9]{2}:[0-9]{2}: "
                                                  "códigos recortados al ancho de su columna ===\n")))
        << log;
    // Four cuts, matching "Se recortaron 4": the code goes from 16 to 15 characters, the RIF from
    // 23 to 20, the group from 19 to 15 and the serial from 22 to 15.
    for (const char* cut : {"sección 06 | registro PROV-LARGO-00016 | PRO:CODIGO | «PROV-LARGO-00016» quedó «PROV-LARGO-0001»",
                            "sección 06 | registro PROV-LARGO-00016 | PRO:RIF | «J-123456789012345678901» quedó «J-123456789012345678»",
                            "sección 10 | registro B001 | INV:GRUPOINV | «HERRAMIENTAS ELECTR» quedó «HERRAMIENTAS EL»",
                            "sección 11 | registro A002 | SER:SERIAL | «SN-0002-EXTRA-LARGO-99» quedó «SN-0002-EXTRA-L»"})
        EXPECT_NE(log.find(cut), std::string::npos) << cut << "\n" << log;

    // The wait window showed while the file was written.
    EXPECT_EQ(screen.history("", "?GLO:MENSAJE"), std::vector<std::string>{"Un momento por favor procesando datos"});
    EXPECT_EQ(screen.history("", "?GLO:MENSAJE2"),
              std::vector<std::string>{"Este proceso puede demorar..no ejecute otra tarea en esta maquina.."});

    // A second run replaces the first file whole.
    cattest::addRows<DepartML_Record>(DepartML, {[](auto& r) { r.CODIGO = "D03"; r.NOMBRE = "Plomería"; }});
    EXPECT_EQ(catalogues::GeneraTextoAdmin(), 0);
    std::vector<std::string> expected = golden("ADMIN_VIREO.golden");
    ASSERT_GT(expected.size(), 5u);
    // Index 5 is the sixth golden line; the expectation relies on the new department's row landing
    // right there.
    expected.insert(expected.begin() + 5, "01 D03             Plomería");
    expectLines(exportedLines(adminFile()), expected);
    EXPECT_EQ(filesStarting(folder(), "ADMIN_VIREO"), std::vector<std::string>{"ADMIN_VIREO.TXT"});
}

// The log of the cut codes is appended to, never through a symbolic link planted in its place: the
// file the link points at is left as it was, and the message says why the detail was not written.
TEST_F(TextExports, ALinkPlantedInPlaceOfTheLogIsNeverWrittenThrough) {
    fillDatabase();
    writeBytes(folder() / "ajeno.txt", "de otro\n");
    // The log's name now points at another file; the export must still succeed and leave that
    // file's bytes as they were.
    std::filesystem::create_symlink(folder() / "ajeno.txt", folder() / "Calvento.log");
    EXPECT_EQ(catalogues::GeneraTextoAdmin(), 0);
    EXPECT_EQ("de otro\n", readBytes(folder() / "ajeno.txt"));
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "Se ha generado en archivo de texto de nombre ADMIN_VIREO.TXT, en la ruta " + folder().string() +
                  "|Se recortaron 4 códigos o RIF al ancho de su columna; no se pudo escribir el detalle en " +
                  (folder() / "Calvento.log").string() + ": es un enlace simbólico, y no se escribe a través de un enlace.");
}

TEST_F(TextExports, TheAccountingFileCarriesTheInvoicesOfTheRangeAndTheOwnCompany) {
    fillDatabase();
    // The date window's answers are queued before the call: both dates typed, then ?BUTTON1
    // accepts; the export opens the window and consumes them.
    screen.type("?GLO:FECHADESDE", "01/03/2024").type("?GLO:FECHAHASTA", "31/03/2024").press("?BUTTON1");
    EXPECT_EQ(catalogues::GeneraTextoContab(), 0);

    // Invoices of each side only, from the first day of the range to its last; the own company in
    // 06/07 and its invoice in 09; the amounts under their captions.
    expectLines(exportedLines(contabFile()), golden("CONTAB_VIREO.golden"));
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "Se ha generado en archivo de texto de nombre CONTAB_VIREO.TXT, en la ruta " + folder().string() +
                  "|Se recortaron 4 códigos o RIF al ancho de su columna; el detalle está en " +
                  (folder() / "Calvento.log").string() + ".");
    // After the export the typed dates remain in the globals as day numbers.
    EXPECT_EQ(GLO.FECHADESDE, day(2024, 3, 1));
    EXPECT_EQ(GLO.FECHAHASTA, day(2024, 3, 31));
}

// With no rows each section still gets its ruler lines, the golden lines that start with "!".
TEST_F(TextExports, AnEmptyDatabaseGivesEverySectionItsRulersAndNoCutNotice) {
    EXPECT_EQ(catalogues::GeneraTextoAdmin(), 0);
    std::vector<std::string> rulersOnly;
    for (const std::string& l : golden("ADMIN_VIREO.golden"))
        if (l.rfind("!", 0) == 0) rulersOnly.push_back(l);
    expectLines(exportedLines(adminFile()), rulersOnly);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "Se ha generado en archivo de texto de nombre ADMIN_VIREO.TXT, en la ruta " + folder().string());
    // Nothing was cut, so no log is created at all and the notice has no "|" part.
    EXPECT_FALSE(std::filesystem::exists(folder() / "Calvento.log"));
}

// ---- Failures leave no file the sister product could read

TEST_F(TextExports, AnAmountTooWideForItsPictureStopsTheExportAndLeavesNoFile) {
    // A product cost of 16 characters in "n14.2"; then, written before it, a balance of 19
    // characters in "n18.2". Each run stops at the first amount that does not fit.
    cattest::addRows<InventML_Record>(InventML, {[](auto& r) {
        r.CODPRO = "CARO";
        r.COSTOPRO = dec("1000000000.00");
    }});
    // Each entry is the position the refusal must name, used both as the trace and inside the
    // expected message.
    const std::vector<std::string> refused = {
        "Sección 10, registro CARO, campo INV:COSTOPRO: 1000000000",
        "Sección 09, registro FAC A-9 (C001), campo CPD:MONTOSAL: -100000000000",
    };
    for (const std::string& where : refused) {
        // Only the second pass adds the oversized balance; the first pass's product stays, but
        // section 09 is written before section 10, so this run stops at the balance.
        if (where.rfind("Sección 09", 0) == 0) {
            cattest::addRows<CpdocuML_Record>(CpdocuML, {[](auto& r) {
                r.CONTROL = "9"; r.TIPREG = 1; r.TIPTRAN = "FAC"; r.CODIGO = "C001"; r.NUMREF = "A-9";
                r.MONTOSAL = dec("-100000000000.00");
            }});
        }
        const std::size_t before = screen.messages().size();
        // 5 is what a refused or failed export returns in these tests, against 0 on success.
        EXPECT_EQ(catalogues::GeneraTextoAdmin(), 5) << where;
        // No export existed before, so nothing with that prefix may remain: neither a partial file
        // nor a work file.
        EXPECT_TRUE(filesStarting(folder(), "ADMIN_VIREO").empty()) << where;
        ASSERT_EQ(screen.messages().size(), before + 1);
        const auto& m = screen.messages().back().message;
        EXPECT_EQ(m.caption, "Mensaje de Error");
        EXPECT_EQ(m.icon, core::Icon::Hand);
        EXPECT_EQ(m.text, "Error: el monto no cabe en su columna del archivo de texto.|" + where +
                              "|El proceso se cancelará");
    }
}

TEST_F(TextExports, AWriteThatFailsHalfWayRemovesItsFileAndKeepsTheEarlierOne) {
    fillDatabase();
    // An earlier file whose bytes must survive the failed run.
    writeBytes(adminFile(), "anterior\r\n");
    // The file may not grow past 4 KB: the first block of lines fails half written.
    struct sigaction ignore {}, previous {};
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, the
    // write just fails with an error the export can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // 4096 bytes hold ten whole 402-byte lines (4096 / 402 ≈ 10.2), so the database above can
    // never be written in full.
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    const long level = catalogues::GeneraTextoAdmin();
    // Limit and handler are put back right after the call, before any assertion, so gtest's own
    // output and later tests are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(level, 5);
    // The earlier file is unchanged, so the export never wrote into it directly.
    EXPECT_EQ(readBytes(adminFile()), "anterior\r\n");
    // Whatever file the failed run wrote into has been removed again.
    EXPECT_EQ(filesStarting(folder(), "ADMIN_VIREO"), std::vector<std::string>{"ADMIN_VIREO.TXT"});
    ASSERT_EQ(screen.messages().size(), 1u);
    const std::string text = screen.messages()[0].message.text;
    // Only the start and end of the text are fixed, since the middle carries the system's error
    // text.
    EXPECT_EQ(text.rfind("Error: Grabando el archivo de texto ADMIN_VIREO.TXT. Error: ", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - std::string("|El proceso se cancelará").size()), "|El proceso se cancelará");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Error");
}

// The work file's name cannot be guessed: a link planted beside the export under a name the
// program could pick leads nowhere, and the file it points to stays as it was.
TEST_F(TextExports, ALinkPlantedBesideTheFileIsNeverWrittenThrough) {
    const auto victim = folder() / "ajeno.txt";
    writeBytes(victim, "ajeno\n");
    auto planted = adminFile();
    // The name is ADMIN_VIREO.TXT.tmp followed by this process's id, and the link points at the
    // other file.
    planted += ".tmp" + std::to_string(::getpid());
    std::filesystem::create_symlink(victim, planted);
    EXPECT_EQ(catalogues::GeneraTextoAdmin(), 0);
    EXPECT_EQ(readBytes(victim), "ajeno\n");
    // The planted link is neither followed nor replaced, and the export is a regular file, not a
    // link.
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    EXPECT_FALSE(std::filesystem::is_symlink(adminFile()));
    EXPECT_FALSE(exportedLines(adminFile()).empty()) << "the export itself is written";
    // Exactly these two names remain, so no other work file was left behind.
    EXPECT_EQ(filesStarting(folder(), "ADMIN_VIREO"),
              (std::vector<std::string>{"ADMIN_VIREO.TXT", planted.filename().string()}));
}

// Runs the file work of a test as a user without rights on a folder made read-only (root passes
// any folder's permissions, so as root only the checks of file access change identity).
class ReadOnlyFolder {
public:
    // chmod runs before the identity switch: changing a mode needs the owner's or root's
    // file-system identity, which the process gives up once setfsuid has run.
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        ::chmod(folder_.c_str(), 0555);
        if (::geteuid() == 0) {
            // setfsuid returns the previous identity, kept so the destructor can restore it.
            previous_ = ::setfsuid(65534);
            switched_ = true;
        }
    }
    // The identity is restored first, so the chmod back to 0755 still has the right to change the
    // mode and the fixture can later remove the folder.
    ~ReadOnlyFolder() {
        if (switched_) ::setfsuid(previous_);
        ::chmod(folder_.c_str(), 0755);
    }

private:
    std::filesystem::path folder_;
    // Meaningful only when switched_ is set, that is, when the process ran as root.
    int previous_ = 0;
    bool switched_ = false;
};

TEST_F(TextExports, AReadOnlyFolderIsReportedAndTheTransferIsNotStarted) {
    seedCompany();
    addUser("ADMIN", "clave1");
    common::DCT.PAISINSTALACION = "58";
    writeBytes(adminFile(), "anterior\r\n");
    // Kept in a pointer so the folder turns read-only only once the frame is showing, after
    // startup has done its own file work, and turns back from inside the script.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    screen
        .inspect([&](ui::Window& w) {
            readOnly = std::make_unique<ReadOnlyFolder>(folder());
            w.post(ui::EVENT::Accepted, 128);
        })
        .yes()  // FASE I: generate the file
        .inspect([&](ui::Window&) { readOnly.reset(); })
        .press("?EXIT");
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    // Resets again in case the script ended early; resetting an empty pointer does nothing.
    readOnly.reset();

    // Only the question and the error: the Phase II question that follows a written file is never
    // asked.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de Confirmación: FASE I ¿Desea generar el texto para exportación al sistema "
                              "Vireo Enterprise©.?",
                              "Mensaje de Error: Error: Creando Archivo de Texto. Error : Acceso denegado",
                          }))
        << "no Phase II question after a file that was not written";
    // The earlier file survives the refused write.
    EXPECT_EQ(readBytes(adminFile()), "anterior\r\n");
}

// ---- The frame's questions

TEST_F(TextExports, TheFramesExportQuestionsDefaultToNo) {
    // The three frame tests prepare the company, a user and DCT.PAISINSTALACION the same way, then
    // run the frame with that user's handover.
    seedCompany();
    addUser("ADMIN", "clave1");
    common::DCT.PAISINSTALACION = "58";
    // Each inspect posts to the frame window as it next shows; 128 leads to the two-phase
    // questions and 129 to the accounting question.
    screen.inspect([](ui::Window& w) { w.post(ui::EVENT::Accepted, 128); })
        .yes()   // FASE I: the file is written, then the notice
        .no()    // Fase II: no transfer
        .inspect([](ui::Window& w) { w.post(ui::EVENT::Accepted, 128); })
        .no()    // FASE I: no file; Fase II is asked alone
        .no()
        .inspect([](ui::Window& w) { w.post(ui::EVENT::Accepted, 129); })
        .no()    // no accounting file
        .press("?EXIT");
    // The frame runs until ?EXIT, answering each dialog from the queue in order.
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});

    const std::string phase1 = "FASE I ¿Desea generar el texto para exportación al sistema Vireo Enterprise©.?";
    const std::string phase2 =
        "Fase II ¿Desea ejecutar el proceso de transferencia de datos al sistema Vireo Enterprise©.?";
    const std::string contab = "¿Desea generar el texto para contabilización al sistema Vireo Enterprise©.?";
    std::vector<std::string> asked;
    for (const auto& s : screen.messages()) {
        // Notices with a single button, such as the one after the first Yes, are not questions and
        // are skipped.
        if (s.message.buttons.size() < 2) continue;
        asked.push_back(s.message.text);
        EXPECT_EQ(s.message.caption, "Mensaje de Confirmación") << s.message.text;
        EXPECT_EQ(s.message.icon, core::Icon::Question) << s.message.text;
        EXPECT_EQ(s.message.buttons, (std::vector<std::string>{core::ButtonYes, core::ButtonNo})) << s.message.text;
        // defaultButton 2 is the second button, No, so pressing Enter on any of these questions
        // declines.
        EXPECT_EQ(s.message.defaultButton, 2) << s.message.text;
    }
    EXPECT_EQ(asked, (std::vector<std::string>{phase1, phase2, phase1, phase2, contab}));
    EXPECT_TRUE(std::filesystem::exists(adminFile())) << "the first Yes wrote the file";
    // The accounting question was answered No, so no accounting file may exist.
    EXPECT_FALSE(std::filesystem::exists(contabFile()));
}

TEST_F(TextExports, TheAccountingItemStopsWhenTheDatesAreCancelled) {
    seedCompany();
    addUser("ADMIN", "clave1");
    common::DCT.PAISINSTALACION = "58";
    writeBytes(contabFile(), "anterior\r\n");
    // Yes opens the date window; the dates are typed, then ?BUTTON2 closes it without accepting
    // them.
    screen.inspect([](ui::Window& w) { w.post(ui::EVENT::Accepted, 129); })
        .yes()
        .type("?GLO:FECHADESDE", "01/03/2024")
        .type("?GLO:FECHAHASTA", "31/03/2024")
        .press("?BUTTON2")  // &Cancelar
        .press("?EXIT");
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    // Cancelling leaves the earlier accounting file as it was.
    EXPECT_EQ(readBytes(contabFile()), "anterior\r\n");
    // The question is the only message: cancelling the dates reports nothing further.
    EXPECT_EQ(screen.messages().size(), 1u) << "the question only";
}

}  // namespace
