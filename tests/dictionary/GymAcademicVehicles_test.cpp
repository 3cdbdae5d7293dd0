// The gym, academic and vehicle tables as declared: record sizes, keys, twins (none for the grades
// and the vehicles), the class-group numbering and the relations that delete or protect children.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "dictionary/Families.h"
#include "dictionary/GymAcademicVehicles.h"
#include "dictionary/Parties.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::RuleKind;

// Each record struct must be exactly the record size stated for its table in kTables, so the build
// fails as soon as a struct drifts from its declared layout.
static_assert(sizeof(Clases_Record) == 138);
static_assert(sizeof(ProCliMLClases_Record) == 112);
static_assert(sizeof(GYMHClases_Record) == 65);
static_assert(sizeof(GYMDClases_Record) == 31);
static_assert(sizeof(ACDCursos_Record) == 82);
static_assert(sizeof(ACDMaterias_Record) == 83);
static_assert(sizeof(ACDDuraciones_Record) == 41);
static_assert(sizeof(ACDSeccionesH_Record) == 243);
static_assert(sizeof(ACDSeccionesD1_Record) == 43);
static_assert(sizeof(ACDSeccionesD2_Record) == 47);
static_assert(sizeof(ACDSeccionesD21_Record) == 113);
static_assert(sizeof(VehMarcas_Record) == 31);
static_assert(sizeof(VehVersion_Record) == 92);
static_assert(sizeof(Vehiculos_Record) == 144);
static_assert(sizeof(VehODCH_Record) == 484);
static_assert(sizeof(VehODCD_Record) == 418);

using GymAcademicVehicleTables = family_check::FamilyTables<dict::registerGymAcademicVehicles>;

// Each table with its family.
const std::pair<const char*, family_check::Shape> kTables[] = {
    {"Gym", {"Clases", "CLA", "GYMPLANES", 138, 1, "Clases_Tps", "CLA1", "GYMPLANES.TPS"}},
    {"Gym", {"ProCliMLClases", "PROC", "GYMAFIPLAN", 112, 2, "ProCliMLClases_Tps", "PROC1", "GYMAFIPLAN.TPS"}},
    {"Gym", {"GYMHClases", "GYMHC", "GYMHCLASES", 65, 1, "GYMHClases_Tps", "GYMHC1", "GYMHCLASES.TPS"}},
    {"Gym", {"GYMDClases", "GYMDC", "GYMDCLASES", 31, 1, "GYMDClases_Tps", "GYMDC1", "GYMDCLASES.TPS"}},
    {"Academic", {"ACDCursos", "ACDC", "ACDCURSOS", 82, 2, "ACDCursos_TPS", "ACDC1", ""}},
    {"Academic", {"ACDMaterias", "ACDM", "ACDMATERIAS", 83, 2, "ACDMaterias_TPS", "ACDM1", ""}},
    {"Academic", {"ACDDuraciones", "ACDD", "ACDDURACIONES", 41, 1, "ACDDuraciones_TPS", "ACDD1", ""}},
    {"Academic", {"ACDSeccionesH", "ACDSH", "ACDSECCIONESH", 243, 1, "ACDSeccionesH_PTS", "ACDSH1", ""}},
    {"Academic", {"ACDSeccionesD1", "ACDSD1", "ACDSECCIONESD1", 43, 2, "ACDSeccionesD1_TPS", "ACDSD11", ""}},
    {"Academic", {"ACDSeccionesD2", "ACDSD2", "ACDSECCIONESD2", 47, 3, "ACDSeccionesD2_TPS", "ACDSD22", ""}},
    {"Academic", {"ACDSeccionesD21", "ACDSD21", "ACDSECCIONESD21", 113, 2, "", "", ""}},
    {"Vehicles", {"VehMarcas", "VEHMA", "VEHMARCAS", 31, 1, "VehMarcas_Tps", "VEHMA1", ""}},
    {"Vehicles", {"VehVersion", "VEHVER", "VEHVERSION", 92, 1, "VehVersion_Tps", "VEHVER1", ""}},
    {"Vehicles", {"Vehiculos", "VEH", "VEHICULOS", 144, 3, "", "", ""}},
    {"Vehicles", {"VehODCH", "VEHH", "VEHODCH", 484, 4, "VehODCH_Tps", "VEHH1", ""}},
    {"Vehicles", {"VehODCD", "VEHD", "VEHODCD", 418, 1, "VehODCD_Tps", "VEHD1", ""}},
};

