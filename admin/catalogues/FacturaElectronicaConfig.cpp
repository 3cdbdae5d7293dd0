// The electronic-invoice settings window of the workstation: the switch, and by the installation
// country either the invoicing service's settings (production or test) or the database
// connection the documents go through. It edits a copy of the settings; the globals the
// invoicing code reads take them only when they are saved.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/FacturaElectronica.h"
#include "common/FocusHighlightClass.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace catalogues {

namespace {

using common::DCT;

// The six connection entries of the database group.
const char* const ConnectionEntries[] = {"?DCT:SERVERCR", "?DCT:DATABASECR", "?DCT:USERCR",
                                         "?DCT:PASSWORDCR", "?DCT:DRIVERCR", "?DCT:PORTCR"};

// The electronic-invoicing settings window keeps its edits in v_, filled from the globals and then
// from the file's "Activa" and "ModoPrueba". Accepting a switch or the SQL Server box rereads that
// mode's keys from the file into v_, and then showGroups and display bring the screen up to date.
// Whether the service group or the database group shows depends on the switch and on databaseMode
// for the installation country. Aceptar saves through GrabaIniFacturaElectronica and closes the
// window only when the save succeeds.
class FacturaElectronicaWindow : public ui::WindowManager {
public:
    FacturaElectronicaWindow()
        : ui::WindowManager("Configuración de Facturación electrónica", 420, 246), highlight_(*this) {
        window.check("?GLO:IMPELECTRONICA", "  ¿Facturación Electrónica activada?", v_.IMPELECTRONICA).at(8, 6, 150, 10);
        window.check("?GLO:MODOPRUEBA", " ¿Modo prueba?", v_.MODOPRUEBA).at(200, 6, 100, 10);

        // Group 1 (service mode) and group 2 (database mode) share one rectangle; showGroups never
        // leaves both visible, since each hides under the opposite database test.
        window.group("?GROUP1").at(4, 20, 412, 196);
        field("?GLO:TOKENEMPRESA", "Token enterprise", "@s60", v_.TOKENEMPRESA, 30, 240).password();
        field("?GLO:TOKENPASSWORD", "Token password", "@s60", v_.TOKENPASSWORD, 44, 240).password();
        field("?GLO:URL", "URL", "@s120", v_.URL, 58, 240);
        field("?DCT:USUARIOFACTELECT", "Usuario", "@s20", v_.USUARIOFACTELECT, 72, 90);
        field("?DCT:CLAVEFACTELECT", "Contraseña", "@s20", v_.CLAVEFACTELECT, 86, 90).password();
        field("?DCT:CORREOFACTELECT", "Correo Electrónico", "@s120", v_.CORREOFACTELECT, 100, 240);
        // The three range blocks sit side by side at x 8, 144 and 280, 130 wide each; the
        // invoices' block has no suffix, so its entries keep the bare names.
        block("?GROUP3", "Facturación :", "", v_.FAC, 8);
        block("?GROUP4", "NC de Venta :", "_NC", v_.NC, 144);
        block("?GROUP5", "ND de Venta :", "_ND", v_.ND, 280);
        window.end();

        window.group("?GROUP2").at(4, 20, 412, 196);
        window.check("?DCT:SQLSERVERCR", "¿Utilizar conexión por SQL Server?", v_.SQLSERVERCR).at(10, 30, 160, 10);
        field("?DCT:SERVERCR", "Server :", "@s100", v_.SERVERCR, 48, 240);
        field("?DCT:DATABASECR", "Database :", "@s50", v_.DATABASECR, 62, 160);
        field("?DCT:USERCR", "User :", "@s20", v_.USERCR, 76, 90);
        field("?DCT:PASSWORDCR", "Password :", "@s20", v_.PASSWORDCR, 90, 90).password();
        field("?DCT:DRIVERCR", "Driver :", "@s40", v_.DRIVERCR, 104, 160);
        field("?DCT:PORTCR", "Port :", "@s5", v_.PORTCR, 118, 30);
        window.end();

        // Nothing here unhides this button; its handler only calls BrwConfigFacElec.
        window.button("?BTNCONFIG", "&Configuración").hide().at(8, 224, 60, 16);
        window.button("?OK", "&Aceptar").at(296, 224, 56, 16);
        window.button("?CANCEL", "&Cancelar").at(358, 224, 56, 16);
    }

