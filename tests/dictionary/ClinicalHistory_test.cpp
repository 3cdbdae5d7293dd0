// The clinical-history tables as declared: record sizes, keys, twins, the initial values and rules
// that validation and priming rely on, and the prescription numbering.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dictionary/ClinicalHistory.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Families.h"
#include "dictionary/Parties.h"
#include "dictionary/MedicalCatalogues.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RuleKind;

// Each record struct must have exactly the byte size given for its table in kTables; a mismatch
// stops the build rather than a test.
static_assert(sizeof(SERHHistoria_Record) == 1196);
static_assert(sizeof(SERHClinico_Record) == 1202);
static_assert(sizeof(SERHAnamnesis_Record) == 1177);
static_assert(sizeof(SERHRecipes_Record) == 107);
static_assert(sizeof(SERHRecipesD_Record) == 422);
static_assert(sizeof(SERHistorias_Record) == 4252);
static_assert(sizeof(SERHAudio_Record) == 1316);
static_assert(sizeof(TEMPRECIPES_Record) == 2049);

using ClinicalHistoryTables = family_check::FamilyTables<dict::registerClinical>;

// One entry per table, each checked by family_check::expectShape; the fourth value repeats the
// record size asserted above, and the last three belong to the table's TopSpeed twin, as the _Tps
// labels show.
const family_check::Shape kTables[] = {
    {"SERHHistoria", "SERHH", "SRHHISTORIA", 1196, 5, "SERHHistoria_Tps", "SERHH1", "SRHHISTORIA.TPS"},
    {"SERHClinico", "SERHC", "SRHCLINICO", 1202, 1, "SERHClinico_Tps", "SERHC1", "SRHCLINICO.TPS"},
    {"SERHAnamnesis", "SERHA", "SRHANAMNESIS", 1177, 1, "SERHAnamnesis_Tps", "SERHA1", "SRHANAMNESIS.TPS"},
    {"SERHRecipes", "SERHRC", "SRHHRECIPE", 107, 2, "SERHRecipes_Tps", "SERHRC1", "SRHHRECIPE.TPS"},
    {"SERHRecipesD", "SERHRD", "SRHDRECIPE", 422, 2, "SERHRecipesD_Tps", "SERHRD1", "SRHDRECIPE.TPS"},
    {"SERHistorias", "SHIS", "SRHINFORMES", 4252, 2, "SERHistorias_Tps", "SHIS1", "SRHINFORMES.TPS"},
    {"SERHAudio", "SERHU", "SRHAUDIO", 1316, 1, "SERHAudio_Tps", "SERHU1", "SRHAUDIO.TPS"},
    {"TEMPRECIPES", "TEMR", "TEMPRECIPES", 2049, 1, "TEMPRECIPES_Tps", "TEMR1", ""},
};

// 16 is the eight tables of kTables plus the twin each one has.
TEST_F(ClinicalHistoryTables, DeclareWithoutProblems) { expectDeclaredAlone(16u); }

TEST_F(ClinicalHistoryTables, EachTableAndTwinAsStated) {
    for (const auto& e : kTables) {
        family_check::expectShape(cat(), e);
        // Only the SQL labels are checked for the Medical family here; the twins' family is not.
        EXPECT_EQ(table(e.label).family, "Medical") << e.label;
    }
}

TEST_F(ClinicalHistoryTables, TwinsKeepListRulesButNoLookUps) {
    // The SQL table's six rules are its three lists plus the three look-ups named in the next
    // test. The twin keeps exactly the three lists and three initial values, in line with the
    // catalogue check that forbids look-ups on twins.
    const auto& sql = table("SERHHistoria");
    const auto& twin = table("SERHHistoria_Tps");
    int lists = 0;
    for (const auto& r : sql.rules) lists += r.kind == RuleKind::List;
    EXPECT_EQ(sql.rules.size(), 6u);
    EXPECT_EQ(lists, 3);
    EXPECT_EQ(twin.rules.size(), 3u);
    for (const auto& r : twin.rules) EXPECT_EQ(r.kind, RuleKind::List);
    EXPECT_EQ(twin.initialValues.size(), 3u);
}

