// The security tables as declared: sizes and names, the users table whose passwords hold hashes
// while its legacy twin keeps the old layout, the second buffer over it, the rules and initial values
// of a new user, and the links that delete a user's subscriptions and carry payroll user codes.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>
#include <vector>

#include "dictionary/Families.h"
#include "dictionary/Security.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::FieldType;
using data::RelMode;
using data::RuleKind;
using family_check::Shape;

using family_check::cat;

// Each security table is checked against its shape, together with its twin and the twin's file,
// through the shared helper. The legacy users record type is then held at its declared byte size,
// so any change to that struct's layout shows up here.
TEST(Security, TablesHaveTheirLayoutsNamesAndTwins) {
    const std::vector<Shape> shapes = {
        {"SecUsuML", "SEC", "CFUSUARI", 1183, 2, "SecUsuML_Tps", "SEC2", "CFUSUARI.TPS", 221, 126, 126, 880},
        {"SecUsuNotify", "SECN", "CFUSUNOT", 212, 2, "SecUsuNotify_Tps", "SECN1", "CFUSUNOT.TPS", 9},
        {"SecUsuBNotify", "SECB", "CFUSUBAS", 96, 1, "SecUsuBNotify_Tps", "SECB1", "CFUSUBAS.TPS", 5},
        {"SecUsuDNotify", "SECD", "CFUSUDET", 107, 2, "SecUsuDNotify_Tps", "SECD1", "CFUSUDET.TPS", 6},
        {"KyNomSec", "SEC1", "TYNOMSEC", 922, 1, "KyNomSec_Tps", "SEC11", "", 21},
        {"KyNomCse", "CSE", "TYNOMCSE", 15, 2, "KyNomCse_Tps", "CSE1", "", 3},
        {"JDCONUSU", "PWD", "JdConUsu01", 224, 1, "JDCONUSU_Tps", "PWD1", "", 21},
    };
    family_check::expectShapes(cat(), shapes);
    EXPECT_EQ(sizeof(SecUsuML_Tps_Record), 880u);
}

// Our users table keeps Argon2id hashes of the password, the previous password and the secret
// answer; the legacy file keeps them clear in their old widths. Every other field is the same.
TEST(Security, UsersTableWidensOnlyTheSecretsOverTheLegacyLayout) {
    // The two declarations are compared by field number below, so both must have the same field
    // count before the numbered loop can read them side by side.
    const auto& sql = cat().get("SecUsuML");
    const auto& tps = cat().get("SecUsuML_Tps");
    ASSERT_EQ(sql.fields.size(), tps.fields.size());
    struct Secret {
        const char* name;
        int number;
        std::uint32_t legacyWidth;
    };
    // Each secret has the same field number in both declarations. On the SQL table it is a
    // 128-wide String, and on the legacy twin a CString of its old width. For example, CLAVE is
    // field 3, 128 wide on SecUsuML and 11 wide on SecUsuML_Tps.
    const Secret secrets[] = {{"CLAVE", 3, 11}, {"CLAVEANTERIOR", 58, 9}, {"ACCRES", 71, 61}};
    for (const auto& s : secrets) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(sql.fieldNumber(s.name), s.number);
        EXPECT_EQ(sql.field(s.number).type, FieldType::String);
        EXPECT_EQ(sql.field(s.number).size, 128u);
        EXPECT_EQ(tps.field(s.number).type, FieldType::CString);
        EXPECT_EQ(tps.field(s.number).size, s.legacyWidth);
    }
    // Field numbers are 1-based, so the loop runs from 1 through the count. The three secret
    // numbers are skipped because their type and size were checked above and differ between the
    // two declarations.
    for (std::size_t i = 1; i <= sql.fields.size(); ++i) {
        const int n = static_cast<int>(i);
        if (n == 3 || n == 58 || n == 71) continue;
        EXPECT_EQ(sql.field(n).name, tps.field(n).name);
        EXPECT_EQ(sql.field(n).type, tps.field(n).type) << sql.field(n).name;
        EXPECT_EQ(sql.field(n).size, tps.field(n).size) << sql.field(n).name;
    }
    // Three more fields are pinned by type, digit count and number, so a reordering or retyping
    // that keeps names aligned still fails here.
    EXPECT_EQ(sql.field(sql.fieldNumber("ZOMMRPTDEFAULT")).type, FieldType::Long);
    EXPECT_EQ(sql.field(sql.fieldNumber("CLIRAPMTOCREDI")).digits, 15);
    EXPECT_EQ(sql.fieldNumber("ACTIVARCOMORT2"), 221);
}

