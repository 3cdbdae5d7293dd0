// The workstation's keys of Telmaris.ini loaded into the globals and saved back: defaults of a
// missing file, widths, the electronic-invoice switch, the fiscal-printer row and the round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

#include "admin/parameters/WorkstationSettings.h"
#include "platform/core/Profile.h"
#include "tests/admin/shell/ShellFixture.h"

using common::DCT;
using common::GLO;

namespace {

using Settings = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// Writes one key of the settings file and fails the test if the write fails.
void put(const std::filesystem::path& file, const char* section, const char* key, const char* value) {
    ASSERT_TRUE(core::putProfile(file, section, key, value));
}

// The key=value lines of the file.
int keysIn(const std::filesystem::path& file) {
    // Counts every line that contains '='. Section headers have none, so the count is the number
    // of keys written.
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find('=') != std::string::npos) ++n;
    return n;
}

TEST_F(Settings, WithNoFileTextsAreBlankNumbersZeroAndTheFiscalRowIsStillRead) {
    seedCompany();
    // A ConfigFiscal row with code "1" exists after seedCompany. It is given 40 columns and baud
    // setting 3 so the read can be checked against them.
    data::Access(ConfigFiscal).Open();
    data::Access(ConfigFiscal).PrepareUse();
    data::record(ConfigFiscal).CODIGO = "1";
    ASSERT_EQ(data::Access(ConfigFiscal).FetchQuiet("KEYCFI01"), 0);
    data::record(ConfigFiscal).NROCOLUMNAS = 40;
    data::record(ConfigFiscal).BAUDIOS = 3;
    ASSERT_EQ(data::file(ConfigFiscal).put(), 0);
    data::Access(ConfigFiscal).Close();
    // A stale station name shows that the read overwrites the global even when no file exists.
    DCT.ESTACION = "viejo";
    calvento::LeeIniEstacion();
    EXPECT_EQ(GLO.RUTAPROG.str(), folder().string());
    // A missing text key is stored as a single blank. str() trims it to "", and the raw bytes keep
    // the " ".
    EXPECT_EQ(DCT.ESTACION.str(), "") << "a missing key reads as one blank";
    EXPECT_EQ(std::string(DCT.ESTACION.bytes), " ");
    EXPECT_EQ(GLO.IMPFISCAL, 0);
    EXPECT_EQ(GLO.IMPELECTRONICA, 0);
    EXPECT_EQ(DCT.FECHAAUTORIZA, 0);
    // The fiscal globals come from the ConfigFiscal row, whether or not the file exists.
    EXPECT_EQ(DCT.NROCOLUMNAS, 40);
    EXPECT_EQ(DCT.BAUDIOS, 3);
    EXPECT_TRUE(screen.messages().empty());
}

TEST_F(Settings, AnUnreadableFiscalRowIsReportedAndKeepsTheFiscalGlobals) {
    // Without seedCompany there is no fiscal row. The read reports this and leaves the stale 33 in
    // place.
    DCT.NROCOLUMNAS = 33;
    calvento::LeeIniEstacion();
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Error leyendo configuración fiscal..Error: El registro no se encuentra");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Error");
    EXPECT_EQ(DCT.NROCOLUMNAS, 33);
}

TEST_F(Settings, AStationThatIssuesElectronicInvoicesHasNoFiscalPrinter) {
    seedCompany();
    // Impfiscal 1 together with Activa 1 loads as IMPELECTRONICA 1 and IMPFISCAL 0.
    put(settingsFile(), "Sistemas", "Impfiscal", "1");
    put(settingsFile(), "Factura Electronica", "Activa", "1");
    calvento::LeeIniEstacion();
    EXPECT_EQ(GLO.IMPELECTRONICA, 1);
    EXPECT_EQ(GLO.IMPFISCAL, 0);
    EXPECT_EQ(core::getProfile(settingsFile(), "Sistemas", "Impfiscal"), "1") << "the file keeps it until a save";
    // Saving writes the cleared 0 back over the file's 1.
    EXPECT_TRUE(calvento::GrabaIniEstacion());
    EXPECT_EQ(core::getProfile(settingsFile(), "Sistemas", "Impfiscal"), "0");
}

