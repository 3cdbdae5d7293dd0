// Runtime error codes of file operations and the numbered messages of the file and
// relation managers (captions, texts with %-placeholders, levels), as the error
// manager shows them, in Spanish and, while the program shows English, in English.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace core {

// Error codes returned by file operations (lastErrorCode()).
enum ErrorCode : int {  // 0 is NoError (ErrorManager.h)
    NoFileErr = 2,            // file or table not found
    NoPathErr = 3,
    TooManyFilesErr = 4,
    NoAccessErr = 5,          // access denied
    MemoryCorruptErr = 7,
    NoMemoryErr = 8,
    NoKeyErr = 30,            // key not found
    IsLockedErr = 32,
    RecordNotAvailErr = 33,
    NoRecErr = 35,            // record not found
    BadFileErr = 36,          // file holds invalid data
    NotOpenErr = 37,
    BadKeyErr = 38,           // invalid key file
    DupKeyErr = 40,           // creating a duplicate key
    IsHeldErr = 43,
    BadNameErr = 45,          // invalid file name
    RebuildKeyErr = 46,       // key file must be rebuilt
    BadRecErr = 47,           // record does not match its declaration
    LogFileErr = 48,          // cannot log the transaction
    IsOpenErr = 52,
    BadHeaderErr = 53,
    NoCreateErr = 54,         // file lacks the create attribute
    TransActErr = 56,         // a transaction is already in progress
    BadMemoErr = 57,
    ExclusiveErr = 63,        // exclusive access required
    SharingErr = 64,
    RollBackErr = 65,
    NoMemoFileErr = 73,
    BadFieldTypeErr = 75,
    BadBuildErr = 76,
    IndexAccessErr = 77,
    BadArgCountErr = 78,
    UnsupportedTypeErr = 79,
    NoDriverSupport = 80,     // function not supported by this driver
    UnknownErr = 81,
    BadKeyLengthErr = 88,
    RecordChangedErr = 89,    // changed by another station since it was read
    FileSystemErr = 90,       // driver error; the driver's own text in fileError
    BadExpressionErr = 800,
    NoVariableErr = 801,
};

// The text of an error code in the program's language: in Spanish the one set by setErrorText (the
// suite's locale file), else the runtime's Spanish text; in English the runtime's English text.
std::string errorText(int code);
void setErrorText(int code, std::string text);
void resetErrorTexts();
// The runtime's Spanish texts of the error codes.
const std::map<int, std::string>& spanishErrorTexts();

// Numbered messages of the file and relation managers.
namespace Msg {
enum : int {
    RetrievalError = 1,       // "Record Retrieval Error"
    AccessDenied = 2,         // "Access Denied"
    ConfirmDelete = 11,       // "Confirm Delete" (question)
    CreateError = 12,         // "File Creation Error" (fatal)
    FieldNotInFile = 18,      // "Field contents error"
    FieldNotInList = 19,      // "Value Error"
    FieldOutOfRange = 20,     // "Range Error"
    InvalidFile = 26,         // "Invalid File" (fatal)
    AbortTransaction = 27,    // "Transaction cancelled"
    OpenFailed = 29,          // "File Access Error" (fatal)
    RebuildFailed = 32,       // "Key Rebuild Error" (fatal)
    RebuildKey = 33,          // "Invalid Key File"
    RestrictDelete = 36,      // "Referential Integrity Delete Error"
    RestrictUpdate = 37,      // "Referential Integrity Update Error"
    RetryAutoInc = 38,        // "Auto Increment Error" (question)
    RetryDelete = 39,         // "Record Delete Error" (question)
    DuplicateKey = 40,        // "Duplicate Key Error"
    AddFailed = 41,           // "Record Insert Error"
    PutFailed = 42,           // "Record Update Error"
    RecordChanged = 43,       // "Record Changed"
    DeleteFailed = 44,        // "Record Delete Error" without retry
    UseClosedFile = 45,       // "File Usage Error" (fatal)
    InsertIllegal = 46,       // "Invalid Request": a form that cannot insert
    UpdateIllegal = 47,       // "Invalid Request": a form that cannot change
    DeleteIllegal = 48,       // "Invalid Request": a form that cannot delete
    ProcedureToDo = 49,       // "Procedure not defined"
};
}  // namespace Msg

struct MessageDef {
    int id = 0;
    int level = 0;          // Benign 0, Fatal 3, Notify 5
    bool question = false;  // Yes/No: Throw returns 0 for Yes, 5 for No
    std::string_view title;
    std::string_view text;  // '|' starts a new line; %File %Field %Message %Key %ErrorText ...
    std::string_view englishTitle, englishText;  // the same, shown while the program shows English
};

// nullptr for an unknown id.
const MessageDef* findMessage(int id);

}  // namespace core
