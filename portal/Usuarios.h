// The portal's maintenance of the suite's users: the list of users by name and the form of one
// user with the four rights the portal cares about. Each user saved is mirrored into the users
// tables of the payroll and accounting programs in the same transaction, so the three agree.
#pragma once

namespace ordanel {

// The list of users (from the users tile); its buttons run Usuarios_Frm.
void Usuarios();
// The form of one user, driven by GLOBALREQUEST (insert, change, delete, view); its response is
// left in GLOBALRESPONSE.
void Usuarios_Frm();

}  // namespace ordanel
