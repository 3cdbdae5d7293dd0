// The fiscal and geographic catalogues as declared: sizes and names, the currencies' narrower legacy
// factor and its exact widening, the nested groups of the tax forms, the withholding rules per
// taxpayer class, and the geographic levels linked by name without carrying changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/Families.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Decimal.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::FieldType;
using data::RelMode;
using data::RuleKind;
using family_check::Shape;

using family_check::cat;

TEST(FiscalCatalogues, TablesHaveTheirLayoutsNamesAndTwins) {
    // Each Shape row names a logical table and its legacy twin with the values
    // family_check::expectShapes compares. The twin prefixes keep their own spelling, so
    // EntidadGeo1's twin prefix is GEO11.
    const std::vector<Shape> shapes = {
        {"ConceptosRet", "RET", "CFTRETEN", 335, 2, "ConceptosRet_Tps", "RET1", "CFTRETEN.TPS", 29},
        {"TiposMoneda", "TMO", "CFTMONED", 25, 1, "TiposMoneda_Tps", "TMO1", "CFTMONED.TPS", 2, 126, 126, 20},
        {"FormaSeniat", "FOR", "CFSENIAT", 1574, 1, "FormaSeniat_Tps", "FOR1", "CFSENIAT.TPS", 211},
        {"EntidadGeo1", "ENG1", "CFEGEO1", 41, 1, "EntidadGeo1_Tps", "GEO11", "CFEGEO1.TPS", 1},
        {"EntidadGeo2", "ENG2", "CFEGEO2", 82, 2, "EntidadGeo2_Tps", "ENG21", "CFEGEO2.TPS", 2},
        {"EntidadGeo3", "ENG3", "CFEGEO3", 82, 2, "EntidadGeo3_Tps", "ENG31", "CFEGEO3.TPS", 2},
    };
    family_check::expectShapes(cat(), shapes);
}

TEST(FiscalCatalogues, CurrencyFactorIsNarrowerInTheLegacyFile) {
    const auto& tmo = cat().get("TiposMoneda");
    const auto& tmo1 = cat().get("TiposMoneda_Tps");
    // Field 2 is FACTORCAMBIO in both tables, as the next checks confirm, so the two declarations
    // can be compared position by position.
    const auto& wide = tmo.field(2);
    const auto& narrow = tmo1.field(2);
    EXPECT_EQ(wide.name, "FACTORCAMBIO");
    EXPECT_EQ(narrow.name, "FACTORCAMBIO");
    EXPECT_EQ(wide.type, FieldType::Decimal);
    EXPECT_EQ(narrow.type, FieldType::Decimal);
    // Only the digit count and byte size differ. 17 digits take 9 bytes and 7 take 4, which agrees
    // with (17 + 1) / 2 = 9 and (7 + 1) / 2 = 4. Both keep two places.
    EXPECT_EQ(wide.digits, 17);
    EXPECT_EQ(wide.size, 9u);
    EXPECT_EQ(narrow.digits, 7);
    EXPECT_EQ(narrow.size, 4u);
    EXPECT_EQ(wide.places, 2);
    EXPECT_EQ(narrow.places, 2);
    // The field before the factor keeps one width across the twins; this test compares fields 1
    // and 2 only.
    EXPECT_EQ(tmo.field(1).size, tmo1.field(1).size);
    const auto& key = tmo.keys.at(0);
    EXPECT_EQ(key.indexName, "KeyTMO01");
    EXPECT_EQ(key.description, "Por Signo Monetario");
    // The wide currency table carries only its key: no initial values, rules or relations.
    EXPECT_TRUE(tmo.initialValues.empty());
    EXPECT_TRUE(tmo.rules.empty());
    EXPECT_TRUE(tmo.relations.empty());
}

TEST(FiscalCatalogues, EveryLegacyFactorWidensExactly) {
    // The values reach the narrow field's limit of five integer digits and two places, 99999.99
    // and -99999.99. Zero, one cent and a value with a trailing zero, 4.30, are covered too.
    for (const char* text : {"0", "1", "0.01", "-0.01", "4.30", "36.47", "12345.67", "99999.99", "-99999.99"}) {
        SCOPED_TRACE(text);
        const auto value = core::Decimal::parse(text);
        ASSERT_TRUE(value.has_value());
        TiposMoneda_Tps_Record legacy{};
        legacy.FACTORCAMBIO = *value;
        TiposMoneda_Record row{};
        // get() reads the legacy field as a core::Decimal, and the assignment stores it in the
        // wider field. A widening that rounded or cut digits would fail one of the two comparisons
        // below.
        row.FACTORCAMBIO = legacy.FACTORCAMBIO.get();
        EXPECT_EQ(row.FACTORCAMBIO.get(), *value);
        // The two-place text must match as well as the value itself.
        EXPECT_EQ(row.FACTORCAMBIO.get().toString(2), value->toString(2));
    }
}

