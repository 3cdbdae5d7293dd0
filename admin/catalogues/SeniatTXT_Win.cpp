// The date range for the tax authority's informative-declaration file: two dates kept in the
// program's globals for the rest of the run. The file itself is not produced by this dialog.
#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

namespace {

using common::GLO;

class SeniatTXTWindow : public ui::WindowManager {
public:
    SeniatTXTWindow() : ui::WindowManager("Indique fechas", 180, 70), highlight_(*this) {
        window.prompt("?PROMPT1", "Fecha Desde:").at(8, 8, 50, 10);
        window.entry("?GLO:FECHADESDE", "@d06b", GLO.FECHADESDE).at(70, 7, 60, 11);
        window.prompt("?PROMPT2", "Fecha Hasta:").at(8, 22, 50, 10);
        window.entry("?GLO:FECHAHASTA", "@d06b", GLO.FECHAHASTA).at(70, 21, 60, 11);
        window.button("?BUTTON1", "&Aceptar").at(60, 44, 50, 16);
        window.button("?BUTTON2", "&Cancelar").at(116, 44, 50, 16);
    }

    int Init() override {
        procedureName("SeniatTXT_Win");
        if (int rc = ui::WindowManager::Init()) return rc;
        // from now on Enter moves to the next control in every window of the program
        GLO.ENTER = 1;
        tables_.openEach({{"CpdocuML", true}, {"ParameML"}});
        data::OpenTables::use("ProCliML");
        enterAsTab(ui::EnterAsTab::Always);
        Open();
        highlight_.InitAdministrativo();
        // the declaration file is not produced: accepting the dates does nothing more
        onAccepted("?BUTTON1", [] {});
        onAccepted("?BUTTON2", [this] { post(ui::EVENT::CloseDown); });
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void SeniatTXT_Win() {
    SeniatTXTWindow w;
    w.Run();
}

}  // namespace catalogues
