// The writers of customers (tag 10) and suppliers (tag 11). Empty fields take their defaults
// ("Sin definir" for an address, phone or tax id); a party without a name is left out. With the
// payees option every supplier is also added to Beneficiarios under its name and tax id.
#include "common/Globals.h"
#include "dictionary/Banks.h"
#include "dictionary/Parties.h"
#include "importer/Globals.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/data/Dictionary.h"

namespace sefrandel {
namespace {

// The text of the columns, or `def` when they are blank.
std::string orDefault(const LineReader& in, int from, int to, std::string_view def) {
    std::string s = in.text(from, to);
    return s.empty() ? std::string(def) : s;
}

}  // namespace

void ImportaClientes(ImportRun& run) {
    LineReader in(run.TEXTO());
    run.report.read(kind::Clientes);
    showProgress(texts::ImportingCustomers, in.columns(19, 58));
    common::GLO.MENSAJE3 = "";
    data::file(ProCliML).clear();
    auto& PRO = data::record(ProCliML);
    PRO.TIPREG = 1;
    PRO.CODIGO.setRaw(in.text(4, 18));
    PRO.NOMBRE.setRaw(in.text(19, 58));
    PRO.CODZON.setRaw(orDefault(in, 59, 62, texts::DefaultZone));
    PRO.CODVEN.setRaw(orDefault(in, 69, 78, texts::DefaultSeller));
    PRO.DIRECC1.setRaw(orDefault(in, 79, 118, texts::NotDefined));
    PRO.DIRECC2.setRaw(in.text(119, 158));
    PRO.NUMTEL.setRaw(orDefault(in, 159, 188, texts::NotDefined));
    PRO.RIF.setRaw(orDefault(in, 189, 203, texts::NotDefined));
    PRO.NIT.setRaw(orDefault(in, 204, 218, texts::NotDefined));
    PRO.PRECIO = static_cast<std::uint8_t>(in.number(228, 228));
    PRO.DIASCRE = static_cast<std::int32_t>(in.number(237, 238));
    PRO.TIPOCLI = std::string(texts::Contribuyente);
    // Credit only with credit days: without them the limit's columns are not read at all.
    if (PRO.DIASCRE == 0) {
        PRO.PERCREDITO = 0;
        PRO.LIMITECRE = 0;
    } else {
        PRO.PERCREDITO = 1;
        in.amountInto(PRO.LIMITECRE, 240, 253);
    }
    if (!in.valid()) return run.invalid(kind::Clientes, in);
    if (PRO.NOMBRE.empty()) return run.skipped(kind::Clientes, "el cliente no tiene nombre");
    const WriteResult added = addRecord(data::Access(ProCliML));
    run.account(kind::Clientes, added);
    if (added) rememberParty(run);
}

void ImportaProveedores(ImportRun& run) {
    LineReader in(run.TEXTO());
    run.report.read(kind::Proveedores);
    showProgress(texts::ImportingSuppliers, in.columns(19, 58));
    common::GLO.MENSAJE3 = "";
    data::file(ProCliML).clear();
    auto& PRO = data::record(ProCliML);
    PRO.TIPREG = 0;
    PRO.CODIGO.setRaw(in.text(4, 18));
    PRO.NOMBRE.setRaw(in.text(19, 58));
    PRO.DIRECC1.setRaw(orDefault(in, 59, 98, texts::NotDefined));
    PRO.DIRECC2.setRaw(in.text(99, 138));
    PRO.NUMTEL.setRaw(orDefault(in, 139, 168, texts::NotDefined));
    PRO.REPRESEN.setRaw(in.text(169, 208));
    PRO.RIF.setRaw(orDefault(in, 209, 223, texts::NotDefined));
    PRO.NIT.setRaw(orDefault(in, 224, 238, texts::NotDefined));
    if (PRO.NOMBRE.empty()) return run.skipped(kind::Proveedores, "el proveedor no tiene nombre");
    PRO.TIPOPROVEEDOR = 0;
    PRO.TIPOPRO = std::string(texts::Nacional);
    const WriteResult added = addRecord(data::Access(ProCliML));
    run.account(kind::Proveedores, added);
    if (added) rememberParty(run);

    // One payee per name: a second supplier of the same name finds its payee there already.
    if (GLO.IMPORTARPROVEEBNENEFI != 1) return;
    run.report.read(kind::Beneficiarios);
    data::file(Beneficiarios).clear();
    auto& BEN = data::record(Beneficiarios);
    BEN.NOMBRE.setRaw(PRO.NOMBRE.raw());
    BEN.CODBEN.setRaw(PRO.RIF.raw());
    run.account(kind::Beneficiarios, addRecord(data::Access(Beneficiarios)));
}

}  // namespace sefrandel
