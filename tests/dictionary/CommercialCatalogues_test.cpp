// The commercial catalogues as declared: sizes and names, the sellers' commission brackets starting
// at zero, the percentage and instrument rules, and which relations restrict or carry changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Parties.h"
#include "dictionary/Families.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::RuleKind;
using family_check::Shape;

using family_check::cat;

TEST(CommercialCatalogues, TablesHaveTheirLayoutsNamesAndTwins) {
    // Each Shape is checked by family_check::expectShapes. The record sizes and the twins' _Tps
    // labels, prefixes and .TPS file names sit in the same positions as in the clinical-history
    // shapes, with one more number at the end.
    const std::vector<Shape> shapes = {
        {"Vendedores", "VEN", "CFVENDED", 1067, 2, "Vendedores_Tps", "VEN1", "CFVENDED.TPS", 58},
        {"Servidores", "SVD", "CFSERVID", 895, 4, "Servidores_Tps", "SVD1", "CFSERVID.TPS", 24},
        {"Zonas", "ZON", "CFZONA", 78, 1, "Zonas_Tps", "ZON1", "CFZONA.TPS", 4},
        {"TiposComercio", "TIPC", "CFTIPCOM", 32, 1, "TiposComercio_Tps", "TIPC1", "CFTIPCOM.TPS", 2},
        {"TiposTar", "TAR", "CFINSTRU", 99, 2, "TiposTar_Tps", "TAR1", "CFINSTRU.TPS", 7},
        {"TiposDevolucion", "DEV", "CFTDEVOL", 77, 1, "TiposDevolucion_Tps", "DEV1", "CFTDEVOL.TPS", 2},
        {"TipTran", "TIP", "CFTTRAN", 73, 1, "TipTran_Tps", "TIP1", "CFTTRAN.TPS", 3},
        {"Operaciones", "OPE", "OPERACIO", 31, 1, "Operaciones_Tps", "OPE1", "OPERACIO.TPS", 1},
    };
    family_check::expectShapes(cat(), shapes);
}

TEST(CommercialCatalogues, PrimaryKeysByCodeWithTheirIndexNames) {
    // One expected primary key per table: its name, its index name, the one field it is on and its
    // description. TiposComercio's index name is empty.
    struct KeyCase {
        const char* table;
        const char* key;
        const char* index;
        const char* field;
        const char* description;
    };
    const KeyCase keys[] = {
        {"Vendedores", "KEYVEN01", "KeyVen01", "CODVEN", "Por Código"},
        {"Servidores", "KEYSVD01", "KeySVD01", "CODSER", "Por Código"},
        {"Zonas", "KEYZON01", "KeyZON01", "CODZON", "Por Código"},
        {"TiposComercio", "KEYTIPC01", "", "TIPOCOMERCIO", "Por Tipo Comercio"},
        {"TiposTar", "KEYTAR01", "KeyTar01", "CODTAR", "Por Código"},
        {"TiposDevolucion", "KEYDEV01", "KeyDEV01", "CODDEV", "Por Código"},
        {"TipTran", "KEYTIP01", "KeyTIP01", "TIPTRAN", "Por Tipo de Transaccion"},
        {"Operaciones", "KEYOPER01", "KeyOper01", "OPERACIONES", "Por Operación"},
    };
    for (const auto& k : keys) {
        // The SQL table and its twin must carry the same primary key, index name included.
        for (const std::string& label : {std::string(k.table), std::string(k.table) + "_Tps"}) {
            SCOPED_TRACE(label);
            const auto& t = cat().get(label);
            const auto* pk = t.primaryKey();
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->name, k.key);
            EXPECT_EQ(pk->indexName, k.index);
            // Every one of these keys ignores case, is optional and refuses duplicates.
            EXPECT_TRUE(pk->nocase && pk->optional && !pk->duplicates);
            EXPECT_EQ(pk->description, k.description);
            ASSERT_EQ(pk->components.size(), 1u);
            EXPECT_EQ(pk->components[0].field, t.fieldNumber(k.field));
        }
    }
    const auto& svd = cat().get("Servidores");
    // keys.at(2) is the third key by position: KEYSVD03, on specialty then name, allowing
    // duplicates. keys.at(3) is checked by description only.
    const auto& bySpecialty = svd.keys.at(2);
    EXPECT_EQ(bySpecialty.name, "KEYSVD03");
    EXPECT_TRUE(bySpecialty.duplicates);
    ASSERT_EQ(bySpecialty.components.size(), 2u);
    EXPECT_EQ(bySpecialty.components[0].field, svd.fieldNumber("ESPECIALIDAD_ME"));
    EXPECT_EQ(bySpecialty.components[1].field, svd.fieldNumber("NOMBRE"));
    EXPECT_EQ(svd.keys.at(3).description, "Por usuario");
}

