// The migration program's main window: the choice of the legacy folder, its message when the
// choice is cancelled, the names it gives the legacy tables, and the keyboard in the main window
// and in a copy's progress window.
#include "migrator/MDB.h"

#include <gtest/gtest.h>

#include "dictionary/CommercialCatalogues.h"
#include "platform/data/Naming.h"
#include "tests/migrator/support/MigrationFixture.h"

namespace trevaldo::testing {
namespace {

using MainWindow = Migration<OnSqlite>;

TEST_F(MainWindow, CancelledFolderChoiceShowsItsMessageAndKeepsTheEarlierChoice) {
    const std::string folder = legacy->path().string();
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(std::nullopt).inspect([](ui::Window& w) {
        EXPECT_TRUE(w.control("?OKBUTTON").isDisabled());
        EXPECT_EQ(w.feq("?LOOKUPFILE"), w.focus());
    });
    s.press("?LOOKUPFILE").choose(folder).inspect([&](ui::Window& w) {
        EXPECT_FALSE(w.control("?OKBUTTON").isDisabled());
        EXPECT_EQ(folder, w.shownText("?DCT:RUTATPS"));
        EXPECT_EQ((std::filesystem::path(folder) / "CFZONA.TPS").string(), data::name("Zonas_Tps"));
        EXPECT_EQ((std::filesystem::path(folder) / "DCHEADER.TPS").string(), data::name("CpdocuML_Tps"));
    });
    s.press("?LOOKUPFILE").choose(std::nullopt).inspect([&](ui::Window& w) {
        // The entry shows no folder, but the names and the button stay as the first choice left them.
        EXPECT_FALSE(w.control("?OKBUTTON").isDisabled());
        EXPECT_EQ("", w.shownText("?DCT:RUTATPS"));
        EXPECT_EQ((std::filesystem::path(folder) / "CFZONA.TPS").string(), data::name("Zonas_Tps"));
    });
    s.press("?CANCELBUTTON");
    EXPECT_EQ(0, runProgram(s));

    ASSERT_EQ(2u, s.messages().size());
    for (const auto& m : s.messages()) {
        EXPECT_EQ("Atencion", m.message.caption);
        EXPECT_EQ("Debe especificar la ruta de las tablan (.TPS)|Vuenva a intertarlo", m.message.text);
        EXPECT_EQ(core::Icon::Exclamation, m.message.icon);
        EXPECT_EQ(std::vector<std::string>{core::ButtonOk}, m.message.buttons);
    }
    // the chooser asks for a folder, in Spanish, and opens in the program's folder
    ASSERT_EQ(3u, s.fileRequests().size());
    EXPECT_EQ("Seleccione la carpeta de las tablas (.TPS)", s.fileRequests()[0].title);
    EXPECT_EQ(".", s.fileRequests()[0].folder);
    // The SQL tables were named at start after the database; tables without a twin are named too.
    EXPECT_EQ("empresa.CFPARAME", data::name("ParameML"));
    EXPECT_EQ("empresa.CFFECorrel", data::name("FECorrel"));
}

TEST_F(MainWindow, EnterAndArrowsMoveThroughTheMainWindow) {
    ui::HeadlessScreen s;
    s.focus("?DCT:RUTATPS").key(ui::EnterKey).inspect([](ui::Window& w) {
        EXPECT_EQ(w.feq("?LOOKUPFILE"), w.focus());
    });
    s.press("?LOOKUPFILE").choose(legacy->path().string());
    s.focus("?OKBUTTON").key(ui::DownKey).inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?CANCELBUTTON"), w.focus()); });
    s.key(ui::UpKey).inspect([](ui::Window& w) { EXPECT_EQ(w.feq("?OKBUTTON"), w.focus()); });
    s.press("?CANCELBUTTON");
    EXPECT_EQ(0, runProgram(s));
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(MainWindow, ArrowsOnCancelDoNotPressItButEnterDoes) {
    std::vector<Zonas_Tps_Record> many;
    for (int i = 1; i <= 50; ++i) {
        auto r = cleared(Zonas_Tps);
        r.CODZON = std::to_string(100 + i);
        many.push_back(r);
    }
    legacy->write(Zonas_Tps, many);
    legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(legacy->path().string()).press("?OKBUTTON");
    s.focus("?PROGRESS:CANCEL").key(ui::LeftKey).key(ui::UpKey).tick(1).inspect([](ui::Window& w) {
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(w.feq("?PROGRESS:CANCEL"), w.focus());
    });
    s.key(ui::EnterKey);
    closeSummary(s);
    EXPECT_EQ(0, runProgram(s));
    const auto counts = countsOf("Zonas_Tps");
    ASSERT_EQ(8u, counts.size());
    EXPECT_EQ("Cancelado", counts[7]);
    EXPECT_EQ("1", counts[2]);
}

// Without the database settings the program says where they are missing and ends before its
// window opens; with SQLite only the driver and the database are needed.
TEST_F(MainWindow, WithoutDatabaseSettingsTheProgramSaysSoAndEnds) {
    for (const std::string& ini : {std::string(), std::string("[Sistemas]\nDriver=MariaDB Unicode\nDatabase=empresa\n"),
                                  std::string("[Sistemas]\nDriver=SQLite\n")}) {
        std::filesystem::remove(programFolder_ / "Telmaris.ini");
        if (!ini.empty()) writeIni(ini);
        ui::HeadlessScreen s;
        EXPECT_EQ(1, runProgram(s)) << ini;
        ASSERT_EQ(1u, s.messages().size()) << ini;
        EXPECT_EQ("Mensaje de Error", s.messages()[0].message.caption);
        EXPECT_EQ("Faltan los datos de conexión a la base de datos en " + (programFolder_ / "Telmaris.ini").string() +
                      ".|Inicie el sistema desde Ordanel para indicarlos.",
                  s.messages()[0].message.text);
        for (const auto& title : s.opened()) EXPECT_NE("Vodirozo de datos TPS - MySQL", title) << ini;
        if (data::hasTables()) data::DctKill();
        data::clearNames();
    }
}

// A folder typed into the entry is taken as a chosen one: the legacy tables are named after it and
// "&Procesar" runs the copies from it; a folder that does not exist is said so and changes nothing.
TEST_F(MainWindow, ATypedFolderIsTakenLikeAChosenOne) {
    auto r = cleared(Zonas_Tps);
    r.CODZON = "01";
    r.NOMBRE = "Centro";
    legacy->write(Zonas_Tps, {r});
    legacy->completeWithEmptyFiles();
    const std::string missing = (root_ / "no-existe").string();
    ui::HeadlessScreen s;
    s.inspect([](ui::Window& w) {
        EXPECT_FALSE(w.control("?LOOKUPFILE").tip().empty()) << "the folder button says what it does";
    });
    s.type("?DCT:RUTATPS", missing).focus("?LOOKUPFILE").inspect([](ui::Window& w) {
        EXPECT_TRUE(w.control("?OKBUTTON").isDisabled());
        EXPECT_EQ(w.feq("?DCT:RUTATPS"), w.focus());
    });
    s.type("?DCT:RUTATPS", legacy->path().string()).focus("?LOOKUPFILE").inspect([&](ui::Window& w) {
        EXPECT_FALSE(w.control("?OKBUTTON").isDisabled());
        EXPECT_EQ((legacy->path() / "CFZONA.TPS").string(), data::name("Zonas_Tps"));
    });
    s.press("?OKBUTTON").runTimer();
    closeSummary(s);
    EXPECT_EQ(0, runProgram(s));
    EXPECT_EQ(1u, rows(Zonas).size());
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ("No existe la carpeta " + missing + "|Vuelva a intentarlo", s.messages()[0].message.text);
    EXPECT_EQ("Fin del Proceso", s.messages().back().message.caption);
}

}  // namespace
}  // namespace trevaldo::testing
