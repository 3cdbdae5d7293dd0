// The party tables as declared: customers and suppliers with their twin, record sizes and keys, the
// hub's relations in registration order, and the extension table whose key is described by its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/DocumentWork.h"
#include "dictionary/Documents.h"
#include "dictionary/HealthPlans.h"
#include "dictionary/Parties.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::TableDecl;
using namespace family_check;

TEST(PartiesTables, DeclaredWithSizeKeysAndTwin) {
    const Shape tables[] = {
        {"ProCliML", "PRO", "CFPROCLI", 1632, 10, "ProCliML_Tps", "PRO1", "CFPROCLI.TPS", 79},
        {"ClientesAmpliada", "CAD", "CMPADCLI", 341, 3, "ClientesAmpliada_Tps", "CAD1", "CMPADCLI.TPS", 14},
    };
    for (const auto& e : tables) expectShape(cat(), e);
    EXPECT_EQ(sizeof(ProCliML_Record), 1632u);
    EXPECT_EQ(sizeof(ClientesAmpliada_Record), 341u);
}

// A party is its record type and code: the primary key, case-insensitive, over both; a customer and
// a supplier may share a code.
TEST(PartiesTables, PartyIsItsRecordTypeAndCode) {
    const TableDecl& pro = cat().get("ProCliML");
    const data::KeyDecl* pk = pro.primaryKey();
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->name, "KEYPRO01");
    EXPECT_EQ(pk->indexName, "KeyPro01");
    EXPECT_TRUE(pk->nocase);
    EXPECT_TRUE(pk->optional);
    EXPECT_FALSE(pk->duplicates);
    EXPECT_EQ(components(pro, "KEYPRO01"), (std::vector<std::string>{"TIPREG", "CODIGO"}));
    EXPECT_EQ(pk->description, "Por Tipo - Código");
    EXPECT_EQ(components(pro, "KEYPRO10"), (std::vector<std::string>{"INTEGRADO", "TIPREG", "CODIGO"}));
    // the last four keys carry no name attribute
    for (const char* k : {"KEYPRO07", "KEYPRO08", "KEYPRO09", "KEYPRO10"}) {
        const int i = pro.keyIndex(k);
        ASSERT_GE(i, 0) << k;
        EXPECT_TRUE(pro.keys[static_cast<std::size_t>(i)].indexName.empty()) << k;
        EXPECT_TRUE(pro.keys[static_cast<std::size_t>(i)].duplicates) << k;
    }
}

// The extension's keys come in declaration order, its primary second; that key has no description of
// its own and is shown by its label, on the twin by the twin's label.
TEST(PartiesTables, ExtensionKeyDescribedByItsLabel) {
    const TableDecl& cad = cat().get("ClientesAmpliada");
    ASSERT_EQ(cad.keys.size(), 3u);
    EXPECT_EQ(cad.keys[0].name, "KEYCAD02");
    EXPECT_EQ(cad.keys[1].name, "KEYCAD01");
    EXPECT_EQ(cad.keys[2].name, "KEYCAD03");
    EXPECT_TRUE(cad.keys[1].primary);
    EXPECT_EQ(cad.keys[1].description, "CAD:KeyCad01");
    EXPECT_EQ(cad.keys[0].description, "Por Código");
    const TableDecl& twin = cat().get("ClientesAmpliada_Tps");
    ASSERT_EQ(twin.keys.size(), 3u);
    EXPECT_EQ(twin.keys[1].description, "CAD1:KeyCad01");
    EXPECT_EQ(twin.keys[0].description, "Por Código");
}

TEST(PartiesTables, NewPartyValues) {
    const TableDecl& pro = cat().get("ProCliML");
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& v : pro.initialValues) values.emplace_back(pro.field(v.field).name, v.text);
    // a text holding the digit zero, not an empty text; the mobile prefix of the country
    for (const auto& t : std::vector<std::pair<std::string, std::string>>{
             {"SEROTROS1", "0"}, {"SEROTROS2", "0"}, {"PREFIJO_MOVIL", "414"}, {"ANTICIPOS", "0"},
             {"SERCANCER", "0"}}) {
        EXPECT_NE(std::find(values.begin(), values.end(), t), values.end()) << t.first;
    }
    EXPECT_EQ(values.size(), 23u);
    for (const char* none : {"TIPREG", "CODIGO", "CONESPECIAL", "INTEGRADO", "FECHANAC"}) {
        for (const auto& v : values) EXPECT_NE(v.first, none);
    }
    EXPECT_TRUE(cat().get("ClientesAmpliada").initialValues.empty());
}

