// The point-of-sale station settings window: what it shows of a file without its keys and of the
// company, the lookups of the programmed keys and of the buttons' products, the pictures' file
// choosers, the card terminal and its device chooser, the keys' navigation, OK writing every key
// and Cancel writing none and leaving the programmed keys as they were; and the product lookup.
// The lookup's cases (PosLookupCases.h) and the save's (PosWindowCases.h) run on MariaDB too.
#include <gtest/gtest.h>

#include <algorithm>

#include "admin/parameters/PosStationKeys.h"
#include "admin/parameters/PosWindows.h"
#include "admin/parameters/WorkstationSettings.h"
#include "admin/shell/MainFrame.h"
#include "common/HandOver.h"
#include "common/Globals.h"
#include "dictionary/Inventory.h"
#include "dictionary/WorkTables.h"
#include "platform/core/Profile.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Keyboard.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

using common::DCT;
using common::GLO;

using PosTest = cattest::CatalogueTest;
#include "tests/admin/parameters/PosLookupCases.h"

namespace {
using PosWindow = cattest::CatalogueTest;
}  // namespace

#include "tests/admin/parameters/PosWindowCases.h"

namespace {

// The product lookup's title; counting it in the opened windows tells how many lookups a test
// opened.
const char* const Lookup = "Productos y servicios disponibles";

// Trailing blanks are dropped so a missing key, which reads as one blank, compares equal to "".
std::string shown(ui::Window& w, const char* control) {
    std::string s = w.shownText(control);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Counts how many entries in a list of window titles equal the given title, for example how many
// times the lookup opened.
int count(const std::vector<std::string>& titles, const std::string& title) {
    return static_cast<int>(std::count(titles.begin(), titles.end(), title));
}

}  // namespace

TEST_F(PosWindow, AFileWithoutTheKeysShowsBlanksAndOkWritesAllOfThem) {
    seedCompany();
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), Title);
            // The file has none of the keys, so each field holds the one-blank default, which
            // shown() trims to "".
            EXPECT_EQ(shown(w, "?LOC:IMAGEN_POS_1_1"), "");
            EXPECT_EQ(shown(w, "?LOC:PRODUCTO_POS_2_25"), "");
            EXPECT_EQ(shown(w, "?LOC:DESCRIP_POS_1_13"), "");
            EXPECT_EQ(shown(w, "?LOC:ETIQUETA2"), "");
            EXPECT_FALSE(w.control("?LOC:CONTROLFLUJOEFECTIVO").isChecked());
            EXPECT_FALSE(w.control("?LOC:QUVANEPOS").isChecked());
            EXPECT_FALSE(w.isShown("?BUTTONDEVICE")) << "no card terminal: no device";
            // The company name comes from the row seedCompany stores.
            EXPECT_EQ(shown(w, "?PAR:NOMBRE"), "Comercial Telmaris");
            // The company fields are shown for reference only: the user can neither edit them nor
            // stop on them.
            for (const char* c : {"?PAR:NOMBRE", "?PAR:DIRECC1", "?PAR:DIRECC2", "?PAR:NUMTEL", "?PAR:NUMFISCAL"}) {
                EXPECT_TRUE(w.control(c).isReadOnly()) << c;
                EXPECT_TRUE(w.control(c).isSkip()) << c;
            }
            EXPECT_FALSE(w.isShown("?DCT:AF1")) << "Alt+F1 is reserved";
            EXPECT_FALSE(w.isShown("?DCT:AF2"));
        })
        .press("?OK");
    // The presses and inspections queued on screen above take effect while this call runs the
    // window; the checks after it see what the window left.
    calvento::UpdateParaEstacion_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    const auto keys = postest::keysIn(settingsFile());
    // All 154 written keys, each once, even though none was typed.
    for (const auto& k : calvento::posKeysWritten()) EXPECT_EQ(keys.count(k.name), 1u) << k.name;
    // The same OK also writes the station's own keys.
    for (const char* k : {"AF1", "AF12", "Gaveta", "factura"}) EXPECT_EQ(keys.count(k), 1u) << "the station's " << k;
    // The unchecked card terminal is written as "0".
    EXPECT_EQ(key(settingsFile(), "quvanepos"), "0");
    EXPECT_EQ(key(settingsFile(), "deviceserial"), "<ninguno>") << "never written by this window";
    // With every field blank, OK still does not show the message about missing required data.
    EXPECT_FALSE(shownText("No ha indicado alguno de los datos obligatorios."));
}