// The family declares 16 tables and 14 twins, 30 in all. Every row of kTables has a twin except
// ACDSeccionesD21 and Vehiculos.
TEST_F(GymAcademicVehicleTables, DeclareWithoutProblems) { expectDeclaredAlone(16u + 14u); }

TEST_F(GymAcademicVehicleTables, EachTableAndTwinAsStated) {
    // kTables pairs each table's family with its Shape. The academic and vehicle rows give an
    // empty twin file name, and the two tables without twins give empty twin labels.
    for (const auto& [family, e] : kTables) {
        family_check::expectShape(cat(), e);
        SCOPED_TRACE(e.label);
        EXPECT_EQ(table(e.label).family, family);
        // *e.twin is the twin label's first character, so an empty label skips the twin checks.
        if (!*e.twin) continue;
        const auto& w = table(e.twin);
        EXPECT_EQ(w.family, family);
        // Every rule on a twin must be a list rule.
        for (const auto& r : w.rules) EXPECT_EQ(r.kind, RuleKind::List);
    }
    // The two tables without a twin must not gain one under the usual _Tps label.
    EXPECT_EQ(cat().find("ACDSeccionesD21_Tps"), nullptr);
    EXPECT_EQ(cat().find("Vehiculos_Tps"), nullptr);
}

TEST_F(GymAcademicVehicleTables, OnlyClassGroupsAreNumbered) {
    for (const auto& t : cat().tables()) {
        for (const auto& k : t->keys) {
            // rfind(..., 0) == 0 is a prefix test, so both GYMHClases and GYMHClases_Tps match.
            // Every other table and key in cat() must have autoNumber off.
            const bool group = t->label.rfind("GYMHClases", 0) == 0 && k.name == "KEYGYMH01";
            EXPECT_EQ(k.autoNumber, group) << t->label << ":" << k.name;
        }
    }
    const auto& t = table("GYMHClases");
    // The numbered key's first component must be a Long.
    EXPECT_EQ(t.field(key("GYMHClases", "KEYGYMH01").components.at(0).field).type, data::FieldType::Long);
    EXPECT_TRUE(key("GYMHClases", "KEYGYMH01").primary);
}

// A class has no primary key; its name is unique regardless of letter case.
TEST_F(GymAcademicVehicleTables, ClassNameIsUniqueWithoutPrimaryKey) {
    // The enrolment test below relies on this: Yoga and YOGA collide on KEYCLA01.
    EXPECT_EQ(table("Clases").primaryKey(), nullptr);
    const auto& k = key("Clases", "KEYCLA01");
    EXPECT_FALSE(k.duplicates);
    EXPECT_TRUE(k.nocase);
}

TEST_F(GymAcademicVehicleTables, NewRecordsArePrimedToPassTheirListRules) {
    EXPECT_EQ(family_check::expectInitialValuesInTheirLists(cat()), 2 * 1 + 2 * 2 + 1);  // PROC and ACDSH with their twins, ACDSD21 alone
    // Bimestral is not among the seven periods; the enrolment test relies on that.
    EXPECT_EQ(rule("ProCliMLClases", "FORMAPAGOCUOTA")->listText,
              "]Diario[]Semanal[]Quincenal[]Mensual[]Trimestral[]Semestral[]Anual[");
    // "NA" is not in the final-grade list: it holds "No Asistio"
    EXPECT_EQ(rule("ACDSeccionesD21", "NOTAFINAL")->listText.find("]NA["), std::string::npos);
    EXPECT_EQ(rule("ACDSeccionesH", "SITSECC")->fieldText, "Situación Seccion");
}

