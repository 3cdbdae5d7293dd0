// The form of one currency: its sign and exchange factor. Adding keeps the form open for the next
// currency; Esc, Up and Shift+Tab step back from the factor to the sign, or leave the form. A
// currency needs its sign and a factor above zero.
#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/FiscalCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"

namespace catalogues {

namespace {

const int BackKeys[] = {ui::EscKey, ui::UpKey, ui::ShiftTab};

class UpdateTiposMonedaForm : public ui::FormManager {
public:
    UpdateTiposMonedaForm() : ui::FormManager(file_, "Moneda", 200, 70), highlight_(*this) {
        auto& TMO = data::record(TiposMoneda);
        window.prompt("?TMO:CODIGO:PROMPT", "Signo Monetario:").at(8, 8, 70, 10);
        auto& sign = window.entry("?TMO:CODIGO", "@s15", TMO.CODIGO).at(84, 7, 70, 11);
        window.prompt("?TMO:FACTORCAMBIO:PROMPT", "Factor de Cambio:").at(8, 22, 70, 10);
        auto& factor = window.entry("?TMO:FACTORCAMBIO", "@n17.2", TMO.FACTORCAMBIO).at(84, 21, 80, 11);
        for (int k : BackKeys) {
            sign.alert(k);
            factor.alert(k);
        }
        window.button("?OK", "&Aceptar").defaultButton().at(84, 44, 50, 16);
        window.button("?CANCEL", "&Cancelar").at(140, 44, 50, 16);
    }

    int Init() override {
        procedureName("UpdateTiposMoneda");
        if (int rc = ui::FormManager::Init()) return rc;
        okControl("?OK");
        cancelControl("?CANCEL");
        batchInsert();
        history({"?TMO:CODIGO", "?TMO:FACTORCAMBIO"});
        ui::clearAliases();
        Open();
        highlight_.InitAdministrativo();
        for (int k : BackKeys) {
            onKey("?TMO:CODIGO", k, [this] { closeWith(RequestCancelled); });
            onKey("?TMO:FACTORCAMBIO", k, [this] {
                if (request() == ChangeRecord) closeWith(RequestCancelled);
                else select("?TMO:CODIGO");
            });
        }
        return Level::Benign;
    }

    // While the form is in use Up and Esc step back as Shift+Tab does and Down moves on as Tab.
    int TakeEvent() override {
        ui::alias(ui::UpKey, ui::ShiftTab);
        ui::alias(ui::DownKey, ui::TabKey);
        ui::alias(ui::EscKey, ui::ShiftTab);
        return ui::FormManager::TakeEvent();
    }

    // A currency needs a sign (one without is stored but never listed, so it could be neither
    // changed nor deleted) and a factor above zero.
    int TakeCompleted() override {
        if (request() == InsertRecord || request() == ChangeRecord) {
            const auto& TMO = data::record(TiposMoneda);
            if (TMO.CODIGO.empty()) return refuse("Indique el signo monetario.", "?TMO:CODIGO");
            if (TMO.FACTORCAMBIO.get() <= core::Decimal(0LL))
                return refuse("El factor de cambio debe ser mayor que cero.", "?TMO:FACTORCAMBIO");
        }
        return ui::FormManager::TakeCompleted();
    }

    int Kill() override {
        ui::clearAliases();
        return ui::FormManager::Kill();
    }

private:
    int refuse(const std::string& text, const char* control) {
        ui::warning(text);
        select(control);
        return Level::Notify;
    }

    services::TableFormFile file_{TiposMoneda};
    common::FocusHighlightClass highlight_;
};

}  // namespace

void UpdateTiposMoneda() {
    UpdateTiposMonedaForm w;
    w.Run();
}

}  // namespace catalogues
