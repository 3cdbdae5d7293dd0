// The importer end to end, through the headless screen, on a real database (SQLite, and MariaDB
// when a server is named): Phase II on the hand-laid ADMIN.TXT, a malformed line, the passes after
// the import, a repeated import, the geographic import and the document update for 6.1.0. The
// tests look at the rows written, the messages, the account shown at the end and the log.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "dictionary/Banks.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Documents.h"
#include "dictionary/FiscalCatalogues.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "importer/Texts.h"
#include "platform/core/DateTime.h"
#include "tests/importer/support/ImportFixture.h"
#include "tests/support/FaultyConnection.h"

namespace sefrandel::testing {

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

template <typename B>
class ImportRunTest : public ImporterTest<B> {
protected:
    // bulkFile("", 400, 200, 6), cut short before, imported again: without a question, to its end;
    // the tables then hold it whole, once: 400 products with a stock of 3, 200 customers owing 60
    // each in 6 documents.
    void finishBulkFileByImportingItAgain() {
        ui::HeadlessScreen s;
        this->phaseII(s);
        s.closeWindow();
        EXPECT_EQ(0, this->runProgram(s));
        EXPECT_FALSE(std::any_of(s.messages().begin(), s.messages().end(), [](const auto& m) {
            return m.message.caption == "Mensaje de confirmación" && m.message.text.find("ya") != std::string::npos;
        }));
        EXPECT_TRUE(std::any_of(s.messages().begin(), s.messages().end(),
                                [](const auto& m) { return m.message.text == "Proceso de importación finalizado..."; }));
        const auto products = this->rows(InventML);
        EXPECT_EQ(400u, products.size());
        for (const auto& p : products) ASSERT_EQ(dec("3"), p.EXISTENCIA.get()) << p.CODPRO.str();
        const auto customers = this->rows(ProCliML);
        EXPECT_EQ(200u, customers.size());
        for (const auto& c : customers) ASSERT_EQ(dec("60"), c.MONTODEB.get()) << c.CODIGO.str();
        const auto docs = this->rows(CpdocuML);
        EXPECT_EQ(1200u, docs.size());
        std::set<std::string> ids;
        for (const auto& d : docs) ids.insert(d.CODIGO.str() + "/" + d.NUMREF.str());
        EXPECT_EQ(1200u, ids.size()) << "a document added twice";
    }

