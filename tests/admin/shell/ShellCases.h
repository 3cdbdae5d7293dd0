// The cases of the frame's opening (default rows, company globals, month-close reminder, sign-on by
// hand-over) and its menu dispatch. Included by the SQLite and the MariaDB test programs, each with
// its own ShellTest fixture; the sign-in and the change of user have case files of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "admin/shell/Login.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/MenuItems.h"
#include "admin/shell/ProgramMain.h"
#include "admin/shell/Usuarios.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/FiscalCatalogues.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "dictionary/WorkTables.h"
#include "platform/core/Picture.h"
#include "platform/core/Request.h"
#include "platform/core/Threads.h"
#include "platform/services/FiscalPrinter.h"
#include "platform/services/ReportFormatter.h"
#include "platform/services/WorkerThreads.h"
#include "tests/support/BuildVersion.h"
#include "tests/support/SeededRows.h"
#include "tests/admin/shell/ShellCaseSupport.h"

using common::DCT;
using common::GLO;
using ui::Window;

namespace {

// Counts the rows of a table (opening it for the count).
template <typename Rec>
std::int64_t rows(const data::Table<Rec>& t) {
    // Each call opens the table, readies it and closes it again, so the count can be taken between
    // runs of the frame without leaving the table open for the next run.
    data::Access(t).Open();
    data::Access(t).PrepareUse();
    const auto n = data::file(t).records();
    data::Access(t).Close();
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The frame's opening

TEST_F(ShellTest, AnEmptyDatabaseGetsItsCatalogueRowsOnceOnly) {
    // PAISINSTALACION 58 is the country whose currency is Bolivares in the country table further
    // down, which is the single currency row checked at the end of this case.
    seedCompany();
    addUser("ADMIN", "clave1");
    DCT.PAISINSTALACION = "58";
    // Screen steps are queued before the run and used up by the frame in order, so the exit must
    // be queued first; the frame would otherwise have nothing to act on.
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    // The frame being the first window opened shows that the hand-over signed the user in and no
    // sign-in window came first.
    ASSERT_EQ(screen.opened().front(), Frame);
    // The exact row count each seeded table must hold after a start on an empty database; the same
    // map is compared after a second start.
    const std::map<std::string, std::int64_t> expected = {
        {"TEMPULTDOCUMENTO", 10}, {"Zonas", 1},           {"TiposTar", 9},      {"Operaciones", 3},
        {"Vendedores", 1},        {"DepartML", 2},        {"Grupos", 1},        {"Lineas", 1},
        {"Almacen", 5},           {"EntidadGeo1", 1},     {"EntidadGeo2", 1},   {"EntidadGeo3", 1},
        {"InventML", 1},          {"ProCliML", 2},        {"TiposDevolucion", 5}, {"TiposMoneda", 1},
        {"ConceptosRet", 21},     {"ConfigFiscal", 1},
    };
    // Re-counts all eighteen tables, so the same lambda can be compared with the expected map
    // after each of the two starts.
    auto counts = [] {
        std::map<std::string, std::int64_t> out;
        out["TEMPULTDOCUMENTO"] = rows(TEMPULTDOCUMENTO);
        out["Zonas"] = rows(Zonas);
        out["TiposTar"] = rows(TiposTar);
        out["Operaciones"] = rows(Operaciones);
        out["Vendedores"] = rows(Vendedores);
        out["DepartML"] = rows(DepartML);
        out["Grupos"] = rows(Grupos);
        out["Lineas"] = rows(Lineas);
        out["Almacen"] = rows(Almacen);
        out["EntidadGeo1"] = rows(EntidadGeo1);
        out["EntidadGeo2"] = rows(EntidadGeo2);
        out["EntidadGeo3"] = rows(EntidadGeo3);
        out["InventML"] = rows(InventML);
        out["ProCliML"] = rows(ProCliML);
        out["TiposDevolucion"] = rows(TiposDevolucion);
        out["TiposMoneda"] = rows(TiposMoneda);
        out["ConceptosRet"] = rows(ConceptosRet);
        out["ConfigFiscal"] = rows(ConfigFiscal);
        return out;
    };
    EXPECT_EQ(counts(), expected);

    // The first run used up the earlier exit, so the second start queues its own.
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    EXPECT_EQ(counts(), expected) << "a second start adds nothing, the department 9999 included";

    // The record buffer is cleared before the key fields are set, so no value left from an earlier
    // read reaches the keyed fetch; a FetchQuiet result of 0 means the own-company customer (type
    // 1, code of ten dots) was found.
    data::Access(ProCliML).Open();
    data::file(ProCliML).clear();
    data::record(ProCliML).TIPREG = 1;
    data::record(ProCliML).CODIGO = "..........";
    ASSERT_EQ(data::Access(ProCliML).FetchQuiet("KEYPRO01"), 0);
    EXPECT_EQ(data::record(ProCliML).NOMBRE.str(), "Comercial Telmaris") << "the own-company customer has its name";
    data::Access(ProCliML).Close();
    // Positioning with set(-1) and reading one row with next() gives the first currency row, which
    // must be the installation country's currency.
    data::Access(TiposMoneda).Open();
    data::Access(TiposMoneda).PrepareUse();
    data::file(TiposMoneda).set(-1);
    ASSERT_EQ(data::file(TiposMoneda).next(), 0);
    EXPECT_EQ(data::record(TiposMoneda).CODIGO.str(), "Bolivares");
    data::Access(TiposMoneda).Close();
}

namespace {

using testsupport::SeededRow;

// Checks every row of a table, in the order the rows were written.
template <typename Rec>
void expectRows(const data::Table<Rec>& t, const std::vector<SeededRow>& expected) {
    // Failures are labelled with the table's name, since this helper is called for many tables in
    // one case.
    SCOPED_TRACE(t.label);
    // The vector holds records by value, so each push_back copies the shared record buffer before
    // the next read overwrites it.
    std::vector<Rec> got;
    data::Access(t).Open();
    data::Access(t).PrepareUse();
    // Order -1 walks the rows in the order they were written, so index i of got lines up with
    // index i of expected.
    data::Access(t).SetOrder(-1);
    while (data::Access(t).Next() == 0) got.push_back(data::record(t));
    data::Access(t).Close();
    // A fatal check, so the loop below never indexes expected past its end when the table holds
    // more rows than expected.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        testsupport::expectSeededRecord(t.decl(), reinterpret_cast<const unsigned char*>(&got[i]), expected[i],
                                        "row " + std::to_string(i + 1));
}

// Rows of one or two named fields.
std::vector<SeededRow> rowsOf(const std::string& field, std::vector<std::string> values) {
    // Each value becomes a row with only that one field named; for example rowsOf("GRUPOINV",
    // {"Unico"}) gives one row whose GRUPOINV is Unico.
    std::vector<SeededRow> out;
    for (auto& v : values) out.push_back({{field, v}});
    return out;
}
// The two-field form turns each pair into a row naming both fields, in the pair's order.
std::vector<SeededRow> rowsOf(const std::string& first, const std::string& second,
                              std::vector<std::pair<std::string, std::string>> values) {
    std::vector<SeededRow> out;
    for (auto& [a, b] : values) out.push_back({{first, a}, {second, b}});
    return out;
}

}  // namespace

// On an empty database (with company row 1 and a user) every seeded table gets exactly its rows,
// value by value, in the order written, and nothing else in them.
TEST_F(ShellTest, EverySeededRowHoldsItsValuesAndNothingElse) {
    // Whatever rows ConfigFiscal holds after seedCompany are removed, so the single row checked at
    // the end can only have been written by the frame's start.
    seedCompany();
    data::Access(ConfigFiscal).Open();
    data::Access(ConfigFiscal).PrepareUse();
    data::file(ConfigFiscal).set(-1);
    while (data::file(ConfigFiscal).next() == 0) ASSERT_EQ(data::file(ConfigFiscal).remove(), 0);
    data::Access(ConfigFiscal).Close();
    addUser("ADMIN", "clave1");
    DCT.PAISINSTALACION = "58";
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");

    // Ten document-type rows, TIPODOC "1" to "10", in that order.
    std::vector<SeededRow> documents;
    for (int i = 1; i <= 10; ++i) documents.push_back({{"TIPODOC", std::to_string(i)}});
    expectRows(TEMPULTDOCUMENTO, documents);
    expectRows(Zonas, {{{"CODZON", "01"}, {"NOMBRE", "UNICA"}}});
    // Only cards 04 to 09 name FUNCION; the first three rows must hold no other value in it.
    expectRows(TiposTar, {
                             {{"CODTAR", "01"}, {"NOMBRE", "Visa"}},
                             {{"CODTAR", "02"}, {"NOMBRE", "Master Card"}},
                             {{"CODTAR", "03"}, {"NOMBRE", "American Express"}},
                             {{"CODTAR", "04"}, {"NOMBRE", "Débito"}, {"FUNCION", "3"}},
                             {{"CODTAR", "05"}, {"NOMBRE", "Depósito"}, {"FUNCION", "2"}},
                             {{"CODTAR", "06"}, {"NOMBRE", "Transferencia"}, {"FUNCION", "2"}},
                             {{"CODTAR", "07"}, {"NOMBRE", "Cesta Ticket"}, {"FUNCION", "4"}},
                             {{"CODTAR", "08"}, {"NOMBRE", "Vales Despenza"}, {"FUNCION", "4"}},
                             {{"CODTAR", "09"}, {"NOMBRE", "Vales Restaurant"}, {"FUNCION", "4"}},
                         });
    // One row per kind of operation, in this order.
    expectRows(Operaciones, rowsOf("OPERACIONES", {"Directas", "Por Internet", "Por teléfono"}));
    expectRows(Vendedores, {{{"CODVEN", "01"}, {"NOMBRE", "Ventas Directas"}}});
    expectRows(DepartML, rowsOf("CODIGO", "NOMBRE", {{"01", "Unico"}, {"9999", "Insumos internos"}}));
    expectRows(Grupos, rowsOf("GRUPOINV", {"Unico"}));
    expectRows(Lineas, rowsOf("LINEAINV", {"Unico"}));
    expectRows(Almacen, rowsOf("CODIGO", "NOMBRE",
                               {{"01", "Mostrador"},
                                {"02", "Almacen 01"},
                                {"03", "Almacen 02"},
                                {"04", "Almacen 03"},
                                {"05", "Almacen 04"}}));
    // Each geographic level starts with a single placeholder row whose name begins with a space;
    // the lower levels also name the placeholder of the level above.
    expectRows(EntidadGeo1, rowsOf("NOMBREEGEO1", {" SELECCIONE"}));
    expectRows(EntidadGeo2, rowsOf("NOMBREEGEO1", "NOMBREEGEO2", {{" SELECCIONE", " SELECCIONE"}}));
    expectRows(EntidadGeo3, rowsOf("NOMBREEGEO2", "NOMBREEGEO3", {{" SELECCIONE", " SELECCIONE"}}));
    expectRows(InventML, {{{"CODPRO", "01"},
                           {"CODIGO", "01"},
                           {"DESCRIP1", "?Modificable"},
                           {"CANTEMPAQUE", "1"},
                           {"GRUPOINV", "Unico"},
                           {"UNIDAD", "UND"}}});
    // Two customers of type 1: the own-company row, keyed by ten dots, and the walk-in row 01,
    // both on seller 01 and zone 01.
    expectRows(ProCliML, {
                             {{"TIPREG", "1"},
                              {"CODIGO", ".........."},
                              {"NOMBRE", "Comercial Telmaris"},
                              {"CODVEN", "01"},
                              {"TIPOCLI", "Contribuyente"},
                              {"CODZON", "01"}},
                             {{"TIPREG", "1"},
                              {"CODIGO", "01"},
                              {"NOMBRE", "?Eventual"},
                              {"CODVEN", "01"},
                              {"TIPOCLI", "Contribuyente"},
                              {"CODZON", "01"}},
                         });
    expectRows(TiposDevolucion, rowsOf("CODDEV", "NOMBRE",
                                       {{"SINFACTURA", "Devolucion sin factura"},
                                        {"MD", "Mercancia dañada"},
                                        {"CI", "Cliente inconforme"},
                                        {"EV", "Error del Vendedor"},
                                        {"EI", "Error en la impresión"}}));
    // A single currency, the country 58 one, with an exchange factor of 1.
    expectRows(TiposMoneda, {{{"CODIGO", "Bolivares"}, {"FACTORCAMBIO", "1"}}});
    // the withholding concepts: the catalogue's 21 defaults in their order, with the accents the
    // frame's own copy carries on four of them
    std::vector<std::pair<std::string, std::string>> concepts = {
        {"1", "Unico"},
        {"1B", "Honorarios profesionales"},
        {"2A", "Comisiones mercantiles, venta inmuebles"},
        {"2B", "Otras distintas a remuneraciones acesorias"},
        {"3C", "Pagados por personas juridicas a otras"},
        {"91", "Juegos y apuestas"},
        {"92", "Premios de loterias hipodromos,otros"},
        {"10", "Premios pagados a propietarios de animales"},
        {"11", "Pagos a empresas contratistas"},
        {"12", "Alquiler de bienes inmuebles"},
        {"13", "Arrendamientos de bienes inmuebles"},
        {"14A", "Tarjetas de credito consumo"},
        {"14B", "Consumo de gasolina en estaciones Serv."},
        {"15", "Gastos de transporte por fletes"},
        {"16", "Pago corredores y agentes de seguro"},
        {"17", "Pago reparaciones,atencion hosp."},
        {"18", "Adquisicion de fondos de comercio"},
        {"19A", "Serv. de publicidad y propagandas"},
        {"19B", "Serv. pub. y propag. Emisoras radio"},
        {"20", "Enajenacion de acciones bolsa"},
        {"21", "Enajenacion de acciones comercio"},
    };
    // Codes whose expected name differs from the list above, replaced before the comparison.
    const std::map<std::string, std::string> frameAccents = {
        {"14A", "Tarjetas de crédito consumo"},
        {"18", "Adquisición de fondos de comercio"},
        {"20", "Enajenación de acciones bolsa"},
        {"21", "Enajenación de acciones comercio"},
    };
    // Names are replaced in place, so the order of the 21 codes is kept; for example 14A becomes
    // "Tarjetas de crédito consumo".
    for (auto& [code, name] : concepts)
        if (const auto accented = frameAccents.find(code); accented != frameAccents.end()) name = accented->second;
    expectRows(ConceptosRet, rowsOf("CODRET", "NOMBRE", concepts));
    // ConfigFiscal was emptied before the run, so this single row with code 1 was written by the
    // frame.
    expectRows(ConfigFiscal, rowsOf("CODIGO", {"1"}));
}

// The currency of each installation country, seeded into an empty currencies table.
TEST_F(ShellTest, TheSeededCurrencyIsTheInstallationCountrys) {
    // One company and one user serve every country in the loop below.
    seedCompany();
    addUser("ADMIN", "clave1");
    // Two countries, 57 and 52, share the same currency name.
    const std::vector<std::pair<std::string, std::string>> countries = {
        {"58", "Bolivares"}, {"57", "Pesos ($)"}, {"507", "Balboa"},   {"52", "Pesos ($)"}, {"51", "Sol"},
        {"504", "Lempira"},  {"503", "US Dolar"}, {"809", "PESO"},     {"505", "CORDOBA"},
    };
    // Each pass starts the frame anew with another country and checks that the table holds only
    // that country's currency.
    for (const auto& [country, currency] : countries) {
        SCOPED_TRACE("country " + country);
        DCT.PAISINSTALACION = country;
        // Each run needs an exit of its own, since the previous run used up the last one.
        screen.press("?EXIT");
        runFrame("ADMIN", "clave1");
        expectRows(TiposMoneda, {{{"CODIGO", currency}, {"FACTORCAMBIO", "1"}}});
        // The currency row is removed after each check, so the next country meets an empty table;
        // a filled table would keep the previous country's currency.
        data::Access(TiposMoneda).Open();
        data::Access(TiposMoneda).PrepareUse();
        data::file(TiposMoneda).set(-1);
        while (data::file(TiposMoneda).next() == 0) ASSERT_EQ(data::file(TiposMoneda).remove(), 0);
        data::Access(TiposMoneda).Close();
    }
}

// The customer table already holds one row, C1, before the frame starts.
TEST_F(ShellTest, TheOwnCompanyCustomerIsAddedToCustomersThatLackIt) {
    seedCompany();
    addUser("ADMIN", "clave1");
    ASSERT_NO_FATAL_FAILURE(addRecord(ProCliML, [](auto& P) {
        P.TIPREG = 1;
        P.CODIGO = "C1";
    }));
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    // Two rows: C1 and the own-company row; the walk-in customer 01 seen in the empty-database
    // case is not added here.
    EXPECT_EQ(rows(ProCliML), 2) << "C1 and the own-company row; no walk-in customer in a table that had rows";
}

TEST_F(ShellTest, TheMonthCloseReminderNamesTheOpenMonthOnceItHasEnded) {
    // Today's year and month; the closing date and the expected period are both taken from them.
    const core::Ymd t = core::ymdFromDate(core::today());
    // The company's last closing date is set so that the month after it has already ended; for a
    // start in May, the expected period below begins on 1 April.
    seedCompany([&t](ParameML_Record& PAR) { PAR.FECCIERRE = core::dateFromYmd(t.year, t.month - 1, 0); });
    addUser("ADMIN", "clave1");
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    // Month names indexed from 0, so month n is months[n - 1].
    static const char* const months[] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                                         "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // The month that is open for closing; it must be the same month whose first day FECPRODES
    // holds.
    const int open = core::ymdFromDate(core::dateFromYmd(t.year, t.month, 0)).month;
    // A fatal check, so front() below never reads an empty list.
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(screen.messages().front().message.caption, "Mensaje Recordatorio");
    EXPECT_EQ(screen.messages().front().message.text, std::string("Se le recuerda efectuar el cierre del mes ") +
                                                          months[open - 1] +
                                                          "|Verifique que el mismo no sea ejecutado en otra estación");
    // The process period opens on the first day of the month before today's.
    EXPECT_EQ(GLO.FECPRODES, core::dateFromYmd(t.year, t.month - 1, 1));
}

TEST_F(ShellTest, ADecemberCloseOpensJanuaryOfTheNextYear) {
    const core::Ymd t = core::ymdFromDate(core::today());
    // A close on 31 December of last year leaves January of this year open.
    seedCompany([&t](ParameML_Record& PAR) { PAR.FECCIERRE = core::dateFromYmd(t.year - 1, 12, 31); });
    addUser("ADMIN", "clave1");
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    // The period runs from 1 January to 31 January of this year.
    EXPECT_EQ(GLO.FECPRODES, core::dateFromYmd(t.year, 1, 1));
    EXPECT_EQ(GLO.FECPROHAS, core::dateFromYmd(t.year, 1, 31));
}

TEST_F(ShellTest, TheUserHandedOverIsSignedInWithoutAsking) {
    seedCompany();
    // The user's seller code is stored so the case can see it copied into DCT after a hand-over
    // sign-in.
    addUser("ADMIN", "clave1", [](SecUsuML_Record& SEC) { SEC.VALVENDEDOR = "V01"; });
    // The first window must already be the frame when the exit is pressed.
    screen.inspect([](Window& w) { EXPECT_EQ(w.title(), Frame); }).press("?EXIT");
    // The code is handed over in lower case and the password in upper case with a trailing space,
    // yet the user signs in and the stored upper-case code becomes GLO.CODUSER.
    runFrame("admin", "CLAVE1 ");
    EXPECT_EQ(screen.opened().front(), Frame);
    EXPECT_EQ(GLO.CODUSER.str(), "ADMIN");
    EXPECT_EQ(DCT.VALVENDEDOR.str(), "V01");
    // A GLOBALRESPONSE of 3 is what the other cases expect when the program ends without admitting
    // anyone.
    EXPECT_NE(core::GLOBALRESPONSE, 3);
    // Every queued step was used, so no window asked for input that the script did not give.
    EXPECT_EQ(screen.remaining(), 0u);
    // The streamed front() is evaluated only when the check fails, so it never reads an empty
    // list.
    EXPECT_TRUE(screen.messages().empty()) << messages().front();
}

TEST_F(ShellTest, AHandOverThatFailsOpensTheSignInWindow) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // The sign-in window is scripted with the right password before the run, since it only opens
    // once the handed-over password "otra" is refused.
    signIn(screen, "ADMIN", "clave1");
    screen.press("?EXIT");
    runFrame("ADMIN", "otra");
    // A fatal check, so both indexes below are in range.
    ASSERT_GE(screen.opened().size(), 2u);
    EXPECT_EQ(screen.opened()[0], SignIn);
    EXPECT_EQ(screen.opened()[1], Frame);
    EXPECT_EQ(GLO.CODUSER.str(), "ADMIN");
}