TEST_F(PosWindow, TheFileValuesShowAndTypedOnesAreWrittenOnOk) {
    seedCompany();
    const auto file = settingsFile();
    core::putProfile(file, "Sistemas", "Imagen_pos_2_3", "/datos/Imagenes_pos/pan.jpg");
    core::putProfile(file, "Sistemas", "Descrip_pos_1_1", "Café con lechería");
    core::putProfile(file, "Sistemas", "Etiqueta1", "Bebidas");
    core::putProfile(file, "Sistemas", "CONTROLFLUJOEFECTIVO", "1");
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:IMAGEN_POS_2_3"), "/datos/Imagenes_pos/pan.jpg");
            // "Café con lechería" has 17 characters; the field keeps the first 15.
            EXPECT_EQ(shown(w, "?LOC:DESCRIP_POS_1_1"), "Café con lecher") << "cut to 15 characters";
            EXPECT_EQ(shown(w, "?LOC:ETIQUETA1"), "Bebidas");
            EXPECT_TRUE(w.control("?LOC:CONTROLFLUJOEFECTIVO").isChecked());
        })
        .press("?TAB4")
        .type("?LOC:DESCRIP_POS_2_7", "Jugo")
        .type("?LOC:PRODUCTO_POS_2_21", "NOEXISTE")
        .press("?OK");
    calvento::UpdateParaEstacion_POS();
    EXPECT_EQ(key(file, "Descrip_pos_2_7"), "Jugo");
    EXPECT_EQ(key(file, "Producto_pos_2_21"), "NOEXISTE") << "buttons 21 to 25 take the code as typed";
    // The value is written back as the window shows it, cut, not as the file first held it.
    EXPECT_EQ(key(file, "Descrip_pos_1_1"), "Café con lecher") << "written back cut";
    EXPECT_EQ(key(file, "CONTROLFLUJOEFECTIVO"), "1");
    EXPECT_EQ(count(screen.opened(), Lookup), 0);
}

TEST_F(PosWindow, ProgrammedKeysLookTheirProductUpAndShowItsDescription) {
    seedCompany();
    postest::addProducts();
    // AF4 is set before the window opens, so its description must be looked up when the window
    // shows.
    DCT.AF4 = "B300";
    screen
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?LOC:NOMBRE4"), "Arandela") << "before the window shows"; })
        .press("?TAB2")
        .type("?DCT:AF3", "A100").key(ui::TabKey)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:NOMBRE3"), "Tornillo");
            EXPECT_EQ(w.title(), Title) << "an existing product opens no lookup";
        })
        .type("?DCT:AF5", "ZZZ").key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), Lookup) << "an unknown code opens the lookup"; })
        .press("?CLOSE")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.focus(), w.feq("?DCT:AF5")) << "cancelled: back to the entry";
            EXPECT_EQ(shown(w, "?DCT:AF5"), "ZZZ");
            EXPECT_EQ(shown(w, "?LOC:NOMBRE5"), "");
        })
        .type("?DCT:AF6", "QQ").key(ui::TabKey)
        .pickRow("?BROWSE:1", 3)
        .press("?SELECT")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?DCT:AF6"), "S100") << "the chosen product's code";
            EXPECT_EQ(shown(w, "?LOC:NOMBRE6"), "Mantenimiento");
        })
        .type("?DCT:AF4", "").key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?LOC:NOMBRE4"), "") << "a blank code: no description"; })
        .press("?OK");
    calvento::UpdateParaEstacion_POS();
    // Two lookups opened: one for ZZZ and one for QQ.
    EXPECT_EQ(count(screen.opened(), Lookup), 2);
    EXPECT_EQ(key(settingsFile(), "AF3"), "A100");
    EXPECT_EQ(key(settingsFile(), "AF5"), "ZZZ");
    EXPECT_EQ(key(settingsFile(), "AF6"), "S100");
    // OK also updates the session's programmed key, not just the file.
    EXPECT_EQ(DCT.AF6.str(), "S100");
}

