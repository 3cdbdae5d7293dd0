// The document tables as declared: sizes, keys and twins, the header's rules by field number, the one
// descending key component of the catalogue, and the relations of headers, lines and their children.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dictionary/Documents.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::TableDecl;
using namespace family_check;

TEST(DocumentsTables, DeclaredWithSizeKeysAndTwin) {
    const Shape tables[] = {
        {"CpdocuML", "CPD", "DCHEADER", 2455, 20, "CpdocuML_Tps", "CPD1", "DCHEADER.TPS", 177, 126, 120},
        {"DetMovML", "DET", "DCDETALL", 1052, 12, "DetMovML_Tps", "DET1", "DCDETALL.TPS", 102},
        {"DetSeriales", "DES", "DCSERIAL", 138, 8, "DetSeriales_Tps", "DES2", "DCSERIAL.TPS", 11},
        {"Ampliada", "AMP", "DCAMPLIA", 850, 1, "Ampliada_TPS", "AMP1", "DCAMPLIA.TPS", 12},
        {"Observaciones", "OBS", "DCOBSERV", 630, 1, "Observaciones_Tps", "OBS1", "DCOBSERV.TPS", 11},
        {"CpdocuAux", "CPA", "DCAUXILI", 276, 1, "CpdocuAux_Tps", "CPA1", "DCAUXILI.TPS", 2},
        {"CierreDiario", "TCD", "CIERREDI", 2117, 3, "CierreDiario_Tps", "TCD1", "CIERREDI.TPS", 12, 251, 251},
        {"MOVPROD", "MPRD", "MOVPROD", 307, 2, "MOVPROD_Tps", "MPRD1", "MOVPROD.TPS", 14},
    };
    for (const auto& e : tables) expectShape(cat(), e);
    EXPECT_EQ(sizeof(CpdocuML_Record), 2455u);
    EXPECT_EQ(sizeof(DetMovML_Record), 1052u);
}

// Every key of a document table is case-insensitive and optional, and none is auto-numbered.
TEST(DocumentsTables, KeysCaseInsensitiveAndOptional) {
    for (const char* label : {"CpdocuML", "DetMovML", "DetSeriales", "Ampliada", "Observaciones", "CpdocuAux",
                              "CierreDiario", "MOVPROD"}) {
        for (const auto& k : cat().get(label).keys) {
            EXPECT_TRUE(k.nocase) << label << ":" << k.name;
            EXPECT_TRUE(k.optional) << label << ":" << k.name;
            EXPECT_FALSE(k.autoNumber) << label << ":" << k.name;
            EXPECT_FALSE(k.description.empty()) << label << ":" << k.name;
        }
    }
}

TEST(DocumentsTables, HeaderKeys) {
    const TableDecl& cpd = cat().get("CpdocuML");
    ASSERT_EQ(cpd.keys.size(), 20u);
    EXPECT_EQ(cpd.keys[0].name, "KEYCPD01");
    EXPECT_TRUE(cpd.keys[0].primary);
    EXPECT_EQ(cpd.keys[9].name, "KEY10");
    EXPECT_EQ(cpd.keys[9].indexName, "Key10");
    EXPECT_EQ(cpd.keys[19].name, "KEYCPD20");
    EXPECT_TRUE(cpd.keys[19].indexName.empty());
    // the unique key of a party's documents
    const auto& k3 = cpd.keys[2];
    EXPECT_FALSE(k3.duplicates);
    EXPECT_FALSE(k3.primary);
    EXPECT_EQ(components(cpd, "KEYCPD03"),
              (std::vector<std::string>{"TIPREG", "CODIGO", "TIPTRAN", "NUMREF", "NUMDOC", "CONTROL"}));
    // the orders the fiscal books read
    EXPECT_EQ(components(cpd, "KEYCPD06"), (std::vector<std::string>{"TIPREG", "CONTROL"}));
    EXPECT_EQ(components(cpd, "KEYCPD08"), (std::vector<std::string>{"FECEMIS", "TIPTRAN", "TIPREG"}));
    EXPECT_EQ(components(cpd, "KEYCPD20"), (std::vector<std::string>{"TIPREG", "FECEMIS", "CONTROL"}));
    EXPECT_EQ(cpd.keys[1].description, "Por Tipo Reg. - Codigo  -  Controldoc -  Control - Fec.Emis.");
}

