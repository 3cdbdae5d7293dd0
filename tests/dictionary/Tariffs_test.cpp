// The tariff schedule tables as declared: record sizes, keys with their index names, twins and the
// relations that protect a schedule's rows and prices.
#include <gtest/gtest.h>

#include "dictionary/Families.h"
#include "dictionary/Tariffs.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;

// Compile-time size checks make a change of field width fail the build before any test runs; each
// size must equal the record size given for the same table in the shape list below (41, 97, 123,
// 77, 20, 20).
static_assert(sizeof(SERBaremosA_Record) == 41);
static_assert(sizeof(SERBaremosB_Record) == 97);
static_assert(sizeof(SERBaremosC_Record) == 123);
static_assert(sizeof(SERBNivel1_Record) == 77);
static_assert(sizeof(SERBNivel2_Record) == 20);
static_assert(sizeof(SERBNivel3_Record) == 20);

using TariffTables = family_check::FamilyTables<dict::registerTariffs>;

// The count of 12 matches the six tables of the shape list below plus their six `_Tps` twins.
TEST_F(TariffTables, DeclareWithoutProblems) { expectDeclaredAlone(12u); }

TEST_F(TariffTables, EachTableAndTwinAsStated) {
    // The fourth and fifth values of each entry are the record size, which repeats the
    // static_asserts above, and the key count, which the key tests below rely on (3 for
    // SERBaremosC, 2 for SERBNivel1); the last three values describe the twin.
    const family_check::Shape tables[] = {
        {"SERBaremosA", "BARA", "SRBAREMOA", 41, 1, "SERBaremosA_Tps", "BARA1", "SRBAREMOA.TPS"},
        {"SERBaremosB", "BARB", "SRBAREMOB", 97, 1, "SERBaremosB_Tps", "BARB1", "SRBAREMOB.TPS"},
        {"SERBaremosC", "BARC", "SRBAREMOC", 123, 3, "SERBaremosC_Tps", "BARC1", "SRBAREMOC.TPS"},
        {"SERBNivel1", "SERBN1", "SRBAREMON1", 77, 2, "SERBNivel1_Tps", "SERBN11", "SRBAREMON1.TPS"},
        {"SERBNivel2", "SERBN2", "SRBAREMON2", 20, 1, "SERBNivel2_Tps", "SERBN21", "SRBAREMON2.TPS"},
        {"SERBNivel3", "SERBN3", "SRBAREMON3", 20, 1, "SERBNivel3_Tps", "SERBN31", "SRBAREMON3.TPS"},
    };
    for (const auto& e : tables) {
        family_check::expectShape(cat(), e);
        SCOPED_TRACE(e.label);
        const auto& t = table(e.label);
        const auto& w = table(e.twin);
        EXPECT_TRUE(t.rules.empty());
        // The loop walks the table's keys and reads the twin's key at the same position, so it
        // needs the twin to have at least as many keys, carrying the same index names in the same
        // order.
        for (std::size_t i = 0; i < t.keys.size(); ++i) EXPECT_EQ(w.keys[i].indexName, t.keys[i].indexName);
    }
}

TEST_F(TariffTables, LevelKeysCarryTheirIndexNames) {
    EXPECT_EQ(table("SERBNivel1").keys.at(0).indexName, "KeyDep01");
    EXPECT_EQ(table("SERBNivel1").keys.at(1).indexName, "KeyDep02");
    EXPECT_EQ(table("SERBNivel2").keys.at(0).indexName, "KeyGRU01");
    EXPECT_EQ(table("SERBNivel3").keys.at(0).indexName, "KeyLIN01");
    // Only the first key's description is checked, and it must keep its accented text exactly as
    // declared.
    EXPECT_EQ(table("SERBNivel1").keys.at(0).description, "Por Código Categoria 1");
}

