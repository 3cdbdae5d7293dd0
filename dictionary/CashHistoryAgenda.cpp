// Tables of the cash registers (registers, collections, deposits, cashiers), of the history (notes on
// parties, monthly statistics per product, per party and overall) and of the portal's per-user agenda
// and phone directory, each followed by its TopSpeed twin.
#include "dictionary/CashHistoryAgenda.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(CajaH, CAJAH_FIELDS)
TEL_LAYOUT(CajaH_TPS, CAJAH_FIELDS)
TEL_LAYOUT(CajaM, CAJAM_FIELDS)
TEL_LAYOUT(CajaM_Tps, CAJAM_FIELDS)
TEL_LAYOUT(CajaD, CAJAD_FIELDS)
TEL_LAYOUT(CajaD_TPS, CAJAD_FIELDS)
TEL_LAYOUT(Cajeros, CAJEROS_FIELDS)
TEL_LAYOUT(Cajeros_Tps, CAJEROS_FIELDS)
TEL_LAYOUT(HisNotas, HISNOTAS_FIELDS)
TEL_LAYOUT(HisNotas_Tps, HISNOTAS_FIELDS)
TEL_LAYOUT(HisPro, HISPRO_FIELDS)
TEL_LAYOUT(HisPro_Tps, HISPRO_FIELDS)
TEL_LAYOUT(HisProCLi, HISPROCLI_FIELDS)
TEL_LAYOUT(HisProCLi_Tps, HISPROCLI_FIELDS)
TEL_LAYOUT(HisResumen, HISRESUMEN_FIELDS)
TEL_LAYOUT(HisResumen_Tps, HISRESUMEN_FIELDS)
TEL_LAYOUT(VarAgenda, VARAGENDA_FIELDS)
TEL_LAYOUT(VarAgenda_Tps, VARAGENDA_FIELDS)
TEL_LAYOUT(VarDirectorio, VARDIRECTORIO_FIELDS)
TEL_LAYOUT(VarDirectorio_Tps, VARDIRECTORIO_FIELDS)

