// Tables of the company's banking: bank accounts, their balances at each reconciliation date, the
// movements of the bank book, the accounting lines of each movement, payees and ledger accounts,
// each followed by its TopSpeed twin.
#include "dictionary/Banks.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(Bancos, BANCOS_FIELDS)
TEL_LAYOUT(Bancos_TPS, BANCOS_FIELDS)
TEL_LAYOUT(SaldoBancos, SALDOBANCOS_FIELDS)
TEL_LAYOUT(SaldoBancos_Tps, SALDOBANCOS_FIELDS)
TEL_LAYOUT(Movbanco, MOVBANCO_FIELDS)
TEL_LAYOUT(Movbanco_Tps, MOVBANCO_FIELDS)
TEL_LAYOUT(Conbanco, CONBANCO_FIELDS)
TEL_LAYOUT(Conbanco_Tps, CONBANCO_FIELDS)
TEL_LAYOUT(Beneficiarios, BENEFICIARIOS_FIELDS)
TEL_LAYOUT(Beneficiarios_Tps, BENEFICIARIOS_FIELDS)
TEL_LAYOUT(Cuentas, CUENTAS_FIELDS)
TEL_LAYOUT(Cuentas_Tps, CUENTAS_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Banks";


// The company's bank accounts. A bank with balances or movements cannot be deleted; a new bank code
// is not carried into them.
void declareBancos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Bancos, "BAN");
    t.sql("BANCOS");
    key(t, "KEYBAN01").name("KeyBan01").primary().on({"CODIGO"}).desc("Código de Banco");
    key(t, "KEYBAN02").name("Keyban02").dup().on({"CUENTACON", "CODIGO"}).desc("Por Cuenta Contable");
    key(t, "KEYBAN03").name("KeyBan03").dup().on({"NOMBRE"}).desc("Por Nombre");
    t.init("MARCA", 0LL).init("BANCOINTERNO", 0LL).init("IDB", 0LL).init("PORIDB", 0LL).init("MONTOIDB", 0LL);
    t.childOf("TEMPCPDOCU");
    t.childOf("Cuentas");
    t.parentOf("SaldoBancos", "KEYSAB01", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    t.parentOf("Movbanco", "KEYMOV04", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::Restrict);
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, Bancos_TPS, "BAN1", "BANCOS.TPS");
}

// A bank's balances at one reconciliation date; the movements of that date stay when it is deleted.
void declareSaldoBancos(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SaldoBancos, "SAB");
    t.sql("BASALDOS");
    key(t, "KEYSAB01").name("KeySab01").primary().on({"CODIGO", "FECHACON"}).desc("Por Banco - Fecha Conciliación");
    t.parentOf("Movbanco", "KEYMOV06", {{"CODIGO", "CODIGO"}, {"FECHACON", "FECHACON"}}, RelMode::None,
               RelMode::None);
    t.childOf("Bancos");
    DECLARE_TWIN(t, SaldoBancos_Tps, "SAB1", "BASALDOS.TPS");
}

