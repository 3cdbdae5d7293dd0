// The inventory tables as declared: sizes, keys and twins, the products' rules and primed values, the
// crossed serial-key descriptions, and the relations of products, departments and attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/InventoryWork.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::TableDecl;
using namespace family_check;

// Each row goes to expectShape against the catalogue. The second number is the record size
// (InventML's 1105 is also checked against its struct below) and the fifth is the key count, as
// InventML's eleven key names in ProductKeys confirm. The twin labels keep each table's own suffix
// casing, so Almacen_TPS and Atributos_TPS sit beside InventML_Tps.
TEST(InventoryTables, DeclaredWithSizeKeysAndTwin) {
    const Shape tables[] = {
        {"InventML", "INV", "IVPROSER", 1105, 11, "InventML_Tps", "INV2", "IVPROSER.TPS", 97},
        {"DepartML", "DEP", "IVNIVEL1", 225, 3, "DepartML_Tps", "DEP1", "IVNIVEL1.TPS", 9},
        {"Grupos", "GRU", "IVNIVEL2", 20, 1, "Grupos_Tps", "GRU1", "IVNIVEL2.TPS", 1},
        {"Lineas", "LIN", "IVNIVEL3", 20, 1, "Lineas_Tps", "LIN2", "IVNIVEL3.TPS", 1},
        {"Almacen", "ALM", "IVDEPOSI", 130, 1, "Almacen_TPS", "ALM2", "IVDEPOSI.TPS", 5},
        {"Seriales", "SER", "IVSERIAL", 64, 6, "Seriales_Tps", "SER1", "IVSERIAL.TPS", 4},
        {"ProPro", "RPP", "IVCOMPUE", 52, 2, "ProPro_Tps", "RPP1", "IVCOMPUE.TPS", 6},
        {"InventIm", "IMP", "IVIMPORT", 280, 1, "InventIm_Tps", "IMP1", "IVIMPORT.TPS", 29},
        {"InventMLIN", "INVIN", "IVINDICACION", 272, 1, "InventMLIN_Tps", "INVIN1", "IVINDICACION.TPS", 2, 125, 126},
        {"Atributos", "ATR", "IVATRIBU", 156, 4, "Atributos_TPS", "ATR1", "IVATRIBU.TPS", 7},
        {"AtributosxProducto", "PCA", "IVATRPRO", 135, 3, "AtributosxProducto_TPS", "PCA1", "IVATRPRO.TPS", 7},
        {"TabHeader", "HTA", "IVTABHEA", 72, 2, "TabHeader_Tps", "HTA1", "IVTABHEA.TPS", 2},
        {"TabDetalle", "DTA", "IVTABDET", 83, 3, "TabDetalle_Tps", "DTA1", "IVTABDET.TPS", 3},
        {"CentrosCostos", "CEN", "IVCCOSTO", 61, 1, "CentrosCostos_Tps", "CEN1", "IVCCOSTO.TPS", 1},
        {"ProdEquivalencias", "PRE", "IVPROEQU", 58, 2, "ProdEquivalencias_Tps", "PRE1", "IVPROEQU.TPS", 3, 251, 251},
        {"ProdReemplazos", "PRR", "IVPROREM", 58, 2, "ProdReemplazos_Tps", "PRR1", "IVPROREM.TPS", 3, 251, 251},
    };
    // A failing shape is reported for its own entry and the loop carries on, so one run lists
    // every table that disagrees.
    for (const auto& e : tables) expectShape(cat(), e);
    // Checking the struct's size as well as the declared one means the record type and the
    // catalogue entry must change together.
    EXPECT_EQ(sizeof(InventML_Record), 1105u);
}

TEST(InventoryTables, ProductKeys) {
    const TableDecl& inv = cat().get("InventML");
    std::vector<std::string> names;
    // The names are collected in declaration order, so the comparison below also catches a key
    // that was reordered.
    for (const auto& k : inv.keys) {
        names.push_back(k.name);
        // One combined condition checks all three properties; the streamed key name identifies
        // which key broke it.
        EXPECT_TRUE(k.nocase && k.optional && !k.autoNumber) << k.name;
    }
    // The numbering jumps from KEYINV08 to KEYINV11. Adding a key or changing their order breaks
    // this list and the positional checks below.
    EXPECT_EQ(names, (std::vector<std::string>{"KEYINV01", "KEYINV02", "KEYINV03", "KEYINV04", "KEYINV05", "KEYINV06",
                                               "KEYINV07", "KEYINV08", "KEYINV11", "KEYINV12", "KEYINV13"}));
    // hasProduct in the write tests looks products up through this primary key.
    EXPECT_EQ(inv.primaryKey()->name, "KEYINV01");
    // unique over department and product code
    EXPECT_FALSE(inv.keys[2].duplicates);
    EXPECT_EQ(components(inv, "KEYINV03"), (std::vector<std::string>{"CODIGO", "CODPRO"}));
    // KEYINV04 has the same department and product pair, with TIPINV placed first.
    EXPECT_EQ(components(inv, "KEYINV04"), (std::vector<std::string>{"TIPINV", "CODIGO", "CODPRO"}));
    // keys[10] is KEYINV13, the last key, which is declared without an index name.
    EXPECT_TRUE(inv.keys[10].indexName.empty());
}