TEST(FiscalCatalogues, TaxFormGroupsNestAndSpanTheirMembers) {
    // The wide table and its legacy twin must agree on every group, offset and key, so the same
    // checks run over both labels.
    for (const char* label : {"FormaSeniat", "FormaSeniat_Tps"}) {
        SCOPED_TRACE(label);
        const auto& t = cat().get(label);
        // Each entry gives a group's name, its field number, byte offset, byte size and first
        // member. That member must follow as field number + 1 at the same offset.
        struct Group {
            const char* name;
            int number;
            std::uint32_t offset, size;
            const char* firstMember;
        };
        // year and month take 8 bytes; the five forms follow end to end; complements close form 31
        const Group groups[] = {
            {"FORMA30", 3, 8, 352, "F30EXCBASEIMPONIBLE"},
            {"FORMA13", 48, 360, 468, "F131BA"},
            {"FORMA26", 114, 828, 314, "F26CONCEPTO1A"},
            {"FORMA28", 155, 1142, 216, "F28CONCEPTO1A"},
            {"FORMA31", 183, 1358, 216, "F31CONCEPTO1A"},
            {"F31COMPLEMENTOS", 203, 1510, 64, "F311ACTIVOSTANGIBLESA"},
        };
        // The five forms lie end to end: 8 + 352 = 360, 360 + 468 = 828, 828 + 314 = 1142, 1142 +
        // 216 = 1358 and 1358 + 216 = 1574. F31COMPLEMENTOS sits inside FORMA31 at 1510.
        for (const auto& g : groups) {
            SCOPED_TRACE(g.name);
            // ASSERT stops the test when the name is missing, before field(g.number) could read an
            // unrelated field.
            ASSERT_EQ(t.fieldNumber(g.name), g.number);
            const auto& f = t.field(g.number);
            EXPECT_EQ(f.type, FieldType::Group);
            EXPECT_EQ(f.offset, g.offset);
            EXPECT_EQ(f.size, g.size);
            // A group's first member takes the next field number and the group's own offset, so
            // the group holds no bytes of its own ahead of its members.
            EXPECT_EQ(t.fieldNumber(g.firstMember), g.number + 1);
            EXPECT_EQ(t.field(g.number + 1).offset, g.offset);
        }
        // the nested group ends where form 31 ends, which is the end of the record
        EXPECT_EQ(1510u + 64u, t.recordSize);
        // 211 is also the last value in the FormaSeniat shape row above.
        EXPECT_EQ(t.fieldNumber("F314ACTIVOSTANGIBLESB"), 211);
        // DIA is not among the key's components, fields 1 and 2, so the day takes no part in the
        // one-row-per-month rule.
        const auto& dia = t.field(t.fieldNumber("DIA"));
        EXPECT_EQ(dia.type, FieldType::Long);
        EXPECT_EQ(t.field(t.fieldNumber("F131BA")).digits, 11);
        EXPECT_EQ(t.field(t.fieldNumber("F131BA")).places, 0);

        // one row per year and month: unique, not primary, every row entered
        ASSERT_EQ(t.keys.size(), 1u);
        const auto& key = t.keys[0];
        EXPECT_EQ(key.name, "KEYFOR00");
        EXPECT_EQ(key.indexName, "KeyFOR00");
        // The year-and-month key is unique yet not primary, so primaryKey() has no key to return
        // and yields nullptr.
        EXPECT_FALSE(key.primary);
        EXPECT_FALSE(key.duplicates);
        EXPECT_FALSE(key.optional);
        EXPECT_TRUE(key.nocase);
        EXPECT_EQ(key.description, "Por Año y Mes");
        ASSERT_EQ(key.components.size(), 2u);
        EXPECT_EQ(key.components[0].field, 1);
        EXPECT_EQ(key.components[1].field, 2);
        EXPECT_EQ(t.primaryKey(), nullptr);
    }
}