TEST_F(PosWindow, TheFirstTwentyButtonsOfAPageLookTheirProductUp) {
    seedCompany();
    postest::addProducts();
    // The picture chooser's folder is built from this data path, as the check of
    // "/datos/Imagenes_pos" below shows.
    GLO.RUTADATOS = "/datos";
    screen.press("?TAB3")
        .type("?LOC:PRODUCTO_POS_1_20", "XX").key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), Lookup); })
        .pickRow("?BROWSE:1", 1)
        .press("?SELECT")
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?LOC:PRODUCTO_POS_1_20"), "A100"); })
        .type("?LOC:PRODUCTO_POS_1_21", "XX").key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), Title) << "button 21 takes any code"; })
        .press("?BUTTONIMAGEN_1_1")
        .choose("/datos/Imagenes_pos/cafe.jpg")
        .press("?BUTTONIMAGEN_1_21")
        .choose(std::nullopt)
        .press("?TAB4")
        .press("?BUTTONIMAGEN_2_2")
        .choose("/otra/agua.png")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:IMAGEN_POS_1_1"), "/datos/Imagenes_pos/cafe.jpg");
            EXPECT_EQ(shown(w, "?LOC:IMAGEN_POS_1_21"), "") << "a cancelled chooser leaves the picture";
            EXPECT_EQ(shown(w, "?LOC:IMAGEN_POS_2_2"), "/otra/agua.png");
        })
        .press("?OK");
    calvento::UpdateParaEstacion_POS();
    const auto& asked = screen.fileRequests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Seleccionar Imagen");
    EXPECT_EQ(asked[0].masks, "Todas|*.*|JPG|*.jpg|BMP|*.bmp|GIF|*.gif");
    EXPECT_EQ(asked[0].folder, "/datos/Imagenes_pos");
    EXPECT_EQ(asked[0].fileName, "*.jpg");
    EXPECT_FALSE(asked[0].save);
    // The chooser for button 1_21 uses another title and mask than the one for button 1_1.
    EXPECT_EQ(asked[1].title, "Seleccione imagen");
    EXPECT_EQ(asked[1].masks, "Todas las imagenes|*.*");
    // The chooser for page 2's button has the same title as page 1's but only the "Todas" mask.
    EXPECT_EQ(asked[2].title, "Seleccionar Imagen");
    EXPECT_EQ(asked[2].masks, "Todas|*.*");
    // A picture outside the pictures folder is kept as chosen.
    EXPECT_EQ(key(settingsFile(), "Imagen_pos_2_2"), "/otra/agua.png");
    EXPECT_EQ(key(settingsFile(), "Producto_pos_1_20"), "A100");
}

TEST_F(PosWindow, TheCardTerminalShowsItsDeviceAndReachesTheProgramOnlyOnOk) {
    seedCompany();
    // Two devices, serials 5 and 7; the file names serial 5.
    cattest::addRows<QUVANEPOSSERIALDEVICES_Record>(QUVANEPOSSERIALDEVICES, {
        [](auto& D) { D.SERIALCONTROL = 5; D.DEVICEID = "TRM-0005"; D.DEVICENAME = "Caja principal"; },
        [](auto& D) { D.SERIALCONTROL = 7; D.DEVICEID = "TRM-0007"; D.DEVICENAME = "Caja rápida"; },
    });
    core::putProfile(settingsFile(), "Sistemas", "deviceserial", "5");
    DCT.QUVANEPOS = 0;
    calvento::installPosWindows();
    // With the card terminal off, the device field is hidden.
    screen.inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?LOC:SERIALDEVICE")); })
        .press("?LOC:QUVANEPOS")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?BUTTONDEVICE"));
            // Checking the terminal shows the device whose serial the file holds, with its name
            // from the devices table.
            EXPECT_EQ(shown(w, "?LOC:SERIALDEVICE"), "TRM-0005");
            EXPECT_EQ(shown(w, "?LOC:SERIALDEVICENAME"), "Caja principal");
            EXPECT_EQ(DCT.QUVANEPOS, 0) << "not before OK";
        })
        .press("?BUTTONDEVICE")  // the chooser's program is not in the program folder: it says so
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?LOC:SERIALDEVICE"), "TRM-0005"); })
        .press("?LOC:QUVANEPOS")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?LOC:SERIALDEVICENAME")); })
        .press("?LOC:QUVANEPOS")
        .press("?OK");
    calvento::UpdateParaEstacion_POS();
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Error");
    EXPECT_NE(screen.messages()[0].message.text.find("QUVANEPOSDEVICESERIAL"), std::string::npos);
    // OK sets the session's card terminal; until then it stayed 0.
    EXPECT_EQ(DCT.QUVANEPOS, 1);
    EXPECT_EQ(key(settingsFile(), "quvanepos"), "1");
    // The window leaves deviceserial as the file had it.
    EXPECT_EQ(key(settingsFile(), "deviceserial"), "5");

    // A chooser that is present names its device in the settings file; the window shows it.
    const auto chooser = folder() / "QUVANEPOSDEVICESERIAL";
    {
        std::ofstream script(chooser);
        script << "#!/bin/sh\nprintf '[Sistemas]\\ndeviceserial=7\\nquvanepos=1\\n' > Telmaris.ini\n";
    }
    // The script must be executable for the button to run it.
    std::filesystem::permissions(chooser, std::filesystem::perms::owner_all);
    screen.inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?LOC:SERIALDEVICE"), "TRM-0005"); })
        .press("?BUTTONDEVICE")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:SERIALDEVICE"), "TRM-0007");
            EXPECT_EQ(shown(w, "?LOC:SERIALDEVICENAME"), "Caja rápida");
        })
        .press("?CANCEL");
    calvento::UpdateParaEstacion_POS();
    // Still the one message from before, so running the present chooser added no error.
    EXPECT_EQ(screen.messages().size(), 1u) << "the chooser ran";
}