// A new product measures by quantity, with the nineteen flags and scale limits at zero; whether it is
// active or integrated is not primed.
TEST(InventoryTables, ProductPrimedValuesAndRules) {
    const TableDecl& inv = cat().get("InventML");
    // The twenty primed values are one TIPOMEDIDA text plus the nineteen zeros that the loop
    // counts, so 1 + 19 = 20.
    ASSERT_EQ(inv.initialValues.size(), 20u);
    int zeros = 0;
    for (const auto& v : inv.initialValues) {
        const std::string name = inv.field(v.field).name;
        // Neither field may appear among the primed values, so a new product leaves both at the
        // record's blank state.
        EXPECT_NE(name, "ACTIVO");
        EXPECT_NE(name, "INTEGRADO");
        if (name == "TIPOMEDIDA") {
            EXPECT_EQ(v.text, "Cantidad");
        } else {
            EXPECT_EQ(v.text, "0") << name;
            ++zeros;
        }
    }
    EXPECT_EQ(zeros, 19);
    // Fields are numbered from 1, and ruleFor takes these numbers. The commission's rule is found
    // at 42 and the measure decimals' rule at 96.
    EXPECT_EQ(inv.fieldNumber("PORCOMISION"), 42);
    EXPECT_EQ(inv.fieldNumber("CAN_DECIMALES_MEDIDA"), 96);
    // There are exactly two rules: a range on the commission and a list on the decimals.
    ASSERT_EQ(inv.rules.size(), 2u);
    EXPECT_EQ(inv.ruleFor(42)->kind, data::RuleKind::Range);
    EXPECT_EQ(inv.ruleFor(42)->shown, "0 .. 100");
    EXPECT_EQ(inv.ruleFor(42)->fieldText, "Porcentaje de Comision del servidor");
    // listText wraps each accepted value in ]…[ while shown holds the quoted form used in
    // messages. 1 is not among the accepted decimal counts.
    EXPECT_EQ(inv.ruleFor(96)->listText, "]0[]2[]3[]4[");
    EXPECT_EQ(inv.ruleFor(96)->fieldText, "Cantidad de decimales medida (0,2,3,4)");
    EXPECT_EQ(inv.ruleFor(96)->shown, "'0','2','3','4'");
}

// The serial keys' descriptions are crossed as users know them: KEYSER05 (product and serial) reads
// "Por Producto", KEYSER06 (product) "Por producto -  Serial".
TEST(InventoryTables, SerialKeys) {
    const TableDecl& ser = cat().get("Seriales");
    // The primary key starts with CODIGO. KEYSER03 reorders the same three fields with the product
    // first.
    EXPECT_EQ(ser.primaryKey()->name, "KEYSER02");
    EXPECT_EQ(components(ser, "KEYSER02"), (std::vector<std::string>{"CODIGO", "CODPRO", "SERIAL"}));
    EXPECT_EQ(components(ser, "KEYSER03"), (std::vector<std::string>{"CODPRO", "CODIGO", "SERIAL"}));
    // keys[2] is KEYSER03, and it refuses duplicates just as the primary does.
    EXPECT_FALSE(ser.keys[2].duplicates);
    EXPECT_EQ(components(ser, "KEYSER05"), (std::vector<std::string>{"CODPRO", "SERIAL"}));
    // Compare TEMPSERIALESPRO in InventoryWork_test, whose keys have the same components but carry
    // the two descriptions the straight way round.
    EXPECT_EQ(ser.keys[4].description, "Por Producto");
    EXPECT_EQ(components(ser, "KEYSER06"), (std::vector<std::string>{"CODPRO"}));
    EXPECT_EQ(ser.keys[5].description, "Por producto -  Serial");
}

