// The company parameters the frame copies into the session globals when it opens, the open period
// with its month-close reminder, and the completion of the company row before the frame shows.
#include <string>

#include "admin/parameters/CompanyGlobals.h"
#include "admin/shell/MainFrame.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Configuration.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;
using common::GLO;

namespace {

const char* const MonthNames[] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                                  "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

}  // namespace

void Main_Administrativo::copyCompanyGlobals() {
    // The frame's opening has just read row 1 into the buffer.
    const auto& PAR = data::record(ParameML);
    calvento::copyCompanyGlobals(PAR);
    DCT.SIGNOMONEDA = PAR.MONEDA.str();
    DCT.FACTORCAMBIO = 1;
    monthCloseReminder();
}

// The open period is the month after the last closed month; once today is past its end the
// user is reminded to close it.
void Main_Administrativo::monthCloseReminder() {
    setOpenPeriod();
    if (core::today() > GLO.FECPROHAS) {
        const int month = core::ymdFromDate(GLO.FECPROHAS).month;
        const std::string name = month >= 1 && month <= 12 ? MonthNames[month - 1] : "";
        ui::reminder("Se le recuerda efectuar el cierre del mes " + name +
                     "|Verifique que el mismo no sea ejecutado en otra estación");
    }
}

bool Main_Administrativo::completeCompanyRow() {
    if (common::readCompanyRow() != core::Level::Benign) {
        ui::warning("Error: leyendo archivo de Empresa 01. Error : " + common::tableErrorText(data::file(ParameML)));
        return false;
    }
    auto& PAR = data::record(ParameML);
    DCT.USAOPERACIONES = PAR.USAOPERACIONES;
    DCT.OPERACOBLIGA = PAR.OPEROBLIGA;
    if (PAR.MASKDECCANT.empty()) {
        PAR.MASKDECCANT = "@n-12.2";
        DCT.MASKCANT = PAR.MASKDECCANT.str();
    }
    if (PAR.RUTALOGOEMPRE.empty()) {
        const std::string reports =
            common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::Reportes);
        PAR.RUTALOGOEMPRE = reports + "\\LogoEmpre.gif";
    }
    if (PAR.PRECIOVENTAD == 0) PAR.PRECIOVENTAD = 3;
    // Written back as the row stands (a plain write of the record, as read and completed).
    if (data::file(ParameML).put() != 0) {
        ui::warning("Error: Actualizando Empresa 1. Error: " + common::tableErrorText(data::file(ParameML)));
        return false;
    }
    if (GLO.IMPFISCAL != 0) {
        unhide(116);
        unhide(117);
    } else {
        hide(116);
        hide(117);
    }
    buildMessageLine();
    display();
    return true;
}

}  // namespace calvento
