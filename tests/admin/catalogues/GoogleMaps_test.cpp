// The map window: the addresses it opens for one place and for a route, with the places encoded
// into the query, the installation's settings it starts from, and a map service that is missing
// or not a web address.
#include <gtest/gtest.h>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/MapAddresses.h"
#include "common/Settings.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using GoogleMapsTest = cattest::CatalogueTest;
using catalogues::placeAddress;
using catalogues::routeAddress;

const std::string Base = "https://mapas.example/search";

TEST(MapAddresses, PlacesAndRoutesGoIntoTheQueryEncoded) {
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        // trailing blanks of the fields removed, the blank between the places kept (encoded)
        {routeAddress(Base, "Centro   ", "Norte    "), Base + "?q=from:Centro%20to:Norte"},
        // inner blanks are part of the place
        {placeAddress(Base, "Av. Bolívar Norte      "), Base + "?q=Av.%20Bol%C3%ADvar%20Norte"},
        // an emptied field: the query alone
        {placeAddress(Base, "                       "), Base + "?q="},
        // characters that would end the query or the address stay inside it
        {placeAddress(Base, "Calle 5 & 6 #2"), Base + "?q=Calle%205%20%26%206%20%232"},
        {placeAddress(Base, "Peña?x=1"), Base + "?q=Pe%C3%B1a%3Fx%3D1"},
        {routeAddress(Base, "", "La Guaira"), Base + "?q=from:%20to:La%20Guaira"},
        // the base's trailing blanks (a field 200 wide) are not part of it
        {placeAddress(Base + "   ", "Maracay"), Base + "?q=Maracay"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// A service whose search page already carries a query or a fragment: the place is one more field
// of the query, and stays before the fragment (after it, the service would never see it).
TEST(MapAddresses, ThePlaceJoinsTheBasesOwnQueryBeforeAnyFragment) {
    struct Case {
        const char* base;
        std::string place, route;
    };
    const Case cases[] = {
        {"https://mapas.example/search?hl=es", "https://mapas.example/search?hl=es&q=Maracay",
         "https://mapas.example/search?hl=es&q=from:Centro%20to:Norte"},
        {"https://mapas.example/search?", "https://mapas.example/search?q=Maracay",
         "https://mapas.example/search?q=from:Centro%20to:Norte"},
        {"https://mapas.example/search?hl=es&", "https://mapas.example/search?hl=es&q=Maracay",
         "https://mapas.example/search?hl=es&q=from:Centro%20to:Norte"},
        {"https://mapas.example/#mapa", "https://mapas.example/?q=Maracay#mapa",
         "https://mapas.example/?q=from:Centro%20to:Norte#mapa"},
        {"https://mapas.example/search?hl=es#capa=2?x", "https://mapas.example/search?hl=es&q=Maracay#capa=2?x",
         "https://mapas.example/search?hl=es&q=from:Centro%20to:Norte#capa=2?x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(placeAddress(c.base, "Maracay"), c.place);
        EXPECT_EQ(routeAddress(c.base, "Centro", "Norte"), c.route);
    }
}

TEST(MapAddresses, OnlyAWebMapServiceIsOpened) {
    EXPECT_FALSE(catalogues::mapServiceProblem("https://mapas.example/search"));
    EXPECT_FALSE(catalogues::mapServiceProblem("HTTP://mapas.example/"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mapas.example", "ftp://x/"})
        EXPECT_EQ(catalogues::mapServiceProblem(bad), "La dirección del servicio de mapas debe comenzar con http:// o https://.")
            << bad;
    EXPECT_NE(catalogues::mapServiceProblem("   ")->find("No hay un servicio de mapas configurado"), std::string::npos);
}

TEST_F(GoogleMapsTest, TheWindowOpensTheServiceThenEachButtonsMap) {
    const auto file = settingsFile();
    ASSERT_TRUE(common::writeSetting(file, "Mapa", "URL", Base));
    ASSERT_TRUE(common::writeSetting(file, "Mapa", "Direccion1", "Caracas"));
    ASSERT_TRUE(common::writeSetting(file, "Mapa", "Direccion2", "Chacao"));
    screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.title(), "Google Maps");
            EXPECT_EQ(w.control("?LOC:ADDRESS1").contents(), "Caracas");
            EXPECT_EQ(w.control("?LOC:ADDRESS2").contents(), "Chacao");
            EXPECT_EQ(w.control("?BUTTONDIRECTION").tip(), "Get Directions from Address 1 to Address 2");
        })
        .press("?BUTTONMAPA1")
        .type("?LOC:ADDRESS2", "Los Palos Grandes")
        .press("?BUTTONMAPA2")
        .press("?BUTTONDIRECTION")
        .type("?LOC:URL", "https://otro.example/maps")  // counts from the next button on
        .type("?LOC:ADDRESS1", "")
        .press("?BUTTONMAPA1")
        .focus("?LOC:ADDRESS2")
        .key(ui::EnterKey)  // Enter keeps its ordinary meaning: no map, no move
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?LOC:ADDRESS2")); })
        .press("?CLOSEBUTTON");
    catalogues::GoogleMaps();
    EXPECT_EQ(screen.history("Google Maps", "?URL"),
              (std::vector<std::string>{Base, Base + "?q=Caracas", Base + "?q=Los%20Palos%20Grandes",
                                        Base + "?q=from:Caracas%20to:Los%20Palos%20Grandes",
                                        "https://otro.example/maps?q="}));
    EXPECT_TRUE(screen.messages().empty());
    EXPECT_EQ(common::readSetting(file, "Mapa", "Direccion2", ""), "Chacao") << "nothing is written";
}

TEST_F(GoogleMapsTest, WithoutAMapServiceTheWindowSaysSoInsteadOfABlankPage) {
    screen.press("?BUTTONMAPA1").type("?LOC:URL", "file:///etc/passwd").press("?BUTTONDIRECTION").press("?CLOSEBUTTON");
    catalogues::GoogleMaps();
    EXPECT_TRUE(screen.history("Google Maps", "?URL").empty());
    ASSERT_EQ(screen.messages().size(), 3u);
    EXPECT_NE(screen.messages()[0].message.text.find("No hay un servicio de mapas configurado"), std::string::npos);
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje al usuario");
    EXPECT_EQ(screen.messages()[2].message.text, "La dirección del servicio de mapas debe comenzar con http:// o https://.");
}

}  // namespace
