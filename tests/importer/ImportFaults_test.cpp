// The legacy import when its file or the database is not what it should be: a second, different
// file; documents without dates; blank lines, rulers and unknown sections; control characters and
// the three kinds of line end; a file written as UTF-8; a margin too wide for its field; a batch
// the database does not commit; credit and debit notes on the side they lower; a product and a party
// another station changes while the import runs; links planted in place of its logs. Every line of
// the file is accounted for and every line not written is logged.
#include <algorithm>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "importer/Texts.h"
#include "platform/core/DateTime.h"
#include "tests/importer/support/ImportFixture.h"
#include "tests/support/FaultyConnection.h"

namespace sefrandel::testing {
namespace {

using ImportFaults = ImporterTest<OnSqlite>;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string summaryOf(const ui::HeadlessScreen& s) {
    for (const auto& m : s.messages())
        if (m.message.caption == "Resumen de la importación") return m.message.text;
    return {};
}

std::string department(const char* code) { return lineAt({{1, "04"}, {4, code}, {19, "Depto"}}); }
std::string product(const char* code, bool serials = false) {
    return lineAt({{1, "07"}, {4, code}, {19, "Producto"}, {144, "D1"}, {196, serials ? "Si" : "No"},
                   {271, amount14("10.00")}});
}
std::string stock(const char* code, const char* quantity) {
    return lineAt({{1, "08"}, {4, code}, {73, amount14(quantity)}});
}
std::string serial(const char* code, const char* number) { return lineAt({{1, "09"}, {4, code}, {20, number}}); }
std::string customer(const char* code, const char* name) { return lineAt({{1, "10"}, {4, code}, {19, name}}); }
std::string supplier(const char* code, const char* name) { return lineAt({{1, "11"}, {4, code}, {19, name}}); }
std::string document(const char* tag, const char* code, const char* type, const char* issued, const char* due,
                     const char* ref, const char* amount) {
    return lineAt({{1, tag}, {4, code}, {19, type}, {24, issued}, {34, due}, {44, ref}, {55, "Documento"},
                   {151, amount14(amount)}});
}

// ---------------------------------------------------------------------------------------------
// A second file that differs from the first: its documents are numbered after the first file's,
// the documents and serials the first brought are not added or counted again, and its stock lines
// already imported are only added again when the user says so.

TEST_F(ImportFaults, ASecondFileGoesOnNumberingAndCountsNothingTwiceUnlessTheUserSaysSo) {
    const std::vector<std::string> first = {department("D1"),
                                            product("P1"),
                                            product("P2", true),
                                            stock("P1", "5.00"),
                                            serial("P2", "SN-1"),
                                            customer("C1", "Cliente Uno"),
                                            document("12", "C1", "FAC", "01012024", "31012024", "F-1", "100.00")};
    writeLines("ADMIN.TXT", first);
    {
        ui::HeadlessScreen s;
        phaseII(s);
        s.closeWindow();
        ASSERT_EQ(0, runProgram(s));
    }
    // The same data with a customer renamed and one more document.
    std::vector<std::string> second = first;
    second[5] = customer("C1", "Cliente Uno S.A.");
    second.push_back(document("12", "C1", "FAC", "01022024", "28022024", "F-2", "50.00"));
    writeLines("ADMIN.TXT", second);
    ui::HeadlessScreen s;
    phaseII(s);
    s.no();  // its stock line was imported already: not now
    phaseII(s);
    s.yes();  // and now, knowingly
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    const auto asked = std::count_if(s.messages().begin(), s.messages().end(), [](const auto& m) {
        return contains(m.message.text, "El archivo ADMIN.TXT tiene 1 líneas de existencias que ya se importaron");
    });
    EXPECT_EQ(2, asked);
    std::vector<std::string> docs;
    for (const auto& d : rows(CpdocuML, "KEYCPD01")) docs.push_back(d.CONTROL.str() + " " + d.NUMREF.str());
    EXPECT_EQ((std::vector<std::string>{"IMP-1 F-1", "IMP-2 F-2"}), docs);
    const auto c1 = find(ProCliML, [](const ProCliML_Record& p) { return p.TIPREG == 1 && p.CODIGO.str() == "C1"; });
    ASSERT_TRUE(c1);
    EXPECT_EQ(dec("150"), c1->MONTODEB.get());
    const auto p1 = find(InventML, [](const InventML_Record& p) { return p.CODPRO.str() == "P1"; });
    const auto p2 = find(InventML, [](const InventML_Record& p) { return p.CODPRO.str() == "P2"; });
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(dec("10"), p1->EXISTENCIA.get());  // added twice: the user said so
    EXPECT_EQ(dec("1"), p2->EXISTENCIA.get());   // its one serial, counted once
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "Cuentas por cobrar: leídas 2, grabadas 1, ya existían 1")) << summary;
    EXPECT_TRUE(contains(summary, "Seriales sumados a la existencia: leídas 1, grabadas 0, ya existían 1")) << summary;
    EXPECT_TRUE(contains(logText(), "| Cuentas por cobrar | ya existe | el documento ya se importó como IMP-1 |"))
        << logText();
}

