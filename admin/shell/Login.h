// The administrative program's own sign-in: the user code and password checked against the
// users table, wrong passwords counted (the fifth ends the window), the password expiry of the
// user record enforced with its deferrals, and on admission the user's rights loaded.
#pragma once

namespace calvento {

// Runs the sign-in window; 1 when a user was admitted, 0 otherwise (cancelled, five wrong
// passwords, company row 1 unreadable). After 1, GLO:CODUSER holds the user code as stored, the
// user's record is in the SecUsuML buffer and the session rights are loaded. In every case
// GLO:ENTER is 1, DCT:FECHAPROCESO today and the workstation settings are loaded.
long Login();

// Whether the user whose record is in the SecUsuML buffer has the right to the administrative
// program (SEC:ACCADMYUX); when not, says so. No rights are loaded either way.
bool AccesoAdministrativo();

// The expiry rule of the password of the user whose record is in the SecUsuML buffer, that password
// just checked, as the sign-in applies it to every user it admits, handed over by the portal or
// signed in here: true when the user may come in. A password that does not expire, or is not yet
// due, lets the user in at once. One that is due asks whether to change it: a new password
// (CambioClave) lets the user in; No counts a deferral in the record and lets the user in. Once the
// deferrals are used up only a new password does. False when the user does not change it then, or
// gives up the change, or a deferral could not be stored (after saying so).
bool VencimientoClave();

// Lets the user whose record is in the SecUsuML buffer set a new password (never showing the
// old one). Stores it with a fresh change date and the deferral counter at 0. Leaves
// GLOBALRESPONSE completed (1) or cancelled (2) and returns it.
int CambioClave();

// Wrong passwords and wrong secret answers a sign-in allows, counted together: the fifth ends it.
inline constexpr int MaxWrongAttempts = 5;

// The reminder by secret question: the user's question is shown, and a correct answer leads to
// CambioClave. The stored answer and password are never shown. A wrong answer is counted in
// `wrongAttempts` (the sign-in's count of wrong passwords) and may be tried again until the count
// reaches MaxWrongAttempts, which closes the window. Returns the response.
int PreguntaSecreta(int& wrongAttempts);

}  // namespace calvento
