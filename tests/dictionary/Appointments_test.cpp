// The appointment tables as declared: record sizes, keys (only the appointment number is unique and
// it is numbered), twins, initial values and rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/Appointments.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Families.h"
#include "dictionary/Parties.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RuleKind;

static_assert(sizeof(Citas_Record) == 1291);
static_assert(sizeof(Calendario_Record) == 4);

using AppointmentTables = family_check::FamilyTables<dict::registerAppointments>;

TEST_F(AppointmentTables, DeclareWithoutProblems) { expectDeclaredAlone(4u); }

TEST_F(AppointmentTables, EachTableAndTwinAsStated) {
    const family_check::Shape tables[] = {
        {"Citas", "CIT", "SRCITAS", 1291, 5, "Citas_Tps", "CIT2", "SRCITAS.TPS"},
        {"Calendario", "CAL", "SRCALEND", 4, 1, "Calendario_Tps", "CAL1", "SRCALEND.TPS"},
    };
    for (const auto& e : tables) family_check::expectShape(cat(), e);
}

// Several appointments may share a date and time, for the same patient, service or provider too.
TEST_F(AppointmentTables, OnlyTheNumberedAppointmentNumberIsUnique) {
    for (const char* label : {"Citas", "Citas_Tps"}) {
        SCOPED_TRACE(label);
        const auto& keys = table(label).keys;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(keys[i].duplicates) << keys[i].name;
            EXPECT_FALSE(keys[i].autoNumber) << keys[i].name;
        }
        EXPECT_FALSE(keys[0].optional);  // date and time: every appointment is in this order
        const auto& number = keys[4];
        EXPECT_EQ(number.name, "KEYCIT05");
        EXPECT_TRUE(number.primary);
        EXPECT_FALSE(number.duplicates);
        EXPECT_TRUE(number.autoNumber);
        EXPECT_EQ(table(label).field(number.components.at(0).field).name, "CONTROLUNICOCITA");
        EXPECT_EQ(table(label).field(number.components.at(0).field).type, data::FieldType::Long);
    }
}

TEST_F(AppointmentTables, CalendarDateIsStoredOnce) {
    const auto& k = table("Calendario").keys.at(0);
    EXPECT_TRUE(k.primary);
    EXPECT_FALSE(k.optional);  // the date 0 is a member of the key
    EXPECT_EQ(k.description, "Por Fecha");
}

TEST_F(AppointmentTables, NewAppointmentIsPrimedToPassItsListRules) {
    const auto& t = table("Citas");
    ASSERT_EQ(t.initialValues.size(), 3u);
    for (const auto& v : t.initialValues) {
        SCOPED_TRACE(t.fieldLabel(v.field));
        const auto* r = t.ruleFor(v.field);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, RuleKind::List);
        EXPECT_NE(r->listText.find("]" + v.text + "["), std::string::npos);
    }
    EXPECT_EQ(rule("Citas", "SITCITA")->listText, "]0[]1[]2[");
    EXPECT_EQ(rule("Citas", "TIPOCONSULTA")->fieldText,
              "Tipo consulta (Consulta 1ra vez,Consulta control,Estudio,Rev. estudio,Visita medica,Otros)");
}

TEST_F(AppointmentTables, LookUpsOnSqlTableOnly) {
    const auto* patient = rule("Citas", "CODIGO");
    ASSERT_NE(patient, nullptr);
    EXPECT_EQ(patient->otherTable, "ProCliML");
    EXPECT_EQ(patient->otherKey, "KEYPRO03");
    EXPECT_EQ(patient->fieldText, "Código del Paciente");
    const auto* provider = rule("Citas", "CODSER");
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->otherTable, "Servidores");
    EXPECT_EQ(provider->fieldText, "Código  Servidor");
    EXPECT_EQ(rule("Citas_Tps", "CODIGO"), nullptr);
    EXPECT_EQ(rule("Citas_Tps", "CODSER"), nullptr);
    EXPECT_EQ(table("Citas_Tps").rules.size(), 3u);
}

TEST_F(AppointmentTables, AppointmentsNeverStopTheirParents) {
    const auto& rels = table("Citas").relations;
    ASSERT_EQ(rels.size(), 4u);
    EXPECT_TRUE(rels[0].keyed);
    EXPECT_EQ(rels[0].other, "HCMDirectorio");
    EXPECT_EQ(rels[0].del, data::RelMode::None);
    EXPECT_EQ(rels[1].other, "ProCliML");
    EXPECT_EQ(rels[2].other, "Servidores");
    EXPECT_EQ(rels[3].other, "InventML");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(rels[i].keyed);
}

// --- the tables at work on a SQLite database ---

class AppointmentWrites : public dicttest::SqliteTables {
protected:
    void SetUp() override {
        SqliteTables::SetUp();
        if (HasFatalFailure()) return;
        addCustomer("P-1", "Rodríguez, Luis");
        add(Servidores, [](auto& SVD) {
            SVD.CODSER = "DR-1";
            SVD.NOMBRE = "Dr. Ibáñez";
        });
    }
    // Books an appointment of the patient with the provider; returns its number, 0 when refused.
    static int book(int date, int time) {
        data::FileManager& fm = data::Access(Citas);
        auto& CIT = data::record(Citas);
        if (fm.PrimeRecord() != 0) return 0;
        CIT.FECHA = date;
        CIT.HORA = time;
        CIT.CODIGO = "P-1";
        CIT.CODSER = "DR-1";
        if (fm.Insert() != 0) return 0;
        return CIT.CONTROLUNICOCITA;
    }
    static int field(const char* name) { return data::Access(Citas).decl().fieldNumber(name); }
};

