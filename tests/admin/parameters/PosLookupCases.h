// The product lookup of the point-of-sale station, on either database (PosTest names the fixture):
// its three tabs with their limits and searches, selection, the alphabetic step and the column
// headers whose choice the program's INI file keeps from one opening, and one run, to the next.
#pragma once

#include <gtest/gtest.h>

#include "admin/parameters/PosWindows.h"
#include "platform/core/Request.h"
#include "platform/services/IniManager.h"
#include "tests/admin/parameters/PosFixture.h"

TEST_F(PosTest, TheTabsListAllServicesOrProductsAndSearchTheirOwnField) {
    postest::addProducts();
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Productos y servicios disponibles");
            EXPECT_EQ(postest::codes(w), (postest::Codes{"A100", "B300", "S100", "S200"}));
            EXPECT_EQ(w.focus(), w.feq("?BROWSE:1")) << "the list has the focus first";
            EXPECT_TRUE(w.control("?INV:CODPRO").isSkip());
        })
        .type("?INV:CODPRO", "S").key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(postest::highlighted(w), "S100"); })
        .press("?TAB2")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(postest::codes(w), (postest::Codes{"S200", "S100"})) << "services by department";
        })
        .press("?TAB3")
        .inspect([](ui::Window& w) { EXPECT_EQ(postest::codes(w), (postest::Codes{"B300", "A100"})); })
        .type("?INV:CODPRO", "DEP2").key(ui::TabKey)
        .inspect([](ui::Window& w) {
            EXPECT_EQ(postest::highlighted(w), "A100") << "the search goes by department on this tab";
        })
        .press("?CLOSE");
    calvento::SeleccInventario_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted) << "Salir without the select request";
}

TEST_F(PosTest, SelectingLeavesTheProductInTheBufferAndSalirCancels) {
    postest::addProducts();
    core::GLOBALREQUEST = core::SelectRecord;
    screen.inspect([](ui::Window& w) { EXPECT_TRUE(w.isShown("?SELECT")); })
        .pickRow("?BROWSE:1", 2)
        .press("?SELECT");
    calvento::SeleccInventario_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(data::record(InventML).CODPRO.str(), "B300");

    core::GLOBALREQUEST = core::SelectRecord;
    screen.doubleClick("?BROWSE:1", 3);
    calvento::SeleccInventario_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(data::record(InventML).CODPRO.str(), "S100");

    core::GLOBALREQUEST = core::SelectRecord;
    screen.press("?CLOSE");
    calvento::SeleccInventario_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);

    screen.inspect([](ui::Window& w) { EXPECT_FALSE(w.isShown("?SELECT")) << "only when called to select"; })
        .press("?CLOSE");
    calvento::SeleccInventario_POS();
}

TEST_F(PosTest, AnEmptyTableShowsNothingAndSalirCancelsTheSelection) {
    core::GLOBALREQUEST = core::SelectRecord;
    screen.inspect([](ui::Window& w) { EXPECT_TRUE(postest::codes(w).empty()); }).press("?CLOSE");
    calvento::SeleccInventario_POS();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
}

TEST_F(PosTest, TheHeaderSortIsKeptForTheNextOpeningAndTheNextRun) {
    postest::addProducts();
    const auto iniFile = folder() / "Calvento.INI";
    {
        services::IniManager ini;
        ini.Init(iniFile);
        services::setProgramIni(&ini);
        screen.clickHeader("?BROWSE:1", 2)
            .key(ui::HomeKey)
            .inspect([](ui::Window& w) {
                EXPECT_EQ(postest::codes(w), (postest::Codes{"B300", "S200", "S100", "A100"})) << "by description";
            })
            .press("?TAB3")
            .inspect([](ui::Window& w) {
                EXPECT_EQ(postest::codes(w), (postest::Codes{"B300", "A100"})) << "another tab: its own order";
            })
            .press("?CLOSE");
        calvento::SeleccInventario_POS();
        screen
            .inspect([](ui::Window& w) {
                EXPECT_EQ(w.control("?BROWSE:1").sortedBy(), 2) << "opened again: the description order";
                EXPECT_EQ(postest::codes(w), (postest::Codes{"B300", "S200", "S100", "A100"}));
            })
            .clickHeader("?BROWSE:1", 2)
            .press("?CLOSE");
        calvento::SeleccInventario_POS();
        ASSERT_TRUE(ini.Update());
        services::setProgramIni(nullptr);
    }
    // the next run of the program reads its INI file again
    services::IniManager ini;
    ini.Init(iniFile);
    services::setProgramIni(&ini);
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(postest::codes(w), (postest::Codes{"A100", "S100", "S200", "B300"})) << "reversed";
        })
        .press("?CLOSE");
    calvento::SeleccInventario_POS();
    services::setProgramIni(nullptr);
    EXPECT_EQ(ini.Fetch("SeleccInventario_POS", "SortHeader_BROWSE:1"), "-2");
}

TEST_F(PosTest, TheScrollBarStepsThroughTheCodesByLetter) {
    postest::addProducts();
    const int thumbS = static_cast<int>(('S' - 'A' + 1) * 100 / 27.0 + 0.5);
    screen.dragThumb("?BROWSE:1", thumbS)
        .inspect([&](ui::Window& w) {
            EXPECT_EQ(postest::highlighted(w), "S100");
            EXPECT_EQ(w.control("?BROWSE:1").thumb(), thumbS);
        })
        .press("?CLOSE");
    calvento::SeleccInventario_POS();
}
