// The map window: a web map of one of two places, or of the route between them, from the map
// service the installation names. Nothing is written anywhere; edits last while it is open.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/MapAddresses.h"
#include "common/FocusHighlightClass.h"
#include "common/Settings.h"
#include "platform/core/Text1252.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

namespace {

class GoogleMapsWindow : public ui::WindowManager {
public:
    std::string ADDRESS1;  // LOC:ADDRESS1, 23 characters
    std::string ADDRESS2;  // LOC:ADDRESS2, 24 characters
    std::string URL;       // LOC:URL, 200 characters

    GoogleMapsWindow() : ui::WindowManager("Google Maps", 600, 380), highlight_(*this) {
        window.web("?URL").at(4, 4, 592, 330);
        window.prompt("?PROMPT1", "Dir 1:").at(4, 342, 24, 10);
        window.entry("?LOC:ADDRESS1", "@s23", ADDRESS1).at(30, 341, 100, 11);
        window.button("?BUTTONMAPA1", "Mapa").tip("Map Address 1").at(134, 339, 40, 14);
        window.prompt("?PROMPT2", "Dir 2:").at(184, 342, 24, 10);
        window.entry("?LOC:ADDRESS2", "@s24", ADDRESS2).at(210, 341, 104, 11);
        window.button("?BUTTONMAPA2", "Mapa").tip("Map Address 2").at(318, 339, 40, 14);
        window.button("?BUTTONDIRECTION", "Direcciones")
            .tip("Get Directions from Address 1 to Address 2")
            .at(368, 339, 60, 14);
        window.prompt("?PROMPT3", "URL:").at(4, 361, 24, 10);
        window.entry("?LOC:URL", "@s200", URL).at(30, 360, 466, 11);
        window.button("?CLOSEBUTTON", "&Salir").at(546, 358, 50, 14);
    }

    int Init() override {
        procedureName("GoogleMaps");
        if (int rc = ui::WindowManager::Init()) return rc;
        const MapSettings s = readMapSettings(common::settingsFile());
        URL = s.url;
        ADDRESS1 = s.address1;
        ADDRESS2 = s.address2;
        enterAsTab(ui::EnterAsTab::Never);  // Enter keeps its ordinary meaning here
        Open();
        highlight_.InitAdministrativo();
        onOpen([this] { open(URL); });
        onAccepted("?BUTTONMAPA1", [this] { show([this] { return placeAddress(URL, ADDRESS1); }); });
        onAccepted("?BUTTONMAPA2", [this] { show([this] { return placeAddress(URL, ADDRESS2); }); });
        onAccepted("?BUTTONDIRECTION", [this] { show([this] { return routeAddress(URL, ADDRESS1, ADDRESS2); }); });
        addItem("?CLOSEBUTTON", RequestCompleted);
        return Level::Benign;
    }

private:
    // The screen's values first (a base address changed in the window counts from now on).
    template <class F>
    void show(F address) {
        update();
        if (usable()) navigate("?URL", address());
    }
    void open(const std::string& base) {
        if (usable()) navigate("?URL", std::string(core::clipUtf8(base)));
    }
    bool usable() {
        if (auto problem = mapServiceProblem(URL)) {
            ui::notice(*problem);
            return false;
        }
        return true;
    }

    common::FocusHighlightClass highlight_;
};

}  // namespace

void GoogleMaps() {
    GoogleMapsWindow w;
    w.Run();
}

}  // namespace catalogues
