// Tables of the configuration family: the company parameters, the fiscal-printer settings and
// types, the electronic-invoice settings, number ranges and document links, the report menus and
// the one-field table, each with its TopSpeed twin (same layout, keys, initial values and rules).
#include "dictionary/Configuration.h"

#include <cstdio>
#include <string>

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(ParameML, PARAMEML_FIELDS)
TEL_LAYOUT(ParameML_Tps, PARAMEML_FIELDS)
TEL_LAYOUT(ConfigFiscal, CONFIGFISCAL_FIELDS)
TEL_LAYOUT(ConfigFiscal_Tps, CONFIGFISCAL_FIELDS)
TEL_LAYOUT(TiposImpresora, TIPOSIMPRESORA_FIELDS)
TEL_LAYOUT(TiposImpresora_Tps, TIPOSIMPRESORA_FIELDS)
TEL_LAYOUT(ConfigFactElec, CONFIGFACTELEC_FIELDS)
TEL_LAYOUT(ConfigFactElec_Tps, CONFIGFACTELEC_FIELDS)
TEL_LAYOUT(FECorrel, FECORREL_FIELDS)
TEL_LAYOUT(FECorrel_Tps, FECORREL_FIELDS)
TEL_LAYOUT(FEDocsRel, FEDOCSREL_FIELDS)
TEL_LAYOUT(FEDocsRel_Tps, FEDOCSREL_FIELDS)
TEL_LAYOUT(TlMenRpt, TLMENRPT_FIELDS)
TEL_LAYOUT(TlMenRpt_Tps, TLMENRPT_FIELDS)
TEL_LAYOUT(TlMenRptVostrel, TLMENRPT_FIELDS)
TEL_LAYOUT(TlMenRptVostrel_Tps, TLMENRPT_FIELDS)
TEL_LAYOUT(TlMenRptNerquil, TLMENRPT_FIELDS)
TEL_LAYOUT(TlMenRptNerquil_Tps, TLMENRPT_FIELDS)
TEL_LAYOUT(OneRecord, ONERECORD_FIELDS)
TEL_LAYOUT(OneRecord_Tps, ONERECORD_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Configuration";

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Row 1 is the company. The quantity mask starts as "@n-12.2" (two decimals), the value the frame
// and the portal's seed write, so that a primed row passes its own list rule when it is saved.
void declareParameML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ParameML, "PAR");
    t.sql("CFPARAME");
    t.key("KEYPAR01").name("Keypar01").primary().nocase().opt().on({"CONTROL"}).desc("Por Control");

    t.init("IMPVENTAS", 0LL).init("IMPCOMPRAS", 0LL).init("ACTPRECIO1", 0LL).init("ACTPRECIO2", 0LL)
        .init("ACTPRECIO3", 0LL).init("CODPROAU", 0LL).init("OBSERVACION", 0LL).init("REDONDEO", 0LL)
        .init("USACONTABILIDAD", 1).init("USACXCGEN", 1).init("USACXPGEN", 1).init("USAINVPER", 1)
        .init("USACAJA", 1).init("CAT1", 1).init("CAT2", 0LL).init("CAT3", 0LL).init("CAT4", 0LL).init("CAT5", 0LL)
        .init("USANE", 0LL).init("ACTIMP2", 0LL).init("ACTIMP3", 0LL).init("PVPMENOR", 1).init("CONTRIFORMAL", 0LL)
        .init("MASKDECCANT", "@n-12.2").init("OPEROBLIGA", 0LL).init("USACAMPOSADD", 0LL)
        .init("NOMBRETABLAADIC", "Vehiculos").init("NOMCAMPTEX01", "Texto 1").init("NOMCAMPTEX02", "Texto 2")
        .init("NOMCAMPTEX03", "Texto 3").init("NOMCAMPTEX04", "Texto 4").init("NOMCAMPTEX05", "Texto 5")
        .init("NOMCAMPFEC01", "Fecha 1").init("NOMCAMPFEC02", "Fecha 2").init("NOMCAMPNUM01", "Numero 1")
        .init("NOMCAMPNUM02", "Numero 2").init("VERCAMPTEXTADD02", 0LL).init("VERCAMPTEXTADD03", 0LL)
        .init("VERCAMPTEXTADD04", 0LL).init("VERCAMPTEXTADD05", 0LL).init("VERCAMPFECADD01", 0LL)
        .init("VERCAMPFECADD02", 0LL).init("VERCAMPNUMADD01", 0LL).init("VERCAMPNUMADD02", 0LL)
        .init("ACTIVIDADAUTOMOTRIZ", 0LL).init("VERCAMPTEXTADD06", 0LL).init("MULTIPLICA_DIVIDE", "*")
        .init("ACT_MSN", 0LL).init("MSN_VENTAS_MENOS_COSTO", 0LL).init("MSN_VENTAS_MENOS_MINIMO", 0LL)
        .init("MSN_CHE_MONTO_MAX", 0LL).init("MSN_CHE_MONTO", 0LL).init("MSN_RES_VENTAS", 0LL)
        .init("PREFIJO_MOVIL1", "414").init("PREFIJO_MOVIL2", "414").init("APLICAESTADPROD", 0LL)
        .init("SEGENEROESTD", 0LL).init("VALMAS1", 0LL).init("VALGRA1", 0LL).init("LEER_CAN_PRE_EN", "Codigo")
        .init("POS_INICIAL_CODREF", 0LL).init("LARGO_CODREF", 0LL).init("POS_INICIAL_MEDIDA", 0LL)
        .init("LARGO_MEDIDA", 0LL).init("ACTIVARVIREOINSPECTOR", 0LL).init("FACXREGIMEN", 0LL)
        .init("NROINIFAC2", 0LL).init("VALMAS2", 0LL).init("CODPROALE", 0LL).init("VALMAS3", 0LL).init("VALMAS4", 0LL)
        .init("TIPOVENCMTO", 0LL).init("ACTIVARCUMPLE", 0LL).init("INSCRIPCIONVENCE", 0LL)
        .init("INSCRIPCIONVENCETIPO", 0LL).init("INSCRIPCIONFECHADIAS", 0LL);

    // Rules, in field order.
    t.list("PVPMENOR", {"1", "2", "3"}, "Precio Menor", "'1','2','3'");
    t.list("RECONVERSION", {"0", "1", "2", "3"}, "0 Normal, 1 Fase 1, 2 Fase 2, 3 Fase 3",
           "'Normal','Fase I','Fase II','Fase III'");
    t.list("MASKDECCANT", {"@n-12", "@n-12.1", "@n-12.2", "@n-12.3"}, "Mascara para decimales en cantidad",
           "'Sin decimales','Un decimal','Dos decimales','Tres decimales'");
    for (int i = 1; i <= 10; ++i) {
        t.range("DESAMP" + twoDigits(i), 2, 80, "Longitud de línea " + twoDigits(i), "2 .. 80");
    }
    // The observation lengths show their own field label; the fifth observation takes one more.
    for (int i = 1; i <= 10; ++i) {
        const bool fifth = i == 5;
        t.range("LNGOBS" + twoDigits(i), 1, fifth ? 61 : 60, "", fifth ? "1 .. 61" : "1 .. 60");
    }
    t.list("MULTIPLICA_DIVIDE", {"*", "/"}, "Multiplica o divide", "'Multiplica','Divide'");
    t.list("TIPOVENCMTO", {"0", "1", "2"},
           "Tipo Vencimiento 0 Dia Fijo segun inscripcion, 1 Segun fecha de pago, 2 Dia fijo",
           "'Vencimiento en dia fijo','Vencimiento segun dia pago','Dia fijo'");
    t.list("INSCRIPCIONVENCETIPO", {"0", "1", "2"},
           "Tipo de vencimiento de inscripcion 0 dia y mes fijo, 1 dias inactivo, 2 al año de la inscripcion",
           "'Dia y mes fijo del cada año(ddmm)','Dias inactivo (sin cancelar)','Al año de la inscripcion'");

    DECLARE_TWIN(t, ParameML_Tps, "PAR1", "CFPARAME.TPS");
}

