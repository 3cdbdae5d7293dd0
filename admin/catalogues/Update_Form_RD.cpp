// The Dominican invoice number sequences of company row 1: for each of the four customer classes
// the invoice and credit-note prefixes, next numbers and authorised ranges. Nothing is checked
// against anything else: a next number outside its range is kept as typed.
#include <string>
#include <vector>

#include "admin/catalogues/SequenceWindows.h"
#include "common/CompanyRow.h"
#include "common/FocusHighlightClass.h"
#include "dictionary/Configuration.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Form.h"

namespace catalogues {

namespace {

// The eight fields of one customer class, in the order the form shows them.
struct ClassFields {
    const char* code;
    const char* caption;
    data::CStr<20>& invoicePrefix;
    data::Real& nextInvoice;
    data::Real& invoiceFrom;
    data::Real& invoiceTo;
    data::CStr<20>& notePrefix;
    data::Real& nextNote;
    data::Real& noteFrom;
    data::Real& noteTo;
};

std::vector<ClassFields> classFields() {
    auto& PAR = data::record(ParameML);
    return {
        {"CONFIN", "Consumidor final", PAR.PREFAC_CONFIN, PAR.NROFAC_CONFIN, PAR.NROFAC_CONFIN_D,
         PAR.NROFAC_CONFIN_H, PAR.PRENC_CONFIN, PAR.NRONC_CONFIN, PAR.NRONC_CONFIN_D, PAR.NRONC_CONFIN_H},
        {"CONTRI", "Contribuyente (Crédito Fiscal)", PAR.PREFAC_CONTRI, PAR.NROFAC_CONTRI, PAR.NROFAC_CONTRI_D,
         PAR.NROFAC_CONTRI_H, PAR.PRENC_CONTRI, PAR.NRONC_CONTRI, PAR.NRONC_CONTRI_D, PAR.NRONC_CONTRI_H},
        {"GUBER", "Gubernamental", PAR.PREFAC_GUBER, PAR.NROFAC_GUBER, PAR.NROFAC_GUBER_D, PAR.NROFAC_GUBER_H,
         PAR.PRENC_GUBER, PAR.NRONC_GUBER, PAR.NRONC_GUBER_D, PAR.NRONC_GUBER_H},
        {"REGESP", "Regimen Especial", PAR.PREFAC_REGESP, PAR.NROFAC_REGESP, PAR.NROFAC_REGESP_D,
         PAR.NROFAC_REGESP_H, PAR.PRENC_REGESP, PAR.NRONC_REGESP, PAR.NRONC_REGESP_D, PAR.NRONC_REGESP_H},
    };
}

constexpr const char* kNumber = "@n08";  // whole numbers of up to 8 digits, zero-filled
constexpr const char* kPrefix = "@s11";

class UpdateFormRD : public ui::FormManager {
public:
    UpdateFormRD() : ui::FormManager(file_, "Correlativos RD", 420, 300), highlight_(*this) {
        auto& PAR = data::record(ParameML);
        window.prompt("?PAR:NOMBRE:PROMPT", "Nombre empresa:").at(8, 6, 60, 10);
        window.entry("?PAR:NOMBRE", "@s60", PAR.NOMBRE).at(72, 5, 340, 11).readOnly().skip();
        entries_.push_back("?PAR:NOMBRE");
        window.sheet("?SHEET1").at(4, 20, 412, 254);
        window.tab("?TAB1", "  &Correlativos RD");
        int n = 0;
        for (auto& c : classFields()) {
            const int x = 10 + (n % 2) * 204, y = 36 + (n / 2) * 118;
            window.group(std::string("?GROUP_") + c.code, c.caption).at(x, y, 198, 114);
            const std::string code = c.code;
            int row = 0;
            auto field = [&](const std::string& name, const char* prompt, const char* picture, ui::Binding use) {
                const int ry = y + 12 + row++ * 12;
                const std::string feq = "?PAR:" + name;
                window.prompt(feq + ":PROMPT", prompt).at(x + 6, ry, 90, 10);
                window.entry(feq, picture, use).at(x + 100, ry - 1, 90, 11);
                entries_.push_back(feq);
            };
            field("PREFAC_" + code, "Prefijo Factura:", kPrefix, c.invoicePrefix);
            field("NROFAC_" + code, "Próxima Factura:", kNumber, c.nextInvoice);
            field("NROFAC_" + code + "_D", "Desde:", kNumber, c.invoiceFrom);
            field("NROFAC_" + code + "_H", "Hasta:", kNumber, c.invoiceTo);
            field("PRENC_" + code, "Prefijo Nota Crédito:", kPrefix, c.notePrefix);
            field("NRONC_" + code, "Próxima Nota crédito:", kNumber, c.nextNote);
            field("NRONC_" + code + "_D", "Desde:", kNumber, c.noteFrom);
            field("NRONC_" + code + "_H", "Hasta:", kNumber, c.noteTo);
            window.end();
            ++n;
        }
        window.end();
        window.end();
        window.button("?OK", "&Aceptar").defaultButton().at(300, 280, 56, 16);
        window.button("?CANCEL", "&Cancelar").at(360, 280, 56, 16);
    }

    int Init() override {
        procedureName("Update_Form_RD");
        // whatever the caller left, this form changes the company row
        core::GLOBALREQUEST = core::ChangeRecord;
        if (int rc = ui::FormManager::Init()) return rc;
        history(std::vector<ui::ControlRef>(entries_.begin(), entries_.end()));
        if (int rc = tables_.open(ParameML); rc != Level::Benign) return rc;
        // Without the company row there is nothing to change: the data layer says the row is
        // missing and the form does not open, so no row is made up from an empty buffer.
        if (common::readCompanyRow(common::CompanyRead::Reported) != Level::Benign) return Level::Notify;
        okControl("?OK");
        cancelControl("?CANCEL");
        Open();
        highlight_.InitAdministrativo();
        return Level::Benign;
    }

    int Kill() override {
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    services::TableFormFile file_{ParameML};
    common::FocusHighlightClass highlight_;
    std::vector<std::string> entries_;
    data::OpenTables tables_;
};

}  // namespace

void Update_Form_RD() {
    UpdateFormRD w;
    w.Run();
}

}  // namespace catalogues
