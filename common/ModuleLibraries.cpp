// The suite's module libraries, their stand-ins and their entries with arguments.
#include "common/ModuleLibraries.h"

#include "common/Lookups.h"
#include "platform/services/Procedures.h"

namespace common {

const services::ModuleLibraries& moduleLibraries() {
    static const services::ModuleLibraries libs = {
        {"QORGLOBAL",
         {"APERTURARCERRARCAJA", "BENEFICIARIOS_BRW", "CENTROSCOSTO_BRW", "CUENTAS_BRW", "RESUMENDIARIO",
          "RESUMENMES", "TABLASATRIBUTOS", "TIPOSCOMERCIO_BRW", "TIPOSDEVOLUCION_BRW", "TIPOS_OPERACIONES",
          "SELECDEPARTAMENTOS", "SELECGRUPOS", "SELECLINEAS"}},
        {"QORBANCOS", {"BANCOS_BRW", "CONCILIACION_BRW", "CONSULTA_CONCILIACION", "MOVBANCOS_BRW"}},
        {"QORCOMPRAS",
         {"COMPRAS_FRM", "PROVEEDORES_BRW", "REIMPRESIONNEPED", "REIMPRIMECOMPRAS_BRW",
          "REIMPRIMEETIQUETASCOMPRAS_BRW"}},
        {"QORCXC",
         {"CUENTASPORCOBRAR", "PROGRAMADOR_DE_COBROS", "SMS_CLIENTES_CXC", "SMS_CLIENTES_LIBRE", "SMS_VENTAS_DIA"}},
        {"QORCXP", {"CUENTASPORPAGAR", "PROGRAMADOR_DE_PAGOS"}},
        {"QORINVENTARIO",
         {"ALMACEN_BRW", "ATRIBUTOS_BRW", "CARGOS_BRW", "CATEGORIA1_BRW", "DESCARGOS_BRW", "GRUPOS_BRW",
          "INVENTARIOCONTEO1_BRW", "INVENTARIOETIQUETAS_BRW", "INVENTARIO_BRW", "LINEAS_BRW", "PRECIOS_BRW",
          "REIMPRIMEMOVINV_BRW", "SERVICIOS_BRW", "SERVIDORES_BRW", "TRASLADOS"}},
        {"QORPROCESOS",
         {"AJUSTECOMISIONESPORMONTO", "AJUSTEIMPUESTO", "AJUSTEIMPUESTOSERVICIOS", "AJUSTEPRECIOS",
          "AJUSTEPRECIOSSERVICIOS", "AJU_CANPEDIDA", "AJU_COMPROMETIDAS", "BORRAR_CONTEO", "CIERRE_INVENTARIO",
          "LIMPIAR"}},
        {"QORREPORTES", {"ADMINISTRADOR_FORMATOS", "PROCESOS"}},
        {"QORVENTAS",
         {"CLIENTES_BRW", "DEVOLUCIONCOMPRAS_FORM", "DEVOLUCIONCOMPRAVENTAS_FORM", "FACTURACIONCONINFO_EIP",
          "FACTURACIONCONINFO_FORM", "REIMPRESIONNEPRE", "REIMPRIMEFACTURA_BRW", "TARJETAS_BRW",
          "VENDEDORES_NEW_BRW", "ZONAS_BRW"}},
        {"QORCONSULTAS",
         {"COMISIONCOBRANZA", "CONSULTACLIENTES", "CONSULTACONSUMOSCC_BR", "CONSULTAINVENTARIO",
          "CONSULTAPROVEEDORES", "CONSULTASERIALES", "CONSULTASERVICIOS", "CONSULTAUNSERIAL", "CONSULTAVENDEDORES",
          "CONSULTA_FACTURA", "ESTADISTICASRESUMEN", "HISTORIALPORTEXTADIC", "INVENTARIO_FAC_BRWA",
          "RESUMENOPERACIONES"}},
        {"QORCONTABILIZAR",
         {"CATEGORIA1CONSOLIDAR_BRW", "CLIENTES_CONSOLIDA", "OPCIONESCONSOLIDAR_NEW", "PARAMETROSCONSOLIDAR",
          "PROVEEDORES_CONSOLIDA", "SERVICIOS_CONSOLIDA", "SERVIDORES_CONSOLIDA", "VENDEDORES_CONSOLIDA"}},
        {"QORCAJA",
         {"APERTURASCIERRESCAJA", "CONTENIDOAPERTURACIERRECAJA", "DENOMINACION", "MANTENIMIENTOCAJA_BRW",
          "MOVIMIENTOCAJA_BRW"}},
        {"QORVENTASPOS", {"FACTURACIONCONPOS_FORM", "FACTURACIONCONPOS800X600_FORM"}},
    };
    return libs;
}

std::string libraryOf(const std::string& procedure) { return services::libraryOf(moduleLibraries(), procedure); }

void installModuleStandIns() {
    installLookups();
    services::installModuleStandIns(moduleLibraries());
}

void initModules(core::ErrorManager& errors, services::IniManager& ini) {
    services::initModules(moduleLibraries(), errors, ini);
}

void killModules() { services::killModules(moduleLibraries()); }

void DENOMINACION(long value) { services::call("DENOMINACION", {std::to_string(value)}); }

long APERTURARCERRARCAJA(const std::string& action, const std::string& user) {
    return services::call("APERTURARCERRARCAJA", {action, user});
}

void CONTENIDOAPERTURACIERRECAJA(long value) {
    services::call("CONTENIDOAPERTURACIERRECAJA", {std::to_string(value)});
}

void PROCESOS(const std::string& menuLevel) { services::call("PROCESOS", {menuLevel}); }

}  // namespace common
