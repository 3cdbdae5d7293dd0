// Tables of the specialty and questionnaire catalogues: specialties, the anamnesis and
// clinical-examination items a history records, named value tables with their entries and the work
// copy of a questionnaire. Each SQL table is followed by its TopSpeed twin.
#include "dictionary/MedicalCatalogues.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(SEREspecialidad, SERESPECIALIDAD_FIELDS)
TEL_LAYOUT(SEREspecialidad_Tps, SERESPECIALIDAD_FIELDS)
TEL_LAYOUT(SERBAnamnesis, SERBANAMNESIS_FIELDS)
TEL_LAYOUT(SERBAnamnesis_Tps, SERBANAMNESIS_FIELDS)
TEL_LAYOUT(SERBClinico, SERBCLINICO_FIELDS)
TEL_LAYOUT(SERBClinico_Tps, SERBCLINICO_FIELDS)
TEL_LAYOUT(SERBHTabla, SERBHTABLA_FIELDS)
TEL_LAYOUT(SERBHTabla_Tps, SERBHTABLA_FIELDS)
TEL_LAYOUT(SERBDTabla, SERBDTABLA_FIELDS)
TEL_LAYOUT(SERBDTabla_Tps, SERBDTABLA_FIELDS)
TEL_LAYOUT(TEMPCUESTIONARIO, TEMPCUESTIONARIO_FIELDS)
TEL_LAYOUT(TEMPCUESTIONARIO_Tps, TEMPCUESTIONARIO_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Medical";

// Medical specialties. Renaming one carries the new name into its questionnaire items; the
// histories that name it keep the old name and stop its deletion.
void declareSEREspecialidad(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SEREspecialidad, "SESP");
    t.sql("SRESPECI");
    t.key("KEYSESP01").primary().nocase().opt().desc("Por Especialidad").on({"ESPECIALIDAD_ME"});
    t.parentOf("SERHHistoria", "KEYSERHH04", {{"ESPECIALIDAD_ME", "ESPECIALIDAD_ME"}}, RelMode::None,
               RelMode::Restrict);
    t.parentOf("SERBAnamnesis", "KEYSERBA02", {{"ESPECIALIDAD_ME", "ESPECIALIDAD_ME"}}, RelMode::Cascade,
               RelMode::Cascade);
    t.parentOf("SERBClinico", "KEYSERBC02", {{"ESPECIALIDAD_ME", "ESPECIALIDAD_ME"}}, RelMode::Cascade,
               RelMode::Cascade);
    t.childOf("Servidores");
    DECLARE_TWIN(t, SEREspecialidad_Tps, "SESP1", "SRESPECI.TPS");
}

// Anamnesis items; an item text is unique across all specialties.
void declareSERBAnamnesis(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBAnamnesis, "SERBA");
    t.sql("SRBANAMNESIS");
    t.key("KEYSERB01").primary().nocase().opt().desc("Por Descripción").on({"DESCRIP1"});
    t.key("KEYSERBA02").dup().nocase().opt().desc("Por Especialidad - Descripcion").on({"ESPECIALIDAD_ME", "DESCRIP1"});
    t.init("PUBLICOPRIV", "Basico").init("TIPODATOEVALUAR", "Observacion").init("DATOFIJO", 0LL);
    detailLevelRule(t, "Detalle (Basico, Intermedio, Especialista)");
    t.exists("ESPECIALIDAD_ME", "SEREspecialidad", "KEYSESP01", "ESPECIALIDAD_ME", "Especialidad");
    answerKindRule(t);
    t.parentOf("SERBHTabla", "KEYSERBH01", {{"NOMTABLA", "NOMTABLA"}}, RelMode::None, RelMode::None);
    t.childOf("SEREspecialidad");
    DECLARE_TWIN(t, SERBAnamnesis_Tps, "SERBA1", "SRBANAMNESIS.TPS");
}

// Clinical-examination items; an item text is unique across all specialties.
void declareSERBClinico(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBClinico, "SERBC");
    t.sql("SRBCLINICO");
    t.key("KEYSERBC00").primary().nocase().opt().desc("Por Descripcion").on({"DESCRIP1"});
    t.key("KEYSERBC01").dup().nocase().opt().desc("Por Tipo - descripcion").on({"TIPOSISTEMA", "DESCRIP1"});
    t.key("KEYSERBC02").dup().nocase().opt().desc("Por Especialidad - Descripcion").on({"ESPECIALIDAD_ME", "DESCRIP1"});
    t.key("KEYSERBC03").dup().nocase().opt().desc("Por Especialidad - TipoSistema - Descripcion")
        .on({"ESPECIALIDAD_ME", "TIPOSISTEMA", "DESCRIP1"});
    t.init("TIPOSISTEMA", "Laboratorio").init("PUBLICOPRIV", "Basico").init("TIPODATOEVALUAR", "Observacion");
    t.init("DATOFIJO", 0LL);
    bodySystemRule(t);
    t.exists("ESPECIALIDAD_ME", "SEREspecialidad", "KEYSESP01", "ESPECIALIDAD_ME", "Especialidad");
    detailLevelRule(t, "Detalle (Basico,Intermedio,Especialista)");
    answerKindRule(t);
    t.childOf("SEREspecialidad");
    DECLARE_TWIN(t, SERBClinico_Tps, "SERBC1", "SRBCLINICO.TPS");
}

// Names of the value tables; a renamed table renames its entries, one with entries cannot go.
void declareSERBHTabla(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBHTabla, "SERBH");
    t.sql("SRBHTABLAS");
    t.key("KEYSERBH01").primary().nocase().opt().desc("Por Nombre tabla").on({"NOMTABLA"});
    t.parentOf("SERBDTabla", "KEYSERBD01", {{"NOMTABLA", "NOMTABLA"}}, RelMode::Cascade, RelMode::Restrict);
    t.childOf("SERBAnamnesis");
    DECLARE_TWIN(t, SERBHTabla_Tps, "SERBH1", "SRBHTABLAS.TPS");
}

// Entries of the value tables.
void declareSERBDTabla(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBDTabla, "SERBD");
    t.sql("SRBDTABLAS");
    t.key("KEYSERBD01").primary().nocase().opt().desc("Por nombre - detalle de tabla").on({"NOMTABLA", "DETTABLA"});
    t.childOf("SERBHTabla");
    DECLARE_TWIN(t, SERBDTabla_Tps, "SERBD1", "SRBDTABLAS.TPS");
}

// Work copy of a questionnaire; its laboratory or body system is free.
void declareTEMPCUESTIONARIO(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPCUESTIONARIO, "TMPC");
    t.sql("TEMPCUESTIONARIO");
    t.key("KEYTMPC01").primary().nocase().opt().desc("Por Especialidad - Tipo - Descrip")
        .on({"ESPECIALIDAD_ME", "TIPOPREGUNTA", "DESCRIP1"});
    t.init("PUBLICOPRIV", "Basico").init("TIPODATOEVALUAR", "Observacion").init("DATOFIJO", 0LL);
    detailLevelRule(t, "Detalle (Basico, Intermedio, Especialista)");
    answerKindRule(t);
    DECLARE_TWIN(t, TEMPCUESTIONARIO_Tps, "TMPC1", nullptr);
}

}  // namespace

void registerMedicalCatalogues(data::Catalogue& c) {
    declareSEREspecialidad(c);
    declareSERBAnamnesis(c);
    declareSERBClinico(c);
    declareSERBHTabla(c);
    declareSERBDTabla(c);
    declareTEMPCUESTIONARIO(c);
}

}  // namespace dict