TEST_F(GymAcademicVehicleTables, LookUpsNameTheirTables) {
    // Each entry names the looking-up table and field, the table and key looked up, and the
    // field's label. The label reappears in the refusal message of the enrolment test.
    family_check::expectLookUps(cat(), {
        {"ProCliMLClases", "NOMBREPLAN", "Clases", "KEYCLA01", "Nombre de la clase o plan"},
        {"ACDSeccionesH", "CODIGOCUR", "ACDCursos", "KEYACDC01", "Codigo Curso"},
        {"ACDSeccionesD1", "CODIGOMAT", "ACDMaterias", "KEYACDM01", "Codigo Materia"},
        {"ACDSeccionesD2", "CODIGO", "ProCliML", "KEYPRO03", "Código del Cliente o Proveedor"},
        {"ACDSeccionesD21", "CODIGOMAT", "ACDMaterias", "KEYACDM01", "Codigo Materia"},
    });
}

TEST_F(GymAcademicVehicleTables, DeletionsCascadeOrAreRefusedAsDeclared) {
    // Each entry gives the parent, the relation's index in its list, the child, the child's key
    // and two modes. Judging by the write tests below, the last mode governs deletion: Cascade
    // removes children with the parent and Restrict refuses the delete.
    family_check::expectKeyedRelations(cat(), {
        {"Clases", 0, "ProCliMLClases", "KEYPROC02", RelMode::None, RelMode::Restrict},
        {"GYMHClases", 0, "GYMDClases", "KEYGYMDC01", RelMode::None, RelMode::Cascade},
        {"ACDMaterias", 0, "ACDSeccionesD21", "KEYACDS2102", RelMode::None, RelMode::Restrict},
        {"ACDMaterias", 1, "ACDSeccionesD1", "KEYACDS02", RelMode::None, RelMode::Restrict},
        {"ACDSeccionesH", 0, "ACDDuraciones", "KEYACDD01", RelMode::None, RelMode::None},
        {"ACDSeccionesH", 1, "ACDSeccionesD2", "KEYACDS201", RelMode::None, RelMode::Cascade},
        {"ACDSeccionesH", 2, "ACDSeccionesD1", "KEYACDS01", RelMode::None, RelMode::Cascade},
        {"ACDSeccionesH", 3, "ACDCursos", "KEYACDC01", RelMode::None, RelMode::None},
        {"VehMarcas", 0, "Vehiculos", "KEYVEH02", RelMode::None, RelMode::None},
        {"VehVersion", 0, "Vehiculos", "KEYVEH03", RelMode::None, RelMode::None},
        {"Vehiculos", 0, "VehODCH", "KEYVEHSH02", RelMode::None, RelMode::Cascade},
        {"VehODCH", 0, "VehODCD", "KEYVEHSD01", RelMode::None, RelMode::Cascade},
    });
}

TEST_F(GymAcademicVehicleTables, OrdersAndLinesUniqueness) {
    EXPECT_FALSE(key("VehODCH", "KEYVEHSH03").duplicates);  // one order per claim number
    EXPECT_FALSE(key("VehODCH", "KEYVEHSH04").duplicates);  // and per order number
    EXPECT_TRUE(key("VehODCH", "KEYVEHSH02").duplicates);   // several orders per vehicle
    const auto& line = key("VehODCD", "KEYVEHSD01");
    // The later lookup fills this two-part primary key with CONTROL and CODPRO, so an order lists
    // each product once.
    EXPECT_TRUE(line.primary);
    EXPECT_EQ(line.components.size(), 2u);
    EXPECT_EQ(key("ACDSeccionesD21", "KEYACDS2101").description, "Alumno -  Materia - Seccion");
}

// --- the whole catalogue, which these families complete ---