TEST(FiscalCatalogues, WithholdingConceptsRulesPerTaxpayerClass) {
    for (const char* label : {"ConceptosRet", "ConceptosRet_Tps"}) {
        const auto& t = cat().get(label);
        // Each of the four taxpayer classes contributes one rule.
        EXPECT_EQ(t.rules.size(), 4u) << label;
        // The numbers step by six: PNR_APLICAR is 7, PJD 13, PNNR 19 and PJND 25. The field just
        // before each, number - 1, is its rate.
        int number = 7;  // each class's APLICAR is the second of its six fields
        for (const char* name : {"PNR", "PJD", "PNNR", "PJND"}) {
            const std::string cls = name;
            SCOPED_TRACE(std::string(label) + " " + cls);
            ASSERT_EQ(t.fieldNumber(cls + "_APLICAR"), number);
            const auto* r = t.ruleFor(number);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->kind, RuleKind::List);
            // The list holds "0" and "1" between ] and [ delimiters, and shown holds one quoted
            // label per listed value, in the same order.
            EXPECT_EQ(r->listText, "]0[]1[");
            EXPECT_EQ(r->fieldText, "Aplicar a 0 Base Imponible, 1 Total mas impuestos " + cls);
            EXPECT_EQ(r->shown, "'Base Imponible','Total mas impuestos'");
            // Each APLICAR starts at "0", the first listed value. expectInitialValuesPassRules
            // checks all initial values against their rules at the end.
            EXPECT_EQ(family_check::initialValue(t, cls + "_APLICAR"), "0");
            EXPECT_EQ(t.field(number - 1).size, 4u);  // the rate, DECIMAL(7,2)
            number += 6;
        }
        // The six initial values are the four APLICAR fields plus AUTOMATIZAR and
        // ACTIVARCORRELATIVO.
        EXPECT_EQ(t.initialValues.size(), 6u);
        EXPECT_EQ(family_check::initialValue(t, "AUTOMATIZAR"), "0");
        EXPECT_EQ(family_check::initialValue(t, "ACTIVARCORRELATIVO"), "0");
        family_check::expectInitialValuesPassRules(t);
    }
    // both relations only open the tables together
    const auto& ret = cat().get("ConceptosRet");
    // Only the wide ConceptosRet is checked for relations, and neither of its two is keyed.
    ASSERT_EQ(ret.relations.size(), 2u);
    EXPECT_FALSE(ret.relations[0].keyed);
    EXPECT_EQ(ret.relations[0].other, "TEMPCPDOCU");
    EXPECT_FALSE(ret.relations[1].keyed);
    EXPECT_EQ(ret.relations[1].other, "CpdocuML");
}

