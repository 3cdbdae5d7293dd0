// Tables of the commercial catalogues: sellers, service providers, zones, business types, payment
// instruments, return types, transaction types and operation names, each with its TopSpeed twin
// (same layout, keys, initial values and rules).
#include "dictionary/CommercialCatalogues.h"

#include <string>

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(Vendedores, VENDEDORES_FIELDS)
TEL_LAYOUT(Vendedores_Tps, VENDEDORES_FIELDS)
TEL_LAYOUT(Servidores, SERVIDORES_FIELDS)
TEL_LAYOUT(Servidores_Tps, SERVIDORES_FIELDS)
TEL_LAYOUT(Zonas, ZONAS_FIELDS)
TEL_LAYOUT(Zonas_Tps, ZONAS_FIELDS)
TEL_LAYOUT(TiposComercio, TIPOSCOMERCIO_FIELDS)
TEL_LAYOUT(TiposComercio_Tps, TIPOSCOMERCIO_FIELDS)
TEL_LAYOUT(TiposTar, TIPOSTAR_FIELDS)
TEL_LAYOUT(TiposTar_Tps, TIPOSTAR_FIELDS)
TEL_LAYOUT(TiposDevolucion, TIPOSDEVOLUCION_FIELDS)
TEL_LAYOUT(TiposDevolucion_Tps, TIPOSDEVOLUCION_FIELDS)
TEL_LAYOUT(TipTran, TIPTRAN_FIELDS)
TEL_LAYOUT(TipTran_Tps, TIPTRAN_FIELDS)
TEL_LAYOUT(Operaciones, OPERACIONES_FIELDS)
TEL_LAYOUT(Operaciones_Tps, OPERACIONES_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Catalogues";

// Changing a seller's code changes it in the customers that name the seller; a seller that
// customers name cannot be deleted.
void declareVendedores(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Vendedores, "VEN");
    t.sql("CFVENDED");
    t.key("KEYVEN01").name("KeyVen01").primary().nocase().opt().on({"CODVEN"}).desc("Por Código");
    t.key("KEYVEN02").name("KeyVen02").dup().nocase().opt().on({"NOMBRE"}).desc("Por Nombre");
    t.init("USATABCOBROS", 0LL).init("USATABLAVENTAS", 0LL);
    for (const char* table : {"TCR", "TVR"}) {
        for (char bracket = '1'; bracket <= '5'; ++bracket) {
            for (const char* part : {"D", "H", "CAL"}) t.init(std::string(table) + bracket + part, 0LL);
        }
    }
    t.range("PORVENBAJO", 0, 100, "Porcentaje de Venta bajo el mínimio", "0 .. 100");
    t.parentOf("TPCOMVEN", "KEY_TCP02", {{"CODVEN", "CODVEN"}}, RelMode::None, RelMode::None);
    t.childOf("DetMovML");
    t.childOf("HCMContratosAF");
    t.childOf("HCMContratos");
    t.parentOf("ProCliML", "KEYPRO04", {{"CODVEN", "CODVEN"}}, RelMode::Cascade, RelMode::Restrict);
    DECLARE_TWIN(t, Vendedores_Tps, "VEN1", "CFVENDED.TPS");
}

