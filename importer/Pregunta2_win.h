// Pregunta2_win, the import options dialog of a legacy import: three check boxes on the importer's
// options (customers and suppliers re-keyed by their tax id, suppliers added to the payees), which
// it edits in place; "&Cancelar" clears all three and gives up the import.
#pragma once

namespace sefrandel {

// True when the dialog closed with "&Aceptar".
bool Pregunta2_win();

}  // namespace sefrandel
