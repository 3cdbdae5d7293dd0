// The point-of-sale keys of the settings file: their names and order, a round trip of distinct
// values, what a missing or too long key reads as, and a write that fails.
#include <gtest/gtest.h>

#include "admin/parameters/PosStationKeys.h"
#include "platform/core/Profile.h"
#include "tests/admin/parameters/PosFixture.h"

using calvento::PosStation;
using common::DCT;

namespace {

using PosKeys = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// The button keys as the station's list of keys names them: the prefix, the page, an underscore
// and the button, without leading zeros.
std::vector<std::string> buttons(const std::string& prefix, int page) {
    // Each call yields 25 names in button order; for example prefix "Descrip_pos_" and page 2 give
    // "Descrip_pos_2_1" up to "Descrip_pos_2_25".
    std::vector<std::string> out;
    for (int b = 1; b <= 25; ++b) out.push_back(prefix + std::to_string(page) + "_" + std::to_string(b));
    return out;
}

// Keeps only each key's name so the tables can be compared as plain string lists, leaving section,
// width and default to the loop further down.
std::vector<std::string> names(const std::vector<calvento::PosKey>& keys) {
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back(k.name);
    return out;
}

}  // namespace

TEST(PosKeyTable, NamesOrderSectionsWidthsAndDefaults) {
    std::vector<std::string> shared;
    // The six pages are appended in this order because the vector comparison below checks position
    // by position: both picture pages come first, then products and captions page by page.
    for (const auto& page : {buttons("Imagen_pos_", 1), buttons("Imagen_pos_", 2), buttons("Producto_pos_", 1),
                             buttons("Descrip_pos_", 1), buttons("Producto_pos_", 2), buttons("Descrip_pos_", 2)})
        shared.insert(shared.end(), page.begin(), page.end());
    for (const char* k : {"Etiqueta1", "Etiqueta2", "CONTROLFLUJOEFECTIVO"}) shared.push_back(k);

    // The read list and the written list differ only in their first key; all the other keys are
    // shared and in the same order.
    std::vector<std::string> read{"deviceserial"}, written{"quvanepos"};
    read.insert(read.end(), shared.begin(), shared.end());
    written.insert(written.end(), shared.begin(), shared.end());
    EXPECT_EQ(names(calvento::posKeysRead()), read);
    EXPECT_EQ(names(calvento::posKeysWritten()), written);
    // 1 leading key + 6 pages of 25 buttons + 3 trailing keys = 154.
    EXPECT_EQ(written.size(), 154u);
    // quvanepos is at 0, picture page 1 fills 1 to 25 and page 2 fills 26 to 50.
    EXPECT_EQ(written[50], "Imagen_pos_2_25");
    // Products of page 1 fill 51 to 75, captions of page 1 fill 76 to 100, so page 2's products
    // start at 101.
    EXPECT_EQ(written[101], "Producto_pos_2_1");

    // Widths are matched by name prefix; every key name starts with exactly one of these prefixes,
    // and "Etiqueta" covers both labels.
    const struct {
        const char* prefix;
        int width;
    } widths[] = {{"Imagen_pos_", 120}, {"Producto_pos_", 15}, {"Descrip_pos_", 15}, {"Etiqueta", 19},
                  {"CONTROLFLUJOEFECTIVO", 0}, {"quvanepos", 0}, {"deviceserial", 0}};
    // Addresses are taken so both tables go through the same checks; this needs the two functions
    // to return lvalues.
    for (const auto* keys : {&calvento::posKeysRead(), &calvento::posKeysWritten()}) {
        for (const auto& k : *keys) {
            SCOPED_TRACE(k.name);
            EXPECT_STREQ(k.section, "Sistemas");
            // A blank, not an empty string, is every key's default; the read test relies on it for
            // missing keys.
            EXPECT_STREQ(k.def, " ");
            EXPECT_EQ(k.global != nullptr, k.name == "quvanepos") << "only the card terminal lives in a global";
            for (const auto& w : widths) {
                if (k.name.starts_with(w.prefix)) {
                    EXPECT_EQ(k.width, w.width);
                }
            }
        }
    }
}

TEST_F(PosKeys, DistinctValuesComeBackFromTheFileAndTheCardTerminalGlobalIsSetAtOnce) {
    PosStation s;
    // The station's value is 1 while the global is set to 0 just before the write, so the check
    // after the write shows the write itself sets the global.
    s.QUVANEPOS = 1;
    for (int p = 0; p < calvento::PosPages; ++p) {
        for (int b = 0; b < calvento::PosButtons; ++b) {
            // The tag is "page.button", for example "2.7", so every slot gets a distinct value and
            // a key mapped to the wrong slot fails the comparison; the accented text checks that
            // non-ASCII values survive and still fit their widths.
            const std::string tag = std::to_string(p + 1) + "." + std::to_string(b + 1);
            s.IMAGEN[p][b] = "C:\\Imágenes\\botón " + tag + ".jpg";
            s.PRODUCTO[p][b] = "P" + tag;
            s.DESCRIP[p][b] = "Café " + tag;
        }
        s.ETIQUETA[p] = "Página " + std::to_string(p + 1);
    }
    s.CONTROLFLUJOEFECTIVO = 1;
    DCT.QUVANEPOS = 0;
    ASSERT_TRUE(calvento::writePosStation(settingsFile(), s));
    EXPECT_EQ(DCT.QUVANEPOS, 1) << "the program's card-terminal switch follows at once";
    EXPECT_EQ(postest::keysIn(settingsFile()).size(), 154u);
    EXPECT_EQ(postest::keysIn(settingsFile()).count("deviceserial"), 0u) << "the device is never written here";

    // The write leaves deviceserial out, so it is put into the file by hand to see that the read
    // picks it up.
    ASSERT_TRUE(core::putProfile(settingsFile(), "Sistemas", "deviceserial", "42"));
    const PosStation back = calvento::readPosStation(settingsFile());
    EXPECT_EQ(back.QUVANEPOS, 1);
    EXPECT_EQ(back.DEVICESERIAL, 42);
    EXPECT_EQ(back.CONTROLFLUJOEFECTIVO, 1);
    for (int p = 0; p < calvento::PosPages; ++p) {
        EXPECT_EQ(back.ETIQUETA[p], s.ETIQUETA[p]);
        for (int b = 0; b < calvento::PosButtons; ++b) {
            EXPECT_EQ(back.IMAGEN[p][b], s.IMAGEN[p][b]);
            EXPECT_EQ(back.PRODUCTO[p][b], s.PRODUCTO[p][b]);
            EXPECT_EQ(back.DESCRIP[p][b], s.DESCRIP[p][b]);
        }
    }
}

