// Tables of the health-plan line: plans and their coverages, ranges and age brackets; quotations;
// contracts with their financing factors, affiliates, relationships and coverages; care with its
// diagnoses; the directory of the persons attended; the work table of a contract's coverages. Each
// SQL table but the affiliates' is followed by its TopSpeed twin.
#include "dictionary/HealthPlans.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(HCMCabeceraPlan, HCMCABECERAPLAN_FIELDS)
TEL_LAYOUT(HCMCabeceraPlan_Tps, HCMCABECERAPLAN_FIELDS)
TEL_LAYOUT(HCMDetallePlan, HCMDETALLEPLAN_FIELDS)
TEL_LAYOUT(HCMDetallePlan_Tps, HCMDETALLEPLAN_FIELDS)
TEL_LAYOUT(HCMRangoPlan, HCMRANGOPLAN_FIELDS)
TEL_LAYOUT(HCMRangoPlan_Tps, HCMRANGOPLAN_FIELDS)
TEL_LAYOUT(HCMEdadesPlan, HCMEDADESPLAN_FIELDS)
TEL_LAYOUT(HCMEdadesPlan_Tps, HCMEDADESPLAN_FIELDS)
TEL_LAYOUT(HCMCPresupuestos, HCMCPRESUPUESTOS_FIELDS)
TEL_LAYOUT(HCMCPresupuestos_Tps, HCMCPRESUPUESTOS_FIELDS)
TEL_LAYOUT(HCMContratos, HCMCONTRATOS_FIELDS)
TEL_LAYOUT(HCMContratos_Tps, HCMCONTRATOS_FIELDS)
TEL_LAYOUT(HCMFactores, HCMFACTORES_FIELDS)
TEL_LAYOUT(HCMFactores_Tps, HCMFACTORES_FIELDS)
TEL_LAYOUT(HCMContratosAF, HCMCONTRATOSAF_FIELDS)
TEL_LAYOUT(HCMParentescos, HCMPARENTESCOS_FIELDS)
TEL_LAYOUT(HCMParentescos_Tps, HCMPARENTESCOS_FIELDS)
TEL_LAYOUT(HCMContratosCO, HCMCONTRATOSCO_FIELDS)
TEL_LAYOUT(HCMContratosCO_Tps, HCMCONTRATOSCO_FIELDS)
TEL_LAYOUT(HCMAtenciones, HCMATENCIONES_FIELDS)
TEL_LAYOUT(HCMAtenciones_Tps, HCMATENCIONES_FIELDS)
TEL_LAYOUT(HCMDiagnosticos, HCMDIAGNOSTICOS_FIELDS)
TEL_LAYOUT(HCMDiagnosticos_Tps, HCMDIAGNOSTICOS_FIELDS)
TEL_LAYOUT(HCMDirectorio, HCMDIRECTORIO_FIELDS)
TEL_LAYOUT(HCMDirectorio_Tps, HCMDIRECTORIO_FIELDS)
TEL_LAYOUT(TEMPCOBERTURAS, TEMPCOBERTURAS_FIELDS)
TEL_LAYOUT(TEMPCOBERTURAS_Tps, TEMPCOBERTURAS_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Health plans";

// A consumption kind: 1 counted by amount, 2 by number of times.
void consumptionRule(data::TableBuilder& t, std::string_view field, const char* text) {
    t.list(field, {"1", "2"}, text, "'Por Monto','Por Veces'");
}

void contractKindRule(data::TableBuilder& t) {
    t.list("TIPOCONTRATO", {"Familiar", "Colectivo"}, "Tipo Contrato (Familiar, Colectivo)", "'Familiar','Colectivo'");
}

void situationRule(data::TableBuilder& t) {
    t.list("SITUACION", {"Activo", "Inactivo", "Suspendido"}, "Situacion del Contrato (Activo,Inactivo,Suspendido)",
           "'Activo','Inactivo','Suspendido'");
}

// --- Plans ---

// A plan; it cannot be deleted while it has ranges or coverages.
void declareHCMCabeceraPlan(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMCabeceraPlan, "HCAB");
    t.sql("HCHPLAN");
    t.key("KEYPLAN01").primary().opt().nocase().desc("Por Codigo Plan").on({"CODPLAN"});
    t.childOf("HCMCPresupuestos");
    t.parentOf("HCMRangoPlan", "KEYRANG02", {{"CODPLAN", "CODPLAN"}}, RelMode::None, RelMode::Restrict);
    t.childOf("HCMContratos");
    t.parentOf("HCMDetallePlan", "KEYDETPH01", {{"CODPLAN", "CODPLAN"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, HCMCabeceraPlan_Tps, "HCAB1", "HCHPLAN.TPS");
}

// A coverage of a plan.
void declareHCMDetallePlan(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMDetallePlan, "HDET");
    t.sql("HCDPLAN");
    t.key("KEYDETPH01").name("KeyDETPH01").primary().opt().nocase().desc("Por Plan - Cobertura")
        .on({"CODPLAN", "CODCOBERTURA"});
    t.init("TIPOCONSUMO", 1);
    consumptionRule(t, "TIPOCONSUMO", "Tipo Consumo");
    t.childOf("HCMCabeceraPlan");
    DECLARE_TWIN(t, HCMDetallePlan_Tps, "HDET1", "HCDPLAN.TPS");
}

// A premium range of a plan, numbered over all plans; it cannot be deleted while it has age brackets.
void declareHCMRangoPlan(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMRangoPlan, "RANG");
    t.sql("HCRANGOS");
    t.key("KEYRANG01").primary().opt().nocase().autoinc().desc("Por Rango").on({"RANGO"});
    t.key("KEYRANG02").dup().opt().nocase().desc("Por Plan - Desde").on({"CODPLAN", "RANGODESDE"});
    t.parentOf("HCMEdadesPlan", "KEYEDA01", {{"RANGO", "RANGO"}}, RelMode::None, RelMode::Restrict);
    t.childOf("HCMCabeceraPlan");
    DECLARE_TWIN(t, HCMRangoPlan_Tps, "RANG1", "HCRANGOS.TPS");
}

