// Message boxes in the suite's forms, the error manager's messages reaching the screen,
// answers from the script, file choosers, and the wait window of long steps.
#include <gtest/gtest.h>

#include "platform/core/ErrorCodes.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitWindow.h"

using namespace ui;

TEST(Messages, ConventionsGiveCaptionIconAndButtons) {
    HeadlessScreen screen;
    screen.no().answer("Sí");
    warning("Clave desconocida");
    error("Error leyendo usuario. Error: 35", "Mensaje de error");
    notice("Proceso culminado");
    reminder("Recuerde");
    EXPECT_FALSE(confirm("Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora."));
    EXPECT_TRUE(confirm("¿Desea continuar?", "Mensaje de confirmación", false));

    const auto& m = screen.messages();
    ASSERT_EQ(m.size(), 6u);
    struct Expect {
        std::string caption;
        core::Icon icon;
        std::size_t buttons;
        int def;
    };
    const std::vector<Expect> expected = {
        {"Mensaje de Advertencia", core::Icon::Exclamation, 1, 1}, {"Mensaje de error", core::Icon::Hand, 1, 1},
        {"Mensaje al usuario", core::Icon::Exclamation, 1, 1},     {"Mensaje Recordatorio", core::Icon::Hand, 1, 1},
        {"Mensaje de Confirmación", core::Icon::Question, 2, 1},   {"Mensaje de confirmación", core::Icon::Question, 2, 2},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m[i].message.caption, expected[i].caption);
        EXPECT_EQ(m[i].message.icon, expected[i].icon) << i;
        EXPECT_EQ(m[i].message.buttons.size(), expected[i].buttons) << i;
        EXPECT_EQ(m[i].message.defaultButton, expected[i].def) << i;
    }
    EXPECT_EQ(m[4].message.buttons, (std::vector<std::string>{"&Sí", "&No"}));
    EXPECT_EQ(m[4].message.text, "Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.")
        << "the text keeps its '|' line breaks; the screen breaks the lines";
    EXPECT_EQ(m[0].message.buttons, (std::vector<std::string>{"&Aceptar"}));
    EXPECT_EQ(screen.remaining(), 0u);
}

TEST(Messages, AQuestionWithoutAnAnswerInTheScriptFails) {
    HeadlessScreen screen;
    EXPECT_THROW(confirm("¿Borrar?"), ScriptError);
    HeadlessScreen again;
    again.answer(3);
    EXPECT_THROW(confirm("¿Borrar?"), ScriptError) << "a button the message does not have";
}

TEST(Messages, TheErrorManagerShowsItsMessagesOnTheScreen) {
    HeadlessScreen screen;
    screen.no();
    EXPECT_EQ(core::errors().ThrowFile(core::Msg::ConfirmDelete, "Zonas"), core::Notify);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Confirmar borrado");
    EXPECT_EQ(screen.messages()[0].answer, 2);
}

TEST(Messages, SoundsAndChoosersGoThroughTheScreen) {
    HeadlessScreen screen;
    screen.choose("/tmp/datos/ADMIN.TXT").choose(std::nullopt).choose("/tmp/datos");
    sound(Sound::Exclamation);
    beep();
    EXPECT_EQ(chooseFile({"Archivo a importar", "Texto|*.txt", ".", false, {}}), "/tmp/datos/ADMIN.TXT");
    EXPECT_EQ(chooseFile({"Archivo a importar", "Texto|*.txt", ".", false, {}}), std::nullopt);
    EXPECT_EQ(chooseFolder("Carpeta de datos"), "/tmp/datos");
    EXPECT_EQ(screen.sounds(), (std::vector<Sound>{Sound::Exclamation, Sound::Beep}));
    ASSERT_EQ(screen.fileRequests().size(), 3u);
    EXPECT_EQ(screen.fileRequests()[0].title, "Archivo a importar");
    EXPECT_THROW(chooseFile({"Otro", "", "", false, {}}), ScriptError);
}

TEST(Messages, ThePrinterDialogChangesTheProgramsPrinterOnlyWhenAccepted) {
    HeadlessScreen screen;
    printer() = {"Epson", "LPT1", "1", "Carta"};
    screen.choosePrinter(std::nullopt).choosePrinter(PrinterSetup{"HP LaserJet", "USB001", "2", "A4"});
    EXPECT_FALSE(printerDialog("Selección de impresora"));
    EXPECT_EQ(printer(), (PrinterSetup{"Epson", "LPT1", "1", "Carta"})) << "a cancel changes nothing";
    EXPECT_TRUE(printerDialog("Selección de impresora"));
    EXPECT_EQ(printer(), (PrinterSetup{"HP LaserJet", "USB001", "2", "A4"}));
    ASSERT_EQ(screen.printerRequests().size(), 2u);
    EXPECT_EQ(screen.printerRequests()[1].title, "Selección de impresora");
    EXPECT_EQ(screen.printerRequests()[1].current.device, "Epson") << "the dialog starts from the program's printer";
    EXPECT_THROW(printerDialog("Otra"), ScriptError) << "a dialog the script does not answer";
    printer() = {};
}

TEST(WaitWindow, ShowsTheMessageLinesAsTheStepChangesThem) {
    HeadlessScreen screen;
    std::string m1, m2, m3;
    WaitWindow WINDOW_MEN("Espere", {{"?GLO:MENSAJE", m1}, {"?GLO:MENSAJE2", m2}, {"?GLO:MENSAJE3", m3}});
    m1 = "Un momento por favor ......";
    m2 = "Actualizando la información Solicitada.";
    WINDOW_MEN.open();
    EXPECT_TRUE(WINDOW_MEN.isOpen());
    for (int i = 1; i <= 3; ++i) {
        m3 = "Registro " + std::to_string(i);
        WINDOW_MEN.display();
    }
    m1.clear();
    m2.clear();
    WINDOW_MEN.display();
    WINDOW_MEN.close();
    EXPECT_FALSE(WINDOW_MEN.isOpen());
    EXPECT_EQ(screen.history("Espere", "?GLO:MENSAJE"),
              (std::vector<std::string>{"Un momento por favor ......", ""}));
    EXPECT_EQ(screen.history("Espere", "?GLO:MENSAJE3"),
              (std::vector<std::string>{"", "Registro 1", "Registro 2", "Registro 3"}));
    EXPECT_TRUE(screen.stack().empty());
    EXPECT_EQ(screen.remaining(), 0u) << "the wait window never waits for the user";
}
