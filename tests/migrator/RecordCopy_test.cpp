// The copy of one legacy record into its SQL record: block copies, field-by-field copies by name and
// type, the widened exchange factor, guarded code fields, cleared buffers and hashed passwords.
#include "migrator/RecordCopy.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dictionary/Families.h"
#include "dictionary/Security.h"
#include "migrator/PasswordHash.h"

// Small layouts standing for a legacy table and its SQL twin.
#define MINI_FIELDS(F) F(CSTRING, CODIGO, 6) F(STRING, FECHORA, 20) F(LONG, FECHA) F(REAL, FACTOR) \
    F(DECIMAL, MONTO, 17, 2) F(BYTE, TIPO)
TEL_RECORD(MiniSql, MINI_FIELDS)
TEL_RECORD(MiniTps, MINI_FIELDS)
TEL_LAYOUT(MiniSql, MINI_FIELDS)
TEL_LAYOUT(MiniTps, MINI_FIELDS)

// The SQL side has one field more than the legacy side, so the copy cannot be a block copy.
#define WIDE_FIELDS(F) MINI_FIELDS(F) F(CSTRING, EXTRA, 10)
TEL_RECORD(WideSql, WIDE_FIELDS)
TEL_LAYOUT(WideSql, WIDE_FIELDS)

#define MONEDA_SQL(F) F(CSTRING, CODIGO, 16) F(DECIMAL, FACTORCAMBIO, 17, 2)
#define MONEDA_TPS(F) F(CSTRING, CODIGO, 16) F(DECIMAL, FACTORCAMBIO, 7, 2)
TEL_RECORD(MonedaSql, MONEDA_SQL)
TEL_RECORD(MonedaTps, MONEDA_TPS)
TEL_LAYOUT(MonedaSql, MONEDA_SQL)
TEL_LAYOUT(MonedaTps, MONEDA_TPS)

#define PARAM_FIELDS(F) F(LONG, CONTROL) F(BYTE, REDONDEO) F(BYTE, PVPMENOR) F(BYTE, PRECIOVENTAD) F(BYTE, OTRO)
TEL_RECORD(ParamSql, PARAM_FIELDS)
TEL_LAYOUT(ParamSql, PARAM_FIELDS)

#define DOCU_FIELDS(F) F(CSTRING, CONTROL, 20) F(BYTE, COMISV) F(BYTE, COMISC) F(BYTE, FUNCION1) F(BYTE, FUNCION2) \
    F(BYTE, FUNCIONTAR) F(BYTE, FUNCIONINSTRU1) F(BYTE, FUNCIONINSTRU2) F(BYTE, TIPOREGIMEN)
TEL_RECORD(DocuSql, DOCU_FIELDS)
TEL_LAYOUT(DocuSql, DOCU_FIELDS)

#define USERS_TPS(F) F(CSTRING, CODUSER, 11) F(CSTRING, DESCRIP, 61) F(CSTRING, CLAVE, 11) \
    F(CSTRING, CLAVEANTERIOR, 9) F(CSTRING, ACCRES, 61) F(BYTE, ACCADMYUX)
#define USERS_SQL(F) F(CSTRING, CODUSER, 11) F(CSTRING, DESCRIP, 61) F(STRING, CLAVE, 128) \
    F(STRING, CLAVEANTERIOR, 128) F(STRING, ACCRES, 128) F(BYTE, ACCADMYUX)
TEL_RECORD(UsersSql, USERS_SQL)
TEL_RECORD(UsersTps, USERS_TPS)
TEL_LAYOUT(UsersSql, USERS_SQL)
TEL_LAYOUT(UsersTps, USERS_TPS)

