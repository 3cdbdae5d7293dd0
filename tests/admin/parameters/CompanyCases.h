// The company parameters window's writes, the same on every database: accepting writes company
// row 1, the IGTF row and the settings keys by name and section and copies the row into the
// session; each refusal writes nothing; row 1 and the IGTF row go together, as a recipient and its
// subscriptions do; a registration is never kept over a row another station changed; the IGTF
// value is saved whole or refused. The includer names the fixture CompanyTest.

#include "admin/parameters/NotificationRegistration.h"
#include "platform/data/OpenTables.h"
#include "platform/core/DateTime.h"
#include "platform/core/Request.h"
#include "tests/support/FaultyConnection.h"

namespace {

using common::DCT;
using common::GLO;

// A company whose categories are named and whose last closing is in March 2024.
void namedCategories(ParameML_Record& PAR) {
    // All three category names are set because accepting refuses any empty category name, even for
    // an unused category.
    PAR.NOMCAT1 = "Departamento";
    PAR.NOMCAT2 = "Grupo";
    PAR.NOMCAT3 = "Linea";
    // A mid-month closing date: accepting saves it as 31 March, and the next period becomes 1 to
    // 30 April.
    PAR.FECCIERRE = core::dateFromYmd(2024, 3, 15);
    PAR.IDIMPUESTO = "I.V.A.";
}

TEST_F(CompanyTest, AcceptingWritesRowOneTheIgtfRowAndEveryKeyInItsSection) {
    // Tax 2 starts active with a name and a rate, so the test can see both cleared when it is
    // turned off.
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.ACTIMP2 = 1;
        PAR.IDIMPUESTO2 = "I.S.L.R.";
        PAR.IMPPOR2 = core::Decimal(3);
        PAR.NROINIREC = 10;
    });
    // IVAA starts at 16 and is overwritten by the form's PORA of 15, while IVAB keeps its 8.
    put("IVAA", "16");
    put("IVAB", "8");
    put("Impfiscal", "1");
    put("PuertoFiscal", "COM2");
    // The queued clicks and typing run when the window opens inside UpdateParameML below; each tab
    // is pressed before its fields are typed.
    screen.type("?PAR:NOMBRE", "Inversiones Telmaris")
        .type("?PAR:NUMTEL", "0212-5550000")
        .type("?PAR:NROINIREC", "25")  // a counter that asks no confirmation
        .press("?TAB2")
        .type("?GLO:COPIAS", "3")
        .press("?PAR:REDONDEO:RADIO3")
        .press("?TAB3")
        .type("?LOC:PORA", "15")
        .press("?PAR:ACTIMP2")  // tax 2 off: its name and rate go
        .press("?DCT:IGTF")
        .type("?DCT:IGTFPORCENTAJE", "10.5")
        .type("?IGT1:VALOR", "36.5")
        .type("?IGT1:DESCRIPCION", "Euro")
        .press("?LOC:IGTFTIPOOPERACION:RADIO2")
        .press("?OK");
    // Runs the window over the queued script and returns after OK.
    calvento::UpdateParameML();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    // Accepting shows no message; if one appears, its text is printed with the failure.
    EXPECT_TRUE(screen.messages().empty()) << messages().front();

    const auto PAR = company();
    EXPECT_EQ(PAR.NOMBRE.str(), "Inversiones Telmaris");
    EXPECT_EQ(PAR.NUMTEL.str(), "0212-5550000");
    EXPECT_EQ(PAR.NROINIREC, 25);
    // The third rounding radio is stored as 2.
    EXPECT_EQ(PAR.REDONDEO, 2);
    EXPECT_EQ(PAR.ACTIMP2, 0);
    EXPECT_EQ(PAR.IDIMPUESTO2.str(), "");
    EXPECT_EQ(PAR.IMPPOR2.get(), core::Decimal(0));
    EXPECT_EQ(PAR.FECCIERRE, core::dateFromYmd(2024, 3, 31)) << "March is saved as its last day";
    EXPECT_EQ(PAR.LNGOBS01, 60) << "lengths outside what a line holds were set back at opening";
    EXPECT_EQ(PAR.DESAMP10, 80);
    // the session's copies of the row
    EXPECT_EQ(GLO.REDONDEO, 2);
    EXPECT_EQ(GLO.FECCIERRE, core::dateFromYmd(2024, 3, 31));
    // The session's next period is the month after the closing date: 31 March gives 1 April to 30
    // April.
    EXPECT_EQ(GLO.FECPRODES, core::dateFromYmd(2024, 4, 1));
    EXPECT_EQ(GLO.FECPROHAS, core::dateFromYmd(2024, 4, 30));
    EXPECT_EQ(DCT.ACTIMP2, 0);
    // NOMCAT2 comes from namedCategories; the form did not touch it.
    EXPECT_EQ(DCT.NOMCAT2.str(), "Grupo");
    EXPECT_EQ(GLO.IDIMPUESTO.str(), "I.V.A.");

    const auto IGT1 = igtf();
    ASSERT_TRUE(IGT1.has_value());
    EXPECT_EQ(IGT1->VALOR.str(), "36.5");
    EXPECT_EQ(IGT1->DESCRIPCION.str(), "Euro");
    EXPECT_EQ(IGT1->TIPOOPERACION.str(), "2") << "Divide";
    // CODMONEDA is 00 even though no field for it was typed.
    EXPECT_EQ(IGT1->CODMONEDA.str(), "00");

    struct Key {
        const char* section;
        const char* name;
        const char* value;
    };
    // Every key is looked up by exact section and name; an empty value such as PuertoGaveta means
    // the key was written empty, since an absent key reads as (none).
    const Key keys[] = {
        {"Sistemas", "Impfiscal", "1"},     {"Sistemas", "Copias", "3"},        {"Sistemas", "PuertoFiscal", "COM2"},
        {"Sistemas", "PuertoGaveta", ""},   {"Sistemas", "Visor", "0"},         {"Sistemas", "PuertoVisor", ""},
        {"Sistemas", "termicafiscal", "0"}, {"Sistemas", "ivafiscal", ""},      {"Sistemas", "IVAA", "15"},
        {"Sistemas", "IVAB", "8"},          {"Sistemas", "IVAC", "0"},          {"Sistemas", "IGTF", "1"},
        {"Sistemas", "porcentajeIGTF", "10.5"},
    };
    // The streamed section and name tell which key differs.
    for (const auto& k : keys) EXPECT_EQ(key(k.section, k.name), k.value) << k.section << " / " << k.name;
    // key() gives (none) for a key absent from its section: IGTF is written only under Sistemas.
    EXPECT_EQ(key("Factura Electronica", "IGTF"), "(none)");
    EXPECT_EQ(key("Factura Electronica", "Activa"), "(none)") << "read, never written here";
    EXPECT_EQ(DCT.IGTFPORCENTAJE.str(), "10.5") << "the whole percentage";
}