TEST_F(ClinicalHistoryTables, LookUpsNameTheOtherTableKeyAndText) {
    // Each entry gives the table, the field, the table looked up, the key used there and the field
    // text shown in messages, all compared as written.
    family_check::expectLookUps(cat(), {
        {"SERHHistoria", "CODIGO", "ProCliML", "KEYPRO03", "Código del Cliente o Paciente"},
        {"SERHHistoria", "CODSER", "Servidores", "KEYSVD01", "Código  Servidor o Medico"},
        {"SERHHistoria", "ESPECIALIDAD_ME", "SEREspecialidad", "KEYSESP01", "Especialidad"},
        {"SERHistorias", "CODIGO", "ProCliML", "KEYPRO03", "Código del Paciente"},
        {"SERHistorias", "CODSER", "Servidores", "KEYSVD01", "Código  Especialista"},
    });
}

TEST_F(ClinicalHistoryTables, ListRulesHoldTheValuesTheyAccept) {
    // a BYTE status accepts 0 to 2 only; a device kind 1 to 3, so a blank record's 0 fails
    const auto* status = rule("SERHHistoria", "SITCITA");
    const auto* device = rule("SERHAudio", "TIPODISPO");
    const auto* detail = rule("SERHClinico", "PUBLICOPRIV");
    const auto* datum = rule("SERHAnamnesis", "TIPODATOEVALUAR");
    // Stops the test before any of the four pointers is read when a rule is missing.
    ASSERT_TRUE(status && device && detail && datum);
    // listText holds each accepted value between ']' and '['; shown is the list as offered to the
    // user, in the same order.
    EXPECT_EQ(status->listText, "]0[]1[]2[");
    EXPECT_EQ(status->shown, "'0 Pendiente','1 Finalizada','2 Confirmada'");
    EXPECT_EQ(device->listText, "]1[]2[]3[");
    EXPECT_EQ(device->shown, "'Audio','Imagen','Video'");
    EXPECT_EQ(device->fieldText, "Tipo dispositivo 1 Audi, 2 Imagen, 3 Video");
    EXPECT_EQ(detail->listText, "]Basico[]Intermedio[]Especialista[");
    EXPECT_EQ(datum->listText, "]Observacion[]Si/No[]Seleccion[");
}

// A new record primed with its initial values must pass the list rules of the same fields.
TEST_F(ClinicalHistoryTables, InitialValuesPassTheirListRules) {
    // The expected count is 2 * (3 + 3 + 2) = 16 values checked against their lists, the factor 2
    // coming from each table's twin.
    EXPECT_EQ(family_check::expectInitialValuesInTheirLists(cat()), 2 * (3 + 3 + 2));  // SERHHistoria, SERHClinico, SERHAnamnesis and their twins
}

TEST_F(ClinicalHistoryTables, PrescriptionsAndReportsAreNumbered) {
    // Only the prescription and report headers draw numbers, in both the SQL table and the twin;
    // the five other tables have no auto-numbered key at all.
    EXPECT_TRUE(key("SERHRecipes", "KEYSERHRC01").autoNumber);
    EXPECT_TRUE(key("SERHRecipes_Tps", "KEYSERHRC01").autoNumber);
    EXPECT_TRUE(key("SERHistorias", "KEYSHIS01").autoNumber);
    EXPECT_TRUE(key("SERHistorias_Tps", "KEYSHIS01").autoNumber);
    for (const char* label : {"SERHHistoria", "SERHClinico", "SERHAnamnesis", "SERHAudio", "TEMPRECIPES"}) {
        for (const auto& k : table(label).keys) EXPECT_FALSE(k.autoNumber) << label << ":" << k.name;
    }
}

