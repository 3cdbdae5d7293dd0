// Seeding of an empty database: company row 1, and the demonstration user in the three users tables.
#include "portal/Seeding.h"

#include <stdexcept>
#include <string>

#include "common/CompanyRow.h"
#include "common/Countries.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "common/UserDefaults.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/Messages.h"
#include "portal/PortalSettings.h"

namespace ordanel {

namespace {

core::Decimal hundredths(int n) { return core::Decimal::fromUnits(n, 2); }

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void seedCompany(std::int32_t today) {
    data::File& f = data::file(ParameML);
    if (f.records() != 0) return;
    f.clear();
    DefaultsParametros(data::record(ParameML), common::DCT.PAISINSTALACION.str(), today);
    if (f.add() != 0) ui::error("Agregando archivo de parametros. Error: " + common::tableErrorText(f));
}

int seedUser(const std::string& clave) {
    data::File& f = data::file(SecUsuML);
    if (f.records() != 0) return core::Benign;
    f.clear();
    auto& SEC = data::record(SecUsuML);
    int rc = 0;
    std::string text;
    try {
        UsuarioInicial(SEC);
        SEC.CODUSER = UsuarioDemostracion;
        SEC.DESCRIP = "Usuario Demostracion";
        // the password is kept as a one-way hash
        SEC.CLAVE = common::hashPassword(clave);
        SEC.ACCEUSU = 1;
        SEC.ACCADMYUX = 1;
        SEC.ACCNOMYUX = 1;
        SEC.ACCCONTAB = 1;
        // The demonstration password is published: it has expired already and its deferrals are
        // used up, so the first sign-in must set a password of the user's own. An answer seeded
        // with the published password would be published too, and would set a new password through
        // "¿Olvidó su clave?": no secret question until an administrator gives the user one.
        common::expirePublishedPassword(SEC);
        // the values the table's rules require that the first user's list leaves blank (the detail
        // level, the appointment type), so that a later write of the row is not refused for them
        common::completeUserRow(SEC);
        rc = f.add();
        text = common::tableErrorText(f);
    } catch (const std::exception& e) {
        rc = core::NoMemoryErr;
        text = e.what();
    }
    if (rc == 0) return core::Benign;
    ui::error("Agregando usuario de demostración. Error: " + text);
    return core::Fatal;
}

int seedPayrollUser(const std::string& clave, std::int32_t today) {
    data::File& f = data::file(KyNomSec);
    if (f.records() != 0) return core::Benign;
    f.clear();
    auto& SEC1 = data::record(KyNomSec);
    SEC1.CODUSER = UsuarioDemostracion;
    SEC1.DESCRIP = "USUARIO DE PRUEBA";
    SEC1.NIVEL = 1;
    SEC1.FECHA = today;
    // the payroll program reads its users' passwords as they are typed
    SEC1.CLAVE = clave;
    SEC1.ACCEUSU = 1;
    SEC1.ACCEFOTO = 1;
    SEC1.ACCEDISENIO = 1;
    SEC1.ACCMANPRES = 1;
    SEC1.OPCIONMENU = std::string(29, '1');
    if (f.add() != 0) {
        const std::string text = common::tableErrorText(f);
        ui::error("Error: Agregando Usuario KAVP.|" + text + " " + text);
        return core::Fatal;
    }
    data::File& cse = data::file(KyNomCse);
    auto& CSE = data::record(KyNomCse);
    for (int tipo = 1; tipo <= 3; ++tipo) {
        cse.clear();
        CSE.CODUSER = UsuarioDemostracion;
        CSE.CODTIP = tipo;
        cse.add();  // a row the payroll program has already is left as it is
    }
    return core::Benign;
}

int seedAccountingUser(const std::string& clave) {
    data::File& f = data::file(JDCONUSU);
    if (f.records() != 0) return core::Benign;
    f.clear();
    auto& PWD = data::record(JDCONUSU);
    PWD.CODUSU = UsuarioDemostracion;
    PWD.NOMUSU = "Usuario Demostracion";
    // the accounting program reads its users' passwords as they are typed
    PWD.CLAVEUSU = clave;
    PWD.NIVELUSU = 9;
    for (data::Byte* right : {&PWD.CREACTAS, &PWD.CONTABILIZA, &PWD.REPCTAS, &PWD.REPCOMP, &PWD.REPANALI,
                              &PWD.REPBALCOM, &PWD.REPBALGEN, &PWD.REPGANPER, &PWD.REPOTROS, &PWD.PRESUPUESTO,
                              &PWD.CONCILIACION})
        *right = 1;
    if (f.add() != 0) {
        ui::error("Agregando usuario de demostración en contabilidad. Error: " + common::tableErrorText(f));
        return core::Fatal;
    }
    return core::Benign;
}

}  // namespace

void DefaultsParametros(ParameML_Record& PAR, std::string_view pais, std::int32_t today) {
    // common to every country
    PAR.IDIMPUESTO = "I.V.A.";
    PAR.NOMDETDIR1 = "Estado:";
    PAR.NOMDETDIR2 = "Ciudad:";
    PAR.NOMDETDIR3 = "Municipio:";
    PAR.IMPPOR = hundredths(1200);

    const common::Country* country = common::findCountry(core::clipUtf8(pais));
    if (country && country->company.IDFISCAL) {
        const common::CompanyDefaults& c = country->company;
        PAR.IDFISCAL = c.IDFISCAL;
        PAR.MONEDA = c.MONEDA;
        PAR.IDFISCAL2 = c.IDFISCAL2;
        PAR.NOMBREMONEDA = c.NOMBREMONEDA;
        if (c.IDIMPUESTO) PAR.IDIMPUESTO = c.IDIMPUESTO;
        if (c.IMPPOR) PAR.IMPPOR = hundredths(c.IMPPOR);
        if (c.panamaLabels) {
            PAR.NOMDETDIR1 = "Provincia:";
            PAR.NOMDETDIR2 = "Distrito:";
            PAR.NOMDETDIR3 = "Corregimiento:";
        }
    }

    PAR.CONTROL = 1;
    PAR.NOMBRE = "Empresa para Demostración";
    for (data::Long* counter :
         {&PAR.NROINIFAC, &PAR.NROINIPRE, &PAR.NROINIDEV, &PAR.NROINIREC, &PAR.NROININC, &PAR.NROININD,
          &PAR.NROINITRA, &PAR.NROINIDES, &PAR.NROINICAR, &PAR.NROINIAJU, &PAR.NROINITRAS, &PAR.NROFACESP,
          &PAR.NROINIODC, &PAR.NROINISOL, &PAR.NROINIBANCHE, &PAR.NROINIBANDEP, &PAR.NROINIBANND, &PAR.NROINIBANNC,
          &PAR.NRORETIMP, &PAR.CONTADORCAJA, &PAR.CONTCIERREDIA, &PAR.NROPEDCLI, &PAR.NRO_NC_DEV_VENTAS,
          &PAR.NROPAGOCXP, &PAR.NRO_ND_DEV_COMPRAS, &PAR.NRORETIMPISLR})
        *counter = 1;
    for (data::Real* counter : {&PAR.NROFAC_CONFIN, &PAR.NRONC_CONFIN, &PAR.NROFAC_CONTRI, &PAR.NRONC_CONTRI})
        *counter = 1.0;

    // the last day of the month before the current one
    const core::Ymd now = core::ymdFromDate(today);
    PAR.FECCIERRE = core::dateFromYmd(now.year, now.month, 1) - 1;

    PAR.TITPRECIO1 = "Mayor";
    PAR.TITPRECIO2 = "Detal";
    PAR.TITPRECIO3 = "Empleado";
    PAR.CAT1 = 1;
    PAR.NOMCAT1 = "Departamento";
    PAR.NOMCAT2 = "Grupo";
    PAR.NOMCAT3 = "Linea";
    PAR.DIASVEN = 30;
    PAR.MASKDECCANT = "@n-12.2";
    PAR.PVPMENOR = 3;
    PAR.PRECIOVENTAD = 3;

    PAR.FACTORCONVERSION = core::Decimal(1000);
    PAR.RECONVERSION = 0;
    PAR.MULTIPLICA_DIVIDE = "*";

    PAR.USACAMPOSADD = 0;
    PAR.NOMBRETABLAADIC = "Vehiculos";
    PAR.NOMCAMPTEX01 = "Texto 1";
    PAR.NOMCAMPTEX02 = "Texto 2";
    PAR.NOMCAMPTEX03 = "Texto 3";
    PAR.NOMCAMPTEX04 = "Texto 4";
    PAR.NOMCAMPTEX05 = "Texto 5";
    PAR.NOMCAMPTEX06 = "Texto 6";
    PAR.NOMCAMPFEC01 = "Fecha 1";
    PAR.NOMCAMPFEC02 = "Fecha 2";
    PAR.NOMCAMPNUM01 = "Número 1";
    PAR.NOMCAMPNUM02 = "Número 2";
    PAR.VERCAMPTEXTADD02 = 0;
    PAR.VERCAMPTEXTADD03 = 0;
    PAR.VERCAMPTEXTADD04 = 0;
    PAR.VERCAMPTEXTADD05 = 0;
    PAR.ACTIVIDADAUTOMOTRIZ = 0;
    PAR.USAOPERACIONES = 0;
    PAR.OPEROBLIGA = 0;

    data::CStr<16>* names[] = {&PAR.NOMOBSERV01, &PAR.NOMOBSERV02, &PAR.NOMOBSERV03, &PAR.NOMOBSERV04,
                               &PAR.NOMOBSERV05, &PAR.NOMOBSERV06, &PAR.NOMOBSERV07, &PAR.NOMOBSERV08,
                               &PAR.NOMOBSERV09, &PAR.NOMOBSERV10};
    data::Long* widths[] = {&PAR.DESAMP01, &PAR.DESAMP02, &PAR.DESAMP03, &PAR.DESAMP04, &PAR.DESAMP05,
                            &PAR.DESAMP06, &PAR.DESAMP07, &PAR.DESAMP08, &PAR.DESAMP09, &PAR.DESAMP10};
    data::Long* lengths[] = {&PAR.LNGOBS01, &PAR.LNGOBS02, &PAR.LNGOBS03, &PAR.LNGOBS04, &PAR.LNGOBS05,
                             &PAR.LNGOBS06, &PAR.LNGOBS07, &PAR.LNGOBS08, &PAR.LNGOBS09, &PAR.LNGOBS10};
    for (int i = 0; i < 10; ++i) {
        *names[i] = "Observación " + twoDigits(i + 1);
        *widths[i] = 80;
        *lengths[i] = 60;
    }
    PAR.NROINIATRIBUTOS = 0;
}

void UsuarioInicial(SecUsuML_Record& SEC) {
    for (data::Byte* allowed :
         {&SEC.ACCEUSU, &SEC.ACCECON, &SEC.ACCEFOR, &SEC.ACCECIE, &SEC.ACCGAVETA, &SEC.ACCARC, &SEC.ACCFAC,
          &SEC.ACCCXC, &SEC.ACCCOM, &SEC.ACCCXP, &SEC.ACCBAN, &SEC.ACCAJU, &SEC.ACTCLIENTE, &SEC.CREACLIENTE,
          &SEC.VERESTA, &SEC.VERPRODUCTO, &SEC.REIMPRIMEULT, &SEC.ACTVENDEDOR, &SEC.ACTDEPOSITO, &SEC.ACTPRECIO,
          &SEC.ACTDESCTOPAR, &SEC.ACTAMPLIAR, &SEC.ACTEXISTENCIAS, &SEC.ACTDESCTOGLOBAL, &SEC.ACTCREDITO,
          &SEC.ACTDIASVENC, &SEC.ACTESPERA, &SEC.ACTPRECIOSER, &SEC.ACTFACEXI, &SEC.ACTFACCXC, &SEC.ACTNDCXC,
          &SEC.ACTNCCXC, &SEC.ACTADECXC, &SEC.ACTPAGCXC, &SEC.ACTGIRCXC, &SEC.ACTIMPCXC, &SEC.ACTFACCXP,
          &SEC.ACTNDCXP, &SEC.ACTNCCXP, &SEC.ACTADECXP, &SEC.ACTPAGCXP, &SEC.ACTGIRCXP, &SEC.ACTIMPCXP,
          &SEC.ACTNEWPROD, &SEC.ACTDEVVENTAS, &SEC.ACTDEVCOMPRAS, &SEC.ACCREPORTES, &SEC.ACTIMPFAC,
          &SEC.MODIFPRECIOS, &SEC.MODIFCOSTOS, &SEC.MODIFEXIS, &SEC.GIRFAC, &SEC.ACCTWIND, &SEC.ACCCONSULTAS,
          &SEC.ACCCONSOLIDAR, &SEC.MUESTRARESUMEN, &SEC.VERPRECIOSCONIVA, &SEC.CAMBIARPRECIO,
          &SEC.CAMBIARDEPOSITO, &SEC.ACTDEPOSITOCOM, &SEC.AGREGARBAN, &SEC.MODIFICARBAN, &SEC.ELIMINARBAN,
          &SEC.ANULARBAN, &SEC.ACCCAJA, &SEC.ELIMINACAJA, &SEC.GENERADEP, &SEC.PRODEL, &SEC.HCMACCCONFIGURAR,
          &SEC.HCMACCCOMUNES, &SEC.HCMACCFACPLA, &SEC.HCMACCCONTRATOS, &SEC.HCMACCFACTURAR, &SEC.HCMACCREPORTES,
          &SEC.HCMACCATENCIONES, &SEC.CARGACLIRAP, &SEC.ACTUALIZACAJA, &SEC.OBSERVACIONFAC, &SEC.MODIFICAVCTOCXC,
          &SEC.MODIFICAVCTOCXP, &SEC.MODIFDESCXC, &SEC.MODIFDESCXP, &SEC.ACTMOVCAJA, &SEC.ACTMOVCAJAFAC,
          &SEC.VENTAMENOS, &SEC.TRANINVTRASLADOS, &SEC.TRANINVCAR, &SEC.TRANINVDES, &SEC.TRANINVCAMBIOPVP,
          &SEC.TRANINVIMPCARDES, &SEC.FACPRESUPUESTO, &SEC.FACPEDIDOSCLIENTE, &SEC.FACNECLI, &SEC.FACFACTURACION,
          &SEC.FACREIMPFAC, &SEC.FACREIMPNE, &SEC.ACTPVPIVA, &SEC.VENTAMENOSPVP, &SEC.MODIFFEC,
          &SEC.VERCOSTOINFOVENT, &SEC.VERCIERREDIARIO, &SEC.CAMBIAFECCIERRED, &SEC.ACC_DEV_NE_VEN,
          &SEC.ACC_SOL_PRE_COM, &SEC.ACC_ODC_COM, &SEC.ACC_NE_COM, &SEC.ACC_COM, &SEC.ACC_DEV_NE_COM,
          &SEC.ACC_IMP_COM, &SEC.ACC_IMP_NE_COM, &SEC.ACC_IMP_ETIQ_COM, &SEC.ACCADMYUX, &SEC.ACCNOMYUX,
          &SEC.ACCBANCOS, &SEC.ACCPROVEEDORES, &SEC.ACCCLIENTES, &SEC.ACCPRODUCTOS})
        *allowed = 1;
    for (data::Byte* denied : {&SEC.SOLOFAC, &SEC.VALPRECIO, &SEC.PRECIONE, &SEC.DEVVENSINFAC, &SEC.DEVVENMAS,
                               &SEC.DEVCOMSINFAC, &SEC.DEVCOMMAS, &SEC.USALECTORACODIGO, &SEC.USALECTORACODIGOCOMP,
                               &SEC.ESTADISENINFOPRODCOMP})
        *denied = 0;
    SEC.VALCLIENTE = "";
    SEC.VALVENDEDOR = "";
    SEC.VALDEPOSITO = "";
    SEC.VALDIASVENC = 30;
    SEC.ZOMMRPTDEFAULT = 130;
    SEC.CLIRAPCODZONA = "01";
    SEC.CLIRAPTIPOCLIENT = "Contribuyente";
}

int SeedEmptyDatabase() { return SeedEmptyDatabase(core::today()); }

int SeedEmptyDatabase(std::int32_t today) {
    // the tables are opened for the seeding and closed again, whatever happens
    data::OpenTables tables;
    if (tables.openAll({{ParameML.label}, {SecUsuML.label}, {KyNomSec.label}, {KyNomCse.label}, {JDCONUSU.label}}) !=
        core::Benign) {
        core::GLOBALRESPONSE = 3;
        return core::Fatal;
    }
    const std::string clave = ClaveDemostracion();
    seedCompany(today);
    // a user that cannot be added ends the portal before the next table is seeded
    if (seedUser(clave) != core::Benign || seedPayrollUser(clave, today) != core::Benign ||
        seedAccountingUser(clave) != core::Benign) {
        core::GLOBALRESPONSE = 3;
        return core::Fatal;
    }
    return core::Benign;
}

}  // namespace ordanel
