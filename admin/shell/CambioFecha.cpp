// The process date dialog. The entry writes DCT:FECHAPROCESO as soon as it is accepted, so the
// date typed is in force whichever button closes the dialog ("&Cancelar" does not bring back the
// previous date). Invariant: the dialog never closes with the process date at 0; an erased date
// is warned about and replaced by today's.
#include "admin/shell/CambioFecha.h"

#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Request.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

namespace {

using common::DCT;
using common::GLO;
using core::Level;

class CambioFechaWindow : public ui::WindowManager {
public:
    CambioFechaWindow() : ui::WindowManager("Fecha de proceso", 170, 70), highlight_(*this) {
        window.font("Segoe UI");
        window.box("?BOX1").at(4, 4, 162, 30);
        window.prompt("?DCT:FECHAPROCESO:PROMPT", "Indique la fecha de proceso:").at(10, 14);
        window.entry("?DCT:FECHAPROCESO", "@d06b", DCT.FECHAPROCESO).at(110, 13, 50, 11);
        window.box("?BOX2").at(40, 42, 58, 20);
        window.button("?BUTTON1", "&Aceptar").defaultButton().at(42, 44, 54, 16);
        window.box("?BOX_UNDER").at(42, 60, 54, 2);
        window.box("?BOX3").at(104, 42, 58, 20);
        window.button("?BUTTON2", "&Cancelar").at(106, 44, 54, 16);
        window.box("?BOX_UNDER:1").at(106, 60, 54, 2);
    }

    int Init() override {
        procedureName("CambioFecha");
        if (int rc = ui::WindowManager::Init()) return rc;
        GLO.ENTER = 1;
        Open();
        if (DCT.LANGUAGE == 1) {
            window.title("Process date");
            control("?DCT:FECHAPROCESO:PROMPT").text("Date:");
            control("?BUTTON1").text("Accept");
            control("?BUTTON2").text("Cancel");
        }
        highlight_.InitAdministrativo();
        onAccepted("?BUTTON1", [this] { closeWhenDated(); });
        // "&Cancelar" keeps the date typed, and leaves what is not a date without a word about it
        window.control("?BUTTON2").leaving();
        onAccepted("?BUTTON2", [this] {
            update("?DCT:FECHAPROCESO");
            closeWhenDated();
        });
        // The close box and Esc are held to the same rule as the buttons.
        onClose([this] { return dated() ? Level::Benign : Level::Notify; });
        return Level::Benign;
    }

private:
    // Whether the process date is set; when it is not, warns, puts today's date in the entry
    // and gives it the focus.
    bool dated() {
        if (DCT.FECHAPROCESO != 0) return true;
        ui::warning("No ha indicado la fecha de proceso");
        DCT.FECHAPROCESO = core::today();
        display("?DCT:FECHAPROCESO");
        select("?DCT:FECHAPROCESO");
        return false;
    }

    void closeWhenDated() {
        if (dated()) closeWith(core::RequestCompleted);
    }

    common::FocusHighlightClass highlight_;
};

}  // namespace

void CambioFecha() {
    CambioFechaWindow w;
    w.Run();
}

}  // namespace calvento
