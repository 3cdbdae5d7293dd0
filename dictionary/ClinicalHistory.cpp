// Tables of the clinical history: consultation histories with their examination and anamnesis
// entries, prescriptions and their lines, medical reports, a patient's media files and the work
// list of prescription lines. Each SQL table is followed by its TopSpeed twin.
#include "dictionary/ClinicalHistory.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(SERHHistoria, SERHHISTORIA_FIELDS)
TEL_LAYOUT(SERHHistoria_Tps, SERHHISTORIA_FIELDS)
TEL_LAYOUT(SERHClinico, SERHCLINICO_FIELDS)
TEL_LAYOUT(SERHClinico_Tps, SERHCLINICO_FIELDS)
TEL_LAYOUT(SERHAnamnesis, SERHANAMNESIS_FIELDS)
TEL_LAYOUT(SERHAnamnesis_Tps, SERHANAMNESIS_FIELDS)
TEL_LAYOUT(SERHRecipes, SERHRECIPES_FIELDS)
TEL_LAYOUT(SERHRecipes_Tps, SERHRECIPES_FIELDS)
TEL_LAYOUT(SERHRecipesD, SERHRECIPESD_FIELDS)
TEL_LAYOUT(SERHRecipesD_Tps, SERHRECIPESD_FIELDS)
TEL_LAYOUT(SERHistorias, SERHISTORIAS_FIELDS)
TEL_LAYOUT(SERHistorias_Tps, SERHISTORIAS_FIELDS)
TEL_LAYOUT(SERHAudio, SERHAUDIO_FIELDS)
TEL_LAYOUT(SERHAudio_Tps, SERHAUDIO_FIELDS)
TEL_LAYOUT(TEMPRECIPES, TEMPRECIPES_FIELDS)
TEL_LAYOUT(TEMPRECIPES_Tps, TEMPRECIPES_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Medical";

// One record per consultation.
void declareSERHHistoria(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHHistoria, "SERHH");
    t.sql("SRHHISTORIA");
    t.key("KEYSERHH01").primary().nocase().opt().desc("Por control unico").on({"CONTROLCHIS"});
    t.key("KEYSERHH02").dup().nocase().opt().desc("Por paciente - fecha").on({"CODIGO", "FECHAHISTORIA"});
    t.key("KEYSERHH03").dup().nocase().opt().desc("Por medico - fecha").on({"CODSER", "FECHAHISTORIA"});
    t.key("KEYSERHH04").dup().nocase().opt().desc("Por especialidad - fecha").on({"ESPECIALIDAD_ME", "FECHAHISTORIA"});
    t.key("KEYSERHH05").nocase().opt().desc("Por numero de cita origen").on({"CONTROLUNICOCITAO"});
    t.init("SEGUROPAR", "Seguro").init("TIPOCONSULTA", "Consulta 1ra vez").init("SITCITA", 0LL);
    t.exists("CODIGO", "ProCliML", "KEYPRO03", "CODIGO", "Código del Cliente o Paciente");
    t.exists("CODSER", "Servidores", "KEYSVD01", "CODSER", "Código  Servidor o Medico");
    t.exists("ESPECIALIDAD_ME", "SEREspecialidad", "KEYSESP01", "ESPECIALIDAD_ME", "Especialidad");
    t.list("SEGUROPAR", {"Seguro", "Particular"}, "Seguro o particular", "'Seguro','Particular'");
    t.list("TIPOCONSULTA",
           {"Consulta 1ra vez", "Consulta control", "Estudio", "Rev. estudio", "Visita medica", "Otros"},
           "Tipo consulta",
           "'Consulta 1ra vez','Consulta control','Estudio','Rev. estudio','Visita medica','Otros'");
    t.list("SITCITA", {"0", "1", "2"}, "Situacion de la Cita 0 Pendente, 1 Finalizada, 2 Confirmada",
           "'0 Pendiente','1 Finalizada','2 Confirmada'");
    t.parentOf("SERHClinico", "KEYSERHC01", {{"CONTROLCHIS", "CONTROLCHIS"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("SERHAnamnesis", "KEYSERHA01", {{"CONTROLCHIS", "CONTROLCHIS"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("HCMDirectorio", "KEYSICLI01", {{"CODCLI", "CODCLI"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    t.childOf("SEREspecialidad");
    t.childOf("Servidores");
    DECLARE_TWIN(t, SERHHistoria_Tps, "SERHH1", "SRHHISTORIA.TPS");
}

// Clinical-examination entries of a history.
void declareSERHClinico(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHClinico, "SERHC");
    t.sql("SRHCLINICO");
    t.key("KEYSERHC01").dup().nocase().opt().desc("Control interno - descrip").on({"CONTROLCHIS", "DESCRIP1"});
    t.init("TIPOSISTEMA", "Laboratorio").init("PUBLICOPRIV", "Basico").init("TIPODATOEVALUAR", "Observacion");
    bodySystemRule(t);
    detailLevelRule(t, "Detalle (Basico, Intermedio, Especialista)");
    answerKindRule(t);
    t.childOf("SERHHistoria");
    DECLARE_TWIN(t, SERHClinico_Tps, "SERHC1", "SRHCLINICO.TPS");
}

// Anamnesis entries of a history.
void declareSERHAnamnesis(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHAnamnesis, "SERHA");
    t.sql("SRHANAMNESIS");
    t.key("KEYSERHA01").dup().nocase().opt().desc("Control interno - descrip").on({"CONTROLCHIS", "DESCRIP1"});
    t.init("PUBLICOPRIV", "Basico").init("TIPODATOEVALUAR", "Observacion");
    detailLevelRule(t, "Detalle (Basico, Intermedio, Especialista)");
    answerKindRule(t);
    t.childOf("SERHHistoria");
    DECLARE_TWIN(t, SERHAnamnesis_Tps, "SERHA1", "SRHANAMNESIS.TPS");
}

// Prescriptions, numbered on the prescription number (a text field: numbered by its numeric value).
void declareSERHRecipes(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHRecipes, "SERHRC");
    t.sql("SRHHRECIPE");
    t.key("KEYSERHRC01").primary().nocase().opt().autoinc().desc("Por control unico").on({"CONTROLCHIS"});
    t.key("KEYSERHRC02").dup().nocase().opt().desc("Por paciente - fecha").on({"CODIGO", "FECHAHISTORIA"});
    t.parentOf("SERHRecipesD", "KEYSERHRD01", {{"CONTROLCHIS", "CONTROLCHIS"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("Servidores", "KEYSVD01", {{"CODSER", "CODSER"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, SERHRecipes_Tps, "SERHRC1", "SRHHRECIPE.TPS");
}

// Lines of a prescription. A line takes its prescription's number from the prescription it is
// written under; the number that a new line draws is its own line number, the table's unique key.
// (Numbering the prescription number on the key that allows duplicates would detach each new line
// from its prescription and hand the same number to two stations.)
void declareSERHRecipesD(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHRecipesD, "SERHRD");
    t.sql("SRHDRECIPE");
    t.key("KEYSERHRD01").dup().nocase().opt().desc("Por control unico de la cabecera").on({"CONTROLCHIS"});
    t.key("KEYSERHRD02").primary().nocase().opt().autoinc().desc("Por Control unico del detalle")
        .on({"CONTROLUNICOREC"});
    t.childOf("SERHRecipes");
    DECLARE_TWIN(t, SERHRecipesD_Tps, "SERHRD1", "SRHDRECIPE.TPS");
}

// Medical reports.
void declareSERHistorias(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHistorias, "SHIS");
    t.sql("SRHINFORMES");
    t.key("KEYSHIS01").primary().nocase().opt().autoinc().desc("Por Numero Informe").on({"NROHISTORIA"});
    t.key("KEYSHIS02").nocase().opt().desc("Por Pciente y Numero Informe").on({"CODIGO", "NROHISTORIA"});
    t.exists("CODIGO", "ProCliML", "KEYPRO03", "CODIGO", "Código del Paciente");
    t.exists("CODSER", "Servidores", "KEYSVD01", "CODSER", "Código  Especialista");
    t.parentOf("HCMDirectorio", "KEYSICLI01", {}, RelMode::None, RelMode::None);  // no link fields: opens only
    t.parentOf("Servidores", "KEYSVD01", {{"CODSER", "CODSER"}}, RelMode::None, RelMode::None);
    t.parentOf("HCMDiagnosticos", "KEYDIAG01", {{"DIAGNOSTICO", "DIAGNOSTICO"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, SERHistorias_Tps, "SHIS1", "SRHINFORMES.TPS");
}

// Audio (1), image (2) and video (3) files kept for a patient.
void declareSERHAudio(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERHAudio, "SERHU");
    t.sql("SRHAUDIO");
    t.key("KEYSERHU01").primary().nocase().opt().desc("Por Paciente - Fecha - Hora")
        .on({"CODIGO", "FECHAHISTORIA", "HORA"});
    t.list("TIPODISPO", {"1", "2", "3"}, "Tipo dispositivo 1 Audi, 2 Imagen, 3 Video", "'Audio','Imagen','Video'");
    DECLARE_TWIN(t, SERHAudio_Tps, "SERHU1", "SRHAUDIO.TPS");
}

// Work list of prescription lines, numbered 1 to 255.
void declareTEMPRECIPES(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPRECIPES, "TEMR");
    t.sql("TEMPRECIPES");
    t.key("KEYTEMR01").primary().nocase().opt().desc("Por control unico").on({"CONTROL_REC"});
    DECLARE_TWIN(t, TEMPRECIPES_Tps, "TEMR1", nullptr);
}

}  // namespace

void registerClinical(data::Catalogue& c) {
    declareSERHHistoria(c);
    declareSERHClinico(c);
    declareSERHAnamnesis(c);
    declareSERHRecipes(c);
    declareSERHRecipesD(c);
    declareSERHistorias(c);
    declareSERHAudio(c);
    declareTEMPRECIPES(c);
}

}  // namespace dict