    // What a run with faults met: its exit status, the lock conflicts and the refused commits.
    struct FaultedRun {
        int rc, lockConflicts, commitsRefused;
    };
    // Phase II of `lines` (customers given their tax id as code when asked) on a database and
    // program folder of its own unless it is the test's `first` run, with the faults `arm` sets once
    // the program is under way.
    FaultedRun importWithFaults(ui::HeadlessScreen& s, bool& first, const std::vector<std::string>& lines,
                                const std::function<void(testsupport::Faults&)>& arm, bool customersByTaxId = false) {
        if (!first) {
            this->TearDown();
            this->SetUp();
        }
        first = false;
        this->writeLines("ADMIN.TXT", lines);
        std::optional<testsupport::Faults> faults(std::in_place);
        s.press("?FASEII").yes();
        if (customersByTaxId) s.press("?GLO:CAMBIARRIFCLIENTES");
        s.inspect([&](ui::Window&) { arm(*faults); });
        s.press("?BUTTON1");
        s.closeWindow();
        const int rc = this->runProgram(s);
        return {rc, faults->lockConflictsMet(), faults->commitsRefused()};
    }
};
TYPED_TEST_SUITE_P(ImportRunTest);

// ---------------------------------------------------------------------------------------------
// Every kind of record of the hand-laid file, with the payees option.

TYPED_TEST_P(ImportRunTest, ImportsEveryKindOfRecordIntoItsTable) {
    this->copyFixture("ADMIN.TXT");
    ui::HeadlessScreen s;
    this->phaseII(s, false, false, true);
    s.closeWindow();
    ASSERT_EQ(0, this->runProgram(s));

    // The question, the end of the process and the account, in that order.
    ASSERT_EQ(3u, s.messages().size());
    EXPECT_EQ(texts::ConfirmImport(), s.messages()[0].message.text);
    EXPECT_EQ("Mensaje de confirmación", s.messages()[0].message.caption);
    EXPECT_EQ(2, s.messages()[0].message.defaultButton);
    EXPECT_EQ("Proceso de importación finalizado...", s.messages()[1].message.text);
    const std::string summary = s.messages()[2].message.text;
    EXPECT_EQ("Resumen de la importación", s.messages()[2].message.caption);
    for (const char* line : {"Zonas: leídas 3, grabadas 2, ya existían 1", "Vendedores: leídas 1, grabadas 1",
                             "Departamentos: leídas 2, grabadas 2", "Productos: leídas 4, grabadas 3, omitidas 1",
                             "Grupos: leídas 1, grabadas 1", "Existencias: leídas 4, grabadas 2, omitidas 2",
                             "Seriales: leídas 3, grabadas 2, omitidas 1", "Clientes: leídas 3, grabadas 2, omitidas 1",
                             "Proveedores: leídas 3, grabadas 3", "Beneficiarios: leídas 3, grabadas 2, ya existían 1",
                             "Cuentas por cobrar: leídas 5, grabadas 4, omitidas 1", "Cuentas por pagar: leídas 3, grabadas 3",
                             "Saldos de clientes y proveedores: leídas 7, grabadas 7",
                             "Líneas de otras secciones: leídas 3, grabadas 0, omitidas 3",
                             "Seriales sumados a la existencia: leídas 2, grabadas 2"})
        EXPECT_TRUE(contains(summary, line)) << line << "\n" << summary;
    EXPECT_TRUE(contains(summary, "se anotaron en: " + (this->folder() / "Sefrandel.log").string())) << summary;
    // The wait window told what was being imported.
    const auto progress = s.history("", "?GLO:MENSAJE2");
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(),
                            [](const std::string& t) { return t.rfind("Importando Zonas...Zona Centro", 0) == 0; }));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(),
                            [](const std::string& t) { return t == "Importando CxC cliente: Cliente Uno"; }));

    // Catalogues: the repeated zone is refused by its key.
    const auto zonas = this->rows(Zonas, "KEYZON01");
    ASSERT_EQ(2u, zonas.size());
    EXPECT_EQ("0001", zonas[0].CODZON.str());
    EXPECT_EQ("Zona Centro", zonas[0].NOMBRE.str());
    EXPECT_EQ("0002", zonas[1].CODZON.str());
    const auto vendedores = this->rows(Vendedores);
    ASSERT_EQ(1u, vendedores.size());
    EXPECT_EQ("V01", vendedores[0].CODVEN.str());
    EXPECT_EQ("Vendedor Uno", vendedores[0].NOMBRE.str());
    const auto deps = this->rows(DepartML, "KEYDEP01");
    ASSERT_EQ(2u, deps.size());
    EXPECT_EQ("Ferretería", deps[0].NOMBRE.str());
    EXPECT_EQ("Electrónica", deps[1].NOMBRE.str());

    // Products: the one of an unknown department is left out; the group is added once, "Unico"
    // never; margins follow the average cost; the stock of the serialised product is its serials.
    const auto productos = this->rows(InventML, "KEYINV01");
    ASSERT_EQ(3u, productos.size());
    const auto& p1 = productos[0];
    EXPECT_EQ("P001", p1.CODPRO.str());
    EXPECT_EQ("Martillo de uña", p1.DESCRIP1.str());
    EXPECT_EQ("Mango de madera", p1.DESCRIP2.str());
    EXPECT_EQ("Acero", p1.DESCRIP3.str());
    EXPECT_EQ("UND", p1.UNIDAD.str());
    EXPECT_EQ("DEP001", p1.CODIGO.str());
    EXPECT_EQ("REF-1", p1.CODREF.str());
    EXPECT_EQ("Herramientas", p1.GRUPOINV.str());
    EXPECT_EQ(1, p1.TIPPRO);
    EXPECT_EQ(0, p1.USASERIAL);
    EXPECT_EQ(0, p1.TIPINV);
    EXPECT_EQ(dec("16"), p1.IMPPOR.get());
    EXPECT_EQ(dec("10"), p1.COSTOACT.get());
    EXPECT_EQ(dec("8"), p1.COSTOPRO.get());
    EXPECT_EQ(dec("7"), p1.COSTOANT.get());
    EXPECT_EQ(dec("10"), p1.PRECIO1.get());
    EXPECT_EQ(dec("16"), p1.PRECIO3.get());
    EXPECT_EQ(dec("20"), p1.UTILPRECIO1.get());
    EXPECT_EQ(dec("0"), p1.UTILPRECIO2.get());  // a price of 0
    EXPECT_EQ(dec("50"), p1.UTILPRECIO3.get());
    EXPECT_EQ(dec("7.5"), p1.EXISTENCIA.get());  // two stock lines
    const auto& p2 = productos[1];
    EXPECT_EQ("P002", p2.CODPRO.str());
    EXPECT_EQ("Unico", p2.GRUPOINV.str());
    EXPECT_EQ(0, p2.TIPPRO);
    EXPECT_EQ(1, p2.USASERIAL);
    EXPECT_EQ(dec("100"), p2.UTILPRECIO1.get());  // no average cost
    EXPECT_EQ(dec("100"), p2.UTILPRECIO3.get());
    EXPECT_EQ(dec("2"), p2.EXISTENCIA.get());  // its two serials, not its stock line
    const auto& p4 = productos[2];
    EXPECT_EQ("P004", p4.CODPRO.str());
    EXPECT_EQ(dec("0"), p4.UTILPRECIO1.get());  // below cost
    EXPECT_EQ(dec("98"), p4.UTILPRECIO2.get());  // "1,000.00"
    EXPECT_EQ(dec("12"), p4.IMPPOR.get());
    const auto grupos = this->rows(Grupos);
    ASSERT_EQ(1u, grupos.size());
    EXPECT_EQ("Herramientas", grupos[0].GRUPOINV.str());
    const auto seriales = this->rows(Seriales, "KEYSER01");
    ASSERT_EQ(2u, seriales.size());
    EXPECT_EQ("01", seriales[0].CODIGO.str());
    EXPECT_EQ("P002", seriales[0].CODPRO.str());
    EXPECT_EQ("SN-0001", seriales[0].SERIAL.str());
    EXPECT_EQ("SN-0002", seriales[1].SERIAL.str());

    // Customers and suppliers with their defaults, credit and totals.
    const auto partes = this->rows(ProCliML, "KEYPRO01");
    ASSERT_EQ(5u, partes.size());
    const auto party = [&](int side, const char* code) {
        for (const auto& p : partes)
            if (p.TIPREG == side && p.CODIGO.str() == code) return p;
        ADD_FAILURE() << code;
        return partes[0];
    };
    const auto c1 = party(1, "C001");
    EXPECT_EQ("Cliente Uno", c1.NOMBRE.str());
    EXPECT_EQ("0003", c1.CODZON.str());
    EXPECT_EQ("V01", c1.CODVEN.str());
    EXPECT_EQ("Av. Principal 1", c1.DIRECC1.str());
    EXPECT_EQ("Piso 2", c1.DIRECC2.str());
    EXPECT_EQ("0212-5551234", c1.NUMTEL.str());
    EXPECT_EQ("J-12345678", c1.RIF.str());
    EXPECT_EQ("NIT-1", c1.NIT.str());
    EXPECT_EQ(2, c1.PRECIO);
    EXPECT_EQ(30, c1.DIASCRE);
    EXPECT_EQ(1, c1.PERCREDITO);
    EXPECT_EQ(dec("1500"), c1.LIMITECRE.get());
    EXPECT_EQ("Contribuyente", c1.TIPOCLI.str());
    EXPECT_EQ(dec("1000"), c1.MONTODEB.get());  // the invoice
    EXPECT_EQ(dec("50"), c1.MONTOCRE.get());    // the credit note lowers what the customer owes
    EXPECT_EQ(dec("200"), c1.ANTICIPOS.get());
    EXPECT_EQ(core::dateFromYmd(2024, 1, 10), c1.FECHA2);
    const auto c2 = party(1, "C002");
    EXPECT_EQ("00", c2.CODZON.str());
    EXPECT_EQ("01", c2.CODVEN.str());
    EXPECT_EQ("Sin definir", c2.DIRECC1.str());
    EXPECT_EQ("", c2.DIRECC2.str());
    EXPECT_EQ("Sin definir", c2.NUMTEL.str());
    EXPECT_EQ("Sin definir", c2.RIF.str());
    EXPECT_EQ("Sin definir", c2.NIT.str());
    EXPECT_EQ(0, c2.PERCREDITO);
    EXPECT_EQ(dec("0"), c2.LIMITECRE.get());  // no credit days: the limit's columns are not read
    EXPECT_EQ(dec("75.25"), c2.MONTODEB.get());
    const auto s1 = party(0, "S001");
    EXPECT_EQ("Calle 5", s1.DIRECC1.str());
    EXPECT_EQ("Local 3", s1.DIRECC2.str());
    EXPECT_EQ("Pedro Pérez", s1.REPRESEN.str());
    EXPECT_EQ("J-87654321", s1.RIF.str());
    EXPECT_EQ(0, s1.TIPOPROVEEDOR);
    EXPECT_EQ("Nacional", s1.TIPOPRO.str());
    EXPECT_EQ(dec("300"), s1.MONTOCRE.get());  // the invoice
    EXPECT_EQ(dec("5"), s1.MONTODEB.get());    // the debit note lowers what is owed to the supplier
    EXPECT_EQ(core::dateFromYmd(2024, 1, 3), s1.FECHA2);
    const auto s2 = party(0, "S002");
    EXPECT_EQ(dec("40"), s2.ANTICIPOS.get());
    EXPECT_EQ(0, s2.FECHA2);
    party(0, "S003");
    const auto payees = this->rows(Beneficiarios, "KEYBEN01");
    ASSERT_EQ(2u, payees.size());  // two suppliers of one name give one payee
    EXPECT_EQ("Proveedor Dos", payees[0].NOMBRE.str());
    EXPECT_EQ("Sin definir", payees[0].CODBEN.str());
    EXPECT_EQ("Proveedor Uno", payees[1].NOMBRE.str());
    EXPECT_EQ("J-87654321", payees[1].CODBEN.str());

    // Documents numbered across receivables and payables; the one without its customer takes no number.
    const auto docs = this->rows(CpdocuML, "KEYCPD01");
    ASSERT_EQ(7u, docs.size());
    struct Expected {
        const char* control;
        int side;
        const char* code;
        const char* type;
        const char* amount;
    };
    const Expected expected[] = {{"IMP-1", 1, "C001", "FAC", "1000"},   {"IMP-2", 1, "C001", "N/CxP/A", "200"},
                                 {"IMP-3", 1, "C001", "N/CxFAC", "50"}, {"IMP-4", 1, "C002", "GIRO", "75.25"},
                                 {"IMP-5", 0, "S001", "FAC", "300"},    {"IMP-6", 0, "S001", "N/DxFAC", "5"},
                                 {"IMP-7", 0, "S002", "N/DxP/A", "40"}};
    for (const Expected& e : expected) {
        const auto d = std::find_if(docs.begin(), docs.end(), [&](const auto& r) { return r.CONTROL.str() == e.control; });
        ASSERT_NE(docs.end(), d) << e.control;
        EXPECT_EQ(e.control, d->CONTROLDOC.str());
        EXPECT_EQ(e.side, d->TIPREG) << e.control;
        EXPECT_EQ(e.code, d->CODIGO.str()) << e.control;
        EXPECT_EQ(e.type, d->TIPTRAN.str()) << e.control;
        for (auto* m : {&d->MONTOBRU, &d->MONTOSUB, &d->MONTOTOT, &d->MONTOSAL}) EXPECT_EQ(dec(e.amount), m->get()) << e.control;
        EXPECT_EQ("Conversion", d->DESCRIP2.str());
        EXPECT_EQ(1, d->CONTADOR);
        EXPECT_EQ(1, d->TOTCONTADOR);
        EXPECT_EQ(1, d->TIPODOC);
        EXPECT_EQ("01", d->CODVEN.str());
        EXPECT_EQ(e.side == 1 ? "Contribuyente" : "", d->TIPOCLI.str());
        EXPECT_EQ(e.side == 0 ? "Nacional" : "", d->TIPOPRO.str());
    }
    const auto& imp1 = docs[0];
    EXPECT_EQ("F-100", imp1.NUMREF.str());
    EXPECT_EQ("Factura 100", imp1.DESCRIP1.str());
    EXPECT_EQ(core::dateFromYmd(2024, 1, 1), imp1.FECEMIS);
    EXPECT_EQ(core::dateFromYmd(2024, 1, 31), imp1.FECVENC);
    EXPECT_EQ(31, imp1.DIASVEN);
    EXPECT_EQ("J-12345678", imp1.RIF.str());
    EXPECT_EQ("NIT-1", imp1.NIT.str());
    EXPECT_EQ("Av. Principal 1", imp1.DIRECCION.str());
    EXPECT_EQ("Cliente Uno", imp1.NOMBRE.str());

    // Every line not written is in the log with its reason and the line itself.
    const std::string log = this->logText();
    EXPECT_TRUE(contains(log, "línea 4 | Zonas | ya existe | 01 0001           Zona Repetida")) << log;
    EXPECT_TRUE(contains(log, "| Productos | omitido | el departamento «DEP999» no existe | 07 P003")) << log;
    EXPECT_TRUE(contains(log, "| Existencias | omitido | el producto usa seriales")) << log;
    EXPECT_TRUE(contains(log, "| Existencias | omitido | el producto «P999» no existe")) << log;
    EXPECT_TRUE(contains(log, "| Seriales | omitido | el producto no usa seriales")) << log;
    EXPECT_TRUE(contains(log, "| Clientes | omitido | el cliente no tiene nombre")) << log;
    EXPECT_TRUE(contains(log, "| Cuentas por cobrar | omitido | el cliente «C999» no existe")) << log;
    EXPECT_TRUE(contains(log, "| Beneficiarios | ya existe |")) << log;
}