TEST(FiscalCatalogues, GeographicLevelsKeysAndLinksByName) {
    struct KeyCase {
        const char* table;
        const char* key;
        bool primary;
        std::vector<const char*> fields;
        const char* description;  // empty: shown under the key's own label
    };
    // The primary keys of levels 2 and 3 begin with the parent's name, so one lower name can recur
    // under different parents. For the same reason, the secondary keys on the lower name alone
    // allow duplicates.
    const std::vector<KeyCase> keys = {
        {"EntidadGeo1", "KEYENG101", true, {"NOMBREEGEO1"}, ""},
        {"EntidadGeo2", "KEYENG201", true, {"NOMBREEGEO1", "NOMBREEGEO2"}, "Por Entidad 1 -2"},
        {"EntidadGeo2", "KEYENG202", false, {"NOMBREEGEO2"}, "Por Entidad 2"},
        {"EntidadGeo3", "KEYENG301", true, {"NOMBREEGEO2", "NOMBREEGEO3"}, "Por Entidad 2 - 3"},
        {"EntidadGeo3", "KEYENG302", false, {"NOMBREEGEO3"}, "Por Entidad 3"},
    };
    for (const auto& k : keys) {
        // every program and the legacy files carry the same keys
        for (const std::string& label : {std::string(k.table), std::string(k.table) + "_Tps"}) {
            SCOPED_TRACE(label + ":" + k.key);
            const auto& t = cat().get(label);
            // ASSERT_GE stops the test on a negative index before it can index t.keys.
            const int i = t.keyIndex(k.key);
            ASSERT_GE(i, 0);
            const auto& key = t.keys[static_cast<std::size_t>(i)];
            EXPECT_EQ(key.primary, k.primary);
            EXPECT_EQ(key.duplicates, !k.primary);  // same pair twice is refused; same name in two parents is not
            EXPECT_TRUE(key.nocase);
            EXPECT_TRUE(key.optional);
            EXPECT_EQ(key.description, k.description);
            ASSERT_EQ(key.components.size(), k.fields.size());
            for (std::size_t c = 0; c < k.fields.size(); ++c) {
                // Components are compared by field number and position, so a key naming the right
                // fields in another order fails.
                EXPECT_EQ(key.components[c].field, t.fieldNumber(k.fields[c]));
            }
        }
    }
    // The legacy twin keeps the key name KEYENG101 though its prefix is GEO11.
    EXPECT_EQ(cat().get("EntidadGeo1_Tps").keys.at(0).name, "KEYENG101");

    // Level 1 is parent of level 2 and level 2 of level 3, by name; a change or a deletion above
    // leaves the lower level as it is.
    const auto& geo1 = cat().get("EntidadGeo1");
    ASSERT_EQ(geo1.relations.size(), 1u);
    // Level 1 reaches level 2 through KEYENG201, whose first component is NOMBREEGEO1, the single
    // linked field on both sides.
    EXPECT_TRUE(geo1.relations[0].keyed);
    EXPECT_EQ(geo1.relations[0].other, "EntidadGeo2");
    EXPECT_EQ(geo1.relations[0].otherKey, "KEYENG201");
    // Both modes are None, which is why deleting Zulia in
    // RegionsRepeatNamesOnlyUnderDifferentParents leaves the level 2 rows in place.
    EXPECT_EQ(geo1.relations[0].update, RelMode::None);
    EXPECT_EQ(geo1.relations[0].del, RelMode::None);
    ASSERT_EQ(geo1.relations[0].links.size(), 1u);
    EXPECT_EQ(geo1.relations[0].links[0].first, "NOMBREEGEO1");
    EXPECT_EQ(geo1.relations[0].links[0].second, "NOMBREEGEO1");

    const auto& geo2 = cat().get("EntidadGeo2");
    ASSERT_EQ(geo2.relations.size(), 2u);
    // Level 2 lists its unkeyed relation to level 1 first and its keyed one to level 3 second; the
    // indexes follow that declared order.
    EXPECT_FALSE(geo2.relations[0].keyed);
    EXPECT_EQ(geo2.relations[0].other, "EntidadGeo1");
    EXPECT_TRUE(geo2.relations[1].keyed);
    EXPECT_EQ(geo2.relations[1].other, "EntidadGeo3");
    EXPECT_EQ(geo2.relations[1].otherKey, "KEYENG301");
    EXPECT_EQ(geo2.relations[1].update, RelMode::None);
    EXPECT_EQ(geo2.relations[1].del, RelMode::None);
    ASSERT_EQ(geo2.relations[1].links.size(), 1u);
    EXPECT_EQ(geo2.relations[1].links[0].first, "NOMBREEGEO2");

    const auto& geo3 = cat().get("EntidadGeo3");
    ASSERT_EQ(geo3.relations.size(), 1u);
    // Level 3 has only the unkeyed relation back to level 2.
    EXPECT_FALSE(geo3.relations[0].keyed);
    EXPECT_EQ(geo3.relations[0].other, "EntidadGeo2");
}

class FiscalRulesAtWork : public family_check::ThreadTablesTest {};

TEST_F(FiscalRulesAtWork, WithholdingAppliesToTheBaseOrTheTotalOnly) {
    for (const char* label : {"ConceptosRet", "ConceptosRet_Tps"}) {
        // Here the probe is expected to give 0 for an accepted value and 5 for a refused one. "2"
        // lies outside the list in every class of both tables.
        family_check::RuleProbe ret(label);
        for (const std::string cls : {"PNR", "PJD", "PNNR", "PJND"}) {
            EXPECT_EQ(ret.check(cls + "_APLICAR", "0"), 0) << label << " " << cls;
            EXPECT_EQ(ret.check(cls + "_APLICAR", "1"), 0) << label << " " << cls;
            EXPECT_EQ(ret.check(cls + "_APLICAR", "2"), 5) << label << " " << cls;
        }
    }
}

TEST_F(FiscalRulesAtWork, CopyingACurrencyFromItsTwinWidensTheFactor) {
    auto& TMO1 = data::record(TiposMoneda_Tps);
    auto& TMO = data::record(TiposMoneda);
    for (const char* text : {"99999.99", "-99999.99", "1", "0.01"}) {
        SCOPED_TRACE(text);
        // CODIGO is set as well, so the by-name copy must carry a field besides the factor.
        TMO1.CODIGO = "Bolivares";
        TMO1.FACTORCAMBIO = *core::Decimal::parse(text);
        // TiposMoneda is cleared before each copy, so the values compared afterwards can only come
        // from this pass.
        data::file(TiposMoneda).clear();
        // The copy's result must be empty for every value, including the narrow field's extremes
        // ±99999.99.
        EXPECT_TRUE(data::copyByName(TiposMoneda_Tps, TiposMoneda).empty());
        EXPECT_EQ(TMO.CODIGO.str(), "Bolivares");
        EXPECT_EQ(TMO.FACTORCAMBIO.get(), *core::Decimal::parse(text));
    }
}

