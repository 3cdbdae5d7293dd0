// The company parameters window: what it loads when it opens (the settings keys, the defaults of
// empty fields, the IGTF row), its rules while editing (dependent groups, price captions, the
// service lookup, the observation lengths, the recipients' lists and form) and a cancel that
// leaves the session as it was; its writes and the IGTF value on SQLite (CompanyCases.h, also run
// on MariaDB).
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Request.h"
#include "tests/admin/parameters/ParametersFixture.h"
#include "tests/support/FaultyConnection.h"

namespace {
using CompanyTest = paramtest::ParametersFixture<shelltest::Backend::Sqlite>;
}

#include "tests/admin/parameters/CompanyCases.h"

namespace {

// Drives the company parameters window through a scripted screen: each test seeds the company row
// and the settings keys, queues inspections, typed values, focus moves and presses on `screen`,
// and then runs the window, mostly through calvento::UpdateParameML. Checks inside `inspect` run
// while the window is open, and checks after the call look at the globals and rows it left behind.
// Because the whole script is queued before the window opens, the order of the chained steps is
// the order of the user's actions. One test calls calvento::BorraDestinatario directly to delete a
// recipient against refused commits.
TEST_F(CompanyTest, OpeningLoadsTheKeysTheDefaultsAndTheIgtfRow) {
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.LNGOBS01 = 0;
        PAR.DESAMP01 = 81;
        PAR.NOMOBSERV01 = "";
        PAR.PREFIJO_MOVIL1 = "";
        PAR.NOMDETDIR2 = "";
        PAR.RUTALOGOEMPRE = "";
        PAR.TITPRECIO1 = "Detal";
        PAR.TITPRECIO2 = "Mayor";
        PAR.TITPRECIO3 = "Oferta";
    });
    put("Reportes", "C:\\Reportes");
    put("Impfiscal", "1");
    put("Copias", "2");
    put("IGTF", "1");
    put("porcentajeIGTF", "3");
    put("IVAA", "16");
    put("IVAB", "8.5");
    put("Factura Electronica", "Activa", "1");
    put("Factura Electronica", "ModoPrueba", "1");
    struct Shown {
        const char* control;
        const char* text;
        const char* source;
    };
    // Each row pairs a control with the text it must show and a source that is only printed on
    // failure. Percentages are shown with two decimals: 8.5 becomes 8.50, and the missing IVAC key
    // becomes 0.00.
    const Shown values[] = {
        {"?PAR:NOMBRE", "Comercial Telmaris", "company row 1"},
        {"?GLO:COPIAS", "2", "Copias"},
        {"?DCT:IGTF", "1", "IGTF"},
        {"?DCT:IGTFPORCENTAJE", "3", "porcentajeIGTF"},
        {"?LOC:PORA", "16.00", "IVAA"},
        {"?LOC:PORB", "8.50", "IVAB"},
        {"?LOC:PORC", "0.00", "IVAC (missing)"},
        {"?PAR:LNGOBS05", "60", "all ten lengths set back"},
        {"?PAR:DESAMP10", "80", "all ten lengths set back"},
        {"?PAR:NOMOBSERV01", "", "line 01 has no default"},
        {"?PAR:NOMOBSERV02", "Observacion 02", "default"},
        {"?PAR:NOMOBSERV10", "Observacion 10", "default"},
        {"?PAR:PREFIJO_MOVIL1", "414", "default"},
        {"?PAR:NOMDETDIR2", "Estado:", "default"},
        {"?IGT1:VALOR", "5.04", "a new IGTF row"},
        {"?IGT1:DESCRIPCION", "Dolar", "a new IGTF row"},
        {"?LOC:IGTFTIPOOPERACION", "1", "a new IGTF row multiplies"},
    };
    screen
        .inspect([&](ui::Window& w) {
            EXPECT_EQ(w.title(), "Mantenimiento parámetros generales");
            // `shown` reads the text the control displays. The streamed control name and source
            // say which row failed.
            for (const auto& v : values) EXPECT_EQ(shown(w, v.control), v.text) << v.control << " from " << v.source;
            // The price radio captions come from TITPRECIO2 and TITPRECIO3.
            EXPECT_EQ(w.control("?PAR:PRECIOVENTAD:RADIO2").text(), "Mayor");
            EXPECT_EQ(w.control("?PAR:PVPMENOR:RADIO3").text(), "Oferta");
            EXPECT_EQ(w.control("?PROMPT:PAR:IMPPOR").text(), "Por defecto % de I.V.A.");
            EXPECT_TRUE(w.control("?PAR:CLAVE_SMS_EMP").isPassword());
            EXPECT_TRUE(w.control("?PAR:CLAVE_SMS_EMP:2").isPassword());
            EXPECT_TRUE(w.control("?DCT:TOKENVIREOINSPECTOR").isPassword());
        })
        .press("?CANCEL");
    // Runs the window against the script queued above.
    calvento::UpdateParameML();
    EXPECT_EQ(GLO.IMPFISCAL, 0) << "loaded as 1 and cleared for a station issuing electronic invoices; restored after";
    // Opening with no IGTF row creates one with value 5.04, operation type 1 and currency code
    // "00", and this row survives the cancel.
    const auto IGT1 = igtf();
    ASSERT_TRUE(IGT1.has_value()) << "the first opening creates the IGTF row";
    EXPECT_EQ(IGT1->VALOR.str(), "5.04");
    EXPECT_EQ(IGT1->TIPOOPERACION.str(), "1");
    EXPECT_EQ(IGT1->CODMONEDA.str(), "00");
    EXPECT_EQ(company().LNGOBS01, 0) << "a cancel writes nothing";
}

