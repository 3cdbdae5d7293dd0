// What the writers of a legacy import share while it reads ADMIN.TXT: the line being read, the
// document counter that numbers the imported documents "IMP-1", "IMP-2" ... across receivables and
// payables, the account of the run and the record of what the imports committed. Each writer
// handles the line of its tag (Writers.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/data/File.h"

#include "importer/ImportLedger.h"
#include "importer/ImportReport.h"
#include "importer/LineFields.h"
#include "importer/LineFile.h"
#include "importer/TableWrites.h"

namespace sefrandel {

// The kinds of record the account of an import counts, in the order it lists them.
namespace kind {
inline constexpr std::string_view Zonas = "Zonas";
inline constexpr std::string_view Vendedores = "Vendedores";
inline constexpr std::string_view Departamentos = "Departamentos";
inline constexpr std::string_view Productos = "Productos";
inline constexpr std::string_view Grupos = "Grupos";
inline constexpr std::string_view Existencias = "Existencias";
inline constexpr std::string_view Seriales = "Seriales";
inline constexpr std::string_view Clientes = "Clientes";
inline constexpr std::string_view Proveedores = "Proveedores";
inline constexpr std::string_view Beneficiarios = "Beneficiarios";
inline constexpr std::string_view CxC = "Cuentas por cobrar";
inline constexpr std::string_view CxP = "Cuentas por pagar";
inline constexpr std::string_view Saldos = "Saldos de clientes y proveedores";
inline constexpr std::string_view Otras = "Líneas de otras secciones";
inline constexpr std::string_view Blancas = "Líneas en blanco";
inline constexpr std::string_view SerialesProcesados = "Seriales sumados a la existencia";
inline constexpr std::string_view ClientesRif = "Clientes con el RIF como código";
inline constexpr std::string_view ProveedoresRif = "Proveedores con el RIF como código";
}  // namespace kind

// A record as the run last wrote or read it, and its row: what a later line of the run changes
// without reading it again. The write back finds out when another station changed the record
// since (the row no longer holds this copy); the record is then read again.
struct KeptRecord {
    data::Bytes image;
    std::int64_t rowid = 0;
};
// The table's current record as a kept copy.
KeptRecord keep(const data::File& table);

// A party as its documents take it: its code as stored and what a document copies of it.
struct PartyCopy {
    std::string code, name, rif, nit, address;  // Windows-1252
    KeptRecord record;
};

// What a document added to its party's balance, written with the party's other moves when the
// batch that holds the document is committed.
struct BalanceMove {
    enum class To : std::uint8_t { Debit, Credit, Advances };
    To to;
    core::Decimal amount;
    std::int32_t issued;
    std::string control, where, line;
};
struct PartyBalance {
    std::uint8_t side = 0;
    std::string code;
    std::vector<BalanceMove> moves;
};

struct ImportRun {
    ImportRun(LineFile& file, ImportReport& report, ImportLedger& ledger) : TEX(file), report(report), ledger(ledger) {}

    LineFile& TEX;
    ImportReport& report;
    ImportLedger& ledger;
    std::int32_t CONTADOR = 0;  // the document counter
    // The highest "IMP-" number in the database when the import began; the documents of each batch
    // are numbered after it and after the highest number any import took (the ledger's, read
    // locked by the batch's first document, numberingHeld, until the batch ends).
    std::int32_t numberFloor = 0;
    bool numberingHeld = false;
    // The documents earlier imports added ("IMP-" numbers), by what tells them apart.
    std::unordered_map<std::uint64_t, std::string> imported;
    // Lines an earlier import of the same file imported, not imported again.
    std::uint64_t importedBefore = 0;
    // Why the import stopped before the end of the file (the database no longer answers), and the
    // lines it did not read.
    std::string stopped;
    long stoppedAfter = 0;
    std::uint64_t unread = 0;

    // What the import knows of the database while it reads the file, so that it does not ask it
    // again for every line: the departments and groups there (read once), the parties found or
    // added (by side and upper-cased code), and the balance moves of the batch under way. All of
    // it is forgotten when a batch is refused, as what the batch wrote is gone.
    bool cataloguesRead = false;
    std::unordered_set<std::string> departments, groups;
    std::unordered_map<std::string, PartyCopy> parties;
    std::map<std::string, PartyBalance> balances;
    // The products the run added or whose stock it wrote, by their code as stored.
    std::unordered_map<std::string, KeptRecord> products;
    void forget() {
        cataloguesRead = false;
        departments.clear();
        groups.clear();
        parties.clear();
        balances.clear();
        products.clear();
    }

    const std::string& TEXTO() const { return TEX.TEXTO(); }
    std::string where() const { return "línea " + std::to_string(TEX.lineNumber()); }

    // The outcome of a write, counted for `k` (and logged with the line when it was not written).
    void account(std::string_view k, const WriteResult& r, std::uint64_t fingerprint = 0) {
        if (r.written) report.written(k, where(), TEX.raw(), fingerprint);
        else report.notWritten(k, r.why, where(), r.reason, TEX.raw());
    }
    // A line the import leaves out, with the reason.
    void skipped(std::string_view k, std::string_view reason) {
        report.notWritten(k, NotWritten::Skipped, where(), reason, TEX.raw());
    }
    // A line a field of which does not read.
    void invalid(std::string_view k, const LineReader& in) {
        report.notWritten(k, NotWritten::Invalid, where(), in.problem(), TEX.raw());
    }
    // A line a read or write of which the database refused.
    void failed(std::string_view k, std::string_view reason) {
        report.notWritten(k, NotWritten::Database, where(), reason, TEX.raw());
    }
};

// The progress line of a writer: GLO:MENSAJE2 set to `text` followed by `raw` (Windows-1252 text
// of the line), and the wait window shown again.
void showProgress(std::string_view text, std::string_view raw = {});

}  // namespace sefrandel
