// Loading and saving the workstation's keys of the settings file.
#include "admin/parameters/WorkstationSettings.h"

#include <cassert>
#include <filesystem>
#include <string>
#include <vector>

#include "admin/parameters/DocumentTypes.h"
#include "admin/parameters/FormatsQueue.h"
#include "admin/parameters/SettingSlots.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "platform/core/ErrorCodes.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;

namespace {

// Key pairs a key name of the settings file with the slot its value is read into and written from.
// Loading and saving walk the same Key lists, so a key added to a list is both read and written.
struct Key {
    const char* name;
    Slot slot;
};

// The keys of "Sistemas" from Gaveta to NroPtoEmision, in the order they are read and written.
std::vector<Key> stationKeys() {
    // Eighteen keys: the first nine go to GLO globals, the last nine to DCT globals.
    // GrabaIniEstacion writes exactly this list, so the count is part of StationKeysWritten.
    return {
        {"Gaveta", slot(GLO.GAVETA)},
        {"Copias", slot(GLO.COPIAS)},
        {"PuertoFiscal", slot(GLO.PUERTOFISCAL)},
        {"PuertoGaveta", slot(GLO.PUERTOGAVETA)},
        {"Visor", slot(GLO.VISOR)},
        {"PuertoVisor", slot(GLO.PUERTOVISOR)},
        {"termicafiscal", slot(GLO.TERMICAFISCAL)},
        {"ivafiscal", slot(GLO.IVAFISCAL)},
        {"chequefactura", slot(GLO.CHEQUEFACTURA)},
        {"Estacion", slot(DCT.ESTACION)},
        {"Sucursal", slot(DCT.SUCURSAL)},
        {"StringGaveta", slot(DCT.STRINGAVETA)},
        {"MsgVisorL1", slot(DCT.MSGVISORL1)},
        {"MsgVisorL2", slot(DCT.MSGVISORL2)},
        {"VisorComaPunto", slot(DCT.VISORCOMAPUNTO)},
        {"NroAutoriza", slot(DCT.NROAUTORIZA)},
        {"FechaAutoriza", slot(DCT.FECHAAUTORIZA)},
        {"NroPtoEmision", slot(DCT.NROPTOEMISION)},
    };
}

// The format keys in the order they are read: factura, usane and nefac first, RptCierreD and
// factura2 last.
std::vector<Key> formatKeysRead() {
    std::vector<Key> keys = {{"factura", slot(DCT.FACTURA)}, {"usane", slot(DCT.USANE)}, {"nefac", slot(DCT.NEFAC)}};
    // middleFormatKeys gives each key's name and a pointer to a DCT member, and DCT.*(f.global)
    // picks that member. The same middle run appears in formatKeysWritten, so both lists hold the
    // same keys.
    for (const auto& f : middleFormatKeys()) keys.push_back({f.key, slot(DCT.*(f.global))});
    keys.push_back({"RptCierreD", slot(DCT.RPTCIERREDIARIO)});
    keys.push_back({"factura2", slot(DCT.FACTURA2)});
    return keys;
}

// ... and the order they are written: factura, factura2, usane, nefac, then the others.
std::vector<Key> formatKeysWritten() {
    // These are the same keys as formatKeysRead, with only factura2 in another place. A key in one
    // list and not the other would be written but never read back, or read but never saved.
    std::vector<Key> keys = {{"factura", slot(DCT.FACTURA)},
                             {"factura2", slot(DCT.FACTURA2)},
                             {"usane", slot(DCT.USANE)},
                             {"nefac", slot(DCT.NEFAC)}};
    for (const auto& f : middleFormatKeys()) keys.push_back({f.key, slot(DCT.*(f.global))});
    keys.push_back({"RptCierreD", slot(DCT.RPTCIERREDIARIO)});
    return keys;
}

// The printer families in the order of the document types: device, port, copies, paper.
std::vector<Key> printerKeys() {
    // Each document type adds four keys, so the list is four times as long as documentTypes().
    std::vector<Key> keys;
    for (const auto& t : documentTypes()) {
        keys.push_back({t.printerKey, slot(DCT.*(t.printer))});
        keys.push_back({t.portKey, slot(DCT.*(t.port))});
        keys.push_back({t.copiesKey, slot(DCT.*(t.copies))});
        keys.push_back({t.paperKey, slot(DCT.*(t.paper))});
    }
    return keys;
}

// The twelve function keys AF1 to AF12, each with its own DCT global.
std::vector<Key> functionKeys() {
    return {{"AF1", slot(DCT.AF1)}, {"AF2", slot(DCT.AF2)},   {"AF3", slot(DCT.AF3)},   {"AF4", slot(DCT.AF4)},
            {"AF5", slot(DCT.AF5)}, {"AF6", slot(DCT.AF6)},   {"AF7", slot(DCT.AF7)},   {"AF8", slot(DCT.AF8)},
            {"AF9", slot(DCT.AF9)}, {"AF10", slot(DCT.AF10)}, {"AF11", slot(DCT.AF11)}, {"AF12", slot(DCT.AF12)}};
}

void read(const std::filesystem::path& file, const char* section, const Key& k,
          const char* def = common::MissingKey) {
    // When the key is missing, readSetting gives def, common::MissingKey unless the caller passes
    // another value, and the slot's set turns that into the global's value.
    k.slot.set(common::readSetting(file, section, k.name, def));
}

void readAll(const std::filesystem::path& file, const std::vector<Key>& keys) {
    for (const auto& k : keys) read(file, common::SectionSistemas, k);
}

// Copies the fiscal-printer configuration row "1" into the globals.
void readFiscalRow() {
    // The record buffer is cleared before the key is set, so no field of an earlier fetch survives
    // into the lookup of row "1".
    auto& access = data::Access(ConfigFiscal);
    auto& CFI = data::record(ConfigFiscal);
    access.Open();
    data::file(ConfigFiscal).clear();
    CFI.CODIGO = "1";
    const int found = access.FetchQuiet("KEYCFI01");
    if (found != core::Level::Benign) {
        int code = data::file(ConfigFiscal).errorCode();
        // When the lookup fails but the file reports no error, code 0 becomes NoRecErr, so the
        // message always names a reason.
        if (code == 0) code = core::NoRecErr;
        ui::error("Error leyendo configuración fiscal..Error: " + core::errorText(code));
    } else {
        copyFiscalGlobals(CFI);
    }
    // Close runs on both paths, so a failed lookup does not leave ConfigFiscal open.
    access.Close();
}

}  // namespace

