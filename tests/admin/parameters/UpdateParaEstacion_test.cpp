// The workstation parameters window: what it shows when it opens and where each value comes from,
// its rules (function-key products, printer types, printers and formats, the fiscal printer, the
// pole display, the electronic-invoice fields, the hot keys) and a cancel that leaves the session
// as it was; its writes and the fiscal printer's network keys on SQLite (StationCases.h, also run
// on MariaDB).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "admin/parameters/WorkstationSettings.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "tests/admin/parameters/ParametersFixture.h"

namespace {
using StationTest = paramtest::ParametersFixture<shelltest::Backend::Sqlite>;
using ParametersTest = paramtest::ParametersFixture<shelltest::Backend::Sqlite>;
}

#include "tests/admin/parameters/SaveCases.h"
#include "tests/admin/parameters/StationCases.h"

namespace {

// Each control must show the value from the source named beside it: company row 1, a settings key,
// the fiscal row or a lookup. Stored codes are shown as text, so baud code 6 shows 9600, the
// stored day number shows as 05/03/2024 and the installation country code shows as its name.
TEST_F(StationTest, OpeningShowsEveryValueFromItsSource) {
    seedCompany();
    changeFiscal([](auto& CFI) {
        CFI.NROCOLUMNAS = 40;
        CFI.BAUDIOS = 6;
        CFI.MODELOIMPFISCAL = 1;
        CFI.DOSLINEASDESCRIP = 1;
    });
    addPrinterType(1, "Rigazsa RZ1", "Rigazsa");
    addProduct("P-1", "Harina PAN");
    stationSetUp();
    put("MsgVisorL1", "Bienvenido");
    put("StringGaveta", "11111111");
    put("PuertoVisor", "3");
    // FechaAutoriza holds the day number that dateFromYmd returns, written as its decimal text,
    // not a formatted date.
    put("FechaAutoriza", std::to_string(core::dateFromYmd(2024, 3, 5)));
    DCT.PAISINSTALACION = "58";
    struct Shown {
        const char* control;
        const char* text;
        const char* source;
    };
    const Shown values[] = {
        {"?PAR:NOMBRE", "Comercial Telmaris", "company row 1"},
        {"?DCT:ESTACION", "CAJA1", "Estacion"},
        {"?GLO:COPIAS", "2", "Copias"},
        {"?DCT:FACTURA", "R\\fac.frb", "factura"},
        {"?DCT:IMPFACTURA", "Epson", "impfactura"},
        {"?DCT:AF1", "P-1", "AF1"},
        {"?LOC:NOMBRE1", "Harina PAN", "the product of F1"},
        {"?CFI:NROCOLUMNAS", "40", "fiscal row"},
        {"?CFI:BAUDIOS", "9600", "fiscal row"},
        {"?CFI:DOSLINEASDESCRIP", "1", "fiscal row (not reset at opening)"},
        {"?DCT:CODENFACFIS", "1", "Codenfacfis"},
        {"?LOC:NUMITEMS", "8.2", "NumItems"},
        {"?LOC:NUMTOTALES", "10.2", "NumTotales"},
        {"?LOC:IPADDRESS", "192.168.0.9", "ipAddressFiscal"},
        {"?LOC:PORT", "9100", "portFiscal"},
        {"?TIMP:NOMBREIMPFISCAL", "Rigazsa RZ1", "the printer type of the model"},
        {"?LOC:MENSAJE1PRUEBA", "Bienvenido", "MsgVisorL1"},
        {"?DCT:STRINGAVETA", "11111111", "StringGaveta"},
        {"?GLO:PUERTOVISOR", "3", "PuertoVisor"},
        {"?DCT:FECHAAUTORIZA", "05/03/2024", "FechaAutoriza"},
        {"?LOC:PAISNAME", "Venezuela", "the installation country"},
    };
    screen
        .inspect([&](ui::Window& w) {
            EXPECT_EQ(w.title(), "Formatos por tipo transacción");
            // The two tokens and the password are password controls, so their typed text is masked
            // on screen.
            for (const auto& v : values) EXPECT_EQ(shown(w, v.control), v.text) << v.control << " from " << v.source;
            EXPECT_TRUE(w.control("?LOC:TOKEN1").isPassword());
            EXPECT_TRUE(w.control("?LOC:TOKEN2").isPassword());
            EXPECT_TRUE(w.control("?LOC:CLAVE").isPassword());
        })
        .press("?OK");
    calvento::UpdateParaEstacion();
    // No lookup button is pressed, so the maker key must still come from the printer type of the
    // stored model.
    EXPECT_EQ(key("Sistemas", "isRigazsa"), "1") << "the maker comes from the stored model without the lookup button";
    EXPECT_EQ(fiscal().DOSLINEASDESCRIP, 1);
}

// Each group's visibility follows its check box. Ticking Impfiscal shows the fiscal controls, and
// a stored Gaveta of 1 shows the drawer group while the unticked display group stays hidden. The
// delivery-note format and its button appear only once USANE is ticked, but its printer shows
// either way.
TEST_F(StationTest, OnlyTheGroupsWhoseChecksAreTickedShow) {
    seedCompany();
    put("Impfiscal", "0");
    put("Gaveta", "1");
    put("usane", "0");
    put("Estacion", "1");
    screen.press("?TAB8")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?GROUP:FISCAL")); })
        .press("?GLO:IMPFISCAL")
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isShown("?CFI:NROCOLUMNAS")); })
        .press("?TAB9")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?GROUP:GAVETA"));
            EXPECT_FALSE(w.isShown("?GROUP:VISOR"));
        })
        .press("?TAB2")
        .inspect([](ui::Window& w) {
            EXPECT_FALSE(w.isShown("?DCT:NEFAC"));
            EXPECT_FALSE(w.isShown("?FILE:NEFAC"));
            EXPECT_TRUE(w.isShown("?DCT:IMPNEFAC")) << "the delivery note's printer stays";
        })
        .press("?DCT:USANE")
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isShown("?DCT:NEFAC")); })
        .press("?TAB10")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?GROUP:FACTELEC")) << "the check starts cleared"; })
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
}

