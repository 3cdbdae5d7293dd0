// The date range of the accounting export: what the dialog shows, how it is left, and what the
// export does with each way of leaving it.
#include <gtest/gtest.h>

#include "admin/catalogues/TextExports.h"
#include "common/Globals.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Codes.h"
#include "tests/admin/catalogues/TextExportsFixture.h"

namespace {

using common::GLO;

class PideFechadesdeHasta : public cattest::TextExportTest {
protected:
    void earlierFile() const { cattest::writeBytes(contabFile(), "anterior\r\n"); }
    std::string contab() const { return cattest::readBytes(contabFile()); }
};

TEST_F(PideFechadesdeHasta, TheDialogEditsTheTwoDatesWithEnterAsTabWhileItIsOpen) {
    GLO.ENTER = 0;
    GLO.FECHADESDE = core::dateFromYmd(2024, 1, 2);
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Indique fechas");
            EXPECT_EQ(w.control("?PROMPT1").text(), "Fecha desde:");
            EXPECT_EQ(w.control("?PROMPT2").text(), "Fecha hasta:");
            EXPECT_EQ(w.control("?GLO:FECHADESDE").contents(), "02/01/2024");
            EXPECT_EQ(w.control("?BUTTON1").text(), "&Aceptar");
            EXPECT_EQ(w.control("?BUTTON2").text(), "&Cancelar");
            EXPECT_EQ(GLO.ENTER, 1);
        })
        .focus("?GLO:FECHADESDE")
        .key(ui::EnterKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:FECHAHASTA")) << "Enter moves on"; })
        .type("?GLO:FECHAHASTA", "31/01/2024")
        .press("?BUTTON1");
    EXPECT_EQ(catalogues::PideFechadesdeHasta(), core::RequestCompleted);
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(GLO.FECHADESDE, core::dateFromYmd(2024, 1, 2));
    EXPECT_EQ(GLO.FECHAHASTA, core::dateFromYmd(2024, 1, 31));
    EXPECT_EQ(GLO.ENTER, 0) << "the program's setting is back once the dialog closed";
}

TEST_F(PideFechadesdeHasta, AReversedRangeIsRefusedAndTheFocusGoesToTheFromDate) {
    earlierFile();
    screen.type("?GLO:FECHADESDE", "01/04/2024")
        .type("?GLO:FECHAHASTA", "31/03/2024")
        .press("?BUTTON1")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Indique fechas") << "the dialog stays open";
            EXPECT_EQ(w.focus(), w.feq("?GLO:FECHADESDE"));
        })
        .type("?GLO:FECHADESDE", "01/03/2024")
        .press("?BUTTON1");
    EXPECT_EQ(catalogues::GeneraTextoContab(), 0);
    ASSERT_EQ(screen.messages().size(), 2u);
    EXPECT_EQ(screen.messages()[0].message.text, "las fecha indicadas son erroneas.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Advertencia");
    EXPECT_EQ(screen.messages()[0].window, "Indique fechas");
    EXPECT_EQ(screen.messages()[1].message.caption, "Mensaje al usuario");
    EXPECT_EQ(contab().size() % 402, 0u);
    EXPECT_EQ(contab().substr(0, 14), "!Instancia 01-");
}

TEST_F(PideFechadesdeHasta, TheExportStopsOnCancelOrAnEmptyDateAndKeepsTheEarlierFile) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* button;
        bool closeBox = false;
    };
    const Case cases[] = {
        {"Cancelar after both dates", "01/03/2024", "31/03/2024", "?BUTTON2"},
        {"window closed", "01/03/2024", "31/03/2024", nullptr, true},
        {"empty from-date", "", "31/03/2024", "?BUTTON1"},
        {"empty to-date", "01/03/2024", "", "?BUTTON1"},
    };
    for (const Case& c : cases) {
        earlierFile();
        GLO.FECHADESDE = core::dateFromYmd(2020, 1, 1);  // cleared before the dialog opens
        GLO.FECHAHASTA = core::dateFromYmd(2020, 1, 2);
        if (*c.from) screen.type("?GLO:FECHADESDE", c.from);
        if (*c.to) screen.type("?GLO:FECHAHASTA", c.to);
        if (c.closeBox) screen.closeWindow();
        else screen.press(c.button);
        EXPECT_EQ(catalogues::GeneraTextoContab(), 5) << c.name;
        EXPECT_EQ(contab(), "anterior\r\n") << c.name;
        EXPECT_TRUE(screen.messages().empty()) << c.name;
        EXPECT_EQ(screen.remaining(), 0u) << c.name;
    }
}

}  // namespace