TEST(Security, APasswordHashFitsWholeInTheUsersRecord) {
    // crypto_pwhash_STRBYTES counts the terminating NUL, so the hash text itself is one byte
    // shorter. The check runs at compile time, so a narrower CLAVE stops the build rather than a
    // test run.
    static_assert(crypto_pwhash_STRBYTES - 1 <= sizeof(SecUsuML_Record::CLAVE));
    // sodium_init returns 0 on first initialisation, 1 if already initialised and -1 on failure,
    // so only a negative result is an error.
    ASSERT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    const char* password = "KAVP2024";
    // The minimum work limits keep hashing quick in a test. The produced string is still bounded
    // by crypto_pwhash_STRBYTES, so the fit checked above holds.
    ASSERT_EQ(crypto_pwhash_str(hash, password, std::strlen(password), crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    // Value-initialised, so every field starts zeroed before the three secrets are set.
    SecUsuML_Record sec{};
    sec.CLAVE.setRaw(hash);
    sec.CLAVEANTERIOR.setRaw(hash);
    sec.ACCRES.setRaw(hash);
    // Each secret is read back whole and must still verify against the password, so no byte of the
    // hash is cut or padded by the field.
    for (const auto* stored : {&sec.CLAVE, &sec.CLAVEANTERIOR, &sec.ACCRES}) {
        const std::string back(stored->raw());
        EXPECT_EQ(back, hash);
        EXPECT_EQ(crypto_pwhash_str_verify(back.c_str(), password, std::strlen(password)), 0);
    }
}

// ASECUSUML is declared as a second buffer over SecUsuML. It has the same physical table and SQL
// driver, no twin, no relations of its own, and a field, key and rule layout that matches the
// users table.
TEST(Security, SecondBufferOverTheUsersTableIsTheSameTable) {
    const auto& sec = cat().get("SecUsuML");
    const auto& asec = cat().get("ASECUSUML");
    EXPECT_EQ(asec.aliasOf, "SecUsuML");
    EXPECT_EQ(asec.prefix, "ASEC");
    EXPECT_EQ(asec.driver, data::Driver::Sql);
    EXPECT_EQ(asec.physicalName, sec.physicalName);
    EXPECT_TRUE(asec.twinOf.empty());
    EXPECT_EQ(cat().find("ASECUSUML_Tps"), nullptr);
    EXPECT_TRUE(asec.relations.empty());
    EXPECT_EQ(sizeof(ASECUSUML_Record), sizeof(SecUsuML_Record));
    ASSERT_EQ(asec.fields.size(), sec.fields.size());
    EXPECT_EQ(asec.recordSize, sec.recordSize);
    // Equal names, types, offsets and sizes for every field are what make the byte copy further
    // down, and the one in the write tests, carry each value to the same field.
    for (std::size_t i = 0; i < sec.fields.size(); ++i) {
        EXPECT_EQ(asec.fields[i].name, sec.fields[i].name);
        EXPECT_EQ(asec.fields[i].type, sec.fields[i].type);
        EXPECT_EQ(asec.fields[i].offset, sec.fields[i].offset);
        EXPECT_EQ(asec.fields[i].size, sec.fields[i].size);
    }
    // a row added through it is a user: same keys and rules
    ASSERT_EQ(asec.keys.size(), sec.keys.size());
    // Keys are compared by name, flags and component count only; the component fields themselves
    // are not compared.
    for (std::size_t k = 0; k < sec.keys.size(); ++k) {
        EXPECT_EQ(asec.keys[k].name, sec.keys[k].name);
        EXPECT_EQ(asec.keys[k].primary, sec.keys[k].primary);
        EXPECT_EQ(asec.keys[k].nocase, sec.keys[k].nocase);
        EXPECT_EQ(asec.keys[k].components.size(), sec.keys[k].components.size());
    }
    EXPECT_EQ(asec.rules.size(), sec.rules.size());
    // a whole user record copies into the second buffer byte for byte
    SecUsuML_Record user{};
    user.CODUSER = "KAVP";
    user.TIPODECITA = 2;
    ASECUSUML_Record copy{};
    // The copy is a plain byte copy of the whole record, which is sound only because the sizes and
    // field offsets were shown equal above.
    std::memcpy(static_cast<void*>(&copy), &user, sizeof user);
    EXPECT_EQ(copy.CODUSER.str(), "KAVP");
    EXPECT_EQ(copy.TIPODECITA.get(), 2);
}

TEST(Security, UsersKeys) {
    const auto& sec = cat().get("SecUsuML");
    ASSERT_EQ(sec.keys.size(), 2u);
    const auto& k1 = sec.keys[0];
    EXPECT_EQ(k1.name, "KEYSEC01");
    EXPECT_EQ(k1.indexName, "KeySec01");
    // The primary key is case-insensitive and refuses duplicates, which is what lets the write
    // tests find "beto" when it was stored as "BETO" and refuse a second "ANA".
    EXPECT_TRUE(k1.primary && k1.nocase && k1.optional && !k1.duplicates);
    EXPECT_EQ(k1.description, "Por Usuario");
    const auto& k2 = sec.keys[1];
    EXPECT_EQ(k2.name, "KEYSEC02");
    EXPECT_EQ(k2.indexName, "KeySec02");
    EXPECT_TRUE(!k2.primary && k2.duplicates && k2.nocase && k2.optional);
    EXPECT_EQ(k2.description, "Por Descripción");
    // The second key, which allows duplicates, begins with field 2.
    EXPECT_EQ(k2.components.at(0).field, 2);
    // the payroll tables' keys are not optional
    EXPECT_FALSE(cat().get("KyNomSec").keys.at(0).optional);
    // Every key of KyNomCse must be non-optional, not just its first.
    for (const auto& k : cat().get("KyNomCse").keys) EXPECT_FALSE(k.optional) << k.name;
    const auto& secd = cat().get("SecUsuDNotify");
    // Descriptions are compared exactly as declared, including the trailing " -" and the spelling
    // inside the text.
    EXPECT_EQ(secd.keys.at(0).description, "Por Usuario -");
    EXPECT_EQ(secd.keys.at(1).description, "Por modulo - sucripcion - masmenos");
    EXPECT_EQ(secd.keys.at(1).components.size(), 3u);
}

TEST(Security, NewUserInitialValues) {
    struct Init {
        const char* field;
        const char* value;
    };
    const Init inits[] = {
        {"ACCEUSU", "0"},     {"ACTCLIENTE", "1"},  {"CREACLIENTE", "1"},   {"ACTNEWPROD", "1"},
        {"ACTDEVVENTAS", "0"}, {"VENCE", "0"},       {"PRECIONE", "1"},      {"ACCTWIND", "1"},
        {"ACTDEPOSITOCOM", "1"}, {"CLIRAPDIASCRED", "0"}, {"PUBLICOPRIV", "Basico"}, {"VERHISTORIAS", "0"},
        {"TIPODECITA", "1"},  {"ACTIVARCOMORT2", "0"},
        // fields without an initial value start cleared
        {"CODUSER", "<none>"}, {"VALDIASVENC", "<none>"}, {"DIASVENCE", "<none>"}, {"AGREGARBAN", "<none>"},
        {"ZOMMRPTDEFAULT", "<none>"}, {"COTIZAENSOLOFACTURA", "<none>"}, {"CANAUTOMAT", "<none>"},
    };
    // The same 142 initial values must hold on the table, its twin and the second buffer, so a new
    // user primes alike through any of them.
    for (const char* label : {"SecUsuML", "SecUsuML_Tps", "ASECUSUML"}) {
        const auto& t = cat().get(label);
        EXPECT_EQ(t.initialValues.size(), 142u) << label;
        for (const auto& i : inits) {
            EXPECT_EQ(family_check::initialValue(t, i.field), i.value) << label << " " << i.field;
        }
    }
    // Each listed declaration's initial values must pass its own rules. KyNomCse has no initial
    // values, as checked at the end of this test.
    for (const char* label : {"SecUsuML", "SecUsuML_Tps", "ASECUSUML", "SecUsuNotify", "SecUsuBNotify",
                              "SecUsuDNotify", "KyNomSec", "JDCONUSU"}) {
        family_check::expectInitialValuesPassRules(cat().get(label));
    }
    EXPECT_EQ(family_check::initialValue(cat().get("KyNomSec"), "ACCTWIND"), "1");
    EXPECT_EQ(family_check::initialValue(cat().get("JDCONUSU"), "NIVELUSU"), "1");
    EXPECT_EQ(family_check::initialValue(cat().get("JDCONUSU_Tps"), "CONCILIACION"), "0");
    EXPECT_TRUE(cat().get("KyNomCse").initialValues.empty());
}

TEST(Security, Rules) {
    struct RuleCase {
        const char* table;
        const char* field;
        int number;
        RuleKind kind;
        const char* list;
        double low, high;
        const char* text;
        const char* shown;
    };
    // Both notify tables share this exact field text, so it is held once and used by both cases.
    const char* const porMasMenos = "Por mas o por menos de 0,No valida, 1 Por mas de, 2 Por menos de";
    // List texts enclose each allowed value as ]value[. For example, "]1[]2[" allows only 1 and 2,
    // and ranges give inclusive low and high bounds.
    const RuleCase cases[] = {
        {"SecUsuML", "PVPCARGACLIRAP", 123, RuleKind::List, "]0[]1[]2[]3[", 0, 0,
         "Precio por defecto cliente carga rapida", "'Libre','Precio 1','Precio 2','Precio 3'"},
        {"SecUsuML", "ACCIONPRESUPUESTO", 154, RuleKind::List, "]0[]1[]2[", 0, 0,
         "Accion al facturar Presupuesto o cotización (0, Preguntar, 1 Eliminar, 2, Retener)",
         "'Preguntar','Eliminar (consumir) siempre','Retener siempre'"},
        {"SecUsuML", "ZOMMRPTDEFAULT", 174, RuleKind::Range, "", 1, 400, "Zoom por defecto en los reportes",
         "1 .. 400"},
        {"SecUsuML", "PUBLICOPRIV", 202, RuleKind::List, "]Basico[]Intermedio[]Especialista[", 0, 0,
         "Detalle (Basico, Intermedio, Especialista)", "'Basico','Intermedio','Especialista'"},
        {"SecUsuML", "VERHISTORIAS", 203, RuleKind::List, "]0[]1[", 0, 0, "Ver historias (0 Todas, 1 especialidad)",
         "'Todas','Especialidad'"},
        {"SecUsuML", "TIPODECITA", 206, RuleKind::List, "]1[]2[", 0, 0, "Tipo de cita 1 citas1, 2 citas 2",
         "'Citas 1','Citas 2'"},
        {"SecUsuBNotify", "POR_MAS_MENOS", 4, RuleKind::List, "]0[]1[]2[", 0, 0, porMasMenos,
         "'No valida','Por mas de','Por menos de'"},
        {"SecUsuDNotify", "POR_MAS_MENOS", 5, RuleKind::List, "]0[]1[]2[", 0, 0, porMasMenos,
         "'No valida','Por mas de','Por menos de'"},
        {"JDCONUSU", "NIVELUSU", 4, RuleKind::Range, "", 1, 9, "Nivel de Acceso a Cuentas", "1 .. 9"},
    };
    for (const auto& c : cases) {
        // Every rule is checked on the table and on its twin, named by the "_Tps" suffix, so both
        // declarations must carry identical rules.
        for (const std::string& label : {std::string(c.table), std::string(c.table) + "_Tps"}) {
            SCOPED_TRACE(label + ":" + c.field);
            const auto& t = cat().get(label);
            ASSERT_EQ(t.fieldNumber(c.field), c.number);
            const auto* r = t.ruleFor(c.number);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->kind, c.kind);
            // Only the parameters of the rule's own kind are compared: the list text for lists and
            // the bounds for ranges.
            if (c.kind == RuleKind::List) {
                EXPECT_EQ(r->listText, c.list);
            }
            if (c.kind == RuleKind::Range) {
                EXPECT_EQ(r->low, c.low);
                EXPECT_EQ(r->high, c.high);
            }
            EXPECT_EQ(r->fieldText, c.text);
            EXPECT_EQ(r->shown, c.shown);
        }
    }
    // SecUsuML has six rules, the same six listed in the cases above, so a rule added without a
    // case here fails.
    EXPECT_EQ(cat().get("SecUsuML").rules.size(), 6u);
    // the list compares exactly: the detail level in lower case is not in it
    EXPECT_EQ(cat().get("SecUsuML").ruleFor(202)->listText.find("]basico["), std::string::npos);
    for (const char* label : {"SecUsuNotify", "KyNomSec", "KyNomCse"}) {
        EXPECT_TRUE(cat().get(label).rules.empty()) << label;
    }
}

TEST(Security, DeletingAUserOrRecipientDeletesTheSubscriptions) {
    struct Link {
        const char* parent;
        const char* child;
        const char* childKey;
        const char* field;
        RelMode update, del;
    };
    const Link links[] = {
        {"SecUsuML", "SecUsuDNotify", "KEYSECD01", "CODUSER", RelMode::None, RelMode::Cascade},
        {"SecUsuNotify", "SecUsuDNotify", "KEYSECD01", "CODUSER", RelMode::None, RelMode::Cascade},
        {"KyNomSec", "KyNomCse", "KEYCSE01", "CODUSER", RelMode::Cascade, RelMode::Cascade},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(std::string(l.parent) + " -> " + l.child);
        const auto& p = cat().get(l.parent);
        // Each parent has exactly one relation, keyed on the child's key, with one link that uses
        // the same field name on both sides. The update mode decides whether a changed code is
        // carried: only KyNomSec cascades updates.
        ASSERT_EQ(p.relations.size(), 1u);
        const auto& r = p.relations[0];
        EXPECT_TRUE(r.keyed);
        EXPECT_EQ(r.other, l.child);
        EXPECT_EQ(r.otherKey, l.childKey);
        EXPECT_EQ(r.update, l.update);
        EXPECT_EQ(r.del, l.del);
        ASSERT_EQ(r.links.size(), 1u);
        EXPECT_EQ(r.links[0].first, l.field);
        EXPECT_EQ(r.links[0].second, l.field);
    }
    // The subscriptions table holds unkeyed relations back to both parents, the recipient first
    // and then the user.
    const auto& secd = cat().get("SecUsuDNotify");
    ASSERT_EQ(secd.relations.size(), 2u);
    EXPECT_EQ(secd.relations[0].other, "SecUsuNotify");
    EXPECT_EQ(secd.relations[1].other, "SecUsuML");
    EXPECT_FALSE(secd.relations[0].keyed || secd.relations[1].keyed);
    const auto& cse = cat().get("KyNomCse");
    ASSERT_EQ(cse.relations.size(), 1u);
    EXPECT_EQ(cse.relations[0].other, "KyNomSec");
    EXPECT_TRUE(cat().get("SecUsuBNotify").relations.empty());
    EXPECT_TRUE(cat().get("JDCONUSU").relations.empty());
}

class UsersRulesAtWork : public family_check::ThreadTablesTest {};

TEST_F(UsersRulesAtWork, ANewUserIsPrimedWithItsRightsAndDetailLevel) {
    // The probe primes a new SecUsuML record and returns 0 on success; the record buffer then
    // shows the primed values.
    family_check::RuleProbe probe("SecUsuML");
    ASSERT_EQ(probe.prime(), 0);
    auto& SEC = data::record(SecUsuML);
    EXPECT_EQ(SEC.TIPODECITA.get(), 1);
    EXPECT_EQ(SEC.ACTCLIENTE.get(), 1);
    EXPECT_EQ(SEC.ACTDEPOSITOCOM.get(), 1);
    EXPECT_EQ(SEC.ACCEUSU.get(), 0);
    EXPECT_EQ(SEC.PUBLICOPRIV.str(), "Basico");
    // Fields with no initial value start cleared: an empty code and password, and a zero day
    // count.
    EXPECT_TRUE(SEC.CODUSER.empty());
    EXPECT_TRUE(SEC.CLAVE.empty());
    EXPECT_EQ(SEC.VALDIASVENC.get(), 0);
    // Whatever each rule field primes to must pass that field's own rule. This includes the two
    // fields whose initial values are not listed in the test above.
    for (const char* field : {"PVPCARGACLIRAP", "ACCIONPRESUPUESTO", "PUBLICOPRIV", "VERHISTORIAS", "TIPODECITA"}) {
        EXPECT_EQ(probe.validate(field), 0) << field;
    }
}

TEST_F(UsersRulesAtWork, RulesOnTheUsersTableItsTwinAndItsSecondBuffer) {
    for (const char* label : {"SecUsuML", "SecUsuML_Tps", "ASECUSUML"}) {
        SCOPED_TRACE(label);
        family_check::RuleProbe sec(label);
        // check returns 0 for a value inside the rule and 5 for one outside. Range bounds are
        // inclusive: 0 and 401 are refused, while 1 and 400 pass.
        EXPECT_EQ(sec.check("ZOMMRPTDEFAULT", "0"), 5);
        EXPECT_EQ(sec.check("ZOMMRPTDEFAULT", "401"), 5);
        EXPECT_EQ(sec.check("ZOMMRPTDEFAULT", "1"), 0);
        EXPECT_EQ(sec.check("ZOMMRPTDEFAULT", "400"), 0);
        EXPECT_EQ(sec.check("PUBLICOPRIV", "Basico"), 0);
        // The list comparison is case-sensitive, so only "Basico" with its capital passes.
        EXPECT_EQ(sec.check("PUBLICOPRIV", "basico"), 5);
        EXPECT_EQ(sec.check("PUBLICOPRIV", "Especialista"), 0);
        EXPECT_EQ(sec.check("TIPODECITA", "0"), 5);
        EXPECT_EQ(sec.check("TIPODECITA", "2"), 0);
        EXPECT_EQ(sec.check("VERHISTORIAS", "0"), 0);
        EXPECT_EQ(sec.check("PVPCARGACLIRAP", "4"), 5);
        EXPECT_EQ(sec.check("ACCIONPRESUPUESTO", "2"), 0);
    }
    for (const char* label : {"JDCONUSU", "JDCONUSU_Tps"}) {
        family_check::RuleProbe pwd(label);
        // NIVELUSU accepts 1 through 9 inclusive, so 8 and 9 pass while 0 and 10 are refused, on
        // the table and its twin alike.
        EXPECT_EQ(pwd.check("NIVELUSU", "9"), 0) << label;
        EXPECT_EQ(pwd.check("NIVELUSU", "8"), 0) << label;
        EXPECT_EQ(pwd.check("NIVELUSU", "10"), 5) << label;
        EXPECT_EQ(pwd.check("NIVELUSU", "0"), 5) << label;
    }
    for (const char* label : {"SecUsuBNotify", "SecUsuDNotify"}) {
        family_check::RuleProbe n(label);
        // The list ]0[]1[]2[ allows 2 but refuses 3 on both notify tables.
        EXPECT_EQ(n.check("POR_MAS_MENOS", "2"), 0) << label;
        EXPECT_EQ(n.check("POR_MAS_MENOS", "3"), 5) << label;
    }
}

class SecurityWrites : public dicttest::SqliteTables {
protected:
    // Each helper primes the record before setting its fields, so untouched fields take their
    // initial values, and the insert must return 0.
    void addUser(const char* code) {
        data::Access(SecUsuML).PrimeRecord();
        auto& SEC = data::record(SecUsuML);
        SEC.CODUSER = code;
        SEC.DESCRIP = std::string("Usuario ") + code;
        // This field has no initial value and primes to 0, which lies outside its 1..400 rule, so
        // a value inside the range is set. The value 130 is read back from the copy made in a
        // later test.
        SEC.ZOMMRPTDEFAULT = 130;
        ASSERT_EQ(data::Access(SecUsuML).Insert(), 0) << code;
    }
    void addRecipient(const char* code) {
        data::Access(SecUsuNotify).PrimeRecord();
        data::record(SecUsuNotify).CODUSER = code;
        ASSERT_EQ(data::Access(SecUsuNotify).Insert(), 0) << code;
    }
    void subscribe(const char* code, int event) {
        data::Access(SecUsuDNotify).PrimeRecord();
        auto& SECD = data::record(SecUsuDNotify);
        SECD.CODUSER = code;
        SECD.TIPOMODULO = "VENTAS";
        SECD.NROSUSCRIPCION = event;
        ASSERT_EQ(data::Access(SecUsuDNotify).Insert(), 0) << code << " " << event;
    }
    // Counts a user's subscriptions by scanning every row in order 0 and comparing the code
    // exactly, not through a key. The comparison result adds 1 for each match.
    long long subscriptionsOf(const char* code) {
        long long n = 0;
        auto& fm = data::Access(SecUsuDNotify);
        fm.SetOrder(0);
        while (fm.Next() == 0) n += data::record(SecUsuDNotify).CODUSER.str() == code;
        return n;
    }
};

// Every table must write a record and read it back through the shared helper, and no message may
// be shown while doing so.
TEST_F(SecurityWrites, EveryTableIsCreatedWrittenAndReadBack) {
    for (const char* label : {"SecUsuML", "SecUsuNotify", "SecUsuBNotify", "SecUsuDNotify", "KyNomSec", "KyNomCse",
                              "JDCONUSU"}) {
        family_check::expectRoundTrip(label);
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(SecurityWrites, AUserAddedThroughTheSecondBufferIsARowOfTheUsersTable) {
    addUser("ANA");
    // FetchQuiet looks the user up by the code left in the record by addUser, loading ANA's full
    // row into the users buffer.
    ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0);
    auto& SEC = data::record(SecUsuML);
    auto& ASEC = data::record(ASECUSUML);
    static_assert(sizeof ASEC == sizeof SEC);
    // The whole ANA row is copied into the second buffer. Only the code and description are then
    // changed, so the new row keeps ANA's other values, such as the zoom of 130.
    std::memcpy(static_cast<void*>(&ASEC), &SEC, sizeof SEC);
    ASEC.CODUSER = "BETO";
    ASEC.DESCRIP = "Copia de ANA";
    ASSERT_EQ(data::Access(ASECUSUML).Insert(), 0);

    SEC.CODUSER = "beto";  // the user code is found regardless of case
    // Fetching through the users table by "beto" finds the row stored as "BETO" through the second
    // buffer, because the primary key ignores case.
    ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0);
    EXPECT_EQ(SEC.DESCRIP.str(), "Copia de ANA");
    EXPECT_EQ(SEC.ZOMMRPTDEFAULT.get(), 130);
    EXPECT_EQ(data::file(SecUsuML).records(), 2);
    // the same code again is a duplicate whichever buffer adds it
    ASEC.CODUSER = "ANA";
    // Re-adding "ANA" through the second buffer returns 5, because both buffers write the same
    // table under the same primary key.
    EXPECT_EQ(data::Access(ASECUSUML).InsertQuiet(), 5);
}

TEST_F(SecurityWrites, DeletingAUserDeletesOnlyThatUsersSubscriptions) {
    addUser("ANA");
    addUser("BETO");
    addRecipient("ANA");
    subscribe("ANA", 1);
    subscribe("ANA", 2);
    subscribe("BETO", 1);
    data::record(SecUsuML).CODUSER = "ANA";
    ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0);
    // Deleting ANA cascades only to rows linked by ANA's code: ANA's two subscriptions go, while
    // BETO's one subscription and the recipient row stay.
    ASSERT_EQ(data::Relate(SecUsuML).Delete(false), 0);
    EXPECT_EQ(subscriptionsOf("ANA"), 0);
    EXPECT_EQ(subscriptionsOf("BETO"), 1);
    EXPECT_EQ(data::file(SecUsuNotify).records(), 1);  // the recipient stays

    // deleting a recipient deletes the same subscriptions
    subscribe("ANA", 3);
    data::record(SecUsuNotify).CODUSER = "ANA";
    ASSERT_EQ(data::Access(SecUsuNotify).FetchQuiet("KEYSECN01"), 0);
    ASSERT_EQ(data::Relate(SecUsuNotify).Delete(false), 0);
    EXPECT_EQ(subscriptionsOf("ANA"), 0);
    EXPECT_EQ(subscriptionsOf("BETO"), 1);
}

