// The company parameters the frame copies into the session globals when it opens, the open period
// with its month-close reminder, and the completion of the company row before the frame shows.
#include <string>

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
    // A failed read is not detected here: the copies take what the buffer holds.
    common::readCompanyRow();
    const auto& PAR = data::record(ParameML);
    GLO.IDIMPUESTO = PAR.IDIMPUESTO;
    GLO.MONEDA = PAR.MONEDA;
    GLO.IMPVENTAS = PAR.IMPVENTAS;
    GLO.IMPCOMPRAS = PAR.IMPCOMPRAS;
    GLO.IMPPOR = PAR.IMPPOR.get();
    GLO.FPRECIO1 = PAR.FPRECIO1;
    GLO.ACTPRECIO1 = PAR.ACTPRECIO1;
    GLO.FPRECIO2 = PAR.FPRECIO2;
    GLO.ACTPRECIO2 = PAR.ACTPRECIO2;
    GLO.FPRECIO3 = PAR.FPRECIO3;
    GLO.ACTPRECIO3 = PAR.ACTPRECIO3;
    GLO.CODPROAU = PAR.CODPROAU;
    GLO.IDFISCAL = PAR.IDFISCAL;
    GLO.IDFISCAL2 = PAR.IDFISCAL2;
    GLO.REDONDEO = PAR.REDONDEO;
    GLO.FECCIERRE = PAR.FECCIERRE;
    monthCloseReminder();
    DCT.ACTIVARIVAREDUCIDO = PAR.ACTIVARIVAREDUCIDO;
    DCT.BASEREDUCEIVA = PAR.MONTOMAXDCTOIVA.get();
    DCT.BASEREDUCEIVA2 = PAR.MONTOMAXDCTOIVA2.get();
    GLO.TITPRECIO1 = PAR.TITPRECIO1.str();
    GLO.TITPRECIO2 = PAR.TITPRECIO2.str();
    GLO.TITPRECIO3 = PAR.TITPRECIO3.str();
    GLO.DIASVEN = static_cast<std::uint8_t>(PAR.DIASVEN & 0xFF);  // the low byte of the field
    DCT.USACONTABILIDAD = PAR.USACONTABILIDAD;
    DCT.CAT1 = PAR.CAT1;
    DCT.CAT2 = PAR.CAT2;
    DCT.CAT3 = PAR.CAT3;
    DCT.CAT4 = PAR.CAT4;
    DCT.CAT5 = PAR.CAT5;
    DCT.NOMCAT1 = PAR.NOMCAT1;
    DCT.NOMCAT2 = PAR.NOMCAT2;
    DCT.NOMCAT3 = PAR.NOMCAT3;
    DCT.NOMCAT4 = PAR.NOMCAT4;
    DCT.NOMCAT5 = PAR.NOMCAT5;
    DCT.SIGNOMONEDA = PAR.MONEDA.str();
    DCT.FACTORCAMBIO = 1;
    DCT.CONESPECIAL = PAR.CONESPECIAL;
    DCT.PORRETIMP = PAR.PORRETIMP.get();
    DCT.PORRETIMPCLI = PAR.PORRETIMPCLI.get();
    DCT.IDIMPUESTO2 = PAR.IDIMPUESTO2;
    DCT.IDIMPUESTO3 = PAR.IDIMPUESTO3;
    DCT.IMPPOR2 = PAR.IMPPOR2.get();
    DCT.IMPPOR3 = PAR.IMPPOR3.get();
    DCT.ACTIMP2 = PAR.ACTIMP2;
    DCT.ACTIMP3 = PAR.ACTIMP3;
    DCT.NROAUTOSER = PAR.NROAUTOSER;
    DCT.ACT_MSN = PAR.ACT_MSN;
    DCT.MSN_VENTAS_MENOS_COSTO = PAR.MSN_VENTAS_MENOS_COSTO;
    DCT.MSN_VENTAS_MENOS_MINIMO = PAR.MSN_VENTAS_MENOS_MINIMO;
    DCT.MSN_CHE_MONTO_MAX = PAR.MSN_CHE_MONTO_MAX;
    DCT.MSN_CHE_MONTO = PAR.MSN_CHE_MONTO.get();
    DCT.MSN_RES_VENTAS = PAR.MSN_RES_VENTAS;
    DCT.PREFIJO_MOVIL1 = PAR.PREFIJO_MOVIL1;
    DCT.NUMERO_MOVIL1 = PAR.NUMERO_MOVIL1;
    DCT.PREFIJO_MOVIL2 = PAR.PREFIJO_MOVIL2;
    DCT.NUMERO_MOVIL2 = PAR.NUMERO_MOVIL2;
    DCT.USUARIO_SMS_EMP = PAR.USUARIO_SMS_EMP;
    DCT.CLAVE_SMS_EMP = PAR.CLAVE_SMS_EMP;
    DCT.APLICAESTADPROD = PAR.APLICAESTADPROD;
    DCT.FEC_PER_INI = PAR.FEC_PER_INI;
    DCT.FEC_PER_FIN = PAR.FEC_PER_FIN;
    DCT.ACTIVARVIREOINSPECTOR = PAR.ACTIVARVIREOINSPECTOR;
    DCT.HOSTNOTIFY = PAR.HOSTNOTIFY;
    DCT.PUERTONOTIFY = PAR.PUERTONOTIFY;
    DCT.FACXREGIMEN = PAR.FACXREGIMEN;
    DCT.NOMREGIMEN1 = PAR.NOMREGIMEN1;
    DCT.NOMREGIMEN2 = PAR.NOMREGIMEN2;
    DCT.RECONVERSION = PAR.RECONVERSION;
    DCT.FACTORCONVERSION = PAR.FACTORCONVERSION.get();
    DCT.NOMBREMONEDA = PAR.NOMBREMONEDA;
    DCT.PRECIOVENTAD = PAR.PRECIOVENTAD;
    GLO.USACAMPOSADD = PAR.USACAMPOSADD;
    GLO.NOMCAMPOTEXT1 = PAR.NOMCAMPTEX01;
    GLO.NOMCAMPOTEXT2 = PAR.NOMCAMPTEX02;
    GLO.NOMCAMPOTEXT3 = PAR.NOMCAMPTEX03;
    GLO.NOMCAMPOTEXT4 = PAR.NOMCAMPTEX04;
    GLO.NOMCAMPOTEXT5 = PAR.NOMCAMPTEX05;
    GLO.NOMCAMPOTEXT6 = PAR.NOMCAMPTEX06;
    GLO.NOMCAMPOFEC1 = PAR.NOMCAMPFEC01;
    GLO.NOMCAMPOFEC2 = PAR.NOMCAMPFEC02;
    GLO.NOMCAMPONUM1 = PAR.NOMCAMPNUM01;
    GLO.NOMCAMPONUM2 = PAR.NOMCAMPNUM02;
    GLO.VERCAMPOADTXT2 = PAR.VERCAMPTEXTADD02;
    GLO.VERCAMPOADTXT3 = PAR.VERCAMPTEXTADD03;
    GLO.VERCAMPOADTXT4 = PAR.VERCAMPTEXTADD04;
    GLO.VERCAMPOADTXT5 = PAR.VERCAMPTEXTADD05;
    GLO.VERCAMPOADTXT6 = PAR.VERCAMPTEXTADD06;
    GLO.VERCAMPOADFEC1 = PAR.VERCAMPFECADD01;
    GLO.VERCAMPOADFEC2 = PAR.VERCAMPFECADD02;
    GLO.VERCAMPOADNUM1 = PAR.VERCAMPNUMADD01;
    GLO.VERCAMPOADNUM2 = PAR.VERCAMPNUMADD02;
    GLO.NOMBRETABLAADIC = PAR.NOMBRETABLAADIC.str();
    GLO.LONOBS01 = PAR.LNGOBS01;
    GLO.LONOBS02 = PAR.LNGOBS02;
    GLO.LONOBS03 = PAR.LNGOBS03;
    GLO.LONOBS04 = PAR.LNGOBS04;
    GLO.LONOBS05 = PAR.LNGOBS05;
    GLO.LONOBS06 = PAR.LNGOBS06;
    GLO.LONOBS07 = PAR.LNGOBS07;
    GLO.LONOBS08 = PAR.LNGOBS08;
    GLO.LONOBS09 = PAR.LNGOBS09;
    GLO.LONOBS10 = PAR.LNGOBS10;
    DCT.MULTIPLICA_DIVIDE = PAR.MULTIPLICA_DIVIDE;
    DCT.NOMDETDIR1 = PAR.NOMDETDIR1;
    DCT.NOMDETDIR2 = PAR.NOMDETDIR2;
    DCT.NOMDETDIR3 = PAR.NOMDETDIR3;
}

// The open period is the month after the last closed month; once today is past its end the
// user is reminded to close it.
void Main_Administrativo::monthCloseReminder() {
    const core::Ymd closed = core::ymdFromDate(GLO.FECCIERRE);
    GLO.FECPRODES = core::dateFromYmd(closed.year, closed.month + 1, 1);
    const core::Ymd from = core::ymdFromDate(GLO.FECPRODES);
    GLO.FECPROHAS = core::dateFromYmd(from.year, from.month + 1, 0);  // day 0: the last of the month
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