TEST(DocumentsTables, LineKeys) {
    const TableDecl& det = cat().get("DetMovML");
    EXPECT_EQ(components(det, "KEYDET01"), (std::vector<std::string>{"CONTROL", "FECHORA"}));
    EXPECT_TRUE(det.keys[0].primary);
    // unique over stamp and product, across documents
    const auto& k5 = det.keys[static_cast<std::size_t>(det.keyIndex("KEYDET05"))];
    EXPECT_FALSE(k5.duplicates);
    EXPECT_EQ(components(det, "KEYDET05"), (std::vector<std::string>{"FECHORA", "CODPRO"}));
    EXPECT_EQ(components(det, "KEYDET03"), (std::vector<std::string>{"CONTROL", "CODPRO"}));
    EXPECT_EQ(det.field(det.fieldNumber("FECHORA")).type, data::FieldType::String);
}

// The one descending key component of the catalogue: serial rows by document number, highest first;
// the twin reads in the same order.
TEST(DocumentsTables, SerialsByDocumentNumberDescending) {
    for (const char* label : {"DetSeriales", "DetSeriales_Tps"}) {
        const TableDecl& des = cat().get(label);
        EXPECT_EQ(components(des, "KEYDES07"), (std::vector<std::string>{"-NUMREF"})) << label;
        const auto& k = des.keys[static_cast<std::size_t>(des.keyIndex("KEYDES07"))];
        EXPECT_EQ(k.indexName, "Keydes07");
        EXPECT_EQ(k.description, "Por Número de Documento");
        int descending = 0;
        for (const auto& key : des.keys) {
            for (const auto& c : key.components) descending += c.descending;
        }
        EXPECT_EQ(descending, 1) << label;
    }
    EXPECT_EQ(components(cat().get("DetSeriales"), "KEYDES03"),
              (std::vector<std::string>{"CONTROL", "CODPRO", "SERIAL"}));
}