// ---------------------------------------------------------------------------------------------
// A document is told from those imported before by its party too: another customer's document
// with the same number, dates, amount and description is a document of its own.

TEST_F(ImportFaults, ADocumentOfAnotherPartyIsNotTakenForOneImportedBefore) {
    const std::vector<std::string> first = {customer("C1", "Uno"), customer("C2", "Dos"), supplier("C1", "Tres"),
                                            document("12", "C1", "FAC", "01012024", "31012024", "F-1", "10.00")};
    writeLines("ADMIN.TXT", first);
    {
        ui::HeadlessScreen s;
        phaseII(s);
        s.closeWindow();
        ASSERT_EQ(0, runProgram(s));
    }
    std::vector<std::string> second = first;
    second.push_back(document("12", "C2", "FAC", "01012024", "31012024", "F-1", "10.00"));
    second.push_back(document("13", "C1", "FAC", "01012024", "31012024", "F-1", "10.00"));
    writeLines("ADMIN.TXT", second);
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    std::vector<std::string> docs;
    for (const auto& d : rows(CpdocuML, "KEYCPD01"))
        docs.push_back(d.CONTROL.str() + " " + std::to_string(d.TIPREG) + " " + d.CODIGO.str());
    EXPECT_EQ((std::vector<std::string>{"IMP-1 1 C1", "IMP-2 1 C2", "IMP-3 0 C1"}), docs);
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "Cuentas por cobrar: leídas 2, grabadas 1, ya existían 1")) << summary;
    EXPECT_TRUE(contains(summary, "Cuentas por pagar: leídas 1, grabadas 1")) << summary;
}

// ---------------------------------------------------------------------------------------------
// A blank due date is the issue date; a document without an issue date is refused with its reason
// and leaves its customer's last move as it was.

TEST_F(ImportFaults, ABlankDueDateIsTheIssueDateAndADocumentWithoutIssueDateIsRefused) {
    writeLines("ADMIN.TXT", {customer("C1", "Uno"), document("12", "C1", "FAC", "01022024", "", "F-1", "10.00"),
                             document("12", "C1", "FAC", "", "01032024", "F-2", "20.00")});
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    const auto docs = rows(CpdocuML);
    ASSERT_EQ(1u, docs.size());
    EXPECT_EQ("F-1", docs[0].NUMREF.str());
    EXPECT_EQ(core::dateFromYmd(2024, 2, 1), docs[0].FECEMIS);
    EXPECT_EQ(core::dateFromYmd(2024, 2, 1), docs[0].FECVENC);
    EXPECT_EQ(1, docs[0].DIASVEN);
    const auto parties = rows(ProCliML);
    ASSERT_EQ(1u, parties.size());
    EXPECT_EQ(core::dateFromYmd(2024, 2, 1), parties[0].FECHA2);
    EXPECT_EQ(dec("10"), parties[0].MONTODEB.get());
    EXPECT_TRUE(contains(logText(), "línea 3 | Cuentas por cobrar | datos inválidos | el documento no tiene fecha de "
                                    "emisión en las columnas 24-31 | 12 C1"))
        << logText();
}

// ---------------------------------------------------------------------------------------------
// Every line of the file is counted: rulers, blank lines and sections the import leaves out, each
// of the last two logged; the account adds up to the lines of the file.

