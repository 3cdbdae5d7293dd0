// The demo zones browse and form.
#include "tests/platform/ui/qt/demo/Zones.h"

namespace demo {

using namespace ui;

// Each data control is bound to a field of ZON.rec, the record the form shows.
UpdateZona::UpdateZona(ZoneTable& t) : FormManager(t, "Zona", 250, 182), ZON(t) {
    window.font("Segoe UI");
    window.prompt("?ZON:CODIGO:PROMPT", "&Código:").at(8, 10, 50, 10);
    // The code is upper-cased and required.
    window.entry("?ZON:CODIGO", "@s5", ZON.rec.code).at(64, 9, 40, 11).upper().required();
    window.prompt("?ZON:NOMBRE:PROMPT", "&Nombre:").at(8, 25, 50, 10);
    window.entry("?ZON:NOMBRE", "@s30", ZON.rec.name).at(64, 24, 176, 11);
    window.check("?ZON:ACTIVA", "Zona &activa", ZON.rec.active).at(64, 39, 80, 10);
    // The option holds kind; the two radios inside it give the values "1" and "2", and end()
    // closes the option.
    window.option("?ZON:TIPO", "Tipo", ZON.rec.kind).at(8, 52, 110, 34);
    window.radio("?ZON:TIPO:RADIO1", "&Urbana", "1").at(16, 62, 60, 10);
    window.radio("?ZON:TIPO:RADIO2", "&Rural", "2").at(16, 73, 60, 10);
    window.end();
    window.prompt("?ZON:REGIMEN:PROMPT", "Ré&gimen:").at(126, 58, 40, 10);
    // Each shown text is followed by its #-marked value, so regimen holds "O", "E" or "X",
    // matching the "O" and "E" the table writes.
    window.dropList("?ZON:REGIMEN", ZON.rec.regimen, "Ordinario|#O|Especial|#E|Exento|#X").at(170, 56, 70, 12);
    window.prompt("?ZON:LIMITE:PROMPT", "&Límite:").at(126, 74, 40, 10);
    window.entry("?ZON:LIMITE", "@n-14.2", ZON.rec.limit).at(170, 73, 70, 11);
    window.prompt("?ZON:VISITAS:PROMPT", "&Visitas:").at(8, 94, 50, 10);
    // The spin allows 0 to 99; the table's visits run 0 to 11.
    window.spin("?ZON:VISITAS", "@n3", ZON.rec.visits, 0, 99).at(64, 92, 40, 12);
    window.prompt("?ZON:NOTAS:PROMPT", "N&otas:").at(8, 110, 50, 10);
    window.text("?ZON:NOTAS", ZON.rec.notes).at(64, 109, 176, 40);
    window.button("?OK", "&Aceptar").at(126, 158, 55, 16).defaultButton();
    window.button("?CANCEL", "&Cancelar").at(185, 158, 55, 16);
    window.statusZones({-1});
}

int UpdateZona::Init() {
    procedureName("UpdateZona");
    if (int rc = FormManager::Init()) return rc;
    // Titles in the order adding, changing, deleting, viewing; the tour waits for "Modificando una
    // zona" after pressing ?CHANGE:2.
    titles("Agregando una zona", "Modificando una zona", "Borrando una zona", "Viendo una zona");
    Open();
    okControl("?OK");
    cancelControl("?CANCEL");
    control("?ZON:CODIGO").msg("Código de la zona");
    control("?ZON:NOMBRE").msg("Nombre de la zona");
    return Level::Benign;
}

int UpdateZona::TakeEvent() {
    log.take(*this);
    return FormManager::TakeEvent();
}

// browse_ is declared after ZON and locator_, so both are ready when the browse is built from
// *this and the table.
Zonas_Brw::Zonas_Brw(ZoneTable& t) : WindowManager("Zonas", 300, 196), ZON(t), browse_(*this, "?BROWSE:1", t) {
    window.font("Segoe UI");
    // One tab per sort order; Init ties ?TAB1 to order 1 and ?TAB2 to order 2.
    window.sheet("?SHEET1").at(4, 4, 292, 152);
    window.tab("?TAB1", "&1) Por Código");
    window.end();
    window.tab("?TAB2", "&2) Por Nombre");
    window.end();
    window.end();
    // The columns read ZON.rec, and the list shows 10 rows per page.
    window.list("?BROWSE:1")
        .column("Código", "@s5", ZON.rec.code, 36)
        .column("Nombre", "@s30", ZON.rec.name, 140)
        .column("Límite", "@n-14.2", ZON.rec.limit, 60, 'R')
        .at(10, 22, 280, 112)
        .pageRows(10)
        .tip("Lista de zonas");
    window.prompt("?PROMPT1", "&Buscar:").at(10, 140, 34, 10);
    window.entry("?LOC:BUSCAR", "@s30", locator_).at(46, 139, 120, 11);
    window.button("?SELECT", "&Seleccionar").at(4, 162, 56, 16);
    window.button("?INSERT:2", "&Agregar").at(66, 162, 56, 16);
    window.button("?CHANGE:2", "&Modificar").at(124, 162, 56, 16);
    window.button("?DELETE:2", "&Borrar").at(182, 162, 56, 16);
    window.button("?CLOSE", "&Salir").at(240, 162, 56, 16);
    window.statusZones({-1, 60});
}

int Zonas_Brw::Init() {
    procedureName("Zonas_Brw");
    if (int rc = WindowManager::Init()) return rc;
    // Order 1, by code, on ?TAB1 uses a step locator; order 2, by name, on ?TAB2 searches from the
    // ?LOC:BUSCAR entry.
    browse_.addSortOrder(1, "?TAB1").stepLocator();
    browse_.addSortOrder(2, "?TAB2").entryLocator("?LOC:BUSCAR").alphaStep(ZON.rec.name);
    browse_.sortHeaders();
    window.resizable();
    browse_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
    // Insert, change and delete all go through updateZona.
    browse_.selectControl("?SELECT").closeControl("?CLOSE").form([this] { updateZona(); });
    browse_.stripes(rgb(255, 255, 255), rgb(235, 242, 250));
    Open();
    window.status(2, std::to_string(ZON.rows.size()) + " zonas");
    return Level::Benign;
}

int Zonas_Brw::TakeEvent() {
    log.take(*this);
    return WindowManager::TakeEvent();
}

void Zonas_Brw::updateZona() {
    UpdateZona form(ZON);
    form.Run();
    // The count is taken again because an insert or delete in the form may change the number of
    // rows.
    window.status(2, std::to_string(ZON.rows.size()) + " zonas");
}

}  // namespace demo