// ---------------------------------------------------------------------------------------------
// A malformed line: its record is not written, the other lines are, and the line is counted, told
// and logged whole.

TYPED_TEST_P(ImportRunTest, MalformedLinesAreRefusedCountedAndLoggedWhole) {
    const std::string badProduct = lineAt({{1, "07"}, {4, "P100"}, {19, "Con impuesto roto"}, {144, "D1"},
                                           {211, amount14("12.5x")}, {271, amount14("10.00")}});
    this->writeLines("ADMIN.TXT",
                     {lineAt({{1, "04"}, {4, "D1"}, {19, "Depto"}}), badProduct,
                      lineAt({{1, "07"}, {4, "P101"}, {19, "Bueno"}, {144, "D1"}, {271, amount14("10.00")}}),
                      lineAt({{1, "10"}, {4, "C1"}, {19, "Dias rotos"}, {237, "3a"}}),
                      lineAt({{1, "10"}, {4, "C2"}, {19, "Sin credito"}, {240, "xx"}}),
                      lineAt({{1, "12"}, {4, "C2"}, {19, "FAC"}, {24, "32012024"}, {151, amount14("1.00")}}),
                      lineAt({{1, "12"}, {4, "C2"}, {19, "FAC"}, {24, "01022024"}, {34, "01032024"},
                              {151, amount14("2.00")}}),
                      lineAt({{1, "08"}, {4, "P101"}, {73, amount14("1,5")}}),
                      // due before it was issued: its days until due break the table's rule
                      lineAt({{1, "12"}, {4, "C2"}, {19, "FAC"}, {24, "01022024"}, {34, "01012024"},
                              {151, amount14("3.00")}})});
    ui::HeadlessScreen s;
    this->phaseII(s);
    s.closeWindow();
    ASSERT_EQ(0, this->runProgram(s));

    const auto productos = this->rows(InventML);
    ASSERT_EQ(1u, productos.size());
    EXPECT_EQ("P101", productos[0].CODPRO.str());
    EXPECT_EQ(dec("0"), productos[0].EXISTENCIA.get());  // its stock line does not read
    const auto partes = this->rows(ProCliML);
    ASSERT_EQ(1u, partes.size());  // C2: without credit days its limit's columns are not read
    EXPECT_EQ("C2", partes[0].CODIGO.str());
    const auto docs = this->rows(CpdocuML);
    ASSERT_EQ(1u, docs.size());
    EXPECT_EQ("IMP-1", docs[0].CONTROL.str());  // the invalid document took no number
    EXPECT_EQ(dec("2"), partes[0].MONTODEB.get());  // the refused document left its customer as it was

    ASSERT_EQ(3u, s.messages().size());
    const std::string summary = s.messages()[2].message.text;
    EXPECT_TRUE(contains(summary, "Productos: leídas 2, grabadas 1, con datos inválidos 1")) << summary;
    EXPECT_TRUE(contains(summary, "Clientes: leídas 2, grabadas 1, con datos inválidos 1")) << summary;
    EXPECT_TRUE(contains(summary, "Cuentas por cobrar: leídas 3, grabadas 1, rechazadas por regla 1, con datos "
                                  "inválidos 1"))
        << summary;
    EXPECT_TRUE(contains(summary, "Existencias: leídas 1, grabadas 0, con datos inválidos 1")) << summary;
    EXPECT_TRUE(contains(summary, "Primera línea con datos inválidos: línea 2, importe inválido en las columnas "
                                  "211-224: «12.5x»"))
        << summary;
    const std::string log = this->logText();
    EXPECT_TRUE(contains(log, "línea 2 | Productos | datos inválidos | importe inválido en las columnas 211-224: "
                              "«12.5x» | " + badProduct))
        << log;
    EXPECT_TRUE(contains(log, "línea 4 | Clientes | datos inválidos | número inválido en las columnas 237-238: «3a»"))
        << log;
    EXPECT_TRUE(contains(log, "línea 6 | Cuentas por cobrar | datos inválidos | fecha inválida en las columnas 24-31: "
                              "«32012024»"))
        << log;
    EXPECT_TRUE(contains(log, "línea 8 | Existencias | datos inválidos | importe inválido en las columnas 73-86: «1,5»"))
        << log;
    EXPECT_TRUE(contains(log, "línea 9 | Cuentas por cobrar | rechazado por regla | ")) << log;
    EXPECT_TRUE(contains(log, "0 .. 999")) << log;
}

