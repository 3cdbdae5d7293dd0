// Tables of the inventory: products and services (InventML, a hub of the catalogue's relations), the
// three levels of their classification, warehouses, serial numbers in stock, components, import
// costing, indications, attributes and their value tables, cost centres, equivalents, replacements.
#include "dictionary/Inventory.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(InventML, INVENTML_FIELDS)
TEL_LAYOUT(InventML_Tps, INVENTML_FIELDS)
TEL_LAYOUT(DepartML, DEPARTML_FIELDS)
TEL_LAYOUT(DepartML_Tps, DEPARTML_FIELDS)
TEL_LAYOUT(Grupos, GRUPOS_FIELDS)
TEL_LAYOUT(Grupos_Tps, GRUPOS_FIELDS)
TEL_LAYOUT(Lineas, LINEAS_FIELDS)
TEL_LAYOUT(Lineas_Tps, LINEAS_FIELDS)
TEL_LAYOUT(Almacen, ALMACEN_FIELDS)
TEL_LAYOUT(Almacen_TPS, ALMACEN_FIELDS)
TEL_LAYOUT(Seriales, SERIALES_FIELDS)
TEL_LAYOUT(Seriales_Tps, SERIALES_FIELDS)
TEL_LAYOUT(ProPro, PROPRO_FIELDS)
TEL_LAYOUT(ProPro_Tps, PROPRO_FIELDS)
TEL_LAYOUT(InventIm, INVENTIM_FIELDS)
TEL_LAYOUT(InventIm_Tps, INVENTIM_FIELDS)
TEL_LAYOUT(InventMLIN, INVENTMLIN_FIELDS)
TEL_LAYOUT(InventMLIN_Tps, INVENTMLIN_FIELDS)
TEL_LAYOUT(Atributos, ATRIBUTOS_FIELDS)
TEL_LAYOUT(Atributos_TPS, ATRIBUTOS_FIELDS)
TEL_LAYOUT(AtributosxProducto, ATRIBUTOSXPRODUCTO_FIELDS)
TEL_LAYOUT(AtributosxProducto_TPS, ATRIBUTOSXPRODUCTO_FIELDS)
TEL_LAYOUT(TabHeader, TABHEADER_FIELDS)
TEL_LAYOUT(TabHeader_Tps, TABHEADER_FIELDS)
TEL_LAYOUT(TabDetalle, TABDETALLE_FIELDS)
TEL_LAYOUT(TabDetalle_Tps, TABDETALLE_FIELDS)
TEL_LAYOUT(CentrosCostos, CENTROSCOSTOS_FIELDS)
TEL_LAYOUT(CentrosCostos_Tps, CENTROSCOSTOS_FIELDS)
TEL_LAYOUT(ProdEquivalencias, PRODEQUIVALENCIAS_FIELDS)
TEL_LAYOUT(ProdEquivalencias_Tps, PRODEQUIVALENCIAS_FIELDS)
TEL_LAYOUT(ProdReemplazos, PRODREEMPLAZOS_FIELDS)
TEL_LAYOUT(ProdReemplazos_Tps, PRODREEMPLAZOS_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Inventory";


// Products and services. A product that document lines name cannot be deleted; otherwise its
// dependent rows go with it, and a new product code is carried into the rows that follow it.
void declareInventML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, InventML, "INV");
    t.sql("IVPROSER");
    key(t, "KEYINV01").name("KeyInv01").primary().on({"CODPRO"}).desc("Por Código");
    key(t, "KEYINV02").name("KeyInv02").dup().on({"DESCRIP1"}).desc("Por Descripcion");
    key(t, "KEYINV03").name("KeyInv03").on({"CODIGO", "CODPRO"}).desc("Por Departamento y Codigo");
    key(t, "KEYINV04").name("KeyInv04").dup().on({"TIPINV", "CODIGO", "CODPRO"})
        .desc("Por Tipo Inventario - Departamento - Producto");
    key(t, "KEYINV05").name("KeyInv05").dup().on({"CODREF"}).desc("Por Referencia");
    key(t, "KEYINV06").name("KeyInv06").dup().on({"CODIGO", "CODPRO"}).desc("Por Departamento - Producto");
    key(t, "KEYINV07").name("KeyInv07").dup().on({"GRUPOINV", "CODPRO"}).desc("Por Grupo  - Producto");
    key(t, "KEYINV08").name("KeyInv08").dup().on({"CODIGO", "GRUPOINV", "LINEAINV", "CODPRO"})
        .desc("Por Departamento - Grupo - Linea - Producto");
    key(t, "KEYINV11").name("KeyInv11").dup().on({"MARCA", "CODIGO", "CODPRO"})
        .desc("Por Marca - Departamento - Producto");
    key(t, "KEYINV12").name("KeyInv12").dup().on({"CODFABRICANTE"}).desc("Por Código Fabricante");
    key(t, "KEYINV13").dup().on({"INTEGRADO", "CODPRO"}).desc("Por Integrado - Codpro");

    for (const char* f : {"EXENTO", "MOVMES", "TIPINV", "TIPPRO", "MARCA", "USASERIAL", "PROCOMPUESTO", "USASERVIDOR",
                          "ACTIVARCOMXMONTO", "GARANTIA", "PVPPORESCALA", "DESCALA1", "HESCALA1", "DESCALA2",
                          "HESCALA2", "DESCALA3", "HESCALA3", "ESCOMISPORCENT", "LEER_CAN_PRE"}) {
        t.init(f, 0LL);
    }
    t.init("TIPOMEDIDA", "Cantidad");

    t.range("PORCOMISION", 0, 100, "Porcentaje de Comision del servidor", "0 .. 100");
    t.list("CAN_DECIMALES_MEDIDA", {"0", "2", "3", "4"}, "Cantidad de decimales medida (0,2,3,4)", "'0','2','3','4'");

    // first relation routine
    t.childOf("SERBaremosC");
    t.parentOf("InventMLIN", "KEYINVIN", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::Cascade);
    t.childOf("VehODCD");
    t.parentOf("ProdReemplazos", "KEYPRR01", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("DetSeriales", "KEYDES05", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::None);
    t.parentOf("Lineas", "KEYLIN01", {{"LINEAINV", "LINEAINV"}}, RelMode::None, RelMode::None);
    t.parentOf("ProdEquivalencias", "KEYPRE01", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("Citas", "KEYCIT03", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::None);
    t.parentOf("Grupos", "KEYGRU01", {{"GRUPOINV", "GRUPOINV"}}, RelMode::None, RelMode::None);
    t.parentOf("AtributosxProducto", "KEYPCA01", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::Cascade);
    // second relation routine
    t.childOf("DepartML");
    t.parentOf("HisPro", "KEYHPR02", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("ProPro", "KEYRPP01", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("Seriales", "KEYSER05", {{"CODPRO", "CODPRO"}}, RelMode::Cascade, RelMode::Cascade);
    t.parentOf("TEMPSERIALESPRO", "KEYTSE05", {{"CODPRO", "CODPRO"}}, RelMode::Cascade, RelMode::Cascade);
    t.parentOf("InventIm", "KEYIMP01", {{"CODPRO", "CODPRO"}}, RelMode::Cascade, RelMode::Cascade);
    t.parentOf("DetMovML", "KEYDET02", {{"CODPRO", "CODPRO"}}, RelMode::Cascade, RelMode::Restrict);

    DECLARE_TWIN(t, InventML_Tps, "INV2", "IVPROSER.TPS");
}

// Departments: the first level of the classification and the categories attributes belong to. A
// department that products name cannot be deleted; its attributes do not hold it.
void declareDepartML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, DepartML, "DEP");
    t.sql("IVNIVEL1");
    key(t, "KEYDEP01").name("KeyDep01").primary().on({"CODIGO"}).desc("Por Código Categoria 1");
    key(t, "KEYDEP02").name("KeyDep02").dup().on({"NOMBRE"}).desc("Por Nombre");
    key(t, "KEYDEP04").name("KeyDep04").dup().on({"TIENEHIJOS", "CODIGO"}).desc("Por Hijo - Codigo");
    t.init("TIENEHIJOS", 0LL);
    t.childOf("SERBaremosC");
    t.parentOf("Atributos", "KEYCAM02", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.parentOf("InventML", "KEYINV06", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, DepartML_Tps, "DEP1", "IVNIVEL1.TPS");
}

// Groups: the second level of the classification.
void declareGrupos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Grupos, "GRU");
    t.sql("IVNIVEL2");
    key(t, "KEYGRU01").name("KeyGRU01").primary().on({"GRUPOINV"}).desc("Por Grupo");
    t.childOf("InventML");
    DECLARE_TWIN(t, Grupos_Tps, "GRU1", "IVNIVEL2.TPS");
}

