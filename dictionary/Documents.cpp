// Tables of the documents: headers (CpdocuML, a hub of the catalogue's relations), lines, the serial
// numbers lines move, a line's extended description, a document's observations and auxiliary text,
// the daily-closing records and the last purchase and sale of each product, each with its twin.
#include "dictionary/Documents.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(CpdocuML, CPDOCUML_FIELDS)
TEL_LAYOUT(CpdocuML_Tps, CPDOCUML_FIELDS)
TEL_LAYOUT(DetMovML, DETMOVML_FIELDS)
TEL_LAYOUT(DetMovML_Tps, DETMOVML_FIELDS)
TEL_LAYOUT(DetSeriales, DETSERIALES_FIELDS)
TEL_LAYOUT(DetSeriales_Tps, DETSERIALES_FIELDS)
TEL_LAYOUT(Ampliada, AMPLIADA_FIELDS)
TEL_LAYOUT(Ampliada_TPS, AMPLIADA_FIELDS)
TEL_LAYOUT(Observaciones, OBSERVACIONES_FIELDS)
TEL_LAYOUT(Observaciones_Tps, OBSERVACIONES_FIELDS)
TEL_LAYOUT(CpdocuAux, CPDOCUAUX_FIELDS)
TEL_LAYOUT(CpdocuAux_Tps, CPDOCUAUX_FIELDS)
TEL_LAYOUT(CierreDiario, CIERREDIARIO_FIELDS)
TEL_LAYOUT(CierreDiario_Tps, CIERREDIARIO_FIELDS)
TEL_LAYOUT(MOVPROD, MOVPROD_FIELDS)
TEL_LAYOUT(MOVPROD_Tps, MOVPROD_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Documents";


// The payment instruments a document names: what each of the two other instruments is, and what the
// card instrument and the two other instruments work as.
constexpr const char* kFuncionShown = "'Tarjeta','Cheque','Deposito','Otros'";
constexpr const char* kFuncionaComoShown = "'T. Crédito','Cheque','Deposito','T. Débito','Otros'";

// Document headers: one row per document, identified by its control number; its record type and
// code name the customer or supplier.
void declareCpdocuML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, CpdocuML, "CPD");
    t.sql("DCHEADER");
    key(t, "KEYCPD01").name("Keycpd01").primary().on({"CONTROL"}).desc("Por Control");
    key(t, "KEYCPD02").name("Keycpd02").dup().on({"TIPREG", "CODIGO", "CONTROLDOC", "CONTROL", "FECEMIS"})
        .desc("Por Tipo Reg. - Codigo  -  Controldoc -  Control - Fec.Emis.");
    key(t, "KEYCPD03").name("Keycpd03").on({"TIPREG", "CODIGO", "TIPTRAN", "NUMREF", "NUMDOC", "CONTROL"})
        .desc("Por Tip Reg - Codigo - Tip tran - Nro. Ref - Nro Doc - Control");
    key(t, "KEYCPD04").name("Keycpd04").dup().on({"MARCA", "TIPREG", "CODIGO", "NUMREF"})
        .desc("Por Macado - Tip.Reg. - Codigo - Numref");
    key(t, "KEYCPD05").name("Keycpd05").dup().on({"CODVEN", "CODIGO"}).desc("Por Vendedor - Codigo");
    key(t, "KEYCPD06").name("Keycpd06").dup().on({"TIPREG", "CONTROL"}).desc("Por Tipreg - Control");
    key(t, "KEYCPD07").name("Keycpd07").dup().on({"CONTROLCH", "CONTROL"}).desc("Por ControlCH - Control");
    key(t, "KEYCPD08").name("Keycpd08").dup().on({"FECEMIS", "TIPTRAN", "TIPREG"})
        .desc("Por Fecha Emis - Tipo Tran - Tipo Reg");
    key(t, "KEYCPD09").name("Keycpd09").dup().on({"TIPTRAN", "TIPREG", "FECEMIS"})
        .desc("Por TipTran -  Tip Reg - Fecha Emis");
    key(t, "KEY10").name("Key10").dup().on({"MARCARE", "NUMREF"}).desc("MarcaRe - Numref");
    key(t, "KEYCPD11").name("KeyCpd11").dup().on({"CONTROLDOC", "CONTROL"}).desc("Por Controdoc - Control");
    key(t, "KEYCPD12").name("KeyCpd12").dup().on({"TIPREG", "TIPTRAN", "NUMREF"}).desc("Por Tipreg - Tiptran - Numref");
    key(t, "KEYCPD13").name("KeyCpd13").dup().on({"NROCONTRATO", "TIPTRAN"}).desc("Por Contrato TORVA - TipTran");
    key(t, "KEYCPD14").name("KeyCpd14").dup().on({"CENTROCOSTO", "FECEMIS"}).desc("Por CC - Fecha");
    key(t, "KEYCPD15").name("KeyCpd15").dup().on({"CODIGO"}).desc("Por Codigo Cli. Prov.");
    key(t, "KEYCPD16").name("KeyCpd16").dup().on({"OPERACIONES"}).desc("Por Clasificador de documento");
    key(t, "KEYCPD17").name("KeyCpd17").dup().on({"IDTABLAADICIONAL"}).desc("Por identificador de campo adicional");
    key(t, "KEYCPD18").name("KeyCpd18").dup().on({"TIPREG", "CODIGO", "TIPTRAN", "DEVUELTA"})
        .desc("Por Facturas pendientes");
    key(t, "KEYCPD19").name("KeyCpd19").dup().on({"TIPODOC", "FECEMIS", "TIPTRAN", "DEVUELTA", "NUMREF", "CODIGO"})
        .desc("Para devoluciones");
    key(t, "KEYCPD20").dup().on({"TIPREG", "FECEMIS", "CONTROL"}).desc("Por TipReg - Fecha - Control");

    for (const char* f : {"MARCA", "TIPODOC", "COMISV", "COMISC", "ACTBANCO", "MARCARE", "GIROS", "DEVUELTA",
                          "OTRAPLAZA", "AFECTALIBRO", "COMORETIMP", "TIPOREGIMEN"}) {
        t.init(f, 0LL);
    }

    t.range("DIASVEN", 0, 999, "Días de Vencimiento", "0 .. 999");
    t.list("FUNCION1", {"0", "1", "2", "3"}, "Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros", kFuncionShown);
    t.list("FUNCION2", {"0", "1", "2", "3"}, "Instrumento2 0 Tar, 1 Che, 2 Dep, 3 Otros", kFuncionShown);
    t.list("FUNCIONTAR", {"0", "1", "2", "3", "4"}, "Función del instrumento de pago", kFuncionaComoShown);
    t.list("FUNCIONINSTRU1", {"0", "1", "2", "3", "4"},
           "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros", kFuncionaComoShown);
    t.list("FUNCIONINSTRU2", {"0", "1", "2", "3", "4"},
           "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros", kFuncionaComoShown);
    t.range("DIASPROXREVIS", 0, 365, "Días para la próxima revisión", "0 .. 365");
    t.list("TIPOREGIMEN", {"0", "1", "2"}, "Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2)",
           "'Normal','Regimen 1','Regimen 2'");

    t.parentOf("Servidores", "KEYSVD01", {{"NOMMED", "CODSER"}}, RelMode::None, RelMode::None);
    t.parentOf("HCMDirectorio", "KEYSICLI01", {{"CODCLI", "CODCLI"}}, RelMode::None, RelMode::None);
    t.childOf("ClientesAmpliada");
    t.parentOf("Operaciones", "KEYOPER01", {{"OPERACIONES", "OPERACIONES"}}, RelMode::None, RelMode::None);
    t.parentOf("CpdocuAux", "KEYCPA01", {{"CONTROL", "CONTROL"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("Observaciones", "KEYOBS01", {{"CONTROL", "CONTROL"}}, RelMode::None, RelMode::None);
    t.parentOf("CentrosCostos", "KEYCEN01", {{"CENTROCOSTO", "CENTROCOSTO"}}, RelMode::None, RelMode::None);
    t.childOf("HCMContratos");
    t.parentOf("ConceptosRet", "KEYRET01", {{"CODRET", "CODRET"}}, RelMode::None, RelMode::None);
    t.parentOf("TiposDevolucion", "KEYDEV01", {{"CODDEV", "CODDEV"}}, RelMode::None, RelMode::None);
    t.childOf("Movbanco");
    t.parentOf("Bancos", "KEYBAN01", {{"CODBANCO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.parentOf("TiposTar", "KEYTAR01", {{"CODTAR", "CODTAR"}}, RelMode::None, RelMode::None);
    t.parentOf("DetMovML", "KEYDET01", {{"CONTROL", "CONTROL"}}, RelMode::Cascade, RelMode::Cascade);
    t.childOf("ProCliML");
    t.parentOf("FEDocsRel", "KEYFED01", {{"CONTROL", "CONTROL"}}, RelMode::None, RelMode::None);

    DECLARE_TWIN(t, CpdocuML_Tps, "CPD1", "DCHEADER.TPS").nameCapacity(120);
}

// Document lines: a line is its document's control number and its stamp. The serial numbers of a
// line are related without link fields, so those relations only open and close the tables together.
void declareDetMovML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, DetMovML, "DET");
    t.sql("DCDETALL");
    key(t, "KEYDET01").name("KeyDet01").primary().on({"CONTROL", "FECHORA"}).desc("Por Control");
    key(t, "KEYDET02").name("KeyDet02").dup().on({"CODPRO", "FECEMIS"}).desc("Por Codigo Producto");
    key(t, "KEYDET03").name("KeyDet03").dup().on({"CONTROL", "CODPRO"}).desc("Por Control - Producto");
    key(t, "KEYDET04").name("KeyDet04").dup().on({"TIPTRAN", "CODPRO"}).desc("Por Tipo Transaccion - Producto");
    key(t, "KEYDET05").name("KeyDet05").on({"FECHORA", "CODPRO"}).desc("Por Fechora - Codpro");
    key(t, "KEYDET06").name("KeyDet06").dup().on({"CODSER", "CODPRO", "FECEMIS"})
        .desc("Por servidor - servicio - Fecha");
    key(t, "KEYDET07").name("KeyDet07").dup().on({"CODPRO", "CODSER", "FECEMIS"})
        .desc("Por Servicio - Servidor - Fecha");
    key(t, "KEYDET08").name("KeyDet08").dup().on({"CODPRO", "TIPREG", "TIPTRAN", "FECEMIS", "FECHORA"})
        .desc("Por Producto -  Tipreg - Tiptran - Fecha - Control");
    key(t, "KEYDET09").name("KeyDet09").dup().on({"FECEMIS", "TIPREG", "TIPTRAN", "CODPRO"})
        .desc("Por Fecha Emisión o expedición, TipReg, TipTran, Cod. Producto");
    key(t, "KEYDET10").name("KeyDet10").dup().on({"CENTROCOSTO", "FECEMIS"}).desc("Por CC - Fecha");
    key(t, "KEYDET11").name("KeyDet11").dup().on({"CENTROCOSTO", "CODPRO"}).desc("Por CC - Producto");
    key(t, "KEYDET12").name("KeyDet12").dup().on({"TIPTRAN", "PROCESADO"}).desc("Por Tipo de Transaccion - Procesado");

    for (const char* f : {"TIPINV", "TIPODET", "TIPPRO", "COMPONENTE", "DEVUELTA", "PRECIO", "PROCESADO", "CONLINEA"}) {
        t.init(f, 0LL);
    }

    t.range("PORCOMISION", 0, 100, "Porcentaje de Comision por servicio", "0 .. 100");

    t.parentOf("Vendedores", "KEYVEN01", {{"CODVEN", "CODVEN"}}, RelMode::None, RelMode::None);
    t.parentOf("CentrosCostos", "KEYCEN01", {{"CENTROCOSTO", "CENTROCOSTO"}}, RelMode::None, RelMode::None);
    t.childOf("TEMPCPDOCU");
    t.childOf("Servidores");
    t.parentOf("Ampliada", "KEYAMP01", {{"CONTROL", "CONTROL"}, {"FECHORA", "FECHORA"}}, RelMode::Cascade,
               RelMode::Cascade);
    t.parentOf("TEMPDETSERIALES", "KEYTDE02", {}, RelMode::Cascade, RelMode::Cascade);
    t.parentOf("DetSeriales", "KEYDES02", {}, RelMode::Cascade, RelMode::Cascade);
    t.childOf("InventML");
    t.childOf("CpdocuML");

    DECLARE_TWIN(t, DetMovML_Tps, "DET1", "DCDETALL.TPS");
}

// Serial numbers moved by document lines; KEYDES07 reads them by document number from the highest.
void declareDetSeriales(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, DetSeriales, "DES");
    t.sql("DCSERIAL");
    key(t, "KEYDES01").name("KeyDes01").dup().on({"CONTROL"}).desc("Por Control");
    key(t, "KEYDES02").name("KeyDes02").dup().on({"CODPRO"}).desc("Por Codigo Producto");
    key(t, "KEYDES03").name("KeyDes03").primary().on({"CONTROL", "CODPRO", "SERIAL"})
        .desc("Por Control - Producto - Serial");
    key(t, "KEYDES04").name("Keydes04").dup().on({"FECHORA", "SERIAL"}).desc("Por Fechora - Serial");
    key(t, "KEYDES05").name("Keydes05").dup().on({"CODPRO", "SERIAL"}).desc("Por Producto - Serial");
    key(t, "KEYDES06").name("Keydes06").dup().on({"SERIAL", "CODPRO"}).desc("Por Serial - Producto");
    key(t, "KEYDES07").name("Keydes07").dup().on({"-NUMREF"}).desc("Por Número de Documento");
    key(t, "KEYDES08").name("Keydes08").dup().on({"SERIAL"}).desc("Por Serial");
    t.init("PROCOMPUESTO", 0LL).init("DEVUELTA", 0LL);
    t.childOf("InventML");
    t.childOf("DetMovML");
    DECLARE_TWIN(t, DetSeriales_Tps, "DES2", "DCSERIAL.TPS");
}

// Extended description of a document line, ten lines of text; follows its line.
void declareAmpliada(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Ampliada, "AMP");
    t.sql("DCAMPLIA");
    key(t, "KEYAMP01").name("KeyAmp01").primary().on({"CONTROL", "FECHORA"}).desc("Por Control - Fechahora");
    t.childOf("DetMovML");
    DECLARE_TWIN(t, Ampliada_TPS, "AMP1", "DCAMPLIA.TPS");
}

// Observation lines of a document, ten lines of text.
void declareObservaciones(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Observaciones, "OBS");
    t.sql("DCOBSERV");
    key(t, "KEYOBS01").name("KeyObs01").primary().on({"CONTROL"}).desc("Por Control");
    t.childOf("CpdocuML");
    t.parentOf("TEMPCPDOCU", "KEYCPD01", {{"CONTROL", "CONTROL"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, Observaciones_Tps, "OBS1", "DCOBSERV.TPS");
}

// Auxiliary text of a document; deleted with its document.
void declareCpdocuAux(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, CpdocuAux, "CPA");
    t.sql("DCAUXILI");
    key(t, "KEYCPA01").name("KeyCPA01").primary().on({"CONTROL"}).desc("Por Control");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, CpdocuAux_Tps, "CPA1", "DCAUXILI.TPS");
}

