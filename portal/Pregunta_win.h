// The password reminder of the sign-in: the user's secret question is shown and, once it is
// answered correctly, the user sets a new password (CambiaClave). The stored password is never
// shown; its line in the window stays empty.
#pragma once

#include <string>

#include "common/FocusHighlightClass.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

class Pregunta_win : public ui::WindowManager {
public:
    Pregunta_win();

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

    std::string RESPUESTA;  // LOC:RESPUESTA, the answer typed (60 characters)
    std::string CLAVE;      // LOC:CLAVE: never filled
    bool answered = false;  // the answer was right: the new password follows

private:
    bool tableOpened_ = false;
    common::FocusHighlightClass highlight_;
};

// Runs the reminder for the user whose row is in the SecUsuML buffer, then, after a correct
// answer, CambiaClave with the change request. Returns GLOBALRESPONSE as it stands at the end.
int RunPregunta_win();

}  // namespace ordanel