TEST_F(CompanyTest, TheGlobalsLoadedAndEditedAreBackAfterACancel) {
    seedCompany(namedCategories);
    put("Impfiscal", "1");
    put("Copias", "2");
    put("IGTF", "0");
    put("porcentajeIGTF", "3");
    // Each global is given a value that differs from the file (0 against 1, 7 against 2, 1 against
    // 0, "9" against "3"). That way the checks after the cancel can tell a restore apart from a
    // load or an edit.
    GLO.IMPFISCAL = 0;
    GLO.COPIAS = 7;
    DCT.IGTF = 1;
    DCT.IGTFPORCENTAJE = "9";
    screen.inspect([](ui::Window&) { EXPECT_EQ(GLO.COPIAS, 2) << "loaded from the file"; })
        .press("?TAB2")
        .type("?GLO:COPIAS", "5")
        .press("?TAB3")
        .press("?DCT:IGTF")
        .press("?CANCEL");
    calvento::UpdateParameML();
    // After the cancel, each global holds the value it had before opening: not the file's value,
    // and not the 5 typed or the IGTF toggle.
    EXPECT_EQ(GLO.IMPFISCAL, 0);
    EXPECT_EQ(GLO.COPIAS, 7);
    EXPECT_EQ(DCT.IGTF, 1);
    EXPECT_EQ(DCT.IGTFPORCENTAJE.str(), "9");
}

TEST_F(CompanyTest, DependentFieldsFollowTheirChecks) {
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        // FACXREGIMEN with NOMREGIMEN1 renames the invoice-number prompt, adding a colon.
        PAR.FACXREGIMEN = 1;
        PAR.NOMREGIMEN1 = "Ordinario";
        PAR.CONESPECIAL = 0;
        PAR.PORRETIMP = core::Decimal(75);
        PAR.RECONVERSION = 0;
    });
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?PROMPT:PAR:NROINIFAC").text(), "Ordinario:");
            // The counter stays hidden until the automatic-series check is pressed.
            EXPECT_FALSE(w.isShown("?PAR:CONTADORSER"));
        })
        .press("?PAR:NROAUTOSER")
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isShown("?PAR:CONTADORSER")); })
        .press("?TAB3")
        .inspect([](ui::Window& w) {
            EXPECT_FALSE(w.isShown("?PAR:PORRETIMP"));
            // CONESPECIAL is 0, so the seeded withholding of 75 is shown as 0.00 and its entry is
            // hidden.
            EXPECT_EQ(shown(w, "?PAR:PORRETIMP"), "0.00") << "not a special taxpayer: no withholding";
            // Pressing ACTIVARIVAREDUCIDO changes this caption to "(Reducido 1)" and shows
            // MONTOMAXDCTOIVA2.
            EXPECT_EQ(w.control("?PROMPT:LOC:PORB").text(), "-B (Reducido):");
        })
        .press("?PAR:CONESPECIAL")
        .press("?PAR:ACTIVARIVAREDUCIDO")
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?PAR:PORRETIMP"));
            EXPECT_EQ(w.control("?PROMPT:LOC:PORB").text(), "(Reducido 1)");
            EXPECT_TRUE(w.isShown("?PAR:MONTOMAXDCTOIVA2"));
        })
        .press("?TAB5")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?PAR:NOMBREMONEDA")); })
        .press("?PAR:RECONVERSION:RADIO2")
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isShown("?PAR:NOMBREMONEDA")); })
        .press("?PAR:RECONVERSION:RADIO3")
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isShown("?PAR:NOMBREMONEDA")) << "Fase II changes nothing"; })
        .press("?PAR:RECONVERSION:RADIO1")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?PAR:NOMBREMONEDA")); })
        .press("?TAB2")
        .type("?PAR:TITPRECIO2", "Mayorista")
        .press("?PAR:USAOPERACIONES")
        .press("?PAR:OPEROBLIGA")
        .press("?PAR:USAOPERACIONES")
        .inspect([](ui::Window& w) {
            // Typing a price title renames its radio at once, before any save.
            EXPECT_EQ(w.control("?PAR:PRECIOVENTAD:RADIO2").text(), "Mayorista");
            // Turning USAOPERACIONES off after OPEROBLIGA was turned on clears OPEROBLIGA back to
            // 0.
            EXPECT_EQ(shown(w, "?PAR:OPEROBLIGA"), "0") << "no classifier, none required";
        })
        .press("?CANCEL");
    calvento::UpdateParameML();
}

