// Small test-only tables for the engine's tests: a parent with a child and a grandchild (cascading
// updates and deletes), a restricting child with a look-up rule, an auto-numbered table, a table
// without keys, a wide/narrow pair for copies, an alias and a TopSpeed twin; an optional unique key,
// a text held by keys of both case rules, and
// long names in a case-insensitive key.
#pragma once

#include "platform/data/Declaration.h"

// parent: codes, names, a list rule, a range rule
#define TPADRE_FIELDS(F)                                                                                   \
    F(CSTRING, CODIGO, 11) F(STRING, NOMBRE, 30) F(BYTE, TIPO) F(LONG, LIMITE) F(DECIMAL, MONTO, 17, 2) \
    F(REAL, TASA) F(SHORT, NIVEL) F(ULONG, CONTADOR) F(STRING, CLASE, 2)
TEL_RECORD(TPadre, TPADRE_FIELDS)
TEL_RECORD(TPadre_Tps, TPADRE_FIELDS)
TEL_RECORD(ATPadre, TPADRE_FIELDS)

#define THIJO_FIELDS(F) F(CSTRING, PADRE, 11) F(SHORT, LINEA) F(CSTRING, DESCRIP, 41) F(DECIMAL, CANTIDAD, 9, 3)
TEL_RECORD(THijo, THIJO_FIELDS)

#define TNIETO_FIELDS(F) F(CSTRING, PADRE, 11) F(SHORT, LINEA) F(CSTRING, SERIAL, 21)
TEL_RECORD(TNieto, TNIETO_FIELDS)

// notes on a parent code, restricted through a link on part of a child's key
#define TNOTA_FIELDS(F) F(CSTRING, PADRE, 11) F(CSTRING, TEXTO, 21)
TEL_RECORD(TNota, TNOTA_FIELDS)

#define TRESTRINGE_FIELDS(F) F(CSTRING, PADRE, 11) F(CSTRING, NOTA, 21)
TEL_RECORD(TRestringe, TRESTRINGE_FIELDS)

#define TNUMERADA_FIELDS(F) F(LONG, NUMERO) F(CSTRING, TEXTO, 21) F(BYTE, ESTADO)
TEL_RECORD(TNumerada, TNUMERADA_FIELDS)

#define TSINCLAVE_FIELDS(F) F(LONG, VALOR) F(CSTRING, NOTA, 21)
TEL_RECORD(TSinClave, TSINCLAVE_FIELDS)

#define TANCHA_FIELDS(F) F(CSTRING, CODIGO, 16) F(DECIMAL, FACTORCAMBIO, 17, 2)
#define TANGOSTA_FIELDS(F) F(CSTRING, CODIGO, 16) F(DECIMAL, FACTORCAMBIO, 7, 2)
TEL_RECORD(TAncha, TANCHA_FIELDS)
TEL_RECORD(TAngosta, TANGOSTA_FIELDS)

// an optional unique key of two components, alone (records with an empty key have no unique key);
// the parent's records reach theirs through it
#define TOPCIONAL_FIELDS(F) F(CSTRING, CONTROL, 11) F(SHORT, SERIE) F(CSTRING, NOTA, 21)
TEL_RECORD(TOpcional, TOPCIONAL_FIELDS)

// one text in a case-sensitive unique key and in a case-insensitive key
#define TCASOS_FIELDS(F) F(LONG, ID) F(CSTRING, CLAVE, 11)
TEL_RECORD(TCasos, TCASOS_FIELDS)

// long names in a key that ignores case (a server sorting them in memory may cut a long sort key short)
#define TNOMBRES_FIELDS(F) F(LONG, ID) F(CSTRING, NOMBRE, 81)
TEL_RECORD(TNombres, TNOMBRES_FIELDS)

// a layout with nested groups
#define TGRUPOS_FIELDS(F)                                                                              \
    F(LONG, ID) F(GROUP, TOTAL, 22) F(DECIMAL, BASE, 17, 2) F(GROUP, IMP, 13) F(DECIMAL, IVA, 7, 2)     \
        F(DECIMAL, OTRO, 17, 2) F(CSTRING, FIN, 5)
TEL_RECORD(TGrupos, TGRUPOS_FIELDS)

namespace datatest {

// The test catalogue's registration; installs it as the catalogue of the process (call before the
// catalogue is first used).
void registerTestTables(data::Catalogue& c);
void useTestCatalogue();

}  // namespace datatest
