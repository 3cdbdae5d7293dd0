// Tables of the gym, academic and vehicle lines. Each SQL table is followed by its TopSpeed twin,
// except the grades of a student and the vehicles, which have none.
#include "dictionary/GymAcademicVehicles.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(Clases, CLASES_FIELDS)
TEL_LAYOUT(Clases_Tps, CLASES_FIELDS)
TEL_LAYOUT(ProCliMLClases, PROCLIMLCLASES_FIELDS)
TEL_LAYOUT(ProCliMLClases_Tps, PROCLIMLCLASES_FIELDS)
TEL_LAYOUT(GYMHClases, GYMHCLASES_FIELDS)
TEL_LAYOUT(GYMHClases_Tps, GYMHCLASES_FIELDS)
TEL_LAYOUT(GYMDClases, GYMDCLASES_FIELDS)
TEL_LAYOUT(GYMDClases_Tps, GYMDCLASES_FIELDS)
TEL_LAYOUT(ACDCursos, ACDCURSOS_FIELDS)
TEL_LAYOUT(ACDCursos_TPS, ACDCURSOS_FIELDS)
TEL_LAYOUT(ACDMaterias, ACDMATERIAS_FIELDS)
TEL_LAYOUT(ACDMaterias_TPS, ACDMATERIAS_FIELDS)
TEL_LAYOUT(ACDDuraciones, ACDDURACIONES_FIELDS)
TEL_LAYOUT(ACDDuraciones_TPS, ACDDURACIONES_FIELDS)
TEL_LAYOUT(ACDSeccionesH, ACDSECCIONESH_FIELDS)
TEL_LAYOUT(ACDSeccionesH_PTS, ACDSECCIONESH_FIELDS)
TEL_LAYOUT(ACDSeccionesD1, ACDSECCIONESD1_FIELDS)
TEL_LAYOUT(ACDSeccionesD1_TPS, ACDSECCIONESD1_FIELDS)
TEL_LAYOUT(ACDSeccionesD2, ACDSECCIONESD2_FIELDS)
TEL_LAYOUT(ACDSeccionesD2_TPS, ACDSECCIONESD2_FIELDS)
TEL_LAYOUT(ACDSeccionesD21, ACDSECCIONESD21_FIELDS)
TEL_LAYOUT(VehMarcas, VEHMARCAS_FIELDS)
TEL_LAYOUT(VehMarcas_Tps, VEHMARCAS_FIELDS)
TEL_LAYOUT(VehVersion, VEHVERSION_FIELDS)
TEL_LAYOUT(VehVersion_Tps, VEHVERSION_FIELDS)
TEL_LAYOUT(Vehiculos, VEHICULOS_FIELDS)
TEL_LAYOUT(VehODCH, VEHODCH_FIELDS)
TEL_LAYOUT(VehODCH_Tps, VEHODCH_FIELDS)
TEL_LAYOUT(VehODCD, VEHODCD_FIELDS)
TEL_LAYOUT(VehODCD_Tps, VEHODCD_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kGym = "Gym";
constexpr const char* kAcademic = "Academic";
constexpr const char* kVehicles = "Vehicles";

// --- Gym ---

// A class or plan. It has no primary key; its name is unique regardless of letter case, and a class
// cannot be deleted while an enrolment names it.
void declareClases(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kGym, Clases, "CLA");
    t.sql("GYMPLANES");
    t.key("KEYCLA01").opt().nocase().desc("Por Clase").on({"NOMBREPLAN"});
    t.parentOf("ProCliMLClases", "KEYPROC02", {{"NOMBREPLAN", "NOMBREPLAN"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, Clases_Tps, "CLA1", "GYMPLANES.TPS");
}

// A customer's enrolment in a class or plan; a new one pays monthly.
void declareProCliMLClases(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kGym, ProCliMLClases, "PROC");
    t.sql("GYMAFIPLAN");
    t.key("KEYPROC01").primary().opt().nocase().desc("Por Afiliado - Clase").on({"CODIGO", "NOMBREPLAN"});
    t.key("KEYPROC02").opt().nocase().desc("Por Plan - Afiliado").on({"NOMBREPLAN", "CODIGO"});
    t.init("FORMAPAGOCUOTA", "Mensual").init("FACTURADO", 0LL).init("CANCUOTAS_PROPUESTA", 0LL);
    t.exists("NOMBREPLAN", "Clases", "KEYCLA01", "NOMBREPLAN", "Nombre de la clase o plan");
    t.list("FORMAPAGOCUOTA", {"Diario", "Semanal", "Quincenal", "Mensual", "Trimestral", "Semestral", "Anual"},
           "Forma de pago cuota Diario, Semanal, Quincenal, Mensual,Trimestral,Semestral, Anual",
           "'Diario','Semanal','Quincenal','Mensual','Trimestral','Semestral','Anual'");
    t.childOf("Clases");
    t.childOf("ProCliML");
    DECLARE_TWIN(t, ProCliMLClases_Tps, "PROC1", "GYMAFIPLAN.TPS");
}

// A class group, numbered when primed; deleting it deletes its members.
void declareGYMHClases(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kGym, GYMHClases, "GYMHC");
    t.sql("GYMHCLASES");
    t.key("KEYGYMH01").primary().opt().nocase().autoinc().desc("Por Codigo clase").on({"CODCLASES"});
    t.parentOf("GYMDClases", "KEYGYMDC01", {{"CODCLASES", "CODCLASES"}}, RelMode::None, RelMode::Cascade);
    DECLARE_TWIN(t, GYMHClases_Tps, "GYMHC1", "GYMHCLASES.TPS");
}

