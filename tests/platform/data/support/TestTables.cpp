// Declarations of the engine's test tables.
#include "tests/platform/data/support/TestTables.h"

using data::RelMode;

// Builds the test catalogue. Each builder function takes a `TableDecl` from `declare`, adds keys,
// rules and relations to it through `TableBuilder`, and hands it to `Catalogue::add`.
// `registerTestTables` runs every builder on one catalogue. `useTestCatalogue` installs that
// function as the catalogue builder a single time per process and then asks for the instance.
TEL_LAYOUT(TPadre, TPADRE_FIELDS)
TEL_LAYOUT(TPadre_Tps, TPADRE_FIELDS)
TEL_LAYOUT(ATPadre, TPADRE_FIELDS)
TEL_LAYOUT(THijo, THIJO_FIELDS)
TEL_LAYOUT(TNieto, TNIETO_FIELDS)
TEL_LAYOUT(TRestringe, TRESTRINGE_FIELDS)
TEL_LAYOUT(TNota, TNOTA_FIELDS)
TEL_LAYOUT(TNumerada, TNUMERADA_FIELDS)
TEL_LAYOUT(TSinClave, TSINCLAVE_FIELDS)
TEL_LAYOUT(TAncha, TANCHA_FIELDS)
TEL_LAYOUT(TAngosta, TANGOSTA_FIELDS)
TEL_LAYOUT(TGrupos, TGRUPOS_FIELDS)
TEL_LAYOUT(TOpcional, TOPCIONAL_FIELDS)
TEL_LAYOUT(TCasos, TCASOS_FIELDS)
TEL_LAYOUT(TNombres, TNOMBRES_FIELDS)

