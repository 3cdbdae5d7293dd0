// The writers of a legacy import, one per tag of ADMIN.TXT: each reads the current line of the run
// and adds (or updates) the records of its tag.
//   01 ImportaZonas          02 ImportaVendedores     04 ImportaDepartamentos
//   07 ImportaInventario     08 ImportaExistencias    09 ImportaSeriales
//   10 ImportaClientes       11 ImportaProveedores    12 ImportaCxC      13 ImportaCxP
#pragma once

#include "importer/ImportRun.h"

namespace sefrandel {

void ImportaZonas(ImportRun& run);
void ImportaVendedores(ImportRun& run);
void ImportaDepartamentos(ImportRun& run);
void ImportaInventario(ImportRun& run);
void ImportaExistencias(ImportRun& run);
void ImportaSeriales(ImportRun& run);
void ImportaClientes(ImportRun& run);
void ImportaProveedores(ImportRun& run);
void ImportaCxC(ImportRun& run);
void ImportaCxP(ImportRun& run);

// Notes the party in the ProCliML buffer (just added or read) as known to the run.
void rememberParty(ImportRun& run);
// Writes the balances of the parties whose documents the batch under way added: each party read
// once, its moves added in the order of the file, and written back once. Called before the batch
// is committed, so that documents and balances are committed, or refused, together.
void writeBalances(ImportRun& run);

// Whether a department of that code, or a group of that name, is in its table (both tables read
// once per run).
bool departmentExists(ImportRun& run, std::string_view code);
bool groupExists(ImportRun& run, std::string_view name);

// What identifies a stock line (tag 08) once written, so that a later import can tell it was.
std::uint64_t stockLineFingerprint(std::string_view raw);

// Before the lines are read: the counter set to the highest "IMP-" number in the database (so that
// the numbers go on from there) and the documents earlier imports added indexed in run.imported.
void indexImportedDocuments(ImportRun& run);

}  // namespace sefrandel
