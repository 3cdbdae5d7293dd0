// Record layouts of the tables that the administrative program, the portal and the importer use
// beside the catalogue: the work tables the frame opens for the module libraries, the IGTF
// settings with their records, the card-terminal serial devices and the legacy importer's record
// of its imports. None has a TopSpeed twin.
#pragma once

#include "platform/data/Declaration.h"

// Last documents: the frame keeps ten rows, one per document kind (1 to 10), each with the control
// number of the last document of that kind.
#define TEMPULTDOCUMENTO_FIELDS(F) F(BYTE, TIPODOC) F(CSTRING, CONTROL, 20)

TEL_RECORD(TEMPULTDOCUMENTO, TEMPULTDOCUMENTO_FIELDS)

// Work copy of document lines: the line's document and stamp, product, quantity, price and total.
#define TEMPDETMOV_FIELDS(F) \
    F(CSTRING, CONTROL, 20) F(STRING, FECHORA, 20) F(CSTRING, CODPRO, 16) F(DECIMAL, CANTIDAD, 17, 3) \
    F(DECIMAL, PRECOSUNI, 17, 2) F(DECIMAL, TOTAL, 17, 2)

TEL_RECORD(TEMPDETMOV, TEMPDETMOV_FIELDS)

// Second work copy of the serial numbers of document lines, laid out as the first one.
#define TEMPDETSERIALES1_FIELDS(F) \
    F(CSTRING, CONTROL, 20) F(CSTRING, CODPRO, 16) F(CSTRING, SERIAL, 31) F(STRING, FECHORA, 20)

TEL_RECORD(TEMPDETSERIALES1, TEMPDETSERIALES1_FIELDS)

// Work copy of the bills of exchange of a document: number, due date and amount.
#define TEMPGIROS_FIELDS(F) F(CSTRING, CONTROL, 20) F(LONG, NUMGIRO) F(LONG, FECVENC) F(DECIMAL, MONTO, 17, 2)

TEL_RECORD(TEMPGIROS, TEMPGIROS_FIELDS)

// Work summary of operations: per transaction type, how many documents and their amount.
#define TEMPRESOP_FIELDS(F) F(CSTRING, TIPTRAN, 11) F(LONG, CANTIDAD) F(DECIMAL, MONTO, 17, 2)

TEL_RECORD(TEMPRESOP, TEMPRESOP_FIELDS)

// Work list of overdue documents of a party: side, party, document, due date, days overdue, balance.
#define TEMPVENCIDOS_FIELDS(F) \
    F(BYTE, TIPREG) F(CSTRING, CODIGO, 26) F(CSTRING, CONTROL, 20) F(LONG, FECVENC) F(LONG, DIASVENCIDO) \
    F(DECIMAL, MONTOSAL, 17, 2)

TEL_RECORD(TEMPVENCIDOS, TEMPVENCIDOS_FIELDS)

// IGTF settings: row 1 holds the rate as text with two decimals, whether it multiplies ("1") or
// divides ("2"), and the currency it applies to.
#define IGTFCONFIG_FIELDS(F) \
    F(LONG, CODIGO) F(CSTRING, VALOR, 14) F(CSTRING, TIPOOPERACION, 2) F(CSTRING, DESCRIPCION, 25) \
    F(CSTRING, CODMONEDA, 3)

TEL_RECORD(IGTFCONFIG, IGTFCONFIG_FIELDS)

// IGTF charged per document, under the settings row it was computed with.
#define IGTFRECORDS_FIELDS(F) \
    F(LONG, CODIGO) F(CSTRING, CONTROL, 20) F(LONG, FECHA) F(DECIMAL, MONTOBASE, 17, 2) \
    F(DECIMAL, MONTOIGTF, 17, 2)

TEL_RECORD(IGTFRECORDS, IGTFRECORDS_FIELDS)

// Card-terminal serial devices: serial-control number, device identifier and the device's name.
#define QUVANEPOSSERIALDEVICES_FIELDS(F) F(LONG, SERIALCONTROL) F(CSTRING, DEVICEID, 20) F(CSTRING, DEVICENAME, 26)

TEL_RECORD(QUVANEPOSSERIALDEVICES, QUVANEPOSSERIALDEVICES_FIELDS)

// What the legacy imports into the database committed, kept beside what it describes so that both
// are committed, or undone, together. CLASE 1: the lines DESDE to HASTA of the import file whose
// content has the fingerprint ARCHIVO were imported; 2: the serial SERIAL of product CODPRO in
// warehouse CODIGO was added to its product's stock; 3: the file ARCHIVO was imported to its end
// on day FECHA; 4 (one row): HASTA is the highest "IMP-" document number an import took.
#define IMPORTACIONES_FIELDS(F) \
    F(BYTE, CLASE) F(CSTRING, ARCHIVO, 17) F(LONG, DESDE) F(LONG, HASTA) F(CSTRING, CODIGO, 16) \
    F(CSTRING, CODPRO, 16) F(CSTRING, SERIAL, 31) F(LONG, FECHA)

TEL_RECORD(IMPORTACIONES, IMPORTACIONES_FIELDS)