// A prescription line carries its prescription's number, which the line must keep: the number a new
// line draws is its own unique line number, never the prescription number on the key that allows
// duplicates.
TEST_F(ClinicalHistoryTables, PrescriptionLineDrawsItsOwnUniqueNumber) {
    for (const char* label : {"SERHRecipesD", "SERHRecipesD_Tps"}) {
        SCOPED_TRACE(label);
        const auto& header = key(label, "KEYSERHRD01");
        EXPECT_TRUE(header.duplicates);
        EXPECT_FALSE(header.autoNumber);
        const auto& line = key(label, "KEYSERHRD02");
        EXPECT_TRUE(line.primary);
        EXPECT_FALSE(line.duplicates);
        EXPECT_TRUE(line.autoNumber);
        ASSERT_EQ(line.components.size(), 1u);
        EXPECT_EQ(table(label).field(line.components[0].field).name, "CONTROLUNICOREC");
    }
}

TEST_F(ClinicalHistoryTables, UniqueAndOptionalKeys) {
    EXPECT_FALSE(key("SERHHistoria", "KEYSERHH05").duplicates);  // one history per appointment
    EXPECT_FALSE(key("SERHHistoria", "KEYSERHH05").primary);
    EXPECT_FALSE(key("SERHistorias", "KEYSHIS02").duplicates);
    const auto& audio = key("SERHAudio", "KEYSERHU01");
    EXPECT_TRUE(audio.primary);
    EXPECT_EQ(audio.components.size(), 3u);
    // a work line numbered 0 is not entered in the optional key
    const auto& work = key("TEMPRECIPES", "KEYTEMR01");
    EXPECT_TRUE(work.optional);
    EXPECT_EQ(table("TEMPRECIPES").field(work.components[0].field).type, data::FieldType::Byte);
}

TEST_F(ClinicalHistoryTables, HistoriesCascadeToTheirEntriesAndLinesToTheirPrescription) {
    const auto& h = table("SERHHistoria");
    // Relations are checked by position. The first three go to the two entry tables, deleted in
    // cascade, and to the directory, with no delete action; the last three must be plain
    // relations. Reordering the declarations fails this test.
    ASSERT_EQ(h.relations.size(), 6u);
    EXPECT_EQ(h.relations[0].other, "SERHClinico");
    EXPECT_EQ(h.relations[0].del, data::RelMode::Cascade);
    EXPECT_EQ(h.relations[1].other, "SERHAnamnesis");
    EXPECT_EQ(h.relations[1].del, data::RelMode::Cascade);
    EXPECT_EQ(h.relations[2].other, "HCMDirectorio");
    EXPECT_EQ(h.relations[2].del, data::RelMode::None);
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(h.relations[static_cast<std::size_t>(i)].keyed);
    const auto& r = table("SERHRecipes").relations.at(0);
    EXPECT_EQ(r.other, "SERHRecipesD");
    EXPECT_EQ(r.del, data::RelMode::Cascade);
    // the reports' relation to the directory has no link fields: it only opens the table
    const auto& d = table("SERHistorias").relations.at(0);
    EXPECT_EQ(d.other, "HCMDirectorio");
    EXPECT_TRUE(d.links.empty());
    EXPECT_EQ(d.update, data::RelMode::None);
    EXPECT_EQ(d.del, data::RelMode::None);
}

// --- the tables at work on a SQLite database ---

class ClinicalHistoryWrites : public dicttest::SqliteTables {
protected:
    // Adds a customer with the given code, so a history can name it as its patient.
    void addPatient(const char* code) { addCustomer(code, "Pérez, Ana"); }
    // Returns the 1-based number of the named field in the table the manager serves, or 0 when
    // absent.
    static int field(const data::FileManager& fm, const char* name) { return fm.decl().fieldNumber(name); }
};