// ---------------------------------------------------------------------------------------------
// The passes: customers re-keyed by their tax id with their documents; a customer whose tax id is
// another customer's code keeps its code; suppliers keep theirs when only customers are asked for.

TYPED_TEST_P(ImportRunTest, CustomersTakeTheirTaxIdAsCodeWithTheirDocuments) {
    auto customer = [](const char* code, const char* name, const char* rif) {
        return lineAt({{1, "10"}, {4, code}, {19, name}, {189, rif}});
    };
    auto doc = [](const char* tag, const char* code, const char* ref) {
        return lineAt({{1, tag}, {4, code}, {19, "FAC"}, {24, "01012024"}, {34, "01012024"}, {44, ref},
                       {151, amount14("10.00")}});
    };
    this->writeLines("ADMIN.TXT", {customer("C001", "Uno", "J-1"), customer("C002", "Dos", "J-2"),
                                   customer("C003", "Tres", ""), customer("C004", "Cuatro", "C003"),
                                   lineAt({{1, "11"}, {4, "C001"}, {19, "Proveedor homonimo"}, {209, "J-9"}}),
                                   doc("12", "C001", "A"), doc("12", "C001", "B"), doc("12", "C002", "C"),
                                   doc("12", "C004", "D"), doc("13", "C001", "E")});
    ui::HeadlessScreen s;
    this->phaseII(s, true, false, false);
    s.closeWindow();
    ASSERT_EQ(0, this->runProgram(s));

    std::vector<std::string> customers, suppliers;
    for (const auto& p : this->rows(ProCliML, "KEYPRO01"))
        (p.TIPREG == 1 ? customers : suppliers).push_back(p.CODIGO.str() + " " + p.NOMBRE.str());
    EXPECT_EQ((std::vector<std::string>{"C003 Tres", "C004 Cuatro", "J-1 Uno", "J-2 Dos"}), customers);
    EXPECT_EQ((std::vector<std::string>{"C001 Proveedor homonimo"}), suppliers);
    std::vector<std::string> docs;
    for (const auto& d : this->rows(CpdocuML, "KEYCPD01"))
        docs.push_back(d.NUMREF.str() + ":" + std::to_string(d.TIPREG) + ":" + d.CODIGO.str());
    EXPECT_EQ((std::vector<std::string>{"A:1:J-1", "B:1:J-1", "C:1:J-2", "D:1:C004", "E:0:C001"}), docs);

    const std::string summary = s.messages().back().message.text;
    EXPECT_TRUE(contains(summary, "Clientes con el RIF como código: leídas 4, grabadas 2, ya existían 1, omitidas 1"))
        << summary;
    EXPECT_TRUE(contains(this->logText(), "cliente «C004» | Clientes con el RIF como código | ya existe | su RIF «C003» "
                                          "ya es el código de otro; conserva su código"))
        << this->logText();
    const auto progress = s.history("", "?GLO:MENSAJE");
    EXPECT_NE(progress.end(), std::find(progress.begin(), progress.end(), "Un momento por favor tranformando RIF en código"));
}

