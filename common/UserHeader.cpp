// The rules of a user form's header.
#include "common/UserHeader.h"

#include "dictionary/Security.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Codes.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"

namespace common {

namespace {

constexpr const char* Code = "?SEC:CODUSER";
constexpr const char* Name = "?SEC:DESCRIP";
constexpr const char* Password = "?SEC:CLAVE";
// The keys that step back from a header entry.
constexpr int BackKeys[] = {ui::EscKey, ui::UpKey, ui::ShiftTab};

bool shortCode() { return core::clip(data::record(SecUsuML).CODUSER.raw()).size() < MinUserLength; }

}  // namespace

void refuse(ui::WindowManager& form, const std::string& text, const char* control) {
    ui::warning(text);
    form.select(control);
}

int UserHeader::TakeEvent() {
    ui::alias(ui::UpKey, ui::ShiftTab);
    ui::alias(ui::DownKey, ui::TabKey);
    return ui::WindowManager::Level::Benign;
}

void UserHeader::install() {
    const auto& SEC = data::record(SecUsuML);
    ui::WindowManager& form = form_;
    ui::WindowManager* f = &form_;
    const data::CStr<11>& newPassword = newPassword_;
    form.addPart(*this);
    form.onSelected(Name, [f, &SEC] {
        if (SEC.CODUSER.empty()) return refuse(*f, "No ha indicado el Usuario", Code);
        if (shortCode()) refuse(*f, "El usuario debe contener mínimo (4) caracteres.", Code);
    });
    form.onSelected(Password, [f, &SEC] {
        if (SEC.DESCRIP.empty()) return refuse(*f, "No ha indicado el nombre del usuario.", Name);
        if (shortCode()) refuse(*f, "El usuario debe contener mínimo (4) caracteres.", Code);
    });
    form.onAccepted(Code, [f] {
        if (shortCode()) refuse(*f, "El usuario debe contener mínimo (4) caracteres.", Code);
    });
    // a blank new password keeps the stored one; a user without one must be given one
    form.onAccepted(Password, [f, &SEC, &newPassword] {
        const bool keep = newPassword.empty() && !SEC.CLAVE.empty() && f->request() != ui::WindowManager::InsertRecord;
        if (!keep && core::clip(newPassword.raw()).size() < MinUserLength)
            refuse(*f, "La clave debe contener mínimo (4) caracteres.", Password);
    });
    for (int k : BackKeys) {
        for (const char* c : {Code, Name, Password}) form.control(c).alert(k);
        form.onKey(Code, k, [f] { f->closeWith(ui::WindowManager::RequestCancelled); });
        // in a change the code cannot be changed: the name is then the first field, and leaves
        form.onKey(Name, k, [f] {
            if (f->window.isUsable(Code) && !f->window.control(Code).isReadOnly()) f->select(Code);
            else f->closeWith(ui::WindowManager::RequestCancelled);
        });
        form.onKey(Password, k, [f] { f->select(Name); });
    }
}

}  // namespace common