void declareConfigFiscal(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ConfigFiscal, "CFI");
    t.sql("CFFISCAL");
    t.key("KEYCFI01").primary().nocase().opt().on({"CODIGO"}).desc("Por Código unico");
    t.init("IMPRIMECODPRODU", 0LL).init("DOSLINEASDESCRIP", 0LL).init("IMPRESIONFACTURAS", 0LL).init("USACAJON", 0LL);
    DECLARE_TWIN(t, ConfigFiscal_Tps, "CFI1", nullptr);
}

// The model number is case-sensitive and unique; names, countries and makers may repeat.
void declareTiposImpresora(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TiposImpresora, "TIMP");
    t.sql("TIPIMPFIS");
    t.key("KEYTIMP01").primary().opt().on({"MODELOIMPFISCAL"}).desc("Por Modelo");
    t.key("KEYTIMP02").dup().nocase().opt().on({"NOMBREIMPFISCAL"}).desc("Por Descripxion");
    t.key("KEYTIMP03").dup().nocase().opt().on({"PAISIMPFISCAL"}).desc("Por Pais");
    t.key("KEYTIMP04").dup().nocase().opt().on({"FABRICANTE"}).desc("Por Fabricante");
    DECLARE_TWIN(t, TiposImpresora_Tps, "TIMP1", "TIPIMPFIS.TPS");
}

