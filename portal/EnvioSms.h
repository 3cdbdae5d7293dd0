// The text message panel of the portal's main window: the signed-in user's SMS account, a mobile
// prefix and number and a text, sent as one line to the text message gateway.
#pragma once

#include <cstddef>
#include <string>

#include "portal/Main_Administrativo.h"

namespace ordanel {

// The longest text a message carries (the gateway's text field holds 99 characters).
inline constexpr std::size_t SmsTextLength = 99;

// Sets the panel's buttons up on the main window; called while the window starts.
void AttachEnvioSms(Main_Administrativo& mainWindow);

// The line the gateway takes for one message: three empty fields, then the account, its password,
// the text (each without trailing blanks) and the prefix and number written together, each field
// ended by a bar: " | | |user|password|text|4141234567|".
std::string LineaSms(const std::string& usuario, const std::string& clave, const std::string& texto,
                     const std::string& prefijo, const std::string& numero);

}  // namespace ordanel