// Equivalents and replacements are identified by their own row identifier, so a product may have
// several.
TEST(InventoryTables, EquivalentsByRowIdentifier) {
    // Both tables are checked the same way, and each message carries the label of the table that
    // differs.
    for (const char* label : {"ProdEquivalencias", "ProdReemplazos"}) {
        const TableDecl& t = cat().get(label);
        ASSERT_NE(t.primaryKey(), nullptr);
        // The primary key is INDICE alone, so addProductRows gives each row its own INDICE,
        // prefixed per product.
        EXPECT_EQ(t.field(t.primaryKey()->components.at(0).field).name, "INDICE") << label;
        EXPECT_EQ(t.primaryKey()->components.size(), 1u) << label;
        // keys[0] accepts duplicates, so several rows may share its values as long as their INDICE
        // differs.
        EXPECT_TRUE(t.keys[0].duplicates) << label;
    }
}

// The product hub's seventeen relations, in the order its two relation routines register them.
TEST(InventoryTables, ProductRelations) {
    // The letters stand for None, Restrict and Cascade. Each entry gives the other table, its key,
    // the field links and two modes.
    constexpr RelMode N = RelMode::None, R = RelMode::Restrict, C = RelMode::Cascade;
    const Links codpro = {{"CODPRO", "CODPRO"}};
    // The childOf entries are relations where InventML is the child. The rest are listed in
    // registration order, and expectRelations compares that order.
    expectRelations("InventML", {
                                    childOf("SERBaremosC"),
                                    {"InventMLIN", "KEYINVIN", codpro, N, C},
                                    childOf("VehODCD"),
                                    {"ProdReemplazos", "KEYPRR01", codpro, N, C},
                                    {"DetSeriales", "KEYDES05", codpro, N, N},
                                    {"Lineas", "KEYLIN01", {{"LINEAINV", "LINEAINV"}}, N, N},
                                    {"ProdEquivalencias", "KEYPRE01", codpro, N, C},
                                    {"Citas", "KEYCIT03", codpro, N, N},
                                    {"Grupos", "KEYGRU01", {{"GRUPOINV", "GRUPOINV"}}, N, N},
                                    {"AtributosxProducto", "KEYPCA01", codpro, N, C},
                                    childOf("DepartML"),
                                    {"HisPro", "KEYHPR02", codpro, N, C},
                                    {"ProPro", "KEYRPP01", codpro, N, C},
                                    {"Seriales", "KEYSER05", codpro, C, C},
                                    {"TEMPSERIALESPRO", "KEYTSE05", codpro, C, C},
                                    {"InventIm", "KEYIMP01", codpro, C, C},
                                    {"DetMovML", "KEYDET02", codpro, C, R},
                                });
}