    int Init() override {
        procedureName("FacturaElectronicaConfig");
        if (int rc = ui::WindowManager::Init()) return rc;
        tables_.openEach({{ConfigFactElec.label}, {FECorrel.label}, {ParameML.label}});
        country_ = DCT.PAISINSTALACION.str();

        // what the invoicing uses now, then the switches and the settings of the chosen mode
        v_ = FacturaElectronicaValores::fromGlobals();
        const auto file = common::settingsFile();
        // The saved "Activa" and "ModoPrueba" replace what fromGlobals gave, so the switches start
        // as the file has them, not as the invoicing uses them now.
        v_.IMPELECTRONICA = static_cast<common::Byte>(
            common::settingNumber(common::readSetting(file, common::SectionFacturaElectronica, "Activa", "0")));
        v_.MODOPRUEBA = static_cast<common::Byte>(
            common::settingNumber(common::readSetting(file, common::SectionFacturaElectronica, "ModoPrueba", "0")));
        const bool active = v_.IMPELECTRONICA == 1;
        // With invoicing off the copy starts in production mode, so the e-mail field stays hidden.
        if (active) load();
        else v_.MODOPRUEBA = 0;

        // Enter moves on as Tab does while the window is open, when it opened with invoicing on
        enterAsTab(active ? ui::EnterAsTab::Always : ui::EnterAsTab::Never);
        Open();
        highlight_.InitAdministrativo();
        showGroups();

        // Switching on rereads the mode's settings from the file, dropping edits in the hidden
        // groups; switching off leaves v_ untouched.
        onAccepted("?GLO:IMPELECTRONICA", [this] {
            if (v_.IMPELECTRONICA == 1) load();
            showGroups();
            display();
        });
        // Each change of test mode replaces the service keys with those of the other section, so
        // keys typed before the change are lost.
        onAccepted("?GLO:MODOPRUEBA", [this] {
            if (v_.MODOPRUEBA == 1) LeeIniFacturaDemo(v_);
            else LeeIniFacturaElectronica(country_, v_);
            showGroups();
            display();
        });
        // Ticking reads the separate SQL Server connection and clearing reads the suite's own from
        // "Sistemas"; either way the typed connection is replaced.
        onAccepted("?DCT:SQLSERVERCR", [this] {
            LeeConexionFacturaElectronica(v_.SQLSERVERCR == 1, v_);
            showGroups();
            display();
        });
        onAccepted("?BTNCONFIG", [] { BrwConfigFacElec(); });
        onAccepted("?OK", [this] { accept(); });
        // Cancel closes with RequestCancelled and writes nothing.
        addItem("?CANCEL", RequestCancelled);
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    // The prompt sits at x 10, one unit below its entry at x 80; the entry is returned so a caller
    // can mark it as a password.
    template <unsigned N>
    ui::Control& field(const std::string& name, std::string caption, std::string picture, common::CStr<N>& value,
                       int y, int width) {
        window.prompt(name + ":PROMPT", std::move(caption)).at(10, y + 1, 68, 10);
        return window.entry(name, std::move(picture), value).at(80, y, width, 11);
    }

    // One number-range block of service mode: last number used, prefix, first and last number.
    void block(const char* name, std::string caption, const std::string& suffix, RangoFactElect& r, int x) {
        window.group(name, std::move(caption)).at(x, 116, 130, 94);
        // For example, suffix "_NC" gives "?DCT:ULTIMAFACTURAELECTRONICA_NC", while the invoices'
        // block keeps "?DCT:ULTIMAFACTURAELECTRONICA".
        const std::string last = suffix.empty() ? "?DCT:ULTIMAFACTURAELECTRONICA" : "?DCT:ULTIMAFACTURAELECTRONICA" + suffix;
        const struct {
            std::string name, caption, picture;
            int y;
        } rows[] = {
            {last, "Último Correlativo", "@n10", 128},
            {"?DCT:PREFIJOFACTELECT" + suffix, "Prefijo", "@s8", 146},
            {"?DCT:DESDEFACTELECT" + suffix, "Desde", "@n10", 164},
            {"?DCT:HASTAFACTELECT" + suffix, "Hasta", "@n10", 182},
        };
        // The bindings must follow the order of rows: last used, prefix, first, last.
        ui::Binding values[] = {ui::Binding(r.ULTIMO), ui::Binding(r.PREFIJO), ui::Binding(r.DESDE), ui::Binding(r.HASTA)};
        for (int i = 0; i < 4; ++i) {
            window.prompt(rows[i].name + ":PROMPT", rows[i].caption).at(x + 4, rows[i].y + 1, 66, 10);
            window.entry(rows[i].name, rows[i].picture, values[i]).at(x + 72, rows[i].y, 52, 11);
        }
        window.end();
    }

    // The settings of the mode the installation country chooses (test or production service
    // keys, or the database connection).
    void load() {
        // Database mode takes no notice of the test switch and always reads "Factura Electronica".
        if (databaseMode(country_)) LeeIniFacturaElectronica(country_, v_);
        else if (v_.MODOPRUEBA == 1) LeeIniFacturaDemo(v_);
        else LeeIniFacturaElectronica(country_, v_);
    }

    void showGroups() {
        const bool active = v_.IMPELECTRONICA == 1;
        const bool database = databaseMode(country_);
        // The test switch only means something in service mode, so it hides with the service
        // group.
        control("?GLO:MODOPRUEBA").hide(!active || database);
        control("?GROUP1").hide(!active || database);
        control("?GROUP2").hide(!active || !database);
        const bool testing = v_.MODOPRUEBA == 1;
        // The e-mail field shows only in test mode, even while the service group is visible.
        control("?DCT:CORREOFACTELECT:PROMPT").hide(!testing);
        control("?DCT:CORREOFACTELECT").hide(!testing);
        // the suite's own connection is shown, not edited, while the SQL Server box is clear
        for (const char* e : ConnectionEntries) control(e).readOnly(v_.SQLSERVERCR != 1);
        refresh();
    }

    void accept() {
        // Screen values go into v_ first, so the save sees what was typed.
        update();
        const int answer = ui::message("¿Desea salvar los valores modificados?", "Pregunta...", core::Icon::Question,
                                       {core::ButtonYes, core::ButtonNo}, 2);
        // Any answer but Yes (No is the default button) closes without saving.
        if (answer != 1) return closeWith(RequestCancelled);
        // A refused or failed save has already shown its message; the window stays open with the
        // edits, and the globals are left as they were.
        if (GrabaIniFacturaElectronica(country_, v_)) closeWith(RequestCompleted);
    }

    FacturaElectronicaValores v_;
    std::string country_;
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void FacturaElectronicaConfig() {
    FacturaElectronicaWindow w;
    w.Run();
}

// It reports the procedure as still to do and answers cancelled, both in the global response and
// in its return value.
long BrwConfigFacElec() {
    core::errors().ThrowMessage(core::Msg::ProcedureToDo, "BrwConfigFacElec");
    core::GLOBALRESPONSE = core::RequestCancelled;
    return core::RequestCancelled;
}

}  // namespace catalogues
