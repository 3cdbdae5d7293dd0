// The withholding-concepts list and form: the default concepts written into an empty table, the
// code that cannot change, the own-numbering field, duplicates, the base rule and English captions.
#include <gtest/gtest.h>

#include <map>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/Globals.h"
#include "dictionary/FiscalCatalogues.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using ConceptosRetBrw = cattest::CatalogueTest;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

void named(ConceptosRet_Record& RET, const char* code, const char* name) {
    RET.CODRET = code;
    RET.NOMBRE = name;
}

TEST_F(ConceptosRetBrw, AnEmptyTableShowsTheDefaultsAtOnceAndReseedsAfterEverythingIsDeleted) {
    std::vector<std::string> shown;
    screen.inspect([&](ui::Window& w) { shown = cattest::column(w, "?BROWSE:1", 0); }).press("?CLOSE");
    catalogues::ConceptosRet_brw();
    auto rows = cattest::storedRows(ConceptosRet);
    ASSERT_EQ(rows.size(), 21u);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(trimmed(shown[0]), "1");
    EXPECT_EQ(trimmed(shown[1]), "10") << "code order";
    EXPECT_EQ(trimmed(shown[2]), "11");
    for (const auto& r : rows) {
        EXPECT_EQ(r.PNR_PORRETENCION.str(), "0");
        EXPECT_EQ(r.PJND_APLICAR, 0);
        EXPECT_EQ(r.PROXIMOCORRELATIVO, 0);
        EXPECT_EQ(r.PJD_CLASIFICACION.str(), "");
    }
    EXPECT_EQ(rows.back().CODRET.str(), "92");

    // every concept deleted, one with values of its own among them: reopening writes clean defaults
    data::Access(ConceptosRet).Open();
    data::Access(ConceptosRet).PrepareUse();
    data::Access(ConceptosRet).SetOrder(0);
    while (data::Access(ConceptosRet).Next() == 0) data::Access(ConceptosRet).DeleteRecord(false);
    data::Access(ConceptosRet).Close();
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {[](auto& RET) {
        named(RET, "1B", "Propio");
        RET.PNR_SUSTRAENDO = *core::Decimal::parse("125.50");
    }});
    data::Access(ConceptosRet).Open();
    data::Access(ConceptosRet).PrepareUse();
    data::Access(ConceptosRet).SetOrder(0);
    while (data::Access(ConceptosRet).Next() == 0) data::Access(ConceptosRet).DeleteRecord(false);
    data::Access(ConceptosRet).Close();
    ASSERT_TRUE(cattest::storedRows(ConceptosRet).empty());
    screen.press("?CLOSE");
    catalogues::ConceptosRet_brw();
    rows = cattest::storedRows(ConceptosRet);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[1].CODRET.str(), "10");
    for (const auto& r : rows)
        if (r.CODRET.str() == "1B") {
            EXPECT_EQ(r.NOMBRE.str(), "Honorarios profesionales");
            EXPECT_EQ(r.PNR_SUSTRAENDO.str(), "0");
        }
}

TEST_F(ConceptosRetBrw, TheListAndTheFrameSeedTheSameConceptsWithTheirAccents) {
    screen.press("?CLOSE");
    catalogues::ConceptosRet_brw();
    std::map<std::string, std::string> names;
    for (const auto& r : cattest::storedRows(ConceptosRet)) names[r.CODRET.str()] = r.NOMBRE.str();
    EXPECT_EQ(names.at("14A"), "Tarjetas de crédito consumo");
    EXPECT_EQ(names.at("18"), "Adquisición de fondos de comercio");
    EXPECT_EQ(names.at("20"), "Enajenación de acciones bolsa");
    EXPECT_EQ(names.at("21"), "Enajenación de acciones comercio");
    EXPECT_EQ(names.at("1B"), "Honorarios profesionales");
    EXPECT_EQ(names.size(), 21u);
}

TEST_F(ConceptosRetBrw, AddingAConceptWithItsClassValuesAndRefusingADuplicateCode) {
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {[](auto& RET) { named(RET, "1B", "Honorarios"); }});
    screen.press("?INSERT")
        .type("?RET:CODRET", "1B")
        .type("?RET:NOMBRE", "Otro")
        .press("?OK")  // duplicate: the message, and the form stays open
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Actualizando conceptos de retención"); })
        .type("?RET:CODRET", "7X")
        .press("?TAB2")
        .type("?RET:PJD_PORRETENCION", "3")
        .press("?RET:PJD_APLICAR:RADIO2")
        .type("?RET:PJD_MONTOMAYORA", "1000")
        .type("?RET:PJD_REFERENCIA", "Ref 7")
        .press("?OK")
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
    ASSERT_EQ(screen.messages().size(), 1u);
    const auto rows = cattest::storedRows(ConceptosRet);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].NOMBRE.str(), "Honorarios") << "the existing concept is untouched";
    EXPECT_EQ(rows[1].CODRET.str(), "7X");
    EXPECT_EQ(rows[1].NOMBRE.str(), "Otro");
    EXPECT_EQ(rows[1].PJD_PORRETENCION.str(), "3");
    EXPECT_EQ(rows[1].PJD_APLICAR, 1);
    EXPECT_EQ(rows[1].PJD_MONTOMAYORA.str(), "1000");
    EXPECT_EQ(rows[1].PJD_REFERENCIA.str(), "Ref 7");
    EXPECT_EQ(rows[1].PNR_APLICAR, 0);
}

