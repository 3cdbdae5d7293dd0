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

// What identifies a stock line (tag 08) once written, so that a later import can tell it was.
std::uint64_t stockLineFingerprint(std::string_view raw);

// Before the lines are read: the counter set to the highest "IMP-" number in the database (so that
// the numbers go on from there) and the documents earlier imports added indexed in run.imported.
void indexImportedDocuments(ImportRun& run);

}  // namespace sefrandel
