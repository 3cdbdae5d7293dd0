// The configuration tables as declared: record sizes and names, the company parameters' key, initial
// values and rule table, the case-sensitive keys of the electronic-invoice and printer tables, and the
// link between the electronic-invoice settings and their number ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/Configuration.h"
#include "dictionary/Families.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::RuleKind;
using family_check::Shape;

using family_check::cat;

TEST(Configuration, TablesHaveTheirLayoutsNamesAndTwins) {
    const std::vector<Shape> shapes = {
        {"ParameML", "PAR", "CFPARAME", 7799, 1, "ParameML_Tps", "PAR1", "CFPARAME.TPS", 283},
        {"ConfigFiscal", "CFI", "CFFISCAL", 92, 1, "ConfigFiscal_Tps", "CFI1", "", 17},
        {"TiposImpresora", "TIMP", "TIPIMPFIS", 184, 4, "TiposImpresora_Tps", "TIMP1", "TIPIMPFIS.TPS", 4},
        {"ConfigFactElec", "CFEL", "CFFELEC", 561, 2, "ConfigFactElec_Tps", "CFEL1", "", 12},
        {"FECorrel", "FEC", "CFFECorrel", 88, 1, "FECorrel_Tps", "FEC1", "", 8},
        {"FEDocsRel", "FED", "FEDOCSREL", 41, 2, "FEDocsRel_Tps", "FED1", "", 2},
        {"TlMenRpt", "RPT", "CFMENURE", 393, 1, "TlMenRpt_Tps", "RPT3", "CFMENURE.TPS", 7},
        {"TlMenRptVostrel", "RPT1", "CFMENUMP", 393, 1, "TlMenRptVostrel_Tps", "RPT11", "CFMENUMP.TPS", 7},
        {"TlMenRptNerquil", "RPT2", "CFMENUSM", 393, 1, "TlMenRptNerquil_Tps", "RPT21", "CFMENUSM.TPS", 7},
        {"OneRecord", "ONE", "ONERECORD", 1, 0, "OneRecord_Tps", "ONE1", "", 1},
    };
    family_check::expectShapes(cat(), shapes);
    EXPECT_EQ(sizeof(ParameML_Record), 7799u);
    EXPECT_EQ(sizeof(ParameML_Tps_Record), 7799u);
}

TEST(Configuration, CompanyRowKeyAndFieldsKeepTheirPlaces) {
    const auto& par = cat().get("ParameML");
    const auto& key = par.keys.at(0);
    EXPECT_EQ(key.name, "KEYPAR01");
    EXPECT_EQ(key.indexName, "Keypar01");
    EXPECT_TRUE(key.primary && key.nocase && key.optional && !key.duplicates);
    EXPECT_EQ(key.description, "Por Control");
    ASSERT_EQ(key.components.size(), 1u);
    EXPECT_EQ(key.components[0].field, 1);

    // Fields whose numbers the rest of the suite relies on.
    EXPECT_EQ(par.fieldNumber("REDONDEO"), 32);
    EXPECT_EQ(par.fieldNumber("PVPMENOR"), 118);
    EXPECT_EQ(par.fieldNumber("PRECIOVENTAD"), 267);
    EXPECT_EQ(par.fieldNumber("PREFAC_CONFIN"), 234);
    EXPECT_EQ(par.fieldNumber("NRONC_REGESP_H"), 265);
    EXPECT_EQ(par.fieldNumber("ACTIVARIVAREDUCIDO"), 283);
    int reals = 0;
    for (const auto& f : par.fields) reals += f.type == data::FieldType::Real;
    EXPECT_EQ(reals, 24);
    // The reserved fields keep their place and type.
    EXPECT_EQ(par.field(41).size, 31u);
    EXPECT_EQ(par.field(42).type, data::FieldType::Byte);
    EXPECT_EQ(par.field(215).size, 31u);
    EXPECT_EQ(par.field(224).size, 100u);
    EXPECT_EQ(par.field(227).type, data::FieldType::Long);
    EXPECT_EQ(par.field(par.fieldNumber("IMPPOR")).size, 3u);
    EXPECT_EQ(par.field(par.fieldNumber("FACTORCONVERSION")).places, 4);
}

