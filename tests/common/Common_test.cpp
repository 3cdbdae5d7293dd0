// The globals' widths, the settings file's numbers and location, the runtime's Spanish texts and
// the wait window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/Globals.h"
#include "common/RuntimeTexts.h"
#include "common/Settings.h"
#include "common/WaitWindows.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Picture.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/support/BuildVersion.h"

using common::DCT;
using common::GLO;

TEST(Globals, TextsKeepAsManyCharactersAsTheirGlobalsHoldAndResetClearsThem) {
    common::resetGlobals();
    GLO.CODUSER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    DCT.SUCURSAL = "12345";
    DCT.IGTFPORCENTAJE = "10.50000";
    EXPECT_EQ(GLO.CODUSER.str(), "ABCDEFGHIJKLMNOPQRS") << "CSTRING(20): 19 characters";
    EXPECT_EQ(DCT.SUCURSAL.str(), "123");
    EXPECT_EQ(DCT.IGTFPORCENTAJE.str(), "10.5000") << "the whole percentage, cut at seven characters";
    DCT.COLAFORMATOS.push_back({"a", "", "", "", ""});
    GLO.IMPFISCAL = 1;
    common::resetGlobals();
    EXPECT_TRUE(GLO.CODUSER.empty());
    EXPECT_EQ(GLO.IMPFISCAL, 0);
    EXPECT_TRUE(DCT.COLAFORMATOS.empty());
}

TEST(Globals, TheVersionIsTheBuildsOwnAndSurvivesAReset) {
    const auto version = testsupport::declaredVersion();
    ASSERT_TRUE(version) << "the version is declared once, in the top CMakeLists.txt";
    EXPECT_EQ(common::DCT.VERSION.str(), *version);
    common::DCT.VERSION = "otra";
    common::resetGlobals();
    EXPECT_EQ(common::DCT.VERSION.str(), *version);
    EXPECT_EQ(common::DCT.VERSIONBETA.str(), "");
}

TEST(Settings, ValuesReadAsNumbersTheWayTheRuntimeReadsThem) {
    struct Case {
        const char* text;
        std::int64_t number;
    };
    for (const Case c : {Case{" ", 0}, Case{"", 0}, Case{"1", 1}, Case{" 42 ", 42}, Case{"-3", -3}, Case{"abc", 0},
                         Case{"12abc", 12}, Case{"8.2", 8}})
        EXPECT_EQ(common::settingNumber(c.text), c.number) << "\"" << c.text << "\"";
}

TEST(Settings, TheFileIsTheProgramFoldersOnceTheFolderIsKnown) {
    common::resetGlobals();
    EXPECT_EQ(common::settingsFile(), std::filesystem::current_path() / "Telmaris.ini");
    GLO.RUTAPROG = "/opt/telmaris";
    EXPECT_EQ(common::settingsFile(), std::filesystem::path("/opt/telmaris/Telmaris.ini"));
    common::resetGlobals();
}

// A save of several keys: all of them or none, the reason said in words when it fails, and the
// keys put back as they were (a missing one removed again) when what went with them failed.
TEST(Settings, ASaveOfSeveralKeysIsWholeOrNoneAndCanBeUndone) {
    char tmpl[] = "/tmp/tel-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::filesystem::path folder = tmpl, file = folder / "Telmaris.ini";
    std::ofstream(file) << "[Sistemas]\nEstacion=CAJA1\nCopias=2\n";

    common::SettingsWrite broken(file);
    broken.set("Sistemas", "Estacion", "CAJA7");
    broken.set("Factura Electronica", "Url", "http://a\r\nEstacion=X");
    EXPECT_EQ(broken.refusedKey(), "Url");
    EXPECT_FALSE(broken.write());
    EXPECT_EQ(broken.failure(), "el valor de la clave Url tiene un salto de línea");
    EXPECT_EQ(common::readSetting(file, "Sistemas", "Estacion"), "CAJA1") << "nothing written before the refusal";

    common::SettingsWrite save(file);
    save.set("Sistemas", "Estacion", "CAJA7");
    save.set("Sistemas", "Copias", std::int64_t{3});
    save.set("Sistemas", "NumItems", "8.2");
    ASSERT_TRUE(save.write());
    EXPECT_EQ(common::readSetting(file, "Sistemas", "Estacion"), "CAJA7");
    EXPECT_EQ(common::readSetting(file, "Sistemas", "Copias"), "3");
    ASSERT_TRUE(save.undo());
    EXPECT_EQ(common::readSetting(file, "Sistemas", "Estacion"), "CAJA1");
    EXPECT_EQ(common::readSetting(file, "Sistemas", "Copias"), "2");
    EXPECT_EQ(common::readSetting(file, "Sistemas", "NumItems", "(none)"), "(none)");

    const std::filesystem::path blocked = folder / "bloqueado";
    std::filesystem::create_directories(blocked / "Telmaris.ini");
    common::SettingsWrite nowhere(blocked / "Telmaris.ini");
    nowhere.set("Sistemas", "Estacion", "CAJA7");
    EXPECT_FALSE(nowhere.write());
    EXPECT_EQ(nowhere.failure(), "en su lugar hay una carpeta");
    std::filesystem::remove_all(folder);
}

