// The recipients of the notification service "Vireo Inspector" and their subscriptions: the form of
// one recipient (registration with the service, its subscribed events chosen by dragging them
// between two lists, the profile sent to the service), the forms of one catalogue event and of one
// subscription, and the two printed lists. Each takes its request from GLOBALREQUEST and leaves
// its response in GLOBALRESPONSE; the recipient is in the SecUsuNotify buffer.
#pragma once

#include <string>

namespace catalogues {

void Update_USU_NotiFy();           // one recipient (the company parameters' recipients list calls it)
void Update_base_Notify();          // one event of the catalogue, for its maintainer only
void Update_Detalle_DNotify();      // one subscription of the recipient
void Imp_Notificaciones_Usuario();  // the recipient's subscriptions, printed
void Imp_Notificaciones_Base();     // the whole event catalogue, printed

// The subscription profile of the recipient in the SecUsuNotify buffer: the numbers of its
// subscribed events in the order of module code and event number, joined by "|" ("3|12|5"),
// whole however long (a profile cut short would name other events).
std::string PerfilSuscripcion();

// The catalogue's maintainer, a setting of the installation: key "Mantenedor" (a user code) of
// section "Notificaciones" of Telmaris.ini. Nobody when it is not set.
inline constexpr const char* SectionNotificaciones = "Notificaciones";
inline constexpr const char* KeyMantenedor = "Mantenedor";
// How the notification service is reached, key "Protocolo" of the same section: https unless it
// says "http".
inline constexpr const char* KeyProtocolo = "Protocolo";

}  // namespace catalogues
