// The date range of the accounting export: "Fecha desde:" and "Fecha hasta:" edited in place in
// GLO:FECHADESDE and GLO:FECHAHASTA. Enter moves to the next control while the dialog is open.
#include "admin/catalogues/DateRange.h"
#include "admin/catalogues/TextExports.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "platform/core/Request.h"
#include "platform/ui/Codes.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

namespace {

using common::GLO;

class PideFechadesdeHastaWindow : public ui::WindowManager {
public:
    PideFechadesdeHastaWindow() : ui::WindowManager("Indique fechas", 180, 70), highlight_(*this) {
        dateRangeEntries(window, 8, 7, 14, {"Fecha desde:", "Fecha hasta:", "@D06b"});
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
        if (!dateRangeInOrder(*this)) return Level::Notify;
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
