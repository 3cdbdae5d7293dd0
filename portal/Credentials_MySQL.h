// The window that sets the six settings of the suite's shared database connection: server,
// database, user, password, ODBC driver and port. Accepting writes them to the settings file
// and connects the tables opened from then on; cancelling leaves every setting as it was. The
// password entry is masked and starts empty: the stored password stays unless a new one is typed,
// and must be typed again when the driver, the server, the port or the user change, so that it is
// never sent to a host other than the one it was stored for.
#pragma once

#include <string>

#include "common/FocusHighlightClass.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

// What the window offers when no setting is given yet: the embedded SQLite database.
inline constexpr const char* SuggestedDriver = "SQLite";
inline constexpr const char* SuggestedDatabase = "Telmaris";

class Credentials_MySQL : public ui::WindowManager {
public:
    Credentials_MySQL();

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

private:
    // The six settings as they were when the window opened: put back unless accepted.
    std::string saved_[6];
    bool accepted_ = false;
    // A new database password, typed into the password entry (blank: the stored one stays).
    std::string newPassword_;
    common::FocusHighlightClass highlight_;
};

// Runs the window; its response goes to GLOBALRESPONSE.
void RunCredentials_MySQL();

// Whether the settings may be changed before anyone signs in: while a setting is missing or the
// database cannot be reached, by anyone at the station; otherwise only by a signed-in user
// (`usuarioSesion`, blank when nobody is) with access to the user maintenance (SEC:ACCEUSU), read
// from the users table, which must be open. A refusal says so.
bool PermiteCredenciales(const std::string& usuarioSesion);

}  // namespace ordanel
