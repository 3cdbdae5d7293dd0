// Tables of the parties: customers and suppliers (ProCliML, the hub of the catalogue's relations)
// and their user-defined extension (ClientesAmpliada), each followed by its TopSpeed twin.
#include "dictionary/Parties.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(ProCliML, PROCLIML_FIELDS)
TEL_LAYOUT(ProCliML_Tps, PROCLIML_FIELDS)
TEL_LAYOUT(ClientesAmpliada, CLIENTESAMPLIADA_FIELDS)
TEL_LAYOUT(ClientesAmpliada_Tps, CLIENTESAMPLIADA_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Parties";

// Customers (record type 1) and suppliers (record type 0); a party is its record type and code, so a
// customer and a supplier may share a code.
void declareProCliML(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ProCliML, "PRO");
    t.sql("CFPROCLI");
    t.key("KEYPRO01").name("KeyPro01").primary().nocase().opt().on({"TIPREG", "CODIGO"}).desc("Por Tipo - Código");
    t.key("KEYPRO02").name("KeyPro02").dup().nocase().opt().on({"TIPREG", "NOMBRE"}).desc("Por Tipo - Nombre");
    t.key("KEYPRO03").name("KeyPro03").dup().nocase().opt().on({"CODIGO"}).desc("Por Código");
    t.key("KEYPRO04").name("KeyPro04").dup().nocase().opt().on({"CODVEN"}).desc("Por Código del Vendedor");
    t.key("KEYPRO05").name("KeyPro05").dup().nocase().opt().on({"NOMBRE"}).desc("Por Nombre");
    t.key("KEYPRO06").name("KeyPro06").dup().nocase().opt().on({"RIF"}).desc("Por Identificador fiscal");
    t.key("KEYPRO07").dup().nocase().opt().on({"MARKAR", "TIPREG"}).desc("Por Marcar - Tipreg");
    t.key("KEYPRO08").dup().nocase().opt().on({"NOMBREBAREMO", "CODIGO"}).desc("Por Baremo - Codigo");
    t.key("KEYPRO09").dup().nocase().opt().on({"CODIGOPAGADOR", "CODIGO"}).desc("Por Pagador - Dependiente");
    t.key("KEYPRO10").dup().nocase().opt().on({"INTEGRADO", "TIPREG", "CODIGO"})
        .desc("Por Integrado - Tipreg - Codigo");

    t.init("PRECIO", 0LL).init("ANTICIPOS", 0LL).init("PERCREDITO", 0LL).init("CALCIMPUESTO", 0LL);
    t.init("TIPOPROVEEDOR", 0LL);
    // the patient's conditions
    for (const char* f : {"SERFUMA", "SERALERGIAS", "SERDIABETES", "SERSIDA", "SERTENSIONBAJA", "SERTENSIONALTA",
                          "SERASMA", "SERPROBLEMASRENALES", "SERINFARTO", "SEREPILEPSIA", "SERCANCER"}) {
        t.init(f, 0LL);
    }
    // a text holding the digit zero, not an empty text
    t.init("SEROTROS1", "0").init("SEROTROS2", "0");
    t.init("PREFIJO_MOVIL", "414").init("MARKAR", 0LL).init("APLICADSTOFAC", 0LL);
    t.init("TIPOAFILIADO", 0LL).init("SITAFILIADO", 0LL);

    t.list("TIPOAFILIADO", {"0", "1"}, "Tipo Afiliado Pagador 0, Dependiente 1", "'Titular Pagador','Dependiente'");
    t.list("SITAFILIADO", {"0", "1", "2", "3"}, "Situacion Nuevo 0 , Activo 1, Inactivo 2, Exonerado 3",
           "'Nuevo','Activo','Inactivo','Exonerado'");

    // first relation routine
    t.childOf("GYMDClases");
    t.childOf("ACDSeccionesD2");
    t.parentOf("ProCliMLClases", "KEYPROC01", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.parentOf("SERBaremosA", "KEYBARA01", {{"NOMBREBAREMO", "NOMBREBAREMO"}}, RelMode::None, RelMode::None);
    t.parentOf("SERHRecipes", "KEYSERHRC02", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("SERHHistoria", "KEYSERHH02", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("TiposComercio", "KEYTIPC01", {{"TIPOCOMERCIO", "TIPOCOMERCIO"}}, RelMode::None, RelMode::None);
    t.parentOf("ClientesAmpliada", "KEYCAD02", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("SERHistorias", "KEYSHIS02", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("Citas", "KEYCIT02", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    // second relation routine
    t.childOf("HCMCPresupuestos");
    t.parentOf("HCMContratos", "KEYHCON01", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("TEMPCPDOCU", "KEYCPD02", {{"TIPREG", "TIPREG"}, {"CODIGO", "CODIGO"}}, RelMode::Cascade,
               RelMode::Cascade);
    t.parentOf("HisNotas", "KEYHIS01", {{"TIPREG", "TIPREG"}, {"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Cascade);
    t.parentOf("HisProCLi", "KEYHPC02", {{"TIPREG", "TIPREG"}, {"CODIGO", "CODIGO"}}, RelMode::None,
               RelMode::Cascade);
    t.parentOf("Zonas", "KEYZON01", {{"CODZON", "CODZON"}}, RelMode::None, RelMode::None);
    t.childOf("Vendedores");
    t.parentOf("CpdocuML", "KEYCPD02", {{"TIPREG", "TIPREG"}, {"CODIGO", "CODIGO"}}, RelMode::Cascade,
               RelMode::Cascade);

    DECLARE_TWIN(t, ProCliML_Tps, "PRO1", "CFPROCLI.TPS");
}

// Extended customer data: one row per extension, identified by its own identifier and linked to the
// customer by code.
void declareClientesAmpliada(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ClientesAmpliada, "CAD");
    t.sql("CMPADCLI");
    t.key("KEYCAD02").name("KeyCad02").dup().nocase().opt().on({"CODIGO"}).desc("Por Código");
    t.key("KEYCAD01").name("KeyCad01").primary().nocase().opt().on({"IDTABLAADICIONAL"}).desc("CAD:KeyCad01");
    t.key("KEYCAD03").name("KeyCad03").dup().nocase().opt().on({"STRING01"}).desc("Por campo texto 01");
    t.parentOf("CpdocuML", "KEYCPD17", {{"IDTABLAADICIONAL", "IDTABLAADICIONAL"}}, RelMode::None, RelMode::None);
    t.parentOf("TEMPCPDOCU", "KEYCPD13", {{"IDTABLAADICIONAL", "IDTABLAADICIONAL"}}, RelMode::None, RelMode::None);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, ClientesAmpliada_Tps, "CAD1", "CMPADCLI.TPS");
}

}  // namespace

void registerParties(data::Catalogue& c) {
    declareProCliML(c);
    declareClientesAmpliada(c);
}

}  // namespace dict