namespace trevaldo {
namespace {

template <typename Rec>
data::TableDecl declare(const char* label, const char* prefix, std::vector<data::FieldDecl> fields) {
    data::TableDecl d;
    d.label = label;
    d.prefix = prefix;
    d.fields = std::move(fields);
    std::vector<std::string> problems;
    d.recordSize = data::finishLayout(d.fields, sizeof(Rec), problems, label);
    EXPECT_TRUE(problems.empty()) << label;
    return d;
}

const CopyStep& stepOf(std::string_view procedure) {
    const CopyStep* s = findStep(procedure);
    EXPECT_NE(s, nullptr) << procedure;
    return *s;
}

template <typename Rec>
Rec garbage() {
    Rec r;
    std::memset(static_cast<void*>(&r), 0xAB, sizeof r);
    return r;
}

bool copy(const RecordCopy& c, const void* from, void* to) {
    std::string reason;
    const bool ok = c.apply(static_cast<const unsigned char*>(from), static_cast<unsigned char*>(to), reason);
    EXPECT_TRUE(ok) << reason;
    return ok;
}

TEST(RecordCopy, SameLayoutsMakeABlockCopyOfEveryByte) {
    const auto sql = declare<MiniSql_Record>("MiniSql", "MIN", MiniSql_layout());
    const auto tps = declare<MiniTps_Record>("MiniTps", "MIN1", MiniTps_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("Vendedores_Tps"));
    EXPECT_TRUE(c.isBlockCopy());
    EXPECT_TRUE(c.problems().empty());
    MiniTps_Record from = garbage<MiniTps_Record>();
    from.CODIGO = "AB";
    from.FECHA = -5;
    MiniSql_Record to{};
    copy(c, &from, &to);
    EXPECT_EQ(std::memcmp(&from, &to, sizeof to), 0);
}

TEST(RecordCopy, FieldByFieldCopiesEveryFieldByNameAndType) {
    const auto sql = declare<MiniSql_Record>("MiniSql", "MIN", MiniSql_layout());
    const auto tps = declare<MiniTps_Record>("MiniTps", "MIN1", MiniTps_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("Zonas_Tps"));
    EXPECT_FALSE(c.isBlockCopy());
    EXPECT_TRUE(c.problems().empty());

    MiniTps_Record from = garbage<MiniTps_Record>();
    from.CODIGO.setRaw("AB  ");  // trailing blanks inside a CSTRING arrive unchanged
    from.FECHORA.setRaw("20230105 10:11:12   ");
    from.FECHA = -73967;
    from.FACTOR = 0.1;
    from.MONTO = *core::Decimal::parse("-123456789012345.67");
    from.TIPO = 255;
    MiniSql_Record to = garbage<MiniSql_Record>();
    copy(c, &from, &to);
    EXPECT_EQ(std::string(to.CODIGO.bytes, 6), std::string("AB  \0\0", 6));
    EXPECT_EQ(std::string(to.FECHORA.bytes, 20), "20230105 10:11:12   ");
    EXPECT_EQ(to.FECHA.get(), -73967);
    EXPECT_EQ(to.FACTOR.get(), 0.1);
    EXPECT_EQ(to.MONTO.get(), *core::Decimal::parse("-123456789012345.67"));
    EXPECT_EQ(to.TIPO.get(), 255);

    // A CSTRING filled to its width less one arrives whole; an empty one arrives empty.
    from.CODIGO.setRaw("ABCDE");
    copy(c, &from, &to);
    EXPECT_EQ(to.CODIGO.raw(), "ABCDE");
    from.CODIGO.setRaw("");
    copy(c, &from, &to);
    EXPECT_EQ(std::string(to.CODIGO.bytes, 6), std::string(6, '\0'));
}

TEST(RecordCopy, SqlRecordIsClearedSoNothingLeaksFromTheRecordBefore) {
    const auto sql = declare<WideSql_Record>("WideSql", "WID", WideSql_layout());
    const auto tps = declare<MiniTps_Record>("MiniTps", "MIN1", MiniTps_layout());
    // A block copy is asked for, but the layouts differ: the copy pairs the fields by name.
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("Vendedores_Tps"));
    EXPECT_FALSE(c.isBlockCopy());
    ASSERT_EQ(c.problems().size(), 1u);
    EXPECT_NE(c.problems()[0].find("WID:EXTRA"), std::string::npos);

