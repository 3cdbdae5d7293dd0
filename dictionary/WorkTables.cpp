// Tables used beside the catalogue: the frame's work tables, the IGTF settings and records, the
// card-terminal serial devices and the legacy importer's record of its imports. They have no physical name of their own, so each SQL table is named
// after its label in upper case; only the fields these programs use are declared.
#include "dictionary/WorkTables.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(TEMPULTDOCUMENTO, TEMPULTDOCUMENTO_FIELDS)
TEL_LAYOUT(TEMPDETMOV, TEMPDETMOV_FIELDS)
TEL_LAYOUT(TEMPDETSERIALES1, TEMPDETSERIALES1_FIELDS)
TEL_LAYOUT(TEMPGIROS, TEMPGIROS_FIELDS)
TEL_LAYOUT(TEMPRESOP, TEMPRESOP_FIELDS)
TEL_LAYOUT(TEMPVENCIDOS, TEMPVENCIDOS_FIELDS)
TEL_LAYOUT(IGTFCONFIG, IGTFCONFIG_FIELDS)
TEL_LAYOUT(IGTFRECORDS, IGTFRECORDS_FIELDS)
TEL_LAYOUT(QUVANEPOSSERIALDEVICES, QUVANEPOSSERIALDEVICES_FIELDS)
TEL_LAYOUT(IMPORTACIONES, IMPORTACIONES_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "WorkTables";

void declareTEMPULTDOCUMENTO(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPULTDOCUMENTO, "ULT");
    t.sql("TEMPULTDOCUMENTO");
    t.key("KEYULT01").primary().on({"TIPODOC"}).desc("Por Tipo de Documento");
}

void declareTEMPDETMOV(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPDETMOV, "TDM");
    t.sql("TEMPDETMOV");
    t.key("KEYTDM01").primary().on({"CONTROL", "FECHORA"}).desc("Por Control - Fecha y hora");
}

void declareTEMPDETSERIALES1(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPDETSERIALES1, "TDE1");
    t.sql("TEMPDETSERIALES1");
    t.key("KEYTDE01").dup().on({"CONTROL"}).desc("Por Control");
    t.key("KEYTDE02").dup().on({"CODPRO"}).desc("Por Codigo Producto");
    t.key("KEYTDE03").primary().on({"CONTROL", "CODPRO", "SERIAL"}).desc("Por Control - Producto - Serial");
    t.key("KEYTDE04").dup().on({"FECHORA", "SERIAL"}).desc("Por Control del Detalle - Serial");
}

void declareTEMPGIROS(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPGIROS, "TGI");
    t.sql("TEMPGIROS");
    t.key("KEYTGI01").primary().on({"CONTROL", "NUMGIRO"}).desc("Por Control - Giro");
}

void declareTEMPRESOP(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPRESOP, "TRO");
    t.sql("TEMPRESOP");
    t.key("KEYTRO01").primary().nocase().on({"TIPTRAN"}).desc("Por Tipo de Transaccion");
}

void declareTEMPVENCIDOS(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPVENCIDOS, "TVE");
    t.sql("TEMPVENCIDOS");
    t.key("KEYTVE01").primary().nocase().on({"TIPREG", "CODIGO", "CONTROL"}).desc("Por Tipo - Codigo - Control");
}

// The company parameters window opens the settings with their records; the link only opens and
// closes them together.
void declareIGTFCONFIG(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, IGTFCONFIG, "IGT1");
    t.sql("IGTFCONFIG");
    t.key("KEY01").primary().on({"CODIGO"}).desc("Por Codigo");
    t.parentOf("IGTFRECORDS", "KEY01", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
}

void declareIGTFRECORDS(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, IGTFRECORDS, "IGT2");
    t.sql("IGTFRECORDS");
    t.key("KEY01").primary().on({"CODIGO", "CONTROL"}).desc("Por Codigo - Control");
    t.childOf("IGTFCONFIG");
}

// The key's label carries a second colon ("QPSD:KEY01:BYSERIALCONTROL"); its index gets a name
// that the SQL driver can use as it is.
void declareQUVANEPOSSERIALDEVICES(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, QUVANEPOSSERIALDEVICES, "QPSD");
    t.sql("QUVANEPOSSERIALDEVICES");
    t.key("KEY01:BYSERIALCONTROL").name("Key01BySerialControl").primary().on({"SERIALCONTROL"})
        .desc("Por Serial Control");
}

// The importer's record: one row per kind, file, first line and serial; its texts compared as
// stored (the importer writes them upper-cased where the keys they come from ignore case).
void declareIMPORTACIONES(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, IMPORTACIONES, "IMPO");
    t.sql("IMPORTACIONES");
    t.key("KEYIMPO01").primary().on({"CLASE", "ARCHIVO", "DESDE", "CODIGO", "CODPRO", "SERIAL"})
        .desc("Por Clase - Archivo - Desde - Serial");
}

}  // namespace

void registerWorkTables(data::Catalogue& c) {
    declareTEMPULTDOCUMENTO(c);
    declareTEMPDETMOV(c);
    declareTEMPDETSERIALES1(c);
    declareTEMPGIROS(c);
    declareTEMPRESOP(c);
    declareTEMPVENCIDOS(c);
    declareIGTFCONFIG(c);
    declareIGTFRECORDS(c);
    declareQUVANEPOSSERIALDEVICES(c);
    declareIMPORTACIONES(c);
}

}  // namespace dict
