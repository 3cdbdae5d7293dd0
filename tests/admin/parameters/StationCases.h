// The workstation window's writes, the same on every database: an accepted window writes company
// row 1, the fiscal-printer row and every settings key by its name and section; a refused one writes
// nothing; the two rows are written together or not at all; the fiscal printer's address and port
// are saved whole or refused. The includer names the fixture StationTest.

#include "platform/core/DateTime.h"
#include "platform/core/Request.h"
#include "tests/support/FaultyConnection.h"

namespace {

using common::DCT;
using common::GLO;

// The seed puts the closing date mid-month and gives the fiscal row 40 columns, model 1 and the
// two-line description. The test can then tell a field the window rewrites from one it keeps as
// stored.
TEST_F(StationTest, AcceptingWritesCompanyRowFiscalRowAndEveryKeyInItsSection) {
    seedCompany([](auto& PAR) { PAR.FECCIERRE = core::dateFromYmd(2024, 3, 15); });
    changeFiscal([](auto& CFI) {
        CFI.NROCOLUMNAS = 40;
        CFI.MODELOIMPFISCAL = 1;
        CFI.DOSLINEASDESCRIP = 1;
    });
    // Printer type 1 is the one model 1 points to. Its maker string is what the maker keys
    // isRigazsa and isVMax are derived from when the window saves.
    addPrinterType(1, "Rigazsa RZ1", "Rigazsa");
    addProduct("P-1", "Harina PAN");
    addProduct("P-2", "Arroz Primor");
    // stationSetUp seeds the settings file. Keys not typed below, such as Impfiscal, Codenfacfis,
    // NumTotales, ipAddressFiscal, factura and impfactura, are expected back with their seeded
    // values, because an accept rewrites every key.
    stationSetUp();
    // The script is queued here and played only when UpdateParaEstacion opens the window. Each tab
    // is pressed before its controls are typed into, so the typed controls are the ones on the
    // page that is showing.
    screen.type("?PAR:NOMBRE", "Inversiones Telmaris")
        .type("?DCT:ESTACION", "CAJA7")
        .press("?TAB2")
        .type("?GLO:COPIAS", "3")
        .press("?TAB7")
        .type("?DCT:AF2", "P-2")
        .press("?TAB8")
        .type("?CFI:NROCOLUMNAS", "48")
        .type("?LOC:NUMITEMS", "9.3")
        .type("?LOC:PORT", "9200")
        .press("?OK");
    calvento::UpdateParaEstacion();
    // RequestCompleted shows the accept went through. The message text is built only if the check
    // fails, so front() is never taken on an empty list.
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_TRUE(screen.messages().empty()) << messages().front();

    const auto PAR = company();
    EXPECT_EQ(PAR.NOMBRE.str(), "Inversiones Telmaris");
    // Worked from a closing of 15 March 2024: the saved closing is 31 March. The next period then
    // runs from 1 April to 30 April, the day after the closing through the end of the following
    // month.
    EXPECT_EQ(PAR.FECCIERRE, core::dateFromYmd(2024, 3, 31)) << "the closing moves to the last day of its month";
    EXPECT_EQ(GLO.FECPRODES, core::dateFromYmd(2024, 4, 1));
    EXPECT_EQ(GLO.FECPROHAS, core::dateFromYmd(2024, 4, 30));
    const auto CFI = fiscal();
    EXPECT_EQ(CFI.NROCOLUMNAS, 48);
    EXPECT_EQ(CFI.MODELOIMPFISCAL, 1);
    EXPECT_EQ(CFI.DOSLINEASDESCRIP, 1) << "the two-line description is kept as stored";
    // DCT keeps the saved column count in memory, so later code in the session sees 48 without
    // rereading the fiscal row.
    EXPECT_EQ(DCT.NROCOLUMNAS, 48);

    // Each entry names a settings key by section and name, with the exact text the accept must
    // leave in it. An empty value means the key exists and is blank.
    struct Key {
        const char* section;
        const char* name;
        const char* value;
    };
    const Key keys[] = {
        {"Sistemas", "Estacion", "CAJA7"},        {"Sistemas", "Copias", "3"},
        {"Sistemas", "Impfiscal", "1"},           {"Sistemas", "Codenfacfis", "1"},
        {"Sistemas", "NumItems", "9.3"},          {"Sistemas", "NumTotales", "10.2"},
        {"Sistemas", "ipAddressFiscal", "192.168.0.9"}, {"Sistemas", "portFiscal", "9200"},
        {"Sistemas", "isRigazsa", "1"},           {"Sistemas", "isVMax", "0"},
        {"Sistemas", "AF1", "P-1"},               {"Sistemas", "AF2", "P-2"},
        {"Sistemas", "factura", "R\\fac.frb"},    {"Sistemas", "impfactura", "Epson"},
        {"Sistemas", "factura2", ""},             {"Factura Electronica", "Activa", "0"},
    };
    // key() yields "(none)" for a key that is absent, which the next checks use to prove a key
    // went to one section and not the other.
    for (const auto& k : keys) EXPECT_EQ(key(k.section, k.name), k.value) << k.section << " / " << k.name;
    EXPECT_EQ(key("Factura Electronica", "Estacion"), "(none)") << "station keys go to \"Sistemas\" only";
    // Checking the other direction as well catches a key written to both sections, not only one
    // written to the wrong section.
    EXPECT_EQ(key("Sistemas", "Activa"), "(none)");
    // The invoice format "R\\fac.frb" enters the queue by its file name alone, without its folder.
    ASSERT_EQ(DCT.COLAFORMATOS.size(), 1u) << "saving rebuilds the formats queue";
    EXPECT_EQ(DCT.COLAFORMATOS[0].FORMATO, "fac.frb");
}

// The company name and the station number are both required. Each is blanked in turn, and the
// electronic-invoice code box is toggled from its stored "0". If anything were written before the
// checks ran, that key would read "1".
TEST_F(StationTest, ARefusedAcceptWritesNothing) {
    seedCompany();
    stationSetUp();
    put("Codenfacfis", "0");
    struct Case {
        const char* control;
        const char* message;
    };
    // The message count carries over between cases, so each case asserts exactly one new message
    // and not a total.
    std::size_t shownBefore = 0;
    for (const Case c : {Case{"?PAR:NOMBRE", "No ha indicado alguno de los datos obligatorios."},
                         Case{"?DCT:ESTACION", "No ha indicado el numero de la estación."}}) {
        SCOPED_TRACE(c.control);
        screen.type(c.control, "")
            .press("?TAB8")
            .press("?DCT:CODENFACFIS")
            .press("?OK")
            .inspect([&](ui::Window& w) {
                // After a refused OK the window is still open, so the script inspects it and then
                // cancels it to end the run.
                EXPECT_EQ(w.focus(), w.feq(c.control)) << "the focus goes to the entry";
                EXPECT_EQ(w.title(), "Formatos por tipo transacción") << "the window stays open";
            })
            .press("?CANCEL");
        calvento::UpdateParaEstacion();
        ASSERT_EQ(screen.messages().size(), shownBefore + 1);
        EXPECT_EQ(screen.messages().back().message.text, c.message);
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje la usuario");
        // Recorded after the checks so the next case counts only its own message.
        shownBefore = screen.messages().size();
        EXPECT_EQ(key("Sistemas", "Codenfacfis"), "0") << "nothing is written before the checks pass";
        EXPECT_EQ(key("Sistemas", "Estacion"), "CAJA1");
        EXPECT_EQ(company().NOMBRE.str(), "Comercial Telmaris");
    }
}

// Three failures are covered: a failed update of an existing fiscal row, a failed insert when the
// row is missing, and a refused commit. Each must leave company row 1 and the fiscal row as they
// were. A second OK in the same window must then save both rows and the keys.
TEST_F(StationTest, AFailedWriteLeavesNeitherRowSavedAndAcceptingAgainSavesBoth) {
    struct Case {
        const char* what;
        bool fiscalStored;  // the fiscal row is there to be changed (else it is added)
        bool refuseCommit;  // the database refuses the commit (else the fiscal row's write)
        const char* caption;
    };
    const Case cases[] = {
        {"the fiscal row's change fails", true, false, "Error al modificar"},
        {"the fiscal row's insert fails", false, false, "Error al agregar"},
        {"the database refuses the commit", true, true, "Mensaje de Advertencia"},
    };
    seedCompany([](auto& PAR) { PAR.NROINIFAC = 100; });
    stationSetUp();
    testsupport::Faults faults;
    // Reads the fiscal row by key KEYCFI01 with code "1". It returns empty when the row is absent,
    // which is the insert case's expected state after a failure.
    const auto storedFiscal = [this] {
        return stored<ConfigFiscal_Record>(ConfigFiscal, "KEYCFI01", [](auto& C) { C.CODIGO = "1"; });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's second OK saved the new name and 48 columns. Both are put back so
        // every case starts from the same stored values.
        changeCompany([](auto& PAR) { PAR.NOMBRE = "Comercial Telmaris"; });
        if (c.fiscalStored) {
            changeFiscal([](auto& CFI) { CFI.NROCOLUMNAS = 40; });
        } else {
            // The insert case deletes the stored fiscal row so the window has to add it. The file
            // is opened and prepared, the record is keyed to code "1", fetched by KEYCFI01 and
            // removed, and each call is asserted to return 0.
            data::Access(ConfigFiscal).Open();
            data::Access(ConfigFiscal).PrepareUse();
            data::file(ConfigFiscal).clear();
            data::record(ConfigFiscal).CODIGO = "1";
            ASSERT_EQ(data::file(ConfigFiscal).get(data::Access(ConfigFiscal).keyIndex("KEYCFI01")), 0);
            ASSERT_EQ(data::file(ConfigFiscal).remove(), 0);
            data::Access(ConfigFiscal).Close();
        }
        // Estacion is set back to CAJA1. A key written after a failed row write would then show as
        // CAJA7.
        put("Estacion", "CAJA1");
        const std::size_t before = screen.messages().size();
        // Both kinds of refusal are summed, so the later check proves exactly one refusal happened
        // whichever kind the case armed.
        const int refusedBefore = faults.writesRefused() + faults.commitsRefused();
        screen.type("?PAR:NOMBRE", "Inversiones Telmaris")
            .type("?DCT:ESTACION", "CAJA7")
            .press("?TAB8")
            .type("?CFI:NROCOLUMNAS", "48")
            .inspect([&](ui::Window&) {
                // The fault is armed from inside the window, after it has loaded its rows, so only
                // the save meets it. The count checked after the run is one higher in every case,
                // which lets the second OK be taken.
                if (c.refuseCommit) {
                    faults.refuseCommits(1);
                } else {
                    faults.refuseWritesTo(data::file(ConfigFiscal).fileName());
                }
            })
            .press("?OK")
            .inspect([&](ui::Window& w) {
                EXPECT_EQ(w.title(), "Formatos por tipo transacción") << "the window stays open";
                // Both rows are read while the window is still open, to check what is stored
                // before the second OK.
                const auto PAR = elsewhere([this] { return company(); });
                EXPECT_EQ(PAR.NOMBRE.str(), "Comercial Telmaris") << "row 1 is not saved without the fiscal row";
                EXPECT_EQ(PAR.NROINIFAC, 100);
                const auto CFI = elsewhere(storedFiscal);
                EXPECT_EQ(CFI.has_value(), c.fiscalStored);
                if (CFI) {
                    EXPECT_EQ(CFI->NROCOLUMNAS, 40);
                }
                EXPECT_EQ(key("Sistemas", "Estacion"), "CAJA1") << "nothing after the rows is written";
            })
            .press("?OK");  // accepted again once the database takes the writes
        calvento::UpdateParaEstacion();
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
        // Exactly one refusal in total means the second accept met no fault.
        EXPECT_EQ(faults.writesRefused() + faults.commitsRefused(), refusedBefore + 1);
        // one message for the failure and none on the second try (a missing fiscal row is also said
        // when the window loads the station's settings)
        ASSERT_EQ(screen.messages().size(), before + (c.fiscalStored ? 1 : 2));
        EXPECT_EQ(screen.messages().back().message.caption, c.caption);
        // The message carries the database's own error text, and the armed fault reports it as a
        // full disk.
        EXPECT_NE(screen.messages().back().message.text.find("database or disk is full"), std::string::npos)
            << screen.messages().back().message.text;
        EXPECT_EQ(company().NOMBRE.str(), "Inversiones Telmaris");
        EXPECT_EQ(fiscal().NROCOLUMNAS, 48);
        EXPECT_EQ(key("Sistemas", "Estacion"), "CAJA7");
    }
}

// The fiscal printer's network address holds an address of 15 characters (192.168.100.250) and its
// port five digits, shown and saved whole; a longer value, typed or found in the file, is refused
// with its field named and nothing saved, never cut to what the field holds. A port is a number
// from 1 to 65535: anything else is refused the same way; a blank port stays allowed.
TEST_F(StationTest, TheFiscalPrintersAddressAndPortAreKeptWholeAndALongerValueIsRefused) {
    // The address and port are seeded at their full field sizes, 15 and 5 characters. They are
    // checked to show and save unchanged before any refusal is tried.
    seedCompany();
    stationSetUp();
    put("ipAddressFiscal", "192.168.100.250");
    put("portFiscal", "10001");
    screen.press("?TAB8")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(shown(w, "?LOC:IPADDRESS"), "192.168.100.250");
            EXPECT_EQ(shown(w, "?LOC:PORT"), "10001");
        })
        .press("?OK");
    calvento::UpdateParaEstacion();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(key("Sistemas", "ipAddressFiscal"), "192.168.100.250");
    EXPECT_EQ(key("Sistemas", "portFiscal"), "10001");

    struct Case {
        const char* entry;
        const char* typed;  // nullptr: the value the file holds
        const char* message;
    };
    // A port longer than five characters gets the length message before its value is checked. So
    // "100010" is a length error, while "65536" and "99999" fail the 1 to 65535 range.
    const char* const LongAddress = "La dirección ip de la impresora fiscal tiene más de 15 caracteres.";
    const char* const LongPort = "El puerto de la impresora fiscal tiene más de 5 caracteres.";
    const char* const NoPort = "El puerto de la impresora fiscal no es un número entre 1 y 65535.";
    // "9l00", "-100" and "91 0" are not plain digits, "0" and "00000" are below 1, and "65536" and
    // "99999" are above 65535. Each gets the same range message.
    const Case cases[] = {
        {"?LOC:IPADDRESS", "192.168.100.2500", LongAddress},
        {"?LOC:PORT", "100010", LongPort},
        {"?LOC:PORT", "9l00", NoPort},
        {"?LOC:PORT", "-100", NoPort},
        {"?LOC:PORT", "91 0", NoPort},
        {"?LOC:PORT", "0", NoPort},
        {"?LOC:PORT", "00000", NoPort},
        {"?LOC:PORT", "65536", NoPort},
        {"?LOC:PORT", "99999", NoPort},
        {"?LOC:IPADDRESS", nullptr, LongAddress},  // last: the address stays in the file
    };
    put("ipAddressFiscal", "192.168.100.250");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + (c.typed ? c.typed : "(the file's)"));
        // The last case stores a 24-character address in the file and types nothing, so the
        // refusal comes from the loaded value alone.
        if (!c.typed) put("ipAddressFiscal", "fe80::1ff:fe23:4567:890a");
        // Read before the window runs. The check after it proves the stored address was neither
        // overwritten nor cut to 15 characters.
        const std::string stored = key("Sistemas", "ipAddressFiscal");
        const std::size_t before = screen.messages().size();
        // CAJA7 is typed in every case, so a save that got past the refusal would change Estacion
        // from CAJA1.
        screen.type("?DCT:ESTACION", "CAJA7").press("?TAB8");
        if (c.typed) screen.type(c.entry, c.typed);
        screen.press("?OK")
            .inspect([&](ui::Window& w) {
                EXPECT_EQ(w.focus(), w.feq(c.entry));
                EXPECT_EQ(shown(w, c.entry), c.typed ? c.typed : stored) << "shown whole";
            })
            .press("?CANCEL");
        calvento::UpdateParaEstacion();
        ASSERT_EQ(screen.messages().size(), before + 1);
        EXPECT_EQ(screen.messages().back().message.text, c.message);
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje de Advertencia");
        EXPECT_EQ(key("Sistemas", "ipAddressFiscal"), stored) << "nothing saved, nothing cut";
        EXPECT_EQ(key("Sistemas", "portFiscal"), "10001");
        EXPECT_EQ(key("Sistemas", "Estacion"), "CAJA1");
    }

    // the ends of the range are taken, and so is a blank port
    put("ipAddressFiscal", "192.168.100.250");
    // "1" and "65535" are the range bounds, and an empty port is saved as an empty key, not
    // refused and not given a default.
    for (const char* port : {"1", "65535", ""}) {
        SCOPED_TRACE(port);
        const std::size_t before = screen.messages().size();
        screen.press("?TAB8").type("?LOC:PORT", port).press("?OK");
        calvento::UpdateParaEstacion();
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
        EXPECT_EQ(screen.messages().size(), before);
        EXPECT_EQ(key("Sistemas", "portFiscal"), port);
    }
}

}  // namespace
