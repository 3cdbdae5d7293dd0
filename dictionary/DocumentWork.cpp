// Tables of the document work: work copies of document headers, of the serial numbers of lines and of
// the daily-closing records, the two sales-book tables and the documents with sellers and
// commissions. No program names them, so each SQL table takes its label, upper-cased, as its name.
#include "dictionary/DocumentWork.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(TEMPCPDOCU, CPDOCUML_FIELDS)
TEL_LAYOUT(TEMPDETSERIALES, TEMPDETSERIALES_FIELDS)
TEL_LAYOUT(TEMPLIBROVENTAS, TEMPLIBROVENTAS_FIELDS)
TEL_LAYOUT(TEMPLIBROVENTAS_Tps, TEMPLIBROVENTAS_FIELDS)
TEL_LAYOUT(TEMPLIBROVENTAS1, TEMPLIBROVENTAS_FIELDS)
TEL_LAYOUT(TEMPLIBROVENTAS1_Tps, TEMPLIBROVENTAS_FIELDS)
TEL_LAYOUT(CierreDiarioTMP, CIERREDIARIOTMP_FIELDS)
TEL_LAYOUT(CierreDiarioTMP_TPS, CIERREDIARIOTMP_FIELDS)
TEL_LAYOUT(TPCOMVEN, TPCOMVEN_FIELDS)
TEL_LAYOUT(TPCOMVEN_Tps, TPCOMVEN_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Documents";


// Work copy of document headers: the layout of CpdocuML with keys of its own (its KEYCPD13 is on the
// additional-field identifier and comes first), three fewer rules and no twin. Deleting a work copy,
// or changing its control number, reaches the document lines with that control number.
void declareTEMPCPDOCU(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPCPDOCU, "CPT");
    t.sql("TEMPCPDOCU");
    key(t, "KEYCPD13").dup().on({"IDTABLAADICIONAL"}).desc("Por Id Campo Adicional");
    key(t, "KEYCPD01").primary().on({"CONTROL"}).desc("Por Control");
    key(t, "KEYCPD02").dup().on({"TIPREG", "CODIGO", "CONTROLDOC", "CONTROL", "FECEMIS"})
        .desc("Por Tipo Reg. - Codigo  -  Controldoc -  Control - Fec.Emis.");
    key(t, "KEYCPD03").on({"TIPREG", "CODIGO", "TIPTRAN", "NUMREF", "NUMDOC", "CONTROL"})
        .desc("Por Tip Reg - Codigo - Tip tran - Nro. Ref - Nro Doc - Control");
    key(t, "KEYCPD04").dup().on({"MARCA", "TIPREG", "CODIGO", "NUMREF"})
        .desc("Por Macado - Tip.Reg. - Codigo - Numref");
    key(t, "KEYCPD05").dup().on({"CODVEN", "CODIGO"}).desc("Por Vendedor - Codigo");
    key(t, "KEYCPD06").dup().on({"TIPREG", "CONTROL"}).desc("Por Tipreg - Control");
    key(t, "KEYCPD07").dup().on({"CONTROLCH", "CONTROL"}).desc("Por ControlCH - Control");
    key(t, "KEYCPD08").dup().on({"FECEMIS", "TIPTRAN", "TIPREG"}).desc("Por Fecha Emis - Tipo Tran - Tipo Reg");
    key(t, "KEYCPD09").dup().on({"TIPTRAN", "TIPREG", "FECEMIS"}).desc("Por TipTran -  Tip Reg - Fecha Emis");
    key(t, "KEY10").dup().on({"MARCARE", "NUMREF"}).desc("MarcaRe - Numref");
    key(t, "KEYCPD11").dup().on({"CONTROLDOC", "CONTROL"}).desc("Por Controdoc - Control");
    key(t, "KEYCPD12").dup().on({"TIPREG", "TIPTRAN", "NUMREF"}).desc("Por Tipreg - Tiptran - Numref");

    for (const char* f : {"MARCA", "TIPODOC", "COMISV", "COMISC", "ACTBANCO", "MARCARE", "GIROS", "DEVUELTA",
                          "OTRAPLAZA", "AFECTALIBRO", "COMORETIMP", "TIPOREGIMEN"}) {
        t.init(f, 0LL);
    }

    // FUNCIONTAR, FUNCIONINSTRU1 and FUNCIONINSTRU2 have no rule here
    t.range("DIASVEN", 0, 999, "Días de Vencimiento", "0 .. 999");
    t.list("FUNCION1", {"0", "1", "2", "3"}, "Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros",
           "'Tarjeta','Cheque','Deposito','Otros'");
    t.list("FUNCION2", {"0", "1", "2", "3"}, "Instrumento2 0 Tar, 1 Che, 2 Dep, 3 Otros",
           "'Tarjeta','Cheque','Deposito','Otros'");
    t.range("DIASPROXREVIS", 0, 365, "Días proxima revisión", "0 .. 365");
    t.list("TIPOREGIMEN", {"0", "1", "2"}, "Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2)",
           "'Normal','Regimen 1','Regimen 2'");

    t.childOf("ClientesAmpliada");
    t.childOf("Observaciones");
    t.parentOf("ConceptosRet", "KEYRET01", {{"CODRET", "CODRET"}}, RelMode::None, RelMode::None);
    t.parentOf("TiposDevolucion", "KEYDEV01", {{"CODDEV", "CODDEV"}}, RelMode::None, RelMode::None);
    t.childOf("Movbanco");
    // linked through the party code, not the bank code; with no update or delete mode it only opens
    // the bank table together with the work copy
    t.parentOf("Bancos", "KEYBAN01", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.parentOf("TiposTar", "KEYTAR01", {{"CODTAR", "CODTAR"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    t.parentOf("DetMovML", "KEYDET01", {{"CONTROL", "CONTROL"}}, RelMode::Cascade, RelMode::Cascade);
}

// Work copy of the serial numbers of document lines; no twin.
void declareTEMPDETSERIALES(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPDETSERIALES, "TDE");
    t.sql("TEMPDETSERIALES");
    key(t, "KEYTDE01").dup().on({"CONTROL"}).desc("Por Control");
    key(t, "KEYTDE02").dup().on({"CODPRO"}).desc("Por Codigo Producto");
    key(t, "KEYTDE03").primary().on({"CONTROL", "CODPRO", "SERIAL"}).desc("Por Control - Producto - Serial");
    key(t, "KEYTDE04").dup().on({"FECHORA", "SERIAL"}).desc("Por Control del Detalle - Serial");
    t.childOf("DetMovML");
}

// Rows of the sales book: the export clears, fills and reads them.
void declareTEMPLIBROVENTAS(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPLIBROVENTAS, "LIBV");
    t.sql("TEMPLIBROVENTAS");
    key(t, "KEYLIBV01").dup().on({"TIPREG", "FECHALIBRO", "TIPODOC"}).desc("Por Tipreg - Fecha - Tipodoc");
    key(t, "KEYLIBV02").dup().on({"FECHALIBRO", "TIPODOC", "NRODOC"}).desc("Por Fecha - Tipo - Numero");
    key(t, "KEYLIBV03").dup().on({"FECHALIBRO", "NROCAJA", "TIPODOC", "NRODOC"})
        .desc("Por Fecha - Caja - Tipo - Numero");
    key(t, "KEYLIB04").dup().on({"SERIALIMP", "NRODOC"}).desc("Serial IMp - Nro Doc");
    DECLARE_TWIN(t, TEMPLIBROVENTAS_Tps, "LIBV2", nullptr);
}

// The second sales-book table: the same rows, read in two orders only.
void declareTEMPLIBROVENTAS1(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPLIBROVENTAS1, "LIBV1");
    t.sql("TEMPLIBROVENTAS1");
    key(t, "KEYLIBV01").dup().on({"TIPREG", "FECHALIBRO", "TIPODOC"}).desc("Por Tipreg - Fecha - Tipodoc");
    key(t, "KEYLIBV02").dup().on({"FECHALIBRO", "TIPODOC", "NRODOC"}).desc("Por Fecha - Tipo - Numero");
    DECLARE_TWIN(t, TEMPLIBROVENTAS1_Tps, "LIBV11", nullptr);
}

// Work copy of the daily-closing records with a report sort order; unlike the records themselves it
// primes no movement kind, so a new row fails the movement-kind rule until one is chosen.
void declareCierreDiarioTMP(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, CierreDiarioTMP, "TTCD");
    t.sql("CIERREDIARIOTMP");
    t.nameCapacity(251);
    key(t, "KEYTTCD01").dup().on({"TIPTRAN"}).desc("Por Tipo de Movimiento");
    key(t, "KEYTTCD02").dup().on({"FECHA"}).desc("Por Fecha");
    key(t, "KEYTTCD03").primary().on({"IDENTIFICADOR"}).desc("Por Identificador");
    t.init("TOTEFECTIVO", 0LL).init("TOTALDEBITO", 0LL).init("TOTALCHEQUE", 0LL).init("TOTALCREDITO", 0LL);
    t.init("TOTALOTRO", 0LL).init("MONTOMOV", 0LL);
    t.list("TIPOMOV", {"A", "D"}, "Tipo de movimiento", "'Asignación','Deducción'");
    DECLARE_TWIN(t, CierreDiarioTMP_TPS, "TTCD1", nullptr).nameCapacity(251);
}

// Documents with seller, credit days, days overdue and commission.
void declareTPCOMVEN(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TPCOMVEN, "TPC");
    t.sql("TPCOMVEN");
    key(t, "KEY_TCP01").name("Key_TCP01").dup().on({"NUMREF"}).desc("Por NUMREF");
    key(t, "KEY_TCP02").name("Key_TCP02").dup().on({"CODVEN"}).desc("Por Código de vendedor");
    key(t, "KEY_TCP03").name("Key_TCP03").dup().on({"NOMVEN"}).desc("Por Nombre de Vendedor");
    key(t, "KEY_TCP04").name("Key_TCP04").dup().on({"FECEMIS"}).desc("Por fecha de emisión");
    t.init("VENDMIXTO", 0LL);
    t.childOf("Vendedores");
    DECLARE_TWIN(t, TPCOMVEN_Tps, "TPC1", nullptr);
}

}  // namespace

void registerDocumentWork(data::Catalogue& c) {
    declareTEMPCPDOCU(c);
    declareTEMPDETSERIALES(c);
    declareTEMPLIBROVENTAS(c);
    declareTEMPLIBROVENTAS1(c);
    declareCierreDiarioTMP(c);
    declareTPCOMVEN(c);
}

}  // namespace dict