TEST_F(CompanyTest, AnInvalidLengthStaysRedWithTheFocusUntilItIsValid) {
    seedCompany(namedCategories);
    // Tab 7 holds the observation lengths, and 61 is outside the range the table allows.
    screen.press("?TAB7")
        .type("?PAR:LNGOBS02", "61")
        .focus("?PAR:LNGOBS03")
        .inspect([](ui::Window& w) {
            // Leaving the field with an invalid value sends the focus back to it and sets its font
            // colour to 255.
            EXPECT_EQ(w.focus(), w.feq("?PAR:LNGOBS02"));
            EXPECT_EQ(w.control("?PAR:LNGOBS02").fontColor(), 255);
        })
        .type("?PAR:LNGOBS02", "40")
        .focus("?PAR:LNGOBS03")
        .inspect([](ui::Window& w) {
            // Once 40 is typed, the focus is allowed to move on and the colour goes back to
            // ui::NoColor.
            EXPECT_EQ(w.focus(), w.feq("?PAR:LNGOBS03"));
            EXPECT_EQ(w.control("?PAR:LNGOBS02").fontColor(), ui::NoColor);
        })
        .press("?CANCEL");
    calvento::UpdateParameML();
    // The rejected 61 produces exactly one message, and its caption comes from the table's rule.
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Valor fuera de rango") << "the table's rule says why";
}

TEST_F(CompanyTest, AnUnknownServiceIsChosenFromTheServicesList) {
    seedCompany(namedCategories);
    addProduct("SRV-1", "Servicio de entrega");
    int calls = 0;
    // The stub plays a user who picks SRV-1. It counts its calls, checks that it was asked to
    // select, clears the request, loads SRV-1 into the InventML buffer and reports the request as
    // completed.
    services::install("SERVICIOS_BRW", [&](const services::ProcedureArgs&) {
        ++calls;
        EXPECT_EQ(core::GLOBALREQUEST, core::SelectRecord);
        core::GLOBALREQUEST = 0;
        data::record(InventML).CODPRO = "SRV-1";
        core::GLOBALRESPONSE = core::RequestCompleted;
        return 0L;
    });
    // SRV-1 exists, so leaving the field opens nothing. "NADA" is unknown, so leaving the field
    // opens the list, and the list puts SRV-1 back.
    screen.press("?TAB2")
        .type("?PAR:CODPRO", "SRV-1")
        .focus("?PAR:CODPROALE")
        .type("?PAR:CODPRO", "NADA")
        .focus("?PAR:CODPROALE")
        .inspect([](ui::Window& w) { EXPECT_EQ(shown(w, "?PAR:CODPRO"), "SRV-1"); })
        .press("?OK");
    calvento::UpdateParameML();
    EXPECT_EQ(calls, 1) << "a known service opens no list";
    // OK writes the chosen service to the company row.
    EXPECT_EQ(company().CODPRO.str(), "SRV-1");
}

