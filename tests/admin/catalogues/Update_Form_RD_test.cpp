// The Dominican invoice number sequences of the company row: what a fresh row shows, numbers kept
// as typed, the whole row written back on OK, nothing written on Cancel or without the row.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "admin/catalogues/SequenceWindows.h"
#include "common/Globals.h"
#include "dictionary/Configuration.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Codes.h"
#include "platform/ui/WindowManager.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using UpdateFormRDTest = cattest::CatalogueTest;

// Each class name is appended to a field stem to name a control, so "PREFAC_" with "CONFIN" gives
// "?PAR:PREFAC_CONFIN"; with two prefix stems, two number stems and three endings, the four
// classes give 8 prefix checks and 24 number checks.
const char* const kClasses[] = {"CONFIN", "CONTRI", "GUBER", "REGESP"};

// A company row the rules of the company parameters accept (line and observation lengths),
// as the suite keeps it; `adjust` then sets the sequences a test starts from.
std::function<void(ParameML_Record&)> validCompany(std::function<void(ParameML_Record&)> adjust = {}) {
    // The returned setter owns its own copy of adjust, so it still works after validCompany has
    // returned.
    return [adjust](ParameML_Record& PAR) {
        // Pointers to the ten DESAMP fields let one loop set them all to 40 without ten separate
        // assignments.
        for (auto* d : {&PAR.DESAMP01, &PAR.DESAMP02, &PAR.DESAMP03, &PAR.DESAMP04, &PAR.DESAMP05, &PAR.DESAMP06,
                        &PAR.DESAMP07, &PAR.DESAMP08, &PAR.DESAMP09, &PAR.DESAMP10})
            *d = 40;
        // The ten LNGOBS fields are set to 60 the same way.
        for (auto* l : {&PAR.LNGOBS01, &PAR.LNGOBS02, &PAR.LNGOBS03, &PAR.LNGOBS04, &PAR.LNGOBS05, &PAR.LNGOBS06,
                        &PAR.LNGOBS07, &PAR.LNGOBS08, &PAR.LNGOBS09, &PAR.LNGOBS10})
            *l = 60;
        // adjust runs after the defaults, so a test's own values win over them; the default empty
        // std::function is skipped.
        if (adjust) adjust(PAR);
    };
}

TEST_F(UpdateFormRDTest, AFreshCompanyRowShowsBlankPrefixesAndZeroNumbers) {
    seedCompany(validCompany());
    // The response is set to Completed first, so the later Cancelled check shows that the form
    // itself set it on Cancel and did not just find it there.
    core::GLOBALRESPONSE = core::RequestCompleted;  // left by an earlier window
    // The screen steps are queued before Update_Form_RD is called, and they act on the window that
    // call opens.
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "Correlativos RD");
              // Only the first 18 characters are compared, so anything the control shows after the
              // name is ignored.
              EXPECT_EQ(w.control("?PAR:NOMBRE").contents().substr(0, 18), "Comercial Telmaris");
              EXPECT_TRUE(w.control("?PAR:NOMBRE").isReadOnly());
              EXPECT_TRUE(w.control("?PAR:NOMBRE").isSkip());
              EXPECT_EQ(w.control("?TAB1").text(), "  &Correlativos RD");
              EXPECT_EQ(w.control("?GROUP_CONTRI").text(), "Contribuyente (Crédito Fiscal)");
              EXPECT_EQ(w.control("?GROUP_REGESP").text(), "Regimen Especial");
              for (std::string c : kClasses) {
                  // Each prefix control must hold only blanks; find_first_not_of(' ') returns npos
                  // for all spaces and for an empty string.
                  for (std::string f : {"PREFAC_", "PRENC_"})
                      EXPECT_EQ(w.control("?PAR:" + f + c).contents().find_first_not_of(' '), std::string::npos)
                          << f << c;
                  // Numbers are shown as eight digits padded with zeros, so a zero reads
                  // "00000000"; the streamed stem, class and ending name the control that failed.
                  for (std::string f : {"NROFAC_", "NRONC_"})
                      for (std::string end : {"", "_D", "_H"})
                          EXPECT_EQ(w.control("?PAR:" + f + c + end).contents(), "00000000") << f << c << end;
              }
          })
        .press("?CANCEL");
    catalogues::Update_Form_RD();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    EXPECT_TRUE(screen.messages().empty());
}

