// Tables of the fiscal and geographic catalogues: withholding concepts, currencies, the monthly
// figures of the tax forms and the three levels of geographic regions, each with its TopSpeed twin
// (same keys, initial values and rules).
#include "dictionary/FiscalCatalogues.h"

#include <string>

#include "dictionary/Families.h"
#include "dictionary/FamilyDeclare.h"

TEL_LAYOUT(ConceptosRet, CONCEPTOSRET_FIELDS)
TEL_LAYOUT(ConceptosRet_Tps, CONCEPTOSRET_FIELDS)
TEL_LAYOUT(TiposMoneda, TIPOSMONEDA_FIELDS)
TEL_LAYOUT(TiposMoneda_Tps, TIPOSMONEDA_TPS_FIELDS)
TEL_LAYOUT(FormaSeniat, FORMASENIAT_FIELDS)
TEL_LAYOUT(FormaSeniat_Tps, FORMASENIAT_FIELDS)
TEL_LAYOUT(EntidadGeo1, ENTIDADGEO1_FIELDS)
TEL_LAYOUT(EntidadGeo1_Tps, ENTIDADGEO1_FIELDS)
TEL_LAYOUT(EntidadGeo2, ENTIDADGEO2_FIELDS)
TEL_LAYOUT(EntidadGeo2_Tps, ENTIDADGEO2_FIELDS)
TEL_LAYOUT(EntidadGeo3, ENTIDADGEO3_FIELDS)
TEL_LAYOUT(EntidadGeo3_Tps, ENTIDADGEO3_FIELDS)

namespace dict {

namespace {

using data::RelMode;

constexpr const char* kFamily = "Catalogues";

void declareConceptosRet(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, ConceptosRet, "RET");
    t.sql("CFTRETEN");
    t.key("KEYRET01").name("KeyRET01").primary().nocase().opt().on({"CODRET"}).desc("Por Código");
    t.key("KEYRET02").name("KeyRET02").dup().nocase().opt().on({"NOMBRE"}).desc("Por Nombre");
    t.init("AUTOMATIZAR", 0LL).init("ACTIVARCORRELATIVO", 0LL);
    const char* const classes[] = {"PNR", "PJD", "PNNR", "PJND"};
    for (const char* cls : classes) t.init(std::string(cls) + "_APLICAR", 0LL);
    for (const char* cls : classes) {
        t.list(std::string(cls) + "_APLICAR", {"0", "1"},
               std::string("Aplicar a 0 Base Imponible, 1 Total mas impuestos ") + cls,
               "'Base Imponible','Total mas impuestos'");
    }
    t.childOf("TEMPCPDOCU");
    t.childOf("CpdocuML");
    DECLARE_TWIN(t, ConceptosRet_Tps, "RET1", "CFTRETEN.TPS");
}

void declareTiposMoneda(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, TiposMoneda, "TMO");
    t.sql("CFTMONED");
    t.key("KEYTMO01").name("KeyTMO01").primary().nocase().opt().on({"CODIGO"}).desc("Por Signo Monetario");
    DECLARE_TWIN(t, TiposMoneda_Tps, "TMO1", "CFTMONED.TPS");
}

// One row per year and month; the key is unique but not primary.
void declareFormaSeniat(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, FormaSeniat, "FOR");
    t.sql("CFSENIAT");
    t.key("KEYFOR00").name("KeyFOR00").nocase().on({"ANIOF", "MESF"}).desc("Por Año y Mes");
    DECLARE_TWIN(t, FormaSeniat_Tps, "FOR1", "CFSENIAT.TPS");
}

// The three levels of regions: every program uses the keys the legacy files carry (unique by
// parent and name, and by name alone with duplicates) and the two links by name from a level to
// the next, which neither carry a change nor a deletion into the lower level.
void declareEntidadGeo1(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, EntidadGeo1, "ENG1");
    t.sql("CFEGEO1");
    t.key("KEYENG101").primary().nocase().opt().on({"NOMBREEGEO1"});  // shown under its own label
    t.parentOf("EntidadGeo2", "KEYENG201", {{"NOMBREEGEO1", "NOMBREEGEO1"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, EntidadGeo1_Tps, "GEO11", "CFEGEO1.TPS");
}

void declareEntidadGeo2(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, EntidadGeo2, "ENG2");
    t.sql("CFEGEO2");
    t.key("KEYENG201").primary().nocase().opt().on({"NOMBREEGEO1", "NOMBREEGEO2"}).desc("Por Entidad 1 -2");
    t.key("KEYENG202").dup().nocase().opt().on({"NOMBREEGEO2"}).desc("Por Entidad 2");
    t.childOf("EntidadGeo1");
    t.parentOf("EntidadGeo3", "KEYENG301", {{"NOMBREEGEO2", "NOMBREEGEO2"}}, RelMode::None, RelMode::None);
    DECLARE_TWIN(t, EntidadGeo2_Tps, "ENG21", "CFEGEO2.TPS");
}

void declareEntidadGeo3(data::Catalogue& c) {
    auto t = DECLARE_TABLE(kFamily, EntidadGeo3, "ENG3");
    t.sql("CFEGEO3");
    t.key("KEYENG301").primary().nocase().opt().on({"NOMBREEGEO2", "NOMBREEGEO3"}).desc("Por Entidad 2 - 3");
    t.key("KEYENG302").dup().nocase().opt().on({"NOMBREEGEO3"}).desc("Por Entidad 3");
    t.childOf("EntidadGeo2");
    DECLARE_TWIN(t, EntidadGeo3_Tps, "ENG31", "CFEGEO3.TPS");
}

}  // namespace

void registerFiscal(data::Catalogue& c) {
    declareConceptosRet(c);
    declareTiposMoneda(c);
    declareFormaSeniat(c);
    declareEntidadGeo1(c);
    declareEntidadGeo2(c);
    declareEntidadGeo3(c);
}

}  // namespace dict
