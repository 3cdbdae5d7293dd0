// Tables of the tariff schedules: a schedule with its department, group and line rows and the price
// of each product under it, and the level tables of department codes, groups and lines. Each SQL
// table is followed by its TopSpeed twin.
#include "dictionary/Tariffs.h"

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(SERBaremosA, SERBAREMOSA_FIELDS)
TEL_LAYOUT(SERBaremosA_Tps, SERBAREMOSA_FIELDS)
TEL_LAYOUT(SERBaremosB, SERBAREMOSB_FIELDS)
TEL_LAYOUT(SERBaremosB_Tps, SERBAREMOSB_FIELDS)
TEL_LAYOUT(SERBaremosC, SERBAREMOSC_FIELDS)
TEL_LAYOUT(SERBaremosC_Tps, SERBAREMOSC_FIELDS)
TEL_LAYOUT(SERBNivel1, SERBNIVEL1_FIELDS)
TEL_LAYOUT(SERBNivel1_Tps, SERBNIVEL1_FIELDS)
TEL_LAYOUT(SERBNivel2, SERBNIVEL2_FIELDS)
TEL_LAYOUT(SERBNivel2_Tps, SERBNIVEL2_FIELDS)
TEL_LAYOUT(SERBNivel3, SERBNIVEL3_FIELDS)
TEL_LAYOUT(SERBNivel3_Tps, SERBNIVEL3_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Medical";

// Tariff schedules. One with rows cannot be deleted; one with prices cannot be renamed, while the
// rows of a renamed schedule keep the old name.
void declareSERBaremosA(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBaremosA, "BARA");
    t.sql("SRBAREMOA");
    t.key("KEYBARA01").primary().nocase().opt().desc("Por Baremo").on({"NOMBREBAREMO"});
    t.childOf("ProCliML");
    t.parentOf("SERBaremosC", "KEYBARC02", {{"NOMBREBAREMO", "NOMBREBAREMO"}}, RelMode::Restrict, RelMode::Restrict);
    t.parentOf("SERBaremosB", "KEYBARB01", {{"NOMBREBAREMO", "NOMBREBAREMO"}}, RelMode::None, RelMode::Restrict);
    DECLARE_TWIN(t, SERBaremosA_Tps, "BARA1", "SRBAREMOA.TPS");
}

// Department, group and line rows of a schedule; a row whose prices still exist cannot change.
void declareSERBaremosB(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBaremosB, "BARB");
    t.sql("SRBAREMOB");
    t.key("KEYBARB01").primary().nocase().opt().desc("Por Baremo -Dpto -Grupo -Linea")
        .on({"NOMBREBAREMO", "CODIGO", "GRUPOINV", "LINEAINV"});
    t.parentOf("SERBaremosC", "KEYBARC01",
               {{"NOMBREBAREMO", "NOMBREBAREMO"},
                {"CODIGO", "CODIGO"},
                {"GRUPOINV", "GRUPOINV"},
                {"LINEAINV", "LINEAINV"}},
               RelMode::Restrict, RelMode::Restrict);
    t.parentOf("SERBNivel2", "KEYSERBN201", {{"GRUPOINV", "GRUPOINV"}}, RelMode::None, RelMode::None);
    t.parentOf("SERBNivel3", "KEYSERBN301", {{"LINEAINV", "LINEAINV"}}, RelMode::None, RelMode::None);
    t.parentOf("SERBNivel1", "KEYSERBN101", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.childOf("SERBaremosA");
    DECLARE_TWIN(t, SERBaremosB_Tps, "BARB1", "SRBAREMOB.TPS");
}

// Prices of products under a schedule: one price row per product and schedule.
void declareSERBaremosC(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBaremosC, "BARC");
    t.sql("SRBAREMOC");
    t.key("KEYBARC01").primary().nocase().opt().desc("Por Baremo -Dpto -Grupo -Linea")
        .on({"NOMBREBAREMO", "CODIGO", "GRUPOINV", "LINEAINV", "CODPRO"});
    t.key("KEYBARC02").nocase().opt().desc("Por Baremo - Producto").on({"NOMBREBAREMO", "CODPRO"});
    t.key("KEYBARC03").nocase().opt().desc("Por Producto - Baremo").on({"CODPRO", "NOMBREBAREMO"});
    t.init("SEIMPRIME", 0LL);
    t.childOf("SERBaremosA");
    t.parentOf("DepartML", "KEYDEP01", {{"CODIGO", "CODIGO"}}, RelMode::None, RelMode::None);
    t.parentOf("InventML", "KEYINV01", {{"CODPRO", "CODPRO"}}, RelMode::None, RelMode::None);
    t.childOf("SERBaremosB");
    DECLARE_TWIN(t, SERBaremosC_Tps, "BARC1", "SRBAREMOC.TPS");
}

// Department codes of the schedules.
void declareSERBNivel1(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBNivel1, "SERBN1");
    t.sql("SRBAREMON1");
    t.key("KEYSERBN101").name("KeyDep01").primary().nocase().opt().desc("Por Código Categoria 1").on({"CODIGO"});
    t.key("KEYSERBN102").name("KeyDep02").dup().nocase().opt().desc("Por Nombre").on({"NOMBRE"});
    t.childOf("SERBaremosB");
    DECLARE_TWIN(t, SERBNivel1_Tps, "SERBN11", "SRBAREMON1.TPS");
}

// Groups of the schedules.
void declareSERBNivel2(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBNivel2, "SERBN2");
    t.sql("SRBAREMON2");
    t.key("KEYSERBN201").name("KeyGRU01").primary().nocase().opt().desc("Por Grupo").on({"GRUPOINV"});
    t.childOf("SERBaremosB");
    DECLARE_TWIN(t, SERBNivel2_Tps, "SERBN21", "SRBAREMON2.TPS");
}

// Lines of the schedules.
void declareSERBNivel3(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, SERBNivel3, "SERBN3");
    t.sql("SRBAREMON3");
    t.key("KEYSERBN301").name("KeyLIN01").primary().nocase().opt().desc("Por Linea").on({"LINEAINV"});
    t.childOf("SERBaremosB");
    DECLARE_TWIN(t, SERBNivel3_Tps, "SERBN31", "SRBAREMON3.TPS");
}

}  // namespace

void registerTariffs(data::Catalogue& c) {
    declareSERBaremosA(c);
    declareSERBaremosB(c);
    declareSERBaremosC(c);
    declareSERBNivel1(c);
    declareSERBNivel2(c);
    declareSERBNivel3(c);
}

}  // namespace dict
