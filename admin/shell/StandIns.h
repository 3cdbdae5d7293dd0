// The windows and routines the frame reaches that are built with their own subsystems: the users
// browse, the about box, the process-date dialog, the point-of-sale station window and the
// catalogue, fiscal-book and service windows. Until a window is built, its entry point stands in
// for it: it says that the option is not available in this version and returns, as the frame sets
// nothing before these calls and relies on nothing after them. A window that is built installs
// itself under its name in place of its stand-in (services::install).
#pragma once

namespace calvento {

// Installs the stand-ins under their procedure names where nothing is installed yet, the text
// exports GeneraTextoAdmin and GeneraTextoContab, and EjecutaFaseII, the confirmation that starts
// the transfer program "Vodirozo.exe".
void installShellProcedures();

// Asks "Fase II ¿Desea ejecutar el proceso de transferencia de datos al sistema Vireo
// Enterprise©.?" (No the default) and, unless the answer is No, starts "Vodirozo.exe" without waiting. Returns 0.
long EjecutaFaseII();

}  // namespace calvento
