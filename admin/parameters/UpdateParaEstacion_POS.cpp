// The point-of-sale station settings window: the company's identity (read only), the cash-flow
// control and the card terminal with its device, the products of the programmed keys Alt+F3 to
// Alt+F12, and the two pages of 25 touch-screen sales buttons with a picture, a product and a
// caption each. The values live in the settings file (PosStationKeys.h); OK writes them all with
// the station's own keys (the programmed keys among them), in one save.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "admin/parameters/PosStationKeys.h"
#include "admin/parameters/PosWindows.h"
#include "admin/parameters/WorkstationSettings.h"
#include "common/CompanyRow.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "dictionary/Inventory.h"
#include "dictionary/WorkTables.h"
#include "platform/core/Request.h"
#include "platform/data/OpenTables.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Columns.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

using common::DCT;
using common::GLO;

namespace {

using AltKey = common::CStr<16>;

// The products of the programmed keys Alt+F1 to Alt+F12; F1 and F2 are reserved.
AltKey* altKey(int n) {
    AltKey* keys[] = {&DCT.AF1, &DCT.AF2, &DCT.AF3, &DCT.AF4,  &DCT.AF5,  &DCT.AF6,
                      &DCT.AF7, &DCT.AF8, &DCT.AF9, &DCT.AF10, &DCT.AF11, &DCT.AF12};
    return keys[n - 1];
}
constexpr int FirstEditedKey = 3;

// A sales button's row on its page's tab.
struct ButtonRow {
    int page, button;  // 0-based
    std::string picture, chooser, product, caption;  // the names of its controls
    std::string key;   // its picture's key in the settings file
    bool lookup;       // its product code is looked up among the products
    ui::FileRequest dialog;
};

// The 50 button rows, page by page. The first 20 buttons of a page look their product up; the
// last five take the code as typed and have a chooser of their own.
std::vector<ButtonRow> buttonRows() {
    std::vector<ButtonRow> rows;
    for (int p = 0; p < PosPages; ++p) {
        for (int b = 0; b < PosButtons; ++b) {
            const std::string n = std::to_string(p + 1) + "_" + std::to_string(b + 1);
            ButtonRow r{p, b, "?LOC:IMAGEN_POS_" + n, "?BUTTONIMAGEN_" + n, "?LOC:PRODUCTO_POS_" + n,
                        "?LOC:DESCRIP_POS_" + n, "Imagen_pos_" + n, b < 20, {}};
            r.dialog.fileName = "*.jpg";
            if (b < 20) {
                r.dialog.title = "Seleccionar Imagen";
                r.dialog.masks = p == 0 && b == 0 ? "Todas|*.*|JPG|*.jpg|BMP|*.bmp|GIF|*.gif" : "Todas|*.*";
            } else {
                r.dialog.title = "Seleccione imagen";
                r.dialog.masks = "Todas las imagenes|*.*";
            }
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

class UpdateParaEstacionPosWindow : public ui::WindowManager {
public:
    UpdateParaEstacionPosWindow()
        : ui::WindowManager("Mantenimiento parámetros del POS", 430, 352), rows_(buttonRows()), highlight_(*this) {
        auto& PAR = data::record(ParameML);
        window.sheet("?SHEET1").at(4, 4, 422, 324);

        window.tab("?TAB1", "  &Datos  ");
        ui::Columns labels(window, 12, 26, 0, 14), fields(window, 80, 26, 0, 14);
        labels.place(window.prompt("?PROMPT_NOMBRE", "Nombre Empresa:"));
        fields.place(window.entry("?PAR:NOMBRE", "@s60", PAR.NOMBRE)).at(fields.lastX(), fields.lastY(), 240, 10);
        labels.place(window.prompt("?PROMPT_DIRECC", "Dirección:"));
        fields.place(window.entry("?PAR:DIRECC1", "@s40", PAR.DIRECC1)).at(fields.lastX(), fields.lastY(), 170, 10);
        labels.skip();
        fields.place(window.entry("?PAR:DIRECC2", "@s40", PAR.DIRECC2)).at(fields.lastX(), fields.lastY(), 170, 10);
        labels.place(window.prompt("?PROMPT_NUMTEL", "Teléfono:"));
        fields.place(window.entry("?PAR:NUMTEL", "@s40", PAR.NUMTEL)).at(fields.lastX(), fields.lastY(), 170, 10);
        labels.place(window.prompt("?PROMPT_NUMFISCAL", "Nro.Fiscal:"));
        fields.place(window.entry("?PAR:NUMFISCAL", "@s20", PAR.NUMFISCAL)).at(fields.lastX(), fields.lastY(), 90, 10);
        for (const char* company : {"?PAR:NOMBRE", "?PAR:DIRECC1", "?PAR:DIRECC2", "?PAR:NUMTEL", "?PAR:NUMFISCAL"})
            window.control(company).readOnly().skip();
        window.check("?LOC:CONTROLFLUJOEFECTIVO", "¿Control de flujo de efectivo?", LOC.CONTROLFLUJOEFECTIVO)
            .at(12, 104, 160, 10);
        window.check("?LOC:QUVANEPOS", "¿Maneja punto de venta?", LOC.QUVANEPOS).at(12, 118, 160, 10);
        // the card terminal's device, shown while the station works with one
        window.button("?BUTTONDEVICE", "&Dispositivo...").hide().at(12, 134, 70, 14);
        window.string("?LOC:SERIALDEVICE", "@s19", SERIALDEVICE).hide().at(12, 152, 84, 10);
        window.string("?LOC:SERIALDEVICENAME", "@s25", SERIALDEVICENAME).hide().at(100, 152, 120, 10);
        window.end();

        window.tab("?TAB2", "  Teclas programadas ([Alt]");
        ui::Columns keyLabels(window, 12, 26, 0, 14), keyEntries(window, 60, 26, 0, 14), names(window, 136, 26, 0, 14);
        for (int n = FirstEditedKey; n <= 12; ++n) {
            const std::string f = std::to_string(n);
            keyLabels.place(window.prompt("?PROMPT_AF" + f, "([Alt]F" + f + ":"));
            keyEntries.place(window.entry("?DCT:AF" + f, "@s15", *altKey(n)))
                .tip("Indique el código del producto")
                .at(keyEntries.lastX(), keyEntries.lastY(), 70, 10);
            names.place(window.string("?LOC:NOMBRE" + f, "@s40", NOMBRE[n - FirstEditedKey]))
                .at(names.lastX(), names.lastY(), 200, 10);
        }
        window.string("?STRING_NOTA",
                      "Por cada tecla, indique el código del producto que desea sea activado al oprimir la tecla "
                      "relacionada. Estas teclas programadas están disponibles en el módulo de facturación.")
            .at(12, 172, 400, 20);
        // the reserved keys exist but never show
        window.prompt("?PROMPT_AF1", "F1:").hide().at(12, 200, 40, 10);
        window.entry("?DCT:AF1", "@s15", DCT.AF1).hide().at(60, 200, 70, 10);
        window.string("?STRING_AF1", "(Reservado para las ayudas del sistema)").hide().at(136, 200, 200, 10);
        window.prompt("?PROMPT_AF2", "F2:").hide().at(12, 214, 40, 10);
        window.entry("?DCT:AF2", "@s15", DCT.AF2).hide().at(60, 214, 70, 10);
        window.string("?STRING_AF2", "(Reservado para busqueda)").hide().at(136, 214, 200, 10);
        window.end();

        for (int p = 0; p < PosPages; ++p) {
            window.tab("?TAB" + std::to_string(p + 3), p == 0 ? "Vireo POS" : "Vireo POS (cont..)");
            window.prompt("?PROMPT_ETIQUETA" + std::to_string(p + 1), "Etiqueta:").at(12, 24, 34, 10);
            window.entry("?LOC:ETIQUETA" + std::to_string(p + 1), "@s19", LOC.ETIQUETA[p]).at(50, 23, 90, 10);
            ui::Columns pictures(window, 12, 38, 0, 11), choosers(window, 184, 38, 0, 11),
                productLabels(window, 202, 38, 0, 11), products(window, 238, 38, 0, 11),
                captionLabels(window, 306, 38, 0, 11), captions(window, 352, 38, 0, 11);
            for (const ButtonRow& r : rows_) {
                if (r.page != p) continue;
                pictures.place(window.entry(r.picture, "@s120", LOC.IMAGEN[p][r.button]))
                    .skip()
                    .at(pictures.lastX(), pictures.lastY(), 170, 10);
                choosers.place(window.button(r.chooser, "...")).at(choosers.lastX(), choosers.lastY(), 14, 10);
                productLabels.place(window.prompt({}, "Producto:"));
                products.place(window.entry(r.product, "@s15", LOC.PRODUCTO[p][r.button]))
                    .at(products.lastX(), products.lastY(), 64, 10);
                captionLabels.place(window.prompt({}, "Descripción:"));
                captions.place(window.entry(r.caption, "@s15", LOC.DESCRIP[p][r.button]))
                    .at(captions.lastX(), captions.lastY(), 64, 10);
            }
            window.end();
        }
        window.end();
        window.button("?OK", "&Aceptar").at(310, 332, 56, 16);
        window.button("?CANCEL", "&Cancelar").at(370, 332, 56, 16);
    }

    int Init() override {
        procedureName("UpdateParaEstacion_POS");
        if (int rc = ui::WindowManager::Init()) return rc;
        // always a change of the station's settings, whatever the caller asked
        request(ChangeRecord);
        keysAtOpening_.clear();
        for (int n = 1; n <= 12; ++n) keysAtOpening_.push_back(altKey(n)->str());
        quvaneposAtOpening_ = DCT.QUVANEPOS;
        tables_.openEach({{QUVANEPOSSERIALDEVICES.label}, {ConfigFactElec.label}, {InventML.label, true},
                          {ParameML.label}});
        common::readCompanyRow();  // the company's identity is only shown: a failed read shows it blank
        for (int n = FirstEditedKey; n <= 12; ++n) NOMBRE[n - FirstEditedKey] = productName(altKey(n)->str());

        Open();
        highlight_.InitAdministrativo();
        onOpen([this] { loadSettings(); });
        for (int n = FirstEditedKey; n <= 12; ++n) {
            const std::string entry = "?DCT:AF" + std::to_string(n);
            onSelected(entry, [] { aliasArrowsAndEsc(); });
            onAccepted(entry, [this, entry, n] {
                return lookUp(entry, [n] { return altKey(n)->str(); }, [n](const std::string& v) { *altKey(n) = v; },
                              &NOMBRE[n - FirstEditedKey]);
            });
        }
        for (const ButtonRow& r : rows_) {
            std::string& product = LOC.PRODUCTO[r.page][r.button];
            if (r.lookup)
                onAccepted(r.product, [this, &r, &product] {
                    return lookUp(r.product, [&product] { return product; },
                                  [&product](const std::string& v) { product = v; }, nullptr);
                });
            onAccepted(r.chooser, [this, &r] { choosePicture(r); });
        }
        onAccepted("?LOC:QUVANEPOS", [this] { showDevice(); });
        onAccepted("?BUTTONDEVICE", [this] { chooseDevice(); });
        onAccepted("?OK", [this] { save(); });
        onAccepted("?CANCEL", [this] { cancel(); });
        onClose([this] {
            // the close box leaves as Cancel does
            if (response() != RequestCompleted) restoreKeys();
            ui::clearAliases();
        });
        return Level::Benign;
    }

    int Kill() override {
        ui::clearAliases();
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    // Up and Down move between the programmed keys, and Esc moves back instead of leaving, from
    // the first time a key's entry takes the focus until the window closes.
    static void aliasArrowsAndEsc() {
        ui::alias(ui::UpKey, ui::ShiftTab);
        ui::alias(ui::DownKey, ui::TabKey);
        ui::alias(ui::EscKey, ui::ShiftTab);
    }

    // The description of a product by its code; empty for a blank code or one no product has.
    static std::string productName(const std::string& code) {
        if (code.find_first_not_of(' ') == std::string::npos) return {};
        auto& INV = data::record(InventML);
        INV.CODPRO = code;
        if (data::Access(InventML).FetchQuiet("KEYINV01") != Level::Benign) return {};
        return INV.DESCRIP1.str();
    }

    // The settings as the file holds them, and the device the station names.
    void loadSettings() {
        ui::clearAliases();
        LOC = readPosStation(common::settingsFile());
        auto& QPSD = data::record(QUVANEPOSSERIALDEVICES);
        // a device the file names and the table does not have shows blank
        data::file(QUVANEPOSSERIALDEVICES).clear();
        QPSD.SERIALCONTROL = LOC.DEVICESERIAL;
        data::Access(QUVANEPOSSERIALDEVICES).FetchQuiet("KEY01:BYSERIALCONTROL");
        if (LOC.QUVANEPOS == 1) setDeviceShown(true);
        takeDevice();
        display();
    }

    void takeDevice() {
        auto& QPSD = data::record(QUVANEPOSSERIALDEVICES);
        SERIALDEVICE = QPSD.DEVICEID.str();
        SERIALDEVICENAME = QPSD.DEVICENAME.str();
    }

    void setDeviceShown(bool on) {
        for (const char* c : {"?BUTTONDEVICE", "?LOC:SERIALDEVICE", "?LOC:SERIALDEVICENAME"}) control(c).hide(!on);
    }

    void showDevice() {
        setDeviceShown(LOC.QUVANEPOS == 1);
        if (LOC.QUVANEPOS == 1) takeDevice();
        display();
    }

    void chooseDevice() {
        update();
        services::call("QUVANEPOSDEVICESERIAL");
        takeDevice();
        display();
    }

    // A product code accepted: one that a product has stays; another opens the lookup, whose
    // choice replaces it; cancelling the lookup keeps what was typed and goes back to the entry.
    // A programmed key's description follows its code. The codes are not looked up again when
    // OK accepts the whole window.
    int lookUp(const std::string& entry, const std::function<std::string()>& get,
               const std::function<void(const std::string&)>& set, std::string* description) {
        if (window.acceptingAll()) return Level::Benign;
        const std::string code = get();
        if (code.find_first_not_of(' ') != std::string::npos) {
            auto& INV = data::record(InventML);
            INV.CODPRO = code;
            if (data::Access(InventML).FetchQuiet("KEYINV01") != Level::Benign) {
                core::GLOBALREQUEST = SelectRecord;
                SeleccInventario_POS();
                if (core::GLOBALRESPONSE != RequestCompleted) {
                    if (description) description->clear();
                    select(entry);
                    display();
                    return Level::Notify;
                }
                set(INV.CODPRO.str());
            }
        }
        if (description) *description = productName(get());
        display();
        return Level::Benign;
    }

    void choosePicture(const ButtonRow& r) {
        update();
        ui::FileRequest request = r.dialog;
        request.folder = (std::filesystem::path(GLO.RUTADATOS.str()) / "Imagenes_pos").string();
        // a cancelled choice leaves the picture as it was; so does a file whose name the station
        // cannot keep whole, which cut would name another file
        if (auto file = ui::chooseFile(request)) {
            const std::string fault = posValueFault(*posKey(r.key), *file);
            if (fault.empty()) LOC.IMAGEN[r.page][r.button] = *file;
            else ui::notice("El nombre del archivo elegido " + fault + ".|Elija un archivo de nombre más corto.");
        }
        display();
    }

    // OK: the point-of-sale keys and the station's keys (the programmed keys among them) in one save
    // of the settings file, all of them or none. A save that fails is said; the window stays open
    // with what was entered.
    void save() {
        // every value is checked before the first key is written, the programmed keys' codes too
        if (const PosKey* bad = posUnwritableKey(LOC)) {
            std::string name = bad->name;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
            return refuse("?LOC:" + name, posValueFault(*bad, bad->get(LOC)));
        }
        for (int n = FirstEditedKey; n <= 12; ++n)
            if (altKey(n)->str().find_first_of("\r\n") != std::string::npos)
                return refuse("?DCT:AF" + std::to_string(n), "tiene un salto de línea");
        common::SettingsWrite keys(common::settingsFile());
        addPosStation(keys, LOC);
        ui::clearAliases();
        GrabaIniEstacion(keys);
        const bool saved = keys.write();
        ui::clearAliases();
        if (!saved) return reportPosNotWritten(keys);
        takePosGlobals(LOC);
        closeWith(RequestCompleted);
    }

    // A value OK cannot save: said, and the focus on its entry.
    void refuse(const std::string& entry, const std::string& fault) {
        ui::notice("El dato indicado " + fault + ".");
        select(entry);
    }

    // Cancel writes nothing and leaves the programmed keys as they were when the window opened.
    void cancel() {
        restoreKeys();
        closeWith(RequestCancelled);
    }

    // The globals the window changes, as they were when it opened.
    void restoreKeys() {
        for (int n = 1; n <= 12 && n <= static_cast<int>(keysAtOpening_.size()); ++n)
            *altKey(n) = keysAtOpening_[n - 1];
        DCT.QUVANEPOS = quvaneposAtOpening_;
    }

    PosStation LOC;
    std::string SERIALDEVICE, SERIALDEVICENAME;  // LOC:SERIALDEVICE, LOC:SERIALDEVICENAME
    std::string NOMBRE[10];                      // LOC:NOMBRE3 to LOC:NOMBRE12
    std::vector<std::string> keysAtOpening_;
    std::uint8_t quvaneposAtOpening_ = 0;
    const std::vector<ButtonRow> rows_;
    common::FocusHighlightClass highlight_;
    data::OpenTables tables_;
};

}  // namespace

void UpdateParaEstacion_POS() {
    UpdateParaEstacionPosWindow w;
    w.Run();
}

long QUVANEPOSDEVICESERIAL() {
    services::RunOptions wait;
    wait.wait = true;
    if (!services::runReporting("QUVANEPOSDEVICESERIAL", {}, wait).started()) return 0;
    const auto serial = common::settingNumber(
        common::readSetting(common::settingsFile(), common::SectionSistemas, "deviceserial"));
    data::File& devices = data::file(QUVANEPOSSERIALDEVICES);
    const data::Bytes before(devices.record(), devices.record() + devices.size());
    devices.clear();
    data::record(QUVANEPOSSERIALDEVICES).SERIALCONTROL = static_cast<std::int32_t>(serial);
    // no device chosen, or one the table does not have: the buffer stays as it was
    if (serial == 0 || data::Access(QUVANEPOSSERIALDEVICES).FetchQuiet("KEY01:BYSERIALCONTROL") != core::Level::Benign)
        std::copy(before.begin(), before.end(), devices.record());
    return 0;
}

void installPosWindows() {
    services::install("UpdateParaEstacion_POS", [](const services::ProcedureArgs&) {
        UpdateParaEstacion_POS();
        return static_cast<long>(core::GLOBALRESPONSE);
    });
    services::install("SeleccInventario_POS", [](const services::ProcedureArgs&) {
        SeleccInventario_POS();
        return static_cast<long>(core::GLOBALRESPONSE);
    });
    // a library of the maker's that is present puts its own chooser in place
    services::installDefault("QUVANEPOSDEVICESERIAL", [](const services::ProcedureArgs&) { return QUVANEPOSDEVICESERIAL(); });
}

}  // namespace calvento
