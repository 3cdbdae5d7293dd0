// The header of a user form, the same in both programs' user maintenance: the user's code, name
// and a new password, filled in that order. The stored password is a one-way hash and is never
// shown: the form offers a new one, and on a change a blank new password keeps the stored one.
#pragma once

#include <cstddef>
#include <string>

#include "platform/data/FieldTypes.h"
#include "platform/ui/WindowManager.h"

namespace common {

// The fewest characters of a user code and of a password (trailing blanks not counting).
inline constexpr std::size_t MinUserLength = 4;

// The header's rules on a user form (on the users table's record buffer, with the entries
// "?SEC:CODUSER", "?SEC:DESCRIP" and "?SEC:CLAVE", the last bound to `newPassword`):
// - the focus reaching the name asks for the code ("No ha indicado el Usuario") and its length;
//   reaching the password asks for the name ("No ha indicado el nombre del usuario.") and the
//   code's length;
// - a code of fewer than 4 characters is refused when accepted, and so is a new password, except
//   a blank one on a change of a user who has a password (it keeps that one);
// - Esc, Up and Shift+Tab step back from the password to the name and from the name to the code;
//   from the code they leave the form, cancelled;
// - while the form is in use Down moves on as Tab does and Up steps back as Shift+Tab.
// A member of the form; install() in the form's Init, and the form clears the key aliases when it
// ends.
class UserHeader : public ui::WindowPart {
public:
    UserHeader(ui::WindowManager& form, const data::CStr<11>& newPassword) : form_(form), newPassword_(newPassword) {}
    void install();
    int TakeEvent() override;

private:
    ui::WindowManager& form_;
    const data::CStr<11>& newPassword_;
};

// A user form's refusal: the warning, and the focus on `control`.
void refuse(ui::WindowManager& form, const std::string& text, const char* control);

}  // namespace common
