// The windows of one table whose table cannot be opened (here: the database connection lost
// before it): the failure is said once, the window does not open over a table it could not read,
// and it answers "cancelled".
#include <gtest/gtest.h>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/SequenceWindows.h"
#include "platform/core/Request.h"
#include "tests/admin/catalogues/CatalogueFixture.h"
#include "tests/support/FaultyConnection.h"

namespace {

using TableOpenFailure = cattest::CatalogueTest;

TEST_F(TableOpenFailure, AWindowWhoseTableCannotBeOpenedSaysSoAndDoesNotOpen) {
    const struct {
        const char* window;
        void (*run)();
        int request;  // what a form is asked to do; 0 for a list
    } windows[] = {
        {"CambioMoneda", catalogues::CambioMoneda, 0},
        {"TipTran_Brw", catalogues::TipTran_Brw, 0},
        {"ConceptosRet_brw", catalogues::ConceptosRet_brw, 0},
        {"TiposMoneda_Brw", catalogues::TiposMoneda_Brw, 0},
        {"TiposImpresora_Frm", catalogues::TiposImpresora_Frm, core::InsertRecord},
        {"Update_Form_RD", catalogues::Update_Form_RD, core::ChangeRecord},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        const std::size_t shown = screen.messages().size();
        const std::size_t opened = screen.opened().size();
        {
            testsupport::Faults faults;
            faults.loseConnectionAfter(0);
            core::GLOBALREQUEST = w.request;
            w.run();
        }
        EXPECT_EQ(screen.opened().size(), opened) << "no window over a table that did not open";
        ASSERT_EQ(screen.messages().size(), shown + 1) << "the failure is said, once";
        for (std::size_t i = shown; i < screen.messages().size(); ++i)
            EXPECT_EQ(screen.messages()[i].message.caption, "Error de acceso a una tabla") << screen.messages()[i].message.text;
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
        EXPECT_EQ(screen.remaining(), 0u);
    }
}

}  // namespace
