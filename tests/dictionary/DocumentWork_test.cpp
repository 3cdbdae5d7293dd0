// The document work tables as declared: default SQL names, the work copy of document headers with
// the header layout but keys and rules of its own, the sales-book tables and the closing work copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/DocumentWork.h"
#include "dictionary/Documents.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::TableDecl;
using namespace family_check;

TEST(DocumentWorkTables, DeclaredWithSizeKeysAndTwin) {
    // no program names these tables: each SQL table is its label upper-cased, no twin file is named
    const Shape tables[] = {
        {"TEMPCPDOCU", "CPT", "TEMPCPDOCU", 2455, 13, nullptr, nullptr, nullptr, 177},
        {"TEMPDETSERIALES", "TDE", "TEMPDETSERIALES", 87, 4, nullptr, nullptr, nullptr, 4},
        {"TEMPLIBROVENTAS", "LIBV", "TEMPLIBROVENTAS", 479, 4, "TEMPLIBROVENTAS_Tps", "LIBV2", nullptr, 39},
        {"TEMPLIBROVENTAS1", "LIBV1", "TEMPLIBROVENTAS1", 479, 2, "TEMPLIBROVENTAS1_Tps", "LIBV11", nullptr, 39},
        {"CierreDiarioTMP", "TTCD", "CIERREDIARIOTMP", 2118, 3, "CierreDiarioTMP_TPS", "TTCD1", nullptr, 13, 251, 251},
        {"TPCOMVEN", "TPC", "TPCOMVEN", 300, 4, "TPCOMVEN_Tps", "TPC1", nullptr, 25},
    };
    for (const auto& e : tables) expectShape(cat(), e);
}

// The work copy has every field of the document header in the same place, so a header copies into it
// byte for byte.
TEST(DocumentWorkTables, WorkCopyHasTheHeaderLayout) {
    const TableDecl& cpt = cat().get("TEMPCPDOCU");
    const TableDecl& cpd = cat().get("CpdocuML");
    ASSERT_EQ(cpt.fields.size(), cpd.fields.size());
    for (std::size_t i = 0; i < cpd.fields.size(); ++i) {
        EXPECT_EQ(cpt.fields[i].name, cpd.fields[i].name);
        EXPECT_EQ(cpt.fields[i].type, cpd.fields[i].type);
        EXPECT_EQ(cpt.fields[i].offset, cpd.fields[i].offset);
        EXPECT_EQ(cpt.fields[i].size, cpd.fields[i].size);
    }
    EXPECT_EQ(sizeof(TEMPCPDOCU_Record), sizeof(CpdocuML_Record));
}

// Its own thirteen keys, without name attributes: KEYCPD13 first and on the additional-field
// identifier, and no counterpart of the header's keys 14 to 20.
TEST(DocumentWorkTables, WorkCopyKeysAreItsOwn) {
    const TableDecl& cpt = cat().get("TEMPCPDOCU");
    std::vector<std::string> names;
    for (const auto& k : cpt.keys) {
        names.push_back(k.name);
        EXPECT_TRUE(k.indexName.empty()) << k.name;
        EXPECT_TRUE(k.nocase) << k.name;
        EXPECT_TRUE(k.optional) << k.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"KEYCPD13", "KEYCPD01", "KEYCPD02", "KEYCPD03", "KEYCPD04", "KEYCPD05",
                                               "KEYCPD06", "KEYCPD07", "KEYCPD08", "KEYCPD09", "KEY10", "KEYCPD11",
                                               "KEYCPD12"}));
    EXPECT_EQ(components(cpt, "KEYCPD13"), (std::vector<std::string>{"IDTABLAADICIONAL"}));
    EXPECT_EQ(cpt.keys[0].description, "Por Id Campo Adicional");
    EXPECT_EQ(components(cat().get("CpdocuML"), "KEYCPD13"), (std::vector<std::string>{"NROCONTRATO", "TIPTRAN"}));
    ASSERT_NE(cpt.primaryKey(), nullptr);
    EXPECT_EQ(cpt.primaryKey()->name, "KEYCPD01");
    EXPECT_LT(cpt.keyIndex("KEYCPD14"), 0);
}