TEST(RuntimeTexts, FileErrorsAndMonthNamesAreSpanishOnceInstalled) {
    const auto& texts = common::runtimeTexts();
    ASSERT_EQ(texts.size(), 44u);
    EXPECT_EQ(texts.front(), (std::pair<std::string, std::string>{"CLACHARSET", "WINDOWS"}));
    common::installRuntimeTexts();
    EXPECT_EQ(core::errorText(core::NoRecErr), "El registro no se encuentra");
    EXPECT_EQ(core::errorText(core::DupKeyErr), "Cracion de claves duplicadas");
    EXPECT_EQ(core::errorText(801), "No existe una variable en el EVALUATE");
    const std::string shown = core::format(std::to_string(core::dateFromYmd(2024, 8, 5)), "@D8");
    EXPECT_NE(shown.find("Ago"), std::string::npos) << shown;
}

// A week from Sunday 1 February 2026.
TEST(RuntimeTexts, WeekdaysAreNamedInSpanishOrInEnglish) {
    const char* spanish[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
    const char* english[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d) {
        const std::int32_t day = core::dateFromYmd(2026, 2, 1 + d);
        EXPECT_EQ(common::weekdayName(day, false), spanish[d]) << d;
        EXPECT_EQ(common::weekdayName(day, true), english[d]) << d;
    }
    common::installRuntimeTexts();
    EXPECT_EQ(common::statusBarDate(core::dateFromYmd(2026, 12, 16), false), "Miércoles, 16 Dic 2026");
    // one language per date: the English weekday with the English month
    EXPECT_EQ(common::statusBarDate(core::dateFromYmd(2026, 12, 17), true), "Thursday, 17 Dec 2026");
    EXPECT_EQ(common::statusBarDate(core::dateFromYmd(2026, 1, 4), true), "Sunday,  4 Jan 2026");
    EXPECT_EQ(common::statusBarDate(core::dateFromYmd(2026, 8, 5), true), "Wednesday,  5 Aug 2026");
}

// The locale file gives its texts over the Spanish ones, whatever its encoding; a missing file
// changes nothing.
TEST(RuntimeTexts, TheLocaleFileGivesItsTextsOverTheSpanishOnes) {
    common::installRuntimeTexts();
    const auto file = std::filesystem::temp_directory_path() / ("locale-" + std::to_string(::getpid()) + ".Env");
    EXPECT_FALSE(common::loadLocaleFile(file));
    {
        std::ofstream out(file, std::ios::binary);
        out << "; textos de la estaci\xf3n\r\n[Runtime]\r\n"
               "CLAMON=Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec\r\n"
               "clamsg35 = El registro no est\xe1\r\n"
               "\r\nCLAOTRA=nada\r\n";
    }
    EXPECT_TRUE(common::loadLocaleFile(file));
    EXPECT_EQ(core::errorText(core::NoRecErr), "El registro no está");
    EXPECT_EQ(core::errorText(core::DupKeyErr), "Cracion de claves duplicadas") << "a key the file does not give";
    const std::int32_t august = core::dateFromYmd(2024, 8, 5);
    EXPECT_NE(core::format(std::to_string(august), "@D8").find("Aug"), std::string::npos);
    EXPECT_NE(core::format(std::to_string(august), "@D4").find("Agosto"), std::string::npos)
        << "the long month names stay Spanish";
    std::filesystem::remove(file);
    common::installRuntimeTexts();
    EXPECT_EQ(core::errorText(core::NoRecErr), "El registro no se encuentra");
}

TEST(WaitWindows, AWaitMessageShowsItsLinesWhileTheWorkLasts) {
    ui::HeadlessScreen screen;
    common::resetGlobals();
    {
        common::WaitMessage wait("Un momento por favor procesando reporte Z", "Este proceso puede demorar");
        EXPECT_TRUE(common::WINDOW_MEN().isOpen());
        EXPECT_EQ(screen.stack().size(), 1u);
    }
    EXPECT_FALSE(common::WINDOW_MEN().isOpen());
    EXPECT_EQ(screen.history("", "?GLO:MENSAJE").back(), "Un momento por favor procesando reporte Z");
    EXPECT_EQ(screen.history("", "?GLO:MENSAJE2").back(), "Este proceso puede demorar");
    EXPECT_TRUE(screen.stack().empty());
}
