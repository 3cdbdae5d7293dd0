// The session rights: every field the rights copy gets a value no other field has, and each
// session global is checked against the field the business rules name for it. The pairs come
// from the rules (the users-table field and the global), not from the program's copy.
#include <functional>
#include <set>

#include "ShellFixture.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/Session.h"
#include "tests/support/DistinctValues.h"

using common::DCT;
using common::GLO;

namespace {

using SessionRightsTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// Each global type is turned into the same text form expectCopied reads from the record.
// std::to_string promotes a byte to int, so 7 gives "7", not a character.
std::string val(std::uint8_t v) { return std::to_string(v); }
std::string val(std::int32_t v) { return std::to_string(v); }
// toString matches how expectCopied formats a Decimal field, so the two texts can be compared as
// they are.
std::string val(const core::Decimal& v) { return v.toString(); }
template <unsigned N>
std::string val(const data::CStr<N>& v) {
    return v.str();
}

// The global is read through a function, so each check sees its value at that moment and not when
// the table was built.
struct Copy {
    const char* field;                  // the users-table field
    std::function<std::string()> global;  // the session global it reaches
};
// The macro wraps the global in a lambda with no captures, so DCT or GLO is read again on every
// call. The field and the global need not share a name, as with ACTUALIZACAJA and DCT.USACAJA.
#define COPY(field, global) Copy{field, [] { return val(global); }}

// The rights and defaults the session copies, in the order they are copied.
const std::vector<Copy>& sessionCopies() {
    // The table is built once, on first use. The size check in the first test keeps a row from
    // being dropped unnoticed.
    static const std::vector<Copy> copies = {
        COPY("ACTCLIENTE", DCT.ACTCLIENTE),
        COPY("VALCLIENTE", DCT.VALCLIENTE),
        COPY("CREACLIENTE", DCT.CREACLIENTE),
        COPY("VERESTA", DCT.VERESTA),
        COPY("VERPRODUCTO", DCT.VERPRODUCTO),
        COPY("REIMPRIMEULT", DCT.REIMPRIMEULT),
        COPY("ACTVENDEDOR", DCT.ACTVENDEDOR),
        COPY("VALVENDEDOR", DCT.VALVENDEDOR),
        COPY("ACTDEPOSITO", DCT.ACTDEPOSITO),
        COPY("VALDEPOSITO", DCT.VALDEPOSITO),
        COPY("ACTPRECIO", DCT.ACTPRECIO),
        COPY("VALPRECIO", DCT.VALPRECIO),
        COPY("ACTDESCTOPAR", DCT.ACTDESCTOPAR),
        COPY("ACTAMPLIAR", DCT.ACTAMPLIAR),
        COPY("ACTEXISTENCIAS", DCT.ACTEXISTENCIAS),
        COPY("ACTDESCTOGLOBAL", DCT.ACTDESCTOGLOBAL),
        COPY("ACTCREDITO", DCT.ACTCREDITO),
        COPY("VALDIASVENC", DCT.VALDIASVENC),
        COPY("ACTESPERA", DCT.ACTESPERA),
        COPY("ACTFACEXI", DCT.ACTFACEXI),
        COPY("ACTIMPFAC", DCT.ACTIMPFAC),
        COPY("MODIFPRECIOS", DCT.MODIFPRECIOS),
        COPY("MODIFCOSTOS", DCT.MODIFCOSTOS),
        COPY("MODIFEXIS", DCT.MODIFEXIS),
        COPY("PRECIONE", DCT.PRECIONE),
        COPY("ACTFACCXC", DCT.ACTFACCXC),
        COPY("ACTNDCXC", DCT.ACTNDCXC),
        COPY("ACTNCCXC", DCT.ACTNCCXC),
        COPY("ACTADECXC", DCT.ACTADECXC),
        COPY("ACTPAGCXC", DCT.ACTPAGCXC),
        COPY("ACTGIRCXC", DCT.ACTGIRCXC),
        COPY("ACTIMPCXC", DCT.ACTIMPCXC),
        COPY("ACTFACCXP", DCT.ACTFACCXP),
        COPY("ACTNDCXP", DCT.ACTNDCXP),
        COPY("ACTNCCXP", DCT.ACTNCCXP),
        COPY("ACTADECXP", DCT.ACTADECXP),
        COPY("ACTPAGCXP", DCT.ACTPAGCXP),
        COPY("ACTGIRCXP", DCT.ACTGIRCXP),
        COPY("ACTIMPCXP", DCT.ACTIMPCXP),
        COPY("DEVVENSINFAC", DCT.DEVVENSINFAC),
        COPY("DEVVENMAS", DCT.DEVVENMAS),
        COPY("DEVCOMSINFAC", DCT.DEVCOMSINFAC),
        COPY("DEVCOMMAS", DCT.DEVCOMMAS),
        COPY("GIRFAC", DCT.GIRFAC),
        COPY("MUESTRATIPS", DCT.MUESTRATIPS),
        COPY("ADVEXISTENCIAS", DCT.ADVEXISTENCIAS),
        COPY("MUESTRARESUMEN", DCT.MUESTRARESUMEN),
        COPY("VERPRECIOSCONIVA", DCT.VERPRECIOSCONIVA),
        COPY("CAMBIARPRECIO", DCT.CAMBIARPRECIO),
        COPY("CAMBIARDEPOSITO", DCT.CAMBIARDEPOSITO),
        COPY("MAXMIN", DCT.MAXMIN),
        COPY("DETALLEINFO", DCT.DETALLEINFO),
        COPY("ACTDEPOSITOCOM", DCT.ACTDEPOSITOCOM),
        COPY("VALDEPOSITOCOM", DCT.VALDEPOSITOCOM),
        COPY("AGREGARBAN", DCT.AGREGARBAN),
        COPY("MODIFICARBAN", DCT.MODIFICARBAN),
        COPY("ELIMINARBAN", DCT.ELIMINARBAN),
        COPY("ANULARBAN", DCT.ANULARBAN),
        COPY("PREGUNTARTOTAL", DCT.PREGUNTARTOTAL),
        COPY("BUSQUEDAS", DCT.BUSQUEDAS),
        COPY("ACCTWIND", DCT.ACCTWIND),
        COPY("VALCOBRADOR", DCT.VALCOBRADOR),
        COPY("ACCCAJA", DCT.ACCCAJA),
        COPY("ELIMINACAJA", DCT.ELIMINACAJA),
        COPY("GENERADEP", DCT.GENERADEP),
        COPY("FACPRE", DCT.FACPRE),
        COPY("FACPED", DCT.FACPED),
        COPY("FACESP", DCT.FACESP),
        COPY("FACNE", DCT.FACNE),
        COPY("FACFAC", DCT.FACFAC),
        COPY("FACINFO", DCT.FACINFO),
        COPY("FACADD", DCT.FACADD),
        COPY("FACPUT", DCT.FACPUT),
        COPY("FACDEL", DCT.FACDEL),
        COPY("PRODEL", DCT.PRODEL),
        COPY("ACTIVARTELEFONOS", DCT.ACTIVARTELEFONOS),
        COPY("CARGACLIRAP", DCT.CARGACLIRAP),
        COPY("PVPCARGACLIRAP", DCT.PVPCARGACLIRAP),
        COPY("ACTUALIZACAJA", DCT.USACAJA),
        COPY("OBSERVACIONFAC", GLO.OBSERVACION),
        COPY("VALNIVEL1", DCT.VALNIVEL1),
        COPY("VALNIVEL2", DCT.VALNIVEL2),
        COPY("VALNIVEL3", DCT.VALNIVEL3),
        COPY("CANMAXITEM", DCT.CANMAXITEM),
        COPY("PORMAXDESPAR", DCT.PORMAXDESPAR),
        COPY("PORMAXDESGLO", DCT.PORMAXDESGLO),
        COPY("MODIFDESCXC", DCT.MODIFDESCXC),
        COPY("MODIFDESCXP", DCT.MODIFDESCXP),
        COPY("INDICARVENDEDOR", DCT.INDICARVENDEDOR),
        COPY("ACTMOVCAJA", DCT.ACTMOVCAJA),
        COPY("ACTMOVCAJAFAC", DCT.ACTMOVCAJAFAC),
        COPY("VENTAMENOS", DCT.VENTAMENOS),
        COPY("VENPORDET", DCT.VENPORDET),
        COPY("TRANINVTRASLADOS", DCT.TRANINVTRASLADOS),
        COPY("TRANINVCAR", DCT.TRANINVCAR),
        COPY("TRANINVDES", DCT.TRANINVDES),
        COPY("TRANINVCAMBIOPVP", DCT.TRANINVCAMBIOPVP),
        COPY("TRANINVIMPCARDES", DCT.TRANINVIMPCARDES),
        COPY("ACTPVPIVA", DCT.ACTPVPIVA),
        COPY("VENTAMENOSPVP", DCT.VENTAMENOSPVP),
        COPY("ACCIONPRESUPUESTO", DCT.ACCIONPRESUPUESTO),
        COPY("MODIFFEC", DCT.MODIFFEC),
        COPY("ALLPVP", DCT.ALLPVP),
        COPY("ACC_TOTALCORTO_FAC", DCT.ACC_TOTALCORTO_FAC),
        COPY("ACC_SMS", DCT.ACC_SMS),
        COPY("RAP_COMPRAS", DCT.RAP_COMPRAS),
        COPY("RAP_VENTAS", DCT.RAP_VENTAS),
        COPY("AJU_VENTAS", DCT.AJU_VENTAS),
        COPY("NOMBRECAMPOSINO", DCT.NOMBRECAMPOSINO),
        COPY("NOMBRECAMPO1", DCT.NOMBRECAMPO1),
        COPY("NOMBRECAMPO2", DCT.NOMBRECAMPO2),
        COPY("ACTPVPIVACOM", DCT.ACTPVPIVACOM),
        COPY("ACTPOS800600", DCT.ACTPOS800600),
    };
    return copies;
}

// The working preferences the frame's rights copy after the session rights.
const std::vector<Copy>& preferenceCopies() {
    // Most of these reach GLO under a different name (CLIRAPPERCREDIT to CLIRAPPERCRED,
    // ZOMMRPTDEFAULT to DEFAULTZOOM), so the pairs must be written out by hand.
    static const std::vector<Copy> copies = {
        COPY("ESTADISENINFOPROD", GLO.ESTADISENINFOPROD),
        COPY("CLIRAPPERCREDIT", GLO.CLIRAPPERCRED),
        COPY("CLIRAPMTOCREDI", GLO.CLIRAPMTOCRED),
        COPY("CLIRAPDIASCRED", GLO.CLIRAPDIASCRED),
        COPY("CLIRAPCODZONA", GLO.CLIRAPCODZONA),
        COPY("CLIRAPTIPOCLIENT", GLO.CLIRAPTIPOCLIEN),
        COPY("ESTADISENINFOPRODCOMP", GLO.ESTADISENINFOPRODCOMP),
        COPY("USALECTORACODIGO", GLO.USALECTORACODIGO),
        COPY("USALECTORACODIGOCOMP", GLO.USALECTORACODIGOCOMP),
        COPY("ADVERTIRVENTAFACVENCIDAS", GLO.ADVERTIRVENTAFACVENCIDAS),
        COPY("PERMITEFACCONVENCIDAS", GLO.PERMITEFACCONVENCIDAS),
        COPY("USAOBSERVACOMPRAS", GLO.USAOBSERVACOMPRAS),
        COPY("ZOMMRPTDEFAULT", GLO.DEFAULTZOOM),
    };
    return copies;
}
#undef COPY

// Gives every field of a users record a value of its own (`round` gives another set).
void fillDistinct(SecUsuML_Record& SEC, int round, const std::set<std::string>& keep = {}) {
    // The record goes to the helper as raw bytes, laid out as the users table's declaration
    // describes. keep names the fields the caller has already set, as the frame test does for the
    // code, password and description.
    testsupport::fillDistinct(SecUsuML.decl(), reinterpret_cast<unsigned char*>(&SEC), round, keep);
}

// Each global of the table against its field in the record.
void expectCopied(const std::vector<Copy>& copies, const SecUsuML_Record& SEC) {
    // Fields are looked up by name through the table's declaration, so a table row names a field
    // by text and not by struct member.
    const data::TableDecl& d = SecUsuML.decl();
    const auto* rec = reinterpret_cast<const unsigned char*>(&SEC);
    std::set<std::string> seen;
    for (const Copy& c : copies) {
        // fieldNumber gives 0 for an unknown name, and the ASSERT ends this check at the first
        // misspelled field.
        const int n = d.fieldNumber(c.field);
        ASSERT_NE(n, 0) << "no field " << c.field;
        const data::FieldDecl& f = d.field(n);
        // Decimal fields are read as Decimal and printed with toString, like val; every other type
        // is read as text.
        const std::string field = f.type == data::FieldType::Decimal ? data::fieldDecimal(f, rec).toString()
                                                                     : data::fieldText(f, rec);
        // A field left empty or at zero proves nothing, since a global still at its reset value
        // would match it.
        EXPECT_FALSE(field.empty() || field == "0") << c.field << " was given no value of its own";
        // The type is joined to the text so that equal text in fields of different types is not a
        // clash. Two fields of the same type with equal text fail, because a copy from the wrong
        // one of them would pass.
        EXPECT_TRUE(seen.insert(field + "|" + std::to_string(static_cast<int>(f.type))).second)
            << c.field << " has the value of another field";
        // The global is read here, after the call under test, through the lambda built by COPY.
        EXPECT_EQ(c.global(), field) << "the global of SEC:" << c.field;
    }
}

}  // namespace