// A user the portal hands over meets the password expiry rule of the program's own sign-in: a
// password not yet due opens the frame without a question; one due asks, and a deferral is counted
// and opens the frame, a new password opens it too; one whose deferrals are used up is not let in
// without a new password, and the program's own sign-in opens instead of the frame.
TEST_F(ShellTest, AUserHandedOverMeetsThePasswordExpiryRule) {
    // Expected messages in the caption: text form that messages() returns, with the text's parts
    // joined by '|'.
    const std::string due = "Mensaje de Confirmación: Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.";
    const std::string usedUp = "Mensaje de Confirmación: Su clave de acceso al sistema ha expirado.|"
                               "No se permitirá el acceso al sistema.|Desea Ud. cambiarla ahora.";
    // One case of the expiry rule: the user's stored state, the screen script, the questions
    // asked, the windows opened and the stored values expected afterwards.
    struct Case {
        const char* what;
        int changedDaysAgo;  // SEC:FECCLAVE, with SEC:DIASVENCE 10
        int deferrals;       // SEC:CONTADORVENCE
        std::function<void(ui::HeadlessScreen&)> person;  // the answers, then what follows
        std::vector<std::string> asked;
        std::vector<std::string> opened;
        int storedDeferrals;
        bool changed;
    };
    // Pressing exit on the frame ends a run that opened it.
    const auto toTheFrame = [](ui::HeadlessScreen& s) { s.press("?EXIT"); };
    // With DIASVENCE 10, 9 days is not yet due and 10 is; a deferral from 4 stores 5; the used-up
    // cases change the password today yet still meet the used-up question, so the stored count of
    // 5 alone brings it.
    const std::vector<Case> cases = {
        {"not yet due", 9, 0, toTheFrame, {}, {Frame}, 0, false},
        {"due, deferred", 10, 4, [&](ui::HeadlessScreen& s) { toTheFrame(s.no()); }, {due}, {Frame}, 5, false},
        {"due, changed",
         10,
         4,
         [&](ui::HeadlessScreen& s) {
             // Yes to the question, then the new password twice and OK in the change window.
             toTheFrame(s.yes().type("?LOC:NUEVA", "nueva1").type("?LOC:CONFIRMA", "nueva1").press("?OK"));
         },
         {due},
         {"Cambio de clave", Frame},
         0,
         true},
        {"deferrals used up, not changed", 0, 5, [](ui::HeadlessScreen& s) { s.no().press("?BUTTON2"); }, {usedUp},
         {SignIn}, 5, false},
        {"deferrals used up, change cancelled", 0, 5,
         [](ui::HeadlessScreen& s) { s.yes().press("?CANCEL").press("?BUTTON2"); }, {usedUp},
         {"Cambio de clave", SignIn}, 5, false},
    };
    // Each case has a user of its own, USR1 to USR5, so one case's stored deferrals or new
    // password never reach the next.
    seedCompany();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = "USR" + std::to_string(++n);
        addUser(code, "vieja1", expiring(c.changedDaysAgo, c.deferrals));
        // The screen's record of messages and windows grows over the runs, so only the part added
        // by this case is compared.
        const std::size_t shown = screen.messages().size(), opened = screen.opened().size();
        c.person(screen);
        runFrame(code, "vieja1");
        // A copy is taken, so the iterators used below stay valid while they are read.
        const auto all = messages();
        // The cast turns the size into the iterators' signed difference type.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shown), all.end()), c.asked);
        EXPECT_EQ(std::vector<std::string>(screen.opened().begin() + static_cast<long>(opened), screen.opened().end()),
                  c.opened);
        EXPECT_EQ(screen.remaining(), 0u);
        // A case admits the user only when its last window is the frame, and GLOBALRESPONSE must
        // be 3 exactly when it does not.
        const bool admitted = c.opened.back() == Frame;
        EXPECT_EQ(core::GLOBALRESPONSE == 3, !admitted);
        const auto SEC = user(code);
        EXPECT_EQ(SEC.CONTADORVENCE, c.storedDeferrals);
        // The stored password is a hash, so it is checked through passwordMatches against the
        // plain old or new one.
        EXPECT_TRUE(common::passwordMatches(c.changed ? "nueva1" : "vieja1", SEC.CLAVE.str()));
        if (c.changed) {
            // A changed password also restarts its expiry count from today.
            EXPECT_EQ(SEC.FECCLAVE, core::today());
        }
    }
}