struct RuleCase {
    std::string field;
    RuleKind kind;
    std::string list;    // list rules
    double low, high;    // range rules
    std::string text;    // empty: the field's own label is shown
    std::string shown;
};

TEST(Configuration, CompanyParametersRules) {
    std::vector<RuleCase> cases = {
        {"PVPMENOR", RuleKind::List, "]1[]2[]3[", 0, 0, "Precio Menor", "'1','2','3'"},
        {"RECONVERSION", RuleKind::List, "]0[]1[]2[]3[", 0, 0, "0 Normal, 1 Fase 1, 2 Fase 2, 3 Fase 3",
         "'Normal','Fase I','Fase II','Fase III'"},
        {"MASKDECCANT", RuleKind::List, "]@n-12[]@n-12.1[]@n-12.2[]@n-12.3[", 0, 0,
         "Mascara para decimales en cantidad", "'Sin decimales','Un decimal','Dos decimales','Tres decimales'"},
        {"MULTIPLICA_DIVIDE", RuleKind::List, "]*[]/[", 0, 0, "Multiplica o divide", "'Multiplica','Divide'"},
        {"TIPOVENCMTO", RuleKind::List, "]0[]1[]2[", 0, 0,
         "Tipo Vencimiento 0 Dia Fijo segun inscripcion, 1 Segun fecha de pago, 2 Dia fijo",
         "'Vencimiento en dia fijo','Vencimiento segun dia pago','Dia fijo'"},
        {"INSCRIPCIONVENCETIPO", RuleKind::List, "]0[]1[]2[", 0, 0,
         "Tipo de vencimiento de inscripcion 0 dia y mes fijo, 1 dias inactivo, 2 al año de la inscripcion",
         "'Dia y mes fijo del cada año(ddmm)','Dias inactivo (sin cancelar)','Al año de la inscripcion'"},
    };
    for (const std::string d : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}) {
        cases.push_back({"DESAMP" + d, RuleKind::Range, "", 2, 80, "Longitud de línea " + d, "2 .. 80"});
        // the observation lengths show their own label; the fifth takes one character more
        const bool fifth = d == "05";
        cases.push_back({"LNGOBS" + d, RuleKind::Range, "", 1, fifth ? 61.0 : 60.0, "", fifth ? "1 .. 61" : "1 .. 60"});
    }

    for (const char* label : {"ParameML", "ParameML_Tps"}) {
        const auto& t = cat().get(label);
        EXPECT_EQ(t.rules.size(), 26u) << label;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(label) + " " + c.field);
            const int n = t.fieldNumber(c.field);
            ASSERT_NE(n, 0);
            const auto* r = t.ruleFor(n);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->kind, c.kind);
            if (c.kind == RuleKind::List) {
                EXPECT_EQ(r->listText, c.list);
            } else {
                EXPECT_EQ(r->low, c.low);
                EXPECT_EQ(r->high, c.high);
            }
            EXPECT_EQ(r->fieldText, c.text);
            EXPECT_EQ(r->shown, c.shown);
        }
    }
    // The observation lengths show the label of the table they belong to.
    const auto& twin = cat().get("ParameML_Tps");
    EXPECT_EQ(twin.fieldLabel(twin.fieldNumber("LNGOBS01")), "PAR1:LNGOBS01");
}

TEST(Configuration, InitialValuesPassTheirOwnRules) {
    // A primed company row must be savable as it is: every initial value lies inside its field's
    // list or range (the quantity mask starts as two decimals, one of the four allowed masks).
    for (const char* label : {"ParameML", "ParameML_Tps", "ConfigFiscal", "TlMenRpt"}) {
        family_check::expectInitialValuesPassRules(cat().get(label));
    }
    const auto& par = cat().get("ParameML");
    EXPECT_EQ(family_check::initialValue(par, "MASKDECCANT"), "@n-12.2");
    EXPECT_EQ(family_check::initialValue(par, "MULTIPLICA_DIVIDE"), "*");
    EXPECT_EQ(family_check::initialValue(par, "PREFIJO_MOVIL1"), "414");
    EXPECT_EQ(family_check::initialValue(par, "LEER_CAN_PRE_EN"), "Codigo");
    EXPECT_EQ(family_check::initialValue(par, "USACONTABILIDAD"), "1");
    EXPECT_EQ(family_check::initialValue(par, "PVPMENOR"), "1");
    EXPECT_EQ(par.initialValues.size(), 76u);
    EXPECT_EQ(family_check::initialValue(cat().get("TlMenRptNerquil_Tps"), "POSICION"), "0");
}