// Movements of the bank book; a movement's accounting lines go with it. There is no key 02.
void declareMovbanco(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Movbanco, "MOV");
    t.sql("BAMOVIMI");
    key(t, "KEYMOV01").name("KeyMov01").primary().on({"CONTROL"}).desc("Por Control Interno");
    key(t, "KEYMOV03").name("KeyMov03").dup().on({"CODIGO", "MARCAR"}).desc("Por Banco - Marca");
    key(t, "KEYMOV04").name("KeyMov04").dup().on({"CODIGO", "FECHA", "TIPOREF", "REFEREN"})
        .desc("Por Banco - Fecha - Tipo - Ref");
    key(t, "KEYMOV05").name("KeyMov05").dup().on({"CODIGO", "DIFERIDO", "FECHALIB"})
        .desc("Por Banco - Diferido - Fecha Liberación");
    key(t, "KEYMOV06").name("KeyMov06").dup().on({"CODIGO", "FECHACON"}).desc("Por Banco - Fecha Conciliacion");
    t.init("AUTMAN", 0LL).init("MARCAR", 0LL).init("OTRAPLAZA", 0LL).init("PORIDB", 0LL).init("MONTOIDB", 0LL);
    t.init("REPCAJA", 0LL);
    t.parentOf("TEMPCPDOCU", "KEYCPD07", {{"CONTROL", "CONTROLCH"}}, RelMode::None, RelMode::None);
    t.parentOf("Beneficiarios", "KEYBEN01", {{"BENEFICIARIO", "NOMBRE"}}, RelMode::None, RelMode::None);
    t.childOf("SaldoBancos");
    t.parentOf("CpdocuML", "KEYCPD07", {{"CONTROL", "CONTROLCH"}}, RelMode::None, RelMode::None);
    t.parentOf("Conbanco", "KEYCON01", {{"CONTROL", "CONTROL"}}, RelMode::None, RelMode::Cascade);
    t.childOf("Bancos");
    DECLARE_TWIN(t, Movbanco_Tps, "MOV1", "BAMOVIMI.TPS");
}

// Accounting lines of a bank movement, numbered within it (at most 256 lines: the number is a BYTE).
void declareConbanco(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Conbanco, "CON");
    t.sql("BACOMPRO");
    key(t, "KEYCON01").name("KeyCon01").primary().on({"CONTROL", "NUMLIN"}).desc("Por Control - Nro de Linea");
    key(t, "KEYCON02").name("KeyCon02").dup().on({"CUENTACON", "CONTROL"}).desc("Por Cuenta Contable");
    t.parentOf("Beneficiarios", "KEYBEN01", {{"NOMBRE", "NOMBRE"}}, RelMode::None, RelMode::None);
    t.parentOf("CentrosCostos", "KEYCEN01", {{"CODCC", "CENTROCOSTO"}}, RelMode::None, RelMode::None);
    t.childOf("Cuentas");
    t.childOf("Movbanco");
    DECLARE_TWIN(t, Conbanco_Tps, "CON1", "BACOMPRO.TPS");
}

// Payees, identified by their name regardless of letter case.
void declareBeneficiarios(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Beneficiarios, "BEN");
    t.sql("BABENEFI");
    key(t, "KEYBEN01").name("KeyBen01").primary().on({"NOMBRE"}).desc("Por Nombre");
    key(t, "KEYBEN02").name("KeyBen02").dup().on({"CODBEN"}).desc("Por Codigo Tercero");
    t.childOf("Conbanco");
    t.childOf("Movbanco");
    DECLARE_TWIN(t, Beneficiarios_Tps, "BEN1", "BABENEFI.TPS");
}

// Ledger accounts. A new account code is carried into the banks and lines that post to it; an account
// in use cannot be deleted.
void declareCuentas(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, Cuentas, "CUE");
    t.sql("BACUENTA");
    key(t, "KEYCUE01").name("KeyCue01").primary().on({"CUENTACON"}).desc("Por Cuenta");
    key(t, "KEYCUE02").name("KeyCue02").dup().on({"NOMBRE"}).desc("Por Nombre");
    t.init("MARCA", 0LL).init("CC", 0LL).init("TER", 0LL).init("MOV", 0LL).init("BAS", 0LL);
    t.parentOf("Bancos", "KEYBAN02", {{"CUENTACON", "CUENTACON"}}, RelMode::Cascade, RelMode::Restrict);
    t.parentOf("Conbanco", "KEYCON02", {{"CUENTACON", "CUENTACON"}}, RelMode::Cascade, RelMode::Restrict);
    DECLARE_TWIN(t, Cuentas_Tps, "CUE1", "BACUENTA.TPS");
}

}  // namespace

void registerBanks(data::Catalogue& c) {
    declareBancos(c);
    declareSaldoBancos(c);
    declareMovbanco(c);
    declareConbanco(c);
    declareBeneficiarios(c);
    declareCuentas(c);
}

}  // namespace dict