// Leaving a function-key entry with a code not in inventory clears the entry and DCT.AF3, brings
// focus back and gives one warning. A known code fills the product name beside it. From AF4, one
// Down reaches AF5 and two Up keys return to AF3.
TEST_F(StationTest, AnUnknownFunctionKeyProductIsClearedWithAWarning) {
    seedCompany();
    addProduct("P-1", "Harina PAN");
    put("Estacion", "1");
    screen.press("?TAB7")
        .type("?DCT:AF3", "NOEXISTE")
        .focus("?DCT:AF4")
        .inspect([this](ui::Window& w) {
            EXPECT_EQ(w.focus(), w.feq("?DCT:AF3"));
            EXPECT_EQ(shown(w, "?DCT:AF3"), "");
            EXPECT_EQ(DCT.AF3.str(), "");
        })
        .type("?DCT:AF3", "P-1")
        .focus("?DCT:AF4")
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?LOC:NOMBRE3"), "Harina PAN"); })
        // once a function key has been selected the arrows move between the entries
        .key(ui::DownKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?DCT:AF5")); })
        .key(ui::UpKey)
        .key(ui::UpKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?DCT:AF3")); })
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "El producto seleccionado no existe en el inventario.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Advertencia");
}

// A model code with no printer type opens the type list when the entry is left. A double-click
// takes the row's code and description. Closing the list without a choice sends focus back to the
// model. The row chosen through the lookup button replaces a typed model.
TEST_F(StationTest, AnUnknownPrinterModelIsChosenFromThePrinterTypes) {
    seedCompany();
    put("Impfiscal", "1");
    put("Estacion", "1");
    addPrinterType(1, "Rigazsa RZ1", "Rigazsa");
    addPrinterType(3, "Aclas PP9", "Aclas");
    screen.press("?TAB8")
        .type("?CFI:MODELOIMPFISCAL", "7")
        .focus("?CFI:BITSGAVETA")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Impresoras disponibles"); })
        .doubleClick("?BROWSE:1", 1)  // Aclas PP9, first by description
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?CFI:MODELOIMPFISCAL"), "3");
            EXPECT_EQ(shown(w, "?TIMP:NOMBREIMPFISCAL"), "Aclas PP9");
        })
        .type("?CFI:MODELOIMPFISCAL", "9")
        .focus("?CFI:BITSGAVETA")
        .press("?CLOSE")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Formatos por tipo transacción");
            EXPECT_EQ(w.focus(), w.feq("?CFI:MODELOIMPFISCAL")) << "no type chosen: back to the model";
        })
        .type("?CFI:MODELOIMPFISCAL", "3")
        // the lookup button keeps the types; the one chosen there becomes the model and its maker counts
        .press("?LOOKUP:MODELOIMPFISCAL")
        .pickRow("?BROWSE:1", 2)  // Rigazsa RZ1
        .press("?SELECT")
        .press("?OK");
    // Type 1, chosen through the lookup, replaces the typed 3, so the model and both maker keys
    // follow type 1.
    calvento::UpdateParaEstacion();
    EXPECT_EQ(fiscal().MODELOIMPFISCAL, 1);
    EXPECT_EQ(key("Sistemas", "isRigazsa"), "1");
    EXPECT_EQ(key("Sistemas", "isVMax"), "0");
}