// The header's rules, by the field numbers the forms check them with; the twin keeps the same rules.
TEST(DocumentsTables, HeaderRulesByFieldNumber) {
    struct R {
        int field;
        const char* name;
        data::RuleKind kind;
        const char* list;
        double low, high;
        const char* text;
        const char* shown;
    };
    const char* funcion = "'Tarjeta','Cheque','Deposito','Otros'";
    const char* funciona = "'T. Crédito','Cheque','Deposito','T. Débito','Otros'";
    const R rules[] = {
        {11, "DIASVEN", data::RuleKind::Range, "", 0, 999, "Días de Vencimiento", "0 .. 999"},
        {90, "FUNCION1", data::RuleKind::List, "]0[]1[]2[]3[", 0, 0, "Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros",
         funcion},
        {91, "FUNCION2", data::RuleKind::List, "]0[]1[]2[]3[", 0, 0, "Instrumento2 0 Tar, 1 Che, 2 Dep, 3 Otros",
         funcion},
        {121, "FUNCIONTAR", data::RuleKind::List, "]0[]1[]2[]3[]4[", 0, 0, "Función del instrumento de pago", funciona},
        {122, "FUNCIONINSTRU1", data::RuleKind::List, "]0[]1[]2[]3[]4[", 0, 0,
         "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros", funciona},
        {123, "FUNCIONINSTRU2", data::RuleKind::List, "]0[]1[]2[]3[]4[", 0, 0,
         "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros", funciona},
        {126, "DIASPROXREVIS", data::RuleKind::Range, "", 0, 365, "Días para la próxima revisión", "0 .. 365"},
        {144, "TIPOREGIMEN", data::RuleKind::List, "]0[]1[]2[", 0, 0,
         "Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2)", "'Normal','Regimen 1','Regimen 2'"},
    };
    for (const char* label : {"CpdocuML", "CpdocuML_Tps"}) {
        const TableDecl& cpd = cat().get(label);
        EXPECT_EQ(cpd.rules.size(), std::size(rules)) << label;
        for (const auto& r : rules) {
            SCOPED_TRACE(std::string(label) + ":" + r.name);
            EXPECT_EQ(cpd.fieldNumber(r.name), r.field);
            const data::RuleDecl* d = cpd.ruleFor(r.field);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->kind, r.kind);
            if (r.kind == data::RuleKind::List) {
                EXPECT_EQ(d->listText, r.list);
            }
            if (r.kind == data::RuleKind::Range) {
                EXPECT_EQ(d->low, r.low);
                EXPECT_EQ(d->high, r.high);
            }
            EXPECT_EQ(d->fieldText, r.text);
            EXPECT_EQ(d->shown, r.shown);
        }
    }
    const TableDecl& det = cat().get("DetMovML");
    ASSERT_EQ(det.rules.size(), 1u);
    EXPECT_EQ(det.rules[0].field, 66);
    EXPECT_EQ(det.fieldNumber("PORCOMISION"), 66);
    EXPECT_EQ(det.rules[0].high, 100);
    EXPECT_EQ(det.rules[0].fieldText, "Porcentaje de Comision por servicio");
    const TableDecl& tcd = cat().get("CierreDiario");
    ASSERT_EQ(tcd.rules.size(), 1u);
    EXPECT_EQ(tcd.rules[0].field, 10);
    EXPECT_EQ(tcd.rules[0].listText, "]A[]D[");
    EXPECT_EQ(tcd.rules[0].shown, "'Asignación','Deducción'");
}

TEST(DocumentsTables, PrimedValues) {
    auto primed = [](const char* label) {
        const TableDecl& t = cat().get(label);
        std::vector<std::string> out;
        for (const auto& v : t.initialValues) out.push_back(t.field(v.field).name + "=" + v.text);
        return out;
    };
    EXPECT_EQ(primed("CpdocuML"),
              (std::vector<std::string>{"MARCA=0", "TIPODOC=0", "COMISV=0", "COMISC=0", "ACTBANCO=0", "MARCARE=0",
                                        "GIROS=0", "DEVUELTA=0", "OTRAPLAZA=0", "AFECTALIBRO=0", "COMORETIMP=0",
                                        "TIPOREGIMEN=0"}));
    EXPECT_EQ(primed("CierreDiario"),
              (std::vector<std::string>{"TOTEFECTIVO=0", "TOTALDEBITO=0", "TOTALCHEQUE=0", "TOTALCREDITO=0",
                                        "TOTALOTRO=0", "TIPOMOV=A", "MONTOMOV=0"}));
    EXPECT_EQ(primed("MOVPROD"), (std::vector<std::string>{"TIPINV=0", "CANTULTVENT=0"}));
    EXPECT_EQ(primed("DetMovML").size(), 8u);
    EXPECT_EQ(primed("DetSeriales"), (std::vector<std::string>{"PROCOMPUESTO=0", "DEVUELTA=0"}));
    EXPECT_TRUE(primed("Ampliada").empty());
}

