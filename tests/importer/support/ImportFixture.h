// The fixture of the importer's tests: a program folder with its Telmaris.ini naming a fresh
// database (an SQLite file, or a MariaDB database of its own when TEL_TEST_ODBC_* name a server),
// the hand-laid ADMIN.TXT and EdsCiud.txt of fixtures/ or files built line by line, the headless
// screen that plays the user, and reading back what the program put in the tables.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "dictionary/Families.h"
#include "importer/Globals.h"
#include "importer/ProgramMain.h"
#include "platform/core/Decimal.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/Record.h"
#include "platform/data/sql/Connection.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestEnvironment.h"

namespace sefrandel::testing {

using testsupport::Backend;
using testsupport::OnMariaDb;
using testsupport::OnSqlite;
using testsupport::env;
using testsupport::serverSettings;
inline std::optional<std::string> unavailable(Backend b) {
    return testsupport::unavailable(b, "to import into");
}

inline core::Decimal dec(const char* text) { return *core::Decimal::parse(text); }

// A line of a fixed-column file: each text placed from its column (1-based), Windows-1252.
inline std::string lineAt(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string s;
    for (const auto& [col, utf8] : fields) {
        const std::string text = core::fromUtf8Lossy(utf8);
        const auto at = static_cast<std::size_t>(col - 1);
        if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
        s.replace(at, text.size(), text);
    }
    return s;
}
// An amount right-aligned in its 14 columns.
inline std::string amount14(const std::string& v) { return std::string(14 - v.size(), ' ') + v; }

// An import file in sections, as the converter writes them, every code led by `prefix`: a
// department; `products` products, each with two stock lines (1 and 2: a stock of 3); `customers`
// customers, each with `docsEach` invoices of 10.00 ("F-1" ...). 1 + 3 x products + customers x
// (1 + docsEach) lines.
inline std::vector<std::string> bulkFile(const std::string& prefix, int products, int customers, int docsEach) {
    std::vector<std::string> lines = {lineAt({{1, "04"}, {4, prefix + "D"}, {19, "Departamento"}})};
    for (int p = 0; p < products; ++p)
        lines.push_back(lineAt({{1, "07"}, {4, prefix + "P" + std::to_string(p)}, {19, "Producto"}, {144, prefix + "D"},
                                {196, "No"}, {271, amount14("10.00")}}));
    for (const char* quantity : {"1.00", "2.00"})
        for (int p = 0; p < products; ++p)
            lines.push_back(lineAt({{1, "08"}, {4, prefix + "P" + std::to_string(p)}, {73, amount14(quantity)}}));
    for (int c = 0; c < customers; ++c)
        lines.push_back(lineAt({{1, "10"}, {4, prefix + "C" + std::to_string(c)}, {19, "Cliente"}}));
    for (int c = 0; c < customers; ++c)
        for (int d = 1; d <= docsEach; ++d)
            lines.push_back(lineAt({{1, "12"}, {4, prefix + "C" + std::to_string(c)}, {19, "FAC"}, {24, "01012024"},
                                    {34, "31012024"}, {44, "F-" + std::to_string(d)}, {55, "Factura"},
                                    {151, amount14("10.00")}}));
    return lines;
}

template <typename B>
class ImporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = unavailable(B::kind)) TEL_SKIP_MISSING(*why);
        static std::atomic<int> counter{0};
        tag_ = std::to_string(::getpid()) + "_" + std::to_string(counter++);
        folder_ = std::filesystem::temp_directory_path() / ("sefrandel-" + tag_);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        dict::installCatalogue();
        common::resetGlobals();
        sefrandel::GLO = {};
        if (B::kind == Backend::Sqlite) {
            settings_.driver = "SQLite";
            settings_.database = "empresa";
            writeText("Telmaris.ini", "[Sistemas]\nDriver=SQLite\nDatabase=empresa\n");
        } else {
            settings_ = serverSettings();
            settings_.database = "sefrandel_" + tag_;
            data::sql::openOdbc(data::connectionString(serverSettings()))
                ->exec("CREATE DATABASE `" + settings_.database + "` CHARACTER SET utf8mb4");
            writeText("Telmaris.ini", "[Sistemas]\nServer=" + settings_.server + "\nDatabase=" + settings_.database +
                                          "\nUser=" + settings_.user + "\nPassword=" + settings_.password +
                                          "\nDriver=" + settings_.driver + "\nPort=" + settings_.port + "\n");
        }
    }

    void TearDown() override {
        if (data::hasTables()) data::DctKill();
        data::closeThreadConnections();
        data::clearNames();
        if (B::kind == Backend::MariaDb && !settings_.database.empty()) {
            try {
                data::sql::openOdbc(data::connectionString(serverSettings()))
                    ->exec("DROP DATABASE IF EXISTS `" + settings_.database + "`");
            } catch (const std::exception&) {
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    const std::filesystem::path& folder() const { return folder_; }

    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    // A file of the program folder made of `lines` (Windows-1252 already), each ended by CR LF.
    void writeLines(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        writeText(name, text);
    }
    // A file of tests/importer/fixtures copied into the program folder.
    void copyFixture(const std::string& name) {
        const std::filesystem::path from =
            testsupport::sourceDir() / "tests" / "importer" / "fixtures" / name;
        ASSERT_TRUE(std::filesystem::exists(from)) << from;
        std::filesystem::copy_file(from, folder_ / name, std::filesystem::copy_options::overwrite_existing);
    }

    // The program from start to end; the script must be played to its end.
    int runProgram(ui::HeadlessScreen& s) {
        if (data::hasTables()) data::DctKill();
        const int rc = ProgramMain(folder_);
        EXPECT_EQ(0u, s.remaining()) << "script not played to its end";
        return rc;
    }

    // Phase II from the menu, answered Yes, with the options ticked as asked and "&Aceptar".
    static void phaseII(ui::HeadlessScreen& s, bool customers = false, bool suppliers = false, bool payees = false) {
        s.press("?FASEII").yes();
        if (customers) s.press("?GLO:CAMBIARRIFCLIENTES");
        if (suppliers) s.press("?GLO:CAMBIARRIFPROVEED");
        if (payees) s.press("?GLO:IMPORTARPROVEEBNENEFI");
        s.press("?BUTTON1");
    }

    // The calling thread's tables on the test's database (for seeding and reading back).
    void connect() {
        if (!data::hasTables()) data::DctInit();
        data::setProgramFolder(folder_);
        data::useConnection(settings_);
    }

    // The rows of a table, in the order of `key` (record order when empty).
    template <class Rec>
    std::vector<Rec> rows(const data::Table<Rec>& t, const char* key = "") {
        connect();
        std::vector<Rec> out;
        auto& R = data::Relate(t);
        EXPECT_EQ(0, R.Open()) << t.label;
        data::File& f = data::file(t);
        f.set(*key ? t.decl().keyIndex(key) : -1);
        while (f.next() == 0) out.push_back(*reinterpret_cast<const Rec*>(f.record()));
        R.Close();
        return out;
    }
    template <class Rec, class Match>
    std::optional<Rec> find(const data::Table<Rec>& t, Match match) {
        for (const Rec& r : rows(t))
            if (match(r)) return r;
        return std::nullopt;
    }
    // Adds a record to a table, as given (the fields not set cleared).
    template <class Rec, class Fill>
    void seed(const data::Table<Rec>& t, Fill fill) {
        connect();
        auto& R = data::Relate(t);
        ASSERT_EQ(0, R.Open()) << t.label;
        data::file(t).clear();
        fill(data::record(t));
        EXPECT_EQ(0, data::file(t).add()) << t.label << ": " << data::file(t).errorText();
        R.Close();
    }

    std::string readFile(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string logText() const { return readFile("Sefrandel.log"); }

    static const ui::HeadlessScreen::Shown* shown(const ui::HeadlessScreen& s, const std::string& caption) {
        for (const auto& m : s.messages())
            if (m.message.caption == caption) return &m;
        return nullptr;
    }

    std::string tag_;
    std::filesystem::path folder_;
    data::ConnectionSettings settings_;
};

}  // namespace sefrandel::testing