namespace datatest {

namespace {

// The record size comes from `finishLayout` over the layout's fields and `sizeof(Rec)`. Layout
// problems go to the catalogue's problem list under the table's label.
template <typename Rec>
data::TableDecl declare(data::Catalogue& c, const data::Table<Rec>& t, const char* prefix,
                        std::vector<data::FieldDecl> (*layout)()) {
    data::TableDecl d;
    d.label = t.label;
    d.prefix = prefix;
    d.family = "Tests";
    d.fields = layout();
    d.recordSize = data::finishLayout(d.fields, sizeof(Rec), c.problems(), d.label);
    return d;
}

void padre(data::Catalogue& c) {
    auto d = declare(c, TPadre, "TPA", TPadre_layout);
    d.title = "padres";  // what messages call it
    d.englishTitle = "parents";
    data::TableBuilder t(d);
    t.sql("TPADRE");
    // The primary key ignores case, so the relation suite expects a change of letter case alone
    // (P1 to p1) to leave the children as they are.
    t.key("KEYTPA01").name("KeyTPA01").primary().nocase().on({"CODIGO"}).desc("Por Código");
    t.key("KEYTPA02").dup().nocase().opt().on({"NOMBRE"}).desc("Por Nombre");
    t.key("KEYTPA03").dup().on({"TIPO", "-MONTO"});
    t.init("TIPO", 1LL).init("LIMITE", 10LL).init("CLASE", "A");
    t.list("TIPO", {"0", "1", "2"}, "Tipo de padre", "'0','1','2'");
    t.range("LIMITE", 2, 80, "", "2 .. 80");
    t.list("CLASE", {"A", "B"}, "Clase", "'A','B'");
    // The two modes are for update, then delete, going by what the relation suite expects: THijo
    // follows both, TRestringe blocks both, and TOpcional is only cleared on delete.
    t.parentOf("THijo", "KEYTHI02", {{"CODIGO", "PADRE"}}, RelMode::Cascade, RelMode::Cascade);
    t.parentOf("TRestringe", "KEYTRS01", {{"CODIGO", "PADRE"}}, RelMode::Restrict, RelMode::Restrict);
    t.parentOf("TOpcional", "KEYTOP01", {{"CODIGO", "CONTROL"}}, RelMode::None, RelMode::Cascade);
    // The reference returned by `add` is the declaration the TopSpeed twin is made from below, so
    // `makeTwin` runs before the twin itself is added.
    auto& sql = c.add(std::move(d));

    auto twin = declare(c, TPadre_Tps, "TPA1", TPadre_Tps_layout);
    twin.title = "padres";
    twin.englishTitle = "parents";
    data::TableBuilder(twin).file("TPADRE.TPS");
    c.makeTwin(twin, sql);
    c.add(std::move(twin));

    auto alias = declare(c, ATPadre, "ATPA", ATPadre_layout);
    data::TableBuilder a(alias);
    // The alias declares its own copy of the primary key on CODIGO.
    a.aliasOf("TPadre");
    a.key("KEYTPA01").primary().nocase().on({"CODIGO"}).desc("Por Código");
    c.add(std::move(alias));
}

void hijo(data::Catalogue& c) {
    auto d = declare(c, THijo, "THI", THijo_layout);
    data::TableBuilder t(d);
    t.sql("THIJO");
    t.key("KEYTHI01").primary().on({"PADRE", "LINEA"});
    t.key("KEYTHI02").dup().on({"PADRE"});
    t.childOf("TPadre");
    // Linked on PADRE and LINEA, the whole of THijo's primary key, so both cascades act on the
    // grandchildren of exactly one line.
    t.parentOf("TNieto", "KEYTNI02", {{"PADRE", "PADRE"}, {"LINEA", "LINEA"}}, RelMode::Cascade, RelMode::Cascade);
    // linked on the parent code only, which does not identify a line: restrict holds, cascade not
    t.parentOf("TNota", "KEYTNO01", {{"PADRE", "PADRE"}}, RelMode::Cascade, RelMode::Restrict);
    c.add(std::move(d));
}

void nota(data::Catalogue& c) {
    auto d = declare(c, TNota, "TNO", TNota_layout);
    data::TableBuilder t(d);
    t.sql("TNOTA");
    t.key("KEYTNO01").dup().on({"PADRE"});
    t.childOf("THijo");
    c.add(std::move(d));
}

void nieto(data::Catalogue& c) {
    auto d = declare(c, TNieto, "TNI", TNieto_layout);
    data::TableBuilder t(d);
    t.sql("TNIETO");
    t.key("KEYTNI01").primary().on({"PADRE", "LINEA", "SERIAL"});
    t.key("KEYTNI02").dup().on({"PADRE", "LINEA"});
    t.childOf("THijo");
    c.add(std::move(d));
}

void restringe(data::Catalogue& c) {
    auto d = declare(c, TRestringe, "TRS", TRestringe_layout);
    data::TableBuilder t(d);
    t.sql("TRESTRINGE");
    t.key("KEYTRS01").dup().on({"PADRE"});
    // A TRestringe row is accepted only when its PADRE is found as a CODIGO in TPadre through
    // KEYTPA01.
    t.exists("PADRE", "TPadre", "KEYTPA01", "CODIGO", "Código del padre");
    t.childOf("TPadre");
    c.add(std::move(d));
}

void numerada(data::Catalogue& c) {
    auto d = declare(c, TNumerada, "TNU", TNumerada_layout);
    data::TableBuilder t(d);
    t.sql("TNUMERADA");
    // NUMERO is numbered by the key itself, so rows can be added without giving it.
    t.key("KEYTNU01").primary().autoinc().on({"NUMERO"}).desc("Por Número");
    t.init("TEXTO", "nuevo");
    t.list("ESTADO", {"0", "1"}, "Estado", "'0','1'");
    c.add(std::move(d));
}

void sinClave(data::Catalogue& c) {
    auto d = declare(c, TSinClave, "TSK", TSinClave_layout);
    data::TableBuilder(d).sql("TSINCLAVE");
    c.add(std::move(d));
}

void anchas(data::Catalogue& c) {
    auto w = declare(c, TAncha, "TAN", TAncha_layout);
    data::TableBuilder(w).sql("TANCHA").key("KEYTAN01").primary().nocase().on({"CODIGO"});
    c.add(std::move(w));
    auto n = declare(c, TAngosta, "TAG", TAngosta_layout);
    data::TableBuilder(n).sql("TANGOSTA").key("KEYTAG01").primary().nocase().on({"CODIGO"});
    c.add(std::move(n));
    auto g = declare(c, TGrupos, "TGR", TGrupos_layout);
    data::TableBuilder(g).sql("TGRUPOS").key("KEYTGR01").primary().on({"ID"});
    c.add(std::move(g));
}

void keyRules(data::Catalogue& c) {
    auto o = declare(c, TOpcional, "TOP", TOpcional_layout);
    data::TableBuilder top(o);
    // The key is optional and ignores case. In the relation suite a row with an empty CONTROL
    // stays out of it and survives a parent's delete, while p1 is deleted together with P1.
    top.sql("TOPCIONAL").key("KEYTOP01").primary().nocase().opt().on({"CONTROL", "SERIE"});
    top.childOf("TPadre");
    c.add(std::move(o));
    auto k = declare(c, TCasos, "TCA", TCasos_layout);
    data::TableBuilder t(k);
    t.sql("TCASOS");
    t.key("KEYTCA01").primary().on({"ID"});
    t.key("KEYTCA02").on({"CLAVE"});
    t.key("KEYTCA03").dup().nocase().on({"CLAVE"});
    c.add(std::move(k));
    auto n = declare(c, TNombres, "TNM", TNombres_layout);
    data::TableBuilder tn(n);
    tn.sql("TNOMBRES");
    tn.key("KEYTNM01").primary().on({"ID"});
    tn.key("KEYTNM02").dup().nocase().on({"NOMBRE"}).desc("Por Nombre");
    c.add(std::move(n));
}

}  // namespace

void registerTestTables(data::Catalogue& c) {
    padre(c);
    hijo(c);
    nieto(c);
    nota(c);
    restringe(c);
    numerada(c);
    sinClave(c);
    anchas(c);
    keyRules(c);
}

void useTestCatalogue() {
    // The static's initializer runs only once, so repeated calls install the builder a single
    // time. The builder has to be in place before `instance()` first builds the catalogue.
    static const bool installed = [] {
        data::Catalogue::setCatalogueBuilder(&registerTestTables);
        return true;
    }();
    (void)installed;
    (void)data::Catalogue::instance();
}

}  // namespace datatest