TEST_F(PosWindow, EscInAProgrammedKeyMovesBackFromThenOnUntilTheWindowCloses) {
    seedCompany();
    screen.press("?TAB2")
        .focus("?DCT:AF4")
        .key(ui::EscKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?DCT:AF3")); })
        .key(ui::DownKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?DCT:AF4")); })
        .press("?TAB1")
        .focus("?LOC:QUVANEPOS")
        .key(ui::EscKey)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), Title) << "Esc still moves back";
            EXPECT_EQ(w.focus(), w.feq("?LOC:CONTROLFLUJOEFECTIVO"));
        })
        .press("?CANCEL");
    calvento::UpdateParaEstacion_POS();
    // Once the window has closed, Esc maps to itself again.
    EXPECT_EQ(ui::aliasOf(ui::EscKey), ui::EscKey) << "the aliases end with the window";
    // Cancel ends the window with a cancelled response.
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
}

TEST_F(PosWindow, CancelWritesNothingAndLeavesTheProgrammedKeysAsTheyWere) {
    seedCompany();
    postest::addProducts();
    DCT.AF3 = "A100";
    // B300 is typed and accepted, then Cancel; neither the file nor the session may change.
    screen.press("?TAB2").type("?DCT:AF3", "B300").key(ui::TabKey).press("?CANCEL");
    calvento::UpdateParaEstacion_POS();
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(DCT.AF3.str(), "A100") << "a code changed and cancelled is not in force";

    // The same edit, closed with the close box instead of Cancel.
    screen.press("?TAB2").type("?DCT:AF3", "B300").key(ui::TabKey).closeWindow();
    calvento::UpdateParaEstacion_POS();
    EXPECT_EQ(DCT.AF3.str(), "A100") << "the close box cancels too";
}

TEST_F(PosWindow, AFileThatCannotBeWrittenIsReportedAndTheWindowKeepsWhatWasTyped) {
    seedCompany();
    // A folder where the settings file goes makes the save fail.
    std::filesystem::create_directories(settingsFile());  // a folder where the file goes
    DCT.QUVANEPOS = 0;
    // The terminal is checked and a caption typed; the failed OK must leave both in the window,
    // and the Cancel that follows must leave the session's card terminal at 0.
    screen.press("?LOC:QUVANEPOS")
        .press("?TAB3")
        .type("?LOC:DESCRIP_POS_1_2", "Pan")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), Title) << "still open";
            EXPECT_EQ(shown(w, "?LOC:DESCRIP_POS_1_2"), "Pan");
        })
        .press("?CANCEL");
    calvento::UpdateParaEstacion_POS();
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_NE(screen.messages()[0].message.text.find("No se pudo grabar la configuración del punto de venta"),
              std::string::npos);
    EXPECT_EQ(DCT.QUVANEPOS, 0) << "nothing was saved and Cancel leaves the card terminal as it was";
}