TEST(Configuration, CaseSensitiveKeysStayCaseSensitive) {
    struct KeyCase {
        const char* table;
        const char* key;
        bool primary, duplicates, nocase, optional;
        const char* description;
        std::vector<const char*> fields;
    };
    const std::vector<KeyCase> keys = {
        {"FECorrel", "KEYFEC01", true, false, false, true, "PK", {"CODPAIS", "TIPOFAC", "MODOPRUEBA"}},
        {"FECorrel_Tps", "KEYFEC01", true, false, false, true, "PK", {"CODPAIS", "TIPOFAC", "MODOPRUEBA"}},
        {"TiposImpresora", "KEYTIMP01", true, false, false, true, "Por Modelo", {"MODELOIMPFISCAL"}},
        {"TiposImpresora", "KEYTIMP02", false, true, true, true, "Por Descripxion", {"NOMBREIMPFISCAL"}},
        {"TiposImpresora", "KEYTIMP04", false, true, true, true, "Por Fabricante", {"FABRICANTE"}},
        {"FEDocsRel", "KEYFED01", true, false, false, true, "Clave doble", {"CONTROL"}},
        {"FEDocsRel", "KEYFED02", false, false, false, true, "Clave por FEDoc", {"FEDOC", "CONTROL"}},
        {"ConfigFactElec", "KEYCFEL01", true, false, true, true, "Por Código unico", {"CODIGO"}},
        {"ConfigFactElec", "KEYCFE02", false, false, true, false, "Por CodigoPais", {"CODPAIS"}},
        {"TlMenRpt", "KEYRPT01", true, false, true, true, "Por Nivel - Menu o Procemiento",
         {"NIVELMENURPT", "NIVELPROCEDIMIENTORPT", "MENPROC"}},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k.table) + ":" + k.key);
        const auto& t = cat().get(k.table);
        const int i = t.keyIndex(k.key);
        ASSERT_GE(i, 0);
        const auto& key = t.keys[static_cast<std::size_t>(i)];
        EXPECT_EQ(key.primary, k.primary);
        EXPECT_EQ(key.duplicates, k.duplicates);
        EXPECT_EQ(key.nocase, k.nocase);
        EXPECT_EQ(key.optional, k.optional);
        EXPECT_EQ(key.description, k.description);
        ASSERT_EQ(key.components.size(), k.fields.size());
        for (std::size_t c = 0; c < k.fields.size(); ++c) {
            EXPECT_EQ(key.components[c].field, t.fieldNumber(k.fields[c]));
        }
    }
    EXPECT_TRUE(cat().get("OneRecord").keys.empty());
    EXPECT_TRUE(cat().get("OneRecord_Tps").keys.empty());
}

