// The currencies list, its form (several currencies in one visit, the back keys, duplicates) and
// the currency chooser of Alt+M.
#include <gtest/gtest.h>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/Globals.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/services/Procedures.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using TiposMonedaTest = cattest::CatalogueTest;

void currency(TiposMoneda_Record& TMO, const char* sign, const char* factor) {
    TMO.CODIGO = sign;
    TMO.FACTORCAMBIO = *core::Decimal::parse(factor);
}

TEST_F(TiposMonedaTest, ThreeCurrenciesInOneVisitOfTheForm) {
    screen.press("?INSERT:2")
        .type("?TMO:CODIGO", "Bs.")
        .type("?TMO:FACTORCAMBIO", "1")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?TMO:CODIGO").contents(), "") << "the form is primed for the next currency";
            EXPECT_EQ(w.focus(), w.feq("?TMO:CODIGO"));
        })
        .type("?TMO:CODIGO", "US$")
        .type("?TMO:FACTORCAMBIO", "36.5")
        .press("?OK")
        .type("?TMO:CODIGO", "EUR")
        .type("?TMO:FACTORCAMBIO", "1234567890.25")
        .press("?OK")
        .press("?CANCEL")
        .inspect([](ui::Window& w) { EXPECT_EQ(cattest::column(w, "?BROWSE:1", 0).size(), 3u); })
        .press("?CLOSE");
    catalogues::TiposMoneda_Brw();
    const auto rows = cattest::storedRows(TiposMoneda);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].CODIGO.str(), "Bs.");
    EXPECT_EQ(rows[1].CODIGO.str(), "EUR");
    EXPECT_EQ(rows[1].FACTORCAMBIO.str(), "1234567890.25") << "the table's factor is wide";
    EXPECT_EQ(rows[2].FACTORCAMBIO.str(), "36.5");
}

TEST_F(TiposMonedaTest, BackKeysLeaveOrStepBackByTheRequest) {
    cattest::addRows<TiposMoneda_Record>(TiposMoneda, {[](auto& TMO) { currency(TMO, "Bs.", "1"); }});
    screen.press("?INSERT:2")
        .type("?TMO:CODIGO", "COP")
        .focus("?TMO:FACTORCAMBIO")
        .key(ui::EscKey)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Moneda");
            EXPECT_EQ(w.focus(), w.feq("?TMO:CODIGO")) << "adding: Esc on the factor goes back to the sign";
        })
        .key(ui::EscKey)  // on the sign: leaves without saving
        .pickRow("?BROWSE:1", 1)
        .press("?CHANGE:2")
        .type("?TMO:FACTORCAMBIO", "5")
        .key(ui::UpKey)  // changing: the back key on the factor leaves without saving
        .press("?CLOSE");
    catalogues::TiposMoneda_Brw();
    const auto rows = cattest::storedRows(TiposMoneda);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].FACTORCAMBIO.str(), "1");
    EXPECT_TRUE(screen.messages().empty());
}

TEST_F(TiposMonedaTest, ADuplicateSignIsRefusedAndTheFormKeepsTheValues) {
    cattest::addRows<TiposMoneda_Record>(TiposMoneda, {[](auto& TMO) { currency(TMO, "Bs.", "1"); }});
    screen.press("?INSERT:2")
        .type("?TMO:CODIGO", "bs.")
        .type("?TMO:FACTORCAMBIO", "2")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Moneda");
            EXPECT_EQ(w.control("?TMO:CODIGO").contents(), "bs.");
        })
        .press("?CANCEL")
        .press("?CLOSE");
    catalogues::TiposMoneda_Brw();
    ASSERT_EQ(screen.messages().size(), 1u) << "a sign differing only in case is the same currency";
    EXPECT_EQ(cattest::storedRows(TiposMoneda).size(), 1u);
}

TEST_F(TiposMonedaTest, TheChooserLeavesTheChoiceInTheBufferAndNotInTheCurrentCurrency) {
    cattest::addRows<TiposMoneda_Record>(TiposMoneda, {[](auto& TMO) { currency(TMO, "Bs.", "1"); },
                                                       [](auto& TMO) { currency(TMO, "US$", "36.5"); }});
    common::DCT.SIGNOMONEDA = "Bs.";
    common::DCT.FACTORCAMBIO = *core::Decimal::parse("1");
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").rows().at(1).cells.at(1), "            36.50"); })
        .pickRow("?BROWSE:1", 2)
        .press("?SELECT");
    core::GLOBALREQUEST = core::SelectRecord;
    catalogues::CambioMoneda();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(data::record(TiposMoneda).CODIGO.str(), "US$");
    EXPECT_EQ(common::DCT.SIGNOMONEDA.str(), "Bs.");
    EXPECT_EQ(common::DCT.FACTORCAMBIO, *core::Decimal::parse("1"));

    // as the frame opens it: no request; closing answers completed; English captions
    common::DCT.LANGUAGE = 1;
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "Currency");
              EXPECT_EQ(w.control("?SELECT").text(), "Accept");
          })
        .press("?CLOSE");
    catalogues::installCatalogueWindows();
    EXPECT_EQ(services::call("CambioMoneda"), core::RequestCompleted);
}

TEST_F(TiposMonedaTest, ACurrencyNeedsASignAndAFactorAboveZero) {
    screen.press("?INSERT:2")
        .type("?TMO:FACTORCAMBIO", "2")
        .press("?OK")  // no sign: it would be stored but never listed
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Moneda");
            EXPECT_EQ(w.focus(), w.feq("?TMO:CODIGO"));
        })
        .type("?TMO:CODIGO", "US$")
        .type("?TMO:FACTORCAMBIO", "0")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?TMO:FACTORCAMBIO")); })
        .type("?TMO:FACTORCAMBIO", "-3")
        .press("?OK")
        .type("?TMO:FACTORCAMBIO", "36.5")
        .press("?OK")
        .press("?CANCEL")
        .press("?CLOSE");
    catalogues::TiposMoneda_Brw();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de Advertencia: Indique el signo monetario.",
                              "Mensaje de Advertencia: El factor de cambio debe ser mayor que cero.",
                              "Mensaje de Advertencia: El factor de cambio debe ser mayor que cero.",
                          }));
    const auto rows = cattest::storedRows(TiposMoneda);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CODIGO.str(), "US$");
    EXPECT_EQ(rows[0].FACTORCAMBIO.str(), "36.5");
}

TEST_F(TiposMonedaTest, TheChooserShowsLargeFactorsInFull) {
    cattest::addRows<TiposMoneda_Record>(TiposMoneda, {[](auto& TMO) { currency(TMO, "Bs.", "1234567.89"); }});
    screen.inspect([](ui::Window& w) {
              const std::string shown = w.control("?BROWSE:1").rows().at(0).cells.at(1);
              EXPECT_EQ(shown.find('#'), std::string::npos) << shown;
              EXPECT_NE(shown.find("1,234,567.89"), std::string::npos) << shown;
          })
        .press("?CLOSE");
    catalogues::CambioMoneda();
}

}  // namespace