TEST_F(ImportFaults, EveryLineOfTheFileIsCountedAndEveryLineNotWrittenIsLogged) {
    writeLines("ADMIN.TXT", {"!Zonas", lineAt({{1, "01"}, {4, "0001"}, {19, "Centro"}}), "", "03 X", "   ",
                             lineAt({{1, "01"}, {4, "0002"}, {19, "Oriente"}}), "99 Y", "!Fin"});
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    const std::string summary = summaryOf(s);
    for (const char* line : {"Líneas leídas: 8, de ellas 2 de regla (!)", "Zonas: leídas 2, grabadas 2",
                             "Líneas de otras secciones: leídas 2, grabadas 0, omitidas 2",
                             "Líneas en blanco: leídas 2, grabadas 0, omitidas 2"})
        EXPECT_TRUE(contains(summary, line)) << line << "\n" << summary;
    const std::string log = logText();
    EXPECT_TRUE(contains(log, "línea 3 | Líneas en blanco | omitido | línea en blanco")) << log;
    EXPECT_TRUE(contains(log, "línea 5 | Líneas en blanco | omitido | línea en blanco")) << log;
    EXPECT_TRUE(contains(log, "línea 4 | Líneas de otras secciones | omitido | la sección 03 no se importa | 03 X")) << log;
    EXPECT_TRUE(contains(log, "línea 7 | Líneas de otras secciones | omitido | la sección 99 no se importa | 99 Y")) << log;
}

// ---------------------------------------------------------------------------------------------
// Lines end at CR LF, LF or a lone CR; a line holding a control character is refused with its
// reason and nothing of it is stored.

TEST_F(ImportFaults, LinesEndAtAnyLineEndAndALineWithAControlCharacterIsRefused) {
    const std::string a = lineAt({{1, "01"}, {4, "0001"}, {19, "Centro"}});
    const std::string b = lineAt({{1, "01"}, {4, "0002"}, {19, std::string("Ori\0ente", 8)}});
    const std::string c = lineAt({{1, "01"}, {4, "0003"}, {19, "Occi\tdente"}});
    const std::string d = lineAt({{1, "01"}, {4, "0004"}, {19, "Sur"}});
    const std::string e = lineAt({{1, "01"}, {4, "0005"}, {19, "Norte"}});
    writeText("ADMIN.TXT", a + "\r" + b + "\r\n" + c + "\n" + d + "\r" + e);
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    std::vector<std::string> zones;
    for (const auto& z : rows(Zonas, "KEYZON01")) zones.push_back(z.CODZON.str() + " " + z.NOMBRE.str());
    EXPECT_EQ((std::vector<std::string>{"0001 Centro", "0004 Sur", "0005 Norte"}), zones);
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "Líneas leídas: 5")) << summary;
    EXPECT_TRUE(contains(summary, "Zonas: leídas 5, grabadas 3, con datos inválidos 2")) << summary;
    const std::string log = logText();
    EXPECT_TRUE(contains(log, "línea 2 | Zonas | datos inválidos | carácter de control (código 0) en la columna 22 | "
                              "01 0002           Ori<0>ente"))
        << log;
    EXPECT_TRUE(contains(log, "línea 3 | Zonas | datos inválidos | carácter de control (código 9) en la columna 23"))
        << log;
}

// ---------------------------------------------------------------------------------------------
// A file saved as UTF-8 is said to be so and read as such: accents arrive as written and the
// columns after them stay in place; a character Windows-1252 lacks refuses its line.

TEST_F(ImportFaults, AFileWrittenAsUtf8IsSaidToBeAndReadAsUtf8) {
    const auto utf8 = [](const std::string& cp1252) { return core::toUtf8(cp1252); };
    writeText("ADMIN.TXT",
              utf8(lineAt({{1, "10"}, {4, "C1"}, {19, "José Pérez"}, {79, "Av. Bolívar"}, {189, "V-1"}})) + "\r\n" +
                  utf8(lineAt({{1, "10"}, {4, "C2"}, {19, "Ana"}})).replace(18, 3, "Łukasz") + "\r\n");
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    const auto notice = std::find_if(s.messages().begin(), s.messages().end(), [](const auto& m) {
        return contains(m.message.text, "está escrito en UTF-8");
    });
    ASSERT_NE(s.messages().end(), notice);
    EXPECT_LT(notice - s.messages().begin(), 2) << "said before the import";
    const auto parties = rows(ProCliML);
    ASSERT_EQ(1u, parties.size());
    EXPECT_EQ("José Pérez", parties[0].NOMBRE.str());
    EXPECT_EQ("Av. Bolívar", parties[0].DIRECC1.str());
    EXPECT_EQ("V-1", parties[0].RIF.str());
    EXPECT_TRUE(contains(logText(), "línea 2 | Clientes | datos inválidos | la línea tiene un carácter que no existe en "
                                    "Windows-1252"))
        << logText();
}

