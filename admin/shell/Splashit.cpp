// The about box: shows "Versión: " with the program's version and the build date, and closes at
// the first of five seconds elapsed, a left, right or double click, or the focus going elsewhere.
// Keys do not close it: only the mouse keys are alerted.
#include "admin/shell/Splashit.h"

#include <string>

#include "common/BuildInfo.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "platform/core/ErrorManager.h"
#include "platform/ui/Codes.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

namespace {

using common::DCT;
using core::Level;

// Five seconds, in hundredths.
constexpr int CloseAfter = 500;

class SplashitWindow : public ui::WindowManager {
public:
    SplashitWindow() : ui::WindowManager("", 180, 60), highlight_(*this) {
        window.font("Segoe UI");
        window.string("?STRING1", "Versión: ").at(20, 16);
        window.string("?DCT:VERSION", "@s10", DCT.VERSION).at(70, 16, 60, 10);
        window.string("?STRING2", std::string("Fecha compilación ") + common::BuildDate).at(20, 32);
    }

    int Init() override {
        procedureName("Splashit");
        if (int rc = ui::WindowManager::Init()) return rc;
        Open();
        window.timer(CloseAfter);
        alert(ui::MouseLeft);
        alert(ui::MouseLeft2);
        alert(ui::MouseRight);
        highlight_.InitAdministrativo();
        for (int key : {ui::MouseLeft, ui::MouseLeft2, ui::MouseRight}) onKey(key, [this] { post(ui::EVENT::CloseWindow); });
        onTimer([this] { post(ui::EVENT::CloseWindow); });
        onEvent(ui::EVENT::LoseFocus, 0, [this] { post(ui::EVENT::CloseWindow); });
        return Level::Benign;
    }

private:
    common::FocusHighlightClass highlight_;
};

}  // namespace

void Splashit() {
    SplashitWindow w;
    w.Run();
}

}  // namespace calvento
