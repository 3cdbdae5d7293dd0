// The import options dialog.
#include "importer/Pregunta2_win.h"

#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "dictionary/Security.h"
#include "importer/FocusHighlight.h"
#include "importer/Globals.h"
#include "importer/Texts.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace sefrandel {
namespace {

// Sets all three import options to 0; Init calls it so the dialog opens with every box unchecked,
// and Cancel calls it so a cancelled dialog leaves no option set for the import.
void clearOptions() {
    GLO.CAMBIARRIFCLIENTES = 0;
    GLO.CAMBIARRIFPROVEED = 0;
    GLO.IMPORTARPROVEEBNENEFI = 0;
}

class OptionsWindow : public ui::WindowManager {
public:
    // Each check box is bound by name to its global and stacked 14 units below the last; the group
    // at row 52 holds the two notes, and the buttons sit below it at row 104.
    OptionsWindow() : ui::WindowManager(std::string(texts::OptionsTitle), 350, 130), highlight_(*this) {
        window.check("?GLO:CAMBIARRIFCLIENTES", std::string(texts::OptionCustomers), GLO.CAMBIARRIFCLIENTES)
            .at(8, 8, 334, 10);
        window.check("?GLO:CAMBIARRIFPROVEED", std::string(texts::OptionSuppliers), GLO.CAMBIARRIFPROVEED)
            .at(8, 22, 334, 10);
        window.check("?GLO:IMPORTARPROVEEBNENEFI", std::string(texts::OptionPayees), GLO.IMPORTARPROVEEBNENEFI)
            .at(8, 36, 334, 10);
        window.group("?GROUP1").at(8, 52, 334, 44);
        window.string("?STRING1", std::string(texts::OptionsNote1)).at(14, 60, 322, 10);
        window.string("?STRING2", std::string(texts::OptionsNote2)).at(14, 76, 322, 10);
        // Ends the group begun above, so the two buttons are placed outside it.
        window.end();
        window.button("?BUTTON1", std::string(texts::Accept)).icon(std::string(texts::AcceptIcon)).at(226, 104, 56, 18);
        window.button("?BUTTON2", std::string(texts::Cancel)).icon(std::string(texts::CancelIcon)).at(286, 104, 56, 18);
    }

    int Init() override {
        procedureName("Pregunta2_win");
        if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
        window.firstField("?GLO:CAMBIARRIFCLIENTES");
        // The flag that ProgramMain hands to ui::setEnterAsTabFlag; it is set before Open so the
        // window starts with it.
        common::GLO.ENTER = 1;
        // Cleared before Open so the boxes show 0 even if a previous run of the dialog left an
        // option set.
        clearOptions();
        // A failing open returns its level at once and the window is not opened; Kill closes the
        // tables opened here.
        if (int rc = tables_.open(SecUsuML); rc != Level::Benign) return rc;
        Open();  // Enter moves to the next control while GLO:ENTER is 1
        // RequestCompleted is the only close value that makes Pregunta2_win return true.
        onAccepted("?BUTTON1", [this] { closeWith(core::RequestCompleted); });
        onAccepted("?BUTTON2", [this] {
            clearOptions();
            closeWith(core::RequestCancelled);
        });
        initImporterHighlight(highlight_);
        return core::Benign;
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

// Returns false for any close other than Accept, including one forced by a failing Init.
bool Pregunta2_win() {
    OptionsWindow w;
    return w.Run() == core::RequestCompleted;
}

}  // namespace sefrandel
