// The writers of products (tag 07), their stock (tag 08) and their serial numbers (tag 09). A
// product needs its department to be imported before it; its group is added when missing; the
// margins of its three prices follow from its average cost. Stock adds to a product that does not
// use serials; a serialised product's stock comes from its serials after the import.
#include "common/Globals.h"
#include "dictionary/Inventory.h"
#include "importer/ImportHistory.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"

namespace sefrandel {
namespace {

// The margin of a price over the average cost: 100 - cost x 100 / price; 0 for a price of 0; 100
// when there is no average cost; never below 0.
core::Decimal margin(const core::Decimal& cost, const core::Decimal& price) {
    core::Decimal m = 100;
    if (!cost.isZero()) m = price.isZero() ? core::Decimal() : core::Decimal(100) - (cost * 100).divide(price, 6);
    if (m.sign() < 0) m = core::Decimal();
    return m;
}

// Reads the product of columns 4-18 into the InventML buffer.
Found fetchProduct(const LineReader& in, std::string& why) {
    data::file(InventML).clear();
    data::record(InventML).CODPRO.setRaw(in.text(4, 18));
    return fetchRecord(data::Access(InventML), "KEYINV01", why);
}

std::string shownText(std::string_view cp1252) { return "«" + core::toUtf8(cp1252) + "»"; }

}  // namespace

void ImportaInventario(ImportRun& run) {
    LineReader in(run.TEXTO());
    run.report.read(kind::Productos);
    showProgress(texts::ImportingProducts, in.columns(19, 58));
    data::file(InventML).clear();
    auto& INV = data::record(InventML);
    INV.CODPRO.setRaw(in.text(4, 18));
    INV.DESCRIP1.setRaw(in.text(19, 58));
    INV.DESCRIP2.setRaw(in.text(59, 98));
    INV.DESCRIP3.setRaw(in.text(99, 138));
    INV.UNIDAD.setRaw(in.text(139, 141));
    INV.CODIGO.setRaw(in.text(144, 149));
    INV.CODREF.setRaw(in.text(154, 168));
    INV.GRUPOINV.setRaw(in.text(169, 187));
    INV.TIPPRO = in.columns(189, 189) == "I" ? 1 : 0;
    INV.USASERIAL = in.columns(196, 197) == "Si" ? 1 : 0;
    in.amountInto(INV.IMPPOR, 211, 224);
    in.amountInto(INV.COSTOACT, 226, 239);
    in.amountInto(INV.COSTOPRO, 241, 254);
    in.amountInto(INV.COSTOANT, 256, 269);
    in.amountInto(INV.PRECIO1, 271, 284);
    in.amountInto(INV.PRECIO2, 286, 299);
    in.amountInto(INV.PRECIO3, 301, 314);
    if (!in.valid()) return run.invalid(kind::Productos, in);

    // The margins follow from the line alone: a margin its field cannot hold refuses the line
    // before anything of it is written.
    const core::Decimal cost = INV.COSTOPRO.get();
    struct Margin {
        data::Dec<7, 2>& field;
        core::Decimal price;
    };
    const Margin margins[] = {{INV.UTILPRECIO1, INV.PRECIO1.get()},
                              {INV.UTILPRECIO2, INV.PRECIO2.get()},
                              {INV.UTILPRECIO3, INV.PRECIO3.get()}};
    for (int i = 0; i < 3; ++i) {
        const core::Decimal m = margin(cost, margins[i].price);
        if (!m.toPacked(margins[i].field.bytes, 7, 2)) {
            return run.report.notWritten(kind::Productos, NotWritten::Invalid, run.where(),
                                         "el margen del precio " + std::to_string(i + 1) + " (" + m.toString(2) +
                                             ") no cabe en su campo",
                                         run.TEX.raw());
        }
    }

    // The department must be there already.
    if (INV.CODIGO.empty()) return run.skipped(kind::Productos, "el producto no tiene departamento");
    std::string why;
    const Found department = departmentExists(run, INV.CODIGO.raw(), why);
    if (department == Found::Failed) return run.failed(kind::Productos, why);
    if (department == Found::No)
        return run.skipped(kind::Productos, "el departamento " + shownText(INV.CODIGO.raw()) + " no existe");

    // A product without a group belongs to the single group, which is not a row of Grupos.
    const Found group = INV.GRUPOINV.empty() ? Found::Yes : groupExists(run, INV.GRUPOINV.raw(), why);
    if (group == Found::Failed) return run.failed(kind::Productos, why);
    if (INV.GRUPOINV.empty()) {
        INV.GRUPOINV = std::string(texts::SingleGroup);
    } else if (group == Found::No) {
        run.report.read(kind::Grupos);
        data::file(Grupos).clear();
        data::record(Grupos).GRUPOINV.setRaw(INV.GRUPOINV.raw());
        const WriteResult added = addRecord(data::Access(Grupos));
        run.account(kind::Grupos, added);
        if (added || added.why == NotWritten::Present) run.groups.insert(std::string(INV.GRUPOINV.raw()));
    }

    INV.TIPINV = 0;
    if (INV.EXENTO == 1) INV.IMPPOR = 0;
    const WriteResult added = addRecord(data::Access(InventML));
    run.account(kind::Productos, added);
    if (added) run.products[std::string(INV.CODPRO.raw())] = keep(data::file(InventML));
}

void ImportaExistencias(ImportRun& run) {
    LineReader in(run.TEXTO());
    run.report.read(kind::Existencias);
    showProgress(texts::ImportingStock, in.columns(4, 18));
    const core::Decimal quantity = in.amount(73, 86);
    if (!in.valid()) return run.invalid(kind::Existencias, in);
    // A product the run added or wrote is taken from its copy instead of being read again; when
    // another station changed it since, it is read again and the line applied to what it holds.
    const auto kept = run.products.find(in.text(4, 18));
    bool fromCopy = kept != run.products.end();
    for (;;) {
        std::string why;
        if (fromCopy) {
            data::file(InventML).setCurrent(kept->second.image.data(), kept->second.rowid);
        } else if (const Found product = fetchProduct(in, why); product == Found::Failed) {
            return run.failed(kind::Existencias, why);
        } else if (product == Found::No) {
            return run.skipped(kind::Existencias, "el producto " + shownText(in.text(4, 18)) + " no existe");
        }
        auto& INV = data::record(InventML);
        if (INV.USASERIAL != 0)
            return run.skipped(kind::Existencias, "el producto usa seriales: su existencia sale de sus seriales");
        if (!addAmount(INV.EXISTENCIA, quantity)) {
            return run.report.notWritten(kind::Existencias, NotWritten::Invalid, run.where(),
                                         "la existencia resultante no cabe en el campo", run.TEX.raw());
        }
        const WriteResult put = putRecord(data::Access(InventML));
        if (!put && fromCopy && put.code == core::RecordChangedErr) {
            run.products.erase(kept);
            fromCopy = false;
            continue;
        }
        if (put) run.products[std::string(INV.CODPRO.raw())] = keep(data::file(InventML));
        return run.account(kind::Existencias, put, stockLineFingerprint(run.TEX.raw()));
    }
}

namespace {

// Reads the codes of a whole catalogue table into `into`; false, with the reason, when the
// database did not answer.
template <class Rec, class Field>
bool readCodes(const data::Table<Rec>& table, Field Rec::*field, std::unordered_set<std::string>& into,
               std::string& why) {
    data::Access(table).PrepareUse(data::UseTypeUses);
    data::File& f = data::file(table);
    f.set(-1);
    while (f.next() == 0) into.insert(std::string((data::record(table).*field).raw()));
    if (f.errorCode() == core::RecordNotAvailErr || f.errorCode() == core::NoRecErr) return true;
    noteFailure(f.errorCode());
    why = core::errorText(f.errorCode()) + ": " + f.errorText();
    return false;
}

bool readCatalogues(ImportRun& run, std::string& why) {
    if (run.cataloguesRead) return true;
    run.departments.clear();
    run.groups.clear();
    if (!readCodes(DepartML, &DepartML_Record::CODIGO, run.departments, why) ||
        !readCodes(Grupos, &Grupos_Record::GRUPOINV, run.groups, why))
        return false;
    run.cataloguesRead = true;
    return true;
}

}  // namespace

Found departmentExists(ImportRun& run, std::string_view code, std::string& why) {
    if (!readCatalogues(run, why)) return Found::Failed;
    return run.departments.count(std::string(code)) > 0 ? Found::Yes : Found::No;
}

Found groupExists(ImportRun& run, std::string_view name, std::string& why) {
    if (!readCatalogues(run, why)) return Found::Failed;
    return run.groups.count(std::string(name)) > 0 ? Found::Yes : Found::No;
}

std::uint64_t stockLineFingerprint(std::string_view raw) {
    return ImportHistory::fingerprint("existencia|" + std::string(raw));
}

void ImportaSeriales(ImportRun& run) {
    LineReader in(run.TEXTO());
    run.report.read(kind::Seriales);
    showProgress(texts::ImportingSerials, in.columns(4, 18));
    std::string why;
    const Found product = fetchProduct(in, why);
    if (product == Found::Failed) return run.failed(kind::Seriales, why);
    if (product == Found::No)
        return run.skipped(kind::Seriales, "el producto " + shownText(in.text(4, 18)) + " no existe");
    auto& INV = data::record(InventML);
    if (INV.USASERIAL != 1) return run.skipped(kind::Seriales, "el producto no usa seriales");
    // A serial without a number would never be counted into the product's stock.
    if (in.text(20, 32).empty()) {
        return run.report.notWritten(kind::Seriales, NotWritten::Invalid, run.where(),
                                     "serial vacío en las columnas 20-32", run.TEX.raw());
    }
    data::file(Seriales).clear();
    auto& SER = data::record(Seriales);
    SER.CODIGO = std::string(texts::SerialWarehouse);
    SER.CODPRO.setRaw(INV.CODPRO.raw());
    SER.SERIAL.setRaw(in.text(20, 32));
    run.account(kind::Seriales, addRecord(data::Access(Seriales)));
}

}  // namespace sefrandel