// The work copy checks five of the header's eight rules: the instruments' functions are free.
TEST(DocumentWorkTables, WorkCopyRules) {
    const TableDecl& cpt = cat().get("TEMPCPDOCU");
    std::vector<int> ruled;
    for (const auto& r : cpt.rules) ruled.push_back(r.field);
    EXPECT_EQ(ruled, (std::vector<int>{11, 90, 91, 126, 144}));
    EXPECT_EQ(cpt.ruleFor(121), nullptr);
    EXPECT_EQ(cpt.ruleFor(126)->fieldText, "Días proxima revisión");
    EXPECT_EQ(cpt.ruleFor(126)->shown, "0 .. 365");
    EXPECT_EQ(cpt.initialValues.size(), 12u);
}

// The sales-book tables share their layout; the second is read in two orders only.
TEST(DocumentWorkTables, SalesBookTables) {
    const TableDecl& a = cat().get("TEMPLIBROVENTAS");
    const TableDecl& b = cat().get("TEMPLIBROVENTAS1");
    ASSERT_EQ(a.fields.size(), b.fields.size());
    for (std::size_t i = 0; i < a.fields.size(); ++i) {
        EXPECT_EQ(a.fields[i].name, b.fields[i].name);
        EXPECT_EQ(a.fields[i].size, b.fields[i].size);
    }
    EXPECT_EQ(components(a, "KEYLIB04"), (std::vector<std::string>{"SERIALIMP", "NRODOC"}));
    EXPECT_EQ(components(a, "KEYLIBV03"), (std::vector<std::string>{"FECHALIBRO", "NROCAJA", "TIPODOC", "NRODOC"}));
    EXPECT_EQ(components(b, "KEYLIBV01"), (std::vector<std::string>{"TIPREG", "FECHALIBRO", "TIPODOC"}));
    EXPECT_LT(b.keyIndex("KEYLIBV03"), 0);
    EXPECT_LT(b.keyIndex("KEYLIB04"), 0);
    // fifteen amounts, the transaction type, six more amounts, the purchase control number
    EXPECT_EQ(a.field(17).name, "CONEXENTAS");
    EXPECT_EQ(a.field(32).name, "TIPTRAN");
    EXPECT_EQ(a.field(39).name, "NROCONTROLCOMPRA");
    for (const auto& k : a.keys) EXPECT_TRUE(k.duplicates) << k.name;
}

// The closing work copy inserts the report order before the product list and primes no movement kind.
TEST(DocumentWorkTables, ClosingWorkCopy) {
    const TableDecl& t = cat().get("CierreDiarioTMP");
    EXPECT_EQ(t.field(12).name, "SORTRPT");
    EXPECT_EQ(t.field(13).name, "LSTPRODUCTOS");
    EXPECT_EQ(t.field(13).size, 2000u);
    for (const auto& v : t.initialValues) EXPECT_NE(t.field(v.field).name, "TIPOMOV");
    EXPECT_EQ(t.initialValues.size(), 6u);
    ASSERT_NE(t.ruleFor(10), nullptr);
    EXPECT_EQ(t.ruleFor(10)->listText, "]A[]D[");
    EXPECT_EQ(t.ruleFor(10)->shown, "'Asignación','Deducción'");
}