// A picture whose file name is longer than the 120 characters the station keeps is refused when
// it is chosen: cut, it would name another file. The picture chosen before stays.
TEST_F(PosWindow, APictureWhoseNameIsTooLongIsRefusedAndTheOneBeforeStays) {
    seedCompany();
    core::putProfile(settingsFile(), "Sistemas", "Imagen_pos_1_2", "/datos/Imagenes_pos/pan.jpg");
    // 20 characters of folder, 101 of name and 4 of extension make 125, above the 120 kept.
    const std::string tooLong = "/datos/Imagenes_pos/" + std::string(101, 'x') + ".jpg";
    screen.press("?TAB3")
        .press("?BUTTONIMAGEN_1_2")
        .choose(tooLong)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:IMAGEN_POS_1_2"), "/datos/Imagenes_pos/pan.jpg");
        })
        .press("?OK");
    calvento::UpdateParaEstacion_POS();
    ASSERT_EQ(screen.messages().size(), 1u);
    // The refusal message mentions the 120-character limit.
    EXPECT_NE(screen.messages()[0].message.text.find("120"), std::string::npos);
    // OK writes the picture that was there before the refused choice.
    EXPECT_EQ(key(settingsFile(), "Imagen_pos_1_2"), "/datos/Imagenes_pos/pan.jpg");
}

TEST_F(PosWindow, TheConfigurationMenuOpensTheWindow) {
    seedCompany();
    addUser("ADMIN", "clave1");
    calvento::installPosWindows();
    // Opens the menu item, cancels the window, then exits the main window.
    screen.press("?DATOSGENERALESCONFIGURACIÓNCONFIGURACIÓNDELPOSE").press("?CANCEL").press("?EXIT");
    // Runs the main program after logging in with the user just added, so the menu is reached
    // through the whole program.
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    EXPECT_EQ(count(screen.opened(), Title), 1);
}

// OK checks every value before the first key is written: a label with a line break (pasted) keeps
// the whole station unsaved and the focus goes to it.
TEST_F(PosWindow, OkRefusesAValueTheFileCannotHoldBeforeWritingAnyKey) {
    seedCompany();
    // AF3 is set so the second OK has a programmed key to write.
    DCT.AF3 = "A100";
    screen.press("?TAB4")
        .type("?LOC:DESCRIP_POS_2_7", "Jugo")
        .type("?LOC:ETIQUETA2", "Bebi\ndas")
        .press("?TAB1")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), Title) << "still open";
            EXPECT_EQ(w.focus(), w.feq("?LOC:ETIQUETA2"));
        })
        .inspect([&](ui::Window&) { EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "no key written"; })
        .type("?LOC:ETIQUETA2", "Bebidas")
        .press("?OK");
    calvento::UpdateParaEstacion_POS();
    ASSERT_EQ(screen.messages().size(), 1u);
    // The single message is for the line break; the second OK, with the label fixed, saves without
    // a message.
    EXPECT_EQ(screen.messages()[0].message.text, "El dato indicado tiene un salto de línea.");
    EXPECT_EQ(key(settingsFile(), "Etiqueta2"), "Bebidas");
    EXPECT_EQ(key(settingsFile(), "Descrip_pos_2_7"), "Jugo");
    EXPECT_EQ(key(settingsFile(), "AF3"), "A100");

    // a programmed key's code is checked with the rest: the station's keys come after the others
    std::filesystem::remove(settingsFile());
    screen.press("?TAB2")
        .type("?DCT:AF5", "Z\nZ").key(ui::TabKey)
        .press("?CLOSE")  // the lookup finds no such product
        .press("?OK")
        .inspect([&](ui::Window& w) {
            EXPECT_EQ(w.focus(), w.feq("?DCT:AF5"));
            EXPECT_FALSE(std::filesystem::exists(settingsFile()));
        })
        .press("?CANCEL");
    calvento::UpdateParaEstacion_POS();
    // One message for the label and one for AF5.
    EXPECT_EQ(screen.messages().size(), 2u);
}