void LeeIniEstacion() {
    GLO.RUTAPROG = std::filesystem::current_path().string();
    const auto file = common::settingsFile();
    const char* S = common::SectionSistemas;
    // The RutaDatos, Colombia, Reportes and Orlivo keys are read one by one. They are in no list,
    // which is why GrabaIniEstacion never writes them.
    read(file, S, {"RutaDatos", slot(GLO.RUTADATOS)});
    read(file, S, {"Colombia", slot(GLO.RUTACOLOMBIA)});
    read(file, S, {"Reportes", slot(GLO.RUTAREPORTES)});
    read(file, S, {"Orlivo", slot(DCT.SERVTO)});
    read(file, S, {"Impfiscal", slot(GLO.IMPFISCAL)});
    // The default "0" makes a missing Activa key mean that electronic invoicing is off.
    read(file, common::SectionFacturaElectronica, {common::key::Activa, slot(GLO.IMPELECTRONICA)}, "0");
    readAll(file, stationKeys());
    // A station that issues electronic invoices has no fiscal printer (the file keeps its value
    // until the next save).
    if (GLO.IMPELECTRONICA == 1) GLO.IMPFISCAL = 0;
    // The fiscal row is read after the IMPFISCAL override and before the format, printer and
    // function keys. Its failure only shows a message, and the loading of the other keys goes on.
    readFiscalRow();
    readAll(file, formatKeysRead());
    readAll(file, printerKeys());
    readAll(file, functionKeys());
}

void GrabaIniEstacion(common::SettingsWrite& keys) {
    // The formats queue is rebuilt from the globals before any key is taken.
    ArmaColaFormatos();
    const char* S = common::SectionSistemas;
    // added is used only by the assert. It is marked maybe_unused because the assert vanishes when
    // NDEBUG is defined.
    [[maybe_unused]] int added = 0;
    auto add = [&](const char* section, const Key& k) {
        keys.set(section, k.name, k.slot.get());
        ++added;
    };
    // IMPFISCAL is written as the globals now hold it. After LeeIniEstacion has cleared it for an
    // electronic station, this writes 0 over the file's value.
    add(S, {"Impfiscal", slot(GLO.IMPFISCAL)});
    add(common::SectionFacturaElectronica, {common::key::Activa, slot(GLO.IMPELECTRONICA)});
    for (const auto& k : stationKeys()) add(S, k);
    for (const auto& k : formatKeysWritten()) add(S, k);
    for (const auto& k : printerKeys()) add(S, k);
    for (const auto& k : functionKeys()) add(S, k);
    // The total is 2 single keys + 18 station keys + 12 function keys + the format and printer
    // keys, so those last two groups must add up to 214 − 32 = 182. Adding a key to any list means
    // changing StationKeysWritten too.
    assert(added == StationKeysWritten);
}

bool GrabaIniEstacion() {
    // All keys are gathered in one SettingsWrite and written by a single write() call, and its
    // failure is reported once.
    common::SettingsWrite keys(common::settingsFile());
    GrabaIniEstacion(keys);
    if (keys.write()) return true;
    reportSettingsNotWritten(keys);
    return false;
}

void copyFiscalGlobals(const ConfigFiscal_Record& CFI) {
    DCT.NROCOLUMNAS = CFI.NROCOLUMNAS;
    DCT.ESSERIAL = CFI.ESSERIAL;
    DCT.PUERTOSERIAL = CFI.PUERTOSERIAL;
    DCT.BAUDIOS = CFI.BAUDIOS;
    DCT.PARIDAD = CFI.PARIDAD;
    DCT.BITSPARADA = CFI.BITSPARADA;
    DCT.BITSDATOS = CFI.BITSDATOS;
    DCT.BITSGAVETA = CFI.BITSGAVETA;
    DCT.MODELOIMPFISCAL = CFI.MODELOIMPFISCAL;
}

void reportSettingsNotWritten(const common::SettingsWrite& keys) {
    ui::error("No se pudo grabar la configuración de la estación en el archivo " + keys.file().string() + ": " +
              keys.failure() + ".|No se guardó ningún cambio.");
}

}  // namespace calvento