TEST(DocumentWorkTables, Relations) {
    constexpr RelMode N = RelMode::None, C = RelMode::Cascade;
    expectRelations("TEMPCPDOCU", {
                                      childOf("ClientesAmpliada"),
                                      childOf("Observaciones"),
                                      {"ConceptosRet", "KEYRET01", {{"CODRET", "CODRET"}}, N, N},
                                      {"TiposDevolucion", "KEYDEV01", {{"CODDEV", "CODDEV"}}, N, N},
                                      childOf("Movbanco"),
                                      // the party code, as declared, not the bank code
                                      {"Bancos", "KEYBAN01", {{"CODIGO", "CODIGO"}}, N, N},
                                      {"TiposTar", "KEYTAR01", {{"CODTAR", "CODTAR"}}, N, N},
                                      childOf("ProCliML"),
                                      {"DetMovML", "KEYDET01", {{"CONTROL", "CONTROL"}}, C, C},
                                  });
    expectRelations("TEMPDETSERIALES", {childOf("DetMovML")});
    expectRelations("TPCOMVEN", {childOf("Vendedores")});
    for (const char* none : {"TEMPLIBROVENTAS", "TEMPLIBROVENTAS1", "CierreDiarioTMP"}) expectRelations(none, {});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The work tables written to a real database.

namespace {

class DocumentWorkWrites : public dicttest::SqliteTables {
protected:
    void addLine(const char* control, const char* stamp) {
        add(DetMovML, [&](auto& DET) {
            DET.CONTROL = control;
            DET.FECHORA = stamp;
            DET.CODPRO = "P-01";
        });
    }
    bool hasLine(const char* control, const char* stamp) {
        return has(DetMovML, "KEYDET01", [&](auto& DET) {
            DET.CONTROL = control;
            DET.FECHORA = stamp;
        });
    }
};

// The work copy takes instrument functions the header refuses.
TEST_F(DocumentWorkWrites, WorkCopyAcceptsWhatTheHeaderRefuses) {
    auto& cpt = data::Access(TEMPCPDOCU);
    cpt.PrimeRecord();
    auto& CPT = data::record(TEMPCPDOCU);
    CPT.CONTROL = "T-001";
    CPT.FUNCIONTAR = 9;
    EXPECT_EQ(cpt.Insert(), 0);
    EXPECT_TRUE(shown.empty());

    auto& cpd = data::Access(CpdocuML);
    cpd.PrimeRecord();
    auto& CPD = data::record(CpdocuML);
    CPD.CONTROL = "C-001";
    CPD.FUNCIONTAR = 9;
    EXPECT_EQ(cpd.Insert(), 5);
    EXPECT_TRUE(wasShown("Valor no válido"));
}

// Deleting a work copy deletes the document lines with its control number, and a new control number
// is carried into them.
TEST_F(DocumentWorkWrites, WorkCopyReachesTheLinesOfItsControlNumber) {
    add(TEMPCPDOCU, [](auto& CPT) { CPT.CONTROL = "T-001"; });
    add(TEMPCPDOCU, [](auto& CPT) { CPT.CONTROL = "T-002"; });
    addLine("T-001", "20240105101010000001");
    addLine("T-002", "20240105101010000002");
    addLine("T-002", "20240105101010000003");

    ASSERT_TRUE(has(TEMPCPDOCU, "KEYCPD01", [](auto& CPT) { CPT.CONTROL = "T-001"; }));
    ASSERT_EQ(data::Relate(TEMPCPDOCU).Delete(false), 0);
    EXPECT_FALSE(hasLine("T-001", "20240105101010000001"));
    EXPECT_TRUE(hasLine("T-002", "20240105101010000002"));

    ASSERT_TRUE(has(TEMPCPDOCU, "KEYCPD01", [](auto& CPT) { CPT.CONTROL = "T-002"; }));
    data::record(TEMPCPDOCU).CONTROL = "T-005";
    ASSERT_EQ(data::Relate(TEMPCPDOCU).Update(), 0);
    EXPECT_TRUE(hasLine("T-005", "20240105101010000002"));
    EXPECT_TRUE(hasLine("T-005", "20240105101010000003"));
    EXPECT_FALSE(hasLine("T-002", "20240105101010000003"));
}

// A primed closing work row has no movement kind, so it fails the rule until one is chosen.
TEST_F(DocumentWorkWrites, ClosingWorkRowNeedsAMovementKind) {
    auto& fm = data::Access(CierreDiarioTMP);
    fm.PrimeRecord();
    auto& TTCD = data::record(CierreDiarioTMP);
    EXPECT_TRUE(TTCD.TIPOMOV.empty());
    TTCD.IDENTIFICADOR = "CIERRE-1";
    EXPECT_EQ(fm.Insert(), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Valor no válido: El valor de Tipo de movimiento debe ser uno de la lista: 'Asignación','Deducción'.");
    TTCD.TIPOMOV = "D";
    EXPECT_EQ(fm.Insert(), 0);
}

}  // namespace
