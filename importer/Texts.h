// The texts the legacy importer shows: its main window and menu, the import options dialog, the
// wait-window lines of the import and of its passes, and its messages, as the program has always
// shown them; and the texts of the account of a run that says what was not written and why.
#pragma once

#include <string>
#include <string_view>

namespace sefrandel::texts {

// The product mark that follows the product names in captions and questions.
inline constexpr std::string_view ProductMark = "\u00AE";

// Main window
inline std::string MainTitle() {
    // A function because the text is joined with ProductMark after each product name; each call
    // builds a new string.
    return "Vodirozo datos de Vireo 4.2.6" + std::string(ProductMark) + " (DOS) a Vireo Telmaris 6.1.0" +
           std::string(ProductMark);
}
// A relative path with backslash separators, like AcceptIcon and CancelIcon.
inline constexpr std::string_view ProgramIcon = "..\\Imagenes\\ravico2.ico";
inline constexpr std::string_view MenuProcesos = "&Procesos";
inline std::string ItemFaseI() {
    return "Fase I Genera TXT de importación desde Vireo Administrativo" + std::string(ProductMark);
}
inline std::string ItemFaseII() {
    return "Fase II Importar datos desde TXT Vireo Administrativo" + std::string(ProductMark);
}
inline constexpr std::string_view ItemActualizar = "Actualizar a 6.1.0";
// The run of spaces is part of the menu text and sets the key name apart from the label.
inline constexpr std::string_view ItemSalir = "&Salir                   [F10]";
inline constexpr std::string_view ItemSalirTip = "Salir de la aplicación";
inline constexpr std::string_view GeoButton = "Button 1";

// Phase I: the earlier product's converter, which writes ADMIN.TXT in the program folder
inline constexpr std::string_view Converter = "Quelbin.exe";

// Phase II
inline std::string ConfirmImport() {
    return "Desea importar los datos desde Vireo Administrativo" + std::string(ProductMark) + " 4.2.6  ";
}
inline constexpr std::string_view ConfirmCaption = "Mensaje de confirmación";
// Both file names begin with a slash, ready to follow a folder written without a trailing
// separator.
inline constexpr std::string_view ImportFile = "/ADMIN.TXT";
inline constexpr std::string_view GeoFile = "/EdsCiud.txt";
// Ends with a space for the error that follows; OpenErrorEnd then starts with '|' after it.
inline constexpr std::string_view OpenError = "Error: Abriendo TXT. Error: ";
inline constexpr std::string_view OpenErrorEnd = "|El proceso se cancelará";
inline constexpr std::string_view ErrorCaption = "Mensaje de Error";
// Ends with a space, as do the other texts here that are followed by more text.
inline constexpr std::string_view Processing = "Un momento por favor procesando datos ";
inline constexpr std::string_view Finished = "Proceso de importación finalizado...";

// Progress of the writers (GLO:MENSAJE2)
inline constexpr std::string_view ImportingZones = "Importando Zonas...";
inline constexpr std::string_view ImportingSellers = "Importando vendedores...";
inline constexpr std::string_view ImportingDepartments = "Importando departametos...";
inline constexpr std::string_view ImportingProducts = "Importando inventario...";
inline constexpr std::string_view ImportingStock = "Importando existencias producto..";
inline constexpr std::string_view ImportingSerials = "Importando seriales producto...";
inline constexpr std::string_view ImportingCustomers = "Importando clientes...";
inline constexpr std::string_view ImportingSuppliers = "Importando proveedores...";
// Unlike the lines above, these two end with ": " so that text can follow them.
inline constexpr std::string_view ImportingReceivables = "Importando CxC cliente: ";
inline constexpr std::string_view ImportingPayables = "Importando CxP proveedor: ";

// Values the import writes
inline constexpr std::string_view NotDefined = "Sin definir";
inline constexpr std::string_view SingleGroup = "Unico";
inline constexpr std::string_view Contribuyente = "Contribuyente";
inline constexpr std::string_view Nacional = "Nacional";
inline constexpr std::string_view Conversion = "Conversion";
inline constexpr std::string_view DocumentPrefix = "IMP-";
// Has the same value as DefaultSeller, but the two are separate constants and can be changed
// independently.
inline constexpr std::string_view SerialWarehouse = "01";
inline constexpr std::string_view DefaultZone = "00";
inline constexpr std::string_view DefaultSeller = "01";

// Passes after the import
inline constexpr std::string_view ProcessingSerial = "Procesando serial: ";
inline constexpr std::string_view SerialProduct = "Producto....: ";
inline constexpr std::string_view Rekeying = "Un momento por favor tranformando RIF en código";
inline constexpr std::string_view ProcessingCustomer = "Procesando Cliente: ";
inline constexpr std::string_view ProcessingSupplier = "Procesando Proveedor: ";

// Import options dialog (Pregunta2_win)
inline constexpr std::string_view OptionsTitle = "Parámetros de importación";
// Label of the box bound to GLO:CAMBIARRIFCLIENTES; OptionSuppliers labels GLO:CAMBIARRIFPROVEED
// and OptionPayees labels GLO:IMPORTARPROVEEBNENEFI in Pregunta2_win.
inline constexpr std::string_view OptionCustomers =
    "Marque para indicar que desea asignar RIF ó Cédula como código cliente.";
inline constexpr std::string_view OptionSuppliers =
    "Marque para indicar que desea asignar RIF ó Cédula como código proveedor.";
inline constexpr std::string_view OptionPayees = "¿Importar los proveedores al archivo de Beneficiarios?";
// OptionsNote1 and OptionsNote2 are the two lines inside the dialog's group box, at rows 60 and
// 76, each 322 units wide.
inline constexpr std::string_view OptionsNote1 =
    "Si activa alguna de estas opciones, el sistema cambiará el código original por el RIF.";
inline constexpr std::string_view OptionsNote2 =
    "Unicamente el los casos de que el proveedor y/o el cliente tengan datos en el campo RIF/Cédula.";
// Accept and Cancel caption the dialog's two buttons, with AcceptIcon and CancelIcon as their
// icons.
inline constexpr std::string_view Accept = "&Aceptar";
inline constexpr std::string_view AcceptIcon = "..\\Imagenes\\aceptar.ico";
inline constexpr std::string_view Cancel = "&Cancelar";
inline constexpr std::string_view CancelIcon = "..\\Imagenes\\cancel.ico";

// Geographic import
inline constexpr std::string_view GeoCountry = "COLOMBIA";
inline constexpr std::string_view GeoImporting = "Importando ..";

// Document update for 6.1.0
inline constexpr std::string_view UpdatingDocuments = "Un momento por favor tranformando documentos...";
inline constexpr std::string_view DebitNoteOnInvoice = "N/DxFAC";
inline constexpr std::string_view DebitNoteOnWithholding = "N/DxRET";
inline constexpr std::string_view WithholdingText1 = "Retención sobre I.V.A.";  // 22 characters
inline constexpr std::string_view WithholdingText2 = "N/D por retencion IVA";   // 21 characters

// The account of a run: what was written, what was not and where the reasons were written.
inline constexpr std::string_view LogFile = "Sefrandel.log";
// ProgramMain joins this name to the program folder and hands it to the INI manager before
// anything else runs.
inline constexpr std::string_view ProgramIniFile = "Sefrandel.INI";
inline constexpr std::string_view SummaryCaption = "Resumen de la importación";
// Ends with a space, ready for the log's path.
inline constexpr std::string_view SummaryLog = "Las líneas y registros no grabados, con su motivo, se anotaron en: ";
inline constexpr std::string_view LogUnwritable = "No se pudo escribir el registro de la importación en: ";
inline constexpr std::string_view RepeatedImport =
    "El archivo ADMIN.TXT ya fue importado en esta base de datos el ";
inline constexpr std::string_view RepeatedImportEnd =
    ".|Las líneas ya importadas no se importan otra vez.|¿Desea importarlo de todos modos?";
// RepeatedStockEnd begins with a space, so a count placed between the two texts reads as "...
// tiene N líneas ...".
inline constexpr std::string_view RepeatedStock = "El archivo ADMIN.TXT tiene ";
inline constexpr std::string_view RepeatedStockEnd =
    " líneas de existencias que ya se importaron en esta base de datos.|Importarlo sumaría de nuevo esas "
    "existencias.|¿Desea importarlo de todos modos?";
// The file name is placed as given, with a space on each side.
inline std::string Utf8File(std::string_view file) {
    return "El archivo " + std::string(file) + " está escrito en UTF-8 y no en Windows-1252.|Se leerá como UTF-8.";
}
inline std::string Incomplete(std::string_view why) {
    // `why` is placed after a colon and is followed by a period, so it should not end with one of
    // its own.
    return "La importación quedó incompleta: " + std::string(why) +
           ".|Importe el mismo archivo otra vez para completarla: solo se agrega lo que falta.";
}
// Ends with '|', so any text appended to it comes after that mark.
inline constexpr std::string_view NoLedger =
    "No se puede importar: no se pudo leer en la base de datos lo que importaron las importaciones anteriores.|";
// Begins with a space, so a count can be placed in front of it.
inline constexpr std::string_view UpdateFailures = " documentos no se pudieron actualizar.|";
// connectDatabase shows this text, then the settings file's path, then NoDatabaseEnd, which begins
// with a period.
inline constexpr std::string_view NoDatabase =
    "Faltan los datos de conexión a la base de datos en ";
inline constexpr std::string_view NoDatabaseEnd = ".|Inicie el sistema desde Ordanel para indicarlos.";

}  // namespace sefrandel::texts
