// Update_Idioma: the interface language of the portal's windows.
#include "portal/Update_Idioma.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "platform/core/Request.h"
#include "platform/ui/Messages.h"
#include "portal/PortalHighlight.h"

namespace ordanel {

using common::DCT;

Update_Idioma::Update_Idioma() : ui::WindowManager("Idioma", 150, 86), highlight_(*this) {
    window.button("?OK", "&OK").icon("WAOK.ICO").tip("Accept operation").at(30, 66, 50, 14);
    window.button("?CANCEL", "&Salir").tip("Cancel Operation").at(86, 66, 50, 14);
    window.button("?SPANISH", "Español").at(20, 26, 50, 24);
    window.button("?ENGLISH", "Ingles").at(80, 26, 50, 24);
    window.string("?IDIOMA", "Idioma").at(10, 6, 60, 10);
    window.box("?BOX1").at(4, 2, 142, 58);
    window.box("?BOX1:2").at(4, 62, 142, 20);
    window.box("?BOX1:3").at(18, 24, 54, 28);
    window.box("?BOX1:4").at(78, 24, 54, 28);
    window.box("?BOX1:SPANISH").at(16, 22, 58, 32).hide();
    window.box("?BOX1:ENGLISH").at(76, 22, 58, 32).hide();
}

int Update_Idioma::Init() {
    procedureName("Update_Idioma");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    if (request() == core::SelectRecord) addItem("?OK", core::RequestCancelled);
    else addItem("?OK", core::RequestCompleted);
    addItem("?CANCEL", core::RequestCancelled);
    Open();
    if (DCT.LANGUAGE == 0) unhide("?BOX1:SPANISH");
    if (DCT.LANGUAGE == 1) {
        unhide("?BOX1:ENGLISH");
        control("?IDIOMA").text("Language");
        control("?SPANISH").text("Spanish");
        control("?ENGLISH").text("English");
        control("?CANCEL").text("Cancel");
    }
    InitPortalHighlight(highlight_);
    return core::Benign;
}

int Update_Idioma::TakeAccepted() {
    if (is("?SPANISH")) choose(0);
    if (is("?ENGLISH")) choose(1);
    return ui::WindowManager::TakeAccepted();
}

void Update_Idioma::choose(int language) {
    update();
    const auto file = common::settingsFile();
    if (!common::writeSetting(file, common::SectionSistemas, common::key::Language,
                              static_cast<std::int64_t>(language)))
        ui::error("No se pudo guardar el idioma en el archivo " + file.string() + ".");
    DCT.LANGUAGE = static_cast<std::uint8_t>(language);
    post(ui::EVENT::CloseWindow);
}

std::string TextosIngles(std::string_view procedureCode) {
    if (procedureCode == "002") return "Company|User|Password|Change password|Forgot password?|Login|Version|";
    return {};
}

void AplicaTextosIngles(ui::Window& window, std::string_view list, const std::vector<std::string>& controls) {
    std::string item;
    std::size_t number = 1;
    for (char c : list) {
        if (c != '|') {
            item += c;
            continue;
        }
        if (number <= controls.size() && window.feq(controls[number - 1])) window[controls[number - 1]].text(item);
        item.clear();
        ++number;
    }
}

void RunUpdate_Idioma() {
    Update_Idioma w;
    core::GLOBALRESPONSE = w.Run();
}

}  // namespace ordanel