// The patient is looked up in the customers by code; the customers' record buffer is the same after
// the check, whatever the look-up found.
TEST_F(ClinicalHistoryWrites, PatientLookUpKeepsTheCustomerBuffer) {
    addPatient("C-100");
    auto& PRO = data::record(ProCliML);
    PRO.CODIGO = "C-999";
    PRO.NOMBRE = "a customer being edited";
    // A byte copy of the customers' buffer, taken after putting an edit in it; same() compares
    // against it after each validation.
    const std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(&PRO),
                                            reinterpret_cast<unsigned char*>(&PRO) + sizeof PRO);
    auto same = [&] { return std::memcmp(before.data(), &PRO, sizeof PRO) == 0; };

    data::FileManager& fm = data::Access(SERHHistoria);
    auto& SERHH = data::record(SERHHistoria);
    fm.PrimeRecord();
    SERHH.CODIGO = "C-404";
    // 5 is the failing result; the report posts the message to shown, which must hold exactly one
    // afterwards.
    EXPECT_EQ(fm.ValidateFieldReport(field(fm, "CODIGO")), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Error en el contenido del campo: El valor de Código del Cliente o Paciente debe existir en la tabla de clientes y proveedores.");
    EXPECT_TRUE(same());

    SERHH.CODIGO = "c-100";  // the customer key ignores letter case
    EXPECT_EQ(fm.ValidateFieldReport(field(fm, "CODIGO")), 0);
    // Still one message: the passing check added none.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(same());

    // the TopSpeed twin makes no look-up
    data::FileManager* twin = data::accessFor("SERHHistoria_Tps");
    ASSERT_NE(twin, nullptr);
    data::record(SERHHistoria_Tps).CODIGO = "C-404";
    // The same unknown code that failed on the SQL table passes on the twin, which has no look-up
    // rule.
    EXPECT_EQ(twin->ValidateField(field(*twin, "CODIGO")), 0);
}

TEST_F(ClinicalHistoryWrites, StatusAndDeviceListsRefuseOtherValues) {
    data::FileManager& fm = data::Access(SERHHistoria);
    auto& SERHH = data::record(SERHHistoria);
    fm.PrimeRecord();
    // PrimeRecord fills the initial values, and each of them must pass its own list.
    EXPECT_EQ(SERHH.SEGUROPAR.str(), "Seguro");
    EXPECT_EQ(SERHH.TIPOCONSULTA.str(), "Consulta 1ra vez");
    for (const char* name : {"SEGUROPAR", "TIPOCONSULTA", "SITCITA"}) {
        EXPECT_EQ(fm.ValidateField(field(fm, name)), 0) << name;
    }
    // 3 lies outside "]0[]1[]2[", so the report gives 5 and a message built from the field text
    // and the shown list.
    SERHH.SITCITA = std::uint8_t{3};
    EXPECT_EQ(fm.ValidateFieldReport(field(fm, "SITCITA")), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Valor no válido: El valor de Situacion de la Cita 0 Pendente, 1 Finalizada, 2 Confirmada debe ser uno "
              "de la lista: '0 Pendiente','1 Finalizada','2 Confirmada'.");

    // a blank media record's device kind 0 is not in its list
    data::FileManager& audio = data::Access(SERHAudio);
    audio.PrimeRecord();
    EXPECT_EQ(audio.ValidateField(field(audio, "TIPODISPO")), 5);
}

