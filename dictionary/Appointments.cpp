// Tables of the appointments: the appointments themselves and the calendar of dates. Each SQL table
// is followed by its TopSpeed twin.
#include "dictionary/Appointments.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(Citas, CITAS_FIELDS)
TEL_LAYOUT(Citas_Tps, CITAS_FIELDS)
TEL_LAYOUT(Calendario, CALENDARIO_FIELDS)
TEL_LAYOUT(Calendario_Tps, CALENDARIO_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Medical";

// Appointments. Several may share a date and time; only the appointment number, drawn when a new
// appointment is primed, is unique.
void declareCitas(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Citas, "CIT");
    t.sql("SRCITAS");
    t.key("KEYCIT01").dup().nocase().desc("Por Fecha - Hora").on({"FECHA", "HORA"});
    t.key("KEYCIT02").dup().nocase().opt().desc("Por Cliente - Fecha - Hora").on({"CODIGO", "FECHA", "HORA"});
    t.key("KEYCIT03").dup().nocase().opt().desc("Por Servicio - Fecha - Hora").on({"CODPRO", "FECHA", "HORA"});
    t.key("KEYCIT04").dup().nocase().opt().desc("Por Servidor - Fecha - Hora").on({"CODSER", "FECHA", "HORA"});
    t.key("KEYCIT05").primary().nocase().opt().autoinc().desc("Por control").on({"CONTROLUNICOCITA"});
    t.init("SITCITA", 0LL).init("TIPOCONSULTA", "Consulta 1ra vez").init("SEGUROPAR", "Seguro");
    t.exists("CODIGO", "ProCliML", "KEYPRO03", "CODIGO", "Código del Paciente");
    t.exists("CODSER", "Servidores", "KEYSVD01", "CODSER", "Código  Servidor");
    t.list("SITCITA", {"0", "1", "2"}, "Situacion de la Cita 0 Pendente, 1 Finalizada, 2 Confirmada",
           "'0 Pendiente','1 Finalizada','2 Confirmada'");
    t.list("TIPOCONSULTA",
           {"Consulta 1ra vez", "Consulta control", "Estudio", "Rev. estudio", "Visita medica", "Otros"},
           "Tipo consulta (Consulta 1ra vez,Consulta control,Estudio,Rev. estudio,Visita medica,Otros)",
           "'Consulta 1ra vez','Consulta control','Estudio','Rev. estudio','Visita medica','Otros'");
    t.list("SEGUROPAR", {"Seguro", "Particular"}, "Seguro o particular", "'Seguro','Particular'");
    t.parentOf("HCMDirectorio", "KEYSICLI01", {{"CODCLI", "CODCLI"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    t.childOf("Servidores");
    t.childOf("InventML");
    DECLARE_TWIN(t, Citas_Tps, "CIT2", "SRCITAS.TPS");
}

// A set of distinct dates; the date 0 is a member like any other.
void declareCalendario(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Calendario, "CAL");
    t.sql("SRCALEND");
    t.key("KEYCAL01").primary().nocase().desc("Por Fecha").on({"FECHA"});
    DECLARE_TWIN(t, Calendario_Tps, "CAL1", "SRCALEND.TPS");
}

}  // namespace

void registerAppointments(data::Catalogue& c) {
    declareCitas(c);
    declareCalendario(c);
}

}  // namespace dict
