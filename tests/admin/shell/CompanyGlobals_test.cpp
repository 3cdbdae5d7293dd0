// The company globals: every field of company row 1 gets a value of its own, and each session
// global is checked against the field the business rules name for it, through the frame's
// opening. The pairs come from the rules, not from the program's copy.
#include <functional>
#include <set>

#include "ShellFixture.h"
#include "admin/shell/MainFrame.h"
#include "tests/support/DistinctValues.h"

using common::DCT;
using common::GLO;

namespace {

using CompanyGlobalsTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

template <typename T>
std::string val(T v) requires std::is_integral_v<T> {
    return std::to_string(static_cast<long long>(v));
}
std::string val(const core::Decimal& v) { return v.toString(); }
template <unsigned N>
std::string val(const data::CStr<N>& v) {
    return v.str();
}

struct Copy {
    const char* field;                    // the company row's field
    std::function<std::string()> global;  // the session global it reaches
};
#define COPY(field, global) Copy{field, [] { return val(global); }}

// The company row's copies into the session, in the order they are made.
const std::vector<Copy>& companyCopies() {
    static const std::vector<Copy> copies = {
        COPY("IDIMPUESTO", GLO.IDIMPUESTO),
        COPY("MONEDA", GLO.MONEDA),
        COPY("IMPVENTAS", GLO.IMPVENTAS),
        COPY("IMPCOMPRAS", GLO.IMPCOMPRAS),
        COPY("IMPPOR", GLO.IMPPOR),
        COPY("FPRECIO1", GLO.FPRECIO1),
        COPY("ACTPRECIO1", GLO.ACTPRECIO1),
        COPY("FPRECIO2", GLO.FPRECIO2),
        COPY("ACTPRECIO2", GLO.ACTPRECIO2),
        COPY("FPRECIO3", GLO.FPRECIO3),
        COPY("ACTPRECIO3", GLO.ACTPRECIO3),
        COPY("CODPROAU", GLO.CODPROAU),
        COPY("IDFISCAL", GLO.IDFISCAL),
        COPY("IDFISCAL2", GLO.IDFISCAL2),
        COPY("REDONDEO", GLO.REDONDEO),
        COPY("FECCIERRE", GLO.FECCIERRE),
        COPY("ACTIVARIVAREDUCIDO", DCT.ACTIVARIVAREDUCIDO),
        COPY("MONTOMAXDCTOIVA", DCT.BASEREDUCEIVA),
        COPY("MONTOMAXDCTOIVA2", DCT.BASEREDUCEIVA2),
        COPY("TITPRECIO1", GLO.TITPRECIO1),
        COPY("TITPRECIO2", GLO.TITPRECIO2),
        COPY("TITPRECIO3", GLO.TITPRECIO3),
        COPY("DIASVEN", GLO.DIASVEN),
        COPY("USACONTABILIDAD", DCT.USACONTABILIDAD),
        COPY("CAT1", DCT.CAT1),
        COPY("CAT2", DCT.CAT2),
        COPY("CAT3", DCT.CAT3),
        COPY("CAT4", DCT.CAT4),
        COPY("CAT5", DCT.CAT5),
        COPY("NOMCAT1", DCT.NOMCAT1),
        COPY("NOMCAT2", DCT.NOMCAT2),
        COPY("NOMCAT3", DCT.NOMCAT3),
        COPY("NOMCAT4", DCT.NOMCAT4),
        COPY("NOMCAT5", DCT.NOMCAT5),
        COPY("MONEDA", DCT.SIGNOMONEDA),
        COPY("CONESPECIAL", DCT.CONESPECIAL),
        COPY("PORRETIMP", DCT.PORRETIMP),
        COPY("PORRETIMPCLI", DCT.PORRETIMPCLI),
        COPY("IDIMPUESTO2", DCT.IDIMPUESTO2),
        COPY("IDIMPUESTO3", DCT.IDIMPUESTO3),
        COPY("IMPPOR2", DCT.IMPPOR2),
        COPY("IMPPOR3", DCT.IMPPOR3),
        COPY("ACTIMP2", DCT.ACTIMP2),
        COPY("ACTIMP3", DCT.ACTIMP3),
        COPY("NROAUTOSER", DCT.NROAUTOSER),
        COPY("ACT_MSN", DCT.ACT_MSN),
        COPY("MSN_VENTAS_MENOS_COSTO", DCT.MSN_VENTAS_MENOS_COSTO),
        COPY("MSN_VENTAS_MENOS_MINIMO", DCT.MSN_VENTAS_MENOS_MINIMO),
        COPY("MSN_CHE_MONTO_MAX", DCT.MSN_CHE_MONTO_MAX),
        COPY("MSN_CHE_MONTO", DCT.MSN_CHE_MONTO),
        COPY("MSN_RES_VENTAS", DCT.MSN_RES_VENTAS),
        COPY("PREFIJO_MOVIL1", DCT.PREFIJO_MOVIL1),
        COPY("NUMERO_MOVIL1", DCT.NUMERO_MOVIL1),
        COPY("PREFIJO_MOVIL2", DCT.PREFIJO_MOVIL2),
        COPY("NUMERO_MOVIL2", DCT.NUMERO_MOVIL2),
        COPY("USUARIO_SMS_EMP", DCT.USUARIO_SMS_EMP),
        COPY("CLAVE_SMS_EMP", DCT.CLAVE_SMS_EMP),
        COPY("APLICAESTADPROD", DCT.APLICAESTADPROD),
        COPY("FEC_PER_INI", DCT.FEC_PER_INI),
        COPY("FEC_PER_FIN", DCT.FEC_PER_FIN),
        COPY("ACTIVARVIREOINSPECTOR", DCT.ACTIVARVIREOINSPECTOR),
        COPY("HOSTNOTIFY", DCT.HOSTNOTIFY),
        COPY("PUERTONOTIFY", DCT.PUERTONOTIFY),
        COPY("FACXREGIMEN", DCT.FACXREGIMEN),
        COPY("NOMREGIMEN1", DCT.NOMREGIMEN1),
        COPY("NOMREGIMEN2", DCT.NOMREGIMEN2),
        COPY("RECONVERSION", DCT.RECONVERSION),
        COPY("FACTORCONVERSION", DCT.FACTORCONVERSION),
        COPY("NOMBREMONEDA", DCT.NOMBREMONEDA),
        COPY("PRECIOVENTAD", DCT.PRECIOVENTAD),
        COPY("USACAMPOSADD", GLO.USACAMPOSADD),
        COPY("NOMCAMPTEX01", GLO.NOMCAMPOTEXT1),
        COPY("NOMCAMPTEX02", GLO.NOMCAMPOTEXT2),
        COPY("NOMCAMPTEX03", GLO.NOMCAMPOTEXT3),
        COPY("NOMCAMPTEX04", GLO.NOMCAMPOTEXT4),
        COPY("NOMCAMPTEX05", GLO.NOMCAMPOTEXT5),
        COPY("NOMCAMPTEX06", GLO.NOMCAMPOTEXT6),
        COPY("NOMCAMPFEC01", GLO.NOMCAMPOFEC1),
        COPY("NOMCAMPFEC02", GLO.NOMCAMPOFEC2),
        COPY("NOMCAMPNUM01", GLO.NOMCAMPONUM1),
        COPY("NOMCAMPNUM02", GLO.NOMCAMPONUM2),
        COPY("VERCAMPTEXTADD02", GLO.VERCAMPOADTXT2),
        COPY("VERCAMPTEXTADD03", GLO.VERCAMPOADTXT3),
        COPY("VERCAMPTEXTADD04", GLO.VERCAMPOADTXT4),
        COPY("VERCAMPTEXTADD05", GLO.VERCAMPOADTXT5),
        COPY("VERCAMPTEXTADD06", GLO.VERCAMPOADTXT6),
        COPY("VERCAMPFECADD01", GLO.VERCAMPOADFEC1),
        COPY("VERCAMPFECADD02", GLO.VERCAMPOADFEC2),
        COPY("VERCAMPNUMADD01", GLO.VERCAMPOADNUM1),
        COPY("VERCAMPNUMADD02", GLO.VERCAMPOADNUM2),
        COPY("NOMBRETABLAADIC", GLO.NOMBRETABLAADIC),
        COPY("LNGOBS01", GLO.LONOBS01),
        COPY("LNGOBS02", GLO.LONOBS02),
        COPY("LNGOBS03", GLO.LONOBS03),
        COPY("LNGOBS04", GLO.LONOBS04),
        COPY("LNGOBS05", GLO.LONOBS05),
        COPY("LNGOBS06", GLO.LONOBS06),
        COPY("LNGOBS07", GLO.LONOBS07),
        COPY("LNGOBS08", GLO.LONOBS08),
        COPY("LNGOBS09", GLO.LONOBS09),
        COPY("LNGOBS10", GLO.LONOBS10),
        COPY("MULTIPLICA_DIVIDE", DCT.MULTIPLICA_DIVIDE),
        COPY("NOMDETDIR1", DCT.NOMDETDIR1),
        COPY("NOMDETDIR2", DCT.NOMDETDIR2),
        COPY("NOMDETDIR3", DCT.NOMDETDIR3),
        // at the end of the opening
        COPY("USAOPERACIONES", DCT.USAOPERACIONES),
        COPY("OPEROBLIGA", DCT.OPERACOBLIGA),
    };
    return copies;
}
#undef COPY

}  // namespace