// The affiliate rules, by the field numbers the form checks them with.
TEST(PartiesTables, AffiliateRules) {
    const TableDecl& pro = cat().get("ProCliML");
    ASSERT_EQ(pro.rules.size(), 2u);
    EXPECT_EQ(pro.fieldNumber("TIPOAFILIADO"), 76);
    EXPECT_EQ(pro.fieldNumber("SITAFILIADO"), 78);
    const data::RuleDecl* tipo = pro.ruleFor(76);
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->listText, "]0[]1[");
    EXPECT_EQ(tipo->fieldText, "Tipo Afiliado Pagador 0, Dependiente 1");
    EXPECT_EQ(tipo->shown, "'Titular Pagador','Dependiente'");
    const data::RuleDecl* sit = pro.ruleFor(78);
    ASSERT_NE(sit, nullptr);
    EXPECT_EQ(sit->listText, "]0[]1[]2[]3[");
    EXPECT_EQ(sit->fieldText, "Situacion Nuevo 0 , Activo 1, Inactivo 2, Exonerado 3");
    EXPECT_EQ(sit->shown, "'Nuevo','Activo','Inactivo','Exonerado'");
}

// The hub's eighteen relations, in the order its two relation routines register them.
TEST(PartiesTables, HubRelationsInRegistrationOrder) {
    constexpr RelMode N = RelMode::None, R = RelMode::Restrict, C = RelMode::Cascade;
    const Links code = {{"CODIGO", "CODIGO"}};
    const Links party = {{"TIPREG", "TIPREG"}, {"CODIGO", "CODIGO"}};
    expectRelations("ProCliML", {
                                    childOf("GYMDClases"),
                                    childOf("ACDSeccionesD2"),
                                    {"ProCliMLClases", "KEYPROC01", code, N, N},
                                    {"SERBaremosA", "KEYBARA01", {{"NOMBREBAREMO", "NOMBREBAREMO"}}, N, N},
                                    {"SERHRecipes", "KEYSERHRC02", code, N, R},
                                    {"SERHHistoria", "KEYSERHH02", code, N, R},
                                    {"TiposComercio", "KEYTIPC01", {{"TIPOCOMERCIO", "TIPOCOMERCIO"}}, N, N},
                                    {"ClientesAmpliada", "KEYCAD02", code, N, C},
                                    {"SERHistorias", "KEYSHIS02", code, N, R},
                                    {"Citas", "KEYCIT02", code, N, N},
                                    childOf("HCMCPresupuestos"),
                                    {"HCMContratos", "KEYHCON01", code, N, R},
                                    {"TEMPCPDOCU", "KEYCPD02", party, C, C},
                                    {"HisNotas", "KEYHIS01", party, N, C},
                                    {"HisProCLi", "KEYHPC02", party, N, C},
                                    {"Zonas", "KEYZON01", {{"CODZON", "CODZON"}}, N, N},
                                    childOf("Vendedores"),
                                    {"CpdocuML", "KEYCPD02", party, C, C},
                                });
    const Links id = {{"IDTABLAADICIONAL", "IDTABLAADICIONAL"}};
    expectRelations("ClientesAmpliada", {
                                            {"CpdocuML", "KEYCPD17", id, N, N},
                                            {"TEMPCPDOCU", "KEYCPD13", id, N, N},
                                            childOf("ProCliML"),
                                        });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Customers and suppliers written to a real database.

namespace {

class PartiesWrites : public dicttest::SqliteTables {
protected:
    void addParty(int tipreg, const char* code) {
        add(ProCliML, [&](auto& PRO) {
            PRO.TIPREG = static_cast<std::uint8_t>(tipreg);
            PRO.CODIGO = code;
            PRO.NOMBRE = "Comercial Ñandú";
        });
    }
    bool hasParty(int tipreg, const char* code) {
        return has(ProCliML, "KEYPRO01", [&](auto& PRO) {
            PRO.TIPREG = static_cast<std::uint8_t>(tipreg);
            PRO.CODIGO = code;
        });
    }
    // A document, a work copy, a note and a month of statistics of one party, with a line.
    void addPartyRows(int tipreg, const char* code, const char* control) {
        const auto side = static_cast<std::uint8_t>(tipreg);
        add(CpdocuML, [&](auto& CPD) {
            CPD.CONTROL = control;
            CPD.TIPREG = side;
            CPD.CODIGO = code;
        });
        add(DetMovML, [&](auto& DET) {
            DET.CONTROL = control;
            DET.FECHORA = std::string("2024010510101000000") + (tipreg ? "1" : "0");
            DET.CODPRO = "P-01";
            DET.CODIGO = code;
        });
        add(TEMPCPDOCU, [&](auto& CPT) {
            CPT.CONTROL = std::string("T") + control;
            CPT.TIPREG = side;
            CPT.CODIGO = code;
        });
        add(HisNotas, [&](auto& HNO) {
            HNO.TIPREG = side;
            HNO.CODIGO = code;
            HNO.FECHA = 80000;
            HNO.HORA = 3600;
            HNO.NOTA = "Llamar el lunes";
        });
        add(HisProCLi, [&](auto& HPC) {
            HPC.ANIOH = 2024;
            HPC.MESH = 1;
            HPC.TIPREG = side;
            HPC.CODIGO = code;
        });
    }
    // Which of a party's rows are stored under its type and code.
    std::vector<std::string> rowsOf(int tipreg, const char* code, const char* control) {
        const auto side = static_cast<std::uint8_t>(tipreg);
        std::vector<std::string> out;
        if (has(CpdocuML, "KEYCPD01", [&](auto& CPD) { CPD.CONTROL = control; }) &&
            data::record(CpdocuML).TIPREG == side && data::record(CpdocuML).CODIGO == code) {
            out.push_back("CpdocuML");
        }
        if (has(DetMovML, "KEYDET03", [&](auto& DET) {
                DET.CONTROL = control;
                DET.CODPRO = "P-01";
            })) {
            out.push_back("DetMovML");
        }
        if (has(TEMPCPDOCU, "KEYCPD01", [&](auto& CPT) { CPT.CONTROL = std::string("T") + control; }) &&
            data::record(TEMPCPDOCU).TIPREG == side && data::record(TEMPCPDOCU).CODIGO == code) {
            out.push_back("TEMPCPDOCU");
        }
        if (has(HisNotas, "KEYHIS02", [&](auto& HNO) {
                HNO.CODIGO = code;
                HNO.TIPREG = side;
            })) {
            out.push_back("HisNotas");
        }
        if (has(HisProCLi, "KEYHPC02", [&](auto& HPC) {
                HPC.TIPREG = side;
                HPC.CODIGO = code;
                HPC.ANIOH = 2024;
                HPC.MESH = 1;
            })) {
            out.push_back("HisProCLi");
        }
        return out;
    }
    const std::vector<std::string> all = {"CpdocuML", "DetMovML", "TEMPCPDOCU", "HisNotas", "HisProCLi"};
};

// A customer and a supplier may share a code; a second customer with it, in any letter case, may not.
TEST_F(PartiesWrites, PartyIsItsRecordTypeAndCode) {
    addParty(1, "CLI-01");
    addParty(0, "CLI-01");
    auto& fm = data::Access(ProCliML);
    fm.PrimeRecord();
    auto& PRO = data::record(ProCliML);
    PRO.TIPREG = 1;
    PRO.CODIGO = "cli-01";
    EXPECT_NE(fm.InsertQuiet(), 0);
    EXPECT_EQ(fm.file().records(), 2);
}

// A new party has the country's mobile prefix, the texts "0" for other conditions and its flags at 0.
TEST_F(PartiesWrites, NewPartyIsPrimed) {
    auto& PRO = data::record(ProCliML);
    PRO.PRECIO = 7;
    PRO.SERASMA = 1;
    data::Access(ProCliML).PrimeRecord();
    EXPECT_EQ(PRO.PREFIJO_MOVIL.str(), "414");
    EXPECT_EQ(PRO.SEROTROS1.str(), "0");
    EXPECT_EQ(PRO.SEROTROS2.str(), "0");
    EXPECT_FALSE(PRO.SEROTROS1.empty());
    EXPECT_EQ(PRO.PRECIO, 0);
    EXPECT_EQ(PRO.SERASMA, 0);
    EXPECT_EQ(PRO.ANTICIPOS.str(), "0");
}

TEST_F(PartiesWrites, AffiliateRulesRefuseUnknownValues) {
    auto& fm = data::Access(ProCliML);
    fm.PrimeRecord();
    auto& PRO = data::record(ProCliML);
    PRO.SITAFILIADO = 3;
    PRO.TIPOAFILIADO = 1;
    EXPECT_EQ(fm.ValidateField(78), 0);
    EXPECT_EQ(fm.ValidateField(76), 0);
    PRO.SITAFILIADO = 4;
    EXPECT_EQ(fm.ValidateFieldReport(78), 5);
    PRO.TIPOAFILIADO = 2;
    EXPECT_EQ(fm.ValidateFieldReport(76), 5);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Valor no válido: El valor de Situacion Nuevo 0 , Activo 1, Inactivo 2, Exonerado 3 debe ser "
                         "uno de la lista: 'Nuevo','Activo','Inactivo','Exonerado'.",
                         "Valor no válido: El valor de Tipo Afiliado Pagador 0, Dependiente 1 debe ser uno de la lista: "
                         "'Titular Pagador','Dependiente'."}));
}