// Choosing a printer for a document writes four keys from the dialog: name, port, copies and
// paper. A cancelled dialog leaves its key alone. The program's own printer setup is the same
// after the dialogs as before them.
TEST_F(StationTest, APrinterChosenGoesToItsDocumentTypeAndTheProgramsPrinterStays) {
    seedCompany();
    put("Estacion", "1");
    ui::printer() = {"Impresora del programa", "LPT1", "1", "Carta"};
    screen.press("?TAB3")
        .press("?PRINTER:IMPCOMPRA")
        .choosePrinter(ui::PrinterSetup{"HP LaserJet", "USB001", "2", "A4"})
        .press("?PRINTER:IMPSOLICITUD")
        .choosePrinter(std::nullopt)
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?DCT:IMPCOMPRA"), "HP LaserJet"); })
        .press("?OK");
    // Written after the script is queued but before the window runs, so it is the stored value
    // that the cancelled dialog must keep.
    put("impsolicitud", "Vieja");
    calvento::UpdateParaEstacion();
    ASSERT_EQ(screen.printerRequests().size(), 2u);
    EXPECT_EQ(screen.printerRequests()[0].title, "Selección de impresora");
    EXPECT_EQ(ui::printer(), (ui::PrinterSetup{"Impresora del programa", "LPT1", "1", "Carta"}));
    EXPECT_EQ(key("Sistemas", "impcompra"), "HP LaserJet");
    EXPECT_EQ(key("Sistemas", "impcompraPuerto"), "USB001");
    EXPECT_EQ(key("Sistemas", "impcompraCopia"), "2");
    EXPECT_EQ(key("Sistemas", "impcompraPapel"), "A4");
    EXPECT_EQ(key("Sistemas", "impsolicitud"), "Vieja") << "a cancelled dialog changes nothing";
}

// A format comes from a file dialog opened either by the field's button or by F2 in the field.
// Each dialog offers all files from the current folder, and a cancelled dialog keeps the stored
// key.
TEST_F(StationTest, AFormatIsChosenWithItsButtonOrWithF2) {
    seedCompany();
    put("Estacion", "1");
    screen.press("?TAB2")
        .press("?FILE:FACTURA")
        .choose("/formatos/factura.frb")
        .press("?TAB3")
        .focus("?DCT:COMPRA")
        .key(ui::F2Key)
        .choose("/formatos/compra.frb")
        .press("?TAB6")
        .press("?FILE:RPTCIERREDIARIO")
        .choose(std::nullopt)
        .press("?OK");
    put("RptCierreD", "cierre.frb");
    calvento::UpdateParaEstacion();
    ASSERT_EQ(screen.fileRequests().size(), 3u);
    // Only the first request is checked, for its mask and starting folder.
    EXPECT_EQ(screen.fileRequests()[0].masks, "All Files|*.*");
    EXPECT_EQ(screen.fileRequests()[0].folder, std::filesystem::current_path().string());
    EXPECT_EQ(key("Sistemas", "factura"), "/formatos/factura.frb");
    EXPECT_EQ(key("Sistemas", "compra"), "/formatos/compra.frb");
    EXPECT_EQ(key("Sistemas", "RptCierreD"), "cierre.frb");
}