// The file is read in pieces of 64 KiB: a UTF-8 character cut in two by a piece's end is still
// UTF-8, and the file is read as written.
TEST_F(ImportFaults, AUtf8CharacterAcrossTheEndOfAReadIsStillUtf8) {
    std::string text;
    const std::string ruler = "!" + std::string(397, '-') + "\r\n";  // 400 bytes
    while (text.size() + ruler.size() <= 65515 - 3) text += ruler;
    text += "!" + std::string(65515 - text.size() - 3, '-') + "\r\n";
    ASSERT_EQ(65515u, text.size());  // the customer's line starts here: "ñ" at bytes 65535 and 65536
    text += lineAt({{1, "10"}, {4, "C1"}}) + std::string(18 - 5, ' ') + "Ca\xC3\xB1" "a\r\n";
    ASSERT_EQ('\xC3', text[65535]);
    writeText("ADMIN.TXT", text);
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    EXPECT_TRUE(std::any_of(s.messages().begin(), s.messages().end(),
                            [](const auto& m) { return contains(m.message.text, "está escrito en UTF-8"); }));
    const auto parties = rows(ProCliML);
    ASSERT_EQ(1u, parties.size());
    EXPECT_EQ("Caña", parties[0].NOMBRE.str());
}

// ---------------------------------------------------------------------------------------------
// A byte Windows-1252 leaves undefined is stored as "?" and text past the columns its section reads
// is left out: both lines are imported and said in the log. A line of megabytes, longer than any
// section reads, is refused with its reason and the next line is imported.

TEST_F(ImportFaults, UndefinedBytesAndTextPastTheLayoutAreSaidAndAHugeLineIsRefused) {
    const std::string past = lineAt({{1, "01"}, {4, "0002"}, {19, "Oriente"}, {200, "resto"}});
    writeText("ADMIN.TXT", lineAt({{1, "01"}, {4, "0001"}, {19, "Centro"}}) + "\x81\r\n" + past + "\r\n" +
                               lineAt({{1, "01"}, {4, "0003"}, {19, "Sur"}}) + std::string(5'000'000, 'x') + "\r\n" +
                               lineAt({{1, "01"}, {4, "0004"}, {19, "Norte"}}) + "\r\n");
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    std::vector<std::string> zones;
    for (const auto& z : rows(Zonas, "KEYZON01")) zones.push_back(z.CODZON.str() + " " + z.NOMBRE.str());
    EXPECT_EQ((std::vector<std::string>{"0001 Centro?", "0002 Oriente", "0004 Norte"}), zones);
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "Zonas: leídas 4, grabadas 3, con datos inválidos 1")) << summary;
    EXPECT_TRUE(contains(summary, "Líneas con avisos: 2")) << summary;
    const std::string log = logText();
    EXPECT_TRUE(contains(log, "línea 1 | Zonas | aviso | el byte 0x81 de la columna 25 no es un carácter de "
                              "Windows-1252: se lee como «?» | 01 0001           Centro?"))
        << log;
    EXPECT_TRUE(contains(log, "línea 2 | Zonas | aviso | el texto después de la columna 58 no se importa: la sección "
                              "01 no lee más allá | " + past))
        << log;
    EXPECT_TRUE(contains(log, "línea 3 | Zonas | datos inválidos | la línea tiene más de 400 caracteres, más de lo que "
                              "lee cualquier sección | 01 0003"))
        << log.substr(0, 2000);
    EXPECT_LT(log.size(), 10'000u) << "the huge line is not logged whole";
}

// ---------------------------------------------------------------------------------------------
// A margin its field cannot hold refuses the product line with its reason; nothing of the line
// is stored, not even its group.

TEST_F(ImportFaults, AMarginTooWideForItsFieldRefusesTheProduct) {
    writeLines("ADMIN.TXT", {department("D1"),
                             lineAt({{1, "07"}, {4, "P1"}, {19, "Negativo"}, {144, "D1"}, {169, "Grupo raro"},
                                     {241, amount14("10.00")}, {271, amount14("-0.01")}}),
                             product("P2")});
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    const auto products = rows(InventML);
    ASSERT_EQ(1u, products.size());
    EXPECT_EQ("P2", products[0].CODPRO.str());
    EXPECT_TRUE(rows(Grupos).empty());
    EXPECT_TRUE(contains(logText(), "línea 2 | Productos | datos inválidos | el margen del precio 1 (100100.00) no cabe "
                                    "en su campo"))
        << logText();
}

