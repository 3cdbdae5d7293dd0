// The specialty and questionnaire catalogues as declared: record sizes, keys, twins, the rules of
// the questionnaire items and the relations that carry a renamed specialty into its items.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/ClinicalHistory.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Families.h"
#include "dictionary/Parties.h"
#include "dictionary/MedicalCatalogues.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::RuleKind;

// Each asserted size must match the record size given for the same table in kTables below. A
// change to a record layout therefore stops the build here and has to be carried into both places.
static_assert(sizeof(SEREspecialidad_Record) == 41);
static_assert(sizeof(SERBAnamnesis_Record) == 174);
static_assert(sizeof(SERBClinico_Record) == 199);
static_assert(sizeof(SERBHTabla_Record) == 31);
static_assert(sizeof(SERBDTabla_Record) == 92);
static_assert(sizeof(TEMPCUESTIONARIO_Record) == 200);

using MedicalCatalogueTables = family_check::FamilyTables<dict::registerMedicalCatalogues>;

// There is one row per table, naming its label, prefix, names, record size and twin. The row for
// TEMPCUESTIONARIO ends in an empty string where every other row names a .TPS file.
const family_check::Shape kTables[] = {
    {"SEREspecialidad", "SESP", "SRESPECI", 41, 1, "SEREspecialidad_Tps", "SESP1", "SRESPECI.TPS"},
    {"SERBAnamnesis", "SERBA", "SRBANAMNESIS", 174, 2, "SERBAnamnesis_Tps", "SERBA1", "SRBANAMNESIS.TPS"},
    {"SERBClinico", "SERBC", "SRBCLINICO", 199, 4, "SERBClinico_Tps", "SERBC1", "SRBCLINICO.TPS"},
    {"SERBHTabla", "SERBH", "SRBHTABLAS", 31, 1, "SERBHTabla_Tps", "SERBH1", "SRBHTABLAS.TPS"},
    {"SERBDTabla", "SERBD", "SRBDTABLAS", 92, 1, "SERBDTabla_Tps", "SERBD1", "SRBDTABLAS.TPS"},
    {"TEMPCUESTIONARIO", "TMPC", "TEMPCUESTIONARIO", 200, 1, "TEMPCUESTIONARIO_Tps", "TMPC1", ""},
};

// The expected 12 is the six tables of kTables plus one twin for each.
TEST_F(MedicalCatalogueTables, DeclareWithoutProblems) { expectDeclaredAlone(12u); }

TEST_F(MedicalCatalogueTables, EachTableAndTwinAsStated) {
    // expectShape checks the whole row. The loop then checks only the main table's keys: none of
    // them may be auto-numbered, so every key value comes from the data written.
    for (const auto& e : kTables) {
        family_check::expectShape(cat(), e);
        SCOPED_TRACE(e.label);
        const auto& t = table(e.label);
        for (const auto& k : t.keys) EXPECT_FALSE(k.autoNumber) << k.name;
    }
}

// Each catalogue's primary key is the item text alone: an item is unique across specialties.
TEST_F(MedicalCatalogueTables, ItemTextIsTheWholePrimaryKey) {
    const std::pair<const char*, const char*> primaries[] = {{"SERBAnamnesis", "KEYSERB01"},
                                                             {"SERBClinico", "KEYSERBC00"}};
    // Both catalogues must use a primary key that has exactly one component, DESCRIP1, and ignores
    // letter case. That is why a second item spelled "ANTECEDENTES FAMILIARES" is refused later
    // even under another specialty.
    for (const auto& [label, name] : primaries) {
        SCOPED_TRACE(label);
        const auto& k = key(label, name);
        EXPECT_TRUE(k.primary);
        EXPECT_TRUE(k.nocase);
        ASSERT_EQ(k.components.size(), 1u);
        EXPECT_EQ(table(label).field(k.components[0].field).name, "DESCRIP1");
    }
    // Only the SERBAnamnesis key's description is pinned.
    EXPECT_EQ(key("SERBAnamnesis", "KEYSERB01").description, "Por Descripción");
}

