// The portal's sign-in: the user code and password checked against the suite's users table, wrong
// passwords counted (the fifth ends the sign-in and so the portal), the password expiry enforced
// with its deferrals, a password change and a reminder by secret question, the language switch
// and, on Ctrl+M, the database settings. It also completes the company's row 1 where defaults are
// missing.
#pragma once

#include <string>

#include "common/FocusHighlightClass.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

class Login : public ui::WindowManager {
public:
    Login();

    int Init() override;
    int Kill() override;
    int TakeWindowEvent() override;
    int TakeSelected() override;
    int TakeAccepted() override;

    data::CStr<11> CLAVE{};  // LOC:CLAVE, the password typed (10 characters)
    std::string VERSION;   // LOC:VERSION
    long result = 0;       // 1 signed in, 0 not
    int intentos = 0;      // wrong passwords typed in this window

    // DefaultsEmpresa: completes company row 1; false when it could not be read or written.
    bool DefaultsEmpresa();

private:
    enum class Check { Passed, Failed, Ended };
    bool lookUpUser();
    Check fullCheck();
    int signInButton();
    int changePassword();
    bool expiryAllowsSignIn(bool& ended);
    int tooManyAttempts();
    bool storeDeferral();
    void signIn();
    void applyLanguage();

    bool errorEmpresa_ = false;
    // The user signed in before this sign-in opened (a change of user), blank at the program's
    // start: the one who may change the database settings on Ctrl+M.
    std::string usuarioSesion_;
    data::OpenTables tables_;
    // The typed password that was last counted as wrong: the same attempt is counted once, however
    // often the focus reaches the sign-in button or the button is pressed before it is typed again.
    bool attemptCounted_ = false;
    common::FocusHighlightClass highlight_;
};

// Runs the sign-in; 1 when a user signed in (GLO:CODUSER as stored, GLO:CLAVE as typed and the
// access flags set), else 0.
long RunLogin();

}  // namespace ordanel