// The form stores each number as typed and does no range check.
TEST_F(UpdateFormRDTest, ANextNumberOutsideItsRangeIsStoredAsTypedWhateverTheCallerAsked) {
    seedCompany(validCompany());
    // The next number 99999999 lies above its range of 100 to 200, and the credit note range
    // starts at 500 and ends at 10.
    screen.type("?PAR:PREFAC_CONFIN", "B01")
        .type("?PAR:NROFAC_CONFIN_D", "100")
        .type("?PAR:NROFAC_CONFIN_H", "200")
        .type("?PAR:NROFAC_CONFIN", "99999999")
        .type("?PAR:NRONC_GUBER_D", "500")
        .type("?PAR:NRONC_GUBER_H", "10")  // a range that ends before it starts is kept too
        .press("?OK");
    // Even though the caller asks for an insert, the form updates the existing row; afterwards it
    // sets the request back to 0.
    core::GLOBALREQUEST = core::InsertRecord;  // the form changes row 1 all the same
    catalogues::Update_Form_RD();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(core::GLOBALREQUEST, 0);
    EXPECT_TRUE(screen.messages().empty());
    const auto rows = cattest::storedRows(ParameML);
    // A single row means the insert request did not add a second company row.
    ASSERT_EQ(rows.size(), 1u) << "no second company row";
    EXPECT_EQ(rows[0].PREFAC_CONFIN.str(), "B01");
    // The text typed as "99999999" reads back from the numeric field as 99999999.0.
    EXPECT_EQ(rows[0].NROFAC_CONFIN.get(), 99999999.0);
    EXPECT_EQ(rows[0].NROFAC_CONFIN_D.get(), 100.0);
    EXPECT_EQ(rows[0].NROFAC_CONFIN_H.get(), 200.0);
    EXPECT_EQ(rows[0].NRONC_GUBER_D.get(), 500.0);
    EXPECT_EQ(rows[0].NRONC_GUBER_H.get(), 10.0);
}

TEST_F(UpdateFormRDTest, ChangingOneRangeRewritesTheRowWithEverythingElseAsRead) {
    seedCompany(validCompany([](ParameML_Record& PAR) {
        PAR.PREFAC_CONTRI = "B02";
        PAR.NROFAC_CONTRI = 45;
        PAR.PRENC_GUBER = "B04";
        PAR.NRONC_REGESP = 7;
        PAR.NRONC_REGESP_D = 1;
        PAR.NRONC_REGESP_H = 50;
    }));
    // The snapshot is taken after seeding and before the form runs, so the expected row is the
    // seeded one with only the two range fields changed.
    const ParameML_Record before = cattest::storedRows(ParameML).at(0);
    // The seeded 45 shows as "00000045", the same eight-digit padding used for zero.
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?PAR:NROFAC_CONTRI").contents(), "00000045"); })
        .type("?PAR:NRONC_REGESP_D", "1000")
        .type("?PAR:NRONC_REGESP_H", "2000")
        .press("?OK");
    catalogues::Update_Form_RD();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    const auto rows = cattest::storedRows(ParameML);
    ASSERT_EQ(rows.size(), 1u);
    ParameML_Record expected = before;
    expected.NRONC_REGESP_D = 1000;
    expected.NRONC_REGESP_H = 2000;
    // memcmp compares every byte of the record, including fields the form never shows, so any
    // other field the save changed would fail here.
    EXPECT_EQ(std::memcmp(&rows[0], &expected, sizeof expected), 0) << "only the range changed";
    EXPECT_EQ(rows[0].NRONC_REGESP.get(), 7.0);
    EXPECT_EQ(rows[0].PRENC_GUBER.str(), "B04");
    EXPECT_EQ(rows[0].NOMBRE.str(), "Comercial Telmaris");
}

