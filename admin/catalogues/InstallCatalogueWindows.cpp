// The catalogue windows put in place of the frame's stand-ins, under the names its menus call.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/NotificationWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"
#include "platform/core/Request.h"
#include "platform/services/Procedures.h"

namespace catalogues {

namespace {
services::Procedure window(void (*procedure)()) {
    return [procedure](const services::ProcedureArgs&) {
        procedure();
        return static_cast<long>(core::GLOBALRESPONSE);
    };
}
}  // namespace

void installCatalogueWindows() {
    services::install("TipTran_Brw", window(TipTran_Brw));
    services::install("ConceptosRet_brw", window(ConceptosRet_brw));
    services::install("TiposMoneda", window(TiposMoneda_Brw));  // the name the configuration menu calls
    services::install("TiposMoneda_Brw", window(TiposMoneda_Brw));
    services::install("CambioMoneda", window(CambioMoneda));
    services::install("Regiones_Geograficas_Brw", window(Regiones_Geograficas_Brw));
    services::install("TiposImpresora_Brw", window(TiposImpresora_Brw));
    services::install("SeniatTXT_Win", window(SeniatTXT_Win));
    services::install("Reconversion_WIN", window(Reconversion_WIN));
    services::install("ExcelCompras_Win", window(ExcelCompras_Win));
    services::install("ExcelLibroCompras_Win", window(ExcelLibroCompras_Win));
    services::install("ExcelVentas_Win", window(ExcelVentas_Win));
    services::install("Excel_Libro_Ventas_Win", window(Excel_Libro_Ventas_Win));
    services::install("Excel_Inventario_Win", window(Excel_Inventario_Win));
    services::install("FacturaElectronicaConfig", window(FacturaElectronicaConfig));
    services::install("GoogleMaps", window(GoogleMaps));
    // the company parameters' recipients list calls its form by name
    services::install("Update_USU_NotiFy", window(Update_USU_NotiFy));
}

}  // namespace catalogues