// ---------------------------------------------------------------------------------------------
// A second import of the same file asks first; answered No nothing happens, answered Yes the
// records and documents are not added again and the parties' totals stay.

TYPED_TEST_P(ImportRunTest, RepeatedImportAsksFirstAndAddsNoRecordTwice) {
    this->copyFixture("ADMIN.TXT");
    ui::HeadlessScreen s;
    this->phaseII(s);
    this->phaseII(s);
    s.no();  // imported already: not again
    this->phaseII(s);
    s.yes();
    s.closeWindow();
    ASSERT_EQ(0, this->runProgram(s));

    const auto repeated = std::count_if(s.messages().begin(), s.messages().end(), [](const auto& m) {
        return contains(m.message.text, "El archivo ADMIN.TXT ya fue importado en esta base de datos el ");
    });
    EXPECT_EQ(2, repeated);
    EXPECT_EQ(7u, this->rows(CpdocuML).size());
    const auto c1 = this->find(ProCliML, [](const ProCliML_Record& p) { return p.TIPREG == 1 && p.CODIGO.str() == "C001"; });
    ASSERT_TRUE(c1);
    EXPECT_EQ(dec("1000"), c1->MONTODEB.get());
    EXPECT_EQ(dec("50"), c1->MONTOCRE.get());
    EXPECT_EQ(dec("200"), c1->ANTICIPOS.get());
    const std::string last = s.messages().back().message.text;
    EXPECT_TRUE(contains(last, "Cuentas por cobrar: leídas 5, grabadas 0, ya existían 4, omitidas 1")) << last;
    EXPECT_TRUE(contains(last, "Zonas: leídas 3, grabadas 0, ya existían 3")) << last;
}

// ---------------------------------------------------------------------------------------------
// The geographic import: only Colombia's lines, upper-cased; one row per country, per state and per
// city of a state; a second run adds nothing.

TYPED_TEST_P(ImportRunTest, GeographicImportKeepsOneRowPerCountryStateAndCity) {
    this->copyFixture("EdsCiud.txt");
    ui::HeadlessScreen s;
    s.press("?BUTTON1").press("?BUTTON1").closeWindow();
    ASSERT_EQ(0, this->runProgram(s));

    const auto countries = this->rows(EntidadGeo1);
    ASSERT_EQ(1u, countries.size());
    EXPECT_EQ("COLOMBIA", countries[0].NOMBREEGEO1.str());
    std::vector<std::string> states, cities;
    for (const auto& r : this->rows(EntidadGeo2, "KEYENG201")) states.push_back(r.NOMBREEGEO1.str() + "/" + r.NOMBREEGEO2.str());
    for (const auto& r : this->rows(EntidadGeo3, "KEYENG301")) cities.push_back(r.NOMBREEGEO2.str() + "/" + r.NOMBREEGEO3.str());
    EXPECT_EQ((std::vector<std::string>{"COLOMBIA/ANTIOQUIA", "COLOMBIA/CUNDINAMARCA"}), states);
    EXPECT_EQ((std::vector<std::string>{"ANTIOQUIA/ENVIGADO", "ANTIOQUIA/MEDELLÍN", "CUNDINAMARCA/BOGOTÁ"}), cities);

    ASSERT_EQ(4u, s.messages().size());
    EXPECT_EQ("Proceso de importación finalizado...", s.messages()[0].message.text);
    EXPECT_TRUE(contains(s.messages()[1].message.text, "Ciudades: leídas 4, grabadas 3, ya existían 1"))
        << s.messages()[1].message.text;
    EXPECT_TRUE(contains(s.messages()[1].message.text, "Líneas de otros países: leídas 2, grabadas 0, omitidas 2"));
    EXPECT_TRUE(contains(s.messages()[3].message.text, "Ciudades: leídas 4, grabadas 0, ya existían 4"))
        << s.messages()[3].message.text;
    const auto progress = s.history("", "?GLO:MENSAJE2");
    EXPECT_NE(progress.end(), std::find(progress.begin(), progress.end(), "Importando ..COLOMBIA cundinamarca Bogotá"));
}

// ---------------------------------------------------------------------------------------------
// The document update for 6.1.0: every document gets its purchase-issue date; supplier debit notes
// for VAT withholding, by the exact start of their description, become "N/DxRET"; twice is once.