TEST_F(CompanyTest, EachRefusalSaysWhyAndWritesNothing) {
    // Each case starts from a valid row and breaks one rule, then checks the warning text and the
    // field that receives focus.
    struct Case {
        const char* what;
        std::function<void(ParameML_Record&)> row;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"statistics without their period", [](auto& P) { P.APLICAESTADPROD = 1; },
         "No indicó las fechas del periodo actual", "?PAR:FEC_PER_INI"},
        {"category 1 without a name", [](auto& P) { P.NOMCAT1 = ""; }, "Debe indicar el nombre de la categoria 1",
         "?PAR:NOMCAT1"},
        {"category 2 without a name, even unused", [](auto& P) { P.CAT2 = 0; P.NOMCAT2 = ""; },
         "Debe indicar el nombre de la categoria 2", "?PAR:NOMCAT2"},
        {"category 3 without a name", [](auto& P) { P.NOMCAT3 = ""; }, "Debe indicar el nombre de la categoria 3",
         "?PAR:NOMCAT3"},
        {"a closing year before 2000", [](auto& P) { P.FECCIERRE = core::dateFromYmd(1999, 12, 31); },
         "El año indicado no es válido.", "?PAR:FECCIERRE"},
    };
    // Copias is 1 before every case, so still reading 1 after a case shows nothing was written.
    seedCompany(namedCategories);
    put("Copias", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up across cases, so the count before this case is kept to confirm that one
        // more was added.
        const std::size_t before = screen.messages().size();
        // Each case resets the row to a valid one with statistics off before applying its one
        // break, so earlier cases do not carry over.
        changeCompany([&](auto& PAR) {
            namedCategories(PAR);
            PAR.APLICAESTADPROD = 0;
            c.row(PAR);
        });
        // The row as stored before the window opens, for comparing the name after the cancel.
        const auto stored = company();
        screen.type("?PAR:NOMBRE", "Otro nombre")
            .press("?TAB2")
            .type("?GLO:COPIAS", "4")
            .press("?OK")
            .inspect([&](ui::Window& w) {
                EXPECT_EQ(w.focus(), w.feq(c.focus));
                EXPECT_TRUE(w.isShown(c.focus)) << "its tab comes forward";
            })
            .press("?CANCEL");
        calvento::UpdateParameML();
        ASSERT_GT(screen.messages().size(), before);
        EXPECT_EQ(screen.messages().back().message.text, c.message);
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje de Advertencia");
        EXPECT_EQ(company().NOMBRE.str(), stored.NOMBRE.str());
        EXPECT_EQ(key("Sistemas", "Copias"), "1");
        EXPECT_EQ(GLO.COPIAS, 0) << "a cancel leaves the globals as before";
    }
}

