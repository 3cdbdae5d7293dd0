// The fiscal printer types: the model chosen for the station, the orders of the tabs, the
// striped rows and the unique model number.
#include <gtest/gtest.h>

#include "admin/catalogues/CatalogueWindows.h"
#include "dictionary/Configuration.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using TiposImpresoraTest = cattest::CatalogueTest;

void printer(TiposImpresora_Record& T, int model, const char* name, const char* country, const char* maker) {
    T.MODELOIMPFISCAL = static_cast<std::uint8_t>(model);
    T.NOMBREIMPFISCAL = name;
    T.PAISIMPFISCAL = country;
    T.FABRICANTE = maker;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

class WithPrinters : public TiposImpresoraTest {
protected:
    void SetUp() override {
        TiposImpresoraTest::SetUp();
        cattest::addRows<TiposImpresora_Record>(TiposImpresora, {
            [](auto& T) { printer(T, 7, "Bixolon SRP", "Venezuela", "Bixolon"); },
            [](auto& T) { printer(T, 3, "Aclas PP9", "Venezuela", "Aclas"); },
            [](auto& T) { printer(T, 12, "Epson TM", "Panama", "Epson"); },
        });
    }
};

TEST_F(WithPrinters, SelectingCopiesTheModelIntoTheStationRecordAndEachTabHasItsOrder) {
    data::record(ConfigFiscal).MODELOIMPFISCAL = 99;
    screen
        .inspect([](ui::Window& w) {
            std::vector<std::string> byName;
            for (auto& c : cattest::column(w, "?BROWSE:1", 2)) byName.push_back(trimmed(c));
            EXPECT_EQ(byName, (std::vector<std::string>{"Aclas PP9", "Bixolon SRP", "Epson TM"}));
            const auto& rows = w.control("?BROWSE:1").rows();
            EXPECT_EQ(rows.at(0).back, ui::rgb(0xD9, 0xF4, 0xFF)) << "odd rows";
            EXPECT_EQ(rows.at(1).back, ui::rgb(0xBF, 0xDF, 0xFF)) << "even rows";
        })
        .press("?TAB3")
        .inspect([](ui::Window& w) { EXPECT_EQ(trimmed(cattest::column(w, "?BROWSE:1", 1).at(0)), "Panama"); })
        .press("?TAB2")
        .inspect([](ui::Window& w) { EXPECT_EQ(trimmed(cattest::column(w, "?BROWSE:1", 0).at(2)), "Epson"); })
        .doubleClick("?BROWSE:1", 2);  // Bixolon
    core::GLOBALREQUEST = core::SelectRecord;
    catalogues::TiposImpresora_Brw();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(data::record(ConfigFiscal).MODELOIMPFISCAL, 7);
    EXPECT_EQ(data::record(TiposImpresora).FABRICANTE.str(), "Bixolon");
}

TEST_F(TiposImpresoraTest, AnEmptyCatalogueClosedBySelectingCallerLeavesTheModel) {
    data::record(ConfigFiscal).MODELOIMPFISCAL = 5;
    screen.inspect([](ui::Window& w) { EXPECT_TRUE(w.control("?BROWSE:1").rows().empty()); }).press("?CLOSE");
    core::GLOBALREQUEST = core::SelectRecord;
    catalogues::TiposImpresora_Brw();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    EXPECT_EQ(data::record(ConfigFiscal).MODELOIMPFISCAL, 5);
}

TEST_F(TiposImpresoraTest, TheFormsHelpSaysItIsNotAvailable) {
    screen.press("?INSERT")
        .press("?Help")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Agregando") << "the form stays open"; })
        .press("?Cancel")
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Esta opción no está disponible en esta versión.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje al usuario");
    EXPECT_EQ(screen.messages()[0].window, "Agregando");
}

TEST_F(WithPrinters, ATakenModelNumberIsRefusedAndTheFormStaysOpen) {
    screen.press("?INSERT")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Agregando"); })
        .type("?TIMP:FABRICANTE", "Star")
        .type("?TIMP:PAISIMPFISCAL", "Venezuela")
        .type("?TIMP:MODELOIMPFISCAL", "7")
        .type("?TIMP:NOMBREIMPFISCAL", "Star HSP")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Agregando"); })
        .type("?TIMP:MODELOIMPFISCAL", "8")
        .press("?OK")
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    EXPECT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted) << "closing a list not called to select";
    const auto rows = cattest::storedRows(TiposImpresora);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].MODELOIMPFISCAL, 8);
    EXPECT_EQ(rows[2].FABRICANTE.str(), "Star");
    EXPECT_EQ(rows[1].FABRICANTE.str(), "Bixolon") << "the type that had the number is untouched";
}