TEST(DocumentsTables, Relations) {
    constexpr RelMode N = RelMode::None, C = RelMode::Cascade;
    const Links control = {{"CONTROL", "CONTROL"}};
    expectRelations("CpdocuML", {
                                    {"Servidores", "KEYSVD01", {{"NOMMED", "CODSER"}}, N, N},
                                    {"HCMDirectorio", "KEYSICLI01", {{"CODCLI", "CODCLI"}}, N, N},
                                    childOf("ClientesAmpliada"),
                                    {"Operaciones", "KEYOPER01", {{"OPERACIONES", "OPERACIONES"}}, N, N},
                                    {"CpdocuAux", "KEYCPA01", control, N, C},
                                    {"Observaciones", "KEYOBS01", control, N, N},
                                    {"CentrosCostos", "KEYCEN01", {{"CENTROCOSTO", "CENTROCOSTO"}}, N, N},
                                    childOf("HCMContratos"),
                                    {"ConceptosRet", "KEYRET01", {{"CODRET", "CODRET"}}, N, N},
                                    {"TiposDevolucion", "KEYDEV01", {{"CODDEV", "CODDEV"}}, N, N},
                                    childOf("Movbanco"),
                                    {"Bancos", "KEYBAN01", {{"CODBANCO", "CODIGO"}}, N, N},
                                    {"TiposTar", "KEYTAR01", {{"CODTAR", "CODTAR"}}, N, N},
                                    {"DetMovML", "KEYDET01", control, C, C},
                                    childOf("ProCliML"),
                                    {"FEDocsRel", "KEYFED01", control, N, N},
                                });
    expectRelations("DetMovML", {
                                    {"Vendedores", "KEYVEN01", {{"CODVEN", "CODVEN"}}, N, N},
                                    {"CentrosCostos", "KEYCEN01", {{"CENTROCOSTO", "CENTROCOSTO"}}, N, N},
                                    childOf("TEMPCPDOCU"),
                                    childOf("Servidores"),
                                    {"Ampliada", "KEYAMP01", {{"CONTROL", "CONTROL"}, {"FECHORA", "FECHORA"}}, C, C},
                                    {"TEMPDETSERIALES", "KEYTDE02", {}, C, C},
                                    {"DetSeriales", "KEYDES02", {}, C, C},
                                    childOf("InventML"),
                                    childOf("CpdocuML"),
                                });
    expectRelations("DetSeriales", {childOf("InventML"), childOf("DetMovML")});
    expectRelations("Ampliada", {childOf("DetMovML")});
    expectRelations("Observaciones", {childOf("CpdocuML"), {"TEMPCPDOCU", "KEYCPD01", control, N, N}});
    expectRelations("CpdocuAux", {childOf("CpdocuML")});
    expectRelations("CierreDiario", {});
    expectRelations("MOVPROD", {});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A document, its lines and what hangs on them, written to a real database: the relations carry a
// deletion and a new control number as their modes say.

namespace {

class DocumentsWrites : public dicttest::SqliteTables {
protected:
    void addDocument(const char* control) {
        auto& fm = data::Access(CpdocuML);
        fm.PrimeRecord();
        auto& CPD = data::record(CpdocuML);
        CPD.CONTROL = control;
        CPD.TIPREG = 1;
        CPD.CODIGO = "CLI-01";
        CPD.TIPTRAN = "FAC";
        ASSERT_EQ(fm.Insert(), 0) << control;
    }
    void addLine(const char* control, const char* stamp, const char* product) {
        auto& fm = data::Access(DetMovML);
        fm.PrimeRecord();
        auto& DET = data::record(DetMovML);
        DET.CONTROL = control;
        DET.FECHORA = stamp;
        DET.CODPRO = product;
        DET.CANTIDAD = 2;
        ASSERT_EQ(fm.Insert(), 0) << control << " " << stamp;
    }
    void addExtendedText(const char* control, const char* stamp) {
        auto& fm = data::Access(Ampliada);
        fm.PrimeRecord();
        auto& AMP = data::record(Ampliada);
        AMP.CONTROL = control;
        AMP.FECHORA = stamp;
        AMP.DESAPLIADA = "Garantía de un año";
        ASSERT_EQ(fm.Insert(), 0);
    }
    template <typename Rec>
    void addByControl(const data::Table<Rec>& t, const char* control) {
        auto& fm = data::Access(t);
        fm.PrimeRecord();
        data::record(t).CONTROL = control;
        ASSERT_EQ(fm.Insert(), 0) << t.label << " " << control;
    }

    bool hasDocument(const char* control) {
        data::record(CpdocuML).CONTROL = control;
        return data::Access(CpdocuML).FetchQuiet("KEYCPD01") == 0;
    }
    bool hasLine(const char* control, const char* stamp) {
        auto& DET = data::record(DetMovML);
        DET.CONTROL = control;
        DET.FECHORA = stamp;
        return data::Access(DetMovML).FetchQuiet("KEYDET01") == 0;
    }
    bool hasExtendedText(const char* control, const char* stamp) {
        auto& AMP = data::record(Ampliada);
        AMP.CONTROL = control;
        AMP.FECHORA = stamp;
        return data::Access(Ampliada).FetchQuiet("KEYAMP01") == 0;
    }
    template <typename Rec>
    bool hasByControl(const data::Table<Rec>& t, const char* key, const char* control) {
        data::record(t).CONTROL = control;
        return data::Access(t).FetchQuiet(key) == 0;
    }

    // Two documents with two lines and one line, an extended text per document, auxiliary texts
    // and an observation.
    void twoDocuments() {
        addDocument("C-001");
        addDocument("C-002");
        addLine("C-001", "20240105101010000001", "P-01");
        addLine("C-001", "20240105101010000002", "P-02");
        addLine("C-002", "20240106090000000001", "P-01");
        addExtendedText("C-001", "20240105101010000001");
        addExtendedText("C-002", "20240106090000000001");
        addByControl(CpdocuAux, "C-001");
        addByControl(CpdocuAux, "C-002");
        addByControl(Observaciones, "C-001");
        addByControl(Observaciones, "C-002");
    }
};

TEST_F(DocumentsWrites, DeletingADocumentCascadesToItsLinesAndTheirTexts) {
    twoDocuments();
    ASSERT_TRUE(hasDocument("C-001"));
    ASSERT_EQ(data::Relate(CpdocuML).Delete(false), 0);
    EXPECT_FALSE(hasDocument("C-001"));
    EXPECT_FALSE(hasLine("C-001", "20240105101010000001"));
    EXPECT_FALSE(hasLine("C-001", "20240105101010000002"));
    EXPECT_FALSE(hasExtendedText("C-001", "20240105101010000001"));
    EXPECT_FALSE(hasByControl(CpdocuAux, "KEYCPA01", "C-001"));
    // the observations are not deleted with their document
    EXPECT_TRUE(hasByControl(Observaciones, "KEYOBS01", "C-001"));
    // the other document keeps everything
    EXPECT_TRUE(hasDocument("C-002"));
    EXPECT_TRUE(hasLine("C-002", "20240106090000000001"));
    EXPECT_TRUE(hasExtendedText("C-002", "20240106090000000001"));
    EXPECT_TRUE(hasByControl(CpdocuAux, "KEYCPA01", "C-002"));
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(DocumentsWrites, NewControlNumberFollowsIntoLinesNotIntoTexts) {
    twoDocuments();
    ASSERT_TRUE(hasDocument("C-002"));
    data::record(CpdocuML).CONTROL = "C-009";
    ASSERT_EQ(data::Relate(CpdocuML).Update(), 0);
    EXPECT_TRUE(hasDocument("C-009"));
    EXPECT_FALSE(hasDocument("C-002"));
    EXPECT_TRUE(hasLine("C-009", "20240106090000000001"));
    EXPECT_FALSE(hasLine("C-002", "20240106090000000001"));
    // and from the line into its extended text
    EXPECT_TRUE(hasExtendedText("C-009", "20240106090000000001"));
    // the auxiliary text and the observations keep the old number (update none)
    EXPECT_TRUE(hasByControl(CpdocuAux, "KEYCPA01", "C-002"));
    EXPECT_TRUE(hasByControl(Observaciones, "KEYOBS01", "C-002"));
    EXPECT_FALSE(hasByControl(CpdocuAux, "KEYCPA01", "C-009"));
    // the first document is untouched
    EXPECT_TRUE(hasLine("C-001", "20240105101010000002"));
}

// A line's serial numbers are related without link fields: neither a deletion nor a new control
// number of the line reaches them, since nothing says which serials are the line's.
TEST_F(DocumentsWrites, SerialsOfLinesAreNotReachedWithoutLinks) {
    twoDocuments();
    auto& des = data::Access(DetSeriales);
    for (const char* serial : {"SN-1", "SN-2"}) {
        des.PrimeRecord();
        auto& DES = data::record(DetSeriales);
        DES.CONTROL = "C-001";
        DES.CODPRO = "P-01";
        DES.SERIAL = serial;
        DES.FECHORA = "20240105101010000001";
        ASSERT_EQ(des.Insert(), 0);
    }
    ASSERT_TRUE(hasDocument("C-001"));
    ASSERT_EQ(data::Relate(CpdocuML).Delete(false), 0);
    EXPECT_FALSE(hasLine("C-001", "20240105101010000001"));
    EXPECT_EQ(data::Access(DetSeriales).file().records(), 2);
}

// A unique key refuses a second line with the same stamp and product, in another document too.
TEST_F(DocumentsWrites, LineStampAndProductAreUnique) {
    addLine("C-001", "20240105101010000001", "P-01");
    auto& fm = data::Access(DetMovML);
    fm.PrimeRecord();
    auto& DET = data::record(DetMovML);
    DET.CONTROL = "C-002";
    DET.FECHORA = "20240105101010000001";
    DET.CODPRO = "P-01";
    EXPECT_NE(fm.InsertQuiet(), 0);
    DET.CODPRO = "P-02";
    EXPECT_EQ(fm.InsertQuiet(), 0);
}

// The header's rules as a form checks them, one field at a time, with the messages users see; the
// twin applies the same rules to its own fields.
TEST_F(DocumentsWrites, HeaderRulesRefuseValuesWithTheirMessages) {
    struct Case {
        const char* what;
        std::function<void(CpdocuML_Record&)> set;
        int field;
        bool ok;
        const char* shown;  // the message a broken rule shows
    };
    const char* funcion = "Valor no válido: El valor de Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros debe ser uno de la lista: "
                          "'Tarjeta','Cheque','Deposito','Otros'.";
    const char* funcionTar =
        "Valor no válido: El valor de Función del instrumento de pago debe ser uno de la lista: "
        "'T. Crédito','Cheque','Deposito','T. Débito','Otros'.";
    const Case cases[] = {
        {"DIASVEN 0", [](auto& r) { r.DIASVEN = 0; }, 11, true, ""},
        {"DIASVEN 999", [](auto& r) { r.DIASVEN = 999; }, 11, true, ""},
        {"DIASVEN -1", [](auto& r) { r.DIASVEN = -1; }, 11, false,
         "Valor fuera de rango: El valor de Días de Vencimiento debe estar en el rango 0 .. 999."},
        {"DIASVEN 1000", [](auto& r) { r.DIASVEN = 1000; }, 11, false,
         "Valor fuera de rango: El valor de Días de Vencimiento debe estar en el rango 0 .. 999."},
        {"DIASPROXREVIS 365", [](auto& r) { r.DIASPROXREVIS = 365; }, 126, true, ""},
        {"DIASPROXREVIS 366", [](auto& r) { r.DIASPROXREVIS = 366; }, 126, false,
         "Valor fuera de rango: El valor de Días para la próxima revisión debe estar en el rango 0 .. 365."},
        {"FUNCION1 3", [](auto& r) { r.FUNCION1 = 3; }, 90, true, ""},
        {"FUNCION1 4", [](auto& r) { r.FUNCION1 = 4; }, 90, false, funcion},
        {"FUNCIONTAR 4", [](auto& r) { r.FUNCIONTAR = 4; }, 121, true, ""},
        {"FUNCIONTAR 5", [](auto& r) { r.FUNCIONTAR = 5; }, 121, false, funcionTar},
        {"FUNCIONTAR 9", [](auto& r) { r.FUNCIONTAR = 9; }, 121, false, funcionTar},
        {"TIPOREGIMEN 3", [](auto& r) { r.TIPOREGIMEN = 3; }, 144, false,
         "Valor no válido: El valor de Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2) debe ser uno de la lista: "
         "'Normal','Regimen 1','Regimen 2'."},
    };
    auto& fm = data::Access(CpdocuML);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fm.PrimeRecord();
        c.set(data::record(CpdocuML));
        shown.clear();
        EXPECT_EQ(fm.ValidateFieldReport(c.field), c.ok ? 0 : 5);
        if (c.ok) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.shown);
        }
    }
    // a header that breaks a rule is not written
    fm.PrimeRecord();
    auto& CPD = data::record(CpdocuML);
    CPD.CONTROL = "C-001";
    CPD.FUNCIONTAR = 9;
    EXPECT_EQ(fm.InsertQuiet(), 5);
    EXPECT_EQ(fm.file().records(), 0);
    // the twin checks its own field 121 the same way
    auto& twin = data::Access(CpdocuML_Tps);
    twin.PrimeRecord();
    data::record(CpdocuML_Tps).FUNCIONTAR = 5;
    EXPECT_EQ(twin.ValidateField(121), 5);
    data::record(CpdocuML_Tps).FUNCIONTAR = 4;
    EXPECT_EQ(twin.ValidateField(121), 0);
}

