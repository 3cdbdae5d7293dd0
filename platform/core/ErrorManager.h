// The program's error manager: shows the runtime's numbered messages (file errors,
// duplicate keys, changed records) with the file, field and error substituted, keeps
// the last error, and knows which procedure is running on each thread.
#pragma once

#include "platform/core/ErrorCodes.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Levels returned at the boundaries: Benign (also "no error"), Fatal and Notify.
enum Level : int { NoError = 0, Benign = 0, Fatal = 3, Notify = 5 };

struct Message {
    enum class Icon { None, Information, Exclamation, Question, Hand };
    std::string caption, text;
    Icon icon = Icon::None;
    std::vector<std::string> buttons;  // Spanish texts: "&Aceptar", "&Cancelar", "&Sí", "&No", ...
    int defaultButton = 1;             // 1-based
};
using Icon = Message::Icon;

// Button texts of the message boxes.
inline constexpr const char* ButtonOk = "&Aceptar";
inline constexpr const char* ButtonCancel = "&Cancelar";
inline constexpr const char* ButtonYes = "&Sí";
inline constexpr const char* ButtonNo = "&No";
inline constexpr const char* ButtonRetry = "&Reintentar";
inline constexpr const char* ButtonIgnore = "&Ignorar";

// Shows a message and returns the chosen button (1-based).
using MessageSink = std::function<int(const Message&)>;

class ErrorManager {
public:
    ErrorManager();

    void setSink(MessageSink sink);
    // Shows through the sink; with no sink writes the message to stderr and returns the
    // default button. A '|' in the text starts a new line: the sink receives '\n' there.
    int show(const Message& m);

    // Procedure-name stack of the calling thread.
    void setProcedureName(std::string_view name);
    void removeProcedureName();
    std::string procedureName() const;

    // Shows numbered message `id` (ErrorCodes.h) and returns its level (Benign, Fatal or
    // Notify). Texts may hold %File %Field %Key %Message %ErrorCode %Error %FileError
    // %ErrorText (the error text with its code) and %Procedure. A fatal message says that
    // the program ends; ending it is the caller's business. Questions (Yes/No) return
    // Benign for Yes and Notify for No; when silent they answer No.
    int Throw(int id);
    int ThrowFile(int id, std::string_view fileLabel);
    int ThrowMessage(int id, std::string_view message);

    void setField(std::string_view field);
    void setKey(std::string_view keyDescription);  // %Key
    void setFile(std::string_view file);
    // The record a delete question is about (the highlighted row as its list shows it): the
    // question names it on a line of its own until it is set again; empty: none.
    void setRecord(std::string_view record);
    // The last file error of this thread; an empty `error` takes the code's text (errorText).
    void setErrorCode(int code, std::string error = {}, std::string fileError = {});
    int lastErrorCode() const;
    std::string lastError() const;
    std::string lastFileError() const;

    // Quiet mode: messages are recorded (lastMessage) but not shown; Throw still returns the level.
    void silent(bool on);
    bool isSilent() const;
    // The text of the last message thrown, after substitution (shown or not).
    std::string lastMessage() const;

    // The text of numbered message `id` after substitution, without showing it.
    std::string messageText(int id) const;

private:
    struct Status;  // per thread: procedure names, file, field, key, last error, last message
    Status& status() const;
    int throwWith(int id, const std::string* message);
    std::string render(int id, const std::string* message) const;

    unsigned long long id_;     // distinguishes this manager's per-thread status
    mutable std::mutex mutex_;  // guards sink_ and silent_
    MessageSink sink_;
    bool silent_ = false;
};

ErrorManager& errors();  // the program's global error manager

}  // namespace core
