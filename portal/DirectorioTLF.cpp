// The contacts panel: a browse over VARDIRECTORIO ranged on the signed-in user, so that each user
// sees only his own contacts, also after a change of user while the window is open.
#include "portal/DirectorioTLF.h"

#include <memory>
#include <string>

#include "common/Globals.h"
#include "dictionary/CashHistoryAgenda.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/IniManager.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "portal/ListForm.h"
#include "portal/Update_DirectorioTLF.h"

namespace ordanel {

namespace {

using common::GLO;

constexpr const char* List = "?LIST:2";

class DirectoryPanel : public ui::WindowPart {
public:
    explicit DirectoryPanel(ui::WindowManager& owner) : owner_(owner), browse_(owner, List, source_) {
        auto& VARDI = data::record(VarDirectorio);
        owner.control(List)
            .column("Nombre", "@s60", VARDI.NOMBREDIR, 80)
            .column("Empresa", "@s60", VARDI.EMPRESADIR, 80)
            .column("Telf 1", "@s60", VARDI.TELF_DIR1, 60)
            .column("Telf 2", "@s60", VARDI.TELF_DIR2, 60)
            .column("Correo", "@s60", VARDI.CORREO_DIR, 100);
        owner.control("?VARDI:NOMBREDIR").tip("Indique el Nombre");
        owner.control("?INSERT:2").text("Agregar");
        owner.control("?CHANGE:2").text("Modificar");
        owner.control("?DELETE:2").text("Eliminar");
        browse_.addSortOrder(1)
            .range([] { return std::vector<std::string>{GLO.CODUSER.str()}; })
            .entryLocator("?VARDI:NOMBREDIR");
        // the column headers sort the list; the choice is kept in the portal's INI file
        browse_.sortHeaders(services::programIni(), "Main_Administrativo");
        owner.addPart(*this);
    }

    // A change of user while the window is open shows the new user's contacts at the next event.
    int TakeEvent() override {
        if (owner_.event() == ui::EVENT::OpenWindow && owner_.field() == 0) shownUser_ = GLO.CODUSER.str();
        else if (!shownUser_.empty() && shownUser_ != GLO.CODUSER.str()) showAgain();
        return core::Benign;
    }

    void showAgain() {
        shownUser_ = GLO.CODUSER.str();
        browse_.resetToTop();
    }

    // Runs the contact form with the request on the highlighted contact (none for an insert) and
    // shows the list again around the contact saved.
    void ask(int request) { runListForm(owner_, List, browse_, source_, request, RunUpdate_DirectorioTLF); }

private:
    ui::WindowManager& owner_;
    services::TableBrowseSource source_{VarDirectorio};
    ui::Browse browse_;
    std::string shownUser_;
};

}  // namespace

void AttachDirectorioTLF(ui::WindowManager& mainWindow) {
    // the window's handlers keep the panel: it goes with the window
    auto panel = std::make_shared<DirectoryPanel>(mainWindow);
    mainWindow.onAccepted("?BUTTON55", [panel] { panel->showAgain(); });
    mainWindow.onAccepted("?INSERT:2", [panel] { panel->ask(core::InsertRecord); });
    mainWindow.onAccepted("?CHANGE:2", [panel] { panel->ask(core::ChangeRecord); });
    mainWindow.onAccepted("?DELETE:2", [panel] { panel->ask(core::DeleteRecord); });
    mainWindow.onAccepted(List, [panel] { panel->ask(core::ChangeRecord); });
}

}  // namespace ordanel