TEST_F(MedicalCatalogueTables, SpecialtyLookUpOnSqlTableOnly) {
    // The look-up is an Exists rule on SEREspecialidad through KEYSESP01. The twin label is built
    // by appending "_Tps", so "SERBAnamnesis" gives "SERBAnamnesis_Tps", and the twin must have no
    // such rule.
    for (const char* label : {"SERBAnamnesis", "SERBClinico"}) {
        SCOPED_TRACE(label);
        const auto* r = rule(label, "ESPECIALIDAD_ME");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, RuleKind::Exists);
        EXPECT_EQ(r->otherTable, "SEREspecialidad");
        EXPECT_EQ(r->otherKey, "KEYSESP01");
        EXPECT_EQ(r->fieldText, "Especialidad");
        EXPECT_EQ(rule((std::string(label) + "_Tps").c_str(), "ESPECIALIDAD_ME"), nullptr);
    }
}

TEST_F(MedicalCatalogueTables, DetailTextsDifferBetweenCatalogues) {
    // The two texts differ only in the spaces after the commas. The comparison is exact, so
    // changing either spelling fails the test.
    EXPECT_EQ(rule("SERBAnamnesis", "PUBLICOPRIV")->fieldText, "Detalle (Basico, Intermedio, Especialista)");
    EXPECT_EQ(rule("SERBClinico", "PUBLICOPRIV")->fieldText, "Detalle (Basico,Intermedio,Especialista)");
    // The options are written between "]" and "[" with no separator, eleven in all. Adding,
    // dropping or reordering one changes the string.
    EXPECT_EQ(rule("SERBClinico", "TIPOSISTEMA")->listText,
              "]Laboratorio[]Respiratorio[]Digestivo[]Excretor[]Esqueletico-Muscular[]Cardiovascular-Linfatico["
              "]Nervioso-Hormonal[]Tegumentario[]Reproductor[]Sentidos[]Otros[");
    // the questionnaire's system is free: blank included
    EXPECT_EQ(rule("TEMPCUESTIONARIO", "TIPOSISTEMA"), nullptr);
}

TEST_F(MedicalCatalogueTables, InitialValuesPassTheirListRules) {
    // The count is 2 in SERBAnamnesis (PUBLICOPRIV and TIPODATOEVALUAR, seen primed below), 3 in
    // SERBClinico and 2 in TEMPCUESTIONARIO. That makes 7, and each twin repeats them, giving 14.
    EXPECT_EQ(family_check::expectInitialValuesInTheirLists(cat()), 2 * (2 + 3 + 2));  // SERBAnamnesis, SERBClinico, TEMPCUESTIONARIO and their twins
}

TEST_F(MedicalCatalogueTables, RenamedSpecialtyReachesItsItemsButNotTheHistories) {
    const auto& rels = table("SEREspecialidad").relations;
    // The relations are compared by position, so their declaration order matters. Indexes 0 to 2
    // are the keyed children in the order of cases, and index 3 is the unkeyed link to Servidores.
    ASSERT_EQ(rels.size(), 4u);
    struct Case {
        const char* child;
        const char* key;
        RelMode update, del;
    };
    // For SERHHistoria, None on update means a rename leaves the histories' spelling alone, and
    // Restrict on delete lets one history block the deletion. Both catalogues cascade both ways.
    const Case cases[] = {{"SERHHistoria", "KEYSERHH04", RelMode::None, RelMode::Restrict},
                          {"SERBAnamnesis", "KEYSERBA02", RelMode::Cascade, RelMode::Cascade},
                          {"SERBClinico", "KEYSERBC02", RelMode::Cascade, RelMode::Cascade}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].child);
        EXPECT_TRUE(rels[i].keyed);
        EXPECT_EQ(rels[i].other, cases[i].child);
        EXPECT_EQ(rels[i].otherKey, cases[i].key);
        EXPECT_EQ(rels[i].update, cases[i].update);
        EXPECT_EQ(rels[i].del, cases[i].del);
    }
    EXPECT_FALSE(rels[3].keyed);
    EXPECT_EQ(rels[3].other, "Servidores");
    // A value table's rename reaches its entries, but a table that still has entries cannot be
    // deleted. ValueTablesCarryTheirEntries exercises both modes.
    const auto& values = table("SERBHTabla").relations.at(0);
    EXPECT_EQ(values.other, "SERBDTabla");
    EXPECT_EQ(values.update, RelMode::Cascade);
    EXPECT_EQ(values.del, RelMode::Restrict);
    // Only the mode of this link is checked: neither a rename nor a deletion of a value table
    // reaches the anamnesis items.
    const auto& names = table("SERBAnamnesis").relations.at(0);
    EXPECT_EQ(names.other, "SERBHTabla");
    EXPECT_EQ(names.update, RelMode::None);
    EXPECT_EQ(names.del, RelMode::None);
}

