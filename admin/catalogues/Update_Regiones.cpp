// The forms of the three levels of geographic regions: one name each, a new lower-level entity
// taking the name of the entity highlighted above it as its parent. Adding keeps the form open
// for the next name under the same parent.
#include <string>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

using common::DCT;

// Ctrl+H puts back the name this level's form saved last.
constexpr int HistoryKey = 584;

// The name each level's form saved last, for the history key.
std::string& lastSaved(int level) {
    static std::string saved[3];
    return saved[level - 1];
}

class UpdateRegionForm : public ui::FormManager {
public:
    explicit UpdateRegionForm(int level)
        : ui::FormManager(file_, "Mantenimiento región", 260, 60),
          level_(level),
          file_(level == 1 ? EntidadGeo1.label : level == 2 ? EntidadGeo2.label : EntidadGeo3.label),
          highlight_(*this) {
        static const char* const Prompts[] = {"Region 1:", "Región 2:", "Región 3:"};
        entry_ = level == 1 ? "?ENG1:NOMBREEGEO1" : level == 2 ? "?ENG2:NOMBREEGEO2" : "?ENG3:NOMBREEGEO3";
        window.prompt("?PROMPT1", Prompts[level - 1]).at(8, 8, 80, 10);
        if (level == 1) window.entry(entry_, "@s40", data::record(EntidadGeo1).NOMBREEGEO1).at(90, 7, 160, 11);
        if (level == 2) window.entry(entry_, "@s40", data::record(EntidadGeo2).NOMBREEGEO2).at(90, 7, 160, 11);
        if (level == 3) window.entry(entry_, "@s40", data::record(EntidadGeo3).NOMBREEGEO3).at(90, 7, 160, 11);
        window.control(entry_).alert(HistoryKey);
        window.button("?OK", "&Aceptar").tip("Accept data and close the window").defaultButton().at(140, 36, 52, 16);
        window.button("?CANCEL", "&Cancelar").tip("Cancel operation").at(198, 36, 52, 16);
        // a new entity of a lower level lies under the entity highlighted above it
        if (level == 2)
            file_.afterPrime = [] { data::record(EntidadGeo2).NOMBREEGEO1 = data::record(EntidadGeo1).NOMBREEGEO1.str(); };
        if (level == 3)
            file_.afterPrime = [] { data::record(EntidadGeo3).NOMBREEGEO2 = data::record(EntidadGeo2).NOMBREEGEO2.str(); };
    }

    int Init() override {
        procedureName("Update_Regiones" + std::to_string(level_));
        if (int rc = ui::FormManager::Init()) return rc;
        above().SetOpenRelated();
        above().Open();
        opened_ = true;
        okControl("?OK");
        cancelControl("?CANCEL");
        batchInsert();
        ui::clearAliases();
        Open();
        highlight_.InitAdministrativo();
        onKey(entry_, HistoryKey, [this] {
            if (control(entry_).isReadOnly()) return;
            control(entry_).contents(lastSaved(level_)).touch();
            refresh();
        });
        onOpen([this] {
            control("?PROMPT1").text(level_ == 1   ? DCT.NOMDETDIR1.str()
                                     : level_ == 2 ? DCT.NOMDETDIR2.str()
                                                   : DCT.NOMDETDIR3.str());
            refresh();
        });
        return Level::Benign;
    }

    // A name saved (added or changed) becomes the one the history key puts back.
    int TakeCompleted() override {
        const std::string typed = control(entry_).contents();
        const int rc = ui::FormManager::TakeCompleted();
        if (rc == Level::Benign && (request() == InsertRecord || request() == ChangeRecord)) lastSaved(level_) = typed;
        return rc;
    }

    int Kill() override {
        if (opened_) above().Close();
        opened_ = false;
        return ui::FormManager::Kill();
    }

private:
    // The relation object of the level above (the first level's own), which opens this level with it.
    data::RelationManager& above() { return level_ <= 2 ? data::Relate(EntidadGeo1) : data::Relate(EntidadGeo2); }

    int level_;
    std::string entry_;
    services::TableFormFile file_;
    common::FocusHighlightClass highlight_;
    bool opened_ = false;
};

void runLevel(int level) {
    UpdateRegionForm w(level);
    w.Run();
}

}  // namespace

void Update_Regiones1() { runLevel(1); }
void Update_Regiones2() { runLevel(2); }
void Update_Regiones3() { runLevel(3); }

}  // namespace catalogues
