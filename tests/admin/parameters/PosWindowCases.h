// The point-of-sale station settings window's save, on either database (PosWindow names the
// fixture): its keys and the station's own are written together or not at all, and a cancel leaves
// the session as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "admin/parameters/PosWindows.h"
#include "common/Globals.h"
#include "platform/core/Profile.h"

namespace {

using common::DCT;

const char* const Title = "Mantenimiento parámetros del POS";

std::string key(const std::filesystem::path& file, const char* name) {
    return core::getProfile(file, "Sistemas", name, "<ninguno>");
}

// The point-of-sale keys and the station's own keys are one save: when the station's keys cannot
// be written (a value the file cannot hold), not one point-of-sale key is written either, and a
// cancel leaves the card terminal as it was.
TEST_F(PosWindow, ThePointOfSaleKeysAndTheStationsKeysAreSavedTogetherOrNotAtAll) {
    seedCompany();
    core::putProfile(settingsFile(), "Sistemas", "Etiqueta1", "Panaderia");
    DCT.QUVANEPOS = 0;
    DCT.NROAUTORIZA = "A-1\nB";  // a station value the file cannot hold
    screen.press("?LOC:QUVANEPOS")
        .press("?TAB3")
        .type("?LOC:ETIQUETA1", "Bebidas")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), Title) << "still open"; })
        .press("?CANCEL");
    calvento::UpdateParaEstacion_POS();
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "No se pudo grabar la configuración del punto de venta en el archivo " + settingsFile().string() +
                  ": el valor de la clave NroAutoriza tiene un salto de línea.|No se guardó ningún cambio.");
    EXPECT_EQ(key(settingsFile(), "Etiqueta1"), "Panaderia");
    EXPECT_EQ(key(settingsFile(), "quvanepos"), "<ninguno>");
    EXPECT_EQ(key(settingsFile(), "Estacion"), "<ninguno>");
    EXPECT_EQ(DCT.QUVANEPOS, 0);
}

}  // namespace