// Deleting a customer deletes its documents with their lines, its work copies, notes and statistics;
// the supplier with the same code keeps all of its own. The extended data and the contracts are
// linked by code alone, which a customer and a supplier may share: the contracts' restrict still
// holds on that code (a customer under contract is not deleted, nothing is), while the cascade to
// the extended data does not act through it (the extension rows stay).
TEST_F(PartiesWrites, DeletingACustomerDeletesItsOwnRowsOnly) {
    addParty(1, "CLI-01");
    addParty(0, "CLI-01");
    addPartyRows(1, "CLI-01", "C-001");
    addPartyRows(0, "CLI-01", "C-002");
    add(ClientesAmpliada, [](auto& CAD) {
        CAD.IDTABLAADICIONAL = "ADIC-1";
        CAD.CODIGO = "CLI-01";
    });
    // the contract is written straight to its file: its own look-ups (seller, plan) are not at issue
    ASSERT_EQ(data::Access(HCMContratos).PrepareUse(), 0);
    data::file(HCMContratos).clear();
    data::record(HCMContratos).CODIGO = "CLI-01";
    data::record(HCMContratos).NROCONTRATO = 1;
    ASSERT_EQ(data::file(HCMContratos).add(), 0);
    ASSERT_EQ(rowsOf(1, "CLI-01", "C-001"), all);
    ASSERT_EQ(rowsOf(0, "CLI-01", "C-002"), all);
    shown.clear();

    ASSERT_TRUE(hasParty(1, "CLI-01"));
    EXPECT_EQ(data::Relate(ProCliML).Delete(false), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("No se puede borrar: Este registro está referido desde la tabla de ", 0), 0u)
        << shown[0];
    EXPECT_TRUE(hasParty(1, "CLI-01"));
    EXPECT_EQ(rowsOf(1, "CLI-01", "C-001"), all);
    EXPECT_EQ(data::Access(HCMContratos).file().records(), 1);

    // without the contract the customer goes, with its own rows only
    auto& contracts = data::file(HCMContratos);
    contracts.set(-1);
    ASSERT_EQ(contracts.next(), 0);
    ASSERT_EQ(contracts.remove(), 0);
    shown.clear();
    ASSERT_TRUE(hasParty(1, "CLI-01"));
    ASSERT_EQ(data::Relate(ProCliML).Delete(false), 0);
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_FALSE(hasParty(1, "CLI-01"));
    EXPECT_TRUE(rowsOf(1, "CLI-01", "C-001").empty());
    EXPECT_TRUE(hasParty(0, "CLI-01"));
    EXPECT_EQ(rowsOf(0, "CLI-01", "C-002"), all);
    EXPECT_TRUE(has(ClientesAmpliada, "KEYCAD01", [](auto& CAD) { CAD.IDTABLAADICIONAL = "ADIC-1"; }));
}

