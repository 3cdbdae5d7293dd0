// The catalogue lists sort, step and grow as their windows ask: the transaction types, the
// withholding concepts and the printer types sort by a click on a header without keeping it for
// the next opening; the codes of the transaction types and the currencies step through the
// alphabet on the scroll bar; the lists that may be made larger grow with their window.
#include <gtest/gtest.h>

#include "admin/catalogues/CatalogueWindows.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Configuration.h"
#include "dictionary/FiscalCatalogues.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using CatalogueLists = cattest::CatalogueTest;
using Texts = std::vector<std::string>;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

Texts cells(ui::Window& w, std::size_t col, const std::string& list = "?BROWSE:1") {
    Texts out;
    for (auto& c : cattest::column(w, list, col)) out.push_back(trimmed(c));
    return out;
}

std::string highlighted(ui::Window& w, std::size_t col) {
    const auto& list = w.control("?BROWSE:1");
    return list.choice() ? trimmed(list.rows().at(list.choice() - 1).cells.at(col)) : std::string();
}

// The thumb's place of a letter: 27 places from the top, A to Z, to the bottom.
int thumbOf(char letter) { return static_cast<int>((letter - 'A' + 1) * 100 / 27.0 + 0.5); }

void addTypes() {
    cattest::addRows<TipTran_Record>(TipTran, {
        [](auto& T) { T.TIPTRAN = "FAC"; T.NOMBRE = "Facturas Compra - Venta"; T.TIPDOC = 1; },
        [](auto& T) { T.TIPTRAN = "AJU"; T.NOMBRE = "Ajustes al Inventario"; T.TIPDOC = 1; },
        [](auto& T) { T.TIPTRAN = "PRE"; T.NOMBRE = "Cotización a Clientes"; T.TIPDOC = 1; },
        [](auto& T) { T.TIPTRAN = "N/C"; T.NOMBRE = "Notas de Crédito"; T.TIPDOC = 1; },
        [](auto& T) { T.TIPTRAN = "DEVxFAC"; T.NOMBRE = "Devolución Facturas"; T.TIPDOC = 2; },
    });
}

}  // namespace

TEST_F(CatalogueLists, TransactionTypesSortByAHeaderStepByLetterAndGrow) {
    addTypes();
    screen.clickHeader("?BROWSE:1", 2)
        .key(ui::HomeKey)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(cells(w, 1), (Texts{"Ajustes al Inventario", "Cotización a Clientes", "Facturas Compra - Venta",
                                          "Notas de Crédito"}))
                << "by description, still the primary types only";
        })
        .clickHeader("?BROWSE:1", 2)
        .key(ui::HomeKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(cells(w, 0), (Texts{"N/C", "FAC", "PRE", "AJU"})); })
        .press("?TAB2")
        .press("?TAB1")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(cells(w, 0), (Texts{"AJU", "FAC", "N/C", "PRE"})) << "another tab drops the header sort";
            EXPECT_EQ(w.control("?BROWSE:1").thumb(), thumbOf('A'));
        })
        .dragThumb("?BROWSE:1", thumbOf('N'))
        .inspect([](ui::Window& w) {
            EXPECT_EQ(highlighted(w, 0), "N/C");
            EXPECT_EQ(w.control("?BROWSE:1").thumb(), thumbOf('N'));
        })
        .resize(400, 300)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").width(), 380);
            EXPECT_EQ(w.control("?BROWSE:1").height(), 230);
            EXPECT_EQ(w.control("?CLOSE").x(), 340);
            EXPECT_EQ(w.control("?CLOSE").y(), 280);
        })
        .resize(10, 10)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.width(), 260);
            EXPECT_EQ(w.height(), 200);
            EXPECT_EQ(w.control("?BROWSE:1").width(), 240);
        })
        .clickHeader("?BROWSE:1", 2)
        .press("?CLOSE");
    catalogues::TipTran_Brw();
    // the header sort is not kept: the next opening lists by code
    screen.inspect([](ui::Window& w) { EXPECT_EQ(cells(w, 0).front(), "AJU"); }).press("?CLOSE");
    catalogues::TipTran_Brw();
}

TEST_F(CatalogueLists, WithholdingConceptsSortByAHeaderAndGrow) {
    screen.clickHeader("?BROWSE:1", 2)
        .key(ui::HomeKey)
        .inspect([](ui::Window& w) {
            const Texts names = cells(w, 1);
            ASSERT_GE(names.size(), 2u);
            EXPECT_EQ(names.front(), "Adquisición de fondos de comercio") << "the seeded concepts by description";
        })
        .resize(380, 300)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").width(), 360);
            EXPECT_GT(w.control("?BROWSE:1").pageRows(), 12);
            EXPECT_EQ(w.control("?CLOSE").x(), 322);
            EXPECT_EQ(w.control("?INSERT").x(), 4);
        })
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").sortedBy(), 0); }).press("?CLOSE");
    catalogues::ConceptosRet_brw();
}

