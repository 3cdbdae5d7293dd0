// Tables of the security family: the suite's users with the second buffer over them, the three tables
// of the notification service, and the users tables that the payroll and accounting programs read.
// Each SQL table has its TopSpeed twin with the same keys, initial values and rules.
#include "dictionary/Security.h"

#include <utility>

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(SecUsuML, SECUSUML_FIELDS)
TEL_LAYOUT(SecUsuML_Tps, SECUSUML_TPS_FIELDS)
TEL_LAYOUT(ASECUSUML, SECUSUML_FIELDS)
TEL_LAYOUT(SecUsuNotify, SECUSUNOTIFY_FIELDS)
TEL_LAYOUT(SecUsuNotify_Tps, SECUSUNOTIFY_FIELDS)
TEL_LAYOUT(SecUsuBNotify, SECUSUBNOTIFY_FIELDS)
TEL_LAYOUT(SecUsuBNotify_Tps, SECUSUBNOTIFY_FIELDS)
TEL_LAYOUT(SecUsuDNotify, SECUSUDNOTIFY_FIELDS)
TEL_LAYOUT(SecUsuDNotify_Tps, SECUSUDNOTIFY_FIELDS)
TEL_LAYOUT(KyNomSec, KYNOMSEC_FIELDS)
TEL_LAYOUT(KyNomSec_Tps, KYNOMSEC_FIELDS)
TEL_LAYOUT(KyNomCse, KYNOMCSE_FIELDS)
TEL_LAYOUT(KyNomCse_Tps, KYNOMCSE_FIELDS)
TEL_LAYOUT(JDCONUSU, JDCONUSU_FIELDS)
TEL_LAYOUT(JDCONUSU_Tps, JDCONUSU_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Security";

// Initial values of a new user, in field order (rights and preferences are yes/no flags).
const std::pair<const char*, int> kNewUser[] = {
    {"ACCEUSU", 0}, {"ACCECON", 0}, {"ACCEFOR", 0}, {"ACCECIE", 0}, {"ACCGAVETA", 0}, {"SOLOFAC", 0},
    {"ACCARC", 0}, {"ACCFAC", 0}, {"ACCCXC", 0}, {"ACCCOM", 0}, {"ACCCXP", 0}, {"ACCBAN", 0}, {"ACCAJU", 0},
    {"ACTCLIENTE", 1}, {"CREACLIENTE", 1}, {"VERESTA", 1}, {"VERPRODUCTO", 1}, {"REIMPRIMEULT", 1},
    {"ACTVENDEDOR", 1}, {"ACTDEPOSITO", 1}, {"ACTPRECIO", 1}, {"VALPRECIO", 0}, {"ACTDESCTOPAR", 1},
    {"ACTAMPLIAR", 1}, {"ACTEXISTENCIAS", 1}, {"ACTDESCTOGLOBAL", 1}, {"ACTCREDITO", 1}, {"ACTDIASVENC", 1},
    {"ACTOBSERV", 1}, {"ACTESPERA", 1}, {"ACTPRECIOSER", 1}, {"ACTFACEXI", 1}, {"ACTFACCXC", 1},
    {"ACTNDCXC", 1}, {"ACTNCCXC", 1}, {"ACTADECXC", 1}, {"ACTPAGCXC", 1}, {"ACTGIRCXC", 1}, {"ACTIMPCXC", 1},
    {"ACTFACCXP", 1}, {"ACTNDCXP", 1}, {"ACTNCCXP", 1}, {"ACTADECXP", 1}, {"ACTPAGCXP", 1}, {"ACTGIRCXP", 1},
    {"ACTIMPCXP", 1}, {"ACTNEWPROD", 1}, {"ACTDEVVENTAS", 0}, {"ACTDEVCOMPRAS", 0}, {"ACCREPORTES", 0},
    {"VENCE", 0}, {"ACTIMPFAC", 1}, {"MODIFPRECIOS", 0}, {"MODIFCOSTOS", 0}, {"MODIFEXIS", 0}, {"PRECIONE", 1},
    {"GIRFAC", 1}, {"ACCTWIND", 1}, {"DEVVENSINFAC", 0}, {"DEVVENMAS", 0}, {"DEVCOMSINFAC", 0},
    {"DEVCOMMAS", 0}, {"ACCCONSULTAS", 0}, {"ACCCONSOLIDAR", 0}, {"MUESTRATIPS", 0}, {"ADVEXISTENCIAS", 0},
    {"MUESTRARESUMEN", 0}, {"VERPRECIOSCONIVA", 0}, {"CAMBIARPRECIO", 0}, {"CAMBIARDEPOSITO", 0},
    {"MAXMIN", 0}, {"DETALLEINFO", 0}, {"ACTDEPOSITOCOM", 1}, {"ACCCAJA", 0}, {"ELIMINACAJA", 0},
    {"GENERADEP", 0}, {"ACTIVARTELEFONOS", 0}, {"HCMACCCONFIGURAR", 0}, {"HCMACCCOMUNES", 0},
    {"HCMACCFACPLA", 0}, {"HCMACCCONTRATOS", 0}, {"HCMACCFACTURAR", 0}, {"HCMACCREPORTES", 0},
    {"HCMACCATENCIONES", 0}, {"HCMCARTAAVAL", 0}, {"SERCITAS", 0}, {"SERHISTORIAS", 0}, {"SERFACTURA", 0},
    {"SERPRESUP", 0}, {"SERDEVFAC", 0}, {"CARGACLIRAP", 0}, {"PVPCARGACLIRAP", 0}, {"ACTUALIZACAJA", 0},
    {"OBSERVACIONFAC", 0}, {"MODIFICAVCTOCXC", 0}, {"MODIFICAVCTOCXP", 0}, {"ACTMOVCAJA", 0},
    {"ACTMOVCAJAFAC", 0}, {"VENTAMENOS", 0}, {"VENPORDET", 0}, {"TRANINVTRASLADOS", 0}, {"TRANINVCAR", 0},
    {"TRANINVDES", 0}, {"TRANINVCAMBIOPVP", 0}, {"TRANINVIMPCARDES", 0}, {"FACPRESUPUESTO", 0},
    {"FACPEDIDOSCLIENTE", 0}, {"FACNECLI", 0}, {"FACFACTURACION", 0}, {"FACREIMPFAC", 0}, {"FACREIMPNE", 0},
    {"ACTPVPIVA", 0}, {"VENTAMENOSPVP", 0}, {"ACCIONPRESUPUESTO", 0}, {"MODIFFEC", 0}, {"VERCOSTOINFOVENT", 0},
    {"VERCIERREDIARIO", 0}, {"CAMBIAFECCIERRED", 0}, {"USALECTORACODIGO", 0}, {"CAMPOADDCLIOBLIGA", 0},
    {"ESTADISENINFOPROD", 0}, {"CLIRAPDIASCRED", 0}, {"RAP_COMPRAS", 0}, {"RAP_VENTAS", 0}, {"AJU_VENTAS", 0},
    {"VERHISTORIAS", 0}, {"ACCMODULOESPEC", 0}, {"TIPODECITA", 1}, {"ACCCONTAB", 0}, {"SITAFINUEVO", 0},
    {"SITAFIACTIVO", 0}, {"SITAFIINACTIVO", 0}, {"SITAFIEXO", 0}, {"MODIFICARPRXPAGO", 0}, {"DSCTOIVA", 0},
    {"ACCBANCOS", 0}, {"ACCPROVEEDORES", 0}, {"ACCCLIENTES", 0}, {"ACCPRODUCTOS", 0}, {"ACTIVARCOMORT1", 0},
    {"ACTIVARCOMORT2", 0},
};

void declareSecUsuML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SecUsuML, "SEC");
    t.sql("CFUSUARI");
    t.key("KEYSEC01").name("KeySec01").primary().nocase().opt().on({"CODUSER"}).desc("Por Usuario");
    t.key("KEYSEC02").name("KeySec02").dup().nocase().opt().on({"DESCRIP"}).desc("Por Descripción");
    for (const auto& [field, value] : kNewUser) t.init(field, static_cast<long long>(value));
    t.init("PUBLICOPRIV", "Basico");

    t.list("PVPCARGACLIRAP", {"0", "1", "2", "3"}, "Precio por defecto cliente carga rapida",
           "'Libre','Precio 1','Precio 2','Precio 3'");
    t.list("ACCIONPRESUPUESTO", {"0", "1", "2"},
           "Accion al facturar Presupuesto o cotización (0, Preguntar, 1 Eliminar, 2, Retener)",
           "'Preguntar','Eliminar (consumir) siempre','Retener siempre'");
    t.range("ZOMMRPTDEFAULT", 1, 400, "Zoom por defecto en los reportes", "1 .. 400");
    detailLevelRule(t, "Detalle (Basico, Intermedio, Especialista)");
    t.list("VERHISTORIAS", {"0", "1"}, "Ver historias (0 Todas, 1 especialidad)", "'Todas','Especialidad'");
    t.list("TIPODECITA", {"1", "2"}, "Tipo de cita 1 citas1, 2 citas 2", "'Citas 1','Citas 2'");

    // Deleting a user deletes the user's notification subscriptions.
    t.parentOf("SecUsuDNotify", "KEYSECD01", {{"CODUSER", "CODUSER"}}, RelMode::None, RelMode::Cascade);

    DECLARE_TWIN(t, SecUsuML_Tps, "SEC2", "CFUSUARI.TPS");

    // A second buffer over the same table: a row written through it is a user like any other, so it
    // carries the users table's keys, initial values and rules; it has no relations of its own.
    auto a = DECLARE_TABLE(kFamily, ASECUSUML, "ASEC");
    a.sql("CFUSUARI").aliasOf("SecUsuML");
    a.decl().keys = t.decl().keys;
    a.decl().initialValues = t.decl().initialValues;
    a.decl().rules = t.decl().rules;
}

