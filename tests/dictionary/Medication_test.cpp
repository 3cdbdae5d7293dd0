// The medication catalogues as declared: record sizes, keys (no unique key on a medication), twins
// without rules, and the catalogue names that a renamed entry carries into both medication tables.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Families.h"
#include "dictionary/Medication.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::RuleKind;

// Each size must equal the size given for the same table in the shape list of
// EachTableAndTwinAsStated.
static_assert(sizeof(SERBLaboratorios_Record) == 238);
static_assert(sizeof(SERBPrincipioAct_Record) == 61);
static_assert(sizeof(SERBFarmacologico_Record) == 126);
static_assert(sizeof(SERBMedicamentos_Record) == 9655);
static_assert(sizeof(SERMMedicamentos_Record) == 2568);

using MedicationTables = family_check::FamilyTables<dict::registerMedication>;

// The expected 10 is five tables, each with its twin.
TEST_F(MedicationTables, DeclareWithoutProblems) { expectDeclaredAlone(10u); }

TEST_F(MedicationTables, EachTableAndTwinAsStated) {
    const family_check::Shape tables[] = {
        {"SERBLaboratorios", "SERBL", "SRBVLABORAT", 238, 1, "SERBLaboratorios_Tps", "SERBL1", "SRBVLABORAT.TPS"},
        {"SERBPrincipioAct", "SERBP", "SRBVPRINACT", 61, 1, "SERBPrincipioAct_Tps", "SERBP1", "SRBVPRINACT.TPS"},
        {"SERBFarmacologico", "SERBF", "SRBVFARMACO", 126, 1, "SERBFarmacologico_Tps", "SERBF1", "SRBVFARMACO.TPS"},
        {"SERBMedicamentos", "SERBM", "SRBVMECICAM", 9655, 7, "SERBMedicamentos_Tps", "SERBM1", "SRBVMECICAM.TPS"},
        {"SERMMedicamentos", "SERMM", "SRBMMEDICAM", 2568, 8, "SERMMedicamentos_Tps", "SERMM1", "SRBMMEDICAM.TPS"},
    };
    for (const auto& e : tables) {
        family_check::expectShape(cat(), e);
        SCOPED_TRACE(e.label);
        const auto& t = table(e.label);
        const auto& w = table(e.twin);
        EXPECT_TRUE(w.rules.empty());  // every rule here is a look-up: nothing is validated on a twin
        // This assertion and the twin check together mean every rule in this family is an Exists
        // look-up, and only on the main tables.
        for (const auto& r : t.rules) EXPECT_EQ(r.kind, RuleKind::Exists);
    }
}

// The same medication may be stored twice in either table.
TEST_F(MedicationTables, NoMedicationKeyIsUnique) {
    // Every key of both medication tables allows duplicates and none is primary. That is what lets
    // addMedications store the same medication twice below.
    for (const char* label : {"SERBMedicamentos", "SERMMedicamentos"}) {
        for (const auto& k : table(label).keys) {
            EXPECT_TRUE(k.duplicates) << label << ":" << k.name;
            EXPECT_FALSE(k.primary) << label << ":" << k.name;
        }
        EXPECT_EQ(table(label).primaryKey(), nullptr);
    }
}

TEST_F(MedicationTables, ProviderListIsPrimedWithSelectPrompt) {
    const auto& t = table("SERMMedicamentos");
    // All three primed fields carry an Exists rule, so a record left as primed fails each of those
    // look-ups.
    ASSERT_EQ(t.initialValues.size(), 3u);
    for (const auto& v : t.initialValues) {
        SCOPED_TRACE(t.fieldLabel(v.field));
        EXPECT_EQ(v.text, " SELECCIONE");  // the leading blank is part of the value
        const auto* r = t.ruleFor(v.field);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, RuleKind::Exists);
    }
    const auto* provider = t.ruleFor(t.fieldNumber("CODSER"));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->otherTable, "Servidores");
    // The text holds two spaces between its words, and the comparison is exact.
    EXPECT_EQ(provider->fieldText, "Código  Servidor");
}