TEST(CommercialCatalogues, ANewSellerStartsWithEmptyCommissionTables) {
    for (const char* label : {"Vendedores", "Vendedores_Tps"}) {
        const auto& ven = cat().get(label);
        // The 32 initial values are the two table switches plus two tables × five brackets × three
        // parts (2 + 30). Each is checked for "0" below, under names such as TCR1D or TVR5CAL.
        EXPECT_EQ(ven.initialValues.size(), 32u) << label;
        EXPECT_EQ(family_check::initialValue(ven, "USATABCOBROS"), "0");
        EXPECT_EQ(family_check::initialValue(ven, "USATABLAVENTAS"), "0");
        for (const char* table : {"TCR", "TVR"}) {
            for (int b = 1; b <= 5; ++b) {
                for (const char* part : {"D", "H", "CAL"}) {
                    const std::string f = table + std::to_string(b) + part;
                    EXPECT_EQ(family_check::initialValue(ven, f), "0") << label << ":" << f;
                }
            }
        }
        // the first two sales brackets pay out wider values than the others
        EXPECT_EQ(ven.field(ven.fieldNumber("TVR1CAL")).digits, 17);
        EXPECT_EQ(ven.field(ven.fieldNumber("TVR2CAL")).digits, 17);
        EXPECT_EQ(ven.field(ven.fieldNumber("TVR3CAL")).digits, 15);
        EXPECT_EQ(ven.field(ven.fieldNumber("TCR1CAL")).digits, 15);
    }
    // One value is checked on each of three other tables, on the SQL side or the twin; the last
    // four tables have no initial values.
    EXPECT_EQ(family_check::initialValue(cat().get("Servidores"), "LOAFECTARET"), "0");
    EXPECT_EQ(family_check::initialValue(cat().get("Zonas_Tps"), "MARCA"), "0");
    EXPECT_EQ(family_check::initialValue(cat().get("TiposComercio"), "TIPODESCRIP"), "0");
    for (const char* label : {"TiposTar", "TiposDevolucion", "TipTran", "Operaciones"}) {
        EXPECT_TRUE(cat().get(label).initialValues.empty()) << label;
    }
}