// An age bracket of a range, with its tariff.
void declareHCMEdadesPlan(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMEdadesPlan, "HEDA");
    t.sql("HCEDADES");
    t.key("KEYEDA01").primary().opt().nocase().desc("Por Rango - Desde").on({"RANGO", "EDADDESDE"});
    t.childOf("HCMRangoPlan");
    DECLARE_TWIN(t, HCMEdadesPlan_Tps, "HEDA1", "HCEDADES.TPS");
}

// A quotation, numbered when primed.
void declareHCMCPresupuestos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMCPresupuestos, "HCPRE");
    t.sql("HCPRESUP");
    t.key("KEYHCPRE01").primary().opt().nocase().autoinc().desc("Por Nro Presupuesto o cotización").on({"NROPRES"});
    t.parentOf("ProCliML", "KEYPRO03", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.parentOf("HCMCabeceraPlan", "KEYPLAN01", {{"CODPLAN", "CODPLAN"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, HCMCPresupuestos_Tps, "HCPRE1", "HCPRESUP.TPS");
}

// --- Contracts ---

// A contract, numbered over the whole table when primed. Deleting it deletes its affiliates, whose
// contract number is the same number written as text.
void declareHCMContratos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMContratos, "HCON");
    t.sql("HCCONTRA");
    t.key("KEYHCON01").primary().opt().nocase().desc("Por Cliente - Contrato").on({"CODIGO", "NROCONTRATO"});
    t.key("KEYHCON02").opt().nocase().autoinc().desc("Por Contrato").on({"NROCONTRATO"});
    t.init("TIPOCONTRATO", "Familiar").init("PLAZOESPERA", 0LL).init("PREEXISTENCIA", 0LL);
    t.init("TIPODEPAGO", "Contado").init("FCUOTAS", 0LL).init("SITUACION", "Activo").init("MESFAC", 1);
    t.exists("CODVEN", "Vendedores", "KEYVEN01", "CODVEN", "Código  Vendedor");
    t.exists("CODPLAN", "HCMCabeceraPlan", "KEYPLAN01", "CODPLAN", "Código del Plan");
    contractKindRule(t);
    t.list("TIPODEPAGO", {"Contado", "Credito", "Mensual", "Fac Manual"}, "Tipo de pago",
           "'Contado','Credito','Mensual','Fac Manual'");
    t.exists("FCUOTAS", "HCMFactores", "KEYFAC01", "CUOTAS", "Financiamiento Numero de Cuotas");
    situationRule(t);
    t.parentOf("HCMContratosAF", "KEYHCAF02", {{"NROCONTRATO", "NROCONTRATO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("CpdocuML", "KEYCPD13", {{"NROCONTRATO", "NROCONTRATO"}}, RelMode::None, RelMode::None);
    t.parentOf("HCMCabeceraPlan", "KEYPLAN01", {{"CODPLAN", "CODPLAN"}}, RelMode::None, RelMode::None);
    t.parentOf("HCMFactores", "KEYFAC01", {{"FCUOTAS", "CUOTAS"}}, RelMode::None, RelMode::None);
    t.parentOf("Vendedores", "KEYVEN01", {{"CODVEN", "CODVEN"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, HCMContratos_Tps, "HCON1", "HCCONTRA.TPS");
}

// Financing factor by number of instalments. A new contract has 0 instalments and looks them up
// here, so the row for 0 must be found by the key: the key holds every row, 0 included (an optional
// key would leave that row out and no contract primed with 0 instalments could ever be saved).
void declareHCMFactores(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMFactores, "HFAC");
    t.sql("HCFACTOR");
    t.key("KEYFAC01").primary().desc("Por Cuota").on({"CUOTAS"});
    t.childOf("HCMContratos");
    DECLARE_TWIN(t, HCMFactores_Tps, "HFAC1", "HCFACTOR.TPS");
}

// A person affiliated to a contract (1 holder, 2 dependant), numbered when primed; the table has
// no TopSpeed twin. Deleting an affiliate deletes its coverages.
void declareHCMContratosAF(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMContratosAF, "HCAF");
    t.sql("HCAFILIA");
    t.key("KEYHCAF01").primary().opt().nocase().autoinc().desc("Por Control afiliado").on({"CONTROLAFILIADO"});
    t.key("KEYHCAF02").dup().opt().nocase().desc("Por Contrato - CedTIT - TipoAFI -  CedAFI")
        .on({"NROCONTRATO", "CEDULATIT", "TIPOAFILIADO", "CEDULAAFI"});
    t.key("KEYHCAF03").dup().opt().nocase().desc("Por Nombre - Contrato").on({"APENOM", "NROCONTRATO"});
    t.key("KEYHCAF04").dup().opt().nocase().desc("Por Cedula - Contrato").on({"CEDULAAFI", "NROCONTRATO"});
    t.key("KEYHCAF05").dup().opt().nocase().desc("Por Cedula Afiliado").on({"CEDULAAFI"});
    t.key("KEYHCAF06").dup().opt().nocase().desc("Por Plan - Controlafiliado").on({"CODPLAN", "CONTROLAFILIADO"});
    t.key("KEYHCAF07").dup().opt().nocase().desc("Por Contrato - Ced Afi").on({"NROCONTRATO", "CEDULAAFI"});
    t.init("TIPOAFILIADO", 1).init("TIPOCONTRATO", "Familiar").init("PLAZOESPERA", 0LL).init("PREEXISTENCIA", 0LL);
    t.init("SEXO", "M").init("SITUACION", "Activo");
    t.list("TIPOAFILIADO", {"1", "2"}, "Tipo Afiliado 1 Titular, 2 Dependiente", "'Titular','Dependiente'");
    t.exists("CODVEN", "Vendedores", "KEYVEN01", "CODVEN", "Código  Vendedor");
    contractKindRule(t);
    t.list("SEXO", {"M", "F"}, "Sexo Afiliado (M,F)", "'Masculino','Femenino'");
    t.exists("PARENTESCO", "HCMParentescos", "KEYPARR01", "PARENTESCO", "Nombre");
    situationRule(t);
    t.parentOf("HCMAtenciones", "KEYATEN03", {{"CEDULAAFI", "CEDULAAFI"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("HCMContratosCO", "KEYAFCO02", {{"CONTROLAFILIADO", "CONTROLAFILIADO"}}, RelMode::None,
               RelMode::Cascade);
    t.childOf("TEMPCOBERTURAS");
    t.childOf("HCMContratos");
    t.parentOf("HCMParentescos", "KEYPARR01", {{"PARENTESCO", "PARENTESCO"}}, RelMode::None, RelMode::None);
    t.parentOf("Vendedores", "KEYVEN01", {{"CODVEN", "CODVEN"}}, RelMode::None, RelMode::None);
}

// Relationships of an affiliate to the holder; names differing only in letter case are distinct.
void declareHCMParentescos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMParentescos, "HPAR");
    t.sql("HCPARENT");
    t.key("KEYPARR01").primary().opt().desc("Por Nombre").on({"PARENTESCO"});
    t.childOf("HCMContratosAF");
    DECLARE_TWIN(t, HCMParentescos_Tps, "HPAR1", "HCPARENT.TPS");
}

// A coverage of an affiliate, with its consumption.
void declareHCMContratosCO(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMContratosCO, "AFCO");
    t.sql("HCCOBERT");
    t.key("KEYAFCO01").primary().opt().nocase().desc("Por Control - Cobertura").on({"CONTROLAFILIADO", "CODCOBERTURA"});
    t.key("KEYAFCO02").dup().opt().nocase().desc("Por Control").on({"CONTROLAFILIADO"});
    t.init("TIPOCONSUMO", 1);
    consumptionRule(t, "TIPOCONSUMO", "Tipo Consumo 1 Por Monto - 2 Por Veces");
    t.childOf("HCMAtenciones");
    t.childOf("HCMContratosAF");
    DECLARE_TWIN(t, HCMContratosCO_Tps, "AFCO1", "HCCOBERT.TPS");
}

// --- Care ---

// An act of care under a contract, numbered when primed; it has no initial values, so a blank
// record fails the rule on its status.
void declareHCMAtenciones(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMAtenciones, "ATEN");
    t.sql("HCATENCI");
    t.key("KEYATEN01").primary().opt().nocase().autoinc().desc("Por Numero Atención").on({"NROATENCION"});
    t.key("KEYATEN02").opt().nocase().desc("Por Control - Nro. Atencion").on({"CONTROLAFILIADO", "NROATENCION"});
    t.key("KEYATEN03").dup().opt().nocase().desc("Por Cedula Afiliado").on({"CEDULAAFI"});
    t.key("KEYATEN04").opt().nocase().desc("Por clave").on({"CLAVEATENCION"});
    t.key("KEYATEN05").dup().opt().nocase().desc("Por ced afi - situacion").on({"CEDULAAFI", "ESTADOATENCION"});
    t.exists("CEDULAAFI", "HCMContratosAF", "KEYHCAF05", "CEDULAAFI", "Cedula Afiliado");
    t.exists("DIAGNOSTICO", "HCMDiagnosticos", "KEYDIAG01", "DIAGNOSTICO", "Diagnostico");
    t.list("ESTADOATENCION", {"Abierta", "Cerrada"}, "Situacion de la atencion (Abierta - Cerrada)",
           "'Abierta','Cerrada'");
    t.parentOf("HCMDirectorio", "KEYSICLI01", {{"CODCLI", "CODCLI"}}, RelMode::None, RelMode::None);
    t.parentOf("HCMContratosCO", "KEYAFCO01",
               {{"CONTROLAFILIADO", "CONTROLAFILIADO"}, {"CODCOBERTURA", "CODCOBERTURA"}}, RelMode::None,
               RelMode::None);
    t.parentOf("HCMDiagnosticos", "KEYDIAG01", {{"DIAGNOSTICO", "DIAGNOSTICO"}}, RelMode::None, RelMode::None);
    t.childOf("HCMContratosAF");
    DECLARE_TWIN(t, HCMAtenciones_Tps, "ATEN1", "HCATENCI.TPS");
}

// Diagnoses; the same diagnosis may be stored twice (the table has no primary key).
void declareHCMDiagnosticos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMDiagnosticos, "DIAG");
    t.sql("HCDIAGNO");
    t.key("KEYDIAG01").dup().opt().nocase().desc("Por Diagnostico").on({"DIAGNOSTICO"});
    t.childOf("SERHistorias");
    t.childOf("HCMAtenciones");
    DECLARE_TWIN(t, HCMDiagnosticos_Tps, "DIAG1", "HCDIAGNO.TPS");
}