TEST_F(Settings, ValuesLongerThanTheirGlobalsAreCut) {
    seedCompany();
    put(settingsFile(), "Sistemas", "Estacion", "ABCDEFGHIJ");
    put(settingsFile(), "Sistemas", "Sucursal", "12345");
    put(settingsFile(), "Sistemas", "StringGaveta", "111111111111");
    put(settingsFile(), "Sistemas", "Copias", "abc");
    calvento::LeeIniEstacion();
    // Each value is cut to its global's width: 10 characters become 6, 5 become 3 and 12 become
    // 10.
    EXPECT_EQ(DCT.ESTACION.str(), "ABCDEF");
    EXPECT_EQ(DCT.SUCURSAL.str(), "123");
    EXPECT_EQ(DCT.STRINGAVETA.str(), "1111111111");
    EXPECT_EQ(GLO.COPIAS, 0) << "text that is no number reads as 0";
}

TEST_F(Settings, LoadSaveAndLoadAgainKeepsEveryValueAndWritesEachKeyOnce) {
    seedCompany();
    // The values are set so that the save must write each one back unchanged.
    const std::vector<std::pair<const char*, const char*>> values = {
        {"Gaveta", "1"},          {"Copias", "3"},         {"PuertoFiscal", "COM2"},  {"Visor", "1"},
        {"PuertoVisor", "3"},     {"ivafiscal", "16"},     {"Estacion", "CAJA1"},     {"Sucursal", "02"},
        {"MsgVisorL1", "Bienvenido"}, {"FechaAutoriza", "80000"}, {"usane", "1"},     {"factura", "R\\fac.frb"},
        {"factura2", "R\\fac2.frb"}, {"nefac", "R\\ne.frb"}, {"impfactura", "Epson"}, {"impfacPuerto", "LPT1"},
        {"IMPNDCXPCopia", "2"},   {"imppropagoPapel", "Carta"}, {"RptCierreD", "R\\cierre.frb"}, {"AF12", "P-100"},
    };
    for (const auto& [k, v] : values) put(settingsFile(), "Sistemas", k, v);
    put(settingsFile(), "Sistemas", "Reportes", "R");
    calvento::LeeIniEstacion();
    EXPECT_EQ(DCT.FECHAAUTORIZA, 80000);
    EXPECT_EQ(DCT.AF12.str(), "P-100");
    EXPECT_EQ(DCT.IMPNDCXPCOPIA.str(), "2");
    // The globals are copied before the save so that they can be compared after a full reset and
    // reload.
    const common::Dct before = DCT;
    const common::Glo beforeGlo = GLO;

    ASSERT_TRUE(calvento::GrabaIniEstacion());
    for (const auto& [k, v] : values) EXPECT_EQ(core::getProfile(settingsFile(), "Sistemas", k), v) << k;
    // Saving also rebuilds DCT.COLAFORMATOS from the format keys.
    EXPECT_EQ(DCT.COLAFORMATOS.size(), 2u) << "saving rebuilds the formats queue (fac.frb, ne.frb)";

    // After the reset, everything read again must come from the saved file.
    common::resetGlobals();
    calvento::LeeIniEstacion();
    // The comparison uses raw bytes so that the padding of the fixed-width field is checked too.
    EXPECT_EQ(std::memcmp(&DCT.ESTACION, &before.ESTACION, sizeof DCT.ESTACION), 0);
    EXPECT_EQ(DCT.FACTURA2.str(), before.FACTURA2.str());
    EXPECT_EQ(DCT.FORMATOPRGPAGOSPAPEL.str(), before.FORMATOPRGPAGOSPAPEL.str());
    EXPECT_EQ(GLO.PUERTOFISCAL.str(), beforeGlo.PUERTOFISCAL.str());
    EXPECT_EQ(GLO.VISOR, beforeGlo.VISOR);
    EXPECT_EQ(DCT.USANE, before.USANE);
}