// A customer's new code is written into its documents and work copies, and nowhere else.
TEST_F(PartiesWrites, NewCodeFollowsIntoDocumentsOnly) {
    addParty(1, "CLI-01");
    addPartyRows(1, "CLI-01", "C-001");
    ASSERT_TRUE(hasParty(1, "CLI-01"));
    data::record(ProCliML).CODIGO = "CLI-09";
    ASSERT_EQ(data::Relate(ProCliML).Update(), 0);
    EXPECT_TRUE(hasParty(1, "CLI-09"));
    EXPECT_EQ(rowsOf(1, "CLI-09", "C-001"), (std::vector<std::string>{"CpdocuML", "DetMovML", "TEMPCPDOCU"}));
    EXPECT_EQ(rowsOf(1, "CLI-01", "C-001"), (std::vector<std::string>{"DetMovML", "HisNotas", "HisProCLi"}));
}

// A change of letter case only is no change of the code: the documents keep theirs.
TEST_F(PartiesWrites, CaseOnlyChangeOfCodeIsNotCarried) {
    addParty(1, "cli-01");
    addPartyRows(1, "cli-01", "C-001");
    ASSERT_TRUE(hasParty(1, "cli-01"));
    data::record(ProCliML).CODIGO = "CLI-01";
    ASSERT_EQ(data::Relate(ProCliML).Update(), 0);
    ASSERT_TRUE(has(CpdocuML, "KEYCPD01", [](auto& CPD) { CPD.CONTROL = "C-001"; }));
    EXPECT_EQ(data::record(CpdocuML).CODIGO.str(), "cli-01");
}

