// Two stations importing different files into one MariaDB database at the same moment (two
// processes, each the whole program): every document of both files is added once, under a number
// no other document has, every customer's balance is its own documents', and neither station takes
// the other's documents for documents already there; and two stations whose files add the same
// zones in opposite orders both end complete, the batch the server undid on a deadlock done again.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Documents.h"
#include "dictionary/Parties.h"
#include "tests/importer/support/ImportFixture.h"

namespace sefrandel::testing {
namespace {

class ConcurrentImport : public ImporterTest<OnMariaDb> {
protected:
    // The tables as a station that imported before leaves them, and the thread's connection closed
    // before the stations fork.
    void makeTables() {
        writeText("ADMIN.TXT", "");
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

// Runs Phase II in one process per program folder, all started together; each one's exit status,
// and the texts of its messages left in its folder (mensajes.txt).
std::vector<int> importAtOnce(const std::vector<std::filesystem::path>& stations) {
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
            s.press("?FASEII").yes().press("?BUTTON1").closeWindow();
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
    std::set<long> numbers;
    std::set<std::string> documents;
    for (const auto& d : docs) {
        numbers.insert(std::atol(d.CONTROL.str().substr(4).c_str()));
        documents.insert(d.CODIGO.str() + "/" + d.NUMREF.str());
    }
    EXPECT_EQ(docs.size(), numbers.size());
    EXPECT_EQ(docs.size(), documents.size());
    EXPECT_EQ(static_cast<long>(docs.size()), numbers.empty() ? 0 : *numbers.rbegin());  // no number skipped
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

}  // namespace
}  // namespace sefrandel::testing