// The logical tables per family, their twins, the twins' file names and the auto-numbered keys. The
// tables outside the catalogue (the work tables) and the second buffer over the users are not
// logical tables of their own.
TEST(WholeCatalogue, TotalsOfTheLogicalTables) {
    const data::Catalogue& cat = dict::catalogue();
    std::map<std::string, int> tables, twins;
    int named = 0;
    std::set<std::string> numbered;
    for (const auto& t : cat.tables()) {
        // Work tables and alias buffers are skipped. Every other table counts toward its family,
        // either as a logical table or as a twin.
        if (t->family == "WorkTables" || !t->aliasOf.empty()) continue;
        (t->isTwin() ? twins : tables)[t->family]++;
        // named counts the twins with a file name of their own: 104 of the 134.
        if (t->isTwin() && !t->physicalName.empty()) ++named;
        for (const auto& k : t->keys) {
            if (k.autoNumber) numbered.insert(t->label + ":" + k.name);
        }
    }
    const std::map<std::string, int> perFamily = {
        {"Security", 7},  {"Configuration", 10}, {"Catalogues", 14}, {"Parties", 2},      {"Documents", 14},
        {"Inventory", 20}, {"History", 4},       {"Banks", 6},       {"Cash", 4},         {"Health plans", 14},
        {"Medical", 27},  {"Gym", 4},            {"Academic", 7},    {"Vehicles", 5},     {"Agenda", 2}};
    // Gym 4, Academic 7 and Vehicles 5 agree with the rows of kTables. The fifteen families add up
    // to 140.
    EXPECT_EQ(tables, perFamily);
    int sql = 0, tps = 0;
    for (const auto& [family, n] : tables) sql += n;
    for (const auto& [family, n] : twins) tps += n;
    EXPECT_EQ(sql, 140);
    // There are 134 twins against 140 logical tables.
    EXPECT_EQ(tps, 134);
    EXPECT_EQ(named, 104);
    // eleven tables number a key, and their ten twins the same key (the affiliates have no twin);
    // a prescription line numbers its own line number, not its prescription's
    const std::set<std::string> expected = {
        "GYMHClases:KEYGYMH01",        "GYMHClases_Tps:KEYGYMH01",       "HCMDirectorio:KEYSICLI01",
        "HCMDirectorio_Tps:KEYSICLI01", "Citas:KEYCIT05",                 "Citas_Tps:KEYCIT05",
        "HCMContratosAF:KEYHCAF01",     "HCMRangoPlan:KEYRANG01",         "HCMRangoPlan_Tps:KEYRANG01",
        "SERHistorias:KEYSHIS01",       "SERHistorias_Tps:KEYSHIS01",     "HCMContratos:KEYHCON02",
        "HCMContratos_Tps:KEYHCON02",   "HCMCPresupuestos:KEYHCPRE01",    "HCMCPresupuestos_Tps:KEYHCPRE01",
        "HCMAtenciones:KEYATEN01",      "HCMAtenciones_Tps:KEYATEN01",    "SERHRecipesD:KEYSERHRD02",
        "SERHRecipesD_Tps:KEYSERHRD02", "SERHRecipes:KEYSERHRC01",        "SERHRecipes_Tps:KEYSERHRC01"};
    // The set must match exactly, so a key newly numbered anywhere in the catalogue, or one no
    // longer numbered, fails here.
    EXPECT_EQ(numbered, expected);
}

// --- the tables at work on a SQLite database ---

class GymAcademicVehicleWrites : public dicttest::SqliteTables {
protected:
    // Section members look up their CODIGO in ProCliML through KEYPRO03, so a student is added
    // there, with "Alumno" passed along.
    void addStudent(const char* code) { addCustomer(code, "Alumno"); }
};

// A new group takes the highest number plus 1, 1 in an empty table; deleting it deletes its members.
TEST_F(GymAcademicVehicleWrites, ClassGroupsAreNumberedAndTakeTheirMembersAlong) {
    // The first pass runs on an empty table and must get 1; the second gets the highest number
    // plus 1, which is 2. Each group gets members C-1 and C-2, four in all.
    for (int expected = 1; expected <= 2; ++expected) {
        add(GYMHClases, [](auto& GYMHC) { GYMHC.DESCLASE = "Spinning"; });
        // The buffer holds the number the insert assigned, so it can be read right after add.
        EXPECT_EQ(data::record(GYMHClases).CODCLASES, expected);
        for (const char* member : {"C-1", "C-2"}) {
            add(GYMDClases, [&](auto& GYMDC) {
                GYMDC.CODCLASES = expected;
                GYMDC.CODIGO = member;
            });
        }
    }
    // has positions the buffer on group 1. Relate deletes it, and the cascade through KEYGYMDC01
    // takes its two members, leaving one group and two members.
    ASSERT_TRUE(has(GYMHClases, "KEYGYMH01", [](auto& GYMHC) { GYMHC.CODCLASES = 1; }));
    EXPECT_EQ(data::Relate(GYMHClases).Delete(false), 0);
    EXPECT_EQ(rows(GYMHClases), 1);
    EXPECT_EQ(rows(GYMDClases), 2);
    EXPECT_FALSE(has(GYMDClases, "KEYGYMDC01", [](auto& GYMDC) {
        GYMDC.CODCLASES = 1;
        GYMDC.CODIGO = "C-1";
    }));
}