TEST_F(ConceptosRetBrw, ChangingKeepsTheCodeAndTheOwnNumberFollowsItsCheckBox) {
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {[](auto& RET) {
        named(RET, "1B", "Honorarios");
        RET.ACTIVARCORRELATIVO = 1;
        RET.PROXIMOCORRELATIVO = 57;
    }});
    screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.control("?RET:CODRET").isDisabled());
            EXPECT_EQ(w.focus(), w.feq("?RET:NOMBRE"));
            EXPECT_FALSE(w.control("?RET:PROXIMOCORRELATIVO").isHidden());
        })
        .press("?RET:ACTIVARCORRELATIVO")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.control("?RET:PROXIMOCORRELATIVO").isHidden());
            EXPECT_TRUE(w.control("?RET:PROXIMOCORRELATIVO:PROMPT").isHidden());
        })
        .type("?RET:NOMBRE", "Honorarios profesionales")
        .press("?OK")
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
    const auto rows = cattest::storedRows(ConceptosRet);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CODRET.str(), "1B");
    EXPECT_EQ(rows[0].NOMBRE.str(), "Honorarios profesionales");
    EXPECT_EQ(rows[0].ACTIVARCORRELATIVO, 0);
    EXPECT_EQ(rows[0].PROXIMOCORRELATIVO, 57) << "hiding the number keeps it";
}

TEST_F(ConceptosRetBrw, AStoredBaseOutsideItsListCannotBeSavedUntilOneIsChosen) {
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {[](auto& RET) {
        named(RET, "1B", "Honorarios");
        RET.PNNR_APLICAR = 7;
    }});
    screen.pickRow("?BROWSE:1", 1)
        .press("?CHANGE")
        .press("?OK")
        .press("?TAB3")
        .press("?RET:PNNR_APLICAR:RADIO1")
        .press("?OK")
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_NE(screen.messages()[0].message.text.find("Aplicar a 0 Base Imponible, 1 Total mas impuestos PNNR"),
              std::string::npos)
        << screen.messages()[0].message.text;
    EXPECT_EQ(cattest::storedRows(ConceptosRet).at(0).PNNR_APLICAR, 0);
}

TEST_F(ConceptosRetBrw, DeletingAsksAndDecliningKeepsTheRow) {
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {[](auto& RET) { named(RET, "1B", "Honorarios"); },
                                                         [](auto& RET) { named(RET, "2A", "Comisiones"); }});
    screen.pickRow("?BROWSE:1", 1).press("?DELETE").no().pickRow("?BROWSE:1", 2).press("?DELETE").yes().press("?CLOSE");
    catalogues::ConceptosRet_brw();
    const auto rows = cattest::storedRows(ConceptosRet);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CODRET.str(), "1B");
}

// Tab goes along the row of buttons as they lie, from left to right, and on past "&Salir".
TEST_F(ConceptosRetBrw, TabGoesAlongTheButtonsAsTheyLie) {
    std::vector<std::string> reached;
    screen.focus("?BROWSE:1");
    for (int i = 0; i < 5; ++i)
        screen.key(ui::TabKey).inspect([&](ui::Window& w) { reached.push_back(w.control(w.focus()).name()); });
    screen.press("?CLOSE");
    catalogues::ConceptosRet_brw();
    ASSERT_EQ(reached.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(reached.begin(), reached.begin() + 4),
              (std::vector<std::string>{"?INSERT", "?CHANGE", "?DELETE", "?CLOSE"}));
    EXPECT_NE(reached[4], "?DELETE") << "not back along the row";
}

TEST_F(ConceptosRetBrw, EnglishCaptionsWhenTheLanguageIsEnglish) {
    common::DCT.LANGUAGE = 1;
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {[](auto& RET) { named(RET, "1B", "Honorarios"); }});
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "Retention types");
              EXPECT_EQ(w.control("?CLOSE").text(), "Cancel");
              EXPECT_EQ(w.control("?TAB1").text(), "By Code");
              EXPECT_EQ(w.control("?BROWSE:1").columns().at(1).header, "Description");
          })
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
}

}  // namespace
