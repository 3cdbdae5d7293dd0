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
// is committed, so that documents and balances are committed, or refused, together: false (with
// the database's reason) when a party could not be read or written, and the batch is to be given
// up.
bool writeBalances(ImportRun& run, std::string& why);

// Whether a department of that code, or a group of that name, is in its table (both tables read
// once per run); Failed when the database did not answer (its reason in `why`).
Found departmentExists(ImportRun& run, std::string_view code, std::string& why);
Found groupExists(ImportRun& run, std::string_view name, std::string& why);

// What identifies a stock line (tag 08) once written, so that an import of another file can tell
// that the same line was imported.
std::uint64_t stockLineFingerprint(std::string_view raw);

// Before the lines are read: the highest "IMP-" number in the database (the documents are
// numbered after it) and the documents earlier imports added indexed in run.imported; false, with
// the database's reason, when they could not be read.
bool indexImportedDocuments(ImportRun& run, std::string& why);

}  // namespace sefrandel
