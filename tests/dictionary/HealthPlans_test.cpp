// The health-plan tables as declared: record sizes, keys and their numbering, twins (none for the
// affiliates), the contract's initial values and rules, and the relations between plans, contracts,
// affiliates and care.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Families.h"
#include "dictionary/HealthPlans.h"
#include "dictionary/Parties.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::RuleKind;

static_assert(sizeof(HCMCabeceraPlan_Record) == 89);
static_assert(sizeof(HCMDetallePlan_Record) == 92);
static_assert(sizeof(HCMRangoPlan_Record) == 32);
static_assert(sizeof(HCMEdadesPlan_Record) == 35);
static_assert(sizeof(HCMCPresupuestos_Record) == 212);
static_assert(sizeof(HCMContratos_Record) == 396);
static_assert(sizeof(HCMFactores_Record) == 8);
static_assert(sizeof(HCMContratosAF_Record) == 319);
static_assert(sizeof(HCMParentescos_Record) == 20);
static_assert(sizeof(HCMContratosCO_Record) == 125);
static_assert(sizeof(HCMAtenciones_Record) == 487);
static_assert(sizeof(HCMDiagnosticos_Record) == 102);
static_assert(sizeof(HCMDirectorio_Record) == 216);
static_assert(sizeof(TEMPCOBERTURAS_Record) == 721);

using HealthPlanTables = family_check::FamilyTables<dict::registerHealthPlans>;

// Each table with its numbered key (empty when none).
const std::pair<family_check::Shape, const char*> kTables[] = {
    {{"HCMCabeceraPlan", "HCAB", "HCHPLAN", 89, 1, "HCMCabeceraPlan_Tps", "HCAB1", "HCHPLAN.TPS"}, ""},
    {{"HCMDetallePlan", "HDET", "HCDPLAN", 92, 1, "HCMDetallePlan_Tps", "HDET1", "HCDPLAN.TPS"}, ""},
    {{"HCMRangoPlan", "RANG", "HCRANGOS", 32, 2, "HCMRangoPlan_Tps", "RANG1", "HCRANGOS.TPS"}, "KEYRANG01"},
    {{"HCMEdadesPlan", "HEDA", "HCEDADES", 35, 1, "HCMEdadesPlan_Tps", "HEDA1", "HCEDADES.TPS"}, ""},
    {{"HCMCPresupuestos", "HCPRE", "HCPRESUP", 212, 1, "HCMCPresupuestos_Tps", "HCPRE1", "HCPRESUP.TPS"}, "KEYHCPRE01"},
    {{"HCMContratos", "HCON", "HCCONTRA", 396, 2, "HCMContratos_Tps", "HCON1", "HCCONTRA.TPS"}, "KEYHCON02"},
    {{"HCMFactores", "HFAC", "HCFACTOR", 8, 1, "HCMFactores_Tps", "HFAC1", "HCFACTOR.TPS"}, ""},
    {{"HCMContratosAF", "HCAF", "HCAFILIA", 319, 7, "", "", ""}, "KEYHCAF01"},
    {{"HCMParentescos", "HPAR", "HCPARENT", 20, 1, "HCMParentescos_Tps", "HPAR1", "HCPARENT.TPS"}, ""},
    {{"HCMContratosCO", "AFCO", "HCCOBERT", 125, 2, "HCMContratosCO_Tps", "AFCO1", "HCCOBERT.TPS"}, ""},
    {{"HCMAtenciones", "ATEN", "HCATENCI", 487, 5, "HCMAtenciones_Tps", "ATEN1", "HCATENCI.TPS"}, "KEYATEN01"},
    {{"HCMDiagnosticos", "DIAG", "HCDIAGNO", 102, 1, "HCMDiagnosticos_Tps", "DIAG1", "HCDIAGNO.TPS"}, ""},
    {{"HCMDirectorio", "HDIR", "HCDIRECT", 216, 3, "HCMDirectorio_Tps", "HDIR1", "HCDIRECT.TPS"}, "KEYSICLI01"},
    {{"TEMPCOBERTURAS", "TMP1", "TEMPCOBERTURAS", 721, 1, "TEMPCOBERTURAS_Tps", "TMP11", ""}, ""},
};

TEST_F(HealthPlanTables, DeclareWithoutProblems) { expectDeclaredAlone(14u + 13u); }

