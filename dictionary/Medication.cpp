// Tables of the medication reference: laboratories, active ingredients and the pharmacological
// index are parents of both medication tables (a renamed entry is carried into the medications, an
// entry still in use cannot be deleted). Each SQL table is followed by its TopSpeed twin.
#include "dictionary/Medication.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(SERBLaboratorios, SERBLABORATORIOS_FIELDS)
TEL_LAYOUT(SERBLaboratorios_Tps, SERBLABORATORIOS_FIELDS)
TEL_LAYOUT(SERBPrincipioAct, SERBPRINCIPIOACT_FIELDS)
TEL_LAYOUT(SERBPrincipioAct_Tps, SERBPRINCIPIOACT_FIELDS)
TEL_LAYOUT(SERBFarmacologico, SERBFARMACOLOGICO_FIELDS)
TEL_LAYOUT(SERBFarmacologico_Tps, SERBFARMACOLOGICO_FIELDS)
TEL_LAYOUT(SERBMedicamentos, SERBMEDICAMENTOS_FIELDS)
TEL_LAYOUT(SERBMedicamentos_Tps, SERBMEDICAMENTOS_FIELDS)
TEL_LAYOUT(SERMMedicamentos, SERMMEDICAMENTOS_FIELDS)
TEL_LAYOUT(SERMMedicamentos_Tps, SERMMEDICAMENTOS_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Medical";

// The look-ups of a medication's laboratory, active ingredient and pharmacological entry.
void catalogueLookups(data::TableBuilder& t) {
    t.exists("NOM_LAB", "SERBLaboratorios", "KEYSERBL01", "NOM_LAB", "Nombre laboratorio");
    t.exists("PRINCIPIOACTIVO", "SERBPrincipioAct", "KEYSERBP01", "PRINCIPIOACTIVO", "Nombre Principio activo");
    t.exists("FARMACOLOGICO", "SERBFarmacologico", "KEYSERBF01", "FARMACOLOGICO", "Nombre indice Farmacologico");
}

// Pharmaceutical laboratories.
void declareSERBLaboratorios(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBLaboratorios, "SERBL");
    t.sql("SRBVLABORAT");
    t.key("KEYSERBL01").primary().nocase().opt().desc("Por Laboratorio").on({"NOM_LAB"});
    t.parentOf("SERMMedicamentos", "KEYSERMM02", {{"NOM_LAB", "NOM_LAB"}}, RelMode::Cascade, RelMode::Restrict);
    t.parentOf("SERBMedicamentos", "KEYSERBM02", {{"NOM_LAB", "NOM_LAB"}}, RelMode::Cascade, RelMode::Restrict);
    DECLARE_TWIN(t, SERBLaboratorios_Tps, "SERBL1", "SRBVLABORAT.TPS");
}

// Active ingredients.
void declareSERBPrincipioAct(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBPrincipioAct, "SERBP");
    t.sql("SRBVPRINACT");
    t.key("KEYSERBP01").primary().nocase().opt().desc("Por principio activo").on({"PRINCIPIOACTIVO"});
    t.parentOf("SERMMedicamentos", "KEYSERMM03", {{"PRINCIPIOACTIVO", "PRINCIPIOACTIVO"}}, RelMode::Cascade,
               RelMode::Restrict);
    t.parentOf("SERBMedicamentos", "KEYSERBM03", {{"PRINCIPIOACTIVO", "PRINCIPIOACTIVO"}}, RelMode::Cascade,
               RelMode::Restrict);
    DECLARE_TWIN(t, SERBPrincipioAct_Tps, "SERBP1", "SRBVPRINACT.TPS");
}

// Pharmacological index.
void declareSERBFarmacologico(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBFarmacologico, "SERBF");
    t.sql("SRBVFARMACO");
    t.key("KEYSERBF01").primary().nocase().opt().desc("Por farmacologico").on({"FARMACOLOGICO"});
    t.parentOf("SERMMedicamentos", "KEYSERMM04", {{"FARMACOLOGICO", "FARMACOLOGICO"}}, RelMode::Cascade,
               RelMode::Restrict);
    t.parentOf("SERBMedicamentos", "KEYSERBM04", {{"FARMACOLOGICO", "FARMACOLOGICO"}}, RelMode::Cascade,
               RelMode::Restrict);
    DECLARE_TWIN(t, SERBFarmacologico_Tps, "SERBF1", "SRBVFARMACO.TPS");
}