TEST_F(AppointmentWrites, NewAppointmentIsPrimedAndNumbered) {
    data::FileManager& fm = data::Access(Citas);
    auto& CIT = data::record(Citas);
    ASSERT_EQ(fm.PrimeRecord(), 0);
    EXPECT_EQ(CIT.SITCITA, 0);
    EXPECT_EQ(CIT.TIPOCONSULTA.str(), "Consulta 1ra vez");
    EXPECT_EQ(CIT.SEGUROPAR.str(), "Seguro");
    EXPECT_EQ(CIT.CONTROLUNICOCITA, 1);  // the first appointment of an empty table
    for (const char* name : {"SITCITA", "TIPOCONSULTA", "SEGUROPAR"}) {
        EXPECT_EQ(fm.ValidateField(field(name)), 0) << name;
    }
    fm.CancelAutoInc();

    // the same patient, provider, date and time twice: only the number differs
    EXPECT_EQ(book(80000, 900001), 1);
    EXPECT_EQ(book(80000, 900001), 2);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(AppointmentWrites, ProviderLookUpNamesServidoresAndKeepsItsBuffer) {
    auto& SVD = data::record(Servidores);
    SVD.CODSER = "EDITING";
    SVD.NOMBRE = "a provider being edited";
    const Servidores_Record before = SVD;

    data::FileManager& fm = data::Access(Citas);
    auto& CIT = data::record(Citas);
    ASSERT_EQ(fm.PrimeRecord(), 0);
    CIT.CODIGO = "P-1";
    CIT.CODSER = "DR-404";
    EXPECT_EQ(fm.Insert(), 5);  // the rule's message, and nothing written
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error en el contenido del campo: El valor de Código  Servidor debe existir en la tabla de prestadores de servicios.");
    EXPECT_EQ(std::memcmp(&before, &SVD, sizeof SVD), 0);

    CIT.SITCITA = std::uint8_t{3};
    EXPECT_EQ(fm.ValidateFieldReport(field("SITCITA")), 5);
    EXPECT_EQ(shown.back(),
              "Valor no válido: El valor de Situacion de la Cita 0 Pendente, 1 Finalizada, 2 Confirmada debe ser uno "
              "de la lista: '0 Pendiente','1 Finalizada','2 Confirmada'.");

    // the twin accepts a patient and a provider that do not exist
    data::FileManager* twin = data::accessFor("Citas_Tps");
    ASSERT_NE(twin, nullptr);
    auto& CIT2 = data::record(Citas_Tps);
    CIT2.CODIGO = "P-404";
    CIT2.CODSER = "DR-404";
    EXPECT_EQ(twin->ValidateField(twin->decl().fieldNumber("CODIGO")), 0);
    EXPECT_EQ(twin->ValidateField(twin->decl().fieldNumber("CODSER")), 0);
}

// Two stations booking at the same time never receive the same number: a number taken by the
// other station makes the add fail on the unique key, and numbering tries again.
TEST_F(AppointmentWrites, TwoStationsBookingAtOnceGetDistinctNumbers) {
    constexpr int kEach = 15;
    std::mutex m;
    std::vector<std::string> messages;
    core::errors().setSink([&](const core::Message& msg) {
        std::lock_guard lock(m);
        messages.push_back(msg.caption + ": " + msg.text);
        // a station whose three attempts all met the other's numbers tries again
        for (std::size_t i = 0; i < msg.buttons.size(); ++i) {
            if (msg.buttons[i] == core::ButtonYes) return static_cast<int>(i + 1);
        }
        return msg.defaultButton;
    });
    std::vector<int> mine, theirs;
    // both stations have their tables open before either books
    std::barrier ready(2);
    std::thread other([&] {
        data::DctInit();
        data::Access(Citas).PrepareUse();
        ready.arrive_and_wait();
        for (int i = 0; i < kEach; ++i) theirs.push_back(book(80001, 100 + i));
        data::DctKill();
    });
    data::Access(Citas).PrepareUse();
    ready.arrive_and_wait();
    for (int i = 0; i < kEach; ++i) mine.push_back(book(80001, 200 + i));
    other.join();

    std::set<int> numbers(mine.begin(), mine.end());
    numbers.insert(theirs.begin(), theirs.end());
    EXPECT_EQ(numbers.count(0), 0u) << "a booking was refused";
    EXPECT_EQ(numbers.size(), 2u * kEach);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
    for (const auto& msg : messages) EXPECT_EQ(msg.rfind("Error al numerar", 0), 0u) << msg;
}

TEST_F(AppointmentWrites, CalendarHoldsEachDateOnce) {
    add(Calendario, [](auto& CAL) { CAL.FECHA = 0; });
    add(Calendario, [](auto& CAL) { CAL.FECHA = 80000; });
    data::FileManager& fm = data::Access(Calendario);
    fm.PrimeRecord();
    data::record(Calendario).FECHA = 80000;
    EXPECT_EQ(fm.InsertQuiet(), 5);
    EXPECT_TRUE(has(Calendario, "KEYCAL01", [](auto& CAL) { CAL.FECHA = 0; }));  // 0 is a member of the key
}

}  // namespace