TEST_F(CompanyTest, AChangedDocumentCounterIsConfirmedBeforeItIsWritten) {
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.NROINIFAC = 500;
    });
    // The invoice counter goes from 500 to 1; the first OK is answered No and focus returns to the
    // counter, then a second OK answered Yes saves it.
    screen.type("?PAR:NROINIFAC", "1")
        .press("?OK")
        .no()
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?PAR:NROINIFAC")); })
        .press("?OK")
        .yes();
    calvento::UpdateParameML();
    // The question is asked on each OK, so there are two messages.
    ASSERT_EQ(screen.messages().size(), 2u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "Fueron modificados los valores de los contadores de documentos.|Esta seguro de aplicar el cambio.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Confirmación");
    EXPECT_EQ(screen.messages()[0].message.defaultButton, 2) << "No preselected";
    EXPECT_EQ(company().NROINIFAC, 1);
}

// Two recipients exist so the deletion can be seen to reach only ANA and her subscriptions.
TEST_F(CompanyTest, ARecipientGoesWithItsSubscriptions) {
    seedCompany();
    addRecipient("ANA", "Ana Pérez", 0, 3);
    addRecipient("LUIS", "Luis Gil", 0, 2);
    data::OpenTables tables;
    // The recipients' table is opened through an OpenTables holder before the deletion; 0 from
    // BorraDestinatario means it succeeded.
    ASSERT_EQ(tables.open(SecUsuNotify, true), 0);
    EXPECT_EQ(calvento::BorraDestinatario("ANA"), 0);
    EXPECT_FALSE(recipient("ANA").has_value());
    EXPECT_EQ(subscriptions("ANA"), 0);
    EXPECT_EQ(subscriptions("LUIS"), 2) << "another recipient's subscriptions stay";
    EXPECT_TRUE(recipient("LUIS").has_value());
}

