// The texts the migration program shows: its main window, its status lines, its messages and the
// account at the end of a run, exactly as the program has always shown them. (The progress window
// of each table copy shows the window runtime's own texts.)
#pragma once

#include <string_view>

namespace trevaldo::texts {

// Main window
inline constexpr std::string_view Welcome = "Bienvenido al Vodirozo de datos TPS - MySQL";
inline constexpr std::string_view FolderPrompt = "Ruta Data .Tps:";
inline constexpr std::string_view Process = "&Procesar";
inline constexpr std::string_view Close = "&Cancelar";
inline constexpr std::string_view RunStarted = "Inicio el Proceso: ";
inline constexpr std::string_view RunEnded = "Finalizo el Proceso: ";

// Folder choice cancelled or empty
inline constexpr std::string_view NoFolder = "Debe especificar la ruta de las tablan (.TPS)|Vuenva a intertarlo";
inline constexpr std::string_view NoFolderCaption = "Atencion";
inline constexpr std::string_view FolderDialogTitle = "Seleccione la carpeta de las tablas (.TPS)";
inline constexpr std::string_view FolderButtonTip = "Elegir la carpeta de las tablas .TPS";
inline constexpr std::string_view NoSuchFolder = "No existe la carpeta ";
inline constexpr std::string_view NoSuchFolderEnd = "|Vuelva a intentarlo";

// Start without the database settings
inline constexpr std::string_view NoDatabase = "Faltan los datos de conexión a la base de datos en ";
inline constexpr std::string_view NoDatabaseEnd = ".|Inicie el sistema desde Ordanel para indicarlos.";

// End of the run
inline constexpr std::string_view Done = "Migración Terminada";
inline constexpr std::string_view DoneCaption = "Fin del Proceso";
// The end of a run in which some copy did not end complete: the copies with how each ended, then
// how to complete it. A copy cancelled or cut short is completed by running the migration again;
// the records a damaged legacy file could not give come only from a sound copy of that file.
inline constexpr std::string_view Incomplete = "La migración quedó incompleta. Pasos sin completar: ";
inline constexpr std::string_view IncompleteRerun =
    "Ejecute la migración otra vez sobre la misma carpeta para completarla: solo se agrega lo que falta.";
inline constexpr std::string_view IncompleteDamaged =
    "Los registros que no se pudieron leer de un archivo dañado se anotaron en el registro de la migración: "
    "restaure ese archivo de una copia de respaldo y ejecute la migración otra vez para agregarlos.";
inline constexpr std::string_view SummaryCaption = "Resumen de la Migración";
inline constexpr std::string_view SummaryLog = "Los registros no insertados se anotaron en: ";
inline constexpr std::string_view SummaryNoLog = "No se pudo escribir la lista de registros no insertados en: ";

}  // namespace trevaldo::texts