TEST_F(SessionRightsTest, EachGlobalTakesItsOwnFieldOfTheUsersRecordOnEveryCall) {
    ASSERT_EQ(sessionCopies().size(), 113u);
    data::Access(SecUsuML).Open();
    auto& SEC = data::record(SecUsuML);
    // Round 1 gives every field new values, so a global copied once and not refreshed keeps its
    // round-0 value and fails.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fillDistinct(SEC, round);
        // The record buffer is filled in memory and no row is stored, so the copy is expected to
        // come from the buffer as it stands.
        calvento::CargaAccesosUsuario();
        expectCopied(sessionCopies(), SEC);
    }
    data::Access(SecUsuML).Close();
}

// The user handed over by the portal: the session rights and the working preferences reach their
// globals through the frame's opening and its rights.
TEST_F(SessionRightsTest, TheFramesOpeningCopiesTheSessionRightsAndThePreferences) {
    seedCompany();
    // The values as written are kept here, so the comparison uses what the user row holds and not
    // whatever the shared record buffer holds after the frame's run.
    SecUsuML_Record stored{};
    addUser("ADMIN", "clave1", [&stored](SecUsuML_Record& SEC) {
        fillDistinct(SEC, 0, {"CODUSER", "CLAVE", "DESCRIP"});
        SEC.VENCE = 0;      // the password does not expire
        SEC.ACCADMYUX = 1;  // the right to the program (no session global holds it)
        stored = SEC;
    });
    // The close is queued before the frame runs, so RunMain_Administrativo returns once the frame
    // has opened and the checks can follow.
    screen.closeWindow();
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    // This confirms the handed-over user was signed in before the copies are compared; without it,
    // every mismatch below would point the wrong way.
    ASSERT_EQ(GLO.CODUSER.str(), "ADMIN");
    expectCopied(sessionCopies(), stored);
    expectCopied(preferenceCopies(), stored);
}