TEST_F(HealthPlanTables, EachTableAndTwinAsStated) {
    for (const auto& [e, autoNumbered] : kTables) {
        family_check::expectShape(cat(), e);
        SCOPED_TRACE(e.label);
        const auto& t = table(e.label);
        EXPECT_EQ(t.family, "Health plans");
        for (const auto& k : t.keys) {
            EXPECT_EQ(k.autoNumber, k.name == autoNumbered) << k.name;
            if (k.autoNumber) {
                // numbered keys hold a LONG and refuse a duplicate, so a clash is detected and retried
                EXPECT_EQ(t.field(k.components.at(0).field).type, data::FieldType::Long) << k.name;
                EXPECT_FALSE(k.duplicates) << k.name;
            }
        }
        if (!*e.twin) {
            EXPECT_EQ(cat().find(std::string(e.label) + "_Tps"), nullptr);
            continue;
        }
        const auto& w = table(e.twin);
        for (const auto& k : w.keys) EXPECT_EQ(k.autoNumber, k.name == autoNumbered) << k.name;
        for (const auto& r : w.rules) EXPECT_EQ(r.kind, RuleKind::List);
    }
}

TEST_F(HealthPlanTables, CaseSensitiveKeysAndTheKeyWithoutPrimary) {
    EXPECT_FALSE(key("HCMFactores", "KEYFAC01").nocase);
    EXPECT_FALSE(key("HCMFactores", "KEYFAC01").optional);  // the row for 0 instalments is in the key
    EXPECT_FALSE(key("HCMParentescos", "KEYPARR01").nocase);  // "Hijo" and "HIJO" are distinct
    EXPECT_FALSE(key("HCMDirectorio", "KEYSICLI02").nocase);
    EXPECT_TRUE(key("HCMDirectorio", "KEYSICLI03").nocase);
    EXPECT_EQ(table("HCMDiagnosticos").primaryKey(), nullptr);
    EXPECT_TRUE(key("HCMDiagnosticos", "KEYDIAG01").duplicates);
    EXPECT_EQ(key("HCMDetallePlan", "KEYDETPH01").indexName, "KeyDETPH01");
    EXPECT_EQ(key("HCMContratosAF", "KEYHCAF02").description, "Por Contrato - CedTIT - TipoAFI -  CedAFI");
    EXPECT_EQ(key("HCMCPresupuestos", "KEYHCPRE01").description, "Por Nro Presupuesto o cotización");
}

TEST_F(HealthPlanTables, NewContractIsPrimedAsStated) {
    const auto& t = table("HCMContratos");
    std::map<std::string, std::string> primed;
    for (const auto& v : t.initialValues) primed[t.field(v.field).name] = v.text;
    const std::map<std::string, std::string> expected = {
        {"TIPOCONTRATO", "Familiar"}, {"PLAZOESPERA", "0"}, {"PREEXISTENCIA", "0"}, {"TIPODEPAGO", "Contado"},
        {"FCUOTAS", "0"},             {"SITUACION", "Activo"}, {"MESFAC", "1"}};
    EXPECT_EQ(primed, expected);
    // the primed 0 instalments are looked up like any other number
    const auto* cuotas = rule("HCMContratos", "FCUOTAS");
    ASSERT_NE(cuotas, nullptr);
    EXPECT_EQ(cuotas->kind, RuleKind::Exists);
    EXPECT_EQ(cuotas->otherTable, "HCMFactores");
    EXPECT_EQ(cuotas->otherKey, "KEYFAC01");
    EXPECT_EQ(cuotas->otherField, "CUOTAS");
    EXPECT_EQ(cuotas->fieldText, "Financiamiento Numero de Cuotas");
    EXPECT_EQ(rule("HCMContratos", "CODVEN")->fieldText, "Código  Vendedor");
}

TEST_F(HealthPlanTables, InitialValuesPassTheirListRules) {
    // HDET 1, HCON 3, HCAF 4 (no twin), AFCO 1, TMP1 10; each but HCAF twice
    EXPECT_EQ(family_check::expectInitialValuesInTheirLists(cat()), 2 * (1 + 3 + 1 + 10) + 4);
}

TEST_F(HealthPlanTables, ListsAcceptCodesWhileShowingWords) {
    EXPECT_EQ(rule("HCMContratosAF", "SEXO")->listText, "]M[]F[");
    EXPECT_EQ(rule("HCMContratosAF", "SEXO")->shown, "'Masculino','Femenino'");
    EXPECT_EQ(rule("HCMContratosAF", "TIPOAFILIADO")->listText, "]1[]2[");
    for (int n = 1; n <= 10; ++n) {
        const auto field = "TIPOCONSUMO" + std::to_string(n);
        const auto& t = table("TEMPCOBERTURAS");
        const auto* r = t.ruleFor(t.fieldNumber(field));
        ASSERT_NE(r, nullptr) << field;
        EXPECT_EQ(r->listText, "]1[]2[");
        EXPECT_EQ(r->shown, "'Por Monto','Por Veces'");
    }
    // a blank care record has no status, which no list holds
    EXPECT_TRUE(table("HCMAtenciones").initialValues.empty());
    EXPECT_EQ(rule("HCMAtenciones", "ESTADOATENCION")->listText, "]Abierta[]Cerrada[");
}