// Three payroll rows, CODTIP 1 to 3, are stored under KAVP. Changing the parent's code to NUEVO
// must rewrite all three, and deleting the parent must then remove all three.
TEST_F(SecurityWrites, ChangingAPayrollUserCodeCarriesToItsRows) {
    auto& SEC1 = data::record(KyNomSec);
    data::Access(KyNomSec).PrimeRecord();
    SEC1.CODUSER = "KAVP";
    SEC1.DESCRIP = "USUARIO DE PRUEBA";
    ASSERT_EQ(data::Access(KyNomSec).Insert(), 0);
    auto& CSE = data::record(KyNomCse);
    for (int tip = 1; tip <= 3; ++tip) {
        data::Access(KyNomCse).PrimeRecord();
        CSE.CODUSER = "KAVP";
        CSE.CODTIP = tip;
        ASSERT_EQ(data::Access(KyNomCse).Insert(), 0);
    }
    // FetchQuiet finds the row by the key value held in the record, so the code is set before the
    // look-up.
    SEC1.CODUSER = "KAVP";
    ASSERT_EQ(data::Access(KyNomSec).FetchQuiet("KEYSEC01"), 0);
    // The new code is placed in the fetched buffer, and Update writes it, cascading the change to
    // each KyNomCse row.
    SEC1.CODUSER = "NUEVO";
    ASSERT_EQ(data::Relate(KyNomSec).Update(), 0);
    auto& fm = data::Access(KyNomCse);
    fm.SetOrder(0);
    int rows = 0;
    while (fm.Next() == 0) {
        EXPECT_EQ(CSE.CODUSER.str(), "NUEVO");
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    // With the update cascaded, deleting the parent finds all three rows under the new code and
    // removes them, leaving KyNomCse empty.
    ASSERT_EQ(data::Relate(KyNomSec).Delete(false), 0);
    EXPECT_EQ(data::file(KyNomCse).records(), 0);
}

}  // namespace