TEST_F(UpdateFormRDTest, CancelWritesNothing) {
    seedCompany(validCompany([](ParameML_Record& PAR) { PAR.NROFAC_GUBER = 12; }));
    screen.type("?PAR:NROFAC_GUBER", "13").type("?PAR:PREFAC_REGESP", "B14").press("?CANCEL");
    catalogues::Update_Form_RD();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    const auto rows = cattest::storedRows(ParameML);
    ASSERT_EQ(rows.size(), 1u);
    // The typed 13 and B14 are gone, and the row still holds the seeded 12 and an empty prefix.
    EXPECT_EQ(rows[0].NROFAC_GUBER.get(), 12.0);
    EXPECT_EQ(rows[0].PREFAC_REGESP.str(), "");
}

TEST_F(UpdateFormRDTest, WithoutTheCompanyRowTheFormSaysSoAndMakesNoRow) {
    // No company row is seeded, so the form's read fails.
    catalogues::Update_Form_RD();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    // No window title was recorded, so the form gave up before opening.
    EXPECT_TRUE(screen.opened().empty()) << "the form does not open";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().at(0),
              "Error al leer: Error: (El registro no se encuentra (35): record not found) al leer un registro de la "
              "tabla de parámetros de la empresa.  Se vuelve a la ventana anterior.");
    // The failed read does not create a company row.
    EXPECT_TRUE(cattest::storedRows(ParameML).empty());
}

TEST_F(UpdateFormRDTest, WithTheEnterSettingEnterMovesOnAndPressesTheButtons) {
    seedCompany(validCompany());
    // The flag callable is read when a key is handled; with ENTER at 1, Enter in an entry moves
    // focus to the next control, and Enter on a focused button presses it.
    ui::setEnterAsTabFlag([] { return common::GLO.ENTER == 1; });
    common::GLO.ENTER = 1;
    screen.focus("?PAR:NROFAC_REGESP_D")
        .type("?PAR:NROFAC_REGESP_D", "300")
        .key(ui::EnterKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?PAR:NROFAC_REGESP_H")); })
        .focus("?OK")
        .key(ui::EnterKey);
    catalogues::Update_Form_RD();
    // The flag is cleared so that Enter-as-Tab does not reach later tests.
    ui::setEnterAsTabFlag({});
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(cattest::storedRows(ParameML).at(0).NROFAC_REGESP_D.get(), 300.0);
}

TEST_F(UpdateFormRDTest, CtrlQuotePutsBackWhatTheFormSavedLast) {
    seedCompany(validCompany());
    // The first run saves B04, which becomes the value the form saved last.
    screen.type("?PAR:PRENC_CONTRI", "B04").press("?OK");
    catalogues::Update_Form_RD();
    // The second run types X99, and Ctrl+' on the field brings back B04, so OK writes B04 and X99
    // never reaches the row.
    screen.type("?PAR:PRENC_CONTRI", "X99")
        .focus("?PAR:PRENC_CONTRI")
        .key(ui::CtrlQuote)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.control("?PAR:PRENC_CONTRI").contents().substr(0, 3), "B04"); })
        .press("?OK");
    catalogues::Update_Form_RD();
    EXPECT_EQ(cattest::storedRows(ParameML).at(0).PRENC_CONTRI.str(), "B04");
}

TEST_F(UpdateFormRDTest, TheMenuNameOpensTheForm) {
    seedCompany(validCompany());
    // This registers the form under its menu name, so services::call with that name opens it;
    // opened() lists window titles.
    catalogues::installSequenceWindows();
    screen.press("?CANCEL");
    services::call("Update_Form_RD");
    EXPECT_EQ(screen.opened(), std::vector<std::string>{"Correlativos RD"});
}

}  // namespace