TEST_F(HealthPlanTables, PlansContractsAndAffiliatesRelations) {
    family_check::expectKeyedRelations(cat(), {
        {"HCMCabeceraPlan", 1, "HCMRangoPlan", "KEYRANG02", RelMode::None, RelMode::Restrict},
        {"HCMCabeceraPlan", 3, "HCMDetallePlan", "KEYDETPH01", RelMode::None, RelMode::Restrict},
        {"HCMRangoPlan", 0, "HCMEdadesPlan", "KEYEDA01", RelMode::None, RelMode::Restrict},
        {"HCMCPresupuestos", 1, "HCMCabeceraPlan", "KEYPLAN01", RelMode::None, RelMode::None},
        {"HCMContratos", 0, "HCMContratosAF", "KEYHCAF02", RelMode::None, RelMode::Cascade},
        {"HCMContratos", 1, "CpdocuML", "KEYCPD13", RelMode::None, RelMode::None},
        {"HCMContratos", 2, "HCMCabeceraPlan", "KEYPLAN01", RelMode::None, RelMode::None},
        {"HCMContratosAF", 0, "HCMAtenciones", "KEYATEN03", RelMode::None, RelMode::Restrict},
        {"HCMContratosAF", 1, "HCMContratosCO", "KEYAFCO02", RelMode::None, RelMode::Cascade},
        {"HCMAtenciones", 1, "HCMContratosCO", "KEYAFCO01", RelMode::None, RelMode::None},
        {"TEMPCOBERTURAS", 0, "HCMContratosAF", "KEYHCAF02", RelMode::None, RelMode::None},
    });
    // the contract number is a LONG in the contract and text in the affiliate
    const auto& toAffiliates = table("HCMContratos").relations.at(0);
    ASSERT_EQ(toAffiliates.links.size(), 1u);
    const auto& contract = table("HCMContratos");
    const auto& affiliate = table("HCMContratosAF");
    EXPECT_EQ(contract.field(contract.fieldNumber(toAffiliates.links[0].first)).type, data::FieldType::Long);
    EXPECT_EQ(affiliate.field(affiliate.fieldNumber(toAffiliates.links[0].second)).type, data::FieldType::CString);
    // the directory is reached from five tables and is the parent of none
    const auto& dir = table("HCMDirectorio").relations;
    ASSERT_EQ(dir.size(), 5u);
    for (const auto& r : dir) EXPECT_FALSE(r.keyed) << r.other;
}

// --- the tables at work on a SQLite database ---

class HealthPlanWrites : public dicttest::SqliteTables {
protected:
    void SetUp() override {
        SqliteTables::SetUp();
        if (HasFatalFailure()) return;
        addCustomer("C-1", "Seguros Orinoco");
        add(Vendedores, [](auto& VEN) {
            VEN.CODVEN = "V-1";
            VEN.NOMBRE = "Peña, Rosa";
        });
        add(HCMCabeceraPlan, [](auto& HCAB) {
            HCAB.CODPLAN = "PLAN-A";
            HCAB.NOMPLAN = "Plan básico";
        });
        add(HCMParentescos, [](auto& HPAR) { HPAR.PARENTESCO = "Titular"; });
    }
    void addFactor(int instalments) {
        add(HCMFactores, [&](auto& HFAC) {
            HFAC.CUOTAS = instalments;
            HFAC.FACTOR = core::Decimal(1);
        });
    }
    // Primes a contract of the customer and fills what its rules ask for.
    static void primeContract() {
        data::Access(HCMContratos).PrimeRecord();
        auto& HCON = data::record(HCMContratos);
        HCON.CODIGO = "C-1";
        HCON.CODVEN = "V-1";
        HCON.CODPLAN = "PLAN-A";
    }
    void addAffiliate(const char* contract, const char* card) {
        add(HCMContratosAF, [&](auto& HCAF) {
            HCAF.NROCONTRATO = contract;
            HCAF.CEDULATIT = card;
            HCAF.CEDULAAFI = card;
            HCAF.CODVEN = "V-1";
            HCAF.CODPLAN = "PLAN-A";
            HCAF.PARENTESCO = "Titular";
            HCAF.APENOM = "Afiliado";
        });
    }
};