TEST_F(Settings, ASaveWritesTheTwoHundredAndFourteenStationKeys) {
    seedCompany();
    calvento::LeeIniEstacion();
    ASSERT_TRUE(calvento::GrabaIniEstacion());
    // Each saved key is one line with '=': the 213 Sistemas keys plus Activa.
    EXPECT_EQ(keysIn(settingsFile()), 214);
    // The fourth argument is returned when the key is absent, so "-" separates a missing key from
    // a blank one.
    EXPECT_EQ(core::getProfile(settingsFile(), "Sistemas", "RutaDatos", "-"), "-") << "never written";
    EXPECT_EQ(core::getProfile(settingsFile(), "Sistemas", "Reportes", "-"), "-");
}

// The keys of the file by section, as they were written.
std::map<std::string, std::vector<std::string>> keysBySection(const std::filesystem::path& file) {
    // Keys found before any header are filed under the section "".
    std::ifstream in(file);
    std::map<std::string, std::vector<std::string>> out;
    std::string line, section;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF lines so that key and section names compare cleanly.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The section name is the text between '[' and the first ']'. Any other line with '=' adds
        // the text before its first '=' as a key.
        if (!line.empty() && line.front() == '[') section = line.substr(1, line.find(']') - 1);
        else if (line.find('=') != std::string::npos) out[section].push_back(line.substr(0, line.find('=')));
    }
    return out;
}