// The administrative program admits only users with the right to it, whether the portal hands
// the user over or the user signs in here; a refused user is told why and loads no rights.
TEST_F(ShellTest, AUserWithoutTheRightToTheProgramIsRefusedOnBothPaths) {
    // ANA lacks the program's right, and her client code is set only so the case can see it stays
    // out of DCT after a refusal.
    seedCompany();
    addUser("ANA", "clave1", [](SecUsuML_Record& SEC) {
        SEC.ACCADMYUX = 0;
        SEC.VALCLIENTE = "CLIENTE-ANA";
    });
    addUser("ADMIN", "clave1");
    // The refusal in the caption: text form that messages() returns.
    const std::string refused = "Mensaje al usuario: Ud. no tiene acceso al sistema administrativo.";
    // handed over: refused, then the program's own sign-in, where ANA is refused again
    signIn(screen, "ANA", "clave1");
    // ANA is queued once more into the sign-in, where the refusal leaves the window open, and
    // BUTTON2 then cancels it.
    screen.press("?BUTTON2");
    runFrame("ANA", "clave1");
    // Two refusals: one for the hand-over and one for the program's own sign-in.
    EXPECT_EQ(messages(), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(screen.opened(), std::vector<std::string>{SignIn}) << "the frame never opens";
    EXPECT_EQ(core::GLOBALRESPONSE, 3);
    EXPECT_TRUE(DCT.VALCLIENTE.empty()) << "no rights loaded for a refused user";

    // the sign-in stays open for a user who has the right
    signIn(screen, "ANA", "clave1");
    signIn(screen, "ADMIN", "clave1");
    EXPECT_EQ(calvento::Login(), 1);
    EXPECT_EQ(GLO.CODUSER.str(), "ADMIN");
    // Messages pile up across both parts of the case: the two earlier refusals plus the third for
    // ANA here.
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages().back(), refused);
}