// One setting per country; its number ranges follow neither a change nor a deletion.
void declareConfigFactElec(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ConfigFactElec, "CFEL");
    t.sql("CFFELEC");
    t.key("KEYCFEL01").primary().nocase().opt().on({"CODIGO"}).desc("Por Código unico");
    t.key("KEYCFE02").nocase().on({"CODPAIS"}).desc("Por CodigoPais");
    t.parentOf("FECorrel", "KEYFEC01", {{"CODPAIS", "CODPAIS"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, ConfigFactElec_Tps, "CFEL1", nullptr);
}

// The key is case-sensitive: "s" and "S" in the test mode are different ranges.
void declareFECorrel(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, FECorrel, "FEC");
    t.sql("CFFECorrel");
    t.key("KEYFEC01").primary().opt().on({"CODPAIS", "TIPOFAC", "MODOPRUEBA"}).desc("PK");
    t.childOf("ConfigFactElec");
    DECLARE_TWIN(t, FECorrel_Tps, "FEC1", nullptr);
}

void declareFEDocsRel(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, FEDocsRel, "FED");
    t.sql("FEDOCSREL");
    t.key("KEYFED01").primary().opt().on({"CONTROL"}).desc("Clave doble");
    t.key("KEYFED02").opt().on({"FEDOC", "CONTROL"}).desc("Clave por FEDoc");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, FEDocsRel_Tps, "FED1", nullptr);
}

// The report menus of the three editions: the same layout, key and initial value under their own
// prefixes. An entry with a blank short report name opens a group.
void reportMenu(data::TableBuilder& t, const char* sqlName) {
    t.sql(sqlName);
    t.key("KEYRPT01").primary().nocase().opt().on({"NIVELMENURPT", "NIVELPROCEDIMIENTORPT", "MENPROC"})
        .desc("Por Nivel - Menu o Procemiento");
    t.init("POSICION", 0LL);
}

void declareTlMenRpt(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TlMenRpt, "RPT");
    reportMenu(t, "CFMENURE");
    DECLARE_TWIN(t, TlMenRpt_Tps, "RPT3", "CFMENURE.TPS");
}

void declareTlMenRptVostrel(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TlMenRptVostrel, "RPT1");
    reportMenu(t, "CFMENUMP");
    DECLARE_TWIN(t, TlMenRptVostrel_Tps, "RPT11", "CFMENUMP.TPS");
}

void declareTlMenRptNerquil(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TlMenRptNerquil, "RPT2");
    reportMenu(t, "CFMENUSM");
    DECLARE_TWIN(t, TlMenRptNerquil_Tps, "RPT21", "CFMENUSM.TPS");
}

void declareOneRecord(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, OneRecord, "ONE");
    t.sql("ONERECORD");
    DECLARE_TWIN(t, OneRecord_Tps, "ONE1", nullptr);
}

}  // namespace

void registerConfiguration(data::Catalogue& c) {
    declareParameML(c);
    declareConfigFiscal(c);
    declareTiposImpresora(c);
    declareConfigFactElec(c);
    declareFECorrel(c);
    declareFEDocsRel(c);
    declareTlMenRpt(c);
    declareTlMenRptVostrel(c);
    declareTlMenRptNerquil(c);
    declareOneRecord(c);
}

}  // namespace dict