// Lines: the third level of the classification.
void declareLineas(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Lineas, "LIN");
    t.sql("IVNIVEL3");
    key(t, "KEYLIN01").name("KeyLIN01").primary().on({"LINEAINV"}).desc("Por Linea");
    t.childOf("InventML");
    DECLARE_TWIN(t, Lineas_Tps, "LIN2", "IVNIVEL3.TPS");
}

// Warehouses.
void declareAlmacen(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Almacen, "ALM");
    t.sql("IVDEPOSI");
    key(t, "KEYALM01").name("KeyALM01").primary().on({"CODIGO"}).desc("Por Código");
    t.init("MARCA", 0LL);
    DECLARE_TWIN(t, Almacen_TPS, "ALM2", "IVDEPOSI.TPS");
}

// Serial numbers in stock by warehouse and product. The descriptions of KEYSER05 (product and
// serial) and KEYSER06 (product alone) are as the users know them, crossed.
void declareSeriales(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Seriales, "SER");
    t.sql("IVSERIAL");
    key(t, "KEYSER01").name("KeySer01").dup().on({"SERIAL"}).desc("Por Serial");
    key(t, "KEYSER02").name("KeySer02").primary().on({"CODIGO", "CODPRO", "SERIAL"})
        .desc("Por Deposito - Producto - Serial");
    key(t, "KEYSER03").name("KeySer03").on({"CODPRO", "CODIGO", "SERIAL"}).desc("Por Producto - Deposito - Serial");
    key(t, "KEYSER04").name("KeySer04").dup().on({"MARCA"}).desc("Por Marca");
    key(t, "KEYSER05").name("KeySer05").dup().on({"CODPRO", "SERIAL"}).desc("Por Producto");
    key(t, "KEYSER06").name("KeySer06").dup().on({"CODPRO"}).desc("Por producto -  Serial");
    t.init("MARCA", 0LL);
    t.childOf("InventML");
    DECLARE_TWIN(t, Seriales_Tps, "SER1", "IVSERIAL.TPS");
}