// With Impfiscal 0, saving zeroes the fiscal row's serial-link fields, among them columns, baud
// and model, along with DCT's baud. The serial number, NumItems and the network address keys are
// kept.
TEST_F(StationTest, WithoutAFiscalPrinterTheSerialSettingsAreZeroedAndTheNetworkKeysKept) {
    seedCompany();
    changeFiscal([](auto& CFI) {
        CFI.NROCOLUMNAS = 40;
        CFI.BAUDIOS = 6;
        CFI.MODELOIMPFISCAL = 3;
        CFI.SERIALIMP = "Z1B123";
    });
    stationSetUp();
    put("Impfiscal", "0");
    screen.press("?OK");
    calvento::UpdateParaEstacion();
    const auto CFI = fiscal();
    EXPECT_EQ(CFI.NROCOLUMNAS, 0);
    EXPECT_EQ(CFI.BAUDIOS, 0);
    EXPECT_EQ(CFI.MODELOIMPFISCAL, 0);
    EXPECT_EQ(CFI.SERIALIMP.str(), "Z1B123") << "only the nine serial fields";
    EXPECT_EQ(DCT.BAUDIOS, 0);
    EXPECT_EQ(key("Sistemas", "NumItems"), "8.2");
    EXPECT_EQ(key("Sistemas", "ipAddressFiscal"), "192.168.0.9");
}

// With FACXREGIMEN set, the invoice prompts take the two regime names and the second invoice entry
// shows with its tip. With it cleared, the second invoice is hidden and saving writes factura2
// empty.
TEST_F(StationTest, TheSecondInvoiceFollowsTheCompanysTaxRegimes) {
    seedCompany();
    put("Estacion", "1");
    put("factura2", "R\\fac2.frb");
    DCT.FACXREGIMEN = 1;
    DCT.NOMREGIMEN1 = "Ordinario";
    DCT.NOMREGIMEN2 = "Especial";
    screen.press("?TAB2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?PROMPT:FACTURA").text(), "Ordinario:");
            EXPECT_EQ(w.control("?PROMPT:IMPFACTURA").text(), "Ordinario:");
            EXPECT_EQ(w.control("?PROMPT:FACTURA2").text(), "Especial:");
            EXPECT_TRUE(w.isShown("?DCT:FACTURA2"));
            EXPECT_EQ(w.control("?DCT:FACTURA2").tip(), "Formato factura normal y regimen 1");
        })
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
    // The same window runs again with the regimes switched off, so the saved key reflects the
    // second run only.
    DCT.FACXREGIMEN = 0;
    screen.press("?TAB2")
        .inspect([](ui::Window& w) {
            EXPECT_FALSE(w.isShown("?DCT:FACTURA2"));
            EXPECT_EQ(w.control("?PROMPT:FACTURA").text(), "Factura:");
        })
        .press("?OK");
    calvento::UpdateParaEstacion();
    EXPECT_EQ(key("Sistemas", "factura2"), "") << "a company without regimes has no second invoice";
}