// A new contract has 0 instalments, looked up like any other number: without a factor for 0 the
// insert is refused with the look-up's message and, once the form is cancelled, nothing is kept.
TEST_F(HealthPlanWrites, PrimedInstalmentsAreLookedUpInTheFactors) {
    data::FileManager& fm = data::Access(HCMContratos);
    primeContract();
    EXPECT_EQ(data::record(HCMContratos).FCUOTAS, 0);
    EXPECT_EQ(fm.Insert(), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Error en el contenido del campo: El valor de Financiamiento Numero de Cuotas debe existir en la tabla de "
              "factores de contratos.");
    fm.CancelAutoInc();
    EXPECT_EQ(rows(HCMContratos), 0);

    addFactor(0);
    primeContract();
    EXPECT_EQ(fm.Insert(), 0) << shown.back();
}

// Contracts are numbered over the whole table, whatever the customer; a first care record gets 1.
TEST_F(HealthPlanWrites, ContractsAreNumberedOverTheWholeTable) {
    addFactor(0);
    addCustomer("C-2");
    data::FileManager& fm = data::Access(HCMContratos);
    auto& HCON = data::record(HCMContratos);
    primeContract();
    EXPECT_EQ(HCON.NROCONTRATO, 1);
    ASSERT_EQ(fm.Insert(), 0);
    primeContract();
    HCON.CODIGO = "C-2";
    EXPECT_EQ(HCON.NROCONTRATO, 2);
    ASSERT_EQ(fm.Insert(), 0);

    ASSERT_EQ(data::Access(HCMAtenciones).PrimeRecord(), 0);
    EXPECT_EQ(data::record(HCMAtenciones).NROATENCION, 1);
    data::Access(HCMAtenciones).CancelAutoInc();
}

// The contract number is a LONG in the contract and text in its affiliates: deleting contract 15
// deletes the affiliates of "15" with their coverages, and no affiliate of another contract.
TEST_F(HealthPlanWrites, DeletingAContractDeletesItsAffiliatesAndTheirCoverages) {
    addFactor(0);
    for (int number : {15, 150}) {
        primeContract();
        data::record(HCMContratos).NROCONTRATO = number;
        data::Access(HCMContratos).CancelAutoInc();
        ASSERT_EQ(data::Access(HCMContratos).Insert(), 0) << shown.back();
    }
    addAffiliate("15", "V-111");
    const int affiliate = data::record(HCMContratosAF).CONTROLAFILIADO;
    addAffiliate("15", "V-222");
    addAffiliate("150", "V-333");
    add(HCMContratosCO, [&](auto& AFCO) {
        AFCO.CONTROLAFILIADO = affiliate;
        AFCO.CODCOBERTURA = std::uint8_t{1};
    });

    ASSERT_TRUE(has(HCMContratos, "KEYHCON02", [](auto& HCON) { HCON.NROCONTRATO = 15; }));
    EXPECT_EQ(data::Relate(HCMContratos).Delete(false), 0) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(rows(HCMContratosAF), 1);
    EXPECT_TRUE(has(HCMContratosAF, "KEYHCAF05", [](auto& HCAF) { HCAF.CEDULAAFI = "V-333"; }));
    EXPECT_EQ(rows(HCMContratosCO), 0);
    EXPECT_TRUE(has(HCMContratos, "KEYHCON02", [](auto& HCON) { HCON.NROCONTRATO = 150; }));
}

// A plan cannot be deleted while it has ranges; a range not while it has age brackets. The
// contracts that name a plan never stop its deletion.
TEST_F(HealthPlanWrites, PlansAndRangesAreProtectedByTheirChildren) {
    add(HCMRangoPlan, [](auto& RANG) {
        RANG.CODPLAN = "PLAN-A";
        RANG.RANGODESDE = 1;
        RANG.RANGOHASTA = 10;
    });
    const int range = data::record(HCMRangoPlan).RANGO;
    EXPECT_EQ(range, 1);
    add(HCMEdadesPlan, [&](auto& HEDA) {
        HEDA.CODPLAN = "PLAN-A";
        HEDA.RANGO = range;
        HEDA.EDADHASTA = std::uint8_t{30};
    });
    ASSERT_TRUE(has(HCMCabeceraPlan, "KEYPLAN01", [](auto& HCAB) { HCAB.CODPLAN = "PLAN-A"; }));
    EXPECT_EQ(data::Relate(HCMCabeceraPlan).Delete(false), 5);
    ASSERT_TRUE(has(HCMRangoPlan, "KEYRANG01", [&](auto& RANG) { RANG.RANGO = range; }));
    EXPECT_EQ(data::Relate(HCMRangoPlan).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_TRUE(has(HCMRangoPlan, "KEYRANG01", [&](auto& RANG) { RANG.RANGO = range; }));
    EXPECT_TRUE(has(HCMCabeceraPlan, "KEYPLAN01", [](auto& HCAB) { HCAB.CODPLAN = "PLAN-A"; }));
}

}  // namespace