// A line's commission percentage is at most 100; the daily closing primes an assignment and accepts
// only an assignment or a deduction.
TEST_F(DocumentsWrites, LineAndClosingRules) {
    auto& det = data::Access(DetMovML);
    det.PrimeRecord();
    data::record(DetMovML).PORCOMISION = *core::Decimal::parse("100.00");
    EXPECT_EQ(det.ValidateField(66), 0);
    data::record(DetMovML).PORCOMISION = *core::Decimal::parse("100.01");
    EXPECT_EQ(det.ValidateFieldReport(66), 5);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Valor fuera de rango: El valor de Porcentaje de Comision por servicio debe estar en el rango 0 .. 100.");

    auto& tcd = data::Access(CierreDiario);
    tcd.PrimeRecord();
    auto& TCD = data::record(CierreDiario);
    EXPECT_EQ(TCD.TIPOMOV.str(), "A");
    EXPECT_EQ(TCD.TOTEFECTIVO.str(), "0");
    EXPECT_EQ(tcd.ValidateField(10), 0);
    TCD.TIPOMOV = "D";
    EXPECT_EQ(tcd.ValidateField(10), 0);
    TCD.TIPOMOV = "";
    EXPECT_EQ(tcd.ValidateField(10), 5);
    TCD.TIPOMOV = "X";
    EXPECT_EQ(tcd.ValidateField(10), 5);
}

// The tables an open of a document header or of its auxiliary text reaches, as the copy procedures,
// the fiscal books and the declaration windows rely on.
TEST_F(DocumentsWrites, OpenReachesTheRelatedTables) {
    expectOpenReaches("CpdocuML", {"Servidores", "HCMDirectorio", "ClientesAmpliada", "Operaciones", "CpdocuAux",
                                   "Observaciones", "CentrosCostos", "HCMContratos", "ConceptosRet", "TiposDevolucion",
                                   "Movbanco", "Bancos", "TiposTar", "DetMovML", "ProCliML", "FEDocsRel"});
    expectOpenReaches("CpdocuAux", {"CpdocuML"});
}

}  // namespace
