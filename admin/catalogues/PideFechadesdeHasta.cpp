// The date range of the accounting export: "Fecha desde:" and "Fecha hasta:" edited in place in
// GLO:FECHADESDE and GLO:FECHAHASTA. Enter moves to the next control while the dialog is open.
#include "admin/catalogues/TextExports.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "platform/core/Request.h"
#include "platform/ui/Codes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

namespace {

using common::GLO;

class PideFechadesdeHastaWindow : public ui::WindowManager {
public:
    PideFechadesdeHastaWindow() : ui::WindowManager("Indique fechas", 180, 70), highlight_(*this) {
        window.prompt("?PROMPT1", "Fecha desde:").at(8, 8, 50, 10);
        window.entry("?GLO:FECHADESDE", "@D06b", GLO.FECHADESDE).at(70, 7, 60, 11);
        window.prompt("?PROMPT2", "Fecha hasta:").at(8, 22, 50, 10);
        window.entry("?GLO:FECHAHASTA", "@d06b", GLO.FECHAHASTA).at(70, 21, 60, 11);
        window.button("?BUTTON1", "&Aceptar").at(60, 44, 50, 16);
        window.button("?BUTTON2", "&Cancelar").at(116, 44, 50, 16);
    }

    int Init() override {
        procedureName("PideFechadesdeHasta");
        if (int rc = ui::WindowManager::Init()) return rc;
        // Enter as Tab for this dialog only: the program's setting comes back when it closes.
        enterBefore_ = GLO.ENTER;
        enterSet_ = true;
        GLO.ENTER = 1;
        enterAsTab(ui::EnterAsTab::Always);
        Open();
        alert(ui::EnterKey);
        highlight_.InitAdministrativo();
        onAccepted("?BUTTON1", [this] { return accept(); });
        addItem("?BUTTON2", RequestCancelled);
        return Level::Benign;
    }

    int Kill() override {
        const int rc = ui::WindowManager::Kill();
        if (enterSet_) GLO.ENTER = enterBefore_;
        enterSet_ = false;
        return rc;
    }

private:
    // A range that ends before it starts is refused; an empty date is the caller's to judge.
    int accept() {
        if (GLO.FECHADESDE != 0 && GLO.FECHAHASTA != 0 && GLO.FECHADESDE > GLO.FECHAHASTA) {
            ui::warning("las fecha indicadas son erroneas.");
            select("?GLO:FECHADESDE");
            return Level::Notify;
        }
        closeWith(RequestCompleted);
        return Level::Benign;
    }

    common::FocusHighlightClass highlight_;
    std::uint8_t enterBefore_ = 0;
    bool enterSet_ = false;
};

}  // namespace

int PideFechadesdeHasta() {
    PideFechadesdeHastaWindow w;
    return w.Run();
}

}  // namespace catalogues