TEST(Configuration, ElectronicInvoiceSettingsOpenTheirRangesWithoutCarryingChanges) {
    const auto& cfel = cat().get("ConfigFactElec");
    ASSERT_EQ(cfel.relations.size(), 1u);
    const auto& r = cfel.relations[0];
    EXPECT_TRUE(r.keyed);
    EXPECT_EQ(r.other, "FECorrel");
    EXPECT_EQ(r.otherKey, "KEYFEC01");
    EXPECT_EQ(r.update, RelMode::None);
    EXPECT_EQ(r.del, RelMode::None);
    ASSERT_EQ(r.links.size(), 1u);
    EXPECT_EQ(r.links[0].first, "CODPAIS");
    EXPECT_EQ(r.links[0].second, "CODPAIS");

    const auto& fec = cat().get("FECorrel");
    ASSERT_EQ(fec.relations.size(), 1u);
    EXPECT_FALSE(fec.relations[0].keyed);
    EXPECT_EQ(fec.relations[0].other, "ConfigFactElec");

    // The document link is declared by the documents' side; this side only names its parent.
    const auto& fed = cat().get("FEDocsRel");
    ASSERT_EQ(fed.relations.size(), 1u);
    EXPECT_FALSE(fed.relations[0].keyed);
    EXPECT_EQ(fed.relations[0].other, "CpdocuML");

    for (const char* label : {"ParameML", "ConfigFiscal", "TiposImpresora", "TlMenRpt", "OneRecord"}) {
        EXPECT_TRUE(cat().get(label).relations.empty()) << label;
    }
}

class CompanyRulesAtWork : public family_check::ThreadTablesTest {};

TEST_F(CompanyRulesAtWork, LengthsMasksAndChoicesOnTheRecord) {
    for (const char* label : {"ParameML", "ParameML_Tps"}) {
        SCOPED_TRACE(label);
        family_check::RuleProbe par(label);
        // the fifth observation accepts 61, its nine sisters stop at 60
        for (const std::string d : {"01", "02", "03", "04", "06", "07", "08", "09", "10"}) {
            EXPECT_EQ(par.check("LNGOBS" + d, "61"), 5) << d;
            EXPECT_EQ(par.check("LNGOBS" + d, "60"), 0) << d;
            EXPECT_EQ(par.check("LNGOBS" + d, "0"), 5) << d;
        }
        EXPECT_EQ(par.check("LNGOBS05", "61"), 0);
        EXPECT_EQ(par.check("LNGOBS05", "62"), 5);
        EXPECT_EQ(par.check("DESAMP01", "1"), 5);
        EXPECT_EQ(par.check("DESAMP01", "2"), 0);
        EXPECT_EQ(par.check("DESAMP10", "80"), 0);
        EXPECT_EQ(par.check("DESAMP10", "81"), 5);
        EXPECT_EQ(par.check("MULTIPLICA_DIVIDE", "*"), 0);
        EXPECT_EQ(par.check("MULTIPLICA_DIVIDE", "/"), 0);
        EXPECT_EQ(par.check("MULTIPLICA_DIVIDE", ""), 5);
        EXPECT_EQ(par.check("MULTIPLICA_DIVIDE", "x"), 5);
        EXPECT_EQ(par.check("PVPMENOR", "0"), 5);
        EXPECT_EQ(par.check("PVPMENOR", "3"), 0);
        EXPECT_EQ(par.check("RECONVERSION", "3"), 0);
        EXPECT_EQ(par.check("RECONVERSION", "4"), 5);
        EXPECT_EQ(par.check("MASKDECCANT", "@n-12.3"), 0);
        EXPECT_EQ(par.check("MASKDECCANT", "@n-17.2"), 5);
        EXPECT_EQ(par.check("TIPOVENCMTO", "2"), 0);
        EXPECT_EQ(par.check("INSCRIPCIONVENCETIPO", "3"), 5);
    }
}

TEST_F(CompanyRulesAtWork, APrimedCompanyRowPassesItsChoiceRules) {
    family_check::RuleProbe par("ParameML");
    ASSERT_EQ(par.prime(), 0);
    EXPECT_EQ(par.text("MASKDECCANT"), "@n-12.2");
    for (const char* field : {"PVPMENOR", "RECONVERSION", "MASKDECCANT", "MULTIPLICA_DIVIDE", "TIPOVENCMTO",
                              "INSCRIPCIONVENCETIPO"}) {
        EXPECT_EQ(par.validate(field), 0) << field;
    }
    auto& PAR = data::record(ParameML);
    EXPECT_EQ(PAR.USACONTABILIDAD.get(), 1);
    EXPECT_EQ(PAR.CAT2.get(), 0);
    EXPECT_EQ(PAR.NOMCAMPNUM02.str(), "Numero 2");
    EXPECT_EQ(PAR.PREFIJO_MOVIL2.str(), "414");
    EXPECT_EQ(PAR.CONTROL.get(), 0);
}