// A provider named by a document line or a clinical history cannot be deleted; one named only by
// appointments, medications or specialties can.
void declareServidores(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Servidores, "SVD");
    t.sql("CFSERVID");
    t.key("KEYSVD01").name("KeySVD01").primary().nocase().opt().on({"CODSER"}).desc("Por Código");
    t.key("KEYSVD02").name("KeySVD02").dup().nocase().opt().on({"NOMBRE"}).desc("Por Nombre");
    t.key("KEYSVD03").dup().nocase().opt().on({"ESPECIALIDAD_ME", "NOMBRE"}).desc("Por especialidad - nombre");
    t.key("KEYSVD04").dup().nocase().opt().on({"CODUSER"}).desc("Por usuario");
    t.init("LOAFECTARET", 0LL);
    t.range("PORCOMISION", 0, 100, "Porcentaje de Comision", "0 .. 100");
    t.range("PORVENBAJO", 0, 100, "Porcentaje de Venta bajo el mínimio", "0 .. 100");
    t.childOf("CpdocuML");
    t.childOf("SERHRecipes");
    t.parentOf("SERHHistoria", "KEYSERHH03", {{"CODSER", "CODSER"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("SERMMedicamentos", "KEYSERMM00", {{"CODSER", "CODSER"}}, RelMode::None, RelMode::None);
    t.parentOf("SEREspecialidad", "KEYSESP01", {{"ESPECIALIDAD_ME", "ESPECIALIDAD_ME"}}, RelMode::None,
               RelMode::None);
    t.childOf("SERHistorias");
    t.parentOf("Citas", "KEYCIT04", {{"CODSER", "CODSER"}}, RelMode::None, RelMode::None);
    t.parentOf("DetMovML", "KEYDET06", {{"CODSER", "CODSER"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, Servidores_Tps, "SVD1", "CFSERVID.TPS");
}

void declareZonas(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Zonas, "ZON");
    t.sql("CFZONA");
    t.key("KEYZON01").name("KeyZON01").primary().nocase().opt().on({"CODZON"}).desc("Por Código");
    t.init("MARCA", 0LL);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, Zonas_Tps, "ZON1", "CFZONA.TPS");
}

void declareTiposComercio(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TiposComercio, "TIPC");
    t.sql("CFTIPCOM");
    t.key("KEYTIPC01").primary().nocase().opt().on({"TIPOCOMERCIO"}).desc("Por Tipo Comercio");
    t.init("TIPODESCRIP", 0LL);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, TiposComercio_Tps, "TIPC1", "CFTIPCOM.TPS");
}

// What an instrument works as: 0 credit card, 1 cheque, 2 deposit, 3 debit card, 4 other, 5 coupon.
void declareTiposTar(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TiposTar, "TAR");
    t.sql("CFINSTRU");
    t.key("KEYTAR01").name("KeyTar01").primary().nocase().opt().on({"CODTAR"}).desc("Por Código");
    t.key("KEYTAR02").name("KeyTar02").dup().nocase().opt().on({"NOMBRE"}).desc("Por Nombre");
    t.list("FUNCION", {"0", "1", "2", "3", "4", "5"},
           "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros, 5 Cupon",
           "'T. Crédito','Cheque','Deposito','T. Débito','Otros','Cupon'");
    t.childOf("TEMPCPDOCU");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, TiposTar_Tps, "TAR1", "CFINSTRU.TPS");
}

void declareTiposDevolucion(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TiposDevolucion, "DEV");
    t.sql("CFTDEVOL");
    t.key("KEYDEV01").name("KeyDEV01").primary().nocase().opt().on({"CODDEV"}).desc("Por Código");
    t.childOf("TEMPCPDOCU");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, TiposDevolucion_Tps, "DEV1", "CFTDEVOL.TPS");
}

// The transaction-types window lists the types of class 2 as primary and those of class 1 as
// secondary.
void declareTipTran(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TipTran, "TIP");
    t.sql("CFTTRAN");
    t.key("KEYTIP01").name("KeyTIP01").primary().nocase().opt().on({"TIPTRAN"}).desc("Por Tipo de Transaccion");
    DECLARE_TWIN(t, TipTran_Tps, "TIP1", "CFTTRAN.TPS");
}

void declareOperaciones(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Operaciones, "OPE");
    t.sql("OPERACIO");
    t.key("KEYOPER01").name("KeyOper01").primary().nocase().opt().on({"OPERACIONES"}).desc("Por Operación");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, Operaciones_Tps, "OPE1", "OPERACIO.TPS");
}

}  // namespace

void registerCommercial(data::Catalogue& c) {
    declareVendedores(c);
    declareServidores(c);
    declareZonas(c);
    declareTiposComercio(c);
    declareTiposTar(c);
    declareTiposDevolucion(c);
    declareTipTran(c);
    declareOperaciones(c);
}

}  // namespace dict