TEST_F(GymAcademicVehicleWrites, ClassesAreUniqueByNameAndKeptWhileEnrolled) {
    add(Clases, [](auto& CLA) { CLA.NOMBREPLAN = "Yoga"; });
    data::Access(Clases).PrimeRecord();
    data::record(Clases).NOMBREPLAN = "YOGA";
    EXPECT_EQ(data::Access(Clases).InsertQuiet(), 5);  // differs only in letter case

    addStudent("C-1");
    data::FileManager& enrol = data::Access(ProCliMLClases);
    auto& PROC = data::record(ProCliMLClases);
    enrol.PrimeRecord();
    // Priming sets the payment period to Mensual, an initial value that passes the list rule.
    EXPECT_EQ(PROC.FORMAPAGOCUOTA.str(), "Mensual");
    PROC.CODIGO = "C-1";
    PROC.NOMBREPLAN = "Pilates";
    // Pilates is not in Clases, so the lookup on NOMBREPLAN refuses the insert with 5. The shown
    // message uses the field's label.
    EXPECT_EQ(enrol.Insert(), 5);
    EXPECT_EQ(shown.back(),
              "Error en el contenido del campo: El valor de Nombre de la clase o plan debe existir en la tabla de "
              "clases y planes.");
    PROC.NOMBREPLAN = "Yoga";
    PROC.FORMAPAGOCUOTA = "Bimestral";
    // ValidateField checks the one field: Bimestral is not in the list and gets 5, and the value
    // is then put back to Mensual.
    EXPECT_EQ(enrol.ValidateField(enrol.decl().fieldNumber("FORMAPAGOCUOTA")), 5);
    PROC.FORMAPAGOCUOTA = "Mensual";
    ASSERT_EQ(enrol.Insert(), 0);

    ASSERT_TRUE(has(Clases, "KEYCLA01", [](auto& CLA) { CLA.NOMBREPLAN = "Yoga"; }));
    // Clases restricts deletion while an enrolment names Yoga. The delete returns 5, shows "No se
    // puede borrar" and leaves the row.
    EXPECT_EQ(data::Relate(Clases).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_EQ(rows(Clases), 1);
}

// The students' relation to the grades links the student alone, so it would reach the student's
// grades of other sections: it deletes nothing. Deleting a section deletes its students and subjects.
TEST_F(GymAcademicVehicleWrites, RemovingAStudentKeepsTheGradesOfOtherSections) {
    addStudent("E-1");
    add(ACDMaterias, [](auto& ACDM) {
        ACDM.CODIGOMAT = "MAT-1";
        ACDM.NOMBREMAT = "Álgebra";
    });
    add(ACDCursos, [](auto& ACDC) { ACDC.CODIGOCUR = "CUR-1"; });
    // Each section gets one subject row, one student row and one grade, so the grades table ends
    // with two rows for E-1 and MAT-1.
    for (const char* section : {"SEC-A", "SEC-B"}) {
        add(ACDSeccionesH, [&](auto& ACDSH) {
            ACDSH.CODIGOSEC = section;
            ACDSH.CODIGOCUR = "CUR-1";
        });
        add(ACDSeccionesD1, [&](auto& ACDSD1) {
            ACDSD1.CODIGOSEC = section;
            ACDSD1.CODIGOMAT = "MAT-1";
        });
        add(ACDSeccionesD2, [&](auto& ACDSD2) {
            ACDSD2.CODIGOSEC = section;
            ACDSD2.CODIGO = "E-1";
        });
        add(ACDSeccionesD21, [&](auto& ACDSD21) {
            ACDSD21.CODIGO = "E-1";
            ACDSD21.CODIGOMAT = "MAT-1";
            ACDSD21.CODIGOSEC = section;
        });
        // A new grade is primed with "Sin Informacion" in NOTAFINAL.
        EXPECT_EQ(data::record(ACDSeccionesD21).NOTAFINAL.str(), "Sin Informacion");
    }
    ASSERT_TRUE(has(ACDSeccionesH, "KEYACDS01", [](auto& ACDSH) { ACDSH.CODIGOSEC = "SEC-A"; }));
    // The section cascades only to ACDSeccionesD2 and ACDSeccionesD1. SEC-A's student and subject
    // rows go, while both grades stay.
    EXPECT_EQ(data::Relate(ACDSeccionesH).Delete(false), 0);
    EXPECT_EQ(rows(ACDSeccionesD2), 1);
    EXPECT_EQ(rows(ACDSeccionesD1), 1);
    EXPECT_EQ(rows(ACDSeccionesD21), 2);

    // a subject named by a section or a grade cannot be deleted
    ASSERT_TRUE(has(ACDMaterias, "KEYACDM01", [](auto& ACDM) { ACDM.CODIGOMAT = "MAT-1"; }));
    // MAT-1 is still named by SEC-B's subject row and by both grades, so Restrict refuses with 5.
    EXPECT_EQ(data::Relate(ACDMaterias).Delete(false), 5);
    EXPECT_EQ(rows(ACDMaterias), 1);
}

// Deleting a vehicle deletes its orders and, with each order, its lines.
TEST_F(GymAcademicVehicleWrites, DeletingAVehicleDeletesItsOrdersAndLines) {
    // Two vehicles with two orders each and two lines per order make four orders and eight lines.
    for (const char* plate : {"AB123CD", "XY987ZW"}) {
        add(Vehiculos, [&](auto& VEH) { VEH.PLACA = plate; });
        for (int n = 1; n <= 2; ++n) {
            // The control joins the plate and the order's number, such as AB123CD-1. The claim and
            // order numbers derive from it, so each is unique across all four orders.
            const std::string control = std::string(plate) + "-" + std::to_string(n);
            add(VehODCH, [&](auto& VEHH) {
                VEHH.CONTROL = control;
                VEHH.PLACA = plate;
                VEHH.NROSINIESTRO = "S-" + control;
                VEHH.NROODC = "O-" + control;
            });
            for (const char* product : {"P-1", "P-2"}) {
                add(VehODCD, [&](auto& VEHD) {
                    VEHD.CONTROL = control;
                    VEHD.CODPRO = product;
                });
            }
        }
    }
    // a second order for the same claim is refused
    data::Access(VehODCH).PrimeRecord();
    auto& VEHH = data::record(VehODCH);
    VEHH.CONTROL = "OTHER";
    VEHH.NROSINIESTRO = "S-AB123CD-1";
    // KEYVEHSH03 refuses the repeated claim number S-AB123CD-1 even though CONTROL is new, so the
    // counts below are unchanged.
    EXPECT_EQ(data::Access(VehODCH).InsertQuiet(), 5);

    ASSERT_TRUE(has(Vehiculos, "KEYVEH01", [](auto& VEH) { VEH.PLACA = "AB123CD"; }));
    // The cascade runs from the vehicle to its orders and on to their lines, leaving XY987ZW with
    // two orders and four lines.
    EXPECT_EQ(data::Relate(Vehiculos).Delete(false), 0);
    EXPECT_EQ(rows(Vehiculos), 1);
    EXPECT_EQ(rows(VehODCH), 2);
    EXPECT_EQ(rows(VehODCD), 4);
    EXPECT_FALSE(has(VehODCD, "KEYVEHSD01", [](auto& VEHD) {
        VEHD.CONTROL = "AB123CD-1";
        VEHD.CODPRO = "P-1";
    }));
}

}  // namespace