class ConfigurationWrites : public dicttest::SqliteTables {};

TEST_F(ConfigurationWrites, EveryTableIsCreatedWrittenAndReadBack) {
    for (const char* label : {"ParameML", "ConfigFiscal", "TiposImpresora", "ConfigFactElec", "FECorrel", "FEDocsRel",
                              "TlMenRpt", "TlMenRptVostrel", "TlMenRptNerquil", "OneRecord"}) {
        family_check::expectRoundTrip(label);
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(ConfigurationWrites, TestModeInLowerAndUpperCaseAreTwoRanges) {
    auto& fm = data::Access(FECorrel);
    auto& FEC = data::record(FECorrel);
    for (const char* mode : {"s", "S"}) {
        fm.PrimeRecord();
        FEC.CODPAIS = "809";
        FEC.TIPOFAC = "1";
        FEC.MODOPRUEBA = mode;
        FEC.DESDE = 1u;
        FEC.HASTA = 500u;
        EXPECT_EQ(fm.Insert(), 0) << mode;
    }
    EXPECT_EQ(data::file(FECorrel).records(), 2);
    FEC.MODOPRUEBA = "s";
    ASSERT_EQ(fm.FetchQuiet("KEYFEC01"), 0);
    EXPECT_EQ(FEC.MODOPRUEBA.str(), "s");
}

TEST_F(ConfigurationWrites, PrinterModelsAreUniqueWhileNamesRepeat) {
    auto& fm = data::Access(TiposImpresora);
    auto& TIMP = data::record(TiposImpresora);
    auto add = [&](int model, const char* name) {
        fm.PrimeRecord();
        TIMP.MODELOIMPFISCAL = static_cast<std::uint8_t>(model);
        TIMP.NOMBREIMPFISCAL = name;
        TIMP.PAISIMPFISCAL = "Venezuela";
        TIMP.FABRICANTE = "Bematech";
        return fm.InsertQuiet();
    };
    EXPECT_EQ(add(1, "MP-2100"), 0);
    EXPECT_EQ(add(2, "MP-2100"), 0);
    EXPECT_EQ(add(1, "Otra"), 5);
    EXPECT_EQ(data::file(TiposImpresora).records(), 2);
}

TEST_F(ConfigurationWrites, RemovingACountrySettingLeavesItsRanges) {
    auto& cfel = data::record(ConfigFactElec);
    data::Access(ConfigFactElec).PrimeRecord();
    cfel.CODIGO = "RD";
    cfel.CODPAIS = "809";
    ASSERT_EQ(data::Access(ConfigFactElec).Insert(), 0);
    auto& FEC = data::record(FECorrel);
    data::Access(FECorrel).PrimeRecord();
    FEC.CODPAIS = "809";
    FEC.TIPOFAC = "1";
    FEC.MODOPRUEBA = "N";
    ASSERT_EQ(data::Access(FECorrel).Insert(), 0);

    cfel.CODIGO = "RD";
    ASSERT_EQ(data::Access(ConfigFactElec).FetchQuiet("KEYCFEL01"), 0);
    cfel.CODPAIS = "810";
    EXPECT_EQ(data::Relate(ConfigFactElec).Update(), 0);
    EXPECT_EQ(data::Relate(ConfigFactElec).Delete(false), 0);
    EXPECT_EQ(data::file(ConfigFactElec).records(), 0);
    EXPECT_EQ(data::file(FECorrel).records(), 1);
    FEC.CODPAIS = "809";
    FEC.TIPOFAC = "1";
    FEC.MODOPRUEBA = "N";
    EXPECT_EQ(data::Access(FECorrel).FetchQuiet("KEYFEC01"), 0);
}

TEST_F(ConfigurationWrites, OpeningEitherElectronicInvoiceTableOpensTheOther) {
    expectOpenReaches("ConfigFactElec", {"FECorrel"});
    expectOpenReaches("FECorrel", {"ConfigFactElec"});
}

}  // namespace