// A product has one price row per schedule, in both orders, whatever its department, group and line.
TEST_F(TariffTables, OnePricePerProductAndSchedule) {
    const auto& t = table("SERBaremosC");
    // SERBaremosC has three keys: a five-part primary key and two secondary keys of two parts each
    // that refuse duplicates; only the first part of each secondary key is checked here.
    ASSERT_EQ(t.keys.size(), 3u);
    EXPECT_TRUE(t.keys[0].primary);
    EXPECT_EQ(t.keys[0].components.size(), 5u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(t.keys[i].duplicates) << t.keys[i].name;
        EXPECT_EQ(t.keys[i].components.size(), 2u);
    }
    EXPECT_EQ(t.field(t.keys[1].components[0].field).name, "NOMBREBAREMO");
    EXPECT_EQ(t.field(t.keys[2].components[0].field).name, "CODPRO");
    // SEIMPRIME is the table's only initial value, so a primed price record starts with it set to
    // "0"; fieldLabel joins the table prefix and the field name.
    ASSERT_EQ(t.initialValues.size(), 1u);
    EXPECT_EQ(t.fieldLabel(t.initialValues[0].field), "BARC:SEIMPRIME");
    EXPECT_EQ(t.initialValues[0].text, "0");
}

TEST_F(TariffTables, ScheduleRowsAndPricesAreProtected) {
    const auto& a = table("SERBaremosA").relations;
    // Relations are checked by position, in declaration order: a[0] is the unkeyed link to the
    // customers, a[1] reaches the prices through KEYBARC02, and a[2] reaches the schedule rows.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_FALSE(a[0].keyed);
    EXPECT_EQ(a[0].other, "ProCliML");
    EXPECT_EQ(a[1].other, "SERBaremosC");
    EXPECT_EQ(a[1].otherKey, "KEYBARC02");
    EXPECT_EQ(a[1].update, RelMode::Restrict);  // a schedule with prices cannot be renamed
    EXPECT_EQ(a[1].del, RelMode::Restrict);
    EXPECT_EQ(a[2].other, "SERBaremosB");
    EXPECT_EQ(a[2].update, RelMode::None);  // its rows keep the old name
    EXPECT_EQ(a[2].del, RelMode::Restrict);

    const auto& b = table("SERBaremosB").relations;
    // b[0] links a row to its prices through four links, as many as the fields addRow and addPrice
    // share; b[1] to b[3] carry no update or delete rule, and b[4] is unkeyed.
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0].other, "SERBaremosC");
    EXPECT_EQ(b[0].links.size(), 4u);
    EXPECT_EQ(b[0].update, RelMode::Restrict);
    EXPECT_EQ(b[0].del, RelMode::Restrict);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(b[i].update, RelMode::None) << b[i].other;
        EXPECT_EQ(b[i].del, RelMode::None) << b[i].other;
    }
    EXPECT_FALSE(b[4].keyed);

    // the price table is the parent of the department and the product: it never stops their deletion
    for (const auto& r : table("SERBaremosC").relations) {
        EXPECT_EQ(r.update, RelMode::None) << r.other;
        EXPECT_EQ(r.del, RelMode::None) << r.other;
    }
}

// --- the tables at work on a SQLite database ---

class TariffWrites : public dicttest::SqliteTables {
protected:
    // Only the schedule name is set; the rest of the record keeps its primed values.
    void addSchedule(const char* name) {
        add(SERBaremosA, [&](auto& BARA) { BARA.NOMBREBAREMO = name; });
    }
    void addRow(const char* schedule) {
        // The row and the price use the same department, group and line, so a price added with the
        // same schedule sits under that row.
        add(SERBaremosB, [&](auto& BARB) {
            BARB.NOMBREBAREMO = schedule;
            BARB.CODIGO = "D-1";
            BARB.GRUPOINV = "Consultas";
            BARB.LINEAINV = "General";
        });
    }
    void addPrice(const char* schedule, const char* product) {
        add(SERBaremosC, [&](auto& BARC) {
            BARC.NOMBREBAREMO = schedule;
            BARC.CODIGO = "D-1";
            BARC.GRUPOINV = "Consultas";
            BARC.LINEAINV = "General";
            BARC.CODPRO = product;
            BARC.PRECIO1 = core::Decimal(35);
        });
    }
    // Clearing the buffer first keeps stale fields from an earlier read out of the fetch by key 0;
    // a fetch result of 0 means the schedule was found.
    static bool findSchedule(const char* name) {
        data::file(SERBaremosA).clear();
        data::record(SERBaremosA).NOMBREBAREMO = name;
        return data::Access(SERBaremosA).FetchQuiet(0) == 0;
    }
};