class FiscalWrites : public dicttest::SqliteTables {
protected:
    // Primes the level 2 record, fills the parent and own names, and returns InsertQuiet's code.
    // These tests read 0 as stored and 5 as refused.
    int addRegion2(const char* level1, const char* level2) {
        data::Access(EntidadGeo2).PrimeRecord();
        data::record(EntidadGeo2).NOMBREEGEO1 = level1;
        data::record(EntidadGeo2).NOMBREEGEO2 = level2;
        return data::Access(EntidadGeo2).InsertQuiet();
    }
};

TEST_F(FiscalWrites, EveryTableIsCreatedWrittenAndReadBack) {
    for (const char* label : {"ConceptosRet", "TiposMoneda", "FormaSeniat", "EntidadGeo1", "EntidadGeo2",
                              "EntidadGeo3"}) {
        family_check::expectRoundTrip(label);
    }
    // gtest streams shown.front() only when the expectation fails, that is when shown is not
    // empty, so front() is never called on an empty list.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(FiscalWrites, OneTaxFormRowPerYearAndMonth) {
    auto& fm = data::Access(FormaSeniat);
    auto& FOR = data::record(FormaSeniat);
    // PrimeRecord runs first, so each row starts from its initial values and carries only the
    // year, month and the two figures set here.
    auto add = [&](int year, int month) {
        fm.PrimeRecord();
        FOR.ANIOF = year;
        FOR.MESF = month;
        FOR.F30TPAGAR = 1250;
        FOR.F314ACTIVOSTANGIBLESB = 7;
        return fm.InsertQuiet();
    };
    EXPECT_EQ(add(2024, 1), 0);
    EXPECT_EQ(add(2024, 2), 0);
    // The third row repeats the pair 2024 and 1, which the unique KEYFOR00 refuses with 5. The
    // pair 2024 and 2 was new.
    EXPECT_EQ(add(2024, 1), 5);
    // The key fields are set again before the fetch, so KEYFOR00 finds the first row, and its 1250
    // and 7 come back from the database.
    FOR.ANIOF = 2024;
    FOR.MESF = 1;
    ASSERT_EQ(fm.FetchQuiet("KEYFOR00"), 0);
    EXPECT_EQ(FOR.F30TPAGAR.str(), "1250");
    EXPECT_EQ(FOR.F314ACTIVOSTANGIBLESB.str(), "7");
}

TEST_F(FiscalWrites, RegionsRepeatNamesOnlyUnderDifferentParents) {
    // KEYENG201 covers the parent name and the own name. Sucre under Zulia and Sucre under Miranda
    // are two pairs. The repeated Zulia–Sucre pair is refused, and so is that pair in other letter
    // cases.
    EXPECT_EQ(addRegion2("Zulia", "Sucre"), 0);
    EXPECT_EQ(addRegion2("Miranda", "Sucre"), 0);
    EXPECT_EQ(addRegion2("Zulia", "Sucre"), 5);
    EXPECT_EQ(addRegion2("zulia", "SUCRE"), 5);  // the names compare without regard to case

    data::Access(EntidadGeo1).PrimeRecord();
    data::record(EntidadGeo1).NOMBREEGEO1 = "Zulia";
    // The level 2 inserts above succeeded before any level 1 row existed; Zulia is added only now.
    ASSERT_EQ(data::Access(EntidadGeo1).Insert(), 0);
    data::record(EntidadGeo1).NOMBREEGEO1 = "Zulia";
    ASSERT_EQ(data::Access(EntidadGeo1).FetchQuiet("KEYENG101"), 0);
    // With update and delete set to None, deleting Zulia removes only the level 1 row. The two
    // level 2 rows, under Zulia and Miranda, stay.
    ASSERT_EQ(data::Relate(EntidadGeo1).Delete(false), 0);
    EXPECT_EQ(data::file(EntidadGeo1).records(), 0);
    EXPECT_EQ(data::file(EntidadGeo2).records(), 2);
}

// An ordinary open reaches the next level; an open with the related tables reaches all three.
TEST_F(FiscalWrites, OpeningTheFirstLevelWithItsRelationsOpensAllThree) {
    // Level 3 reaches level 2 through its unkeyed relation.
    expectOpenReaches("EntidadGeo1", {"EntidadGeo2"});
    expectOpenReaches("EntidadGeo3", {"EntidadGeo2"});
}

}  // namespace