// Medication reference; the same medication may be stored more than once.
void declareSERBMedicamentos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBMedicamentos, "SERBM");
    t.sql("SRBVMECICAM");
    t.key("KEYSERBM01").dup().nocase().opt().desc("Por medicamento").on({"MEDICAMENTO"});
    t.key("KEYSERBM02").dup().nocase().opt().desc("Por laboratorio - medicamento").on({"NOM_LAB", "MEDICAMENTO"});
    t.key("KEYSERBM03").dup().nocase().opt().desc("Por principo activo - medicamento")
        .on({"PRINCIPIOACTIVO", "MEDICAMENTO"});
    t.key("KEYSERBM04").dup().nocase().opt().desc("Por farmacologico - medicamento")
        .on({"FARMACOLOGICO", "MEDICAMENTO"});
    t.key("KEYSERBM05").dup().nocase().opt().desc("Por medicamento - laboratorio").on({"MEDICAMENTO", "NOM_LAB"});
    t.key("KEYSERBM06").dup().nocase().opt().desc("Por medicamento - principio activo")
        .on({"MEDICAMENTO", "PRINCIPIOACTIVO"});
    t.key("KEYSERBM07").dup().nocase().opt().desc("Por medicamento - farmacologico")
        .on({"MEDICAMENTO", "FARMACOLOGICO"});
    catalogueLookups(t);
    t.childOf("SERBFarmacologico");
    t.childOf("SERBPrincipioAct");
    t.childOf("SERBLaboratorios");
    DECLARE_TWIN(t, SERBMedicamentos_Tps, "SERBM1", "SRBVMECICAM.TPS");
}

// Each service provider's medications; a new one is primed with " SELECCIONE" in its three
// catalogue names, which the look-ups refuse unless a catalogue holds that very text.
void declareSERMMedicamentos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERMMedicamentos, "SERMM");
    t.sql("SRBMMEDICAM");
    t.key("KEYSERMM00").dup().nocase().opt().desc("Por Medico - Medicamento").on({"CODSER", "MEDICAMENTO"});
    t.key("KEYSERMM01").dup().nocase().opt().desc("Por medicamento").on({"MEDICAMENTO"});
    t.key("KEYSERMM02").dup().nocase().opt().desc("Por laboratorio - medicamento").on({"NOM_LAB", "MEDICAMENTO"});
    t.key("KEYSERMM03").dup().nocase().opt().desc("Por principo activo - medicamento")
        .on({"PRINCIPIOACTIVO", "MEDICAMENTO"});
    t.key("KEYSERMM04").dup().nocase().opt().desc("Por farmacologico - medicamento")
        .on({"FARMACOLOGICO", "MEDICAMENTO"});
    t.key("KEYSERMM05").dup().nocase().opt().desc("Por medicamento - laboratorio").on({"MEDICAMENTO", "NOM_LAB"});
    t.key("KEYSERMM06").dup().nocase().opt().desc("Por medicamento - principio activo")
        .on({"MEDICAMENTO", "PRINCIPIOACTIVO"});
    t.key("KEYSERMM07").dup().nocase().opt().desc("Por medicamento - farmacologico")
        .on({"MEDICAMENTO", "FARMACOLOGICO"});
    t.init("NOM_LAB", " SELECCIONE").init("PRINCIPIOACTIVO", " SELECCIONE").init("FARMACOLOGICO", " SELECCIONE");
    t.exists("CODSER", "Servidores", "KEYSVD01", "CODSER", "Código  Servidor");
    catalogueLookups(t);
    t.childOf("SERBLaboratorios");
    t.childOf("SERBPrincipioAct");
    t.childOf("SERBFarmacologico");
    t.childOf("Servidores");
    DECLARE_TWIN(t, SERMMedicamentos_Tps, "SERMM1", "SRBMMEDICAM.TPS");
}

}  // namespace

void registerMedication(data::Catalogue& c) {
    declareSERBLaboratorios(c);
    declareSERBPrincipioAct(c);
    declareSERBFarmacologico(c);
    declareSERBMedicamentos(c);
    declareSERMMedicamentos(c);
}

}  // namespace dict
