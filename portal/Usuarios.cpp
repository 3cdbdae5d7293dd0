// Usuarios: the list of the suite's users by name, with their number, a search by name and the
// buttons that add, change and delete a user through the user form.
#include "portal/Usuarios.h"

#include "common/Globals.h"
#include "dictionary/Security.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/ListFormat.h"
#include "platform/ui/WindowManager.h"
#include "portal/PortalHighlight.h"

namespace ordanel {

namespace {

using common::DCT;

class UsuariosWindow : public ui::WindowManager {
public:
    UsuariosWindow() : ui::WindowManager("Usuarios ", 340, 236), highlight_(*this) {
        auto& SEC = data::record(SecUsuML);
        window.icon("..\\Imagenes\\Calvento.ico");
        window.sheet("?SHEET1").at(4, 4, 332, 206);
        window.tab("?TAB1", "&1) Por Nombre");
        window.prompt("?PROMPT1", "&Buscar nombre:").at(10, 22);
        window.entry("?SEC:DESCRIP", "@s60", SEC.DESCRIP).tip("Indique el código del usuario a buscar.")
            .at(70, 20, 200, 12);
        window.list("?BROWSE:1")
            .column("Usuario", "@s10", SEC.CODUSER, 44)
            .column("Nombre", "@s60", SEC.DESCRIP, 250)
            .column("", "@s1", {}, 8)  // a narrow column that stays blank
            .pageRows(12)
            .at(10, 36, 320, 150);
        window.string("?STRING10", "Total:").at(10, 192);
        window.string("?LOC:CONTADOR", "@n6", CONTADOR).at(40, 192, 30, 10);
        window.end();
        window.end();
        window.button("?INSERT:2", "Agregar").at(100, 216, 50, 14);
        window.button("?CHANGE:2", "Modificar").at(154, 216, 50, 14);
        window.button("?DELETE:2", "Borrar").at(208, 216, 50, 14);
        window.button("?CLOSE", "Cerrar").at(282, 216, 50, 14);
        window.firstField("?BROWSE:1");
    }

    int Init() override {
        procedureName("Usuarios");
        if (int rc = ui::WindowManager::Init()) return rc;
        if (int rc = tables_.openAll({{SecUsuML.label}}); rc != Level::Benign) return rc;
        // by name, in the key's order, so that the search entry positions the list
        browse_.addSortOrder(2).entryLocator("?SEC:DESCRIP");
        browse_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        browse_.deleteThroughForm().closeControl("?CLOSE").form([this] {
            Usuarios_Frm();
            ResetFromView();
        });
        browse_.stripes(ui::rgb(217, 244, 255), ui::rgb(191, 222, 255));
        Open();
        if (DCT.LANGUAGE == 1) TraduceIngles();
        ResetFromView();
        InitPortalHighlight(highlight_);
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    // The number of users the list shows; a failed count leaves the total as it was.
    void ResetFromView() {
        const std::int64_t n = data::file(SecUsuML).records();
        if (n >= 0) CONTADOR = static_cast<std::int32_t>(n);
        display();
    }

    void TraduceIngles() {
        window.title("Users");
        control("?PROMPT1").text("Search by name:");
        control("?STRING10").text("Total:");
        control("?INSERT:2").text("Add");
        control("?CHANGE:2").text("Modify");
        control("?DELETE:2").text("Delete");
        control("?CLOSE").text("Cancel");
        ui::applyListFormat(control("?BROWSE:1"), "40L(2)|_F*~User~@s10@314L(2)|_F*~Name~@s60@");
        refresh();
    }

    std::int32_t CONTADOR = 0;  // LOC:CONTADOR
    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{SecUsuML};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
    data::OpenTables tables_;
};

}  // namespace

void Usuarios() {
    UsuariosWindow w;
    w.Run();
}

}  // namespace ordanel
