// The fiscal printer types: the models a workstation can be configured for. The station settings
// use it as a lookup: a chosen type's model number goes into the station's fiscal-printer record.
#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/Configuration.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

class TiposImpresoraWindow : public ui::WindowManager {
public:
    TiposImpresoraWindow() : ui::WindowManager("Impresoras disponibles", 420, 210), highlight_(*this) {
        auto& TIMP = data::record(TiposImpresora);
        window.sheet("?SHEET1").at(4, 4, 412, 176);
        window.tab("?TAB1", "&1) Por Descripción");
        window.end();
        window.tab("?TAB2", "&2) Por Fabricante");
        window.end();
        window.tab("?TAB3", "&3) Por País");
        window.end();
        window.end();
        window.list("?BROWSE:1")
            .column("Fabricante", "@s60", TIMP.FABRICANTE, 100, 'C')
            .column("Pais", "@s60", TIMP.PAISIMPFISCAL, 90, 'C')
            .column("Nombre", "@s60", TIMP.NOMBREIMPFISCAL, 150)
            .column("Modelo", "@n3", TIMP.MODELOIMPFISCAL, 30, 'C')
            .pageRows(12)
            .at(10, 22, 400, 150);
        window.button("?SELECT", "&Seleccionar").at(4, 188, 60, 16);
        window.button("?INSERT", "&Agregar").at(110, 188, 56, 16);
        window.button("?CHANGE", "&Modificar").at(170, 188, 56, 16);
        window.button("?DELETE", "&Borrar").at(230, 188, 56, 16);
        window.button("?CLOSE", "&Cerrar").at(360, 188, 56, 16);
        window.firstField("?BROWSE:1");
    }

    int Init() override {
        procedureName("TiposImpresora_Brw");
        if (int rc = ui::WindowManager::Init()) return rc;
        tables_.openEach({{ConfigFactElec.label}, {TiposImpresora.label}});
        browse_.addSortOrder(2, "?TAB1");
        browse_.addSortOrder(4, "?TAB2").stepLocator();
        browse_.addSortOrder(3, "?TAB3").stepLocator();
        browse_.insertControl("?INSERT").changeControl("?CHANGE").deleteControl("?DELETE");
        browse_.deleteThroughForm().form(TiposImpresora_Frm);
        // the station settings open the list from a button, without the select request, and still
        // take the model chosen with "Seleccionar"
        browse_.selectControl("?SELECT").selectAlways().closeControl("?CLOSE");
        browse_.stripes(ui::rgb(0xD9, 0xF4, 0xFF), ui::rgb(0xBF, 0xDF, 0xFF));
        // header sorts are not kept between openings
        browse_.sortHeaders();
        Open();
        highlight_.InitAdministrativo();
        // the chosen type's model goes into the station's fiscal-printer record before the selection,
        // from the button or a double click, whether or not the list was called to select
        onAccepted("?SELECT", [this] { takeModel(); });
        onAccepted("?BROWSE:1", [this] { takeModel(); });
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    void takeModel() {
        const std::string at = browse_.current();
        if (at.empty() || !source_.load(at)) return;
        data::record(ConfigFiscal).MODELOIMPFISCAL = data::record(TiposImpresora).MODELOIMPFISCAL;
    }

    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{TiposImpresora};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
    data::OpenTables tables_;
};

}  // namespace

void TiposImpresora_Brw() {
    TiposImpresoraWindow w;
    w.Run();
}

}  // namespace catalogues