    MiniTps_Record from{};
    from.CODIGO = "X";
    from.FECHORA = "";
    WideSql_Record to = garbage<WideSql_Record>();
    to.EXTRA = "anterior";
    copy(c, &from, &to);
    EXPECT_EQ(std::string(to.EXTRA.bytes, 10), std::string(10, '\0'));
    EXPECT_EQ(std::string(to.FECHORA.bytes, 20), std::string(20, ' '));
    EXPECT_EQ(to.CODIGO.raw(), "X");
}

TEST(RecordCopy, ExchangeFactorWidensWithItsValueAndPlaces) {
    const auto sql = declare<MonedaSql_Record>("MonedaSql", "TMO", MonedaSql_layout());
    const auto tps = declare<MonedaTps_Record>("MonedaTps", "TMO1", MonedaTps_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("TiposMoneda_Tps"));
    EXPECT_TRUE(c.problems().empty());
    for (const char* v : {"99999.99", "-99999.99", "0", "-12.5", "0.01"}) {
        MonedaTps_Record from{};
        from.CODIGO = "USD";
        from.FACTORCAMBIO = *core::Decimal::parse(v);
        MonedaSql_Record to = garbage<MonedaSql_Record>();
        copy(c, &from, &to);
        EXPECT_EQ(to.FACTORCAMBIO.get(), *core::Decimal::parse(v)) << v;
        EXPECT_EQ(to.CODIGO.raw(), "USD");
    }
}

TEST(RecordCopy, NarrowerDecimalThatCannotHoldTheValueRefusesTheRecord) {
    const auto sql = declare<MonedaTps_Record>("MonedaTps", "TMO1", MonedaTps_layout());
    const auto tps = declare<MonedaSql_Record>("MonedaSql", "TMO", MonedaSql_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("TiposMoneda_Tps"));
    MonedaSql_Record from{};
    from.FACTORCAMBIO = *core::Decimal::parse("123456.00");
    MonedaTps_Record to{};
    std::string reason;
    EXPECT_FALSE(c.apply(reinterpret_cast<const unsigned char*>(&from), reinterpret_cast<unsigned char*>(&to), reason));
    EXPECT_NE(reason.find("123456"), std::string::npos);
    EXPECT_NE(reason.find("TMO1:FACTORCAMBIO"), std::string::npos);
}

struct GuardCase {
    const char* field;
    int legacy, stored;
};

TEST(RecordCopy, CompanyParameterGuardsReplaceCodesOutsideTheirSet) {
    const auto sql = declare<ParamSql_Record>("ParamSql", "PAR", ParamSql_layout());
    const auto tps = declare<ParamSql_Record>("ParamTps", "PAR1", ParamSql_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("ParameML_Tps"));
    EXPECT_TRUE(c.problems().empty());
    const GuardCase cases[] = {
        {"REDONDEO", 2, 2}, {"REDONDEO", 7, 0},     {"REDONDEO", 255, 0},    {"PVPMENOR", 3, 3},
        {"PVPMENOR", 0, 1}, {"PRECIOVENTAD", 0, 1}, {"PRECIOVENTAD", 4, 1}, {"PRECIOVENTAD", 2, 2},
    };
    for (const GuardCase& g : cases) {
        ParamSql_Record from{};
        from.REDONDEO = 1;
        from.PVPMENOR = 2;
        from.PRECIOVENTAD = 3;
        from.OTRO = 200;  // unguarded codes are copied whatever they are
        const auto& f = sql.field(sql.fieldNumber(g.field));
        reinterpret_cast<unsigned char*>(&from)[f.offset] = static_cast<unsigned char>(g.legacy);
        ParamSql_Record to{};
        copy(c, &from, &to);
        EXPECT_EQ(reinterpret_cast<unsigned char*>(&to)[f.offset], g.stored) << g.field << " " << g.legacy;
        EXPECT_EQ(to.OTRO.get(), 200);
    }
}

TEST(RecordCopy, DocumentHeaderGuardsReplaceCodesOutsideTheirSet) {
    const auto sql = declare<DocuSql_Record>("DocuSql", "CPD", DocuSql_layout());
    const auto tps = declare<DocuSql_Record>("DocuTps", "CPD1", DocuSql_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("CpdocuML_Tps"));
    EXPECT_TRUE(c.problems().empty());
    const GuardCase cases[] = {
        {"COMISV", 1, 1},         {"COMISV", 2, 0},         {"COMISC", 9, 0},         {"FUNCIONTAR", 4, 4},
        {"FUNCIONTAR", 5, 0},     {"FUNCION1", 4, 0},       {"FUNCION2", 3, 3},       {"FUNCIONINSTRU1", 4, 4},
        {"FUNCIONINSTRU2", 5, 0}, {"TIPOREGIMEN", 3, 0},    {"TIPOREGIMEN", 2, 2},
    };
    for (const GuardCase& g : cases) {
        DocuSql_Record from{};
        from.CONTROL = "0000001";
        const auto& f = sql.field(sql.fieldNumber(g.field));
        reinterpret_cast<unsigned char*>(&from)[f.offset] = static_cast<unsigned char>(g.legacy);
        DocuSql_Record to{};
        copy(c, &from, &to);
        EXPECT_EQ(reinterpret_cast<unsigned char*>(&to)[f.offset], g.stored) << g.field << " " << g.legacy;
        EXPECT_EQ(to.CONTROL.raw(), "0000001");
    }
}

TEST(RecordCopy, UserPasswordsArriveHashedAndBlankOnesStayBlank) {
    const auto sql = declare<UsersSql_Record>("UsersSql", "SEC", UsersSql_layout());
    const auto tps = declare<UsersTps_Record>("UsersTps", "SEC2", UsersTps_layout());
    const RecordCopy c = RecordCopy::build(tps, sql, stepOf("SecUsuML_Tps"));
    EXPECT_FALSE(c.isBlockCopy());
    EXPECT_TRUE(c.problems().empty());

    UsersTps_Record from{};
    from.CODUSER = "ADMIN";
    from.DESCRIP = "Administrador";
    from.CLAVE = "clave1 ";
    from.CLAVEANTERIOR = "";
    from.ACCRES = "Caracas";
    from.ACCADMYUX = 1;
    UsersSql_Record to{};
    copy(c, &from, &to);
    EXPECT_EQ(to.CODUSER.raw(), "ADMIN");
    EXPECT_EQ(to.DESCRIP.raw(), "Administrador");
    EXPECT_EQ(to.ACCADMYUX.get(), 1);
    // Never the clear text; the hash answers to the password as the sign-in compares it.
    EXPECT_LE(to.CLAVE.raw().size(), PasswordHashLength);
    EXPECT_EQ(to.CLAVE.raw().rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(to.CLAVE.raw().find("clave1"), std::string_view::npos);
    EXPECT_TRUE(passwordMatches("CLAVE1", to.CLAVE.raw()));
    EXPECT_TRUE(passwordMatches("clave1", to.CLAVE.raw()));
    EXPECT_FALSE(passwordMatches("clave2", to.CLAVE.raw()));
    EXPECT_TRUE(passwordMatches("CARACAS", to.ACCRES.raw()));
    EXPECT_TRUE(to.CLAVEANTERIOR.empty());
    EXPECT_FALSE(passwordMatches("", to.CLAVEANTERIOR.raw()));
}

// The demonstration user of a legacy installation that still holds the published password, or the
// published answer to its secret question, arrives as a new installation's seeded user: its
// password has run out with no deferral left (so the first sign-in sets one of the user's own),
// it expires every 90 days once changed, and it has no secret question or answer. Any other user,
// and the demonstration user with a password and answer of its own, arrive as they were.
TEST(RecordCopy, TheDemonstrationUserStillHoldingWhatIsPublishedArrivesExpiredWithoutAQuestion) {
    dict::installCatalogue();
    const RecordCopy c = RecordCopy::build(SecUsuML_Tps.decl(), SecUsuML.decl(), stepOf("SecUsuML_Tps"));
    EXPECT_TRUE(c.problems().empty());
    struct Case {
        const char* code;
        const char* clave;
        const char* answer;
        bool published;
    };
    const std::vector<Case> cases = {
        {"KAVP", "KAVP", "Caracas", true},
        {"kavp", "kavp ", "", true},
        {"KAVP", "Propia7", "KAVP", true},
        {"KAVP", "Propia7", "kavp  ", true},
        {"KAVP", "Propia7", "Caracas", false},
        {"ANA", "KAVP", "KAVP", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + "/" + k.clave + "/" + k.answer);
        SecUsuML_Tps_Record from{};
        from.CODUSER = k.code;
        from.CLAVE = k.clave;
        from.ACCPRE = "Ciudad natal";
        from.ACCRES = k.answer;
        from.VENCE = 0;
        from.DIASVENCE = 30;
        from.FECCLAVE = 80000;
        from.CONTADORVENCE = 1;
        from.ACCADMYUX = 1;
        SecUsuML_Record to{};
        copy(c, &from, &to);
        EXPECT_EQ(c.publishedSecrets(reinterpret_cast<const unsigned char*>(&from)).any(), k.published);
        // the password stays the legacy one: the user signs in with it once, to set another
        EXPECT_TRUE(passwordMatches(k.clave, to.CLAVE.raw()));
        EXPECT_EQ(to.ACCADMYUX.get(), 1);
        if (k.published) {
            EXPECT_EQ(to.VENCE.get(), 1);
            EXPECT_EQ(to.CONTADORVENCE.get(), 5);
            EXPECT_EQ(to.FECCLAVE.get(), 0);
            EXPECT_EQ(to.DIASVENCE.get(), 90);
            EXPECT_TRUE(to.ACCPRE.empty());
            EXPECT_TRUE(to.ACCRES.empty());
        } else {
            EXPECT_EQ(to.VENCE.get(), 0);
            EXPECT_EQ(to.CONTADORVENCE.get(), 1);
            EXPECT_EQ(to.FECCLAVE.get(), 80000);
            EXPECT_EQ(to.DIASVENCE.get(), 30);
            EXPECT_EQ(to.ACCPRE.str(), "Ciudad natal");
            if (*k.answer) {
                EXPECT_TRUE(passwordMatches(k.answer, to.ACCRES.raw()));
            }
        }
    }
}

}  // namespace
}  // namespace trevaldo
