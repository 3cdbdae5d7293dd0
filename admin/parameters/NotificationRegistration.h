// The installation's registration with the notification service "Vireo Inspector" and the removal
// of notification recipients, as the company parameters window does them. They work on company row 1
// in its record buffer (as the window holds it) and on the notification session token
// DCT:TOKENVIREOINSPECTOR; every call to the service goes through the notification client.
#pragma once

#include <string>
#include <utility>

namespace calvento {

// The outcome of "Registrar aplicación".
enum class Registration {
    NoHost,      // no host or port: nothing was asked of the service
    Failed,      // the service refused or could not be reached, or its number could not be kept: it stays 0
    Registered,  // registered (and kept in company row 1 at once)
};

// Registers the installation with the service at the row's host and port (both required, whatever
// the service switch says), under the wait window. A number the service gives is written into
// company row 1 at once with the host and port it was given at, so that closing the window without
// saving does not lose it; the window's other edits stay unsaved in the buffer. A row another
// station changed since the window read it is not overwritten: the number is not kept and no session
// is offered. On success asks whether to open a session and, on Yes, opens it. Every failure is
// shown with its code.
Registration registerApplication();

// "Limpiar": the installation counts as not registered and the session token is cleared.
void clearRegistration();

// The two installation identifiers handed to the service: the installation country and the
// database the installation works on.
std::pair<std::string, std::string> installationIdentifiers();

// Removes the recipient `code` (a user dragged off the recipients list): a recipient registered at
// the service is removed there first and only then here; one the service does not know, or every
// recipient while the installation is not registered, is removed here only; without a session
// nothing is removed. Each case says so. False when nothing was removed.
bool removeRecipient(const std::string& code);

// Deletes the recipient `code` and its subscriptions together (all or nothing); the level.
int BorraDestinatario(const std::string& code);

}  // namespace calvento
