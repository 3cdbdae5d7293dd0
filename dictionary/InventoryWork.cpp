// Tables of the inventory work: numbered product rows of a document, cost and stock of products, a
// wider copy of product rows with movement quantities and a work copy of the serial numbers in stock.
// No program names them, so each SQL table takes its label, upper-cased, as its name.
#include "dictionary/InventoryWork.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(TEMPETQ, TEMPETQ_FIELDS)
TEL_LAYOUT(TEMPETQ_Tps, TEMPETQ_FIELDS)
TEL_LAYOUT(TEMPINVENTARIO, TEMPINVENTARIO_FIELDS)
TEL_LAYOUT(TEMPINVENTARIO_Tps, TEMPINVENTARIO_FIELDS)
TEL_LAYOUT(TEMPInventML, TEMPINVENTML_FIELDS)
TEL_LAYOUT(TEMPInventML_Tps, TEMPINVENTML_FIELDS)
TEL_LAYOUT(TEMPSERIALESPRO, SERIALES_FIELDS)

namespace dict {

namespace {

constexpr const char* kFamily = "Inventory";


// Numbered product rows of a document: at most one row per non-empty control number.
void declareTEMPETQ(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPETQ, "TER");
    t.sql("TEMPETQ");
    key(t, "KEY_TER01").name("Key_TER01").on({"CONTROL"}).desc("Por Control");
    key(t, "KEY_TER02").dup().on({"CODPRO"}).desc("Por Código");
    key(t, "KEY_TER03").name("Key_TER03").primary().on({"INDICE"}).desc("Por Indice");
    DECLARE_TWIN(t, TEMPETQ_Tps, "TER1", nullptr);
}

// Cost and stock of products.
void declareTEMPINVENTARIO(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPINVENTARIO, "ULT1");
    t.sql("TEMPINVENTARIO");
    key(t, "KEY001").primary().on({"CODPRO"}).desc("Por Codigo");
    DECLARE_TWIN(t, TEMPINVENTARIO_Tps, "ULT11", nullptr);
}

// Wider copy of product rows: InventML's keys up to KEYINV12 under their own names, its initial
// values but those of the last fields, and the commission range on its own field 51; no relations.
void declareTEMPInventML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPInventML, "INV1");
    t.sql("TEMPINVENTML");
    t.nameCapacity(251);
    key(t, "KEYINV101").primary().on({"CODPRO"}).desc("Por Código");
    key(t, "KEYINV102").dup().on({"DESCRIP1"}).desc("Por Descripcion");
    key(t, "KEYINV103").on({"CODIGO", "CODPRO"}).desc("Por Departamento y Codigo");
    key(t, "KEYINV104").dup().on({"TIPINV", "CODIGO", "CODPRO"}).desc("Por Tipo Inventario - Departamento - Producto");
    key(t, "KEYINV105").dup().on({"CODREF"}).desc("Por Referencia");
    key(t, "KEYINV106").dup().on({"CODIGO", "CODPRO"}).desc("Por Departamento - Producto");
    key(t, "KEYINV107").dup().on({"GRUPOINV", "CODPRO"}).desc("Por Grupo  - Producto");
    key(t, "KEYINV108").dup().on({"CODIGO", "GRUPOINV", "LINEAINV", "CODPRO"})
        .desc("Por Departamento - Grupo - Linea - Producto");
    key(t, "KEYINV111").dup().on({"MARCA", "CODIGO", "CODPRO"}).desc("Por Marca - Departamento - Producto");
    key(t, "KEYINV112").dup().on({"CODFABRICANTE"}).desc("Por Código Fabricante");

    for (const char* f : {"EXENTO", "MOVMES", "TIPINV", "TIPPRO", "MARCA", "USASERIAL", "PROCOMPUESTO", "USASERVIDOR",
                          "ACTIVARCOMXMONTO", "GARANTIA", "PVPPORESCALA", "DESCALA1", "HESCALA1", "DESCALA2",
                          "HESCALA2", "DESCALA3", "HESCALA3"}) {
        t.init(f, 0LL);
    }

    t.range("PORCOMISION", 0, 100, "Porcentaje de Comision del servidor", "0 .. 100");
    DECLARE_TWIN(t, TEMPInventML_Tps, "INV11", nullptr).nameCapacity(251);
}

// Work copy of the serial numbers in stock: the fields and keys of Seriales; no twin. The relation
// that follows a product's code and deletion belongs to InventML.
void declareTEMPSERIALESPRO(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TEMPSERIALESPRO, "TSE");
    t.sql("TEMPSERIALESPRO");
    key(t, "KEYTSE01").dup().on({"SERIAL"}).desc("Por Serial");
    key(t, "KEYTSE02").primary().on({"CODIGO", "CODPRO", "SERIAL"}).desc("Por Deposito - Producto - Serial");
    key(t, "KEYTSE03").on({"CODPRO", "CODIGO", "SERIAL"}).desc("Por Producto - Deposito - Serial");
    key(t, "KEYTSE04").dup().on({"MARCA"}).desc("Por Marca");
    key(t, "KEYTSE05").dup().on({"CODPRO", "SERIAL"}).desc("Por Producto - Serial");
    key(t, "KEYTSE06").dup().on({"CODPRO"}).desc("Por producto");
    t.init("MARCA", 0LL);
    t.childOf("InventML");
}

}  // namespace

void registerInventoryWork(data::Catalogue& c) {
    declareTEMPETQ(c);
    declareTEMPINVENTARIO(c);
    declareTEMPInventML(c);
    declareTEMPSERIALESPRO(c);
}

}  // namespace dict