// The hand-over turns Enter into Tab as the sign-in does: in a window opened after it (a new user's
// form), Enter leaves the code for the name. In the sign-in of a change of user, Enter after the
// password goes to the sign-in button, past the forgotten-password button, and the next Enter signs in.
TEST_F(ShellTest, AfterTheHandOverEnterMovesOnAndSignsInFromThePassword) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // ANA has a question and a hashed answer stored, so the check at the end can show the password
    // reminder window never opens.
    addUser("ANA", "clave2", [](SecUsuML_Record& SEC) {
        SEC.ACCPRE = "Color";
        SEC.ACCRES = common::hashPassword("azul");
    });
    // The user windows must be installed for menu item 9 to open the users form.
    calvento::installUserWindows();
    // the program's own rule: Enter moves on in a window opened while GLO:ENTER is 1
    ui::setEnterAsTabFlag([] { return GLO.ENTER == 1; });
    // Both start at 0, so the date seen in the frame and Enter moving on in the form can only come
    // from the hand-over.
    GLO.ENTER = 0;
    DCT.FECHAPROCESO = 0;
    // The steps run in order inside the frame: open the users form, insert PEDRO, press Enter,
    // cancel and close, then change user to ANA with Alt+U and sign in with two Enters.
    screen.inspect([](Window& w) {
              EXPECT_EQ(DCT.FECHAPROCESO, core::today());
              w.post(ui::EVENT::Accepted, 9);  // "&Usuarios"
          })
        .press("?INSERT:2")
        .type("?SEC:CODUSER", "PEDRO")
        .key(ui::EnterKey)
        .inspect([](Window& w) { EXPECT_EQ(w.focus(), w.feq("?SEC:DESCRIP")) << "Enter moved on from the code"; })
        .press("?CANCEL")
        .press("?CLOSE")
        .key(ui::Alt('U'))
        .type("?GLO:CODUSER", "ANA")
        .key(ui::EnterKey)
        .inspect([](Window& w) { EXPECT_EQ(w.focus(), w.feq("?LOC:CLAVE")); })
        .type("?LOC:CLAVE", "clave2")
        .key(ui::EnterKey)
        .inspect([](Window& w) {
            // Focus passes the forgotten-password button and lands on the sign-in button.
            EXPECT_EQ(w.focus(), w.feq("?BUTTON1")) << "past \"¿ Olvidó su clave ?\"";
            // The change-password control is already shown, so the password was checked before the
            // button was reached.
            EXPECT_TRUE(w.isShown("?MODIFICAR")) << "the password was checked on the way";
        })
        .key(ui::EnterKey)
        .press("?EXIT");
    // The frame opens for ADMIN by hand-over; the change to ANA happens inside the run.
    runFrame("ADMIN", "clave1");
    EXPECT_EQ(screen.opened().front(), Frame) << "no sign-in window: the hand-over admitted the user";
    EXPECT_EQ(GLO.CODUSER.str(), "ANA") << "the second Enter signed in";
    // The password reminder window never opens.
    for (const auto& title : screen.opened()) EXPECT_NE(title, "Recordatorio de clave");
    EXPECT_TRUE(screen.messages().empty()) << messages().front();
    ui::setEnterAsTabFlag({});
}

