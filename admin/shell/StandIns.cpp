// Entry points of the windows built with their own subsystems, and the transfer confirmation.
#include "admin/shell/StandIns.h"

#include "admin/catalogues/TextExports.h"
#include "platform/core/ErrorManager.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Messages.h"

namespace calvento {

long EjecutaFaseII() {
    const int answer = ui::message("Fase II ¿Desea ejecutar el proceso de transferencia de datos al sistema Vireo Enterprise©.?",
                                   "Mensaje de Confirmación", core::Icon::Question, {core::ButtonYes, core::ButtonNo},
                                   2);
    if (answer != 2) services::runReporting("Vodirozo.exe");
    return 0;
}

void installShellProcedures() {
    // Windows not built yet say so, and do nothing else.
    for (const char* name :
         {"Usuarios", "Splashit", "CambioFecha", "CambioMoneda", "TipTran_Brw",
          "ConceptosRet_brw", "TiposMoneda", "Update_Form_RD", "Regiones_Geograficas_Brw", "SeniatTXT_Win",
          "Reconversion_WIN", "TiposImpresora_Brw"})
        services::installNotBuiltYet(name);
    // The frame's text exports for the sister product.
    services::install("GeneraTextoAdmin", [](const services::ProcedureArgs&) { return catalogues::GeneraTextoAdmin(); });
    services::install("GeneraTextoContab",
                      [](const services::ProcedureArgs&) { return catalogues::GeneraTextoContab(); });
    services::installDefault("EjecutaFaseII", [](const services::ProcedureArgs&) { return EjecutaFaseII(); });
}

}  // namespace calvento