// Every key a save writes, by its name, section and place in the order of the station keys'
// table: a misspelt, missing or misplaced key, or Activa written anywhere but "Factura Electronica",
// fails here. The list is the table's, kept here beside the code rather than taken from it.
TEST_F(Settings, ASaveWritesEachStationKeyByItsNameInItsSectionAndOrder) {
    std::vector<std::string> sistemas = {
        "Impfiscal", "Gaveta", "Copias", "PuertoFiscal", "PuertoGaveta", "Visor", "PuertoVisor", "termicafiscal",
        "ivafiscal", "chequefactura", "Estacion", "Sucursal", "StringGaveta", "MsgVisorL1", "MsgVisorL2",
        "VisorComaPunto", "NroAutoriza", "FechaAutoriza", "NroPtoEmision",
        // the formats
        "factura", "factura2", "usane", "nefac", "ajustesinventario", "cargosalinventario", "compra",
        "descargosdelinventario", "devolucioncompra", "devolucionfactura", "notaentregaprecios", "notaentrega",
        "notaentregacompra", "ordendecompra", "pedidosdecliente", "presupuesto", "trasladosentredepositos",
        "edocuentacxc", "edocuentacxp", "giros", "nc", "nd", "recibonc", "recibodecaja", "solicitud",
        "devolucionneventas", "devolucionnecompras", "ndcxp", "retfuentecom", "facturaespera", "propago", "procobro",
        "proretimp", "RptCierreD",
        // the printers, each with its port, copies and paper
        "impfactura", "impfacPuerto", "impfacCopia", "impfacPapel",
        "impfactura2", "impfacPuerto2", "impfacCopia2", "impfacPapel2",
        "impajustesinventario", "impajustesinventarioPuerto", "impajustesinventarioCopia", "impajustesinventarioPapel",
        "impcargosalinventario", "impcargosalinventarioPuerto", "impcargosalinventarioCopia",
        "impcargosalinventarioPapel",
        "impcompra", "impcompraPuerto", "impcompraCopia", "impcompraPapel",
        "impdescargosdelinventario", "impdescargosdelinventarioPuerto", "impdescargosdelinventarioCopia",
        "impdescargosdelinventarioPapel",
        "impdevolucioncompra", "impdevolucioncompraPuerto", "impdevolucioncompraCopia", "impdevolucioncompraPapel",
        "impdevolucionfactura", "impdevolucionfacturaPuerto", "impdevolucionfacturaCopia",
        "impdevolucionfacturaPapel",
        "impnotaentregaprecios", "impnotaentregapreciosPuerto", "impnotaentregapreciosCopia",
        "impnotaentregapreciosPapel",
        "impnotaentrega", "impnotaentregaPuerto", "impnotaentregaCopia", "impnotaentregaPapel",
        "impnotaentregacompra", "impnotaentregacompraPuerto", "impnotaentregacompraCopia", "impnotaentregacompraPapel",
        "impordendecompra", "impordendecompraPuerto", "impordendecompraCopia", "impordendecompraPapel",
        "imppedidosdecliente", "imppedidosdeclientePuerto", "imppedidosdeclienteCopia", "imppedidosdeclientePapel",
        "imppresupuesto", "imppresupuestoPuerto", "imppresupuestoCopia", "imppresupuestoPapel",
        "imptrasladosentredepositos", "imptrasladosentredepositosPuerto", "imptrasladosentredepositosCopia",
        "imptrasladosentredepositosPapel",
        "impedocuentacxc", "impedocuentacxcPuerto", "impedocuentacxcCopia", "impedocuentacxcPapel",
        "impedocuentacxp", "impedocuentacxpPuerto", "impedocuentacxpCopia", "impedocuentacxpPapel",
        "impgiros", "impgirosPuerto", "impgirosCopia", "impgirosPapel",
        "impnc", "impncPuerto", "impncCopia", "impncPapel",
        "impnd", "impndPuerto", "impndCopia", "impndPapel",
        "imprecibonc", "impreciboncPuerto", "impreciboncCopia", "impreciboncPapel",
        "imprecibodecaja", "imprecibodecajaPuerto", "imprecibodecajaCopia", "imprecibodecajaPapel",
        "impsolicitud", "impsolicitudPuerto", "impsolicitudCopia", "impsolicitudPapel",
        "impchequecobro", "impchequecobroPuerto", "impchequecobroCopia", "impchequecobroPapel",
        "impchequepago", "impchequepagoPuerto", "impchequepagoCopia", "impchequepagoPapel",
        "impdevolucionneventas", "impdevolucionneventasPuerto", "impdevolucionneventasCopia",
        "impdevolucionneventasPapel",
        "impdevolucionnecompras", "impdevolucionnecomprasPuerto", "impdevolucionnecomprasCopia",
        "impdevolucionnecomprasPapel",
        "IMPNDCXP", "IMPNDCXPPuerto", "IMPNDCXPCopia", "IMPNDCXPPapel",
        "impnefac", "impnefacPuerto", "impnefacCopia", "impnefacPapel",
        "impcombandp", "impcombandpPuerto", "impcombandpCopia", "impcombandpPapel",
        "impcombannd", "impcombanndPuerto", "impcombanndCopia", "impcombanndPapel",
        "impcombannc", "impcombanncPuerto", "impcombanncCopia", "impcombanncPapel",
        "impretfuentecom", "impretfuentecomPuerto", "impretfuentecomCopia", "impretfuentecomPapel",
        "impfacturaespera", "impfacturaesperaPuerto", "impfacturaesperaCopia", "impfacturaesperaPapel",
        "imppropago", "imppropagoPuerto", "imppropagoCopia", "imppropagoPapel",
        "impprocobro", "impprocobroPuerto", "impprocobroCopia", "impprocobroPapel",
        "impproretimp", "impproretimpPuerto", "impproretimpCopia", "impproretimpPapel",
        // the programmed function keys
        "AF1", "AF2", "AF3", "AF4", "AF5", "AF6", "AF7", "AF8", "AF9", "AF10", "AF11", "AF12"};
    // The list itself is checked first, so that a count error in it is not taken for a save error.
    ASSERT_EQ(213u, sistemas.size()) << "with Activa, the 214 keys of a save";
    seedCompany();
    calvento::LeeIniEstacion();
    ASSERT_TRUE(calvento::GrabaIniEstacion());
    auto written = keysBySection(settingsFile());
    const auto& got = written["Sistemas"];
    for (std::size_t i = 0; i < std::max(sistemas.size(), got.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < sistemas.size() ? sistemas[i] : "<none>") << "key " << i + 1;
    EXPECT_EQ((std::vector<std::string>{"Activa"}), written["Factura Electronica"]);
    // Exactly two sections are allowed, which also rules out keys written before any header.
    EXPECT_EQ(2u, written.size()) << "no other section";
}

}  // namespace