TEST_F(CompanyGlobalsTest, EachGlobalTakesItsOwnFieldOfCompanyRowOne) {
    ParameML_Record stored{};
    seedCompany([&stored](ParameML_Record& PAR) {
        testsupport::fillDistinct(ParameML.decl(), reinterpret_cast<unsigned char*>(&PAR), 0, {"CONTROL"});
        PAR.ACTIVARVIREOINSPECTOR = 0;  // no notification session
        stored = PAR;
    });
    addUser("ADMIN", "clave1");
    screen.closeWindow();
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    ASSERT_EQ(GLO.CODUSER.str(), "ADMIN");

    const data::TableDecl& d = ParameML.decl();
    const auto* rec = reinterpret_cast<const unsigned char*>(&stored);
    std::set<std::string> values;
    for (const auto& c : companyCopies()) {
        const int n = d.fieldNumber(c.field);
        ASSERT_NE(n, 0) << "no field " << c.field;
        const data::FieldDecl& f = d.field(n);
        const std::string field = f.type == data::FieldType::Decimal ? data::fieldDecimal(f, rec).toString()
                                                                     : core::toUtf8(data::fieldText(f, rec));
        if (std::string(c.field) != "MONEDA") {
            EXPECT_TRUE(values.insert(field).second) << c.field << " shares its value";
        }
        EXPECT_EQ(c.global(), field) << "the global of PAR:" << c.field;
    }
    EXPECT_EQ(DCT.FACTORCAMBIO.toString(), "1") << "the exchange factor starts at 1";
}