TEST_F(TariffWrites, ScheduleWithRowsCannotBeDeletedButMayBeRenamed) {
    addSchedule("Particular");
    addRow("Particular");
    ASSERT_TRUE(findSchedule("Particular"));
    // The Restrict delete rule toward SERBaremosB refuses the delete, which returns 5; the refusal
    // is recorded through the fixture's message sink.
    EXPECT_EQ(data::Relate(SERBaremosA).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));

    ASSERT_TRUE(findSchedule("Particular"));
    data::record(SERBaremosA).NOMBREBAREMO = "Particular 2024";
    // The rename goes through because the relation that restricts updates, toward SERBaremosC, has
    // no prices yet, and the relation to the rows has no update rule.
    EXPECT_EQ(data::Relate(SERBaremosA).Update(), 0);
    EXPECT_TRUE(findSchedule("Particular 2024"));
    // its rows keep the old name
    EXPECT_TRUE(has(SERBaremosB, "KEYBARB01", [](auto& BARB) {
        BARB.NOMBREBAREMO = "Particular";
        BARB.CODIGO = "D-1";
        BARB.GRUPOINV = "Consultas";
        BARB.LINEAINV = "General";
    }));
}

TEST_F(TariffWrites, ScheduleWithPricesCannotBeRenamed) {
    addSchedule("Seguro Horizonte");
    addRow("Seguro Horizonte");
    addPrice("Seguro Horizonte", "CONS-01");
    ASSERT_TRUE(findSchedule("Seguro Horizonte"));
    auto& BARA = data::record(SERBaremosA);
    BARA.NOMBREBAREMO = "Seguro Horizonte 2";
    // A price under the old name now exists, so a[1]'s Restrict update rule refuses the rename.
    EXPECT_EQ(data::Relate(SERBaremosA).Update(), 5);
    EXPECT_TRUE(wasShown("No se puede modificar"));
    EXPECT_EQ(BARA.NOMBREBAREMO.str(), "Seguro Horizonte");  // reset to the stored name
    EXPECT_FALSE(findSchedule("Seguro Horizonte 2"));

    // a product has one price per schedule, whatever its department, group and line
    data::FileManager& prices = data::Access(SERBaremosC);
    // The second price reuses the schedule and product of the first, with another department and
    // the group and line left as primed, so a secondary key that refuses duplicates rejects it
    // with 5.
    prices.PrimeRecord();
    auto& BARC = data::record(SERBaremosC);
    BARC.NOMBREBAREMO = "Seguro Horizonte";
    BARC.CODIGO = "D-2";
    BARC.CODPRO = "CONS-01";
    EXPECT_EQ(prices.InsertQuiet(), 5);

    // the row whose prices still exist cannot be deleted
    ASSERT_TRUE(has(SERBaremosB, "KEYBARB01", [](auto& BARB) {
        BARB.NOMBREBAREMO = "Seguro Horizonte";
        BARB.CODIGO = "D-1";
        BARB.GRUPOINV = "Consultas";
        BARB.LINEAINV = "General";
    }));
    // The row still has a price, so b[0]'s Restrict delete rule blocks the delete.
    EXPECT_EQ(data::Relate(SERBaremosB).Delete(false), 5);
}

}  // namespace
