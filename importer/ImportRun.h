// What the writers of a legacy import share while it reads ADMIN.TXT: the line being read, the
// document counter that numbers the imported documents "IMP-1", "IMP-2" ... across receivables and
// payables, and the account of the run. Each writer handles the line of its tag (Writers.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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

struct ImportRun {
    ImportRun(LineFile& file, ImportReport& report) : TEX(file), report(report) {}

    LineFile& TEX;
    ImportReport& report;
    std::int32_t CONTADOR = 0;  // the document counter
    // The documents earlier imports added ("IMP-" numbers), by what tells them apart.
    std::unordered_map<std::uint64_t, std::string> imported;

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
};

// The progress line of a writer: GLO:MENSAJE2 set to `text` followed by `raw` (Windows-1252 text
// of the line), and the wait window shown again.
void showProgress(std::string_view text, std::string_view raw = {});

}  // namespace sefrandel
