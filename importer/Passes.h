// The passes after a legacy import: the serial numbers counted into their products' stock, and,
// on request, customers or suppliers given their tax id as code together with all their documents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "importer/ImportLedger.h"
#include "importer/ImportReport.h"

namespace sefrandel {

// Adds 1 to the stock of the product of every serial in Seriales (those there before the import
// too), except the serials an earlier import counted already (noted in the ledger, where each
// serial counted is noted with its product's stock; or, of imports by earlier versions, their
// fingerprints in `countedBefore`); a serial whose product does not exist changes nothing. A
// serial that another import counts at the same moment is counted by one of them; a batch of
// serials the database undid on another station's lock is counted again, from its first serial.
// Returns false, with the reason, when the database stopped answering: the pass stops there.
bool ProcesaSeriales(ImportReport& report, ImportLedger& ledger, std::string& why,
                     const std::unordered_set<std::uint64_t>& countedBefore = {});
std::uint64_t serialFingerprint(std::string_view product, std::string_view serial);

// Gives every party of a side (1 customers, 0 suppliers) that has a tax id its tax id as code, and
// carries the new code into each of its documents. A party whose tax id is already the code of
// another party of its side keeps its code and its documents; a party whose documents cannot all
// be written keeps its code and every document as it was. A party whose change another station's
// lock undid, or that another station changed meanwhile, is read again and changed again, unless
// another import gave it its tax id as code by then. Returns false, with the reason, when the
// database stopped answering: the pass stops there.
bool RifCodigo(std::uint8_t side, ImportReport& report, std::string& why);
inline bool RifCodigoClientes(ImportReport& report, std::string& why) { return RifCodigo(1, report, why); }
inline bool RifCodigoProveedores(ImportReport& report, std::string& why) { return RifCodigo(0, report, why); }

}  // namespace sefrandel