TEST(CommercialCatalogues, PercentagesAndInstrumentRules) {
    struct RuleCase {
        const char* table;
        const char* field;
        RuleKind kind;
        double low, high;
        const char* list;
        const char* text;
        const char* shown;
    };
    // Each case is checked on the SQL table and its twin, so the twins keep these range and list
    // rules. Range cases compare bounds, the list case compares its text, and every case compares
    // the field text and the shown text.
    const RuleCase cases[] = {
        {"Vendedores", "PORVENBAJO", RuleKind::Range, 0, 100, "", "Porcentaje de Venta bajo el mínimio", "0 .. 100"},
        {"Servidores", "PORCOMISION", RuleKind::Range, 0, 100, "", "Porcentaje de Comision", "0 .. 100"},
        {"Servidores", "PORVENBAJO", RuleKind::Range, 0, 100, "", "Porcentaje de Venta bajo el mínimio", "0 .. 100"},
        {"TiposTar", "FUNCION", RuleKind::List, 0, 0, "]0[]1[]2[]3[]4[]5[",
         "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros, 5 Cupon",
         "'T. Crédito','Cheque','Deposito','T. Débito','Otros','Cupon'"},
    };
    for (const auto& c : cases) {
        for (const std::string& label : {std::string(c.table), std::string(c.table) + "_Tps"}) {
            SCOPED_TRACE(label + ":" + c.field);
            const auto& t = cat().get(label);
            const auto* r = t.ruleFor(t.fieldNumber(c.field));
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->kind, c.kind);
            if (c.kind == RuleKind::Range) {
                EXPECT_EQ(r->low, c.low);
                EXPECT_EQ(r->high, c.high);
            } else {
                EXPECT_EQ(r->listText, c.list);
            }
            EXPECT_EQ(r->fieldText, c.text);
            EXPECT_EQ(r->shown, c.shown);
        }
    }
    // Rule counts are checked on the SQL tables only: one rule on Vendedores, two on Servidores.
    EXPECT_EQ(cat().get("Vendedores").rules.size(), 1u);
    EXPECT_EQ(cat().get("Servidores").rules.size(), 2u);
    for (const char* label : {"Vendedores", "Servidores", "Zonas", "TiposComercio", "TiposTar"}) {
        // Primed values of these five tables must pass their own rules.
        family_check::expectInitialValuesPassRules(cat().get(label));
    }
}

TEST(CommercialCatalogues, RelationsRestrictOnlyWhereOthersDependOnTheRow) {
    // Expected relations in declared order. For a plain one only the kind and the other table are
    // compared; for a keyed one also the key, the update and delete modes, and a single link whose
    // field has the same name on both sides.
    struct Rel {
        bool keyed;
        const char* other;
        const char* key;
        const char* link;  // this table's field = the other's field of the same name
        RelMode update, del;
    };
    struct TableRels {
        const char* table;
        std::vector<Rel> relations;
    };
    const std::vector<TableRels> tables = {
        {"Vendedores",
         {{true, "TPCOMVEN", "KEY_TCP02", "CODVEN", RelMode::None, RelMode::None},
          {false, "DetMovML", "", "", RelMode::None, RelMode::None},
          {false, "HCMContratosAF", "", "", RelMode::None, RelMode::None},
          {false, "HCMContratos", "", "", RelMode::None, RelMode::None},
          {true, "ProCliML", "KEYPRO04", "CODVEN", RelMode::Cascade, RelMode::Restrict}}},
        {"Servidores",
         {{false, "CpdocuML", "", "", RelMode::None, RelMode::None},
          {false, "SERHRecipes", "", "", RelMode::None, RelMode::None},
          {true, "SERHHistoria", "KEYSERHH03", "CODSER", RelMode::None, RelMode::Restrict},
          {true, "SERMMedicamentos", "KEYSERMM00", "CODSER", RelMode::None, RelMode::None},
          {true, "SEREspecialidad", "KEYSESP01", "ESPECIALIDAD_ME", RelMode::None, RelMode::None},
          {false, "SERHistorias", "", "", RelMode::None, RelMode::None},
          {true, "Citas", "KEYCIT04", "CODSER", RelMode::None, RelMode::None},
          {true, "DetMovML", "KEYDET06", "CODSER", RelMode::None, RelMode::Restrict}}},
        {"Zonas", {{false, "ProCliML", "", "", RelMode::None, RelMode::None}}},
        {"TiposComercio", {{false, "ProCliML", "", "", RelMode::None, RelMode::None}}},
        {"TiposTar",
         {{false, "TEMPCPDOCU", "", "", RelMode::None, RelMode::None},
          {false, "CpdocuML", "", "", RelMode::None, RelMode::None}}},
        {"TiposDevolucion",
         {{false, "TEMPCPDOCU", "", "", RelMode::None, RelMode::None},
          {false, "CpdocuML", "", "", RelMode::None, RelMode::None}}},
        {"TipTran", {}},
        {"Operaciones", {{false, "CpdocuML", "", "", RelMode::None, RelMode::None}}},
    };
    for (const auto& tr : tables) {
        SCOPED_TRACE(tr.table);
        const auto& t = cat().get(tr.table);
        // The counts must match before the loop indexes both lists by position.
        ASSERT_EQ(t.relations.size(), tr.relations.size());
        for (std::size_t i = 0; i < tr.relations.size(); ++i) {
            const auto& want = tr.relations[i];
            const auto& got = t.relations[i];
            SCOPED_TRACE(want.other);
            EXPECT_EQ(got.keyed, want.keyed);
            EXPECT_EQ(got.other, want.other);
            if (!want.keyed) continue;
            EXPECT_EQ(got.otherKey, want.key);
            EXPECT_EQ(got.update, want.update);
            EXPECT_EQ(got.del, want.del);
            ASSERT_EQ(got.links.size(), 1u);
            EXPECT_EQ(got.links[0].first, want.link);
            EXPECT_EQ(got.links[0].second, want.link);
        }
        // No twin carries relations.
        EXPECT_TRUE(cat().get(std::string(tr.table) + "_Tps").relations.empty());
    }
}