// The relations of these families whose links could reach records of another parent (links on less
// than a unique key of the parent) keep their restrict, on the links they have, but never cascade or
// clear; those without link fields only open and close the tables together.
TEST_F(PartiesWrites, RelationsOnPartialLinksRestrictButNeverCascade) {
    const std::set<std::string> families = {"Parties", "Cash", "History", "Agenda", "Documents", "Inventory", "Banks"};
    std::vector<std::string> limited, restricting;
    int walking = 0;
    for (const auto& t : cat().tables()) {
        if (t->isTwin() || !families.count(t->family)) continue;
        const char* label = t->label.c_str();
        data::RelationManager* rel = data::relateFor(label);
        ASSERT_NE(rel, nullptr) << label;
        ASSERT_EQ(rel->Open(), 0) << label;
        for (const auto& r : rel->relations()) {
            if (!r.keyed || (r.update == RelMode::None && r.del == RelMode::None)) continue;
            const std::string name = std::string(label) + " -> " + r.other->Me().decl().label;
            if (rel->walks(r)) {
                ++walking;
                continue;
            }
            limited.push_back(name);
            // restrict holds on the links there are; the other modes do not act
            if (rel->restricts(r) && (r.update == RelMode::Restrict || r.del == RelMode::Restrict)) {
                restricting.push_back(name);
            }
        }
        rel->Close();
    }
    EXPECT_EQ(limited, (std::vector<std::string>{
                           "ProCliML -> SERHRecipes", "ProCliML -> SERHHistoria", "ProCliML -> ClientesAmpliada",
                           "ProCliML -> SERHistorias", "ProCliML -> HCMContratos", "DetMovML -> TEMPDETSERIALES",
                           "DetMovML -> DetSeriales", "TabDetalle -> AtributosxProducto"}));
    EXPECT_EQ(restricting, (std::vector<std::string>{"ProCliML -> SERHRecipes", "ProCliML -> SERHHistoria",
                                                     "ProCliML -> SERHistorias", "ProCliML -> HCMContratos"}));
    EXPECT_EQ(walking, 27);
}

}  // namespace