// --- the tables at work on a SQLite database ---

class SpecialtyWrites : public dicttest::SqliteTables {
protected:
    // Only ESPECIALIDAD_ME is set, the field that has() reads through KEYSESP01 in the tests
    // below.
    void addSpecialty(const char* name) {
        add(SEREspecialidad, [&](auto& SESP) { SESP.ESPECIALIDAD_ME = name; });
    }
    // For example, ("Cardiologia", "Cardio") writes "Cardio 1" and "Cardio 2" into both
    // catalogues. Each catalogue's primary key is the item text alone, so callers must give each
    // specialty a different prefix.
    void addItems(const char* specialty, const char* prefix) {
        for (int n = 1; n <= 2; ++n) {
            const std::string item = std::string(prefix) + " " + std::to_string(n);
            add(SERBAnamnesis, [&](auto& SERBA) {
                SERBA.DESCRIP1 = item;
                SERBA.ESPECIALIDAD_ME = specialty;
            });
            add(SERBClinico, [&](auto& SERBC) {
                SERBC.DESCRIP1 = item;
                SERBC.ESPECIALIDAD_ME = specialty;
            });
        }
    }
    // The match is an exact std::string comparison, so "Cardiologia" and "Cardiología" are counted
    // apart. Letter case also counts here, unlike in the keys.
    template <typename Rec>
    static int itemsOf(const data::Table<Rec>& t, const char* specialty) {
        return rows(t, [specialty](const Rec& R) { return R.ESPECIALIDAD_ME.str() == specialty; });
    }
    // The customer C-1 and provider DR-1 are written before the history whose CODIGO and CODSER
    // name them. The codes are fixed, so this helper is called at most once per test.
    void addHistory(const char* specialty) {
        addCustomer("C-1");
        add(Servidores, [](auto& SVD) { SVD.CODSER = "DR-1"; });
        add(SERHHistoria, [&](auto& SERHH) {
            SERHH.CONTROLCHIS = "H-1";
            SERHH.CODIGO = "C-1";
            SERHH.CODSER = "DR-1";
            SERHH.ESPECIALIDAD_ME = specialty;
            SERHH.CONTROLUNICOCITAO = "1";
        });
    }
};