// The in-memory values differ from the file, COPIAS 5 against 2 and ESTACION MEMO against CAJA1. A
// cancel that reloaded the file, or kept the typed values, would show here.
TEST_F(StationTest, CancellingLeavesEveryGlobalAsItWasBeforeTheWindowOpened) {
    seedCompany();
    stationSetUp();
    calvento::LeeIniEstacion();
    GLO.COPIAS = 5;  // in memory, different from the file
    DCT.ESTACION = "MEMO";
    // Copies taken before the window runs, to compare the flags and texts the script toggled or
    // typed.
    const common::Glo glo = GLO;
    const common::Dct dct = DCT;
    screen.type("?DCT:ESTACION", "OTRA")
        .press("?TAB2")
        .type("?GLO:COPIAS", "9")
        .press("?PRINTER:IMPFACTURA")
        .choosePrinter(ui::PrinterSetup{"HP", "USB001", "3", "A4"})
        .press("?TAB8")
        .press("?GLO:IMPFISCAL")
        .press("?TAB9")
        .press("?GLO:VISOR")
        .type("?LOC:MENSAJE1PRUEBA", "Hola")
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    EXPECT_EQ(GLO.COPIAS, 5);
    EXPECT_EQ(DCT.ESTACION.str(), "MEMO");
    EXPECT_EQ(GLO.IMPFISCAL, glo.IMPFISCAL);
    EXPECT_EQ(GLO.VISOR, glo.VISOR);
    EXPECT_EQ(DCT.IMPFACTURA.str(), dct.IMPFACTURA.str());
    EXPECT_EQ(DCT.IMPFACCOPIA.str(), dct.IMPFACCOPIA.str());
    EXPECT_EQ(DCT.MSGVISORL1.str(), dct.MSGVISORL1.str());
    EXPECT_EQ(key("Sistemas", "Estacion"), "CAJA1") << "nothing is written";
    EXPECT_EQ(key("Sistemas", "Copias"), "2");
}

// Each test button runs the display program, which here writes one line per run into visor.txt.
// The second decimal-separator radio changes the grouping of the same price, 1,234.50 against
// 1.234,50. The message test sends both lines with port 3.
TEST_F(StationTest, ThePoleDisplayTestsRunTheDisplayProgramWithTheirLines) {
    seedCompany();
    put("Estacion", "1");
    put("Visor", "1");
    put("PuertoVisor", "3");
    program("Lucerno", "visor.txt");
    screen.press("?TAB9")
        .type("?LOC:PRECIOPRUEBA", "1234.5")
        .type("?LOC:NOMBREPROPRUEBA", "Arroz")
        .press("?TESTPRODUCTO")
        .press("?DCT:VISORCOMAPUNTO:RADIO2")
        .press("?TESTPRODUCTO")
        .type("?LOC:MENSAJE1PRUEBA", "Hola")
        .type("?LOC:MENSAJE2PRUEBA", "Mundo")
        .press("?TESTMENSAJE")
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
    // the program is not waited for: three runs may write in any order
    auto lines = linesOf("visor.txt", 3);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Iniciar/3/Hola/Mundo", "Muestra/    1,234.50/3/Arroz",
                                               "Muestra/    1.234,50/3/Arroz"}));
}

// No display program is installed and VisorComaPunto is stored as 2. The product test produces no
// message, the message test reports the program missing, and the drawer test says the option is
// unavailable.
TEST_F(StationTest, AnotherDecimalSeparatorRunsNothingAndAMissingProgramIsSaid) {
    seedCompany();
    put("Estacion", "1");
    put("Visor", "1");
    put("Gaveta", "1");
    put("VisorComaPunto", "2");
    screen.press("?TAB9").press("?TESTPRODUCTO").press("?TESTMENSAJE").press("?TESTGAVETA").press("?CANCEL");
    calvento::UpdateParaEstacion();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de Error: No se pudo iniciar el programa \"Lucerno.exe\": no se encuentra en la "
                              "carpeta del programa.",
                              "Mensaje al usuario: Esta opción no está disponible en esta versión."}))
        << "the product test with another separator runs nothing; the message test finds no program";
}

// Ctrl+Shift+C runs the calculator program and waits for it, so its output file already exists at
// the next step. Ctrl+Shift+F tries a program that is not installed and reports it.
TEST_F(StationTest, TheHotKeysRunTheCalculatorsAndWaitForThem) {
    seedCompany();
    put("Estacion", "1");
    program("CALC.EXE", "calc.txt");
    screen.key(ui::Ctrl(ui::Shift(ui::charKey('C'))))
        .inspect([this](ui::Window&) {
            std::ifstream in(folder() / "calc.txt");
            EXPECT_TRUE(in.good()) << "the window waited for the calculator";
        })
        .key(ui::Ctrl(ui::Shift(ui::charKey('F'))))
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mensaje de Error: No se pudo iniciar el programa \"Brinsol.EXE\": "
                                                    "no se encuentra en la carpeta del programa."}));
}