// ---------------------------------------------------------------------------------------------
// A batch the database does not commit: its records, not its lines, move from written to not
// confirmed, and each is logged with its reason.

TEST_F(ImportFaults, ABatchTheDatabaseDoesNotCommitMovesItsRecordsToNotConfirmed) {
    writeLines("ADMIN.TXT", {"!Zonas", lineAt({{1, "01"}, {4, "0001"}, {19, "Centro"}}), "03 X",
                             lineAt({{1, "01"}, {4, "0002"}, {19, "Oriente"}}), "!Vendedores",
                             lineAt({{1, "02"}, {4, "V1"}, {19, "Vendedor"}}), customer("C1", "Uno"),
                             document("12", "C1", "FAC", "01012024", "31012024", "F-1", "10.00")});
    testsupport::Faults faults;
    ui::HeadlessScreen s;
    s.press("?FASEII").yes();
    s.inspect([&](ui::Window&) { faults.refuseCommits(1); });  // the tables are there: the batch is next
    s.press("?BUTTON1");
    s.closeWindow();
    ASSERT_EQ(2, runProgram(s));  // incomplete

    EXPECT_EQ(1, faults.commitsRefused());
    EXPECT_TRUE(std::any_of(s.messages().begin(), s.messages().end(), [](const auto& m) {
        return m.message.text == "La importación quedó incompleta: la base de datos no grabó 6 registros.|Importe el "
                                 "mismo archivo otra vez para completarla: solo se agrega lo que falta.";
    }));
    EXPECT_TRUE(rows(Zonas).empty());
    EXPECT_TRUE(rows(Vendedores).empty());
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "Zonas: leídas 2, grabadas 0, no confirmadas por la base de datos 2")) << summary;
    EXPECT_TRUE(contains(summary, "Vendedores: leídas 1, grabadas 0, no confirmadas por la base de datos 1")) << summary;
    EXPECT_TRUE(contains(summary, "Saldos de clientes y proveedores: leídas 1, grabadas 0, no confirmadas por la base "
                                  "de datos 1"))
        << summary;
    EXPECT_TRUE(contains(summary, "Registros que la base de datos no confirmó: 6")) << summary;
    EXPECT_TRUE(rows(ProCliML).empty());
    EXPECT_TRUE(rows(CpdocuML).empty());
    const std::string log = logText();
    EXPECT_TRUE(contains(log, "un lote de 6 registros: ")) << log;
    EXPECT_TRUE(contains(log, "línea 2 | Zonas | no confirmado por la base de datos | ")) << log;
    EXPECT_TRUE(contains(log, "database or disk is full | 01 0001           Centro")) << log;
    EXPECT_TRUE(contains(log, "línea 6 | Vendedores | no confirmado por la base de datos | ")) << log;
}

// ---------------------------------------------------------------------------------------------
// A customer's credit note and a supplier's debit note take the suite's note types of their side
// and go to the side of the account they lower, beside the invoices they lower.

TEST_F(ImportFaults, CreditAndDebitNotesLowerTheBalanceOfTheirSide) {
    writeLines("ADMIN.TXT", {customer("C1", "Cliente"), supplier("S1", "Proveedor"),
                             document("12", "C1", "FAC", "01012024", "31012024", "F-1", "100.00"),
                             document("12", "C1", "N/C", "05012024", "05012024", "NC-1", "30.00"),
                             document("12", "C1", "N/D", "06012024", "06012024", "ND-1", "7.00"),
                             document("13", "S1", "FAC", "01012024", "31012024", "FP-1", "200.00"),
                             document("13", "S1", "N/D", "07012024", "07012024", "NDP-1", "20.00"),
                             document("13", "S1", "N/C", "08012024", "08012024", "NCP-1", "3.00")});
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    std::vector<std::string> types;
    for (const auto& d : rows(CpdocuML, "KEYCPD01")) types.push_back(d.NUMREF.str() + ":" + d.TIPTRAN.str());
    EXPECT_EQ((std::vector<std::string>{"F-1:FAC", "NC-1:N/CxFAC", "ND-1:N/D", "FP-1:FAC", "NDP-1:N/DxFAC", "NCP-1:N/C"}),
              types);
    const auto c1 = find(ProCliML, [](const ProCliML_Record& p) { return p.TIPREG == 1; });
    const auto s1 = find(ProCliML, [](const ProCliML_Record& p) { return p.TIPREG == 0; });
    ASSERT_TRUE(c1 && s1);
    EXPECT_EQ(dec("107"), c1->MONTODEB.get());  // the invoice and the debit note
    EXPECT_EQ(dec("30"), c1->MONTOCRE.get());   // the credit note
    EXPECT_EQ(dec("203"), s1->MONTOCRE.get());  // the invoice and the supplier's credit note
    EXPECT_EQ(dec("20"), s1->MONTODEB.get());   // the debit note
}

