// The catalogue windows of the administrative program, as the frame's menus and hot key call
// them: each takes its request from GLOBALREQUEST and leaves its response in GLOBALRESPONSE.
#pragma once

namespace catalogues {

void TipTran_Brw();               // transaction types (seeds an empty table)
void ConceptosRet_brw();          // withholding concepts (seeds an empty table)
void Conceptosret_Frm();          // the form of one withholding concept
void TiposMoneda_Brw();           // currencies
void UpdateTiposMoneda();         // the form of one currency
void CambioMoneda();              // the currency chooser of Alt+M
void Regiones_Geograficas_Brw();  // the three levels of geographic regions
void Update_Regiones1();          // the form of a first-level region
void Update_Regiones2();          // the form of a second-level region (under the highlighted first level)
void Update_Regiones3();          // the form of a third-level region (under the highlighted second level)
void TiposImpresora_Brw();        // fiscal printer types; Select puts the model into the station's record
void TiposImpresora_Frm();        // the form of one fiscal printer type
void SeniatTXT_Win();             // the date range of the informative declaration (GLO:FECHADESDE/HASTA)
void Reconversion_WIN();          // the notice before a currency reconversion
void FacturaElectronicaConfig();  // the workstation's electronic-invoice settings
long BrwConfigFacElec();          // the invoice configuration list, not part of this installation
void GoogleMaps();                // a web map of one or two places

// Puts the windows above in place of the frame's stand-ins, under the names the menus call.
void installCatalogueWindows();

}  // namespace catalogues
