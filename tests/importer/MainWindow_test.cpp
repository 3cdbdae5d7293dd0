// The importer's main window on SQLite: its title, menu and status bar; Phase I's converter; the
// confirmation of Phase II and the options dialog; a missing import file; a file of rulers only, on
// which the serial pass still counts every serial in the table; the missing database settings.
#include <sys/stat.h>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "importer/Main_Administrativo.h"
#include "importer/Pregunta2_win.h"
#include "importer/ProgramMain.h"
#include "importer/Texts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/services/ReportFormatter.h"
#include "tests/importer/support/ImportFixture.h"
#include "tests/support/FaultyConnection.h"

namespace sefrandel::testing {
namespace {

using MainWindow = ImporterTest<OnSqlite>;

// True when `part` occurs anywhere in `text`; an empty `part` is always found, since `find` of an
// empty string returns 0.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The window is inspected before any input. Two clock ticks then pass, and F10 ends the program
// with status 0 and no message box shown.
TEST_F(MainWindow, OpensWithItsMenuAndClockAndF10Closes) {
    ui::HeadlessScreen s;
    s.inspect([](ui::Window& w) {
        EXPECT_EQ("Vodirozo datos de Vireo 4.2.6® (DOS) a Vireo Telmaris 6.1.0®", w.title());
        EXPECT_EQ("Fase I Genera TXT de importación desde Vireo Administrativo®", w.control("?FASEI").text());
        EXPECT_EQ("Fase II Importar datos desde TXT Vireo Administrativo®", w.control("?FASEII").text());
        EXPECT_EQ("Actualizar a 6.1.0", w.control("?ACTUALIZAR").text());
        EXPECT_EQ("Salir de la aplicación", w.control("?SALIR").tip());
        EXPECT_EQ("Button 1", w.control("?BUTTON1").text());
        // A window without a timer gets one of a second, for the clock.
        EXPECT_EQ(100, w.timer());
        const std::int32_t today = core::today();
        const char* days[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
        // The day name is indexed by `today % 7` starting at Sunday, so a day count of 3 modulo 7
        // expects "Miércoles, " followed by `today` written with the @D8 picture.
        EXPECT_EQ(std::string(days[today % 7]) + ", " + core::format(std::to_string(today), "@D8"), w.statusText(4));
        EXPECT_FALSE(w.statusText(5).empty());
    });
    // The two ticks let the clock timer fire before F10 is pressed.
    s.tick(2).key(ui::F10Key);
    EXPECT_EQ(0, runProgram(s));
    EXPECT_TRUE(s.messages().empty());
}

// A nonzero DESKTOPTHREAD makes the first close call `postCloseDown` instead of closing. The
// callback clears DESKTOPTHREAD, so the second `closeWindow` does close, and `asked` ends at 1.
TEST_F(MainWindow, WhileTheReportDesktopRunsTheWindowAsksItToCloseAndStays) {
    auto& FRB = services::FRB();
    int asked = 0;
    FRB.DESKTOPTHREAD = 7;
    FRB.postCloseDown = [&] {
        ++asked;
        FRB.DESKTOPTHREAD = 0;
    };
    ui::HeadlessScreen s;
    s.closeWindow().inspect([](ui::Window& w) { EXPECT_TRUE(w.isOpen()); }).closeWindow();
    EXPECT_EQ(0, runProgram(s));
    EXPECT_EQ(1, asked);
    // The callback captures the local `asked` by reference, so it must be cleared before this
    // test's frame ends.
    FRB.postCloseDown = nullptr;
}

TEST_F(MainWindow, PhaseIStartsTheConverterWithoutWaitingOrSaysItCannot) {
    // The converter is looked up in the program folder, so pointing that folder at the test folder
    // decides whether it is found. It is reset once the program ends.
    services::setProgramFolder(folder());
    ui::HeadlessScreen s;
    s.press("?FASEI");
    // Runs between the first and second presses, so only the first press finds no converter.
    s.inspect([this](ui::Window&) {
        // The converter appears in the program folder.
        const auto converter = folder() / "Quelbin.exe";
        std::ofstream(converter) << "#!/bin/sh\nexit 0\n";
        ::chmod(converter.c_str(), 0755);
    });
    // Both later presses start the script and return at once; neither shows a message.
    s.press("?FASEI").press("?FASEI").closeWindow();
    EXPECT_EQ(0, runProgram(s));
    services::setProgramFolder({});
    ASSERT_EQ(1u, s.messages().size());  // only the first, before the converter was there
    EXPECT_EQ("Mensaje de Error", s.messages()[0].message.caption);
    EXPECT_TRUE(contains(s.messages()[0].message.text, "Quelbin.exe")) << s.messages()[0].message.text;
}

TEST_F(MainWindow, AnsweringNoToPhaseIIDoesNothing) {
    // The import file exists, so the "No" answer is the only thing that stops Phase II.
    copyFixture("ADMIN.TXT");
    ui::HeadlessScreen s;
    s.press("?FASEII").no().closeWindow();
    EXPECT_EQ(0, runProgram(s));
    ASSERT_EQ(1u, s.messages().size());
    EXPECT_EQ((std::vector<std::string>{"&Sí", "&No"}), s.messages()[0].message.buttons);
    // The options dialog never opens and no zone is written.
    for (const auto& title : s.opened()) EXPECT_NE("Parámetros de importación", title);
    EXPECT_TRUE(rows(Zonas).empty());
}

TEST_F(MainWindow, AMissingImportFileIsToldAndNothingIsImported) {
    ui::HeadlessScreen s;
    // No ADMIN.TXT is written here. The first message is the Phase II question and the second is
    // the open failure.
    phaseII(s);
    s.closeWindow();
    EXPECT_EQ(0, runProgram(s));
    ASSERT_EQ(2u, s.messages().size());
    const auto& m = s.messages()[1].message;
    EXPECT_EQ("Error: Abriendo TXT. Error: El archivo no existe|El proceso se cancelará", m.text);
    EXPECT_EQ("Mensaje de Error", m.caption);
    EXPECT_EQ(core::Icon::Hand, m.icon);
    // An empty title among the opened windows would mean the wait window was shown.
    for (const auto& title : s.opened()) EXPECT_NE("", title) << "the wait window opened";
    // A failed open writes no log.
    EXPECT_FALSE(std::filesystem::exists(folder() / "Sefrandel.log"));
}

TEST_F(MainWindow, TheOptionsDialogStartsClearAndCancelGivesTheImportUp) {
    // A single customer line: record type 10 at column 1, code at 4, name at 19 and tax id at 189.
    writeLines("ADMIN.TXT", {lineAt({{1, "10"}, {4, "C001"}, {19, "Uno"}, {189, "J-1"}})});
    ui::HeadlessScreen s;
    s.press("?FASEII").yes();
    s.inspect([](ui::Window& w) {
        EXPECT_EQ("Parámetros de importación", w.title());
        EXPECT_EQ("Marque para indicar que desea asignar RIF ó Cédula como código cliente.",
                  w.control("?GLO:CAMBIARRIFCLIENTES").text());
        EXPECT_EQ("¿Importar los proveedores al archivo de Beneficiarios?", w.control("?GLO:IMPORTARPROVEEBNENEFI").text());
        EXPECT_EQ("&Aceptar", w.control("?BUTTON1").text());
        EXPECT_FALSE(w.control("?GLO:CAMBIARRIFCLIENTES").isChecked());
        EXPECT_EQ(w.feq("?GLO:CAMBIARRIFCLIENTES"), w.focus());
    });
    // The checkbox is ticked and then the dialog is cancelled.
    s.press("?GLO:CAMBIARRIFCLIENTES").press("?BUTTON2");  // the import is given up
    s.closeWindow();
    EXPECT_EQ(0, runProgram(s));
    // The global stays 0, so a cancelled dialog does not keep the tick.
    EXPECT_EQ(0, sefrandel::GLO.CAMBIARRIFCLIENTES);
    EXPECT_EQ(1, common::GLO.ENTER);
    EXPECT_TRUE(rows(ProCliML).empty());
    ASSERT_EQ(1u, s.messages().size());  // the question only: no end of process, no account
    EXPECT_FALSE(std::filesystem::exists(folder() / "Sefrandel.log"));
}

// The product P1 starts with a stock of 4. Three serials belong to it and one belongs to a product
// that does not exist, while the file holds only "!" ruler lines.
TEST_F(MainWindow, AFileOfRulersOnlyImportsNothingButTheSerialPassCountsEverySerial) {
    seed(InventML, [](InventML_Record& r) {
        r.CODPRO = "P1";
        r.DESCRIP1 = "Ya existente";
        r.EXISTENCIA = 4;
    });
    for (const char* serial : {"A-1", "A-2", "A-3"}) {
        seed(Seriales, [&](Seriales_Record& r) {
            r.CODIGO = "01";
            r.CODPRO = "P1";
            r.SERIAL = serial;
        });
    }
    seed(Seriales, [](Seriales_Record& r) {
        r.CODIGO = "01";
        r.CODPRO = "NO-EXISTE";
        r.SERIAL = "Z-1";
    });
    writeLines("ADMIN.TXT", {"!Instancia 01", "!...1.........2", "!..Cod.........Nombre"});
    ui::HeadlessScreen s;
    phaseII(s);
    s.closeWindow();
    EXPECT_EQ(0, runProgram(s));

    const auto productos = rows(InventML);
    ASSERT_EQ(1u, productos.size());
    // The stock is 4 plus the three serials of P1, which gives 7.
    EXPECT_EQ(dec("7"), productos[0].EXISTENCIA.get());
    // The messages are the question, the end of the process and the account.
    ASSERT_EQ(3u, s.messages().size());
    EXPECT_EQ("Proceso de importación finalizado...", s.messages()[1].message.text);
    // Four serials are read, three are added to P1 and Z-1 is skipped because its product is
    // missing.
    EXPECT_TRUE(contains(s.messages()[2].message.text, "Seriales sumados a la existencia: leídas 4, grabadas 3, omitidas 1"))
        << s.messages()[2].message.text;
    // The product description is shown in ?GLO:MENSAJE3 while its serials are counted.
    const auto products = s.history("", "?GLO:MENSAJE3");
    EXPECT_NE(products.end(), std::find(products.begin(), products.end(), "Producto....: Ya existente"));
    EXPECT_TRUE(contains(logText(), "serial «Z-1» del producto «NO-EXISTE» | Seriales sumados a la existencia | "
                                    "omitido | el producto no existe"))
        << logText();
}

TEST_F(MainWindow, ACustomerWhoseDocumentsCannotAllBeRekeyedKeepsItsCodeAndEveryDocument) {
    // Builds an invoice line for C001: type 12, kind FAC at column 19, two dates, reference `ref`
    // at 44 and an amount of 10.00 at 151.
    auto doc = [](const char* ref) {
        return lineAt({{1, "12"}, {4, "C001"}, {19, "FAC"}, {24, "01012024"}, {34, "01012024"}, {44, ref},
                       {151, amount14("10.00")}});
    };
    writeLines("ADMIN.TXT", {lineAt({{1, "10"}, {4, "C001"}, {19, "Uno"}, {189, "J-1"}}), doc("A"), doc("B"),
                             lineAt({{1, "10"}, {4, "C002"}, {19, "Dos"}, {189, "J-2"}})});
    // The database refuses to move document B: the customer's re-keying must not leave A behind.
    seed(CpdocuML, [](CpdocuML_Record& r) { r.CONTROL = "OTRO"; });
    // The program's tables and this thread's connections are closed before a separate SQLite
    // connection adds the trigger.
    data::DctKill();
    data::closeThreadConnections();
    data::sql::openSqlite(folder() / "empresa.sqlite")
        ->exec("CREATE TRIGGER refuse_b BEFORE UPDATE OF CODIGO ON DCHEADER WHEN NEW.NUMREF = 'B' "
               "BEGIN SELECT RAISE(ABORT, 'documento bloqueado'); END");
    ui::HeadlessScreen s;
    // Phase II is run with the second argument true, which this test expects to give customers
    // their tax id as code.
    phaseII(s, true);
    s.closeWindow();
    EXPECT_EQ(2, runProgram(s));  // a record the database refused: the import is incomplete

    std::vector<std::string> codes;
    for (const auto& p : rows(ProCliML, "KEYPRO01")) codes.push_back(p.CODIGO.str());
    // Listed by KEYPRO01, C001 keeps its code because one of its documents could not move, while
    // C002 becomes J-2.
    EXPECT_EQ((std::vector<std::string>{"C001", "J-2"}), codes);
    // Every imported document, including A whose update was not refused, stays under C001. The
    // customer's re-keying is therefore undone as a whole.
    for (const auto& d : rows(CpdocuML)) {
        if (d.CONTROL.str() == "OTRO") continue;
        EXPECT_EQ("C001", d.CODIGO.str()) << d.NUMREF.str();
    }
    // Two customers are read: C002 is re-keyed and C001 is refused.
    EXPECT_TRUE(contains(s.messages().back().message.text,
                         "Clientes con el RIF como código: leídas 2, grabadas 1, rechazadas por la base de datos 1"))
        << s.messages().back().message.text;
    // Document B is the second imported document, so the log names it IMP-2.
    EXPECT_TRUE(contains(logText(), "cliente «C001» | Clientes con el RIF como código | rechazado por la base de datos | "
                                    "documento IMP-2:"))
        << logText();
    EXPECT_TRUE(contains(logText(), "conserva su código y sus documentos")) << logText();
}

TEST_F(MainWindow, WithoutDatabaseSettingsTheProgramSaysSoAndEnds) {
    // The settings name a driver and a database but nothing more, so the program shows one message
    // and exits with status 1.
    writeText("Telmaris.ini", "[Sistemas]\nDriver=MariaDB Unicode\nDatabase=empresa\n");
    ui::HeadlessScreen s;
    EXPECT_EQ(1, runProgram(s));
    ASSERT_EQ(1u, s.messages().size());
    EXPECT_TRUE(contains(s.messages()[0].message.text, "Faltan los datos de conexión a la base de datos"));
}

// A table the window opens that this thread's catalogue does not hold is reported like a table that
// cannot be opened, and the program ends.
TEST_F(MainWindow, ATableMissingFromTheCatalogueIsReportedAndTheProgramEnds) {
    // The catalogue holds every table of the dictionary except TEMPRESOP.
    data::Catalogue partial;
    for (const auto& t : dict::catalogue().tables()) {
        if (t->label != "TEMPRESOP") partial.add(*t);
    }
    data::DctInit(partial);  // the program keeps the thread's tables it finds built
    ui::HeadlessScreen s;
    // The program is started directly, with no screen steps queued; it ends with status 1.
    EXPECT_EQ(1, ProgramMain(folder()));
    EXPECT_EQ(0u, s.remaining());
    const auto* m = shown(s, "Error de acceso a una tabla");
    ASSERT_NE(nullptr, m);
    EXPECT_EQ("No se pudo abrir la tabla de TEMPRESOP.  Error: Nombre de archivo invalido (45).  Pulse Aceptar para "
              "terminar el programa.",
              m->message.text);
}

// The options dialog when the users table cannot be opened (the connection lost before it): the
// failure is said, the dialog does not open and the import is not confirmed.
TEST_F(MainWindow, TheOptionsDialogWhoseTableCannotBeOpenedSaysSoAndDoesNotOpen) {
    // The connection is made first, so the fault below hits the users table that the dialog opens.
    connect();
    ui::HeadlessScreen s;
    {
        testsupport::Faults faults;
        // The connection is lost at the first operation after this call; the fault lasts only
        // until `faults` leaves its scope.
        faults.loseConnectionAfter(0);
        // A false result means the import was not confirmed.
        EXPECT_FALSE(Pregunta2_win());
    }
    EXPECT_TRUE(s.opened().empty()) << "no dialog over a table that did not open";
    ASSERT_FALSE(s.messages().empty()) << "the failure is said";
    // Every message shown is a table access error.
    for (const auto& m : s.messages()) EXPECT_EQ("Error de acceso a una tabla", m.message.caption) << m.message.text;
}

}  // namespace
}  // namespace sefrandel::testing