TYPED_TEST_P(ImportRunTest, DocumentUpdateRetypesWithholdingNotesAndFillsPurchaseDate) {
    struct Doc {
        const char* control;
        int side;
        const char* type;
        const char* descrip;
        const char* expectedType;
    };
    const Doc docs[] = {
        {"D1", 0, "N/DxFAC", "Retención sobre I.V.A. 75%", "N/DxRET"},
        {"D2", 0, "N/DxFAC", "N/D por retencion IVA fact 12", "N/DxRET"},
        {"D3", 1, "N/DxFAC", "Retención sobre I.V.A.", "N/DxFAC"},   // a receivable
        {"D4", 0, "N/DxFAC", "N/D por retención IVA", "N/DxFAC"},    // another accent
        {"D5", 0, "N/DxFAC", "n/d por retencion iva", "N/DxFAC"},    // another letter case
        {"D6", 0, "FAC", "Retención sobre I.V.A.", "FAC"},           // another type
        {"D7", 0, "N/DxFAC", "Retencion sobre I.V.A.", "N/DxFAC"},   // without its accent
    };
    int day = 1;
    for (const Doc& d : docs) {
        this->seed(CpdocuML, [&](CpdocuML_Record& r) {
            r.CONTROL = d.control;
            r.TIPREG = static_cast<std::uint8_t>(d.side);
            r.TIPTRAN = d.type;
            r.DESCRIP1 = d.descrip;
            r.FECEMIS = core::dateFromYmd(2023, 3, day++);
            r.DIASVEN = 5000;  // outside its rule: an old document is updated all the same
        });
    }
    data::DctKill();
    ui::HeadlessScreen s;
    s.press("?ACTUALIZAR").press("?ACTUALIZAR").closeWindow();
    ASSERT_EQ(0, this->runProgram(s));
    EXPECT_TRUE(s.messages().empty());  // the update ends without a word
    const auto wait = s.history("", "?GLO:MENSAJE");
    EXPECT_NE(wait.end(), std::find(wait.begin(), wait.end(), "Un momento por favor tranformando documentos..."));

    const auto rows = this->rows(CpdocuML, "KEYCPD01");
    ASSERT_EQ(std::size(docs), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(docs[i].control, rows[i].CONTROL.str());
        EXPECT_EQ(docs[i].expectedType, rows[i].TIPTRAN.str()) << docs[i].control;
        EXPECT_EQ(rows[i].FECEMIS.get(), rows[i].FECHAEMISIONCOMPRA.get()) << docs[i].control;
        EXPECT_NE(0, rows[i].FECHAEMISIONCOMPRA.get());
    }
}

// ---------------------------------------------------------------------------------------------
// An import cut short (the database server killed; a full disk) says that it is incomplete, ends
// the program with a status that says so, and is not noted as imported; importing the same file
// again, without a question, adds only what is missing: every product's stock once, every
// customer's balance once, every document once. Only then is the file noted as imported.