// No seedCompany call here, so company row 1 does not exist.
TEST_F(ShellTest, WithoutCompanyRow1TheFrameSaysSoFirstAndWritesNothing) {
    addUser("ADMIN", "clave1");
    runFrame("ADMIN", "clave1");
    ASSERT_FALSE(screen.messages().empty());
    EXPECT_EQ(messages().front(),
              "Mensaje de Advertencia: Error: leyendo archivo de Empresa 01. Error : El registro no se encuentra");
    // Only the one error is shown: no month-close reminder follows it.
    EXPECT_EQ(screen.messages().size(), 1u) << "no month-close reminder of a company that is not there";
    EXPECT_EQ(core::GLOBALRESPONSE, 3) << "the program ends";
    EXPECT_TRUE(screen.opened().empty()) << "neither the sign-in nor the frame shows";
    // The customer table stays empty, since the own-company row takes the company's name.
    EXPECT_EQ(rows(ProCliML), 0) << "no own-company customer without the company's name";
}

TEST_F(ShellTest, TheCompanysDaysOfCreditAreHeldWhole) {
    // 365 is past 255, so the check fails if the value is narrowed to a byte on its way into
    // GLO.DIASVEN.
    seedCompany([](ParameML_Record& PAR) { PAR.DIASVEN = 365; });
    addUser("ADMIN", "clave1");
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    EXPECT_EQ(GLO.DIASVEN, 365);
}