class CataloguesRulesAtWork : public family_check::ThreadTablesTest {};

TEST_F(CataloguesRulesAtWork, PercentagesStayWithinZeroAndAHundred) {
    const std::pair<const char*, const char*> fields[] = {
        {"Vendedores", "PORVENBAJO"}, {"Servidores", "PORCOMISION"}, {"Servidores", "PORVENBAJO"},
        {"Vendedores_Tps", "PORVENBAJO"}, {"Servidores_Tps", "PORCOMISION"}};
    for (const auto& [table, field] : fields) {
        SCOPED_TRACE(std::string(table) + ":" + field);
        // A probe is built for each table, twins included; check gives the validation result for
        // the field holding the given text.
        family_check::RuleProbe p(table);
        // Bounds are inclusive: 0 and 100 give 0, while 100.01 and -0.01, one hundredth outside,
        // give 5.
        EXPECT_EQ(p.check(field, "0"), 0);
        EXPECT_EQ(p.check(field, "100"), 0);
        EXPECT_EQ(p.check(field, "100.01"), 5);
        EXPECT_EQ(p.check(field, "-0.01"), 5);
    }
}

TEST_F(CataloguesRulesAtWork, InstrumentFunctionsAndANewSeller) {
    family_check::RuleProbe tar("TiposTar");
    // The six function codes 0 to 5 in the list pass, and 6 is refused.
    for (const char* ok : {"0", "1", "2", "3", "4", "5"}) EXPECT_EQ(tar.check("FUNCION", ok), 0) << ok;
    EXPECT_EQ(tar.check("FUNCION", "6"), 5);

    family_check::RuleProbe ven("Vendedores");
    auto& VEN = data::record(Vendedores);
    // Non-zero values put in the buffer before priming must come back as the initial 0, so priming
    // overwrites what the buffer held.
    VEN.TVR5CAL = 7;
    VEN.USATABCOBROS = 1;
    ASSERT_EQ(ven.prime(), 0);
    EXPECT_EQ(VEN.USATABCOBROS.get(), 0);
    EXPECT_EQ(VEN.USATABLAVENTAS.get(), 0);
    EXPECT_EQ(VEN.TCR1D.str(), "0");
    EXPECT_EQ(VEN.TVR1CAL.str(), "0");
    EXPECT_EQ(VEN.TVR5CAL.str(), "0");
    // The primed record also passes the percentage range.
    EXPECT_EQ(ven.validate("PORVENBAJO"), 0);
}

class CommercialWrites : public dicttest::SqliteTables {};

