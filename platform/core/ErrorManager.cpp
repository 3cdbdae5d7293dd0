// The program's error manager: turns a numbered message and the current file, field and
// error into the text the user reads, shows it through the program's message boxes and
// returns the level the caller acts on. Procedure names and errors are kept per thread.
#include "platform/core/ErrorManager.h"

#include <atomic>
#include <iostream>
#include <unordered_map>

#include "platform/core/Language.h"

namespace core {

struct ErrorManager::Status {
    std::vector<std::string> procedures;
    std::string field, file, key, record, error, fileError, lastMessage;
    int code = 0;
};

namespace {

const char* fatalSuffix() { return inLanguage("  Pulse Aceptar para terminar el programa.", "  Press OK to end this application"); }

std::string lineBreaks(std::string text) {
    for (char& c : text)
        if (c == '|') c = '\n';
    return text;
}

}  // namespace

namespace {
std::atomic<unsigned long long> lastManagerId{0};
}  // namespace

ErrorManager::ErrorManager() : id_(++lastManagerId) {}

ErrorManager::Status& ErrorManager::status() const {
    // One status per manager and thread; a thread that never touched it starts clean.
    // Keyed by the manager's own number, so a new manager never inherits an old one's state.
    thread_local std::unordered_map<unsigned long long, Status> statuses;
    return statuses[id_];
}

void ErrorManager::setSink(MessageSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

int ErrorManager::show(const Message& m) {
    Message shown = m;
    shown.text = lineBreaks(shown.text);
    MessageSink sink;
    {
        std::lock_guard lock(mutex_);
        sink = sink_;
    }
    if (sink) return sink(shown);
    std::cerr << (shown.caption.empty() ? std::string() : shown.caption + ": ") << shown.text << std::endl;
    return shown.defaultButton;
}

void ErrorManager::setProcedureName(std::string_view name) { status().procedures.emplace_back(name); }

void ErrorManager::removeProcedureName() {
    auto& s = status();
    if (!s.procedures.empty()) s.procedures.pop_back();
}

std::string ErrorManager::procedureName() const {
    const auto& s = status();
    return s.procedures.empty() ? std::string() : s.procedures.back();
}

void ErrorManager::setField(std::string_view field) { status().field = field; }
void ErrorManager::setKey(std::string_view keyDescription) { status().key = keyDescription; }
void ErrorManager::setFile(std::string_view file) { status().file = file; }
void ErrorManager::setRecord(std::string_view record) { status().record = record; }

void ErrorManager::setErrorCode(int code, std::string error, std::string fileError) {
    auto& s = status();
    s.code = code;
    s.error = error.empty() ? errorText(code) : std::move(error);
    s.fileError = std::move(fileError);
}

int ErrorManager::lastErrorCode() const { return status().code; }
std::string ErrorManager::lastError() const { return status().error; }
std::string ErrorManager::lastFileError() const { return status().fileError; }

void ErrorManager::silent(bool on) {
    std::lock_guard lock(mutex_);
    silent_ = on;
}

bool ErrorManager::isSilent() const {
    std::lock_guard lock(mutex_);
    return silent_;
}

std::string ErrorManager::lastMessage() const { return status().lastMessage; }

namespace {

// Replaces the %-placeholders; longer names are tried first (%ErrorCode before %Error).
std::string substituteText(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string out;
    out.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '%') {
            bool replaced = false;
            for (const auto& [name, value] : values) {
                if (text.compare(i + 1, name.size(), name) == 0) {
                    out += value;
                    i += 1 + name.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace

std::string ErrorManager::messageText(int id) const { return render(id, nullptr); }

std::string ErrorManager::render(int id, const std::string* message) const {
    const MessageDef* def = findMessage(id);
    const auto& s = status();
    std::string errorTextValue;
    if (s.code != 0 || !s.error.empty()) {
        errorTextValue = s.error + " (" + std::to_string(s.code) + ")";
        if (!s.fileError.empty()) errorTextValue += ": " + s.fileError;
    }
    // One pass over the message's own text: values are never read as placeholders.
    const std::vector<std::pair<std::string_view, std::string>> values = {
        {"ErrorCode", std::to_string(s.code)},
        {"ErrorText", errorTextValue},
        {"Error", s.error},
        {"FileError", s.fileError},
        {"File", s.file},
        {"Field", s.field},
        {"Key", s.key},
        {"Message", message ? *message : std::string()},
        {"Procedure", s.procedures.empty() ? std::string() : s.procedures.back()},
    };
    if (!def)
        return substituteText(inLanguage("Error inesperado (mensaje ", "Unexpected error (message ") + std::to_string(id) + ").",
                              values);
    return substituteText(englishTexts() ? def->englishText : def->text, values);
}

int ErrorManager::throwWith(int id, const std::string* message) {
    const MessageDef* def = findMessage(id);
    auto& s = status();
    std::string text = render(id, message);
    if (id == Msg::ConfirmDelete && !s.record.empty()) text += "|" + s.record;
    const int level = def ? def->level : Notify;
    const bool question = def && def->question;
    if (level == Fatal) text += fatalSuffix();
    s.lastMessage = text;

    Message m;
    m.caption = def ? std::string(englishTexts() ? def->englishTitle : def->title) : std::string("Error");
    m.text = text;
    if (question) {
        m.icon = Icon::Question;
        m.buttons = {inLanguage(ButtonYes, "&Yes"), inLanguage(ButtonNo, "&No")};
    } else {
        m.icon = level == Fatal ? Icon::Hand : Icon::Exclamation;
        m.buttons = {inLanguage(ButtonOk, "&OK")};
    }
    // "Try Again?" answers No by default, so Enter never repeats a failing operation forever
    m.defaultButton = question && (id == Msg::RetryAutoInc || id == Msg::RetryDelete) ? 2 : 1;

    if (isSilent()) return question ? Notify : level;
    const int chosen = show(m);
    if (question) return chosen == 1 ? Benign : Notify;
    return level;
}

int ErrorManager::Throw(int id) { return throwWith(id, nullptr); }

int ErrorManager::ThrowFile(int id, std::string_view fileLabel) {
    setFile(fileLabel);
    return throwWith(id, nullptr);
}

int ErrorManager::ThrowMessage(int id, std::string_view message) {
    const std::string m(message);
    return throwWith(id, &m);
}

ErrorManager& errors() {
    static ErrorManager manager;
    return manager;
}

}  // namespace core
