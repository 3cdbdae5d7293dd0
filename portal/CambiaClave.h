// The change of a user's own password, run from the sign-in (the change button, an expired
// password, or a correct answer to the secret question). The new password is typed twice; it is
// stored in the suite's users table (as a one-way hash) and in the payroll program's users table,
// the expiry clock starts again and the sign-in globals take the new password.
#pragma once

#include "common/FocusHighlightClass.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

class CambiaClave : public ui::WindowManager {
public:
    CambiaClave();

    int Init() override;
    int Kill() override;
    int TakeCompleted() override;

    data::CStr<9> CLAVE1{}, CLAVE2{};  // LOC:CLAVE1, LOC:CLAVE2: the new password, at most 8 characters

private:
    bool forced_ = false;  // the user's password had run out when the window opened
    data::OpenTables tables_;
    common::FocusHighlightClass highlight_;
};

// Runs the form for the user whose row is in the SecUsuML buffer, with the request in
// GLOBALREQUEST; leaves GLOBALRESPONSE 1 when the new password was saved, 2 when cancelled.
int RunCambiaClave();

}  // namespace ordanel
