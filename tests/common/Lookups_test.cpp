// The five lookups of the module libraries: select lists over their tables that leave the chosen
// row in the record buffer and answer completed, or cancelled when the user gives up.
#include <gtest/gtest.h>

#include "common/Lookups.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Inventory.h"
#include "platform/core/Request.h"
#include "platform/services/Procedures.h"
#include "tests/admin/shell/ShellFixture.h"

namespace {

using Lookups = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

template <typename Rec, typename Fill>
void addRows(const data::Table<Rec>& t, int n, Fill fill) {
    data::Access(t).Open();
    data::Access(t).PrepareUse();
    for (int i = 0; i < n; ++i) {
        data::file(t).clear();
        fill(data::record(t), i);
        ASSERT_EQ(data::file(t).add(), 0);
    }
    data::Access(t).Close();
}

TEST_F(Lookups, ASelectedRowIsLeftInTheBufferAndCompleted) {
    addRows(Grupos, 3, [](auto& GRU, int i) { GRU.GRUPOINV = std::string("Grupo ") + char('C' - i); });
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.control("?BROWSE:1").rows().size(), 3u);
              EXPECT_EQ(w.control("?BROWSE:1").rows()[0].cells[0], "Grupo A") << "in the order of its key";
          })
        .pickRow("?BROWSE:1", 2)
        .press("?SELECT");
    core::GLOBALREQUEST = core::SelectRecord;
    EXPECT_EQ(common::SELECGRUPOS(), core::RequestCompleted);
    EXPECT_EQ(data::record(Grupos).GRUPOINV.str(), "Grupo B");
}

TEST_F(Lookups, GivingUpAnswersCancelled) {
    addRows(Zonas, 2, [](auto& ZON, int i) {
        ZON.CODZON = "0" + std::to_string(i + 1);
        ZON.NOMBRE = i ? "Sur" : "Norte";
    });
    screen.press("?CLOSE");
    core::GLOBALREQUEST = core::SelectRecord;
    EXPECT_EQ(services::call("ZONAS_BRW"), core::RequestCancelled);
}

TEST_F(Lookups, WithoutARequestTheListOnlyShowsTheTable) {
    addRows(InventML, 1, [](auto& INV, int) {
        INV.CODPRO = "S01";
        INV.DESCRIP1 = "Instalación";
    });
    screen.inspect([](ui::Window& w) {
              EXPECT_TRUE(w.control("?SELECT").isHidden());
              EXPECT_EQ(w.control("?BROWSE:1").rows().at(0).cells.at(1), "Instalación");
          })
        .press("?CLOSE");
    EXPECT_EQ(common::SERVICIOS_BRW(), core::RequestCompleted);
}

}  // namespace
