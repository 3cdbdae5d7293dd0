// Two stations importing different files into one MariaDB database at the same moment (two
// processes, each the whole program): every document of both files is added once, under a number
// no other document has, every customer's balance is its own documents', and neither station takes
// the other's documents for documents already there; and two stations whose files add the same
// zones in opposite orders both end complete, the batch the server undid on a deadlock done again;
// and so do two stations whose files hold the same products, serials and customers, each finding
// what the other added, and two stations counting the same serials and giving the same customers
// their tax id as code at once.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "tests/importer/support/ImportFixture.h"

namespace sefrandel::testing {
namespace {

class ConcurrentImport : public ImporterTest<OnMariaDb> {
protected:
    // The tables as a station that imported before leaves them (having imported `lines`), and the
    // thread's connection closed before the stations fork.
    void makeTables(const std::vector<std::string>& lines = {}) {
        writeLines("ADMIN.TXT", lines);
        ui::HeadlessScreen s;
        phaseII(s);
        s.closeWindow();
        ASSERT_EQ(0, runProgram(s));
        if (data::hasTables()) data::DctKill();
        data::closeThreadConnections();
    }
    // A station: its own program folder, with the settings of the one database and its own
    // ADMIN.TXT of `lines`.
    std::filesystem::path station(const std::string& name, const std::vector<std::string>& lines) {
        const std::filesystem::path dir = folder() / name;
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(folder() / "Telmaris.ini", dir / "Telmaris.ini");
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        std::ofstream(dir / "ADMIN.TXT", std::ios::binary) << text;
        return dir;
    }
};

// Runs Phase II in one process per program folder, all started together (with customers given their
// tax id as code when asked); each one's exit status, and the texts of its messages left in its
// folder (mensajes.txt).
std::vector<int> importAtOnce(const std::vector<std::filesystem::path>& stations, bool customersByTaxId = false) {
    int go[2];
    if (::pipe(go) != 0) return {};
    std::vector<pid_t> children;
    for (const auto& dir : stations) {
        const pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            ::close(go[1]);
            char c;
            while (::read(go[0], &c, 1) > 0) {
            }
            common::resetGlobals();
            sefrandel::GLO = {};
            ui::HeadlessScreen s;
            s.press("?FASEII").yes();
            if (customersByTaxId) s.press("?GLO:CAMBIARRIFCLIENTES");
            s.press("?BUTTON1").closeWindow();
            const int rc = ProgramMain(dir);
            std::ofstream out(dir / "mensajes.txt");
            for (const auto& m : s.messages()) out << m.message.text << "\n";
            out.close();
            ::_exit(rc);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    std::vector<int> codes;
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    return codes;
}

std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first lines of a log that hold `text`, to show with a failure.
std::string linesWith(const std::string& log, const std::string& text, int most = 10) {
    std::string shown;
    std::size_t from = 0;
    for (auto at = log.find(text); at != std::string::npos && most > 0; at = log.find(text, from), --most) {
        const auto begin = log.rfind('\n', at);
        const auto end = log.find('\n', at);
        shown += log.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1)) + "\n";
        from = end == std::string::npos ? log.size() : end;
    }
    return shown;
}

// Each document once, under an "IMP-" number of its own, numbered one after another without gaps.
void expectEachDocumentOnceUnderANumberOfItsOwn(const std::vector<CpdocuML_Record>& docs) {
    std::set<long> numbers;
    std::set<std::string> documents;
    for (const auto& d : docs) {
        numbers.insert(std::atol(d.CONTROL.str().substr(4).c_str()));
        documents.insert(d.CODIGO.str() + "/" + d.NUMREF.str());
    }
    EXPECT_EQ(docs.size(), numbers.size());
    EXPECT_EQ(docs.size(), documents.size());
    EXPECT_EQ(static_cast<long>(docs.size()), numbers.empty() ? 0 : *numbers.rbegin());  // no number skipped
}

// The records one station's account says it added of a kind ("Clientes: leídas 300, grabadas 12,
// ..." gives 12); 0 when the account does not name the kind (none read).
long addedBy(const std::string& messages, const std::string& kindName) {
    const std::string counted = "|" + kindName + ": leídas ";
    const auto at = messages.find(counted);
    if (at == std::string::npos) return 0;
    const auto added = messages.find("grabadas ", at);
    return added == std::string::npos ? -1 : std::atol(messages.c_str() + added + 9);
}

TEST_F(ConcurrentImport, TwoStationsImportingAtOnceNumberTheirDocumentsApartAndLoseNone) {
    // Each station's own file of 150 customers with 10 documents each.
    const std::vector<std::filesystem::path> stations = {station("estacion-a", bulkFile("A", 100, 150, 10)),
                                                         station("estacion-b", bulkFile("B", 100, 150, 10))};
    makeTables();
    if (HasFatalFailure()) return;

    // Both start together.
    const std::vector<int> codes = importAtOnce(stations);
    ASSERT_EQ(2u, codes.size());
    for (const int rc : codes) EXPECT_EQ(0, rc);

    const auto docs = rows(CpdocuML);
    EXPECT_EQ(3000u, docs.size());
    std::set<long> numbers;
    std::set<std::string> documents;
    for (const auto& d : docs) {
        const std::string control = d.CONTROL.str();
        ASSERT_EQ(0u, control.rfind("IMP-", 0)) << control;
        numbers.insert(std::stol(control.substr(4)));
        documents.insert(d.CODIGO.str() + "/" + d.NUMREF.str());
    }
    EXPECT_EQ(3000u, numbers.size());
    EXPECT_EQ(1, *numbers.begin());
    EXPECT_EQ(3000, *numbers.rbegin());  // numbered one after another, without gaps
    EXPECT_EQ(3000u, documents.size());
    const auto customers = rows(ProCliML);
    EXPECT_EQ(300u, customers.size());
    for (const auto& c : customers) EXPECT_EQ(dec("100"), c.MONTODEB.get()) << c.CODIGO.str();
    for (const auto& dir : stations) {
        const std::string messages = textOf(dir / "mensajes.txt");
        EXPECT_NE(std::string::npos, messages.find("Proceso de importación finalizado...")) << messages;
        EXPECT_NE(std::string::npos, messages.find("Cuentas por cobrar: leídas 1500, grabadas 1500")) << messages;
        const std::string log = textOf(dir / "Sefrandel.log");
        EXPECT_EQ(std::string::npos, log.find("ya existe")) << log.substr(0, 2000);
    }
}

// Two stations importing at once files that add the same 1000 zones, one file listing them in the
// opposite order of the other, and then customers and documents of their own: each station holds
// the zones it added until its batch commits, they meet in the middle, and the server breaks the
// deadlock by undoing one station's batch. The batch is done again: both imports end complete,
// each zone added once between them, every customer's balance its own documents', every document
// once under a number of its own.
TEST_F(ConcurrentImport, TwoStationsAddingTheSameZonesAtOnceBothEndComplete) {
    constexpr int Zones = 1000;
    const auto file = [&](const std::string& prefix, bool reversed) {
        std::vector<std::string> lines;
        for (int z = 0; z < Zones; ++z) {
            const std::string code = std::to_string(reversed ? Zones - 1 - z : z);
            lines.push_back(lineAt({{1, "01"}, {4, "Z" + std::string(3 - code.size(), '0') + code}, {19, "Zona"}}));
        }
        const std::vector<std::string> own = bulkFile(prefix, 0, 100, 10);
        lines.insert(lines.end(), own.begin(), own.end());
        return lines;
    };
    const std::vector<std::filesystem::path> stations = {station("estacion-a", file("A", false)),
                                                         station("estacion-b", file("B", true))};
    makeTables();
    if (HasFatalFailure()) return;

    const std::vector<int> codes = importAtOnce(stations);
    ASSERT_EQ(2u, codes.size());
    for (const int rc : codes) EXPECT_EQ(0, rc);

    EXPECT_EQ(static_cast<std::size_t>(Zones), rows(Zonas).size());
    const auto docs = rows(CpdocuML);
    EXPECT_EQ(2000u, docs.size());
    expectEachDocumentOnceUnderANumberOfItsOwn(docs);
    const auto customers = rows(ProCliML);
    EXPECT_EQ(200u, customers.size());
    for (const auto& c : customers) EXPECT_EQ(dec("100"), c.MONTODEB.get()) << c.CODIGO.str();
    // Each zone added by one station and found there by the other: counted once between them.
    long added = 0;
    for (const auto& dir : stations) {
        const std::string messages = textOf(dir / "mensajes.txt");
        EXPECT_NE(std::string::npos, messages.find("Proceso de importación finalizado..."))
            << messages << textOf(dir / "Sefrandel.log").substr(0, 3000);
        EXPECT_NE(std::string::npos, messages.find("Cuentas por cobrar: leídas 1000, grabadas 1000|")) << messages;
        const std::string zones = "Zonas: leídas 1000, grabadas ";
        const auto at = messages.find(zones);
        ASSERT_NE(std::string::npos, at) << messages;
        added += std::atol(messages.substr(at + zones.size()).c_str());
    }
    EXPECT_EQ(Zones, added);
}

// What the files of two stations share: products each with two stock lines (1 and 2), products
// with serials and their serials, customers each with a tax id; and each station's own invoices of
// 10.00 for every customer.
struct Shared {
    int products, serialProducts, serialsEach, customers, invoicesEach;
};

// The file of one station: one department and what `shared` says, its invoices numbered after
// `station`. With `reversed` the products, stock lines, serials, customers and invoices come in the
// opposite order.
std::vector<std::string> sharedFile(const Shared& shared, const std::string& station, bool reversed) {
    std::vector<std::string> products, stock, serials, customers, invoices;
    for (int p = 0; p < shared.products; ++p)
        products.push_back(lineAt({{1, "07"}, {4, "P" + std::to_string(p)}, {19, "Producto"}, {144, "D"},
                                   {196, "No"}, {271, amount14("10.00")}}));
    for (int p = 0; p < shared.serialProducts; ++p)
        products.push_back(lineAt({{1, "07"}, {4, "S" + std::to_string(p)}, {19, "Producto con seriales"},
                                   {144, "D"}, {196, "Si"}, {271, amount14("10.00")}}));
    for (const char* quantity : {"1.00", "2.00"})
        for (int p = 0; p < shared.products; ++p)
            stock.push_back(lineAt({{1, "08"}, {4, "P" + std::to_string(p)}, {73, amount14(quantity)}}));
    for (int p = 0; p < shared.serialProducts; ++p)
        for (int n = 0; n < shared.serialsEach; ++n)
            serials.push_back(lineAt({{1, "09"}, {4, "S" + std::to_string(p)},
                                      {20, "N" + std::to_string(p * shared.serialsEach + n)}}));
    for (int c = 0; c < shared.customers; ++c)
        customers.push_back(lineAt({{1, "10"}, {4, "C" + std::to_string(c)}, {19, "Cliente"}, {189, "J-" + std::to_string(c)}}));
    for (int c = 0; c < shared.customers; ++c)
        for (int d = 1; d <= shared.invoicesEach; ++d)
            invoices.push_back(lineAt({{1, "12"}, {4, "C" + std::to_string(c)}, {19, "FAC"}, {24, "01012024"},
                                       {34, "31012024"}, {44, station + "-" + std::to_string(d)}, {55, "Factura"},
                                       {151, amount14("10.00")}}));
    std::vector<std::string> lines = {lineAt({{1, "04"}, {4, "D"}, {19, "Departamento"}})};
    for (auto* section : {&products, &stock, &serials, &customers, &invoices}) {
        if (reversed) std::reverse(section->begin(), section->end());
        lines.insert(lines.end(), section->begin(), section->end());
    }
    return lines;
}

// Two stations importing at once files of the same products, serials and customers, one file
// listing them in the opposite order of the other, each with invoices of its own for every
// customer: each station finds the records the other added as there already, and its invoices the
// customers the other added. Both end complete, each record added and each serial counted once
// between them; every product has both files' stock (its serials once), every customer both
// stations' invoices, every invoice once under a number of its own.
TEST_F(ConcurrentImport, TwoStationsImportingTheSameCustomersAndProductsInOppositeOrdersBothEndComplete) {
    const Shared shared{100, 40, 25, 300, 2};
    const std::vector<std::filesystem::path> stations = {station("estacion-a", sharedFile(shared, "A", false)),
                                                         station("estacion-b", sharedFile(shared, "B", true))};
    makeTables();
    if (HasFatalFailure()) return;

    const std::vector<int> codes = importAtOnce(stations);
    ASSERT_EQ(2u, codes.size());
    for (const int rc : codes) EXPECT_EQ(0, rc);

    const auto products = rows(InventML);
    EXPECT_EQ(140u, products.size());
    EXPECT_EQ(0, std::count_if(products.begin(), products.end(), [](const auto& p) {
                  return p.EXISTENCIA.get() != dec(p.USASERIAL == 1 ? "25" : "6");
              }))
        << "products whose stock is not both files' stock lines (6) or their serials (25)";
    EXPECT_EQ(1000u, rows(Seriales).size());
    const auto customers = rows(ProCliML);
    EXPECT_EQ(300u, customers.size());
    EXPECT_EQ(0, std::count_if(customers.begin(), customers.end(),
                               [](const auto& c) { return c.MONTODEB.get() != dec("40"); }))
        << "customers who do not owe both stations' invoices (40)";
    const auto docs = rows(CpdocuML);
    EXPECT_EQ(1200u, docs.size());
    expectEachDocumentOnceUnderANumberOfItsOwn(docs);

    // Each record added by one station and found there by the other: counted once between them.
    std::map<std::string, long> added;
    for (const auto& dir : stations) {
        const std::string messages = textOf(dir / "mensajes.txt");
        const std::string log = textOf(dir / "Sefrandel.log");
        EXPECT_NE(std::string::npos, messages.find("Proceso de importación finalizado...")) << messages;
        for (const char* line : {"Existencias: leídas 200, grabadas 200|", "Cuentas por cobrar: leídas 600, grabadas 600|",
                                 "Saldos de clientes y proveedores: leídas 600, grabadas 600|"})
            EXPECT_NE(std::string::npos, messages.find(line)) << line << "\n" << messages;
        for (const char* k : {"Productos", "Seriales", "Clientes", "Seriales sumados a la existencia"})
            added[k] += addedBy(messages, k);
        for (const char* unwanted : {"no existe", "no confirmado", "rechazado por la base de datos", "ya no se encuentra"})
            EXPECT_EQ(std::string::npos, log.find(unwanted)) << linesWith(log, unwanted);
    }
    EXPECT_EQ(140, added["Productos"]);
    EXPECT_EQ(1000, added["Seriales"]);
    EXPECT_EQ(300, added["Clientes"]);
    EXPECT_EQ(1000, added["Seriales sumados a la existencia"]);
}

// Two stations running at once the passes after their lines over the same records: the serials
// in stock that no import counted yet (entered by hand since an earlier import), counted into their
// products' stock, and the customers an earlier import added, given their tax id as code with
// their invoices. Each serial is counted and each customer re-keyed by one station, the other
// finding it done: both end complete, every product's stock its serials, every customer under its
// tax id with all its invoices and its balance.
TEST_F(ConcurrentImport, TwoStationsCountingTheSameSerialsAndRekeyingTheSameCustomersAtOnceBothEndComplete) {
    constexpr int SerialProducts = 20, SerialsEach = 25, Customers = 300;
    makeTables(sharedFile({0, SerialProducts, 0, Customers, 2}, "A", false));
    if (HasFatalFailure()) return;
    for (int p = 0; p < SerialProducts; ++p) {
        for (int n = 0; n < SerialsEach; ++n) {
            seed(Seriales, [&](Seriales_Record& SER) {
                SER.CODIGO = std::string("01");
                SER.CODPRO = "S" + std::to_string(p);
                SER.SERIAL = "N" + std::to_string(p * SerialsEach + n);
            });
        }
    }
    if (data::hasTables()) data::DctKill();
    data::closeThreadConnections();
    // Each station's file has lines of its own only (a zone), read in a moment.
    const std::vector<std::filesystem::path> stations = {
        station("estacion-a", {lineAt({{1, "01"}, {4, "ZA"}, {19, "Zona A"}})}),
        station("estacion-b", {lineAt({{1, "01"}, {4, "ZB"}, {19, "Zona B"}})})};

    const std::vector<int> codes = importAtOnce(stations, true);
    ASSERT_EQ(2u, codes.size());
    for (const int rc : codes) EXPECT_EQ(0, rc);

    const auto products = rows(InventML);
    EXPECT_EQ(static_cast<std::size_t>(SerialProducts), products.size());
    EXPECT_EQ(0, std::count_if(products.begin(), products.end(),
                               [](const auto& p) { return p.EXISTENCIA.get() != core::Decimal(SerialsEach); }))
        << "products whose stock is not their serials";
    const auto customers = rows(ProCliML);
    EXPECT_EQ(static_cast<std::size_t>(Customers), customers.size());
    EXPECT_EQ(0, std::count_if(customers.begin(), customers.end(), [](const auto& c) {
                  return c.CODIGO.str() != c.RIF.str() || c.MONTODEB.get() != dec("20");
              }))
        << "customers without their tax id as code or their balance (20)";
    const auto docs = rows(CpdocuML);
    EXPECT_EQ(static_cast<std::size_t>(2 * Customers), docs.size());
    EXPECT_EQ(0, std::count_if(docs.begin(), docs.end(), [](const auto& d) { return d.CODIGO.str().rfind("J-", 0) != 0; }))
        << "invoices that do not carry their customer's tax id";

    long counted = 0, rekeyed = 0;
    for (const auto& dir : stations) {
        const std::string messages = textOf(dir / "mensajes.txt");
        const std::string log = textOf(dir / "Sefrandel.log");
        EXPECT_NE(std::string::npos, messages.find("Proceso de importación finalizado...")) << messages;
        counted += addedBy(messages, "Seriales sumados a la existencia");
        rekeyed += addedBy(messages, "Clientes con el RIF como código");
        for (const char* unwanted : {"no confirmado", "rechazado por la base de datos"})
            EXPECT_EQ(std::string::npos, log.find(unwanted)) << linesWith(log, unwanted);
    }
    EXPECT_EQ(SerialProducts * SerialsEach, counted);
    EXPECT_EQ(Customers, rekeyed);
}

}  // namespace
}  // namespace sefrandel::testing