TEST_F(PosKeys, MissingKeysReadBlankOrZeroAndLongValuesAreCutToTheirWidth) {
    // The file says 1 and the global says 0; the 0 the read returns shows which of the two the
    // read takes.
    DCT.QUVANEPOS = 0;
    core::putProfile(settingsFile(), "Sistemas", "quvanepos", "1");
    // These 19 characters are cut to the product width of 15, giving "ABCDEFGHIJKLMNO".
    core::putProfile(settingsFile(), "Sistemas", "Producto_pos_1_3", "ABCDEFGHIJKLMNOPQRS");
    core::putProfile(settingsFile(), "Sistemas", "Descrip_pos_2_25", "Empanada de carne mechada");
    // The label width is 19 and the í counts as one character, so the cut keeps "Bebidas frías y
    // cal" rather than a byte count.
    core::putProfile(settingsFile(), "Sistemas", "Etiqueta2", "Bebidas frías y calientes");
    // 130 characters are cut to the picture width of 120.
    core::putProfile(settingsFile(), "Sistemas", "Imagen_pos_1_1", std::string(130, 'x'));
    const PosStation s = calvento::readPosStation(settingsFile());
    EXPECT_EQ(s.QUVANEPOS, 0) << "taken from the program's start, not from the file";
    // Neither key was put, and a missing numeric key reads as 0.
    EXPECT_EQ(s.DEVICESERIAL, 0);
    EXPECT_EQ(s.CONTROLFLUJOEFECTIVO, 0);
    EXPECT_EQ(s.PRODUCTO[0][2], "ABCDEFGHIJKLMNO");
    EXPECT_EQ(s.DESCRIP[1][24], "Empanada de car");
    EXPECT_EQ(s.ETIQUETA[1], "Bebidas frías y cal");
    EXPECT_EQ(s.IMAGEN[0][0], std::string(120, 'x'));
    EXPECT_EQ(s.PRODUCTO[1][0], " ") << "a missing key reads as one blank";
    EXPECT_EQ(s.ETIQUETA[0], " ");
}

TEST_F(PosKeys, AWriteThatFailsIsReported) {
    const auto blocked = folder() / "blocked";
    // A directory in place of the file makes the write fail without touching the fixture's own
    // settings file.
    std::filesystem::create_directories(blocked / common::SettingsFileName);  // a folder where the file goes
    PosStation s;
    // A default-built station is enough; the failure comes from the path, not from the values.
    EXPECT_FALSE(calvento::writePosStation(blocked / common::SettingsFileName, s));
    ASSERT_EQ(screen.messages().size(), 1u) << "one message for the whole save";
    EXPECT_NE(screen.messages()[0].message.text.find("No se pudo grabar la configuración del punto de venta"),
              std::string::npos);
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Error");
}

// A value the file cannot hold as it is (a line break, or longer than its key keeps) stops the
// save before any key is written: no half-saved station, and the card terminal stays as it was.
TEST_F(PosKeys, AValueTheFileCannotHoldStopsTheSaveBeforeAnyKeyIsWritten) {
    // Each case spoils one valid station in a way the write must refuse, whereas a read cuts a
    // long value to fit: "/" plus 120 characters plus ".jpg" is 125, and "Empanada de carne" is 17
    // characters against 15.
    const struct {
        const char* why;
        std::function<void(PosStation&)> spoil;
    } cases[] = {
        {"a line break in a picture", [](PosStation& s) { s.IMAGEN[1][24] = "/datos/pan\n.jpg"; }},
        {"a picture longer than 120", [](PosStation& s) { s.IMAGEN[0][4] = "/" + std::string(120, 'p') + ".jpg"; }},
        {"a caption longer than 15", [](PosStation& s) { s.DESCRIP[1][0] = "Empanada de carne"; }},
        {"a line break in a label", [](PosStation& s) { s.ETIQUETA[1] = "Bebi\r\ndas"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The file is removed first so the existence check afterwards proves that not even the
        // first key reached it.
        std::filesystem::remove(settingsFile());
        // Messages pile up across the cases, so the count is taken before each case and compared
        // with it afterwards.
        const std::size_t shown = screen.messages().size();
        DCT.QUVANEPOS = 0;
        PosStation s;
        s.QUVANEPOS = 1;
        // A valid product gives the write something it would otherwise have saved.
        s.PRODUCTO[0][0] = "A100";
        c.spoil(s);
        EXPECT_FALSE(calvento::writePosStation(settingsFile(), s));
        EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "not one key written";
        EXPECT_EQ(DCT.QUVANEPOS, 0);
        ASSERT_EQ(screen.messages().size(), shown + 1) << "one message";
    }
}