TEST_F(ShellTest, ACancelledSignInEndsTheProgramWithoutTheFrame) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // BUTTON2 on the sign-in window cancels it.
    screen.press("?BUTTON2");
    // Called with no hand-over, so the program's own sign-in window opens first.
    calvento::RunMain_Administrativo();
    EXPECT_EQ(core::GLOBALRESPONSE, 3);
    for (const auto& title : screen.opened()) EXPECT_NE(title, Frame);
}

// Esc on the frame (one too many after a message) leaves it open; the exit item still ends it.
TEST_F(ShellTest, EscOnTheFrameLeavesItOpen) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // Two Esc presses reach the frame, and it must still be open afterwards.
    screen.key(ui::EscKey)
        .key(ui::EscKey)
        .inspect([](Window& w) { EXPECT_EQ(w.title(), Frame); })
        .press("?EXIT");
    runFrame("ADMIN", "clave1");
    EXPECT_EQ(screen.remaining(), 0u) << "the frame stayed open until the exit item";
    // After the exit item, no window is left on the screen's stack.
    EXPECT_TRUE(screen.stack().empty());
}

TEST_F(ShellTest, AFailedNotificationSessionIsReportedAndLeavesTheToken0) {
    // The notification session is turned on with an id, but no host is set, so starting the
    // session fails with error 900.
    seedCompany([](ParameML_Record& PAR) {
        PAR.ACTIVARVIREOINSPECTOR = 1;
        PAR.IDVIREOINSPECTOR = 7;
    });
    addUser("ADMIN", "clave1");
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    EXPECT_TRUE(shownText("Ocurrió un error al tratar de iniciar sesión del Vireo inspector. Error: 900"))
        << "no host configured";
    // After the failure the token is left as "0".
    EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), "0");
    // The lines the message field showed during the run, in which the session's starting line must
    // appear.
    const auto lines = screen.history("", "?GLO:MENSAJE");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Iniciando sesión de Vireo Inspector...."), lines.end());
}

// ---------------------------------------------------------------------------------------------
// Menu dispatch

// Only the library's answer that the report was printed ("OK", or "OK|" and what the printer
// adds) counts as done; any other answer is a report that did not happen, shown with the printer's
// words, so that a day close that failed never looks done.
TEST_F(ShellTest, OnlyTheAnswerThatTheReportWasPrintedCountsAsDone) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // An answer from the printer library and the words expected under the refusal.
    struct Case {
        const char* answer;
        const char* shown;  // the printer's words under the refusal; nullptr: the report was made
    };
    // Only "OK" or "OK|" followed by the printer's text counts as done; an error prefix, in any
    // case and even after a leading space, is dropped from the words shown; " OK", "ok" and "OKAY"
    // are refusals; an empty answer gets the no-response text.
    const Case cases[] = {
        {"OK", nullptr},
        {"OK|Z 0042", nullptr},
        {"ERROR|Impresora sin papel", "Impresora sin papel"},
        {"error|tapa abierta", "tapa abierta"},
        {"", "La impresora fiscal no respondió."},
        {"ERROR", "ERROR"},
        {"ERROR|", ""},
        {" ERROR|Impresora sin papel", "Impresora sin papel"},
        {" OK", "OK"},
        {"ok", "ok"},
        {"OKAY", "OKAY"},
        {"Error: sin papel", "Error: sin papel"},
        {"NO|timeout", "NO|timeout"},
    };
    // Every request the frame sends is recorded, and the driver returns whatever answer the
    // current case set.
    std::vector<std::string> requests;
    std::string answer;
    services::setFiscalReportDriver([&requests, &answer](const std::string& r) {
        requests.push_back(r);
        return answer;
    });
    std::vector<std::vector<std::string>> shown;
    for (const Case& c : cases)
        for (int item : {116, 117}) {  // the menu's X and Z
            screen.inspect([&answer, &c, item](Window& w) {
                answer = c.answer;
                w.post(ui::EVENT::Accepted, item);
            });
            // what the report left is looked at once the frame has handled it
            screen.inspect([this, &shown](Window&) {
                shown.emplace_back();
                for (const auto& m : screen.messages()) shown.back().push_back(m.message.caption + ": " + m.message.text);
            });
        }
    // The exit comes after the 26 pairs of steps, so the whole table runs in one start of the
    // frame.
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    services::setFiscalReportDriver({});
    // One request per item posted, done or not, so 13 cases give 26 requests and 26 records of
    // messages.
    ASSERT_EQ(requests.size(), std::size(cases) * 2);
    ASSERT_EQ(shown.size(), std::size(cases) * 2);
    // Messages accumulate, so said holds the count at the last refusal, and each refusal must add
    // exactly one.
    std::size_t said = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Case& c = cases[i / 2];
        // Even records follow the X item and odd ones the Z item, in the order the steps were
        // queued.
        const char kind = i % 2 ? 'Z' : 'X';
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\", report " + kind);
        if (!c.shown) {
            EXPECT_EQ(shown[i].size(), said) << "a report made says nothing";
            continue;
        }
        ASSERT_EQ(shown[i].size(), said + 1);
        std::string expected = std::string("Mensaje de Error: El reporte ") + kind + " de la impresora fiscal no se realizó.";
        // The printer's words follow a '|', unless they are empty as for "ERROR|"; for example
        // "ERROR|Impresora sin papel" ends in "no se realizó.|Impresora sin papel".
        if (*c.shown) expected += std::string("|") + c.shown;
        EXPECT_EQ(shown[i].back(), expected);
        said = shown[i].size();
    }
}