TEST_F(CompanyTest, DraggingAUserMakesARecipientAndTheRecipientsFormIsReachedByName) {
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.ACTIVARVIREOINSPECTOR = 1;
    });
    // ACTIVARVIREOINSPECTOR set to 1 together with a user gives tab 9 a row that can be dragged.
    addUser("ANA", "clave1");
    // without the recipients' form the buttons say so and leave no request for the next window
    services::install("Update_USU_NotiFy", {});
    screen.press("?TAB9")
        .drag("?LIST:USUARIOS", 1, "?LIST:DESTINATARIOS")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.control("?LIST:DESTINATARIOS").rows().size(), 1u); })
        .pickRow("?LIST:DESTINATARIOS", 1)
        .press("?CHANGE")
        .press("?CANCEL");
    calvento::UpdateParameML();
    // The drag writes the recipient row with DESCRIP "Usuario " plus the user and NROREGISTRO 0,
    // and the window's cancel does not remove it.
    const auto SECN = recipient("ANA");
    ASSERT_TRUE(SECN.has_value());
    EXPECT_EQ(SECN->DESCRIP.str(), "Usuario ANA");
    EXPECT_EQ(SECN->NROREGISTRO, 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Mensaje al usuario: Esta opción no está disponible en esta versión."}));
    EXPECT_EQ(core::GLOBALREQUEST, 0);

    // In the second run the form exists. Each button calls it with its own request, and the stub
    // clears the request and answers cancelled.
    std::vector<int> requests;
    services::install("Update_USU_NotiFy", [&](const services::ProcedureArgs&) {
        requests.push_back(core::GLOBALREQUEST);
        EXPECT_EQ(data::record(ParameML).ACTIVARVIREOINSPECTOR, 1) << "the company row is in the buffer for the form";
        core::GLOBALREQUEST = 0;
        core::GLOBALRESPONSE = core::RequestCancelled;
        return 0L;
    });
    screen.press("?TAB9").pickRow("?LIST:DESTINATARIOS", 1).press("?CHANGE").press("?INSERT").press("?CANCEL");
    calvento::UpdateParameML();
    // CHANGE sends ChangeRecord and INSERT sends InsertRecord, in the order they were pressed.
    EXPECT_EQ(requests, (std::vector<int>{core::ChangeRecord, core::InsertRecord}));
}

TEST_F(CompanyTest, InViewModeTheRecipientsFormIsNotOpened) {
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.ACTIVARVIREOINSPECTOR = 1;
    });
    addRecipient("ANA", "Ana Pérez", 0, 0);
    int calls = 0;
    services::install("Update_USU_NotiFy", [&](const services::ProcedureArgs&) {
        ++calls;
        return 0L;
    });
    // With ViewRecord as the request, the window opens titled "Ver registro", CHANGE is disabled,
    // and a double-click on a recipient does not call the form.
    core::GLOBALREQUEST = core::ViewRecord;
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Ver registro"); })
        .press("?TAB9")
        .inspect([](ui::Window& w) { EXPECT_FALSE(w.isUsable("?CHANGE")); })
        .doubleClick("?LIST:DESTINATARIOS", 1)
        .press("?CANCEL");
    calvento::UpdateParameML();
    EXPECT_EQ(calls, 0);
}

TEST_F(CompanyTest, EscapeInTheFirstAddressLineLeavesTheForm) {
    seedCompany(namedCategories);
    put("Copias", "2");
    // Escape in DIRECC1 ends the window as a cancel.
    screen.focus("?PAR:DIRECC1").key(ui::EscKey);
    calvento::UpdateParameML();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    // The Copias of 2 read from the file is not left in the global.
    EXPECT_EQ(GLO.COPIAS, 0);
}

TEST_F(CompanyTest, ARefusedCommitRemovesNeitherTheRecipientNorItsSubscriptions) {
    seedCompany();
    addRecipient("ANA", "Ana Pérez", 0, 3);
    testsupport::Faults faults;
    data::OpenTables tables;
    ASSERT_EQ(tables.open(SecUsuNotify, true), 0);
    // The next commit fails with the database's own error, and answering no to the retry question
    // makes the delete give up.
    faults.refuseCommits(1);
    screen.no();  // "¿Desea intentarlo de nuevo?"
    EXPECT_NE(calvento::BorraDestinatario("ANA"), 0);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Error al borrar") << "the failure is said";
    EXPECT_NE(screen.messages()[0].message.text.find("database or disk is full"), std::string::npos);
    EXPECT_TRUE(recipient("ANA").has_value());
    // Both the recipient and its subscriptions are still there, so the two deletes fail or succeed
    // together.
    EXPECT_EQ(subscriptions("ANA"), 3);
    // tried again once the database accepts the commit: both go
    faults.refuseCommits(1);
    // The first commit is refused again, but answering yes retries and the retry commits, so the
    // delete returns 0 after two refusals in all.
    screen.yes();
    EXPECT_EQ(calvento::BorraDestinatario("ANA"), 0);
    tables.close();
    EXPECT_EQ(faults.commitsRefused(), 2);
    EXPECT_FALSE(recipient("ANA").has_value());
    EXPECT_EQ(subscriptions("ANA"), 0);
}

TEST_F(CompanyTest, TheMenuItemOpensTheFormThroughTheRegistry) {
    seedCompany(namedCategories);
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Mantenimiento parámetros generales"); }).press("?CANCEL");
    // The registry name "UpdateParameML" reaches the same window, and exactly one window is
    // opened.
    services::call("UpdateParameML");
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Mantenimiento parámetros generales"}));
}

}  // namespace