// The concepts' scroll bar steps through their codes by letter; codes of digits come before A.
TEST_F(CatalogueLists, WithholdingConceptsStepThroughTheCodesByLetter) {
    cattest::addRows<ConceptosRet_Record>(ConceptosRet, {
        [](auto& RET) { RET.CODRET = "1B"; RET.NOMBRE = "Honorarios profesionales"; },
        [](auto& RET) { RET.CODRET = "AR"; RET.NOMBRE = "Arrendamiento"; },
        [](auto& RET) { RET.CODRET = "MX"; RET.NOMBRE = "Mixtos"; },
        [](auto& RET) { RET.CODRET = "TR"; RET.NOMBRE = "Transporte"; },
    });
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").thumb(), 0) << "a code of digits"; })
        .dragThumb("?BROWSE:1", thumbOf('L'))
        .inspect([](ui::Window& w) {
            EXPECT_EQ(highlighted(w, 0), "MX") << "the first code at or after L";
            EXPECT_EQ(w.control("?BROWSE:1").thumb(), thumbOf('M'));
        })
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
}

// The list of currencies and the chooser of Alt+M step through the signs by letter and grow.
TEST_F(CatalogueLists, CurrencyListsStepByLetterAndGrow) {
    const struct {
        void (*run)();
        int width, height, closeX;
    } windows[] = {{catalogues::TiposMoneda_Brw, 240, 200, 184}, {catalogues::CambioMoneda, 220, 190, 160}};
    cattest::addRows<TiposMoneda_Record>(TiposMoneda, {
        [](auto& T) { T.CODIGO = "BS"; T.FACTORCAMBIO = core::Decimal(1); },
        [](auto& T) { T.CODIGO = "EUR"; T.FACTORCAMBIO = core::Decimal(40); },
        [](auto& T) { T.CODIGO = "USD"; T.FACTORCAMBIO = core::Decimal(36); },
        [](auto& T) { T.CODIGO = "COP"; T.FACTORCAMBIO = core::Decimal(0); },
    });
    for (const auto& win : windows) {
        SCOPED_TRACE(win.width);
        screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").thumb(), thumbOf('B')); })
            .dragThumb("?BROWSE:1", thumbOf('T'))
            .inspect([](ui::Window& w) {
                EXPECT_EQ(highlighted(w, 0), "USD") << "the first sign at or after T";
                EXPECT_EQ(w.control("?BROWSE:1").thumb(), thumbOf('U'));
            })
            .resize(win.width + 100, win.height + 80)
            .inspect([&](ui::Window& w) {
                EXPECT_EQ(w.width(), win.width + 100);
                EXPECT_EQ(w.control("?CLOSE").x(), win.closeX + 100) << "the close button stays in the corner";
            })
            .resize(1, 1)
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.width(), win.width); })
            .press("?CLOSE");
        win.run();
    }
}

TEST_F(CatalogueLists, TheThreeRegionListsShareTheGrowth) {
    screen.resize(720, 320)
        .inspect([](ui::Window& w) {
            for (const char* list : {"?BROWSE:1", "?LIST", "?LIST:2"}) {
                EXPECT_EQ(w.control(list).width(), 232) << list;
                EXPECT_EQ(w.control(list).height(), 260) << list;
            }
            EXPECT_EQ(w.control("?LIST").x(), 244);
            EXPECT_EQ(w.control("?LIST:2").x(), 482);
            EXPECT_EQ(w.control("?DCT:NOMDETDIR2").x(), 244) << "each heading stays over its list";
            EXPECT_EQ(w.control("?INSERT").x(), 244);
            EXPECT_EQ(w.control("?DELETE:2").x(), 670) << "under the right half of its list: at its right";
            EXPECT_EQ(w.control("?CLOSE").x(), 660);
            EXPECT_EQ(w.control("?CLOSE").y(), 300);
        })
        .press("?CLOSE");
    catalogues::Regiones_Geograficas_Brw();
}

TEST_F(CatalogueLists, PrinterTypesSortByTheModelNumberForThisOpeningOnly) {
    cattest::addRows<TiposImpresora_Record>(TiposImpresora, {
        [](auto& T) { T.MODELOIMPFISCAL = 12; T.NOMBREIMPFISCAL = "Epson TM"; T.FABRICANTE = "Epson"; },
        [](auto& T) { T.MODELOIMPFISCAL = 7; T.NOMBREIMPFISCAL = "Bixolon SRP"; T.FABRICANTE = "Bixolon"; },
        [](auto& T) { T.MODELOIMPFISCAL = 3; T.NOMBREIMPFISCAL = "Aclas PP9"; T.FABRICANTE = "Aclas"; },
    });
    screen.clickHeader("?BROWSE:1", 4)
        .key(ui::HomeKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(cells(w, 3), (Texts{"3", "7", "12"})) << "as numbers"; })
        .clickHeader("?BROWSE:1", 4)
        .key(ui::HomeKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(cells(w, 3), (Texts{"12", "7", "3"})); })
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
    screen.inspect([](ui::Window& w) { EXPECT_EQ(cells(w, 2).front(), "Aclas PP9") << "by name again"; })
        .press("?CLOSE");
    catalogues::TiposImpresora_Brw();
}