// ---------------------------------------------------------------------------------------------
// A product and a party that another station changes between the lines that add them and the
// writes of their stock and balance keep that station's change and still get their stock and
// their balance.

TEST_F(ImportFaults, AProductAndAPartyChangedByAnotherStationMeanwhileKeepTheChangeAndGetTheirAmounts) {
    writeLines("ADMIN.TXT", {department("D1"), product("P1"), customer("C1", "Cliente"), stock("P1", "5.00"),
                             document("12", "C1", "FAC", "01012024", "31012024", "F-1", "10.00")});
    testsupport::Faults faults;
    ui::HeadlessScreen s;
    s.press("?FASEII").yes();
    s.inspect([&](ui::Window&) {
        const auto table = [](const std::string& name) { return name.substr(name.rfind('.') + 1); };
        const std::string products = table(data::file(InventML).fileName());
        const std::string parties = table(data::file(ProCliML).fileName());
        faults.changeBeforeNextUpdateOf(products, "UPDATE " + products + " SET DESCRIP2 = 'Cambiado'");
        faults.changeBeforeNextUpdateOf(parties, "UPDATE " + parties + " SET NUMTEL = '555-0100'");
    });
    s.press("?BUTTON1");
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));

    const auto productos = rows(InventML);
    ASSERT_EQ(1u, productos.size());
    EXPECT_EQ("Cambiado", productos[0].DESCRIP2.str());
    EXPECT_EQ(dec("5"), productos[0].EXISTENCIA.get());
    const auto clientes = rows(ProCliML);
    ASSERT_EQ(1u, clientes.size());
    EXPECT_EQ("555-0100", clientes[0].NUMTEL.str());
    EXPECT_EQ(dec("10"), clientes[0].MONTODEB.get());
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "Existencias: leídas 1, grabadas 1")) << summary;
    EXPECT_TRUE(contains(summary, "Saldos de clientes y proveedores: leídas 1, grabadas 1")) << summary;
}

// ---------------------------------------------------------------------------------------------
// The import's log and its record of the stock it stored are appended to, never through a
// symbolic link planted in their place: the files the links point at are left as they were, the
// import goes on, and its account says why the log was not written.

TEST_F(ImportFaults, LinksPlantedInPlaceOfTheLogsAreNeverWrittenThrough) {
    writeLines("ADMIN.TXT", {department("D1"), product("P1"), stock("P1", "5.00")});
    {
        ui::HeadlessScreen s;
        phaseII(s);
        s.closeWindow();
        ASSERT_EQ(0, runProgram(s));
    }
    std::vector<std::filesystem::path> planted = {folder() / "Sefrandel.log"};
    for (const auto& e : std::filesystem::directory_iterator(folder()))
        if (e.path().extension() == ".hist") planted.push_back(e.path());
    ASSERT_EQ(2u, planted.size()) << "the log and the record of the stock stored";
    for (std::size_t i = 0; i < planted.size(); ++i) {
        const auto target = folder() / ("ajeno" + std::to_string(i) + ".txt");
        std::filesystem::copy_file(planted[i], target);
        std::filesystem::remove(planted[i]);
        std::filesystem::create_symlink(target, planted[i]);
    }
    const std::string before[] = {readFile("ajeno0.txt"), readFile("ajeno1.txt")};

    writeLines("ADMIN.TXT", {stock("P1", "2.00")});
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, runProgram(s));
    EXPECT_EQ(dec("7"), rows(InventML).at(0).EXISTENCIA.get());
    EXPECT_EQ(before[0], readFile("ajeno0.txt"));
    EXPECT_EQ(before[1], readFile("ajeno1.txt"));
    const std::string summary = summaryOf(s);
    EXPECT_TRUE(contains(summary, "No se pudo escribir el registro de la importación en: " +
                                      (folder() / "Sefrandel.log").string() +
                                      " (es un enlace simbólico, y no se escribe a través de un enlace)"))
        << summary;
}

}  // namespace
}  // namespace sefrandel::testing
