// What the people who use the programs call each table, in Spanish and in English: the runtime's
// messages name a table by it ("No se pudo abrir la tabla de zonas"), never by its name in the
// database. A TopSpeed twin is called as its SQL table.
#include <string>

#include "dictionary/Families.h"
#include "platform/data/Declaration.h"

namespace dict {

namespace {

struct Title {
    const char* label;
    const char* spanish;
    const char* english;
};

const Title kTitles[] = {
    // configuration
    {"ParameML", "parámetros de la empresa", "company parameters"},
    {"ConfigFiscal", "configuración fiscal", "fiscal settings"},
    {"TiposImpresora", "tipos de impresora fiscal", "fiscal printer types"},
    {"ConfigFactElec", "configuración de factura electrónica", "e-invoice settings"},
    {"FECorrel", "correlativos de factura electrónica", "e-invoice number ranges"},
    {"FEDocsRel", "documentos de factura electrónica", "e-invoice documents"},
    {"TlMenRpt", "menú de reportes", "report menu"},
    {"TlMenRptVostrel", "menú de reportes (Vostrel)", "report menu (Vostrel)"},
    {"TlMenRptNerquil", "menú de reportes (Nerquil)", "report menu (Nerquil)"},
    {"OneRecord", "meses procesados", "processed months"},
    // security
    {"SecUsuML", "usuarios", "users"},
    {"ASECUSUML", "usuarios", "users"},
    {"SecUsuNotify", "destinatarios de notificaciones", "notification recipients"},
    {"SecUsuBNotify", "suscripciones de notificaciones", "notification subscriptions"},
    {"SecUsuDNotify", "eventos de notificaciones de los usuarios", "users' notification events"},
    {"KyNomSec", "usuarios del sistema de nómina", "payroll users"},
    {"KyNomCse", "accesos del sistema de nómina", "payroll access rows"},
    {"JDCONUSU", "usuarios del sistema de contabilidad", "accounting users"},
    // commercial catalogues
    {"Vendedores", "vendedores", "sellers"},
    {"Servidores", "prestadores de servicios", "service providers"},
    {"Zonas", "zonas", "zones"},
    {"TiposComercio", "tipos de comercio", "business types"},
    {"TiposTar", "instrumentos de pago", "payment instruments"},
    {"TiposDevolucion", "tipos de devolución", "return types"},
    {"TipTran", "tipos de transacción", "transaction types"},
    {"Operaciones", "operaciones", "operations"},
    // fiscal and geographic catalogues
    {"ConceptosRet", "conceptos de retención", "withholding concepts"},
    {"TiposMoneda", "tipos de moneda", "currency types"},
    {"FormaSeniat", "formas del SENIAT", "SENIAT forms"},
    {"EntidadGeo1", "regiones geográficas (nivel 1)", "geographic regions (level 1)"},
    {"EntidadGeo2", "regiones geográficas (nivel 2)", "geographic regions (level 2)"},
    {"EntidadGeo3", "regiones geográficas (nivel 3)", "geographic regions (level 3)"},
    // parties
    {"ProCliML", "clientes y proveedores", "customers and suppliers"},
    {"ClientesAmpliada", "datos ampliados de clientes", "extended customer data"},
    // cash, history and agenda
    {"CajaH", "cajas", "cash registers"},
    {"CajaM", "movimientos de caja", "cash register movements"},
    {"CajaD", "depósitos de caja", "cash register deposits"},
    {"Cajeros", "cajeros", "cashiers"},
    {"HisNotas", "notas de clientes y proveedores", "customer and supplier notes"},
    {"HisPro", "estadísticas de productos", "product statistics"},
    {"HisProCLi", "estadísticas de clientes y proveedores", "customer and supplier statistics"},
    {"HisResumen", "estadísticas generales", "overall statistics"},
    {"VarAgenda", "agenda", "agenda"},
    {"VarDirectorio", "directorio telefónico", "phone directory"},
    // documents
    {"CpdocuML", "documentos", "documents"},
    {"DetMovML", "detalle de documentos", "document lines"},
    {"DetSeriales", "seriales de documentos", "document serial numbers"},
    {"Ampliada", "descripciones ampliadas de documentos", "extended document descriptions"},
    {"Observaciones", "observaciones de documentos", "document observations"},
    {"CpdocuAux", "textos auxiliares de documentos", "auxiliary document texts"},
    {"CierreDiario", "cierres diarios de caja", "daily cash closings"},
    {"MOVPROD", "últimos movimientos de productos", "last product movements"},
    // document work
    {"TEMPCPDOCU", "documentos (copia de trabajo)", "documents (work copy)"},
    {"TEMPDETSERIALES", "seriales de documentos (copia de trabajo)", "document serial numbers (work copy)"},
    {"TEMPLIBROVENTAS", "libro de ventas (trabajo)", "sales book (work)"},
    {"TEMPLIBROVENTAS1", "libro de ventas (trabajo, 2)", "sales book (work, 2)"},
    {"CierreDiarioTMP", "cierres diarios de caja (copia de trabajo)", "daily cash closings (work copy)"},
    {"TPCOMVEN", "comisiones de vendedores (trabajo)", "seller commissions (work)"},
    // inventory
    {"InventML", "productos y servicios", "products and services"},
    {"DepartML", "departamentos", "departments"},
    {"Grupos", "grupos", "groups"},
    {"Lineas", "líneas", "lines"},
    {"Almacen", "depósitos", "warehouses"},
    {"Seriales", "seriales en existencia", "serial numbers in stock"},
    {"ProPro", "componentes de productos", "product components"},
    {"InventIm", "costos de importación", "import costing"},
    {"InventMLIN", "indicaciones de productos", "product indications"},
    {"Atributos", "atributos", "attributes"},
    {"AtributosxProducto", "atributos de productos", "product attributes"},
    {"TabHeader", "tablas de valores de atributos", "attribute value tables"},
    {"TabDetalle", "valores de atributos", "attribute values"},
    {"CentrosCostos", "centros de costos", "cost centres"},
    {"ProdEquivalencias", "productos equivalentes", "equivalent products"},
    {"ProdReemplazos", "productos de reemplazo", "replacement products"},
    // inventory work
    {"TEMPETQ", "etiquetas de productos (trabajo)", "product labels (work)"},
    {"TEMPINVENTARIO", "costos y existencias (trabajo)", "costs and stock (work)"},
    {"TEMPInventML", "productos (copia de trabajo)", "products (work copy)"},
    {"TEMPSERIALESPRO", "seriales en existencia (copia de trabajo)", "serial numbers in stock (work copy)"},
    // banks
    {"Bancos", "bancos", "banks"},
    {"SaldoBancos", "saldos bancarios", "bank balances"},
    {"Movbanco", "movimientos bancarios", "bank movements"},
    {"Conbanco", "comprobantes de movimientos bancarios", "bank movement entries"},
    {"Beneficiarios", "beneficiarios", "payees"},
    {"Cuentas", "cuentas contables", "ledger accounts"},
    // clinical history
    {"SERHHistoria", "historias médicas", "medical histories"},
    {"SERHClinico", "exámenes clínicos de historias", "history clinical examinations"},
    {"SERHAnamnesis", "anamnesis de historias", "history anamnesis"},
    {"SERHRecipes", "récipes", "prescriptions"},
    {"SERHRecipesD", "detalle de récipes", "prescription lines"},
    {"SERHistorias", "informes médicos", "medical reports"},
    {"SERHAudio", "archivos de pacientes", "patient files"},
    {"TEMPRECIPES", "detalle de récipes (trabajo)", "prescription lines (work)"},
    // medical catalogues, medication and tariffs
    {"SEREspecialidad", "especialidades médicas", "medical specialties"},
    {"SERBAnamnesis", "preguntas de anamnesis", "anamnesis items"},
    {"SERBClinico", "preguntas de examen clínico", "clinical examination items"},
    {"SERBHTabla", "tablas de valores médicos", "medical value tables"},
    {"SERBDTabla", "valores de tablas médicas", "medical value table entries"},
    {"TEMPCUESTIONARIO", "cuestionario (copia de trabajo)", "questionnaire (work copy)"},
    {"SERBLaboratorios", "laboratorios farmacéuticos", "pharmaceutical laboratories"},
    {"SERBPrincipioAct", "principios activos", "active ingredients"},
    {"SERBFarmacologico", "índice farmacológico", "pharmacological index"},
    {"SERBMedicamentos", "medicamentos", "medications"},
    {"SERMMedicamentos", "medicamentos de los prestadores", "providers' medications"},
    {"SERBaremosA", "baremos", "tariff schedules"},
    {"SERBaremosB", "renglones de baremos", "tariff schedule rows"},
    {"SERBaremosC", "precios de baremos", "tariff schedule prices"},
    {"SERBNivel1", "departamentos de baremos", "tariff schedule departments"},
    {"SERBNivel2", "grupos de baremos", "tariff schedule groups"},
    {"SERBNivel3", "líneas de baremos", "tariff schedule lines"},
    // appointments
    {"Citas", "citas", "appointments"},
    {"Calendario", "calendario", "calendar"},
    // health plans
    {"HCMCabeceraPlan", "planes de salud", "health plans"},
    {"HCMDetallePlan", "coberturas de planes", "plan coverages"},
    {"HCMRangoPlan", "rangos de primas", "premium ranges"},
    {"HCMEdadesPlan", "rangos de edades", "age brackets"},
    {"HCMCPresupuestos", "presupuestos de planes", "plan quotations"},
    {"HCMContratos", "contratos", "contracts"},
    {"HCMFactores", "factores de contratos", "contract factors"},
    {"HCMContratosAF", "afiliados", "affiliates"},
    {"HCMParentescos", "parentescos", "relationships"},
    {"HCMContratosCO", "coberturas de afiliados", "affiliate coverages"},
    {"HCMAtenciones", "atenciones", "acts of care"},
    {"HCMDiagnosticos", "diagnósticos", "diagnoses"},
    {"HCMDirectorio", "directorio de prestadores", "provider directory"},
    {"TEMPCOBERTURAS", "coberturas (trabajo)", "coverages (work)"},
    // gym, academic and vehicles
    {"Clases", "clases y planes", "classes and plans"},
    {"ProCliMLClases", "inscripciones de clientes", "customer enrolments"},
    {"GYMHClases", "grupos de clases", "class groups"},
    {"GYMDClases", "miembros de grupos de clases", "class group members"},
    {"ACDCursos", "cursos", "courses"},
    {"ACDMaterias", "materias", "subjects"},
    {"ACDDuraciones", "duraciones de cursos", "course durations"},
    {"ACDSeccionesH", "secciones", "sections"},
    {"ACDSeccionesD1", "materias de secciones", "section subjects"},
    {"ACDSeccionesD2", "alumnos de secciones", "section students"},
    {"ACDSeccionesD21", "notas de alumnos", "student grades"},
    {"VehMarcas", "marcas de vehículos", "vehicle makes"},
    {"VehVersion", "versiones de vehículos", "vehicle versions"},
    {"Vehiculos", "vehículos", "vehicles"},
    {"VehODCH", "órdenes de vehículos", "vehicle orders"},
    {"VehODCD", "detalle de órdenes de vehículos", "vehicle order lines"},
    // the frame's work tables, IGTF, card terminals and the legacy imports' record
    {"TEMPULTDOCUMENTO", "últimos documentos", "last documents"},
    {"TEMPDETMOV", "detalle de documentos (trabajo)", "document lines (work)"},
    {"TEMPDETSERIALES1", "seriales de documentos (trabajo)", "document serial numbers (work)"},
    {"TEMPGIROS", "giros (trabajo)", "bills of exchange (work)"},
    {"TEMPRESOP", "resumen de operaciones (trabajo)", "operations summary (work)"},
    {"TEMPVENCIDOS", "documentos vencidos (trabajo)", "overdue documents (work)"},
    {"IGTFCONFIG", "configuración del IGTF", "IGTF settings"},
    {"IGTFRECORDS", "registros del IGTF", "IGTF records"},
    {"QUVANEPOSSERIALDEVICES", "dispositivos seriales de los puntos de venta", "point-of-sale serial devices"},
    {"IMPORTACIONES", "importaciones del sistema anterior", "legacy imports"},
};

}  // namespace

void titleTables(data::Catalogue& c) {
    for (const Title& t : kTitles)
        if (!c.find(t.label)) c.problems().push_back(std::string("title for an undeclared table ") + t.label);
    // a TopSpeed twin is the same table as the people know it
    for (const auto& d : c.tables()) {
        const std::string& label = d->twinOf.empty() ? d->label : d->twinOf;
        for (const Title& t : kTitles) {
            if (label != t.label) continue;
            d->title = t.spanish;
            d->englishTitle = t.english;
            break;
        }
    }
}

}  // namespace dict