void declareSecUsuNotify(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SecUsuNotify, "SECN");
    t.sql("CFUSUNOT");
    t.key("KEYSECN01").primary().nocase().opt().on({"CODUSER"}).desc("Por Usuario");
    t.key("KEYSECN02").dup().nocase().opt().on({"DESCRIP"}).desc("Por Nombre Usuario");
    t.init("MEDIA_SMS", 0LL).init("MEDIA_EMAIL", 0LL).init("MEDIA_IPHONE", 0LL);
    t.parentOf("SecUsuDNotify", "KEYSECD01", {{"CODUSER", "CODUSER"}}, RelMode::None, RelMode::Cascade);
    DECLARE_TWIN(t, SecUsuNotify_Tps, "SECN1", "CFUSUNOT.TPS");
}

void declareSecUsuBNotify(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SecUsuBNotify, "SECB");
    t.sql("CFUSUBAS");
    t.key("KEYSECB01").primary().nocase().opt().on({"TIPOMODULO", "NROSUSCRIPCION"}).desc("Por Modulo - Suscripcion");
    t.init("POR_MAS_MENOS", 0LL);
    t.list("POR_MAS_MENOS", {"0", "1", "2"}, "Por mas o por menos de 0,No valida, 1 Por mas de, 2 Por menos de",
           "'No valida','Por mas de','Por menos de'");
    DECLARE_TWIN(t, SecUsuBNotify_Tps, "SECB1", "CFUSUBAS.TPS");
}