TEST(InventoryTables, ClassificationAndAttributeRelations) {
    constexpr RelMode N = RelMode::None, R = RelMode::Restrict, C = RelMode::Cascade;
    // The link to InventML by CODIGO restricts, which the write test uses to refuse DEP-1. The
    // link to Atributos is None both ways, so attributes never hold a department.
    expectRelations("DepartML", {
                                    childOf("SERBaremosC"),
                                    {"Atributos", "KEYCAM02", {{"CODIGO", "CODIGO"}}, N, N},
                                    {"InventML", "KEYINV06", {{"CODIGO", "CODIGO"}}, N, R},
                                });
    expectRelations("Grupos", {childOf("InventML")});
    expectRelations("Lineas", {childOf("InventML")});
    // Almacen takes part in no relation at all.
    expectRelations("Almacen", {});
    expectRelations("Seriales", {childOf("InventML")});
    expectRelations("ProPro", {childOf("InventML")});
    expectRelations("InventIm", {childOf("InventML")});
    expectRelations("InventMLIN", {childOf("InventML")});
    // Product values that carry an attribute's ID restrict its deletion. The link to TabHeader is
    // None both ways.
    expectRelations("Atributos", {
                                     {"AtributosxProducto", "KEYPCA02", {{"ID", "ID"}}, N, R},
                                     {"TabHeader", "KEYHTA01", {{"CODORGH", "CODORGH"}}, N, N},
                                     childOf("DepartML"),
                                 });
    expectRelations("AtributosxProducto", {childOf("TabDetalle"), childOf("Atributos"), childOf("InventML")});
    expectRelations("TabHeader", {childOf("Atributos"), {"TabDetalle", "KEYDTA01", {{"CODORGH", "CODORGH"}}, N, R}});
    // This link goes by CODORGD alone. AttributesAndValueTables shows that deleting a value leaves
    // the product values that name it.
    expectRelations("TabDetalle", {{"AtributosxProducto", "KEYPCA03", {{"CODORGD", "CODORGD"}}, N, C},
                                   childOf("TabHeader")});
    // CentrosCostos appears only as a child, of three different tables.
    expectRelations("CentrosCostos", {childOf("Conbanco"), childOf("DetMovML"), childOf("CpdocuML")});
    expectRelations("ProdEquivalencias", {childOf("InventML")});
    expectRelations("ProdReemplazos", {childOf("InventML")});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Products, departments and attributes written to a real database: what a deletion or a new product
// code reaches, and what refuses it.

namespace {

// The tests rely on has leaving the found row in the record buffer, so the Relate Delete or Update
// that follows acts on that row.
class InventoryWrites : public dicttest::SqliteTables {
protected:
    void addDepartment(const char* code) {
        add(DepartML, [&](auto& DEP) {
            DEP.CODIGO = code;
            DEP.NOMBRE = "Ferretería";
        });
    }
    // Only the department code is stored. The first tests insert products under DEP-1 without any
    // DepartML row.
    void addProduct(const char* code, const char* department) {
        add(InventML, [&](auto& INV) {
            INV.CODPRO = code;
            INV.CODIGO = department;
            INV.DESCRIP1 = "Tornillo de acero";
        });
    }
    bool hasProduct(const char* code) {
        return has(InventML, "KEYINV01", [&](auto& INV) { INV.CODPRO = code; });
    }
    bool hasDepartment(const char* code) {
        return has(DepartML, "KEYDEP01", [&](auto& DEP) { DEP.CODIGO = code; });
    }
    // One row in every table that hangs on a product.
    void addProductRows(const char* code) {
        add(InventMLIN, [&](auto& r) { r.CODPRO = code; });
        add(ProdReemplazos, [&](auto& r) {
            r.CODPRO = code;
            r.CODREEMPLAZO = "P-77";
            r.INDICE = std::string("R-") + code;
        });
        add(ProdEquivalencias, [&](auto& r) {
            r.CODPRO = code;
            r.CODEQUIVALENCIA = "P-78";
            r.INDICE = std::string("E-") + code;
        });
        add(AtributosxProducto, [&](auto& r) {
            r.CODPRO = code;
            r.ID = 1;
        });
        // The year and month are fixed so that rowsOf can find the row again on KEYHPR02 with the
        // same three values.
        add(HisPro, [&](auto& r) {
            r.ANIOH = 2024;
            r.MESH = 3;
            r.CODPRO = code;
        });
        add(ProPro, [&](auto& r) {
            r.CODPRO = code;
            r.CODPROPRO = "P-79";
        });
        add(Seriales, [&](auto& r) {
            r.CODIGO = "ALM-1";
            r.CODPRO = code;
            r.SERIAL = "SN-100";
        });
        add(TEMPSERIALESPRO, [&](auto& r) {
            r.CODIGO = "ALM-1";
            r.CODPRO = code;
            r.SERIAL = "SN-100";
        });
        add(InventIm, [&](auto& r) { r.CODPRO = code; });
        add(DetSeriales, [&](auto& r) {
            r.CONTROL = "C-001";
            r.CODPRO = code;
            r.SERIAL = "SN-100";
        });
    }
    // Which of the product's rows are stored under `code`, table by table.
    std::vector<std::string> rowsOf(const char* code) {
        std::vector<std::string> out;
        auto note = [&](const char* label, bool found) {
            if (found) out.push_back(label);
        };
        note("InventMLIN", has(InventMLIN, "KEYINVIN", [&](auto& r) { r.CODPRO = code; }));
        note("ProdReemplazos", has(ProdReemplazos, "KEYPRR01", [&](auto& r) { r.CODPRO = code; }));
        note("ProdEquivalencias", has(ProdEquivalencias, "KEYPRE01", [&](auto& r) { r.CODPRO = code; }));
        note("AtributosxProducto", has(AtributosxProducto, "KEYPCA01", [&](auto& r) {
                 r.CODPRO = code;
                 r.ID = 1;
             }));
        note("HisPro", has(HisPro, "KEYHPR02", [&](auto& r) {
                 r.CODPRO = code;
                 r.ANIOH = 2024;
                 r.MESH = 3;
             }));
        note("ProPro", has(ProPro, "KEYRPP01", [&](auto& r) {
                 r.CODPRO = code;
                 r.CODPROPRO = "P-79";
             }));
        // These product-only keys find serials without CODIGO or SERIAL being set.
        note("Seriales", has(Seriales, "KEYSER06", [&](auto& r) { r.CODPRO = code; }));
        note("TEMPSERIALESPRO", has(TEMPSERIALESPRO, "KEYTSE06", [&](auto& r) { r.CODPRO = code; }));
        note("InventIm", has(InventIm, "KEYIMP01", [&](auto& r) { r.CODPRO = code; }));
        note("DetSeriales", has(DetSeriales, "KEYDES02", [&](auto& r) { r.CODPRO = code; }));
        note("DetMovML", has(DetMovML, "KEYDET02", [&](auto& r) { r.CODPRO = code; }));
        return out;
    }
    // This adds a single document line naming the product. InventML restricts deletion over it and
    // carries a new code into it.
    void addLine(const char* product) {
        add(DetMovML, [&](auto& DET) {
            DET.CONTROL = "C-001";
            DET.FECHORA = "20240105101010000001";
            DET.CODPRO = product;
        });
    }
};

// These are listed in the order rowsOf reports them. DetMovML is left out because only addLine
// creates it.
const std::vector<std::string> kAllProductRows = {"InventMLIN", "ProdReemplazos", "ProdEquivalencias",
                                                  "AtributosxProducto", "HisPro", "ProPro", "Seriales",
                                                  "TEMPSERIALESPRO", "InventIm", "DetSeriales"};

// A product that no document line names takes its rows along; its serial movements stay.
TEST_F(InventoryWrites, DeletingAProductDeletesWhatHangsOnIt) {
    addProduct("P-01", "DEP-1");
    addProduct("P-02", "DEP-1");
    addProductRows("P-01");
    // P-02 gets identical rows, so checking it afterwards shows that the deletion reached only
    // P-01's code.
    addProductRows("P-02");
    ASSERT_EQ(rowsOf("P-01"), kAllProductRows);
    ASSERT_TRUE(hasProduct("P-01"));
    ASSERT_EQ(data::Relate(InventML).Delete(false), 0);
    EXPECT_FALSE(hasProduct("P-01"));
    // DetSeriales survives because InventML's link to it is None both ways.
    EXPECT_EQ(rowsOf("P-01"), (std::vector<std::string>{"DetSeriales"}));
    EXPECT_EQ(rowsOf("P-02"), kAllProductRows);
}

// A product that a document line names cannot be deleted: the refusal comes before any write, so
// none of its rows is touched.
TEST_F(InventoryWrites, ProductNamedByALineCannotBeDeleted) {
    addProduct("P-01", "DEP-1");
    addProductRows("P-01");
    addLine("P-01");
    ASSERT_TRUE(hasProduct("P-01"));
    // Result 5 is the refusal. Every row checked below is still present, including the DetMovML
    // line that caused it.
    EXPECT_EQ(data::Relate(InventML).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_TRUE(hasProduct("P-01"));
    auto expected = kAllProductRows;
    expected.push_back("DetMovML");
    EXPECT_EQ(rowsOf("P-01"), expected);
}

// A new product code is carried into its serials in stock, their work copy, its import costing and
// the document lines, and nowhere else.
TEST_F(InventoryWrites, NewProductCodeFollowsIntoItsSerialsCostingAndLines) {
    addProduct("P-01", "DEP-1");
    addProductRows("P-01");
    addLine("P-01");
    ASSERT_TRUE(hasProduct("P-01"));
    // The new code is written into the buffer that hasProduct loaded, and then the row is updated.
    data::record(InventML).CODPRO = "P-09";
    ASSERT_EQ(data::Relate(InventML).Update(), 0);
    EXPECT_TRUE(hasProduct("P-09"));
    // Only the four relations declared with Cascade as their first mode follow the code. The other
    // seven stay under P-01.
    EXPECT_EQ(rowsOf("P-09"), (std::vector<std::string>{"Seriales", "TEMPSERIALESPRO", "InventIm", "DetMovML"}));
    EXPECT_EQ(rowsOf("P-01"), (std::vector<std::string>{"InventMLIN", "ProdReemplazos", "ProdEquivalencias",
                                                        "AtributosxProducto", "HisPro", "ProPro", "DetSeriales"}));
}

// A department that products name cannot be deleted; its attributes do not hold it and stay.
TEST_F(InventoryWrites, DepartmentWithProductsCannotBeDeleted) {
    // DEP-1 gets a product and DEP-2 only an attribute, so the two deletions below take opposite
    // results.
    addDepartment("DEP-1");
    addDepartment("DEP-2");
    addProduct("P-01", "DEP-1");
    add(Atributos, [](auto& ATR) {
        ATR.CODIGO = "DEP-2";
        ATR.ID = 7;
        ATR.ETIQUETA = "Color";
    });
    ASSERT_TRUE(hasDepartment("DEP-1"));
    EXPECT_EQ(data::Relate(DepartML).Delete(false), 5);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_TRUE(hasDepartment("DEP-1"));
    EXPECT_TRUE(hasProduct("P-01"));

    // shown is cleared so the emptiness check at the end covers only the second deletion.
    shown.clear();
    ASSERT_TRUE(hasDepartment("DEP-2"));
    EXPECT_EQ(data::Relate(DepartML).Delete(false), 0);
    EXPECT_FALSE(hasDepartment("DEP-2"));
    // The attribute is still found by its ID, since the department's link to Atributos is None.
    EXPECT_TRUE(has(Atributos, "KEYCAM01", [](auto& ATR) { ATR.ID = 7; }));
    EXPECT_TRUE(shown.empty());
}

// An attribute that products carry a value for, and a value table that has values, cannot be deleted.
// Deleting a value leaves the product values that name it: they are linked by the value code alone,
// which other value tables may use too, so the relation only opens the tables together.
TEST_F(InventoryWrites, AttributesAndValueTables) {
    // This sets up one header H-COLOR with value ROJO, plus two product values for ROJO. "P-01"[3]
    // is '1', so P-01 takes H-COLOR and P-02 takes H-OTRA.
    add(Atributos, [](auto& ATR) {
        ATR.CODIGO = "DEP-1";
        ATR.ID = 1;
        ATR.ETIQUETA = "Color";
        ATR.CODORGH = "H-COLOR";
    });
    add(TabHeader, [](auto& HTA) { HTA.CODORGH = "H-COLOR"; });
    add(TabDetalle, [](auto& DTA) {
        DTA.CODORGH = "H-COLOR";
        DTA.CODORGD = "ROJO";
    });
    for (const char* product : {"P-01", "P-02"}) {
        add(AtributosxProducto, [&](auto& PCA) {
            PCA.CODPRO = product;
            PCA.ID = 1;
            PCA.CODORGD = "ROJO";
            PCA.CODORGH = product[3] == '1' ? "H-COLOR" : "H-OTRA";
        });
    }
    ASSERT_TRUE(has(Atributos, "KEYCAM01", [](auto& ATR) { ATR.ID = 1; }));
    // This is refused because product values carry ID 1. The header below is refused because
    // TabDetalle holds a row under H-COLOR.
    EXPECT_EQ(data::Relate(Atributos).Delete(false), 5);
    ASSERT_TRUE(has(TabHeader, "KEYHTA01", [](auto& HTA) { HTA.CODORGH = "H-COLOR"; }));
    EXPECT_EQ(data::Relate(TabHeader).Delete(false), 5);
    EXPECT_TRUE(has(Atributos, "KEYCAM01", [](auto& ATR) { ATR.ID = 1; }));
    EXPECT_TRUE(has(TabHeader, "KEYHTA01", [](auto& HTA) { HTA.CODORGH = "H-COLOR"; }));

    ASSERT_TRUE(has(TabDetalle, "KEYDTA01", [](auto& DTA) {
        DTA.CODORGH = "H-COLOR";
        DTA.CODORGD = "ROJO";
    }));
    EXPECT_EQ(data::Relate(TabDetalle).Delete(false), 0);
    EXPECT_FALSE(has(TabDetalle, "KEYDTA03", [](auto& DTA) { DTA.CODORGD = "ROJO"; }));
    // Both product values remain after the delete, including P-01, whose header H-COLOR matches
    // the deleted value's.
    EXPECT_EQ(data::Access(AtributosxProducto).file().records(), 2);
}

// The tables an open reaches, as the copy procedures and the point-of-sale station rely on.
TEST_F(InventoryWrites, OpenReachesTheRelatedTables) {
    // Each list names the partners declared in ClassificationAndAttributeRelations for that table.
    expectOpenReaches("TabDetalle", {"AtributosxProducto", "TabHeader"});
    expectOpenReaches("AtributosxProducto", {"TabDetalle", "Atributos", "InventML"});
    expectOpenReaches("DepartML", {"InventML"}, false);
}

}  // namespace