// Components of composite products.
void declareProPro(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ProPro, "RPP");
    t.sql("IVCOMPUE");
    key(t, "KEYRPP01").name("KeyRPP01").primary().on({"CODPRO", "CODPROPRO"})
        .desc("Por Producto - Producto Componente");
    key(t, "KEYRPP02").name("KeyRPP02").on({"CODPROPRO", "CODPRO"}).desc("Por Producto Complemento - Producto");
    t.init("TIPINV", 0LL).init("MARCA", 0LL);
    t.childOf("InventML");
    DECLARE_TWIN(t, ProPro_Tps, "RPP1", "IVCOMPUE.TPS");
}

// Import costing of a product.
void declareInventIm(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, InventIm, "IMP");
    t.sql("IVIMPORT");
    key(t, "KEYIMP01").name("KeyImp01").primary().on({"CODPRO"}).desc("Por Código");
    t.childOf("InventML");
    DECLARE_TWIN(t, InventIm_Tps, "IMP1", "IVIMPORT.TPS");
}

// A product's indications text.
void declareInventMLIN(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, InventMLIN, "INVIN");
    t.sql("IVINDICACION").nameCapacity(125);
    key(t, "KEYINVIN").primary().on({"CODPRO"}).desc("Por Codigo producto");
    t.childOf("InventML");
    DECLARE_TWIN(t, InventMLIN_Tps, "INVIN1", "IVINDICACION.TPS");
}