TEST_F(MedicationTables, LookUpsNameTheCatalogueKeys) {
    struct Case {
        const char* field;
        const char* other;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"NOM_LAB", "SERBLaboratorios", "KEYSERBL01", "Nombre laboratorio"},
        {"PRINCIPIOACTIVO", "SERBPrincipioAct", "KEYSERBP01", "Nombre Principio activo"},
        {"FARMACOLOGICO", "SERBFarmacologico", "KEYSERBF01", "Nombre indice Farmacologico"},
    };
    // In both medication tables, each look-up reads the catalogue field with the same name it has
    // locally.
    for (const char* label : {"SERBMedicamentos", "SERMMedicamentos"}) {
        const auto& t = table(label);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(label) + ":" + c.field);
            const auto* r = t.ruleFor(t.fieldNumber(c.field));
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->otherTable, c.other);
            EXPECT_EQ(r->otherKey, c.key);
            EXPECT_EQ(r->otherField, c.field);
            EXPECT_EQ(r->fieldText, c.text);
        }
    }
}

// A renamed catalogue entry is carried into both medication tables; one still in use cannot go.
TEST_F(MedicationTables, CatalogueEntriesCascadeRenamesAndRestrictDeletes) {
    struct Case {
        const char* parent;
        const char* field;
        const char* mmKey;
        const char* bmKey;
    };
    const Case cases[] = {
        {"SERBLaboratorios", "NOM_LAB", "KEYSERMM02", "KEYSERBM02"},
        {"SERBPrincipioAct", "PRINCIPIOACTIVO", "KEYSERMM03", "KEYSERBM03"},
        {"SERBFarmacologico", "FARMACOLOGICO", "KEYSERMM04", "KEYSERBM04"},
    };
    // Each catalogue relates first to SERMMedicamentos and then to SERBMedicamentos, through one
    // link between same-named fields. Renames cascade and deletes are refused while rows still use
    // the value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        const auto& rels = table(c.parent).relations;
        ASSERT_EQ(rels.size(), 2u);
        EXPECT_EQ(rels[0].other, "SERMMedicamentos");
        EXPECT_EQ(rels[0].otherKey, c.mmKey);
        EXPECT_EQ(rels[1].other, "SERBMedicamentos");
        EXPECT_EQ(rels[1].otherKey, c.bmKey);
        for (const auto& r : rels) {
            EXPECT_EQ(r.update, RelMode::Cascade);
            EXPECT_EQ(r.del, RelMode::Restrict);
            ASSERT_EQ(r.links.size(), 1u);
            EXPECT_EQ(r.links[0].first, c.field);
            EXPECT_EQ(r.links[0].second, c.field);
        }
    }
    // the provider's own list keeps the old provider code and never stops its deletion
    const auto& mm = table("SERMMedicamentos").relations;
    // Only the fourth relation's target and its missing key are checked here.
    // ProviderListNeverStopsTheProvider shows the effect on a real deletion.
    ASSERT_EQ(mm.size(), 4u);
    EXPECT_EQ(mm[3].other, "Servidores");
    EXPECT_FALSE(mm[3].keyed);
}

// --- the tables at work on a SQLite database ---

class MedicationWrites : public dicttest::SqliteTables {
protected:
    // When the base setup fails fatally, seeding stops. Otherwise one provider, two laboratories,
    // one active principle and one pharmacological class are written, so every look-up made by
    // addMedications succeeds.
    void SetUp() override {
        SqliteTables::SetUp();
        if (HasFatalFailure()) return;
        add(Servidores, [](auto& SVD) { SVD.CODSER = "DR-1"; });
        for (const char* lab : {"Laboratorios Elmor", "Calox"}) {
            add(SERBLaboratorios, [&](auto& SERBL) { SERBL.NOM_LAB = lab; });
        }
        add(SERBPrincipioAct, [](auto& SERBP) { SERBP.PRINCIPIOACTIVO = "Ibuprofeno"; });
        add(SERBFarmacologico, [](auto& SERBF) { SERBF.FARMACOLOGICO = "Analgésicos"; });
    }
    // One identical medication is written to each table for the given laboratory. Calling this
    // twice with the same laboratory stores exact duplicates, which the keys allow.
    void addMedications(const char* lab) {
        add(SERBMedicamentos, [&](auto& SERBM) {
            SERBM.NOM_LAB = lab;
            SERBM.PRINCIPIOACTIVO = "Ibuprofeno";
            SERBM.FARMACOLOGICO = "Analgésicos";
            SERBM.MEDICAMENTO = "Ibuprofeno 400 mg";
        });
        add(SERMMedicamentos, [&](auto& SERMM) {
            SERMM.CODSER = "DR-1";
            SERMM.NOM_LAB = lab;
            SERMM.PRINCIPIOACTIVO = "Ibuprofeno";
            SERMM.FARMACOLOGICO = "Analgésicos";
            SERMM.MEDICAMENTO = "Ibuprofeno 400 mg";
        });
    }
    // This counts rows whose NOM_LAB equals lab exactly.
    template <typename Rec>
    static int ofLab(const data::Table<Rec>& t, const char* lab) {
        return rows(t, [lab](const Rec& R) { return R.NOM_LAB.str() == lab; });
    }
};

