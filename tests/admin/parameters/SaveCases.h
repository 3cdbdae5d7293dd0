// What the two parameters windows (the workstation's and the company's) leave when a save cannot be
// made, the same on every database: a settings file that cannot be written saves nothing, neither
// the rows nor a key, and a cancel then leaves the stored rows, the file and the session as they
// were; a row another station changed meanwhile is refused with the windows' own words, as often
// as OK is pressed, and the other station's change stays. The includer names the fixture
// ParametersTest.

#include <functional>
#include <string>

#include "platform/core/Request.h"

namespace {

using common::DCT;
using common::GLO;

// One of the two windows, with the edits a case makes in it: a field of company row 1, a field of
// its other row (the fiscal printer's or the IGTF settings'), and a key of the settings file.
struct ParametersWindow {
    const char* name;
    void (*run)();
    const char* title;
    std::function<void(ui::HeadlessScreen&)> edit;
    const char* key;       // the settings key the edit changes
    const char* keyValue;  // ... and its value before
};

const ParametersWindow StationWindow{
    "UpdateParaEstacion", calvento::UpdateParaEstacion, "Formatos por tipo transacción",
    [](ui::HeadlessScreen& s) {
        s.type("?PAR:NOMBRE", "Inversiones Telmaris")
            .type("?DCT:ESTACION", "CAJA7")
            .press("?TAB8")
            .type("?CFI:NROCOLUMNAS", "48");
    },
    "Estacion", "CAJA1"};

const ParametersWindow CompanyWindow{
    "UpdateParameML", calvento::UpdateParameML, "Mantenimiento parámetros generales",
    [](ui::HeadlessScreen& s) {
        s.type("?PAR:NOMBRE", "Inversiones Telmaris")
            .press("?TAB2")
            .type("?GLO:COPIAS", "3")
            .press("?TAB3")
            .press("?DCT:IGTF")
            .type("?IGT1:VALOR", "36.5");
    },
    "Copias", "2"};

class ParametersSaves : public ParametersTest {
protected:
    // A company both windows can save (the company window asks for the categories' names), its
    // fiscal printer's row with 40 columns, its IGTF row at 5.04 and a station of the fixture.
    void seedParameters() {
        seedCompany([](ParameML_Record& PAR) {
            PAR.NOMCAT1 = "Departamento";
            PAR.NOMCAT2 = "Grupo";
            PAR.NOMCAT3 = "Linea";
            PAR.NROINIFAC = 500;
        });
        changeFiscal([](ConfigFiscal_Record& CFI) { CFI.NROCOLUMNAS = 40; });
        addRows<IGTFCONFIG_Record>(IGTFCONFIG, {[](IGTFCONFIG_Record& I) {
                                       I.CODIGO = 1;
                                       I.VALOR = "5.04";
                                       I.TIPOOPERACION = "1";
                                       I.DESCRIPCION = "Dolar";
                                       I.CODMONEDA = "00";
                                   }});
        stationSetUp();
        put("IGTF", "0");
    }
    // ... and as it is again after a case.
    void reseed() {
        changeCompany([](auto& PAR) { PAR.NOMBRE = "Comercial Telmaris"; });
        changeFiscal([](auto& CFI) { CFI.NROCOLUMNAS = 40; });
        change<IGTFCONFIG_Record>(IGTFCONFIG, "KEY01", [](auto& I) { I.CODIGO = 1; }, [](auto& I) { I.VALOR = "5.04"; });
        put("Estacion", "CAJA1");
        put("Copias", "2");
        put("IGTF", "0");
    }
};

TEST_F(ParametersSaves, ASettingsFileThatCannotBeWrittenSavesNothingAndACancelLeavesEverythingAsItWas) {
    seedParameters();
    for (const ParametersWindow* w : {&StationWindow, &CompanyWindow}) {
        SCOPED_TRACE(w->name);
        // the session before the window opens, different from what the file holds
        DCT.ESTACION = "ANTES";
        GLO.COPIAS = 9;
        const std::size_t before = screen.messages().size();
        // what the stored rows hold, as this station and as another one read them
        const auto untouched = [this](const char* when) {
            SCOPED_TRACE(when);
            for (const bool here : {true, false}) {
                const auto PAR = here ? company() : elsewhere([this] { return company(); });
                EXPECT_EQ(PAR.NOMBRE.str(), "Comercial Telmaris") << (here ? "here" : "elsewhere");
                const auto CFI = here ? fiscal() : elsewhere([this] { return fiscal(); });
                EXPECT_EQ(CFI.NROCOLUMNAS, 40);
                const auto IGT1 = here ? igtf() : elsewhere([this] { return igtf(); });
                ASSERT_TRUE(IGT1.has_value());
                EXPECT_EQ(IGT1->VALOR.str(), "5.04");
            }
        };
        w->edit(screen);
        screen.inspect([this](ui::Window&) { blockSettings(); })
            .press("?OK")
            .inspect([&](ui::Window& window) {
                EXPECT_EQ(window.title(), w->title) << "the window stays open";
                untouched("after the refused save");
            })
            .press("?CANCEL");
        w->run();
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
        ASSERT_EQ(screen.messages().size(), before + 1) << "said once, not once per key";
        const auto& said = screen.messages().back().message;
        EXPECT_EQ(said.caption, "Mensaje de Error");
        EXPECT_EQ(said.text, "No se pudo grabar la configuración de la estación en el archivo " +
                                 settingsFile().string() + ": en su lugar hay una carpeta.|No se guardó ningún cambio.");
        untouched("after the cancel");
        EXPECT_EQ(DCT.ESTACION.str(), "ANTES") << "a cancel leaves the session as it was";
        EXPECT_EQ(GLO.COPIAS, 9);
        unblockSettings();
        EXPECT_EQ(key("Sistemas", w->key), w->keyValue);

        // the file can be written again by the time OK is pressed again: everything is saved
        w->edit(screen);
        screen.inspect([this](ui::Window&) { blockSettings(); })
            .press("?OK")
            .inspect([this](ui::Window&) { unblockSettings(); })
            .press("?OK");
        w->run();
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
        EXPECT_EQ(screen.messages().size(), before + 2) << "the second try says nothing";
        EXPECT_EQ(company().NOMBRE.str(), "Inversiones Telmaris");
        EXPECT_EQ(key("Sistemas", "Estacion"), w == &StationWindow ? "CAJA7" : "CAJA1");
        EXPECT_EQ(key("Sistemas", "Copias"), w == &StationWindow ? "2" : "3");
        EXPECT_EQ(fiscal().NROCOLUMNAS, w == &StationWindow ? 48 : 40);
        EXPECT_EQ(igtf()->VALOR.str(), w == &StationWindow ? "5.04" : "36.5");

        reseed();
    }
}

TEST_F(ParametersSaves, ARowAnotherStationChangedIsRefusedUntilTheWindowIsOpenedAgain) {
    struct Case {
        const char* what;
        const ParametersWindow* window;
        std::function<void()> other;  // the other station's change
        std::function<void()> kept;   // ... found stored afterwards
    };
    const Case cases[] = {
        {"company row 1 in the station's window", &StationWindow,
         [this] { otherStationChangesCompany([](auto& PAR) { PAR.NROINIFAC = 501; }); },
         [this] { EXPECT_EQ(company().NROINIFAC, 501); }},
        {"the fiscal printer's row", &StationWindow,
         [this] { otherStation([this] { changeFiscal([](auto& CFI) { CFI.BITSGAVETA = 7; }); }); },
         [this] { EXPECT_EQ(fiscal().BITSGAVETA, 7); }},
        {"company row 1 in the company's window", &CompanyWindow,
         [this] { otherStationChangesCompany([](auto& PAR) { PAR.NROINIFAC = 502; }); },
         [this] { EXPECT_EQ(company().NROINIFAC, 502); }},
        {"the IGTF row", &CompanyWindow,
         [this] {
             otherStation([this] {
                 change<IGTFCONFIG_Record>(IGTFCONFIG, "KEY01", [](auto& I) { I.CODIGO = 1; },
                                           [](auto& I) { I.DESCRIPCION = "Euro"; });
             });
         },
         [this] { EXPECT_EQ(igtf()->DESCRIPCION.str(), "Euro"); }},
    };
    const std::string refusal =
        "Otra estación modificó los parámetros mientras esta ventana estaba abierta; no se guardó ningún "
        "cambio.|Cierre la ventana y ábrala de nuevo para trabajar con los parámetros actuales.";
    seedParameters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = screen.messages().size();
        c.window->edit(screen);
        screen.inspect([&](ui::Window&) { c.other(); })
            .press("?OK")
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.title(), c.window->title) << "still open"; })
            .press("?OK")  // refused again: the rows are still not those the window read
            .inspect([&](ui::Window& w) { EXPECT_EQ(w.title(), c.window->title) << "still open"; })
            .press("?CANCEL");
        c.window->run();
        ASSERT_EQ(screen.messages().size(), before + 2);
        for (std::size_t i = before; i < before + 2; ++i) {
            EXPECT_EQ(screen.messages()[i].message.text, refusal);
            EXPECT_EQ(screen.messages()[i].message.caption, "Mensaje de Advertencia");
        }
        c.kept();
        EXPECT_EQ(company().NOMBRE.str(), "Comercial Telmaris") << "nothing of this window is saved";
        EXPECT_EQ(fiscal().NROCOLUMNAS, 40);
        EXPECT_EQ(igtf()->VALOR.str(), "5.04");
        EXPECT_EQ(key("Sistemas", c.window->key), c.window->keyValue);

        // opened again, the window saves over the rows as they are now
        c.window->edit(screen);
        screen.press("?OK");
        c.window->run();
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
        EXPECT_EQ(screen.messages().size(), before + 2);
        c.kept();
        EXPECT_EQ(company().NOMBRE.str(), "Inversiones Telmaris");
        reseed();
    }
}

}  // namespace