TEST_F(CommercialWrites, EveryTableIsCreatedWrittenAndReadBack) {
    for (const char* label : {"Vendedores", "Servidores", "Zonas", "TiposComercio", "TiposTar", "TiposDevolucion",
                              "TipTran", "Operaciones"}) {
        // Each of the eight tables must go through expectRoundTrip without any message being
        // posted.
        family_check::expectRoundTrip(label);
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(CommercialWrites, ASellerNamedByCustomersFollowsACodeChangeAndCannotBeDeleted) {
    // A seller named by two customers: changing its code updates both, since the relation to
    // ProCliML cascades updates, and deleting it is refused, since the same relation restricts
    // deletes.
    auto& VEN = data::record(Vendedores);
    data::Access(Vendedores).PrimeRecord();
    VEN.CODVEN = "01";
    VEN.NOMBRE = "Ventas Directas";
    ASSERT_EQ(data::Access(Vendedores).Insert(), 0);
    auto& pro = data::Access(ProCliML);
    auto* PRO = data::file(ProCliML).record();
    const auto& pd = pro.decl();
    for (const char* code : {"C1", "C2"}) {
        pro.PrimeRecord();
        // The customers' fields are set by name through setFieldText on the raw buffer: TIPREG,
        // CODIGO and CODVEN for each.
        data::setFieldText(pd.field(pd.fieldNumber("TIPREG")), PRO, "1");
        data::setFieldText(pd.field(pd.fieldNumber("CODIGO")), PRO, code);
        data::setFieldText(pd.field(pd.fieldNumber("CODVEN")), PRO, "01");
        ASSERT_EQ(pro.Insert(), 0) << code << (shown.empty() ? "" : shown.back());
    }

    VEN.CODVEN = "01";
    // Seller 01 is fetched into the buffer, its code is changed to 02 in the buffer, and the
    // change is written through Relate, which carries it to the dependents.
    ASSERT_EQ(data::Access(Vendedores).FetchQuiet("KEYVEN01"), 0);
    VEN.CODVEN = "02";
    ASSERT_EQ(data::Relate(Vendedores).Update(), 0);
    int named = 0;
    // Every customer read in key order 0 must now carry 02, and both must be found.
    pro.SetOrder(0);
    while (pro.Next() == 0) {
        EXPECT_EQ(data::fieldText(pd.field(pd.fieldNumber("CODVEN")), PRO), "02");
        ++named;
    }
    EXPECT_EQ(named, 2);

    // Fetching by 02 shows the new code was stored. The restricted delete then returns nonzero,
    // posts a message containing "No se puede borrar" and leaves one seller and two customers.
    VEN.CODVEN = "02";
    ASSERT_EQ(data::Access(Vendedores).FetchQuiet("KEYVEN01"), 0);
    EXPECT_NE(data::Relate(Vendedores).Delete(false), 0);
    EXPECT_TRUE(wasShown("No se puede borrar"));
    EXPECT_EQ(data::file(Vendedores).records(), 1);
    EXPECT_EQ(data::file(ProCliML).records(), 2);
}

TEST_F(CommercialWrites, CataloguesWithoutDependentsDeleteFreely) {
    // Zonas and TiposTar have only plain relations, so nothing restricts their deletes; FUNCION 3
    // is within the instrument list.
    data::Access(Zonas).PrimeRecord();
    data::record(Zonas).CODZON = "01";
    data::record(Zonas).NOMBRE = "UNICA";
    ASSERT_EQ(data::Access(Zonas).Insert(), 0);
    data::Access(TiposTar).PrimeRecord();
    data::record(TiposTar).CODTAR = "04";
    data::record(TiposTar).NOMBRE = "Débito";
    data::record(TiposTar).FUNCION = 3;
    ASSERT_EQ(data::Access(TiposTar).Insert(), 0);
    data::record(TiposTar).CODTAR = "04";
    ASSERT_EQ(data::Access(TiposTar).FetchQuiet("KEYTAR01"), 0);
    // The fetch by key reads back the stored name before the delete.
    EXPECT_EQ(data::record(TiposTar).NOMBRE.str(), "Débito");
    EXPECT_EQ(data::Relate(TiposTar).Delete(false), 0);
    data::record(Zonas).CODZON = "01";
    ASSERT_EQ(data::Access(Zonas).FetchQuiet("KEYZON01"), 0);
    EXPECT_EQ(data::Relate(Zonas).Delete(false), 0);
    // Both tables end empty, and no message was posted.
    EXPECT_EQ(data::file(Zonas).records(), 0);
    EXPECT_EQ(data::file(TiposTar).records(), 0);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