TEST_F(CompanyTest, AFailedWriteLeavesNeitherRowOneNorTheIgtfRowSavedAndAcceptingAgainSavesBoth) {
    struct Case {
        const char* what;
        bool refuseCommit;  // the database refuses the commit (else the IGTF row's write)
        const char* caption;
    };
    const Case cases[] = {
        {"the IGTF row's write fails", false, ""},
        {"the database refuses the commit", true, "Error al modificar"},
    };
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.NROINIFAC = 500;
    });
    // An existing IGTF row with value 5.04, which each failed accept must leave unchanged.
    addRows<IGTFCONFIG_Record>(IGTFCONFIG, {[](auto& I) {
                                   I.CODIGO = 1;
                                   I.VALOR = "5.04";
                                   I.TIPOOPERACION = "1";
                                   I.DESCRIPCION = "Dolar";
                                   I.CODMONEDA = "00";
                               }});
    testsupport::Faults faults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the name, the IGTF value and the settings, because the previous case's
        // second accept saved them.
        changeCompany([](auto& PAR) { PAR.NOMBRE = "Comercial Telmaris"; });
        change<IGTFCONFIG_Record>(IGTFCONFIG, "KEY01", [](auto& I) { I.CODIGO = 1; }, [](auto& I) { I.VALOR = "5.04"; });
        put("Copias", "1");
        put("IGTF", "0");
        const std::size_t before = screen.messages().size();
        // Both counters are summed, so whichever fault a case arms, exactly one more refusal is
        // expected.
        const int refusedBefore = faults.writesRefused() + faults.commitsRefused();
        screen.type("?PAR:NOMBRE", "Inversiones Telmaris")
            .press("?TAB2")
            .type("?GLO:COPIAS", "3")
            .press("?TAB3")
            .press("?DCT:IGTF")
            .type("?IGT1:VALOR", "36.5")
            .inspect([&](ui::Window&) {
                // The fault is armed only after the typing, inside the open window, so opening the
                // window and reading the rows are not refused; refuseCommits(1) refuses a single
                // commit.
                if (c.refuseCommit) {
                    faults.refuseCommits(1);
                } else {
                    faults.refuseWritesTo(data::file(IGTFCONFIG).fileName());
                }
            })
            .press("?OK")
            .inspect([&](ui::Window& w) {
                EXPECT_EQ(w.title(), "Mantenimiento parámetros generales") << "the window stays open";
                // Read apart from the window through elsewhere, row 1 and the IGTF row both show
                // their values from before.
                const auto PAR = elsewhere([this] { return company(); });
                EXPECT_EQ(PAR.NOMBRE.str(), "Comercial Telmaris") << "row 1 is not saved without the IGTF row";
                EXPECT_EQ(PAR.NROINIFAC, 500);
                const auto IGT1 = elsewhere([this] { return igtf(); });
                ASSERT_TRUE(IGT1.has_value());
                EXPECT_EQ(IGT1->VALOR.str(), "5.04");
                EXPECT_EQ(key("Sistemas", "Copias"), "1") << "nothing after the rows is written";
            })
            .press("?OK");  // accepted again once the database takes the writes
        calvento::UpdateParameML();
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
        // Exactly one refusal in each case, after which the second OK goes through.
        EXPECT_EQ(faults.writesRefused() + faults.commitsRefused(), refusedBefore + 1);
        ASSERT_EQ(screen.messages().size(), before + 1) << "one message, and none on the second try";
        // An IGTF write failure comes with an empty caption, and a refused commit with Error al
        // modificar.
        EXPECT_EQ(screen.messages().back().message.caption, c.caption);
        EXPECT_NE(screen.messages().back().message.text.find("database or disk is full"), std::string::npos)
            << screen.messages().back().message.text;
        EXPECT_EQ(company().NOMBRE.str(), "Inversiones Telmaris");
        // NROINIFAC was not typed, so it stays 500 and no counter confirmation is asked.
        EXPECT_EQ(company().NROINIFAC, 500);
        ASSERT_TRUE(igtf().has_value());
        EXPECT_EQ(igtf()->VALOR.str(), "36.5");
        EXPECT_EQ(key("Sistemas", "Copias"), "3");
        EXPECT_EQ(GLO.COPIAS, 3);
    }
}