inline long countOf(const std::string& text, const std::string& part) {
    long n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TYPED_TEST_P(ImportRunTest, AnImportCutShortByALostConnectionIsFinishedByImportingTheFileAgain) {
    this->writeLines("ADMIN.TXT", bulkFile("", 400, 200, 6));
    {
        std::optional<testsupport::Faults> faults(std::in_place);
        ui::HeadlessScreen s;
        s.press("?FASEII").yes();
        s.inspect([&](ui::Window&) { faults->loseConnectionAfter(1500); });  // in the second batch of lines
        s.press("?BUTTON1");
        s.closeWindow();
        EXPECT_EQ(2, this->runProgram(s));
        EXPECT_LT(faults->callsAfterLoss(), 10) << "the lost connection was tried again and again";
        faults.reset();

        // The loss is said once, in the message that says the import is incomplete; no line after it
        // is taken for a missing customer or product.
        long told = 0;
        for (const auto& m : s.messages()) told += countOf(m.message.text, "se perdió la conexión");
        EXPECT_EQ(1, told);
        const auto incomplete = std::find_if(s.messages().begin(), s.messages().end(), [](const auto& m) {
            return contains(m.message.text, "La importación quedó incompleta: se perdió la conexión con la base de datos "
                                            "después de la línea ");
        });
        ASSERT_NE(s.messages().end(), incomplete);
        EXPECT_TRUE(contains(incomplete->message.text, "Importe el mismo archivo otra vez para completarla"));
        EXPECT_FALSE(std::any_of(s.messages().begin(), s.messages().end(), [](const auto& m) {
            return m.message.text == "Proceso de importación finalizado...";
        }));
        EXPECT_TRUE(contains(s.messages().back().message.text, "Líneas sin leer, por la interrupción: "))
            << s.messages().back().message.text;
        const std::string log = this->logText();
        EXPECT_FALSE(contains(log, "no existe")) << log.substr(0, 3000);
        EXPECT_EQ(1, countOf(log, "La importación se detuvo después de la línea ")) << log.substr(0, 3000);
        EXPECT_LT(this->rows(CpdocuML).size(), 1200u);
    }
    this->finishBulkFileByImportingItAgain();
    EXPECT_TRUE(contains(this->logText(), "líneas ya se habían importado desde este mismo archivo"));

    // Now it is noted as imported.
    ui::HeadlessScreen again;
    this->phaseII(again);
    again.no();
    again.closeWindow();
    EXPECT_EQ(0, this->runProgram(again));
    EXPECT_TRUE(contains(again.messages().back().message.text,
                         "El archivo ADMIN.TXT ya fue importado en esta base de datos el "));
}

TYPED_TEST_P(ImportRunTest, AnImportCutShortByAFullDiskIsFinishedByImportingTheFileAgain) {
    this->writeLines("ADMIN.TXT", bulkFile("", 400, 200, 6));
    {
        std::optional<testsupport::Faults> faults(std::in_place);
        ui::HeadlessScreen s;
        s.press("?FASEII").yes();
        s.inspect([&](ui::Window&) {
            // the first batch is not committed, and a document of the second cannot be written
            faults->refuseCommits(1);
            faults->refuseWritesTo(data::file(CpdocuML).fileName());
        });
        s.press("?BUTTON1");
        s.closeWindow();
        EXPECT_EQ(2, this->runProgram(s));
        EXPECT_EQ(1, faults->commitsRefused());
        EXPECT_EQ(1, faults->writesRefused());
        faults.reset();
        EXPECT_TRUE(std::any_of(s.messages().begin(), s.messages().end(), [](const auto& m) {
            return contains(m.message.text, "La importación quedó incompleta: la base de datos no grabó ");
        }));
        EXPECT_TRUE(this->rows(InventML).empty());
    }
    this->finishBulkFileByImportingItAgain();
}

// The server kills the import's connection in the middle of a batch (the driver's own report of a
// lost connection): what the batch wrote is gone with its transaction, and the account says so,
// nothing counted as written that is not there; the import stops there, and importing the file
// again finishes it.
TYPED_TEST_P(ImportRunTest, AConnectionKilledByTheServerMidBatchLeavesNothingCountedThatIsNotThere) {
    if (TypeParam::kind != Backend::MariaDb) GTEST_SKIP() << "a connection to a server";
    this->writeLines("ADMIN.TXT", bulkFile("", 400, 200, 6));
    {
        std::optional<testsupport::Faults> faults(std::in_place);
        ui::HeadlessScreen s;
        s.press("?FASEII").yes();
        s.inspect([&](ui::Window&) {
            // the first stock line's write kills the connection: its batch holds the 400 products
            faults->killBeforeNextUpdateOf(data::file(InventML).fileName());
        });
        s.press("?BUTTON1");
        s.closeWindow();
        EXPECT_EQ(2, this->runProgram(s));
        faults.reset();
        const std::string summary = s.messages().back().message.text;
        EXPECT_TRUE(contains(summary, "Productos: leídas 400, grabadas 0, no confirmadas por la base de datos 400"))
            << summary;
        EXPECT_TRUE(contains(summary, "Existencias: leídas 1, grabadas 0, rechazadas por la base de datos 1")) << summary;
        EXPECT_TRUE(this->rows(InventML).empty());
        EXPECT_TRUE(this->rows(DepartML).empty());
        EXPECT_TRUE(std::any_of(s.messages().begin(), s.messages().end(), [](const auto& m) {
            return contains(m.message.text, "La importación quedó incompleta: se perdió la conexión con la base de datos "
                                            "después de la línea 402 (") &&
                   contains(m.message.text, "se perdió la conexión con el servidor de base de datos");
        }));
    }
    this->finishBulkFileByImportingItAgain();
}

// Another station's lock met in the middle of a batch: the server undoes the batch (a deadlock it
// broke, a commit a cluster node refused) or the statement (a lock wait that timed out). The batch
// is done again from its first line, and the import ends complete with every record once: no stock
// added twice, no balance raised twice, no document number skipped or taken twice, and an account
// that counts each line once. Conflicts that keep coming give the batch up after a few tries, as a
// batch the database does not commit.
TYPED_TEST_P(ImportRunTest, ABatchUndoneForAnotherStationsLockIsDoneAgainAndCountedOnce) {
    // bulkFile("", 400, 200, 6) in batches of 1000 lines: the first holds the products (lines 2-401)
    // and most stock lines, the second the last stock lines, the customers (lines 1202-1401) and the
    // first documents, the third the other documents.
    struct Case {
        const char* what;
        std::function<void(testsupport::Faults&)> arm;
        bool endsComplete;
    };
    const Case cases[] = {
        {"a deadlock on a stock line of the first batch",
         [](auto& f) { f.lockConflictOnWriteTo(data::file(InventML).fileName(), 600, 1213); }, true},
        {"a lock wait that timed out on a document",
         [](auto& f) { f.lockConflictOnWriteTo(data::file(CpdocuML).fileName(), 300, 1205); }, true},
        {"a deadlock on a customer's balance, written just before the commit",
         [](auto& f) { f.lockConflictOnWriteTo(data::file(ProCliML).fileName(), 250, 1213); }, true},
        {"a commit a cluster node refused as a deadlock", [](auto& f) { f.refuseCommitsAsDeadlock(1); }, true},
        {"deadlocks on every document", [](auto& f) { f.lockConflictOnWriteTo(data::file(CpdocuML).fileName(), 1, 1213, 1000); },
         false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::HeadlessScreen s;
        const auto [rc, conflicts, commitsRefused] = this->importWithFaults(s, first, bulkFile("", 400, 200, 6), c.arm);
        const int met = conflicts + commitsRefused;
        const std::string summary = s.messages().back().message.text;
        const bool finished = std::any_of(s.messages().begin(), s.messages().end(), [](const auto& m) {
            return m.message.text == "Proceso de importación finalizado...";
        });
        if (!c.endsComplete) {
            // tried again a few times for each batch that holds documents, then given up
            EXPECT_EQ(2, rc);
            EXPECT_FALSE(finished);
            EXPECT_GE(met, 4);
            EXPECT_LE(met, 12);
            EXPECT_TRUE(this->rows(CpdocuML).empty());
            EXPECT_TRUE(contains(summary, "Cuentas por cobrar: leídas 1200, grabadas 0, ")) << summary;
            continue;
        }
        EXPECT_EQ(0, rc) << summary;
        EXPECT_TRUE(finished);
        EXPECT_EQ(1, met);
        for (const char* line : {"Líneas leídas: 2601|", "Productos: leídas 400, grabadas 400|",
                                 "Existencias: leídas 800, grabadas 800|", "Clientes: leídas 200, grabadas 200|",
                                 "Cuentas por cobrar: leídas 1200, grabadas 1200|",
                                 "Saldos de clientes y proveedores: leídas 1200, grabadas 1200|"})
            EXPECT_TRUE(contains(summary + "|", line)) << line << "\n" << summary;
        const auto products = this->rows(InventML);
        EXPECT_EQ(400u, products.size());
        EXPECT_EQ(0, std::count_if(products.begin(), products.end(),
                                   [](const auto& p) { return p.EXISTENCIA.get() != dec("3"); }))
            << "products whose stock is not 3";
        const auto customers = this->rows(ProCliML);
        EXPECT_EQ(200u, customers.size());
        EXPECT_EQ(0, std::count_if(customers.begin(), customers.end(),
                                   [](const auto& cu) { return cu.MONTODEB.get() != dec("60"); }))
            << "customers who do not owe 60";
        const auto docs = this->rows(CpdocuML);
        EXPECT_EQ(1200u, docs.size());
        std::set<std::string> ids;
        std::set<long> numbers;
        for (const auto& d : docs) {
            ids.insert(d.CODIGO.str() + "/" + d.NUMREF.str());
            numbers.insert(std::atol(d.CONTROL.str().substr(4).c_str()));
        }
        EXPECT_EQ(1200u, ids.size()) << "a document added twice";
        EXPECT_EQ(1200u, numbers.size());
        EXPECT_EQ(1200, numbers.empty() ? 0 : *numbers.rbegin()) << "numbers skipped";
        EXPECT_FALSE(contains(this->logText(), "no confirmado")) << this->logText().substr(0, 3000);
    }
}

// Another station's lock met by the passes after the lines: in the count of the serials into their
// products' stock (a batch of them undone by a deadlock) or in the giving of the customers' tax id
// as code (a document held past the lock wait, a customer's write undone by a deadlock). What was
// undone is done again: the import ends complete, every serial counted once (none taken for
// counted because the undone batch had counted it), every customer under its tax id with all its
// documents, each counted once in the account.
TYPED_TEST_P(ImportRunTest, APassUndoneForAnotherStationsLockIsDoneAgainAndCountedOnce) {
    // 3 products with 400 serials each, counted in batches of 1000; 20 customers with 2 documents
    // each, written (with their balances) in the first batch of lines.
    constexpr int Products = 3, SerialsEach = 400, Customers = 20;
    std::vector<std::string> lines = {lineAt({{1, "04"}, {4, "D"}, {19, "Departamento"}})};
    for (int p = 0; p < Products; ++p)
        lines.push_back(lineAt({{1, "07"}, {4, "S" + std::to_string(p)}, {19, "Producto"}, {144, "D"}, {196, "Si"}}));
    for (int c = 0; c < Customers; ++c)
        lines.push_back(lineAt({{1, "10"}, {4, "C" + std::to_string(c)}, {19, "Cliente"}, {189, "J-" + std::to_string(c)}}));
    for (int c = 0; c < Customers; ++c)
        for (const char* ref : {"F-1", "F-2"})
            lines.push_back(lineAt({{1, "12"}, {4, "C" + std::to_string(c)}, {19, "FAC"}, {24, "01012024"},
                                    {34, "31012024"}, {44, ref}, {151, amount14("10.00")}}));
    for (int p = 0; p < Products; ++p)
        for (int n = 0; n < SerialsEach; ++n)
            lines.push_back(lineAt({{1, "09"}, {4, "S" + std::to_string(p)}, {20, "N" + std::to_string(p * SerialsEach + n)}}));
    struct Case {
        const char* what;
        std::function<void(testsupport::Faults&)> arm;
    };
    const Case cases[] = {
        // the lines add the 3 products; the 600th serial's stock is written in the first batch of serials
        {"a deadlock on a product's stock while its serials are counted",
         [&](auto& f) { f.lockConflictOnWriteTo(data::file(InventML).fileName(), Products + 600, 1213); }},
        // the lines add the 40 documents; the 5th written again is the third customer's first
        {"a lock wait that timed out on a document given its customer's tax id",
         [&](auto& f) { f.lockConflictOnWriteTo(data::file(CpdocuML).fileName(), 2 * Customers + 5, 1205); }},
        // the lines add the 20 customers and write their balances; then the third customer's new code
        {"a deadlock on a customer given its tax id",
         [&](auto& f) { f.lockConflictOnWriteTo(data::file(ProCliML).fileName(), 2 * Customers + 3, 1213); }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::HeadlessScreen s;
        const auto run = this->importWithFaults(s, first, lines, c.arm, true);
        const std::string summary = s.messages().back().message.text;
        EXPECT_EQ(0, run.rc) << summary;
        EXPECT_EQ(1, run.lockConflicts);
        for (const char* line : {"Seriales: leídas 1200, grabadas 1200|", "Seriales sumados a la existencia: leídas 1200, grabadas 1200|",
                                 "Clientes con el RIF como código: leídas 20, grabadas 20|"})
            EXPECT_TRUE(contains(summary + "|", line)) << line << "\n" << summary;
        const auto stock = this->rows(InventML);
        EXPECT_EQ(static_cast<std::size_t>(Products), stock.size());
        for (const auto& p : stock) EXPECT_EQ(dec("400"), p.EXISTENCIA.get()) << p.CODPRO.str();
        const auto customers = this->rows(ProCliML);
        EXPECT_EQ(static_cast<std::size_t>(Customers), customers.size());
        EXPECT_EQ(0, std::count_if(customers.begin(), customers.end(), [](const auto& cu) {
                      return cu.CODIGO.str() != cu.RIF.str() || cu.MONTODEB.get() != dec("20");
                  }))
            << "customers without their tax id as code or their balance (20)";
        const auto docs = this->rows(CpdocuML);
        EXPECT_EQ(static_cast<std::size_t>(2 * Customers), docs.size());
        EXPECT_EQ(0, std::count_if(docs.begin(), docs.end(), [](const auto& d) { return d.CODIGO.str().rfind("J-", 0) != 0; }))
            << "documents that do not carry their customer's tax id";
        EXPECT_FALSE(contains(this->logText(), "no confirmado")) << this->logText().substr(0, 3000);
        EXPECT_FALSE(contains(this->logText(), "rechazado")) << this->logText().substr(0, 3000);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ImportRunTest, ImportsEveryKindOfRecordIntoItsTable,
                            MalformedLinesAreRefusedCountedAndLoggedWhole,
                            CustomersTakeTheirTaxIdAsCodeWithTheirDocuments, RepeatedImportAsksFirstAndAddsNoRecordTwice,
                            GeographicImportKeepsOneRowPerCountryStateAndCity,
                            DocumentUpdateRetypesWithholdingNotesAndFillsPurchaseDate,
                            AnImportCutShortByALostConnectionIsFinishedByImportingTheFileAgain,
                            AnImportCutShortByAFullDiskIsFinishedByImportingTheFileAgain,
                            AConnectionKilledByTheServerMidBatchLeavesNothingCountedThatIsNotThere,
                            ABatchUndoneForAnotherStationsLockIsDoneAgainAndCountedOnce,
                            APassUndoneForAnotherStationsLockIsDoneAgainAndCountedOnce);

}  // namespace sefrandel::testing