// PrimeRecord fills the initial values, shown here as "Basico" and "Observacion". The insert then
// fails with code 5 and exactly one message, because "Geriatría" was never added to
// SEREspecialidad.
TEST_F(SpecialtyWrites, ItemsNameAnExistingSpecialty) {
    addSpecialty("Pediatría");
    data::FileManager& fm = data::Access(SERBAnamnesis);
    auto& SERBA = data::record(SERBAnamnesis);
    fm.PrimeRecord();
    EXPECT_EQ(SERBA.PUBLICOPRIV.str(), "Basico");
    EXPECT_EQ(SERBA.TIPODATOEVALUAR.str(), "Observacion");
    SERBA.DESCRIP1 = "Antecedentes familiares";
    SERBA.ESPECIALIDAD_ME = "Geriatría";
    EXPECT_EQ(fm.Insert(), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error en el contenido del campo: El valor de Especialidad debe existir en la tabla de especialidades médicas.");
    SERBA.ESPECIALIDAD_ME = "PEDIATRÍA";  // the specialty key ignores letter case
    EXPECT_EQ(fm.Insert(), 0);

    // an item text is unique across specialties, regardless of case
    addSpecialty("Neurología");
    fm.PrimeRecord();
    SERBA.DESCRIP1 = "ANTECEDENTES FAMILIARES";
    SERBA.ESPECIALIDAD_ME = "Neurología";
    EXPECT_EQ(fm.InsertQuiet(), 5);
}

// Renaming a specialty renames its questionnaire items; the histories keep the old name.
TEST_F(SpecialtyWrites, RenamedSpecialtyReachesItsItemsOnly) {
    // The old name has no accent, so the rename changes only one letter. That is still enough for
    // itemsOf to tell the old spelling from the new one.
    addSpecialty("Cardiologia");
    addSpecialty("Neurología");
    addItems("Cardiologia", "Cardio");
    addItems("Neurología", "Neuro");
    addHistory("Cardiologia");

    // has() finds the specialty through its key and leaves it in the record buffer. Its name is
    // edited there and written back through Relate, which carries the new value to the related
    // tables.
    ASSERT_TRUE(has(SEREspecialidad, "KEYSESP01", [](auto& SESP) { SESP.ESPECIALIDAD_ME = "Cardiologia"; }));
    data::record(SEREspecialidad).ESPECIALIDAD_ME = "Cardiología";
    ASSERT_EQ(data::Relate(SEREspecialidad).Update(), 0) << (shown.empty() ? "" : shown.back());
    // Each catalogue got two Cardio items from addItems, and all of them now carry the accented
    // name. The Neurología items stay as they were.
    EXPECT_EQ(itemsOf(SERBAnamnesis, "Cardiología"), 2);
    EXPECT_EQ(itemsOf(SERBClinico, "Cardiología"), 2);
    EXPECT_EQ(itemsOf(SERBAnamnesis, "Neurología"), 2);
    // The history's relation has update mode None, so H-1 still names the unaccented
    // "Cardiologia", which no longer exists in SEREspecialidad.
    EXPECT_TRUE(has(SERHHistoria, "KEYSERHH01", [](auto& SERHH) { SERHH.CONTROLCHIS = "H-1"; }));
    EXPECT_EQ(data::record(SERHHistoria).ESPECIALIDAD_ME.str(), "Cardiologia");
}

// A specialty a history names cannot be deleted; another one goes with its items.
TEST_F(SpecialtyWrites, DeletingASpecialtyDeletesItsItemsUnlessAHistoryNamesIt) {
    addSpecialty("Cardiología");
    addSpecialty("Neurología");
    addItems("Cardiología", "Cardio");
    addItems("Neurología", "Neuro");
    addHistory("Cardiología");

    ASSERT_TRUE(has(SEREspecialidad, "KEYSESP01", [](auto& SESP) { SESP.ESPECIALIDAD_ME = "Cardiología"; }));
    // The single history naming Cardiología triggers the Restrict mode, so the delete returns 5
    // and cascades nothing. The two SERBClinico items are still there.
    EXPECT_EQ(data::Relate(SEREspecialidad).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_EQ(itemsOf(SERBClinico, "Cardiología"), 2);

    ASSERT_TRUE(has(SEREspecialidad, "KEYSESP01", [](auto& SESP) { SESP.ESPECIALIDAD_ME = "Neurología"; }));
    // No history names Neurología, so both catalogues lose their two items, while the Cardiología
    // items are left untouched.
    EXPECT_EQ(data::Relate(SEREspecialidad).Delete(false), 0);
    EXPECT_EQ(itemsOf(SERBAnamnesis, "Neurología"), 0);
    EXPECT_EQ(itemsOf(SERBClinico, "Neurología"), 0);
    EXPECT_EQ(itemsOf(SERBAnamnesis, "Cardiología"), 2);
}

// A value table with entries cannot be deleted; renaming it renames its entries.
TEST_F(SpecialtyWrites, ValueTablesCarryTheirEntries) {
    add(SERBHTabla, [](auto& SERBH) { SERBH.NOMTABLA = "Grupo sanguíneo"; });
    for (const char* entry : {"A+", "O-"}) {
        add(SERBDTabla, [&](auto& SERBD) {
            SERBD.NOMTABLA = "Grupo sanguíneo";
            SERBD.DETTABLA = entry;
        });
    }
    ASSERT_TRUE(has(SERBHTabla, "KEYSERBH01", [](auto& SERBH) { SERBH.NOMTABLA = "Grupo sanguíneo"; }));
    // The two entries make the delete return 5. The header then stays in the buffer, so the rename
    // below works on the same record.
    EXPECT_EQ(data::Relate(SERBHTabla).Delete(false), 5);
    data::record(SERBHTabla).NOMTABLA = "Grupo y factor";
    ASSERT_EQ(data::Relate(SERBHTabla).Update(), 0);
    // After the cascade, "O-" is found under the new name and "A+" is no longer found under the
    // old one.
    EXPECT_TRUE(has(SERBDTabla, "KEYSERBD01", [](auto& SERBD) {
        SERBD.NOMTABLA = "Grupo y factor";
        SERBD.DETTABLA = "O-";
    }));
    EXPECT_FALSE(has(SERBDTabla, "KEYSERBD01", [](auto& SERBD) {
        SERBD.NOMTABLA = "Grupo sanguíneo";
        SERBD.DETTABLA = "A+";
    }));
}

}  // namespace
