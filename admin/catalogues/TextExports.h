// The frame's text exports for the sister product "Vireo Enterprise": the master-data file
// ADMIN_VIREO.TXT, which its transfer program then reads, and the accounting file
// CONTAB_VIREO.TXT with the invoices of a date range.
#pragma once

namespace catalogues {

// Writes ADMIN_VIREO.TXT in the program folder. Returns 0 when the file was written, 5 when it was
// not (the reason has been shown), so that the transfer program is not started on it.
long GeneraTextoAdmin();

// Asks the date range and writes CONTAB_VIREO.TXT in the program folder. Returns 0 when the file
// was written, 5 when it was not (the dialog cancelled, a date left empty, or a failure shown).
long GeneraTextoContab();

// The date-range dialog "Indique fechas": edits GLO:FECHADESDE and GLO:FECHAHASTA in place.
// "&Aceptar" completes when the range is not reversed; "&Cancelar" cancels. Returns the response
// (also left in GLOBALRESPONSE).
int PideFechadesdeHasta();

}  // namespace catalogues