TEST_F(WithPrinters, DeletingGoesThroughTheFormAndItsConfirmation) {
    screen.pickRow("?BROWSE:1", 1)  // Aclas, first by name
        .press("?DELETE")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Borrando"); })
        .press("?OK")
        .no()
        .press("?OK")
        .yes()
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    const auto rows = cattest::storedRows(TiposImpresora);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].FABRICANTE.str(), "Bixolon");
}

TEST_F(TiposImpresoraTest, ATypeNeedsAModelFrom1To255AndItsThreeTexts) {
    // each of them blank would leave the type out of the tab ordered by it
    screen.press("?INSERT")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?TIMP:FABRICANTE")); })
        .type("?TIMP:FABRICANTE", "Star")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?TIMP:PAISIMPFISCAL")); })
        .type("?TIMP:PAISIMPFISCAL", "Venezuela")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?TIMP:MODELOIMPFISCAL")); })
        .type("?TIMP:MODELOIMPFISCAL", "9")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?TIMP:NOMBREIMPFISCAL")); })
        .type("?TIMP:NOMBREIMPFISCAL", "Star HSP")
        .press("?OK")
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de Advertencia: Indique el fabricante de la impresora fiscal.",
                              "Mensaje de Advertencia: Indique el país de la impresora fiscal.",
                              "Mensaje de Advertencia: Indique el modelo de la impresora fiscal, de 1 a 255.",
                              "Mensaje de Advertencia: Indique el nombre de la impresora fiscal.",
                          }));
    const auto rows = cattest::storedRows(TiposImpresora);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MODELOIMPFISCAL, 9);
}

TEST_F(TiposImpresoraTest, AModelAboveTheLargestIsRefusedAsItIsTypedNotStoredWrappedAround) {
    // 300 and 256 would be stored as 44 and 0; they are refused with a beep and the reason, and the
    // form stays
    auto modelIsStill0 = [](ui::Window& w) {
        EXPECT_EQ(w.title(), "Agregando");
        EXPECT_EQ(w.focus(), w.feq("?TIMP:MODELOIMPFISCAL"));
        EXPECT_EQ(data::record(TiposImpresora).MODELOIMPFISCAL, 0);
    };
    screen.press("?INSERT")
        .type("?TIMP:FABRICANTE", "Star")
        .type("?TIMP:PAISIMPFISCAL", "Venezuela")
        .type("?TIMP:NOMBREIMPFISCAL", "Star HSP")
        .type("?TIMP:MODELOIMPFISCAL", "300")
        .press("?OK")
        .inspect(modelIsStill0)
        .type("?TIMP:MODELOIMPFISCAL", "256")
        .press("?OK")
        .inspect(modelIsStill0)
        .type("?TIMP:MODELOIMPFISCAL", "255")
        .press("?OK")
        .press("?INSERT")
        .type("?TIMP:FABRICANTE", "Aclas")
        .type("?TIMP:PAISIMPFISCAL", "Venezuela")
        .type("?TIMP:MODELOIMPFISCAL", "1")
        .type("?TIMP:NOMBREIMPFISCAL", "Aclas PP9")
        .press("?OK")
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    const std::string refused =
        "Mensaje de Advertencia: El número indicado está fuera de los valores que admite el campo.";
    EXPECT_EQ(messages(), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(screen.sounds(), (std::vector<ui::Sound>{ui::Sound::Beep, ui::Sound::Beep}));
    const auto rows = cattest::storedRows(TiposImpresora);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].MODELOIMPFISCAL, 1);
    EXPECT_EQ(rows[0].FABRICANTE.str(), "Aclas");
    EXPECT_EQ(rows[1].MODELOIMPFISCAL, 255);
    EXPECT_EQ(rows[1].FABRICANTE.str(), "Star");
}

TEST_F(WithPrinters, ADoubleClickCopiesTheModelEvenWithoutTheSelectRequest) {
    // as the station settings open it from their button
    data::record(ConfigFiscal).MODELOIMPFISCAL = 99;
    screen.doubleClick("?BROWSE:1", 2)  // Bixolon, by name
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Modificando") << "the list's standard action follows"; })
        .press("?Cancel")
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    EXPECT_EQ(data::record(ConfigFiscal).MODELOIMPFISCAL, 7);
}

}  // namespace
