// The inventory work tables as declared: default SQL names, the wider copy of product rows with its
// inserted movement fields and narrower commission, and the work copy of the serial numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/InventoryWork.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::TableDecl;
using namespace family_check;

TEST(InventoryWorkTables, DeclaredWithSizeKeysAndTwin) {
    const Shape tables[] = {
        {"TEMPETQ", "TER", "TEMPETQ", 166, 3, "TEMPETQ_Tps", "TER1", nullptr, 6},
        {"TEMPINVENTARIO", "ULT1", "TEMPINVENTARIO", 34, 1, "TEMPINVENTARIO_Tps", "ULT11", nullptr, 3},
        {"TEMPInventML", "INV1", "TEMPINVENTML", 1147, 10, "TEMPInventML_Tps", "INV11", nullptr, 101, 251, 251},
        {"TEMPSERIALESPRO", "TSE", "TEMPSERIALESPRO", 64, 6, nullptr, nullptr, nullptr, 4},
    };
    for (const auto& e : tables) expectShape(cat(), e);
}

// One row per non-empty control number, though rows are numbered by their index.
TEST(InventoryWorkTables, LabelRowsUniqueByControl) {
    const TableDecl& ter = cat().get("TEMPETQ");
    const auto& k1 = ter.keys[0];
    EXPECT_EQ(k1.name, "KEY_TER01");
    EXPECT_FALSE(k1.duplicates);
    EXPECT_FALSE(k1.primary);
    EXPECT_TRUE(k1.optional);
    EXPECT_EQ(ter.primaryKey()->name, "KEY_TER03");
    EXPECT_EQ(components(ter, "KEY_TER03"), (std::vector<std::string>{"INDICE"}));
    EXPECT_TRUE(ter.keys[1].indexName.empty());
}

// The wider copy: InventML's fields up to HESCALA3 in order, with movement quantities inserted after
// IMPPOR, CODPROV and IMPPOR4, and the commission a DECIMAL(5,2) at field 51.
TEST(InventoryWorkTables, WiderProductRows) {
    const TableDecl& wide = cat().get("TEMPInventML");
    const TableDecl& inv = cat().get("InventML");
    const std::vector<std::string> inserted = {"UNDVEN",  "UNDDEV",  "UNDCOM",   "UNDDEC",    "DIFERENCIA",
                                               "UNDCARG", "UNDDESC", "UNDAJUP",  "UNDAJUN",   "UNDNECOM",
                                               "UNDDNECOM", "UNDNEVEN", "UNDDNEVEN"};
    std::vector<std::string> rest;
    for (const auto& f : wide.fields) {
        if (std::find(inserted.begin(), inserted.end(), f.name) == inserted.end()) rest.push_back(f.name);
    }
    std::vector<std::string> head;
    for (int i = 1; i <= inv.fieldNumber("HESCALA3"); ++i) head.push_back(inv.field(i).name);
    EXPECT_EQ(rest, head);
    EXPECT_EQ(wide.field(19).name, "UNDVEN");
    EXPECT_EQ(wide.field(35).name, "UNDCARG");
    EXPECT_EQ(wide.field(74).name, "UNDNECOM");
    const auto& com = wide.field(51);
    EXPECT_EQ(com.name, "PORCOMISION");
    EXPECT_EQ(com.digits, 5);
    EXPECT_EQ(com.places, 2);
    ASSERT_EQ(wide.rules.size(), 1u);
    EXPECT_EQ(wide.rules[0].field, 51);
    EXPECT_EQ(wide.rules[0].shown, "0 .. 100");
    EXPECT_EQ(wide.initialValues.size(), 17u);
    EXPECT_LT(wide.keyIndex("KEYINV113"), 0);
    EXPECT_EQ(components(wide, "KEYINV108"), (std::vector<std::string>{"CODIGO", "GRUPOINV", "LINEAINV", "CODPRO"}));
    EXPECT_TRUE(wide.relations.empty());
}

// The work copy of serial numbers has the layout and key shapes of Seriales, with the two product
// keys described the straight way round; its relation to products belongs to InventML.
TEST(InventoryWorkTables, SerialWorkCopy) {
    const TableDecl& tse = cat().get("TEMPSERIALESPRO");
    const TableDecl& ser = cat().get("Seriales");
    ASSERT_EQ(tse.keys.size(), ser.keys.size());
    for (std::size_t i = 0; i < tse.keys.size(); ++i) {
        EXPECT_EQ(components(tse, tse.keys[i].name.c_str()), components(ser, ser.keys[i].name.c_str()));
        EXPECT_EQ(tse.keys[i].primary, ser.keys[i].primary);
        EXPECT_EQ(tse.keys[i].duplicates, ser.keys[i].duplicates);
    }
    EXPECT_EQ(tse.keys[4].description, "Por Producto - Serial");
    EXPECT_EQ(tse.keys[5].description, "Por producto");
    EXPECT_EQ(tse.initialValues.size(), 1u);
    expectRelations("TEMPSERIALESPRO", {childOf("InventML")});
    for (const char* none : {"TEMPETQ", "TEMPINVENTARIO", "TEMPInventML"}) expectRelations(none, {});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The work tables written to a real database.

namespace {

class InventoryWorkWrites : public dicttest::SqliteTables {};

// One label row per non-empty control number.
TEST_F(InventoryWorkWrites, LabelRowsRefuseARepeatedControl) {
    auto& fm = data::Access(TEMPETQ);
    auto row = [&](int index, const char* control) {
        fm.PrimeRecord();
        auto& TER = data::record(TEMPETQ);
        TER.INDICE = index;
        TER.CONTROL = control;
        TER.CODPRO = "P-01";
        return fm.InsertQuiet();
    };
    EXPECT_EQ(row(1, "C-001"), 0);
    EXPECT_NE(row(2, "C-001"), 0);
    EXPECT_EQ(row(3, "C-002"), 0);
    EXPECT_EQ(fm.file().records(), 2);
}

// Rows without a control number stay out of the optional unique key, so they may repeat.
TEST_F(InventoryWorkWrites, LabelRowsWithoutControlMayRepeat) {
    auto& fm = data::Access(TEMPETQ);
    for (int index : {1, 2}) {
        fm.PrimeRecord();
        auto& TER = data::record(TEMPETQ);
        TER.INDICE = index;
        TER.CODPRO = "P-01";
        EXPECT_EQ(fm.InsertQuiet(), 0) << index;
    }
    EXPECT_EQ(fm.file().records(), 2);
}

// The wider product rows check the commission on their own field 51.
TEST_F(InventoryWorkWrites, CommissionRangeOnItsOwnField) {
    auto& fm = data::Access(TEMPInventML);
    fm.PrimeRecord();
    auto& INV1 = data::record(TEMPInventML);
    INV1.PORCOMISION = *core::Decimal::parse("100.00");
    EXPECT_EQ(fm.ValidateField(51), 0);
    INV1.PORCOMISION = *core::Decimal::parse("100.01");
    EXPECT_EQ(fm.ValidateFieldReport(51), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Valor fuera de rango: El valor de Porcentaje de Comision del servidor debe estar en el rango 0 .. 100.");
    EXPECT_EQ(fm.ValidateField(42), 0);
}

}  // namespace