// A provider's new medication is primed with " SELECCIONE", which no catalogue holds: the insert
// shows the laboratory's look-up message and writes nothing.
TEST_F(MedicationWrites, PrimedSelectPromptFailsTheLookUps) {
    // After PrimeRecord, the three look-up fields hold " SELECCIONE". The insert returns 5 with a
    // single message, for the laboratory, even though the other two fields would also fail when
    // validated one by one.
    data::FileManager& fm = data::Access(SERMMedicamentos);
    auto& SERMM = data::record(SERMMedicamentos);
    fm.PrimeRecord();
    EXPECT_EQ(SERMM.NOM_LAB.str(), " SELECCIONE");
    SERMM.CODSER = "DR-1";
    SERMM.MEDICAMENTO = "Ibuprofeno 400 mg";
    EXPECT_EQ(fm.Insert(), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Error en el contenido del campo: El valor de Nombre laboratorio debe existir en la tabla de "
              "laboratorios farmacéuticos.");
    for (const char* name : {"PRINCIPIOACTIVO", "FARMACOLOGICO"}) {
        EXPECT_EQ(fm.ValidateField(fm.decl().fieldNumber(name)), 5) << name;
    }
    // No row with the primed laboratory value was written.
    EXPECT_EQ(ofLab(SERMMedicamentos, " SELECCIONE"), 0);
}

// The same medication may be stored twice; a renamed laboratory is carried into both medication
// tables, and one still in use cannot be deleted.
TEST_F(MedicationWrites, LaboratoryRenamesReachBothTablesAndDeletesAreRefused) {
    // Two Elmor calls and one Calox call leave two Elmor rows and one Calox row in each medication
    // table.
    addMedications("Laboratorios Elmor");
    addMedications("Laboratorios Elmor");
    addMedications("Calox");
    ASSERT_TRUE(has(SERBLaboratorios, "KEYSERBL01", [](auto& SERBL) { SERBL.NOM_LAB = "Laboratorios Elmor"; }));
    data::record(SERBLaboratorios).NOM_LAB = "Elmor Venezuela";
    ASSERT_EQ(data::Relate(SERBLaboratorios).Update(), 0) << (shown.empty() ? "" : shown.back());
    // The rename reaches both Elmor rows in each table and leaves the Calox row alone.
    EXPECT_EQ(ofLab(SERBMedicamentos, "Elmor Venezuela"), 2);
    EXPECT_EQ(ofLab(SERMMedicamentos, "Elmor Venezuela"), 2);
    EXPECT_EQ(ofLab(SERMMedicamentos, "Calox"), 1);

    // Calox is still used by one row in each table, so the delete returns 5 and the laboratory is
    // still found.
    ASSERT_TRUE(has(SERBLaboratorios, "KEYSERBL01", [](auto& SERBL) { SERBL.NOM_LAB = "Calox"; }));
    EXPECT_EQ(data::Relate(SERBLaboratorios).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_TRUE(has(SERBLaboratorios, "KEYSERBL01", [](auto& SERBL) { SERBL.NOM_LAB = "Calox"; }));
}

// Deleting a provider is not refused on account of its medication list, which keeps the old code.
TEST_F(MedicationWrites, ProviderListNeverStopsTheProvider) {
    // The delete succeeds, and the provider's medication row is still present, still counted under
    // Calox.
    addMedications("Calox");
    ASSERT_TRUE(has(Servidores, "KEYSVD01", [](auto& SVD) { SVD.CODSER = "DR-1"; }));
    EXPECT_EQ(data::Relate(Servidores).Delete(false), 0) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(ofLab(SERMMedicamentos, "Calox"), 1);
}

}  // namespace
