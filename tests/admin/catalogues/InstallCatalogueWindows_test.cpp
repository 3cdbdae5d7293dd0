// The frame's menus reach the catalogue windows by the names they call, in place of the stand-ins.
#include <gtest/gtest.h>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/Settings.h"
#include "platform/services/Procedures.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using InstallCatalogueWindows = cattest::CatalogueTest;

TEST_F(InstallCatalogueWindows, TheMenuNamesOpenTheCatalogueWindows) {
    catalogues::installCatalogueWindows();
    const char* names[] = {"TipTran_Brw", "ConceptosRet_brw", "TiposMoneda", "Regiones_Geograficas_Brw",
                           "TiposImpresora_Brw", "SeniatTXT_Win", "Reconversion_WIN"};
    const char* closers[] = {"?CLOSE", "?CLOSE", "?CLOSE", "?CLOSE", "?CLOSE", "?BUTTON2", "?BUTTON2"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        screen.press(closers[i]);
        services::call(names[i]);
    }
    // the transaction types show the wait window (untitled) while they write their fixed codes
    const std::vector<std::string> expected = {"Tipos transacción", "", "Conceptos de retención", "Tipos moneda",
                                               "Entidades geográficas", "Impresoras disponibles", "Indique fechas",
                                               ""};
    EXPECT_EQ(screen.opened(), expected);
    EXPECT_TRUE(screen.messages().empty()) << "no stand-in said the option is missing";
}

TEST_F(InstallCatalogueWindows, TheServiceWindowsReplaceTheirStandIns) {
    catalogues::installCatalogueWindows();
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Mapa", "URL", "https://mapas.example/search"));
    screen.press("?CANCEL").press("?CLOSEBUTTON").press("?CANCEL");
    services::call("FacturaElectronicaConfig");
    services::call("GoogleMaps");
    // the company parameters' recipients list hands its form the request
    core::GLOBALREQUEST = core::ViewRecord;
    services::call("Update_USU_NotiFy");
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Configuración de Facturación electrónica", "Google Maps",
                                                         "Notificaciones"}));
    EXPECT_TRUE(screen.messages().empty());
}

}  // namespace
