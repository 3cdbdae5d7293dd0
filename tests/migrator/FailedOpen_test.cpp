// A table that cannot be opened ends the migration run: a legacy file that cannot be read, is cut
// off or is laid out differently from its twin, and an SQL database that does not answer. The run
// ends with the class library's message, what earlier steps copied stays, the log says which table
// failed and why before the run ends, and the account tells a legacy failure from an SQL one.
#include <gtest/gtest.h>

#include "dictionary/CommercialCatalogues.h"
#include "tests/migrator/support/MigrationFixture.h"
#include "tests/support/FaultyConnection.h"

namespace trevaldo::testing {
namespace {

using FailedOpen = Migration<OnSqlite>;

Zonas_Tps_Record zone(const char* code) {
    auto r = cleared(Zonas_Tps);
    r.CODZON = code;
    r.NOMBRE = "Zona";
    return r;
}

TEST_F(FailedOpen, ALegacyFileThatCannotBeOpenedEndsTheRunAndIsLoggedFirst) {
    struct Damage {
        const char* what;
        void (*apply)(LegacyFolder&);
    };
    const Damage damages[] = {
        {"unreadable: a folder where the file should be",
         [](LegacyFolder& l) {
             std::filesystem::remove(l.fileOf("TiposDevolucion_Tps"));
             std::filesystem::create_directory(l.fileOf("TiposDevolucion_Tps"));
         }},
        {"cut off half-way",
         [](LegacyFolder& l) {
             const auto file = l.fileOf("TiposDevolucion_Tps");
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"laid out as another table",
         [](LegacyFolder& l) {
             std::filesystem::copy_file(l.fileOf("Zonas_Tps"), l.fileOf("TiposDevolucion_Tps"),
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::filesystem::remove_all(legacy->path());
        std::filesystem::create_directories(legacy->path());
        std::filesystem::remove(programFolder_ / "empresa.sqlite");
        std::filesystem::remove(programFolder_ / "Trevaldo.log");
        legacy->write(Zonas_Tps, {zone("01"), zone("02")});
        std::vector<TiposDevolucion_Tps_Record> returns;
        for (int i = 0; i < 40; ++i) {
            auto r = cleared(TiposDevolucion_Tps);
            r.CODDEV = "D" + std::to_string(100 + i);
            r.NOMBRE = "Devolucion de prueba con un nombre largo";
            returns.push_back(r);
        }
        legacy->write(TiposDevolucion_Tps, returns);
        legacy->completeWithEmptyFiles();
        d.apply(*legacy);

        ui::HeadlessScreen s;
        s.press("?LOOKUPFILE").choose(legacy->path().string()).press("?OKBUTTON");
        s.runTimer();  // the zones, step 9
        closeSummary(s);
        EXPECT_EQ(1, runProgram(s));

        EXPECT_EQ(2u, rows(Zonas).size());
        ASSERT_EQ(58u, summary.size());  // step 11 is the returns' copy; the steps after it did not run
        ASSERT_EQ(8u, summary[10].size());
        EXPECT_EQ("Error en archivo TPS", summary[10][7]);
        EXPECT_EQ("No ejecutado", summary.back()[7]);
        ASSERT_EQ(8u, countsOf("Zonas_Tps").size());
        EXPECT_EQ("Completo", countsOf("Zonas_Tps")[7]);
        ASSERT_FALSE(s.messages().empty());
        EXPECT_NE(std::string::npos, s.messages().back().message.text.find("Pulse Aceptar para terminar el programa."))
            << s.messages().back().message.text;
        const std::string log = logText();
        EXPECT_NE(std::string::npos, log.find("TiposDevolucion_Tps: Error en archivo TPS: no se pudo abrir el archivo " +
                                              legacy->fileOf("TiposDevolucion_Tps").string() + ": "))
            << log;
        data::DctKill();
        data::closeThreadConnections();
        data::clearNames();
    }
}

// The usual slip: the folder chosen is not the one that holds the legacy files. The message tells
// which file is missing, in the program's language from end to end.
TEST_F(FailedOpen, AFolderWithoutTheLegacyFilesIsToldInSpanish) {
    legacy->write(Zonas_Tps, {zone("01")});  // the company parameters' file is not there
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(legacy->path().string()).press("?OKBUTTON");
    closeSummary(s);
    EXPECT_EQ(1, runProgram(s));

    ASSERT_FALSE(s.messages().empty());
    const std::string text = s.messages().back().message.text;
    EXPECT_NE(std::string::npos, text.find("El archivo no existe")) << text;
    EXPECT_NE(std::string::npos, text.find("CFPARAME.TPS")) << text;
    EXPECT_NE(std::string::npos, text.find("Pulse Aceptar para terminar el programa.")) << text;
    EXPECT_EQ(std::string::npos, text.find("not found")) << text;
    EXPECT_EQ(std::string::npos, text.find("file ")) << text;
}

TEST_F(FailedOpen, AnSqlDatabaseThatDoesNotAnswerIsToldApartFromTheLegacyFiles) {
    legacy->write(Zonas_Tps, {zone("01")});
    legacy->completeWithEmptyFiles();
    testsupport::Faults faults;
    faults.loseConnectionAfter(0);  // the database is gone before the first copy opens its table
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(legacy->path().string()).press("?OKBUTTON");
    closeSummary(s);
    EXPECT_EQ(1, runProgram(s));

    ASSERT_EQ(58u, summary.size());
    ASSERT_EQ(8u, summary[0].size());
    EXPECT_EQ("Error en la base SQL", summary[0][7]);
    // The zones' copy did not run: its one record is counted as not read.
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "0", "0", "0", "0", "0", "1", "No ejecutado"}), countsOf("Zonas_Tps"));
    const std::string log = logText();
    EXPECT_NE(std::string::npos, log.find("ParameML_Tps: Error en la base SQL: no se pudo abrir ni crear la tabla SQL "
                                          "empresa.CFPARAME: "))
        << log;
    EXPECT_NE(std::string::npos, log.find("Lost connection to server")) << log;
}

}  // namespace
}  // namespace trevaldo::testing