// A serial number with a bar or a control character would hand the printer other fields than
// the stored ones: it never reaches the library.
TEST_F(ShellTest, AFiscalSerialThatWouldBreakTheRequestLineNeverReachesThePrinter) {
    seedCompany();
    addUser("ADMIN", "clave1");
    std::vector<std::string> requests;
    // Every request is recorded and always answered "OK", so an empty list means no request was
    // sent.
    services::setFiscalReportDriver([&requests](const std::string& r) {
        requests.push_back(r);
        return std::string("OK");
    });
    // The serial is changed from inside the running frame, just before item 134 is posted.
    screen.inspect([](Window& w) {
        // The buffer is cleared and keyed on code 1 before the fetch, then the fetched row is
        // updated with a serial holding a bar.
        data::file(ConfigFiscal).clear();
        data::record(ConfigFiscal).CODIGO = "1";
        ASSERT_EQ(data::Access(ConfigFiscal).FetchQuiet("KEYCFI01"), 0);
        data::record(ConfigFiscal).SERIALIMP = "Z1B|Z";
        ASSERT_EQ(data::Access(ConfigFiscal).UpdateQuiet(), 0);
        w.post(ui::EVENT::Accepted, 134);
    });
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    services::setFiscalReportDriver({});
    EXPECT_TRUE(requests.empty());
    // The only message is the invalid-serial error; no printer refusal follows it.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje de Error: El serial de la impresora fiscal contiene caracteres no válidos (una "
                              "barra o un carácter de control).|Corríjalo en los parámetros de la estación.",
                          }));
}

TEST_F(ShellTest, AnItemOrButtonWhoseWindowIsMissingSaysSo) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // the program as it is installed: windows built so far, stand-ins for the others
    calvento::installProgramProcedures();
    std::vector<int> missing;
    // Collects the number of each menu item whose procedure isStandIn marks.
    for (const auto& e : calvento::menuEntries())
        if (e.kind == calvento::MenuEntry::Item && e.procedure && services::isStandIn(e.procedure))
            missing.push_back(e.number);
    ASSERT_NE(std::find(missing.begin(), missing.end(), 152), missing.end()) << "the services query";
    // the toolbar's buttons open module windows that are not part of this installation
    for (int button : {202, 205, 207, 208, 211, 214, 217, 220, 223, 226, 229}) missing.push_back(button);
    // The message count taken before each item is posted, plus one taken after the last item, so
    // that successive differences give each item's count.
    std::vector<std::size_t> before;
    for (int item : missing)
        screen.inspect([this, &before, item](Window& w) {
            before.push_back(screen.messages().size());
            w.post(ui::EVENT::Accepted, item);
        });
    // The final count, taken after the last item has been handled.
    screen.inspect([this, &before](Window&) { before.push_back(screen.messages().size()); });
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    // Item 152 runs on a thread of its own, so the threads are joined before its message is looked
    // for.
    services::joinThreads();
    ASSERT_EQ(before.size(), missing.size() + 1);
    for (std::size_t i = 0; i < missing.size(); ++i)
        EXPECT_EQ(before[i + 1] - before[i], 1u) << "item " << missing[i] << " shows one message";
    EXPECT_TRUE(shownText("Esta opción no está disponible en esta versión."))
        << "item 152, whose window runs on a thread of its own";
}

TEST_F(ShellTest, ThePrinterEditWindowAndHelpItemsDoWhatTheySay) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // A script named xdg-open that appends its first argument to abiertos.txt in the same folder.
    const auto opener = folder() / "xdg-open";
    {
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos.txt\"\n";
    }
    // Owner-only full permissions make the script executable.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The printer setup window is answered with no printer chosen.
    screen.press("?PRINTSETUP").choosePrinter(std::nullopt);
    for (const char* item : {"?CUT", "?COPY", "?PASTE", "?VANTANASHORIZONTAL", "?VANTANASCASCADA",
                             "?VANTANASARREGLASICONOS"})
        screen.press(item);
    // no help page set: each help item says so
    screen.press("?REPORTESAYUDACONTENIDO").press("?REPORTESAYUDABUSCARAYUDASOBRE").press("?REPORTESAYUDACÓMOUSARLAAYUDA");
    // The help page is written to the settings while the frame runs, so the fourth help item finds
    // it.
    screen.inspect([this](Window&) {
        ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "PaginaAyuda", "https://ayuda.example/telmaris"));
    });
    screen.press("?REPORTESAYUDACONTENIDO").press("?EXIT");
    runFrame("ADMIN", "clave1");

    // One printer request, the setup window, with its title.
    ASSERT_EQ(screen.printerRequests().size(), 1u);
    EXPECT_EQ(screen.printerRequests()[0].title, "Configurar impresora");
    EXPECT_EQ(screen.standardActions(),
              (std::vector<ui::StandardAction>{ui::StandardAction::Cut, ui::StandardAction::Copy,
                                               ui::StandardAction::Paste, ui::StandardAction::Tile,
                                               ui::StandardAction::Cascade, ui::StandardAction::ArrangeIcons}));
    const std::string none =
        "Mensaje al usuario: No se ha indicado la dirección de la página de ayuda (clave PaginaAyuda de Telmaris.ini).";
    // Each of the first three help items, run with no page set, shows the same message.
    EXPECT_EQ(messages(), (std::vector<std::string>{none, none, none}));
    // the browser is not waited for: it is given a moment to write
    std::string opened;
    // Waits up to 200 × 10 ms, two seconds, for the script to write the address it was given.
    for (int i = 0; i < 200 && opened.empty(); ++i) {
        ::usleep(10000);
        std::ifstream in(folder() / "abiertos.txt");
        std::getline(in, opened);
    }
    EXPECT_EQ(opened, "https://ayuda.example/telmaris");
}

TEST_F(ShellTest, TheStatusBarNamesTheDayInSpanish) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // tick() makes the frame update its status bar before the check.
    screen.tick().inspect([](Window& w) {
        // Indexed by weekday with 0 as Sunday.
        const char* days[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
        const std::int32_t today = core::today();
        // Status field 4 holds the day's name, a comma and today's date in @D8 form.
        EXPECT_EQ(std::string(days[core::weekday(today)]) + ", " + core::format(std::to_string(today), "@D8"),
                  w.statusText(4));
    });
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
}