void declareSecUsuDNotify(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SecUsuDNotify, "SECD");
    t.sql("CFUSUDET");
    t.key("KEYSECD01").primary().nocase().opt().on({"CODUSER", "TIPOMODULO", "NROSUSCRIPCION"}).desc("Por Usuario -");
    t.key("KEYSECD02").dup().nocase().opt().on({"TIPOMODULO", "NROSUSCRIPCION", "POR_MAS_MENOS"})
        .desc("Por modulo - sucripcion - masmenos");
    t.init("POR_MAS_MENOS", 0LL);
    t.list("POR_MAS_MENOS", {"0", "1", "2"}, "Por mas o por menos de 0,No valida, 1 Por mas de, 2 Por menos de",
           "'No valida','Por mas de','Por menos de'");
    t.childOf("SecUsuNotify");
    t.childOf("SecUsuML");
    DECLARE_TWIN(t, SecUsuDNotify_Tps, "SECD1", "CFUSUDET.TPS");
}

// Payroll users: changing a user's code carries over to its rows in KyNomCse; deleting the user
// deletes them.
void declareKyNomSec(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, KyNomSec, "SEC1");
    t.sql("TYNOMSEC");
    t.key("KEYSEC01").primary().nocase().on({"CODUSER"}).desc("Por Usuario");
    t.init("NIVEL", 0LL).init("ACCEUSU", 0LL).init("ACCEFOTO", 0LL).init("ACCEDISENIO", 0LL).init("ACCMANPRES", 0LL)
        .init("VENCE", 0LL).init("ACCTWIND", 1).init("BORRAPER", 0LL);
    t.parentOf("KyNomCse", "KEYCSE01", {{"CODUSER", "CODUSER"}}, RelMode::Cascade, RelMode::Cascade);
    DECLARE_TWIN(t, KyNomSec_Tps, "SEC11", nullptr);
}

void declareKyNomCse(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, KyNomCse, "CSE");
    t.sql("TYNOMCSE");
    t.key("KEYCSE01").primary().nocase().on({"CODUSER", "CODTIP"}).desc("Por Usuario");
    t.key("KEYCSE02").dup().nocase().on({"CODTIP", "CODUSER"}).desc("Por Tipo - Usuario");
    t.childOf("KyNomSec");
    DECLARE_TWIN(t, KyNomCse_Tps, "CSE1", nullptr);
}

// Accounting users; the portal writes level 9 for a user who may maintain users, else 8.
void declareJDCONUSU(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, JDCONUSU, "PWD");
    t.sql("JdConUsu01");
    t.key("KEYPWD01").primary().nocase().opt().on({"CODUSU"}).desc("Por Usuario");
    t.init("NIVELUSU", 1);
    for (const char* flag : {"CREACTAS", "CONTABILIZA", "REPCTAS", "REPCOMP", "REPANALI", "REPBALCOM", "REPBALGEN",
                             "REPGANPER", "REPOTROS", "PRESUPUESTO", "CONCILIACION", "VENCE"}) {
        t.init(flag, 0LL);
    }
    t.range("NIVELUSU", 1, 9, "Nivel de Acceso a Cuentas", "1 .. 9");
    DECLARE_TWIN(t, JDCONUSU_Tps, "PWD1", nullptr);
}

}  // namespace

void registerSecurity(data::Catalogue& c) {
    declareSecUsuML(c);
    declareSecUsuNotify(c);
    declareSecUsuBNotify(c);
    declareSecUsuDNotify(c);
    declareKyNomSec(c);
    declareKyNomCse(c);
    declareJDCONUSU(c);
}

}  // namespace dict
