// The geographic regions: three linked lists side by side, the first-level entities, the
// second-level ones under the highlighted first-level entity and the third-level ones under the
// highlighted second-level entity, each level kept through its own small form. The level captions
// are the company's own names for them.
#include <string>
#include <vector>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

using common::DCT;

class RegionesWindow : public ui::WindowManager {
public:
    RegionesWindow() : ui::WindowManager("Entidades geográficas", 420, 220), highlight_(*this) {
        auto& ENG1 = data::record(EntidadGeo1);
        auto& ENG2 = data::record(EntidadGeo2);
        auto& ENG3 = data::record(EntidadGeo3);
        window.string("?DCT:NOMDETDIR1", "@s19", DCT.NOMDETDIR1).at(6, 4, 130, 10);
        window.list("?BROWSE:1").column("", "@s40", ENG1.NOMBREEGEO1, 130).tip("Browsing the EntidadGeo1 file")
            .pageRows(14).at(6, 16, 132, 160);
        window.button("?INSERT:3", "&Agregar").tip("Insert a Record").at(6, 180, 42, 14);
        window.button("?CHANGE:3", "&Modificar").tip("Change the Record").at(50, 180, 42, 14);
        window.button("?DELETE:3", "&Borrar").tip("Delete the Record").at(94, 180, 42, 14);
        window.string("?DCT:NOMDETDIR2", "@s19", DCT.NOMDETDIR2).at(144, 4, 130, 10);
        window.list("?LIST").column("", "@s40", ENG2.NOMBREEGEO2, 130).pageRows(14).at(144, 16, 132, 160);
        window.button("?INSERT", "&Agregar").at(144, 180, 42, 14);
        window.button("?CHANGE", "&Modificar").at(188, 180, 42, 14);
        window.button("?DELETE", "&Borrar").at(232, 180, 42, 14);
        window.string("?DCT:NOMDETDIR3", "@s19", DCT.NOMDETDIR3).at(282, 4, 130, 10);
        window.list("?LIST:2").column("", "@s40", ENG3.NOMBREEGEO3, 130).pageRows(14).at(282, 16, 132, 160);
        window.button("?INSERT:2", "&Agregar").at(282, 180, 42, 14);
        window.button("?CHANGE:2", "&Modificar").at(326, 180, 42, 14);
        window.button("?DELETE:2", "&Borrar").at(370, 180, 42, 14);
        window.button("?CLOSE", "&Cerrar").tip("Close Window").at(360, 200, 52, 16);
        window.firstField("?BROWSE:1");
    }

    int Init() override {
        procedureName("Regiones_Geograficas_Brw");
        if (int rc = ui::WindowManager::Init()) return rc;
        // the first level opens the two levels below it with itself
        data::Relate(EntidadGeo1).SetOpenRelated();
        data::Relate(EntidadGeo1).Open();
        opened_ = true;
        level1_.addSortOrder(1).stepLocator();
        level1_.insertControl("?INSERT:3").changeControl("?CHANGE:3").deleteControl("?DELETE:3").form(Update_Regiones1);
        level2_.addSortOrder(1, 0, [this] { return parent1_; })
            .range([this] { return std::vector<std::string>{parentName(level1_, source1_, parent1_, 1)}; })
            .stepLocator();
        // a new entity of a lower level needs the highlighted entity above it, whose name it takes
        level2_.insertControl("?INSERT").changeControl("?CHANGE").deleteControl("?DELETE");
        level2_.form(Update_Regiones2, [this] { return loadParent(level1_, source1_); });
        level3_.addSortOrder(1, 0, [this] { return parent2_; })
            .range([this] { return std::vector<std::string>{parentName(level2_, source2_, parent2_, 2)}; })
            .stepLocator();
        level3_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        level3_.form(Update_Regiones3, [this] { return loadParent(level2_, source2_); });
        level1_.closeControl("?CLOSE");
        window.resizable();
        ui::clearAliases();
        Open();
        highlight_.InitAdministrativo();
        // the lower lists always show the children of the rows highlighted above them
        onNewSelection("?BROWSE:1", [this] {
            level2_.resetToTop();
            level3_.resetToTop();
        });
        onNewSelection("?LIST", [this] { level3_.resetToTop(); });
        return Level::Benign;
    }

    // After a button's work (a form or a delete) the lower lists follow what is highlighted above.
    int TakeAccepted() override {
        const int rc = ui::WindowManager::TakeAccepted();
        if (window.isOpen()) {
            level2_.Reset();
            level3_.Reset();
        }
        return rc;
    }

    int Kill() override {
        ui::clearAliases();
        if (opened_) data::Relate(EntidadGeo1).Close();
        opened_ = false;
        return ui::WindowManager::Kill();
    }

private:
    static bool loadParent(ui::Browse& above, services::TableBrowseSource& source) {
        const std::string at = above.current();
        return !at.empty() && source.load(at);
    }

    // The name of the row highlighted in the list above (level 1 or 2); `found` tells whether
    // there is one, so that an empty list above shows nothing below it.
    std::string parentName(ui::Browse& above, services::TableBrowseSource& source, bool& found, int level) {
        found = loadParent(above, source);
        if (!found) return {};
        return level == 1 ? data::record(EntidadGeo1).NOMBREEGEO1.str() : data::record(EntidadGeo2).NOMBREEGEO2.str();
    }

    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source1_{EntidadGeo1};
    services::TableBrowseSource source2_{EntidadGeo2};
    services::TableBrowseSource source3_{EntidadGeo3};
    ui::Browse level1_{*this, "?BROWSE:1", source1_};
    ui::Browse level2_{*this, "?LIST", source2_};
    ui::Browse level3_{*this, "?LIST:2", source3_};
    bool parent1_ = false, parent2_ = false;
    bool opened_ = false;
};

}  // namespace

void Regiones_Geograficas_Brw() {
    RegionesWindow w;
    w.Run();
}

}  // namespace catalogues