// Daily-closing records: totals by payment instrument, a movement of assignment ("A") or deduction
// ("D") and a product list.
void declareCierreDiario(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, CierreDiario, "TCD");
    t.sql("CIERREDI").nameCapacity(251);
    key(t, "KEYTCD01").name("KeyTCD01").dup().on({"TIPTRAN"}).desc("Por Tipo de Movimiento");
    key(t, "KEYTCD02").name("KeyTCD02").dup().on({"FECHA"}).desc("Por Fecha");
    key(t, "KEYTCD03").name("KeyTCD03").primary().on({"IDENTIFICADOR"}).desc("Por Identificador");
    t.init("TOTEFECTIVO", 0LL).init("TOTALDEBITO", 0LL).init("TOTALCHEQUE", 0LL).init("TOTALCREDITO", 0LL);
    t.init("TOTALOTRO", 0LL).init("TIPOMOV", "A").init("MONTOMOV", 0LL);
    t.list("TIPOMOV", {"A", "D"}, "Tipo de movimiento", "'Asignación','Deducción'");
    DECLARE_TWIN(t, CierreDiario_Tps, "TCD1", "CIERREDI.TPS").nameCapacity(251);
}

// Last purchase and last sale of each product and inventory type.
void declareMOVPROD(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, MOVPROD, "MPRD");
    t.sql("MOVPROD");
    key(t, "KEY_MPRD01").name("Key_MPRD01").primary().on({"CODPRO", "TIPINV"}).desc("Por Código y Tipo");
    key(t, "KEY_MPRD02").name("Key_MPRD02").dup().on({"CODPRO"}).desc("Por Código");
    t.init("TIPINV", 0LL).init("CANTULTVENT", 0LL);
    DECLARE_TWIN(t, MOVPROD_Tps, "MPRD1", "MOVPROD.TPS");
}

}  // namespace

void registerDocuments(data::Catalogue& c) {
    declareCpdocuML(c);
    declareDetMovML(c);
    declareDetSeriales(c);
    declareAmpliada(c);
    declareObservaciones(c);
    declareCpdocuAux(c);
    declareCierreDiario(c);
    declareMOVPROD(c);
}

}  // namespace dict