// A member of a class group.
void declareGYMDClases(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kGym, GYMDClases, "GYMDC");
    t.sql("GYMDCLASES");
    t.key("KEYGYMDC01").primary().opt().nocase().desc("Por Codigo clase - Cedula").on({"CODCLASES", "CODIGO"});
    t.init("AFILIADOCONDEUDA", 0LL);
    t.childOf("GYMHClases");
    t.parentOf("ProCliML", "KEYPRO03", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, GYMDClases_Tps, "GYMDC1", "GYMDCLASES.TPS");
}

// --- Academic (no program names these tables: the SQL tables take their labels) ---

// Courses.
void declareACDCursos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDCursos, "ACDC");
    t.sql("ACDCURSOS");
    t.key("KEYACDC01").primary().opt().nocase().desc("Por Codigo").on({"CODIGOCUR"});
    t.key("KEYACDC02").dup().opt().nocase().desc("Por Nombre").on({"NOMBRECUR"});
    t.childOf("ACDSeccionesH");
    DECLARE_TWIN(t, ACDCursos_TPS, "ACDC1", nullptr);
}

// Subjects; one cannot be deleted while a section subject or a grade record names it.
void declareACDMaterias(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDMaterias, "ACDM");
    t.sql("ACDMATERIAS");
    t.key("KEYACDM01").primary().opt().nocase().desc("Por Codigo").on({"CODIGOMAT"});
    t.key("KEYACDM02").dup().opt().nocase().desc("Por Nombre").on({"NOMBREMAT"});
    t.parentOf("ACDSeccionesD21", "KEYACDS2102", {{"CODIGOMAT", "CODIGOMAT"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("ACDSeccionesD1", "KEYACDS02", {{"CODIGOMAT", "CODIGOMAT"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, ACDMaterias_TPS, "ACDM1", nullptr);
}

// Course durations.
void declareACDDuraciones(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDDuraciones, "ACDD");
    t.sql("ACDDURACIONES");
    t.key("KEYACDD01").primary().opt().nocase().desc("Por duracion").on({"DURACIONCUR"});
    t.childOf("ACDSeccionesH");
    DECLARE_TWIN(t, ACDDuraciones_TPS, "ACDD1", nullptr);
}

// A section of a course; deleting it deletes its subjects and students.
void declareACDSeccionesH(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDSeccionesH, "ACDSH");
    t.sql("ACDSECCIONESH");
    t.key("KEYACDS01").primary().opt().nocase().desc("Por Codigo").on({"CODIGOSEC"});
    t.init("COBROMES", "Por curso").init("SITSECC", "En curso");
    t.exists("CODIGOCUR", "ACDCursos", "KEYACDC01", "CODIGOCUR", "Codigo Curso");
    t.list("COBROMES", {"Por curso", "Mensual", "Por UC materia"}, "Cobro mensual Por curso, Mensual, Por UC materia",
           "'Por curso','Mensual','Por UC materia'");
    t.list("SITSECC", {"En curso", "Finalizada"}, "Situación Seccion", "'En curso','Finalizada'");
    t.parentOf("ACDDuraciones", "KEYACDD01", {{"DURACIONCUR", "DURACIONCUR"}}, RelMode::None, RelMode::None);
    t.parentOf("ACDSeccionesD2", "KEYACDS201", {{"CODIGOSEC", "CODIGOSEC"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("ACDSeccionesD1", "KEYACDS01", {{"CODIGOSEC", "CODIGOSEC"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("ACDCursos", "KEYACDC01", {{"CODIGOCUR", "CODIGOCUR"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, ACDSeccionesH_PTS, "ACDSH1", nullptr);
}

// A subject taught in a section.
void declareACDSeccionesD1(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDSeccionesD1, "ACDSD1");
    t.sql("ACDSECCIONESD1");
    t.key("KEYACDS01").primary().opt().nocase().desc("Por Codigo - Materia").on({"CODIGOSEC", "CODIGOMAT"});
    t.key("KEYACDS02").dup().opt().nocase().desc("Por Materia").on({"CODIGOMAT"});
    t.exists("CODIGOMAT", "ACDMaterias", "KEYACDM01", "CODIGOMAT", "Codigo Materia");
    t.childOf("ACDSeccionesH");
    t.childOf("ACDMaterias");
    DECLARE_TWIN(t, ACDSeccionesD1_TPS, "ACDSD11", nullptr);
}

// A student of a section. The relation to the grades links the student alone, so it would reach
// the student's grades of every other section: it serves to open the tables together and deletes
// nothing.
void declareACDSeccionesD2(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDSeccionesD2, "ACDSD2");
    t.sql("ACDSECCIONESD2");
    t.key("KEYACDS201").primary().opt().nocase().desc("Por Codigo - Alumno").on({"CODIGOSEC", "CODIGO"});
    t.key("KEYACDS202").dup().opt().nocase().desc("Por Alumno").on({"CODIGO"});
    t.key("KEYACDS203").dup().opt().nocase().desc("Por Alumno - Seccion").on({"CODIGO", "CODIGOSEC"});
    t.exists("CODIGO", "ProCliML", "KEYPRO03", "CODIGO", "Código del Cliente o Proveedor");
    t.parentOf("ACDSeccionesD21", "KEYACDS2101", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("ProCliML", "KEYPRO03", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.childOf("ACDSeccionesH");
    DECLARE_TWIN(t, ACDSeccionesD2_TPS, "ACDSD22", nullptr);
}

// A student's grades in one subject of one section; no TopSpeed twin.
void declareACDSeccionesD21(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kAcademic, ACDSeccionesD21, "ACDSD21");
    t.sql("ACDSECCIONESD21");
    t.key("KEYACDS2101").primary().opt().nocase().desc("Alumno -  Materia - Seccion")
        .on({"CODIGO", "CODIGOMAT", "CODIGOSEC"});
    t.key("KEYACDS2102").dup().opt().nocase().desc("Por materia").on({"CODIGOMAT"});
    t.init("NOTAFINAL", "Sin Informacion");
    t.exists("CODIGOMAT", "ACDMaterias", "KEYACDM01", "CODIGOMAT", "Codigo Materia");
    t.list("NOTAFINAL", {"Aprobado", "Aplazado", "No Asistio", "Sin Informacion"}, "Nota final Aprobado,Aplazado,NA,SI",
           "'Aprobado','Aplazado','No Asistio','Sin Informacion'");
    t.childOf("ACDSeccionesD2");
    t.childOf("ACDMaterias");
}

// --- Vehicles (no program names the twins' files) ---

// Vehicle makes; deleting one never touches the vehicles.
void declareVehMarcas(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kVehicles, VehMarcas, "VEHMA");
    t.sql("VEHMARCAS");
    t.key("KEYVEHMA01").primary().opt().nocase().desc("Por Marca").on({"VEH_MARCA"});
    t.parentOf("Vehiculos", "KEYVEH02", {{"VEH_MARCA", "VEH_MARCA"}}, RelMode::None, RelMode::None);
    t.parentOf("VehVersion", "KEYVEHVE01", {{"VEH_MARCA", "VEH_MARCA"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, VehMarcas_Tps, "VEHMA1", nullptr);
}

// Versions of a make.
void declareVehVersion(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kVehicles, VehVersion, "VEHVER");
    t.sql("VEHVERSION");
    t.key("KEYVEHVE01").primary().opt().nocase().desc("Por Marca - Version").on({"VEH_MARCA", "VEH_VERSION"});
    t.parentOf("Vehiculos", "KEYVEH03", {{"VEH_VERSION", "VEH_VERSION"}}, RelMode::None, RelMode::None);
    t.childOf("VehMarcas");
    DECLARE_TWIN(t, VehVersion_Tps, "VEHVER1", nullptr);
}

// Vehicles; deleting one deletes its orders. No TopSpeed twin.
void declareVehiculos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kVehicles, Vehiculos, "VEH");
    t.sql("VEHICULOS");
    t.key("KEYVEH01").primary().opt().nocase().desc("Por Placa").on({"PLACA"});
    t.key("KEYVEH02").dup().opt().nocase().desc("Por Marca").on({"VEH_MARCA"});
    t.key("KEYVEH03").dup().opt().nocase().desc("Por Version").on({"VEH_VERSION"});
    t.parentOf("VehODCH", "KEYVEHSH02", {{"PLACA", "PLACA"}}, RelMode::None, RelMode::Cascade);
    t.childOf("VehMarcas");
    t.childOf("VehVersion");
}

// An order raised for a vehicle's claim; claim and order numbers are unique, and deleting the order
// deletes its lines.
void declareVehODCH(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kVehicles, VehODCH, "VEHH");
    t.sql("VEHODCH");
    t.key("KEYVEHSH01").primary().opt().nocase().desc("Por control unico").on({"CONTROL"});
    t.key("KEYVEHSH02").dup().opt().nocase().desc("Por Placa - Siniestro - ODC")
        .on({"PLACA", "NROSINIESTRO", "NROODC"});
    t.key("KEYVEHSH03").opt().nocase().desc("Por Siniestro").on({"NROSINIESTRO"});
    t.key("KEYVEHSH04").opt().nocase().desc("Por ODC").on({"NROODC"});
    t.parentOf("VehODCD", "KEYVEHSD01", {{"CONTROL", "CONTROL"}}, RelMode::None, RelMode::Cascade);
    t.childOf("Vehiculos");
    DECLARE_TWIN(t, VehODCH_Tps, "VEHH1", nullptr);
}

// A product line of an order: one line per product.
void declareVehODCD(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kVehicles, VehODCD, "VEHD");
    t.sql("VEHODCD");
    t.key("KEYVEHSD01").primary().opt().nocase().desc("Por control unico - producto").on({"CONTROL", "CODPRO"});
    t.init("ENTREGADO", 0LL);
    t.childOf("VehODCH");
    t.parentOf("InventML", "KEYINV01", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, VehODCD_Tps, "VEHD1", nullptr);
}

}  // namespace

void registerGymAcademicVehicles(data::Catalogue& c) {
    declareClases(c);
    declareProCliMLClases(c);
    declareGYMHClases(c);
    declareGYMDClases(c);
    declareACDCursos(c);
    declareACDMaterias(c);
    declareACDDuraciones(c);
    declareACDSeccionesH(c);
    declareACDSeccionesD1(c);
    declareACDSeccionesD2(c);
    declareACDSeccionesD21(c);
    declareVehMarcas(c);
    declareVehVersion(c);
    declareVehiculos(c);
    declareVehODCH(c);
    declareVehODCD(c);
}

}  // namespace dict