namespace dict {

namespace {

using data::RelMode;

// Cash registers; a cashier user's register has the user code as its code. Deleting a register
// deletes its movements.
void declareCajaH(data::Catalogue& c) {
    auto t = DECLARE_TABLE("Cash", CajaH, "CAH");
    t.sql("CJHEADER");
    t.key("KEYCAJ01").name("KeyCaj01").primary().nocase().opt().on({"CODCAJA"}).desc("Código de Caja");
    t.childOf("Cajeros");
    t.parentOf("CajaM", "KEYCAJM02", {{"CODCAJA", "CODCAJA"}}, RelMode::None, RelMode::Cascade);
    DECLARE_TWIN(t, CajaH_TPS, "CAH1", "CJHEADER.TPS");
}

// Movements of a register: collections by payment type.
void declareCajaM(data::Catalogue& c) {
    auto t = DECLARE_TABLE("Cash", CajaM, "CAM");
    t.sql("CJDETALL");
    t.key("KEYCAJM01").name("KeyCAJM01").primary().nocase().opt().on({"CONTROL"}).desc("Por Control");
    t.key("KEYCAJM02").name("KeyCAJM02").dup().nocase().opt().on({"CODCAJA", "TIPOCOBRO", "FECEMIS"})
        .desc("Por Código de Caja - Tipo - Fecha");
    t.key("KEYCAJM03").name("KeyCAJM03").dup().nocase().opt().on({"CODCAJA", "FECEMIS"}).desc("Por Caja - Fecha");
    t.init("MARCADEP", 0LL).init("DEPOSITADO", 0LL).init("OTRAPLAZA", 0LL).init("ESTADOCAJA", 0LL);
    t.childOf("Cajeros");
    t.childOf("CajaH");
    DECLARE_TWIN(t, CajaM_Tps, "CAM2", "CJDETALL.TPS");
}

// Deposits of a register: the movements' fields without the register's state; not related to the
// register, so they stay when it is deleted.
void declareCajaD(data::Catalogue& c) {
    auto t = DECLARE_TABLE("Cash", CajaD, "CAM1");
    t.sql("CJDEPOSI");
    t.key("KEYCAJD01").name("KeyCAJD01").primary().nocase().opt().on({"CONTROL"}).desc("Por Control");
    t.key("KEYCAJD02").name("KeyCAJD02").dup().nocase().opt().on({"CODCAJA", "TIPOCOBRO", "FECEMIS"})
        .desc("Por Código de Caja - Tipo - Fecha");
    t.init("MARCADEP", 0LL).init("DEPOSITADO", 0LL).init("OTRAPLAZA", 0LL);
    DECLARE_TWIN(t, CajaD_TPS, "CAM11", "CJDEPOSI.TPS");
}

// Cashiers. Both relations only serve look-ups (no update or delete mode).
void declareCajeros(data::Catalogue& c) {
    auto t = DECLARE_TABLE("Cash", Cajeros, "CCA");
    t.sql("SRCAJERO");
    t.key("KEYCCA01").primary().nocase().opt().on({"IDCAJERO"}).desc("Por ID Cajero");
    t.parentOf("CajaH", "KEYCAJ01", {{"IDCAJERO", "CODCAJA"}}, RelMode::None, RelMode::None);
    t.parentOf("CajaM", "KEYCAJM01", {{"IDCAJERO", "CONTROL"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, Cajeros_Tps, "CCA1", "SRCAJERO.TPS");
}

// Dated notes on customers and suppliers, with a reminder. Its keys are described by their labels;
// the primary key compares the party's code with its letter case.
void declareHisNotas(data::Catalogue& c) {
    auto t = DECLARE_TABLE("History", HisNotas, "HNO");
    t.sql("HINOTAS");
    t.key("KEYHIS01").name("KeyHis01").primary().opt().on({"TIPREG", "CODIGO", "FECHA", "HORA"}).desc("HNO:KeyHis01");
    t.key("KEYHIS02").name("KeyHis02").dup().nocase().on({"CODIGO", "TIPREG"}).desc("HNO:KeyHis02");
    t.init("RECORDAR", 0LL);
    t.childOf("ProCliML");
    DECLARE_TWIN(t, HisNotas_Tps, "HNO1", "HINOTAS.TPS");
}

// Monthly statistics per product; a product's rows go with it when it is deleted.
void declareHisPro(data::Catalogue& c) {
    auto t = DECLARE_TABLE("History", HisPro, "HPR");
    t.sql("HIPRODUC");
    t.key("KEYHPR01").name("KeyHpr01").primary().nocase().opt().on({"ANIOH", "MESH", "CODPRO"})
        .desc("Por Año - Mes - Producto");
    t.key("KEYHPR02").name("KeyHpr02").nocase().opt().on({"CODPRO", "ANIOH", "MESH"}).desc("Producto - Año  - Mes");
    t.childOf("InventML");
    DECLARE_TWIN(t, HisPro_Tps, "HPR1", "HIPRODUC.TPS");
}

// Monthly statistics per customer or supplier.
void declareHisProCLi(data::Catalogue& c) {
    auto t = DECLARE_TABLE("History", HisProCLi, "HPC");
    t.sql("HIPROCLI");
    t.key("KEYHPC01").name("KeyHPC01").primary().nocase().opt().on({"ANIOH", "MESH", "TIPREG", "CODIGO"})
        .desc("Por Anio - Mes - Tipo - Codigo");
    t.key("KEYHPC02").name("KeyHPC02").nocase().opt().on({"TIPREG", "CODIGO", "ANIOH", "MESH"})
        .desc("Por Tipo - Codigo - Año - Mes");
    t.key("KEYHPC03").name("KeyHPC03").nocase().opt().on({"CODIGO", "TIPREG", "ANIOH", "MESH"})
        .desc("Por Codigo - Tipo - Año - Mes");
    t.childOf("ProCliML");
    DECLARE_TWIN(t, HisProCLi_Tps, "HPC1", "HIPROCLI.TPS");
}

// Monthly overall statistics, for sales (1) and for purchases (0).
void declareHisResumen(data::Catalogue& c) {
    auto t = DECLARE_TABLE("History", HisResumen, "HRE");
    t.sql("HIRESUME");
    t.key("KEYRHPC01").name("KeyRHPC01").primary().nocase().opt().on({"ANIOH", "MESH", "TIPREG"})
        .desc("Por Anio - Mes - Tipo");
    t.key("KEYRHPC02").name("KeyRHPC02").nocase().opt().on({"TIPREG", "ANIOH", "MESH"}).desc("Por Tipo - Año - Mes");
    DECLARE_TWIN(t, HisResumen_Tps, "HRE1", "HIRESUME.TPS");
}

// The portal's per-user agenda: no primary key, so a user may have several entries on one date.
void declareVarAgenda(data::Catalogue& c) {
    auto t = DECLARE_TABLE("Agenda", VarAgenda, "VARAG");
    t.sql("VARAGENDA");
    t.key("KEYVARAG01").dup().nocase().opt().on({"CODUSER", "FECHAAGENDA"}).desc("Por Usuario - Fecha");
    t.key("KEYVARAG02").dup().nocase().opt().on({"CODUSER", "NOTIFICAR"}).desc("Por Usuario - Notificacion");
    t.init("NOTIFICAR", 0LL);
    DECLARE_TWIN(t, VarAgenda_Tps, "VARAG1", nullptr);
}

// The portal's per-user phone directory: no primary key.
void declareVarDirectorio(data::Catalogue& c) {
    auto t = DECLARE_TABLE("Agenda", VarDirectorio, "VARDI");
    t.sql("VARDIRECT");
    t.key("KEYVARDI01").dup().nocase().opt().on({"CODUSER", "NOMBREDIR"}).desc("Usuario - Nombre");
    DECLARE_TWIN(t, VarDirectorio_Tps, "VARDI1", nullptr);
}

}  // namespace

void registerCashHistoryAgenda(data::Catalogue& c) {
    declareCajaH(c);
    declareCajaM(c);
    declareCajaD(c);
    declareCajeros(c);
    declareHisNotas(c);
    declareHisPro(c);
    declareHisProCLi(c);
    declareHisResumen(c);
    declareVarAgenda(c);
    declareVarDirectorio(c);
}

}  // namespace dict