// The prescription number is kept as text; numbering goes on by value past 9, where the order of
// the text ("9" after "10") would hand out 10 again.
TEST_F(ClinicalHistoryWrites, PrescriptionsAreNumberedByValuePastNine) {
    addPatient("C-100");
    data::FileManager& fm = data::Access(SERHRecipes);
    auto& SERHRC = data::record(SERHRecipes);
    for (int n = 1; n <= 12; ++n) {
        // Each priming must draw the next number. On round n the text is std::to_string(n), and at
        // 10, 11 and 12 that needs the numeric maximum, not the text one. The failure message
        // shows the last posted message, if any.
        ASSERT_EQ(fm.PrimeRecord(), 0) << n << ": " << (shown.empty() ? "" : shown.back());
        EXPECT_EQ(SERHRC.CONTROLCHIS.str(), std::to_string(n));
        SERHRC.CODIGO = "C-100";
        ASSERT_EQ(fm.Insert(), 0) << n;
    }
    // No message may have been posted across all twelve rounds.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

// A line keeps the number of the prescription it is written under and draws its own line number.
TEST_F(ClinicalHistoryWrites, PrescriptionLinesKeepTheirPrescription) {
    data::FileManager& lines = data::Access(SERHRecipesD);
    auto& SERHRD = data::record(SERHRecipesD);
    for (int n = 1; n <= 3; ++n) {
        // Each priming draws the next line number, 1, 2 and 3, while CONTROLCHIS is set by hand to
        // the same prescription for all three.
        ASSERT_EQ(lines.PrimeRecord(), 0);
        EXPECT_EQ(SERHRD.CONTROLUNICOREC.str(), std::to_string(n));
        SERHRD.CONTROLCHIS = "7";
        SERHRD.MEDICAMENTO = "Amoxicilina 500 mg";
        ASSERT_EQ(lines.Insert(), 0);
    }
    int count = 0;
    data::file(SERHRecipesD).clear();
    // Reads by KEYSERHRD01 from prescription 7 and counts while the records keep that number; a
    // nonzero Next() also ends the count.
    SERHRD.CONTROLCHIS = "7";
    ASSERT_EQ(lines.SetOrderFrom(lines.keyIndex("KEYSERHRD01")), 0);
    while (lines.Next() == 0 && SERHRD.CONTROLCHIS.str() == "7") ++count;
    EXPECT_EQ(count, 3);
}

// Deleting a history deletes its examination and anamnesis entries, and no others.
TEST_F(ClinicalHistoryWrites, DeletingAHistoryDeletesItsEntries) {
    // The customer, server and specialty are added first so the history's three look-ups find
    // them. Then two histories get two examination entries and two anamnesis entries each.
    addPatient("C-100");
    add(Servidores, [](auto& SVD) {
        SVD.CODSER = "DR-1";
        SVD.NOMBRE = "Dra. Núñez";
    });
    add(SEREspecialidad, [](auto& SESP) { SESP.ESPECIALIDAD_ME = "Cardiología"; });
    for (const char* history : {"H-1", "H-2"}) {
        add(SERHHistoria, [&](auto& SERHH) {
            SERHH.CONTROLCHIS = history;
            SERHH.CODIGO = "C-100";
            SERHH.CODSER = "DR-1";
            SERHH.ESPECIALIDAD_ME = "Cardiología";
            SERHH.CONTROLUNICOCITAO = history;
        });
        for (const char* item : {"Tensión arterial", "Pulso"}) {
            add(SERHClinico, [&](auto& SERHC) {
                SERHC.CONTROLCHIS = history;
                SERHC.DESCRIP1 = item;
            });
            add(SERHAnamnesis, [&](auto& SERHA) {
                SERHA.CONTROLCHIS = history;
                SERHA.DESCRIP1 = item;
            });
        }
    }
    // Counts one history's entries by reading from that CONTROLCHIS in the order of the first key
    // (index 0) until the number changes; -1 marks a failed SetOrderFrom.
    auto entries = [&](auto& table, const char* history) {
        data::FileManager& fm = data::Access(table);
        auto& rec = data::record(table);
        data::file(table).clear();
        rec.CONTROLCHIS = history;
        int n = 0;
        if (fm.SetOrderFrom(0) != 0) return -1;
        while (fm.Next() == 0 && rec.CONTROLCHIS.str() == history) ++n;
        return n;
    };
    // Precondition: the entries were written before anything is deleted.
    ASSERT_EQ(entries(SERHClinico, "H-1"), 2);

    ASSERT_TRUE(has(SERHHistoria, "KEYSERHH01", [](auto& SERHH) { SERHH.CONTROLCHIS = "H-1"; }));
    EXPECT_EQ(data::Relate(SERHHistoria).Delete(false), 0);
    EXPECT_FALSE(has(SERHHistoria, "KEYSERHH01", [](auto& SERHH) { SERHH.CONTROLCHIS = "H-1"; }));
    // H-1's entries are gone through the cascade while H-2's two and two remain, so the delete
    // reached only the deleted history's entries.
    EXPECT_EQ(entries(SERHClinico, "H-1"), 0);
    EXPECT_EQ(entries(SERHAnamnesis, "H-1"), 0);
    EXPECT_EQ(entries(SERHClinico, "H-2"), 2);
    EXPECT_EQ(entries(SERHAnamnesis, "H-2"), 2);

}

}  // namespace