// Directory of the persons attended, numbered when primed.
void declareHCMDirectorio(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, HCMDirectorio, "HDIR");
    t.sql("HCDIRECT");
    t.key("KEYSICLI01").primary().opt().nocase().autoinc().desc("Por Código").on({"CODCLI"});
    t.key("KEYSICLI02").dup().opt().desc("Por Nombre").on({"DESCRIP"});
    t.key("KEYSICLI03").dup().opt().nocase().desc("Por identificador fiscal/Cedula").on({"RIFCLI"});
    t.init("PUBLICO", 0LL);
    t.childOf("CpdocuML");
    t.childOf("SERHistorias");
    t.childOf("Citas");
    t.childOf("SERHHistoria");
    t.childOf("HCMAtenciones");
    DECLARE_TWIN(t, HCMDirectorio_Tps, "HDIR1", "HCDIRECT.TPS");
}

// --- Work table ---

// The coverages of one contract, in ten slots.
void declareTEMPCOBERTURAS(data::Catalogue& c) {
    static const char* const kinds[] = {"TIPOCONSUMO1", "TIPOCONSUMO2", "TIPOCONSUMO3", "TIPOCONSUMO4",
                                        "TIPOCONSUMO5", "TIPOCONSUMO6", "TIPOCONSUMO7", "TIPOCONSUMO8",
                                        "TIPOCONSUMO9", "TIPOCONSUMO10"};
    auto t = DECLARE_TABLE(kFamily, TEMPCOBERTURAS, "TMP1");
    t.sql("TEMPCOBERTURAS");
    t.key("KEYTMP101").primary().opt().nocase().desc("Por Contrato").on({"NROCONTRATO"});
    for (const char* kind : kinds) t.init(kind, 1);
    for (const char* kind : kinds) consumptionRule(t, kind, "Tipo Consumo");
    t.parentOf("HCMContratosAF", "KEYHCAF02", {{"NROCONTRATO", "NROCONTRATO"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, TEMPCOBERTURAS_Tps, "TMP11", nullptr);
}

}  // namespace

void registerHealthPlans(data::Catalogue& c) {
    declareHCMCabeceraPlan(c);
    declareHCMDetallePlan(c);
    declareHCMRangoPlan(c);
    declareHCMEdadesPlan(c);
    declareHCMCPresupuestos(c);
    declareHCMContratos(c);
    declareHCMFactores(c);
    declareHCMContratosAF(c);
    declareHCMParentescos(c);
    declareHCMContratosCO(c);
    declareHCMAtenciones(c);
    declareHCMDiagnosticos(c);
    declareHCMDirectorio(c);
    declareTEMPCOBERTURAS(c);
}

}  // namespace dict
