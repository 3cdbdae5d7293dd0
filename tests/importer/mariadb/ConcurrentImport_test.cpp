// Two stations importing different files into one MariaDB database at the same moment (two
// processes, each the whole program): every document of both files is added once, under a number
// no other document has, every customer's balance is its own documents', and neither station takes
// the other's documents for documents already there.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "dictionary/Documents.h"
#include "dictionary/Parties.h"
#include "tests/importer/support/ImportFixture.h"

namespace sefrandel::testing {
namespace {

using ConcurrentImport = ImporterTest<OnMariaDb>;

TEST_F(ConcurrentImport, TwoStationsImportingAtOnceNumberTheirDocumentsApartAndLoseNone) {
    // A station: its own program folder, with the settings of the one database and its own file of
    // 150 customers with 10 documents each.
    const auto station = [&](const std::string& name, const std::string& prefix) {
        const std::filesystem::path dir = folder() / name;
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(folder() / "Telmaris.ini", dir / "Telmaris.ini");
        std::string text;
        for (const std::string& line : bulkFile(prefix, 100, 150, 10)) text += line + "\r\n";
        std::ofstream(dir / "ADMIN.TXT", std::ios::binary) << text;
        return dir;
    };
    const std::filesystem::path stations[] = {station("estacion-a", "A"), station("estacion-b", "B")};
    {
        // The database as a station that imported before leaves it: its tables are made.
        writeText("ADMIN.TXT", "");
        ui::HeadlessScreen s;
        phaseII(s);
        s.closeWindow();
        ASSERT_EQ(0, runProgram(s));
    }
    if (data::hasTables()) data::DctKill();
    data::closeThreadConnections();

    // Both start together, when the pipe closes.
    int go[2];
    ASSERT_EQ(0, ::pipe(go));
    std::vector<pid_t> children;
    for (const auto& dir : stations) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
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
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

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
        std::ifstream in(dir / "mensajes.txt");
        const std::string messages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, messages.find("Proceso de importación finalizado...")) << messages;
        EXPECT_NE(std::string::npos, messages.find("Cuentas por cobrar: leídas 1500, grabadas 1500")) << messages;
        std::ifstream logIn(dir / "Sefrandel.log");
        const std::string log((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::string::npos, log.find("ya existe")) << log.substr(0, 2000);
    }
}

}  // namespace
}  // namespace sefrandel::testing
