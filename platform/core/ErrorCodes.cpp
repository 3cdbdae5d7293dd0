// The texts of runtime error codes and the numbered messages of the file and relation
// managers: what a user reads when a table cannot be opened, a key is duplicated or a
// record is still referenced.
#include "platform/core/ErrorCodes.h"

#include <mutex>

#include "platform/core/Language.h"

namespace core {
namespace {

const std::map<int, std::string>& englishErrorTexts() {
    static const std::map<int, std::string> texts = {
        {NoFileErr, "File Not Found"},
        {NoPathErr, "Path Not Found"},
        {TooManyFilesErr, "Too Many Open Files"},
        {NoAccessErr, "Access Denied"},
        {MemoryCorruptErr, "Memory Corrupted"},
        {NoMemoryErr, "Insufficient Memory"},
        {NoKeyErr, "Entry Not Found"},
        {IsLockedErr, "File Is Locked"},
        {RecordNotAvailErr, "Record Not Available"},
        {NoRecErr, "Record Not Found"},
        {BadFileErr, "Invalid Data File"},
        {NotOpenErr, "File Not Open"},
        {BadKeyErr, "Invalid Key File"},
        {DupKeyErr, "Creates Duplicate Key"},
        {IsHeldErr, "Record Is Already Held"},
        {BadNameErr, "Invalid Filename"},
        {RebuildKeyErr, "Key File Must Be Rebuilt"},
        {BadRecErr, "Invalid Record Declaration"},
        {LogFileErr, "Unable To Log Transaction"},
        {IsOpenErr, "File Already Open"},
        {BadHeaderErr, "Invalid File Header"},
        {NoCreateErr, "File Not Created: No Create Attribute"},
        {TransActErr, "Transaction Already Active"},
        {BadMemoErr, "Invalid Memo File"},
        {ExclusiveErr, "Exclusive Access Required"},
        {SharingErr, "Sharing Violation"},
        {RollBackErr, "Unable To Roll Back Transaction"},
        {NoMemoFileErr, "Memo File Missing"},
        {BadFieldTypeErr, "Invalid Field Type Descriptor"},
        {BadBuildErr, "Invalid Build Argument"},
        {IndexAccessErr, "Unable To Access Index"},
        {BadArgCountErr, "Invalid Number Of Arguments"},
        {UnsupportedTypeErr, "Data Type Not Supported By This Driver"},
        {NoDriverSupport, "Function Not Supported By This Driver"},
        {UnknownErr, "Unknown Driver Error"},
        {BadKeyLengthErr, "Invalid Key Length"},
        {RecordChangedErr, "Record Changed By Another Station"},
        {FileSystemErr, "File System Error"},
        {BadExpressionErr, "Illegal Expression"},
        {NoVariableErr, "Variable Not Found"},
    };
    return texts;
}

std::mutex& textsMutex() {
    static std::mutex m;
    return m;
}

std::map<int, std::string>& overrides() {
    static std::map<int, std::string> m;
    return m;
}

// Fatal messages end the program once shown; the texts say so themselves. Each message in Spanish,
// then in English; %File is what the people using the programs call the table.
const MessageDef kMessages[] = {
    {Msg::RetrievalError, 5, false, "Error al leer",
     "Error: (%ErrorText) al leer un registro de la tabla de %File.  Se vuelve a la ventana anterior.",
     "Record Retrieval Error",
     "Error: (%ErrorText) attempting to access a record from the %File table.  Returning to previous window."},
    {Msg::AccessDenied, 5, false, "Acceso denegado",
     "No se pudo abrir la tabla de %File para escribir; se abre sólo para leer.", "Access Denied",
     "Could not get write access to the %File table so trying read-only."},
    {Msg::ConfirmDelete, 5, true, "Confirmar borrado", "¿Está seguro de que desea borrar el registro seleccionado?",
     "Confirm Delete", "Are you sure you want to delete the highlighted record?"},
    {Msg::CreateError, 3, false, "Error al crear una tabla", "Error: (%ErrorText) al crear la tabla de %File.",
     "File Creation Error", "Error: (%ErrorText) creating the %File table."},
    {Msg::FieldNotInFile, 5, false, "Error en el contenido del campo",
     "El valor de %Field debe existir en la tabla de %Message.", "Field contents error",
     "The value of %Field must be found in the %Message table."},
    {Msg::FieldNotInList, 5, false, "Valor no válido", "El valor de %Field debe ser uno de la lista: %Message.",
     "Value Error", "The value of %Field must be in the list : %Message."},
    {Msg::FieldOutOfRange, 5, false, "Valor fuera de rango", "El valor de %Field debe estar en el rango %Message.",
     "Range Error", "The value of %Field must be in range %Message."},
    {Msg::InvalidFile, 3, false, "Tabla no válida", "La tabla de %File no es válida.  Error: %ErrorText.",
     "Invalid File", "The %File table is not a valid data file.  Error: %ErrorText."},
    {Msg::AbortTransaction, 5, false, "Transacción cancelada",
     "Se canceló la transacción sobre la tabla de %File.  Error: %ErrorText.", "Transaction cancelled",
     "The transaction on the %File table was cancelled.  Error: %ErrorText."},
    {Msg::OpenFailed, 3, false, "Error de acceso a una tabla", "No se pudo abrir la tabla de %File.  Error: %ErrorText.",
     "File Access Error", "The %File table could not be opened.  Error: %ErrorText."},
    {Msg::RebuildFailed, 3, false, "Error al reconstruir las claves",
     "Error: (%ErrorText) al reconstruir las claves de la tabla de %File.", "Key Rebuild Error",
     "Error: (%ErrorText) rebuilding the keys of the %File table."},
    {Msg::RebuildKey, 5, false, "Claves no válidas", "Las claves de la tabla de %File no son válidas y se reconstruirán.",
     "Invalid Key File", "The keys of the %File table are invalid and will be rebuilt."},
    {Msg::RestrictDelete, 5, false, "No se puede borrar",
     "Este registro está referido desde la tabla de %File. No se puede borrar mientras existan esas referencias.",
     "Referential Integrity Delete Error",
     "This record is referenced from the %File table. This record cannot be deleted while these references exist."},
    {Msg::RestrictUpdate, 5, false, "No se puede modificar",
     "Este registro está referido desde la tabla de %File. Los campos que lo enlazan no se pueden cambiar y volvieron "
     "a sus valores originales.",
     "Referential Integrity Update Error",
     "This record is referenced from the %File table. Linking field(s) have been restricted from change and have "
     "been reset to original values."},
    {Msg::RetryAutoInc, 5, true, "Error al numerar",
     "No se pudo numerar este registro automáticamente.|Tabla: %File|Clave: %Key|Error: %ErrorText.|¿Desea intentarlo "
     "de nuevo?",
     "Auto Increment Error",
     "Attempts to automatically number this record have failed.|Table: %File|Key: %Key|Error: %ErrorText.|Try Again?"},
    {Msg::RetryDelete, 5, true, "Error al borrar",
     "Error: (%ErrorText) al borrar un registro de la tabla de %File.|¿Desea intentarlo de nuevo?",
     "Record Delete Error", "Error: (%ErrorText) attempting to delete a record from the %File table.|Try Again?"},
    {Msg::DuplicateKey, 5, false, "Clave duplicada", "Al agregar este registro se duplica la clave: %Key|Tabla: %File",
     "Duplicate Key Error", "Adding this record creates a duplicate entry for the key: %Key|Table: %File"},
    {Msg::AddFailed, 5, false, "Error al agregar", "Error: (%ErrorText) al agregar un registro a la tabla de %File.",
     "Record Insert Error", "Error: (%ErrorText) attempting to add a new record to the %File table."},
    {Msg::PutFailed, 5, false, "Error al modificar", "Error: (%ErrorText) al modificar un registro de la tabla de %File.",
     "Record Update Error", "Error: (%ErrorText) attempting to change a record of the %File table."},
    {Msg::RecordChanged, 5, false, "Registro modificado",
     "Otra estación modificó este registro después de que se leyó.|Tabla: %File", "Record Changed",
     "This record was changed by another station since it was read.|Table: %File"},
    {Msg::DeleteFailed, 5, false, "Error al borrar", "Error: (%ErrorText) al borrar un registro de la tabla de %File.",
     "Record Delete Error", "Error: (%ErrorText) attempting to delete a record from the %File table."},
    {Msg::UseClosedFile, 3, false, "Error de uso de una tabla", "Se intentó usar la tabla de %File antes de abrirla.",
     "File Usage Error", "Attempt to use the %File table before it was opened"},
    {Msg::InsertIllegal, 5, false, "Petición no válida", "Esta ventana no permite agregar registros.",
     "Invalid Request", "This form cannot be used to insert a record."},
    {Msg::UpdateIllegal, 5, false, "Petición no válida", "Esta ventana no permite modificar registros.",
     "Invalid Request", "This form cannot be used to update a record."},
    {Msg::DeleteIllegal, 5, false, "Petición no válida", "Esta ventana no permite borrar registros.",
     "Invalid Request", "This form cannot be used to delete a record."},
    // names no procedure: the option is simply not there yet
    {Msg::ProcedureToDo, 5, false, "Opción no disponible", "Esta opción no está disponible en esta versión.",
     "Option not available", "This option is not available in this version."},
};

}  // namespace

std::string errorText(int code) {
    if (code == 0) return {};
    if (englishTexts()) {
        auto it = englishErrorTexts().find(code);
        return it != englishErrorTexts().end() ? it->second : "Error " + std::to_string(code);
    }
    {
        std::lock_guard lock(textsMutex());
        auto it = overrides().find(code);
        if (it != overrides().end()) return it->second;
    }
    auto it = spanishErrorTexts().find(code);
    return it != spanishErrorTexts().end() ? it->second : "Error " + std::to_string(code);
}

void setErrorText(int code, std::string text) {
    std::lock_guard lock(textsMutex());
    overrides()[code] = std::move(text);
}

void resetErrorTexts() {
    std::lock_guard lock(textsMutex());
    overrides().clear();
}

const std::map<int, std::string>& spanishErrorTexts() {
    static const std::map<int, std::string> texts = {
        {2, "El archivo no existe"},
        {3, "El path no existe"},
        {4, "Demasiados archivos abiertos"},
        {5, "Acceso denegado"},
        {7, "Corrupcion de la memoria"},
        {8, "Memoria insuficiente"},
        {30, "La clave no se encuentra"},
        {32, "El archivo aun esta LOCKeado"},
        {33, "El registro no esta disponible"},
        {35, "El registro no se encuentra"},
        {36, "Archivo con datos invalidos"},
        {37, "El archivo no esta abierto"},
        {38, "Archivo con claves invalidas"},
        {40, "Cracion de claves duplicadas"},
        {43, "El registro aun esta HOLDeado"},
        {45, "Nombre de archivo invalido"},
        {46, "Se debe reconstruir el archivo de claves"},
        {47, "El registro no coincide con su definicion"},
        {48, "Imposible registrar la transaccion"},
        {52, "El archivo ya esta abierto"},
        {53, "Archivo DBase con header corrupto"},
        {54, "El archivo no tiene el atributo CREATE"},
        {56, "Ya hay una transaccion en progreso"},
        {57, "Archivo MEMO invalido"},
        {63, "Se necesita acceso exclusivo"},
        {64, "Violacion de acceso compartido"},
        {65, "Imposible hacer un ROLLBACK"},
        {73, "El archivo MEMO no existe"},
        {75, "Descriptor de tipo de campo invalido"},
        {76, "Argumento del BUILD invalido"},
        {77, "Imposible acceder al indice"},
        {78, "Cantidad de argumento invalida en EVALUATE"},
        {79, "Tipo de dato no soportado para este archivo"},
        {80, "Funcion no soportada para este archivo"},
        {81, "FileDriver: Error desconocido"},
        {88, "Longitud invalida de la clave"},
        {89, "El registro fue modificado desde otra terminal"},
        {90, "FileDriver: Error"},
        {800, "Expresion ilegal en el EVALUATE"},
        {801, "No existe una variable en el EVALUATE"},
    };
    return texts;
}

const MessageDef* findMessage(int id) {
    for (const auto& m : kMessages)
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace core