// Attributes defined per department. An attribute that products carry a value for cannot be deleted.
void declareAtributos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Atributos, "ATR");
    t.sql("IVATRIBU");
    key(t, "KEYCAM01").name("KeyCam01").primary().on({"ID"}).desc("Por  ID");
    key(t, "KEYCAM02").name("KeyCam02").on({"CODIGO", "ID"}).desc("Por Categoria  - codigo campo");
    key(t, "KEYCAM03").name("KeyCam03").dup().on({"CODORGH"}).desc("Por Código de Tabla");
    key(t, "KEYCAM04").name("KeyCam04").on({"CODIGO", "ETIQUETA"}).desc("Por Codigo - Por etiqueta");
    t.init("BUSQUEDAS", 0LL);
    t.parentOf("AtributosxProducto", "KEYPCA02", {{"ID", "ID"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("TabHeader", "KEYHTA01", {{"CODORGH", "CODORGH"}}, RelMode::None, RelMode::None);
    t.childOf("DepartML");
    DECLARE_TWIN(t, Atributos_TPS, "ATR1", "IVATRIBU.TPS");
}

// Attribute values per product.
void declareAtributosxProducto(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, AtributosxProducto, "PCA");
    t.sql("IVATRPRO");
    key(t, "KEYPCA01").name("KeyPca01").primary().on({"CODPRO", "ID"}).desc("Por Producto - Id");
    key(t, "KEYPCA02").name("KeyPca02").on({"ID", "CODPRO"}).desc("Por Id - Producto");
    key(t, "KEYPCA03").name("KeyPca03").dup().on({"CODORGD"}).desc("Por Código de Detalle de Tabla");
    t.childOf("TabDetalle");
    t.childOf("Atributos");
    t.childOf("InventML");
    DECLARE_TWIN(t, AtributosxProducto_TPS, "PCA1", "IVATRPRO.TPS");
}

// Value tables of attributes; one that still has values cannot be deleted.
void declareTabHeader(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TabHeader, "HTA");
    t.sql("IVTABHEA");
    key(t, "KEYHTA01").primary().on({"CODORGH"}).desc("Por Código");
    key(t, "KEYHTA02").dup().on({"DESCRIP"}).desc("Por Descripción");
    t.childOf("Atributos");
    t.parentOf("TabDetalle", "KEYDTA01", {{"CODORGH", "CODORGH"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, TabHeader_Tps, "HTA1", "IVTABHEA.TPS");
}

// Values of a value table. The product values are linked by the value code alone, which several
// value tables may share.
void declareTabDetalle(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TabDetalle, "DTA");
    t.sql("IVTABDET");
    key(t, "KEYDTA01").name("KeyDta01").primary().on({"CODORGH", "CODORGD"}).desc("Por Header y Detalle");
    key(t, "KEYDTA02").name("KeyDta02").dup().on({"DESCRIP"}).desc("Por Descripción");
    key(t, "KEYDTA03").name("KeyDta03").dup().on({"CODORGD"}).desc("Por Detalle");
    t.parentOf("AtributosxProducto", "KEYPCA03", {{"CODORGD", "CODORGD"}}, RelMode::None, RelMode::Cascade);
    t.childOf("TabHeader");
    DECLARE_TWIN(t, TabDetalle_Tps, "DTA1", "IVTABDET.TPS");
}

// Cost centres.
void declareCentrosCostos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, CentrosCostos, "CEN");
    t.sql("IVCCOSTO");
    key(t, "KEYCEN01").name("KeyCEN01").primary().on({"CENTROCOSTO"}).desc("C.Costo");
    t.childOf("Conbanco");
    t.childOf("DetMovML");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, CentrosCostos_Tps, "CEN1", "IVCCOSTO.TPS");
}

// Equivalent products of a product; each row has its own identifier.
void declareProdEquivalencias(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ProdEquivalencias, "PRE");
    t.sql("IVPROEQU").nameCapacity(251);
    key(t, "KEYPRE01").name("KeyPRE01").dup().on({"CODPRO"}).desc("Por Producto");
    key(t, "KEYPRE02").name("KeyPRE02").primary().on({"INDICE"}).desc("Por Indice");
    t.childOf("InventML");
    DECLARE_TWIN(t, ProdEquivalencias_Tps, "PRE1", "IVPROEQU.TPS").nameCapacity(251);
}

// Replacement products of a product; each row has its own identifier.
void declareProdReemplazos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ProdReemplazos, "PRR");
    t.sql("IVPROREM").nameCapacity(251);
    key(t, "KEYPRR01").name("KeyPRR01").dup().on({"CODPRO"}).desc("Por Producto");
    key(t, "KEYPRR02").name("KeyPRR02").primary().on({"INDICE"}).desc("Por Indice");
    t.childOf("InventML");
    DECLARE_TWIN(t, ProdReemplazos_Tps, "PRR1", "IVPROREM.TPS").nameCapacity(251);
}

}  // namespace

void registerInventory(data::Catalogue& c) {
    declareInventML(c);
    declareDepartML(c);
    declareGrupos(c);
    declareLineas(c);
    declareAlmacen(c);
    declareSeriales(c);
    declareProPro(c);
    declareInventIm(c);
    declareInventMLIN(c);
    declareAtributos(c);
    declareAtributosxProducto(c);
    declareTabHeader(c);
    declareTabDetalle(c);
    declareCentrosCostos(c);
    declareProdEquivalencias(c);
    declareProdReemplazos(c);
}

}  // namespace dict