TEST_F(CompanyTest, ARegistrationIsNotKeptOverARowAnotherStationChanged) {
    seedCompany([](auto& PAR) {
        namedCategories(PAR);
        PAR.NROINIFAC = 500;
    });
    const auto seeded = company();
    // The session starts with no token or service host, so any value set afterwards would show the
    // registration reaching the session.
    DCT.TOKENVIREOINSPECTOR = "";
    DCT.HOSTNOTIFY = "";
    // The fake transport has a registration answer carrying number 77 and a session-token answer;
    // the calls check below shows only the first is requested.
    transport->answers = {R"({"result":0,"registration":77})", R"({"result":0,"token":"sesion-1"})"};
    screen.type("?PAR:NOMBRE", "Nombre sin guardar")
        .inspect([this](ui::Window&) {
            // meanwhile another station invoices: the invoice counter moves on
            otherStationChangesCompany([](auto& PAR) { PAR.NROINIFAC = 501; });
        })
        .press("?TAB9")
        .press("?PAR:ACTIVARVIREOINSPECTOR")
        .type("?PAR:HOSTNOTIFY", "avisos.local")
        .type("?PAR:PUERTONOTIFY", "8080")
        .press("?REGISTRAR")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Mantenimiento parámetros generales");
            // The service's number 77 is not shown; the field stays 0.
            EXPECT_EQ(shown(w, "?PAR:IDVIREOINSPECTOR"), "0") << "a number not kept is not the installation's";
        })
        .press("?OK")  // accepting is refused as well: the row is not the one this window read
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Mantenimiento parámetros generales") << "still open"; })
        .press("?CANCEL");
    calvento::UpdateParameML();
    EXPECT_EQ(transport->calls(), (std::vector<std::string>{"registerApp"})) << "no session on a registration not kept";
    // Two identical warnings, one for the registration and one for OK.
    ASSERT_EQ(screen.messages().size(), 2u)
        << (screen.messages().empty() ? std::string("(ningún mensaje)") : messages().front());
    for (const auto& shown : screen.messages()) {
        EXPECT_EQ(shown.message.text,
                  "Otra estación modificó los parámetros mientras esta ventana estaba abierta; no se guardó ningún "
                  "cambio.|Cierre la ventana y ábrala de nuevo para trabajar con los parámetros actuales.");
        EXPECT_EQ(shown.message.caption, "Mensaje de Advertencia");
    }
    const auto PAR = company();
    EXPECT_EQ(PAR.NROINIFAC, 501) << "the other station's counter never goes back";
    EXPECT_EQ(PAR.IDVIREOINSPECTOR, 0);
    EXPECT_EQ(PAR.HOSTNOTIFY.str(), seeded.HOSTNOTIFY.str());
    EXPECT_EQ(PAR.PUERTONOTIFY, seeded.PUERTONOTIFY);
    EXPECT_EQ(PAR.ACTIVARVIREOINSPECTOR, 0);
    // Still the seeded name, so the typed name was dropped.
    EXPECT_EQ(PAR.NOMBRE.str(), "Comercial Telmaris");
    EXPECT_EQ(DCT.TOKENVIREOINSPECTOR.str(), "");
    EXPECT_EQ(DCT.HOSTNOTIFY.str(), "") << "the session's service address stays as it was";
}

// The IGTF value is kept as text of up to 13 characters ("9999999999.99"): a value that does not
// fit is refused with its field, nothing saved, where it used to lose its decimals; one that fits
// is saved as typed.
TEST_F(CompanyTest, AnIgtfValueThatDoesNotFitIsRefusedAndOneThatFitsIsSavedWhole) {
    seedCompany(namedCategories);
    // IGTF is on in Sistemas before the window opens.
    put("IGTF", "1");
    const char* const TooLong = "El valor del IGTF tiene más de 13 caracteres (el mayor que cabe es 9999999999.99).";
    // Sixteen characters, three over the limit of 13: refused when Tab leaves the field, and again
    // on OK.
    screen.press("?TAB3")
        .type("?IGT1:VALOR", "1234567890123.45")
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?IGT1:VALOR")) << "refused where it is typed"; })
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.focus(), w.feq("?IGT1:VALOR"));
            EXPECT_EQ(w.title(), "Mantenimiento parámetros generales");
        })
        .press("?CANCEL");
    calvento::UpdateParameML();
    // Two identical warnings, one from Tab and one from OK.
    EXPECT_EQ(messages(), (std::vector<std::string>(2, std::string("Mensaje de Advertencia: ") + TooLong)));
    ASSERT_TRUE(igtf().has_value());
    // 5.04 is the IGTF row's seeded value.
    EXPECT_EQ(igtf()->VALOR.str(), "5.04") << "nothing saved";

    // Exactly 13 characters (ten digits, a point and two decimals), the largest shape that fits;
    // it is saved as typed.
    screen.press("?TAB3").type("?IGT1:VALOR", "1234567890.12").press("?OK");
    calvento::UpdateParameML();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    // Still two messages: the accepted value adds none.
    EXPECT_EQ(screen.messages().size(), 2u);
    EXPECT_EQ(igtf()->VALOR.str(), "1234567890.12");
}

}  // namespace