TEST_F(ShellTest, TheReportsMenuIsBuiltFromTheReportTableAndRunsItsReports) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // Turns on the report menu and gives the folder reports are searched in.
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "CanTMenu", 1));
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "Reportes", "/informes"));
    data::Access(TlMenRpt).Open();
    data::Access(TlMenRpt).PrepareUse();
    // Each row is written from a cleared buffer, so no field of the previous row carries over.
    auto add = [](int level, const char* caption, const char* shortName, const char* file) {
        auto& RPT = data::record(TlMenRpt);
        data::file(TlMenRpt).clear();
        RPT.NIVELMENURPT = level;
        RPT.MENPROC = caption;
        RPT.NOMRPTCORTO = shortName;
        RPT.NOMRPTLARGO = file;
        ASSERT_EQ(data::file(TlMenRpt).add(), 0);
    };
    // A group at level 1, two reports under it, and a level 7 group with one report.
    add(1, "Ventas", "", "");
    add(2, "Ventas del día", "VDIA", "ventasdia.frb");
    add(7, "Formatos especiales", "", "");
    add(7, "Factura especial", "FESP", "factura.frb");
    add(3, "Compras del mes", "CMES", "comprasmes.frb");
    data::Access(TlMenRpt).Close();
    std::vector<std::string> runs;
    // Records each run with its first argument, the report file and the search path.
    services::install("PROCESOS", [&runs](const services::ProcedureArgs& a) {
        runs.push_back(a.at(0) + " " + services::FRB().REPORTFILENAME + " " + services::FRB().REPORTSEARCHPATH);
        return 0L;
    });
    int dayItem = 0;
    screen.inspect([&dayItem](Window& w) {
        std::vector<std::string> captions;
        for (auto* c : w.controls())
            if (c->number() > 243) captions.push_back(c->text());
        EXPECT_EQ(captions, (std::vector<std::string>{"Ventas", "Ventas del día", "Compras del mes"}))
            << "the formats group stays out of the menu";
        // The item for "Ventas del día" sits under the menu of the first group.
        dayItem = w.feq("?RPTITEM2000");
        EXPECT_EQ(w.control(dayItem).parent(), w.feq("?RPTMENU1001"));
        w.post(ui::EVENT::Accepted, dayItem);
    });
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
    // One run, for the selected item: "2", its file and the Reportes folder.
    EXPECT_EQ(runs, std::vector<std::string>{"2 ventasdia.frb /informes"});
}

TEST_F(ShellTest, TheFramesControlsHaveTheirNumbers) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // The numbers each named control must have, checked from inside the running frame.
    screen.inspect([](Window& w) {
              EXPECT_EQ(w.feq("?ARCHIVOS"), 2);
              EXPECT_EQ(w.feq("?SMSRESUMENDEVENTASDIARIAS"), 194);
              EXPECT_EQ(w.feq("?STRING7"), 199);
              EXPECT_EQ(w.feq("?FACT"), 205);
              EXPECT_EQ(w.feq("?BUTTON12"), 229);
              EXPECT_EQ(w.feq("?LOC:MENSAJEMENU"), 238);
              EXPECT_EQ(w.feq("?PANEL1"), 243);
              // The message line starts with the station, currency, factor and user, followed by
              // the version.
              EXPECT_EQ(w.control(238).contents().rfind(" Estación:  Moneda: Bs. Factor: 1 Usuario: ADMIN Ver: ", 0), 0u)
                  << w.control(238).contents();
          })
        .press("?PANEL1");
    runFrame("ADMIN", "clave1");
    EXPECT_TRUE(screen.stack().empty()) << "the area over the arrow closes the frame";
}

TEST_F(ShellTest, TheMessageLineShowsTheBuildsVersion) {
    seedCompany();
    addUser("ADMIN", "clave1");
    const auto version = testsupport::declaredVersion();
    // The check stops here, since the version is read below.
    ASSERT_TRUE(version) << "the version is declared once, in the top CMakeLists.txt";
    screen.inspect([&version](Window& w) {
        const std::string line = w.control("?LOC:MENSAJEMENU").contents();
        // The version sits between " Ver: " and " País:" on the message line.
        EXPECT_NE(line.find(" Ver: " + *version + " País:"), std::string::npos) << line;
    });
    screen.press("?EXIT");
    runFrame("ADMIN", "clave1");
}

TEST_F(ShellTest, ACloseRequestWhileTheReportDesktopRunsLeavesTheFrameOpen) {
    seedCompany();
    addUser("ADMIN", "clave1");
    int closeDowns = 0;
    // A nonzero desktop thread means the report desktop is running; the close-down it is sent is
    // counted.
    services::FRB().DESKTOPTHREAD = 4;
    services::FRB().postCloseDown = [&closeDowns] { ++closeDowns; };
    // The first close request must leave the frame open; the desktop is then marked stopped, and
    // the second close request closes the frame.
    screen.closeWindow()
        .inspect([](Window& w) {
            EXPECT_TRUE(w.isOpen());
            services::FRB().DESKTOPTHREAD = 0;
        })
        .closeWindow();
    runFrame("ADMIN", "clave1");
    services::FRB().postCloseDown = nullptr;
    // Only the first close request, made while the desktop ran, sends the close-down.
    EXPECT_EQ(closeDowns, 1);
    EXPECT_TRUE(screen.stack().empty());
}

TEST_F(ShellTest, TheCustomerDisplayIsClosedAfterInvoicing) {
    seedCompany();
    addUser("ADMIN", "clave1");
    // A script named lucerno that appends its first argument to visor.txt in the same folder.
    const auto program = folder() / "lucerno";
    {
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/visor.txt\"\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Turns on the display, on port 3, with the decimal comma.
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "Visor", 1));
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "PuertoVisor", "3"));
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Sistemas", "VisorComaPunto", 1));
    // The invoicing button is pressed, and then the frame is exited.
    screen.press("?FACT").press("?EXIT");
    runFrame("ADMIN", "clave1");
    // The display runs may come from worker threads, so these are joined before the file is read.
    services::joinThreads();
    // The display program is not waited for: its two runs are given a moment to write.
    std::vector<std::string> lines;
    // Waits up to 200 × 10 ms, two seconds, for both lines, reading the file afresh on each try.
    for (int i = 0; i < 200 && lines.size() < 2; ++i) {
        ::usleep(10000);
        lines.clear();
        std::ifstream in(folder() / "visor.txt");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    // With the decimal comma only the closed message is sent, once at the opening and once after
    // the invoicing window.
    EXPECT_EQ(lines, (std::vector<std::string>{"Muestra/        0,00/3/* CAJA CERRADA *",
                                               "Muestra/        0,00/3/* CAJA CERRADA *"}));
}
