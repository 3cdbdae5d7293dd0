// The writers of zones (tag 01), sellers (tag 02) and departments (tag 04): each line is one record
// with its code and its name.
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Inventory.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/data/Dictionary.h"

namespace sefrandel {

void ImportaZonas(ImportRun& run) {
    const LineReader in(run.TEXTO());
    run.report.read(kind::Zonas);
    showProgress(texts::ImportingZones, in.columns(19, 58));
    data::file(Zonas).clear();
    auto& ZON = data::record(Zonas);
    ZON.CODZON.setRaw(in.text(4, 7));
    ZON.NOMBRE.setRaw(in.text(19, 58));
    run.account(kind::Zonas, addRecord(data::Access(Zonas)));
}

void ImportaVendedores(ImportRun& run) {
    const LineReader in(run.TEXTO());
    run.report.read(kind::Vendedores);
    showProgress(texts::ImportingSellers, in.columns(19, 58));
    data::file(Vendedores).clear();
    auto& VEN = data::record(Vendedores);
    VEN.CODVEN.setRaw(in.text(4, 18));
    VEN.NOMBRE.setRaw(in.text(19, 58));
    run.account(kind::Vendedores, addRecord(data::Access(Vendedores)));
}

void ImportaDepartamentos(ImportRun& run) {
    const LineReader in(run.TEXTO());
    run.report.read(kind::Departamentos);
    showProgress(texts::ImportingDepartments, in.columns(19, 58));
    data::file(DepartML).clear();
    auto& DEP = data::record(DepartML);
    DEP.CODIGO.setRaw(in.text(4, 9));
    DEP.NOMBRE.setRaw(in.text(19, 58));
    const WriteResult added = addRecord(data::Access(DepartML));
    run.account(kind::Departamentos, added);
    if (run.cataloguesRead && (added || added.why == NotWritten::Present))
        run.departments.insert(std::string(DEP.CODIGO.raw()));
}

}  // namespace sefrandel