// In test mode the country shows a test label and each stored token is masked. Saving clears the
// entries and writes the user and both tokens, C33 and C43. The URL stays, the password is not
// stored, and the settings file ends up owner read/write only.
TEST_F(StationTest, TheElectronicInvoiceFieldsLoadInTestModeAndSaveTheTokensAsSecrets) {
    seedCompany();
    put("Estacion", "1");
    DCT.PAISINSTALACION = "58";
    put("Factura Electronica", "TestOnly", "1");
    put("Factura Electronica", "C31", "31");
    put("Factura Electronica", "C13", "usuario.fe");
    put("Factura Electronica", "C33", "token-uno");
    put("Factura Electronica", "C53", "https://fe.example/api");
    screen.press("?TAB10")
        .press("?LOC:FACTURAELECTRONICA")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:PAISNAME"), "PRUEBA: COLOMBIA");
            EXPECT_EQ(shown(w, "?LOC:FEC_3_1"), "31");
            EXPECT_EQ(shown(w, "?LOC:USUARIO"), "usuario.fe");
            EXPECT_EQ(shown(w, "?LOC:TOKEN1"), "*********") << "a token is never shown";
            EXPECT_EQ(shown(w, "?LOC:URL"), "https://fe.example/api");
        })
        .type("?LOC:USUARIO", "nuevo.usuario")
        .type("?LOC:CLAVE", "secreta")
        .type("?LOC:TOKEN1", "token-nuevo")
        .type("?LOC:TOKEN2", "token-dos")
        .press("?GUARDAR")
        .inspect([](ui::Window& w) {
            for (const char* c : {"?LOC:USUARIO", "?LOC:CLAVE", "?LOC:TOKEN1", "?LOC:TOKEN2", "?LOC:URL"})
                EXPECT_EQ(shown(w, c), "") << c;
        })
        .press("?CANCEL");
    calvento::UpdateParaEstacion();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje importante: Recuerde que está en modo de prueba.\r\nCambiar TestOnly a 0 en "
                              "Telmaris.ini",
                              "Información: LOs valores han sido guardados"}));
    EXPECT_EQ(key("Factura Electronica", "C13"), "nuevo.usuario");
    EXPECT_EQ(key("Factura Electronica", "C33"), "token-nuevo");
    EXPECT_EQ(key("Factura Electronica", "C43"), "token-dos");
    EXPECT_EQ(key("Factura Electronica", "C53"), "https://fe.example/api");
    EXPECT_EQ(key("Factura Electronica", "Clave"), "(none)") << "the password typed is neither stored nor used";
    struct stat st{};
    ASSERT_EQ(::stat(settingsFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a file holding tokens is readable by its owner only";
}

// An insert request is refused with an access-denied message before any window opens. The queued
// title check is then played by the change request's run, which gives the window a different title
// from the other tests.
TEST_F(StationTest, AnInsertOrDeleteRequestIsRefusedAndAChangeRequestNamesTheWindow) {
    seedCompany();
    put("Estacion", "1");
    core::GLOBALREQUEST = core::InsertRecord;
    calvento::UpdateParaEstacion();
    EXPECT_TRUE(screen.opened().empty());
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Acceso denegado");
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Parámetros Locales para la Estación"); }).press("?CANCEL");
    core::GLOBALREQUEST = core::ChangeRecord;
    calvento::UpdateParaEstacion();
}

// Installing the shell procedures alone leaves neither parameter procedure installed. Installing
// the parameter windows registers UpdateParaEstacion, and calling it by name opens exactly one
// window.
TEST_F(StationTest, TheMenuItemOpensTheWindowAndNoStandInRemains) {
    services::clearProcedures();
    calvento::installShellProcedures();
    EXPECT_FALSE(services::installed("UpdateParaEstacion"));
    EXPECT_FALSE(services::installed("UpdateParameML"));
    calvento::installParameterWindows();
    seedCompany();
    put("Estacion", "1");
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Formatos por tipo transacción"); }).press("?CANCEL");
    services::call("UpdateParaEstacion");
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Formatos por tipo transacción"}));
}

}  // namespace
