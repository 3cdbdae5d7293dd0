// The password reminder of the sign-in: the user's secret question is shown and, once it is
// answered correctly, the user sets a new password (CambiaClave). The stored password is never
// shown; its line in the window stays empty.
#pragma once

#include <string>

#include "common/FocusHighlightClass.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

// Wrong passwords and wrong secret answers a sign-in allows, counted together: the fifth ends it.
inline constexpr int MaxWrongAttempts = 5;

class Pregunta_win : public ui::WindowManager {
public:
    // `wrongAttempts`: the sign-in's count of wrong passwords, which wrong answers add to.
    explicit Pregunta_win(int& wrongAttempts);

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

    std::string RESPUESTA;  // LOC:RESPUESTA, the answer typed (60 characters)
    std::string CLAVE;      // LOC:CLAVE: never filled
    bool answered = false;  // the answer was right: the new password follows

private:
    int& wrongAttempts_;
    bool tableOpened_ = false;
    common::FocusHighlightClass highlight_;
};

// Runs the reminder for the user whose row is in the SecUsuML buffer, then, after a correct
// answer, CambiaClave with the change request. A wrong answer counts in `wrongAttempts`; the
// window closes when the count reaches MaxWrongAttempts. Returns GLOBALRESPONSE as it stands at
// the end.
int RunPregunta_win(int& wrongAttempts);

}  // namespace ordanel
