// The frame's menu bar and toolbar checked against tables of their own, written from the business
// rules of the menu: the tree of menus, items and separators; what each item and button calls, in
// which module library, with which globals set just before the call; and the keys of the items.
// Nothing here is taken from the program's own menu table.
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "ShellFixture.h"
#include "admin/shell/MainFrame.h"
#include "platform/core/Threads.h"
#include "platform/services/FiscalPrinter.h"
#include "platform/services/WorkerThreads.h"

using common::DCT;
using common::GLO;
using ui::Window;

namespace {

using MenuTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// ---------------------------------------------------------------------------------------------
// The tree

// The submenus and the items each holds, by control number (the menu bar is 1).
const std::map<int, std::pair<int, int>>& submenuRanges() {
    // Each entry maps a submenu's control number to the first and last control it holds, both
    // inclusive. Ranges nest: 104 covers 105..136 while 105 covers only 106..107, and
    // expectedParent settles the overlap by picking the narrowest range. Entry 182 holds {0, -1},
    // an empty range no control falls in, so the reports menu is expected to hold no controls of
    // its own.
    static const std::map<int, std::pair<int, int>> ranges = {
        {2, {3, 51}},     {4, {5, 20}},     {31, {32, 33}},   {52, {53, 103}},  {54, {55, 65}},
        {66, {67, 68}},   {70, {71, 82}},   {83, {84, 85}},   {87, {88, 92}},   {94, {95, 103}},
        {104, {105, 136}}, {105, {106, 107}}, {108, {109, 110}}, {137, {138, 146}}, {147, {148, 173}},
        {174, {175, 177}}, {178, {179, 181}}, {182, {0, -1}},    {183, {184, 190}}, {191, {192, 194}},
    };
    // A function-local static, built on the first call and then shared by every test that reads
    // it.
    return ranges;
}

// These are the control numbers of the separator items. The tree test expects each one to be an
// Item with an empty caption. The dispatch test skips them when it checks that every item has an
// action.
const std::set<int> Separators = {3,   19,  21,  25,  27,  34,  37,  41,  44,  48,  50,  53,
                                  59,  63,  69,  75,  79,  86,  93,  112, 115, 118, 124, 127,
                                  130, 132, 135, 154, 162, 168, 170, 172, 187, 189};

// Each menu's and item's caption as the menu shows it ("&" marks the access key); an item with a
// key shows the key's text after a tab (item 26 has it in its caption).
const std::map<int, std::string>& captions() {
    // Captions for 28 to 31 are listed, but the tree test skips those controls because they take
    // the company's category names. A control with no entry here is only checked for kind, parent
    // and non-empty text.
    static const std::map<int, std::string> texts = {
        {2, "&Datos generales"},
        {4, "&Configuración"},
        {5, "&Parámetros generales"},
        {6, "Correlativos Republica Dominicana"},
        {7, "P&arámetros de la estación"},
        {8, "Parámetros del POS (Estación)"},
        {9, "&Usuarios"},
        {10, "Tipos de transacción"},
        {11, "Conceptos de retención"},
        {12, "Tipos de moneda"},
        {13, "Instrumento de pago"},
        {14, "Tipos devolución"},
        {15, "Tipos Comercios"},
        {16, "C&lasificadores de documentos"},
        {17, "Clasificadores de regiones geográficas"},
        {18, "&Diseño de formatos especiales y Reportes"},
        {20, "&Facturación Electrónica"},
        {22, "C&uentas contables"},
        {23, "&Bancos"},
        {24, "Bene&ficiarios"},
        {26, "Pro&veedores      [F3]"},
        {28, "Categoria 1"},
        {29, "Categoria 2"},
        {30, "Categoria 3"},
        {31, "Atributos"},
        {32, "Tablas Au&xilares para atributos"},
        {33, "&Mantenimiento Atributos"},
        {35, "&Almacenes"},
        {36, "Centro de costo"},
        {38, "&Inventario"},
        {39, "Ser&vidores"},
        {40, "Se&rvicios"},
        {42, "Administrar denominaciones"},
        {43, "Abrir caja"},
        {45, "Ve&ndedores - Cobradores"},
        {46, "&Zonas"},
        {47, "C&lientes"},
        {49, "Configurar i&mpresora"},
        {51, "&Salir"},
        {52, "&Movimientos"},
        {54, "&Ventas"},
        {55, "E&mitir Cotizaciones"},
        {56, "&Recibir pedidos de clientes"},
        {57, "&Emitir notas de entrega a clientes"},
        {58, "&Facturación"},
        {60, "&Devolución ventas (sin factura)"},
        {61, "Devolución &ventas"},
        {62, "Devolución Notas de Entrega de Clientes"},
        {64, "&Impresión de facturas emitidas, espera y devoluciones"},
        {65, "Im&presión  cotizaciones - pedidos - N/E"},
        {66, "Cuentas por c&obrar"},
        {67, "Cuentas por c&obrar"},
        {68, "Programador de cobros"},
        {70, "&Compras"},
        {71, "Solicitud de precios"},
        {72, "&Emitir orden de compra a proveedores"},
        {73, "&Recibir notas de entrega de proveedores"},
        {74, "Co&mpras"},
        {76, "&Devolución compras (sin factura)"},
        {77, "Devolución &compras"},
        {78, "Devolución Notas de Entrega a Proveedores"},
        {80, "&Impresión de compras y devoluciones"},
        {81, "Im&presión  ordenes de compra - NE - Solicitudes"},
        {82, "Impresión de etiquetas de compra"},
        {83, "Cuentas por &pagar"},
        {84, "Cuentas por pa&gar"},
        {85, "Programador de pagos"},
        {87, "&Bancos - Caja"},
        {88, "Movimiento libro &banco"},
        {89, "Movimiento &edo. cuenta banco (Conciliación)"},
        {90, "Movimiento ca&ja (Depositos)"},
        {91, "Aperturas y cierres"},
        {92, "Mantenimiento movimiento caja"},
        {94, "&Inventario"},
        {95, "&Traslados o traspasos entre almacenes"},
        {96, "&Cargos de inventario"},
        {97, "&Descargos de inventario"},
        {98, "&Cambio Manual de Precios"},
        {99, "I&mpresión cargos, descargos"},
        {100, "Impresión de etiquetas desde inventario"},
        {101, "Carga Conteo"},
        {102, "Recontar inventario pedido"},
        {103, "Recontar inventario comprometido"},
        {104, "Operaciones &especiales"},
        {105, "&Ajustes de precios"},
        {106, "Productos"},
        {107, "Servicios"},
        {108, "&Ajustes de impuestos"},
        {109, "Productos"},
        {110, "Servicios"},
        {111, "Ajustes de comisiones por monto"},
        {113, "&Cierre Mensual de estadísticas"},
        {114, "Borrar conteo de inventario"},
        {116, "C&orte impresora fiscal (X)"},
        {117, "C&orte impresora fiscal (Z)"},
        {119, "Pasar inventario a excel"},
        {120, "Pasar compras a excel"},
        {121, "Pasar libro de compras a excel"},
        {122, "Pasar ventas a excel"},
        {123, "Pasar libro de ventas a excel"},
        {125, "Generar archivo de declaración informativa"},
        {126, "Procesar reconversión monetaria"},
        {128, "Proceso para migrar datos a Vireo Enterprise ©"},
        {129, "Genera archivo de contablización a Vireo Enterprise ©"},
        {131, "Eli&minar Movimientos"},
        {133, "Reporte Corte X"},
        {134, "Reporte corte Z"},
        {136, "&Google Maps"},
        {137, "Contabilizar"},
        {138, "&Parámetros generales de consolidación"},
        {139, "Cuentas contables y terceros - &Clientes"},
        {140, "Cuentas contables y terceros - &Proveedores"},
        {141, "Cuentas contables y terceros - &Vendedores - Cobradores"},
        {142, "Cuentas contables y terceros - &Servidores"},
        {143, "Cuentas contables  - &Servicios"},
        {144, "Cuentas contables - Categoria &1"},
        {145, "Cuentas &contables"},
        {146, "C&onsolidar"},
        {147, "&Consultas"},
        {148, "&Maestro de Inventario"},
        {149, "&Inventario (Resumen)"},
        {150, "&Seriales por producto"},
        {151, "Movimientos de un serial"},
        {152, "&Servicios"},
        {153, "Movimiento Centros de Costo"},
        {155, "&Vendedores"},
        {156, "Comision por cobran&za"},
        {157, "C&lientes"},
        {158, "Resumen &diario ventas"},
        {159, "Resumen mens&ual ventas"},
        {160, "C&onsolidado de ventas"},
        {161, "Documen&tos ventas"},
        {163, "Pro&veedores"},
        {164, "R&esumen diario compras"},
        {165, "Re&sumen mensual compras"},
        {166, "Consoli&dado de compras"},
        {167, "Documen&tos compras"},
        {169, "Consulta concili&aciones"},
        {171, "Resumen de o&peraciones"},
        {173, "Consultar por campo adicional"},
        {174, "&Editar"},
        {175, "Cor&tar"},
        {176, "&Copiar"},
        {177, "&Pegar"},
        {178, "&Ventanas"},
        {179, "&Horizontal"},
        {180, "&Cascada"},
        {181, "&Arreglas Iconos"},
        {182, "&Reportes"},
        {183, "A&yuda"},
        {184, "&Contenido"},
        {185, "&Buscar ayuda sobre"},
        {186, "&Cómo usar la ayuda"},
        {188, "Información Ordanel"},
        {190, "&Acerca de..."},
        {191, "SMS"},
        {192, "Clientes Saldos"},
        {193, "Clientes mensajes libres"},
        {194, "Resumen de ventas diarias"},
    };
    return texts;
}
// These are the keys shown after a tab in an item's caption. The tree test only checks that this
// text appears somewhere after the caption, so "Ctrl" for 61 and 77 matches any Ctrl combination.
// Item 26 shows [F3] inside its caption, so it has no entry here.
const std::map<int, std::string> ItemKeys = {
    {38, "F4"}, {47, "F2"}, {51, "F10"}, {55, "F11"}, {58, "F5"}, {61, "Ctrl"},
    {67, "F6"}, {74, "F7"}, {77, "Ctrl"}, {84, "F8"}, {88, "F9"},
};

// The innermost submenu that holds a control (1: the menu bar).
int expectedParent(int control) {
    // width starts far above any span, so the first range that holds the control always wins. A
    // control inside no range keeps parent 1, the menu bar. For example, control 2 is in no range,
    // so its parent is 1.
    int parent = 1, width = 1 << 30;
    // Control 95 lies in 52's range (53..103, span 50) and in 94's range (95..103, span 8), so its
    // parent is 94. Control 54 lies only in 52's range, because 54's own range starts at 55. A
    // menu never falls inside its own range. With the strict <, a tie in span keeps the
    // lower-numbered menu.
    for (const auto& [menu, range] : submenuRanges())
        if (control >= range.first && control <= range.second && range.second - range.first < width) {
            parent = menu;
            width = range.second - range.first;
        }
    return parent;
}

// The company is seeded with three category names before the frame opens. One inspection then
// checks the captions built from those names, the toolbar's labels and tips, and the parent, kind
// and caption of every control from 2 to 194 against the tables above. Pressing ?EXIT ends the
// run.
TEST_F(MenuTest, TheMenuTreeHoldsEachItemAndSeparatorInItsSubmenu) {
    // The lambda sets the three category names in the company's parameter record. These names come
    // back as the captions of items 28 to 30 and inside the caption of submenu 31.
    seedCompany([](ParameML_Record& PAR) {
        PAR.NOMCAT1 = "Marca";
        PAR.NOMCAT2 = "Modelo";
        PAR.NOMCAT3 = "Color";
    });
    // The user and password match the HandOver passed to RunMain_Administrativo at the end of the
    // test.
    addUser("ADMIN", "clave1");
    // The screen steps are set up before the frame runs. They take effect while
    // RunMain_Administrativo runs it at the end of the test.
    screen
        .inspect([](Window& w) {
            // the three categories and the attributes submenu are named after the company's categories
            EXPECT_EQ(w.control(28).text(), "Marca");
            EXPECT_EQ(w.control(29).text(), "Modelo");
            EXPECT_EQ(w.control(30).text(), "Color");
            // Submenu 31's caption joins "Atributos por " with the first category's name and gives
            // it an access key. The table's plain "Atributos" is never compared, because the loop
            // skips 28..31.
            EXPECT_EQ(w.control(31).text(), "Atributos por &Marca");
            // the toolbar's labels and tips, and the frame's own texts
            const std::map<int, std::string> labels = {
                {199, "tivral telmaris administrativo "}, {201, "clientes"},    {204, "ventas"},
                {210, "cuentas por cobrar"},             {213, "productos"},   {216, "proveedores"},
                {219, "compras"},                        {222, "cuentas por pagar"}, {225, "bancos"},
                {228, "movimiento banco"},               {236, "Doc.Fiscal:"}, {239, "Cliente:"},
            };
            // The streamed control number names the failing entry in the test output.
            for (const auto& [n, text] : labels) EXPECT_EQ(w.control(n).text(), text) << "control " << n;
            const std::map<int, std::string> tips = {
                {202, "Mantenimiento de Clientes"},    {205, "Facturación"},
                {206, "Facturación"},                  {211, "Módulo de Cuentas por Cobrar."},
                {214, "Mantenimiento de inventario"},  {217, "Mantenimiento de proveedores"},
                {220, "Módulo de Compras"},            {223, "Módulo de Cuentas por Pagar"},
            };
            // These buttons are checked by tip() rather than text(). Buttons 205 and 206 share one
            // tip.
            for (const auto& [n, text] : tips) EXPECT_EQ(w.control(n).tip(), text) << "control " << n;
            EXPECT_EQ(w.control(1).kind(), ui::Kind::MenuBar);
            // Controls 2..194 make up the menu tree. Controls above 194 (toolbar and frame) are
            // only checked through the label and tip tables.
            for (int n = 2; n <= 194; ++n) {
                // SCOPED_TRACE tags every failure inside this iteration with the control number.
                SCOPED_TRACE("control " + std::to_string(n));
                // An ASSERT inside the lambda returns from it, so the first missing control ends
                // the whole inspection before w.control(n) is used.
                ASSERT_TRUE(w.has(n));
                const ui::Control& c = w.control(n);
                // The parent comes from the submenu ranges alone. For example, control 106 must
                // report 105, not 104.
                EXPECT_EQ(c.parent(), expectedParent(n));
                // Submenus are tested first. No submenu number is also listed as a separator, so
                // the three branches never compete for the same control.
                if (submenuRanges().count(n)) {
                    EXPECT_EQ(c.kind(), ui::Kind::Menu);
                } else if (Separators.count(n)) {
                    EXPECT_EQ(c.kind(), ui::Kind::Item);
                    // A separator is an Item told apart only by its empty caption.
                    EXPECT_EQ(c.text(), "") << "a separator has no caption";
                } else {
                    EXPECT_EQ(c.kind(), ui::Kind::Item);
                    // Any other item must have some text; the caption check below narrows this to
                    // the exact text.
                    EXPECT_NE(c.text(), "");
                }
                // These captions come from the company's categories and were already checked at
                // the top of the lambda.
                if (n >= 28 && n <= 31) continue;  // named after the company's categories
                // A control with no table caption, in practice a separator, gets only the checks
                // above.
                if (!captions().count(n)) continue;
                const std::string& caption = captions().at(n);
                if (ItemKeys.count(n)) {
                    // An item with a key must begin with its caption followed by a tab. For
                    // example, item 47 must begin "C&lientes\t".
                    EXPECT_EQ(c.text().substr(0, caption.size() + 1), caption + "\t");
                    // The search starts at caption.size(), so the key must appear from the tab
                    // onward. For item 58, "F5" must occur after "&Facturación".
                    EXPECT_NE(c.text().find(ItemKeys.at(n), caption.size()), std::string::npos) << c.text();
                } else {
                    // This is an exact match, so an item with no key entry must show no tab or key
                    // text. Item 26 passes because its "[F3]" is part of the table caption itself.
                    EXPECT_EQ(c.text(), caption);
                }
            }
        })
        .press("?EXIT");
    // The screen steps queued above act during this call.
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
}

// ---------------------------------------------------------------------------------------------
// The dispatch

// What choosing an item or a button does: the calls, in order, each as "LIBRARY:NAME(arguments)"
// (no library: a window of this program or of a neighbouring subsystem; "[X]" and "[Z]": the
// fiscal printer's report), and the globals set just before them, written as the menu's rules
// write them: "MOV n" GLO:MOVIMIENTO, "SAL n" GLO:TIPSALIDA, "COM n" GLO:TIPCOMPRA, "REG n"
// GLO:TIPREG, "CV n" DCT:COMPRAVENTA; a global not named is left alone.
struct Dispatch {
    // The number of the menu item (2..194) or toolbar button (above 194) that is posted as
    // Accepted.
    int control;
    // The calls, in order. Each library prefix is compared with common::libraryOf and then
    // stripped, along with nothing else, before the list is compared with what the Recorder saw.
    std::vector<std::string> calls;
    // Parsed by expectPresets as pairs of name and value. An empty string means every watched
    // global must still hold Untouched.
    const char* presets = "";
};

// The dispatch test posts the rows in this order. It also uses the set of their controls to check
// that every menu item is covered.
const std::vector<Dispatch>& dispatchTable() {
    static const std::vector<Dispatch> rows = {
        // Datos generales > Configuración
        {5, {"UpdateParameML"}},
        {6, {"Update_Form_RD"}},
        {7, {"UpdateParaEstacion"}},
        {8, {"UpdateParaEstacion_POS"}},
        {9, {"Usuarios"}},
        {10, {"TipTran_Brw"}},
        {11, {"ConceptosRet_brw"}},
        {12, {"TiposMoneda"}},
        {13, {"QORVENTAS:TARJETAS_BRW"}},
        {14, {"QORGLOBAL:TIPOSDEVOLUCION_BRW"}},
        {15, {"QORGLOBAL:TIPOSCOMERCIO_BRW"}},
        {16, {"QORGLOBAL:TIPOS_OPERACIONES"}},
        {17, {"Regiones_Geograficas_Brw"}},
        {18, {"QORREPORTES:ADMINISTRADOR_FORMATOS"}},
        {20, {"FacturaElectronicaConfig"}},
        // Datos generales
        {22, {"QORGLOBAL:CUENTAS_BRW"}},
        {23, {"QORBANCOS:BANCOS_BRW"}},
        {24, {"QORGLOBAL:BENEFICIARIOS_BRW"}},
        {26, {"QORCOMPRAS:PROVEEDORES_BRW"}},
        {28, {"QORINVENTARIO:CATEGORIA1_BRW"}},
        {29, {"QORINVENTARIO:GRUPOS_BRW"}},
        {30, {"QORINVENTARIO:LINEAS_BRW"}},
        {32, {"QORGLOBAL:TABLASATRIBUTOS"}},
        {33, {"QORINVENTARIO:ATRIBUTOS_BRW"}},
        {35, {"QORINVENTARIO:ALMACEN_BRW"}},
        {36, {"QORGLOBAL:CENTROSCOSTO_BRW"}},
        {38, {"QORINVENTARIO:INVENTARIO_BRW"}},
        {39, {"QORINVENTARIO:SERVIDORES_BRW"}},
        {40, {"QORINVENTARIO:SERVICIOS_BRW"}},
        {42, {"QORCAJA:DENOMINACION(0)"}},
        {43, {"QORGLOBAL:APERTURARCERRARCAJA(APE,ADMIN)", "QORCAJA:CONTENIDOAPERTURACIERRECAJA(0)"}},
        {45, {"QORVENTAS:VENDEDORES_NEW_BRW"}},
        {46, {"QORVENTAS:ZONAS_BRW"}},
        {47, {"QORVENTAS:CLIENTES_BRW"}},
        // Movimientos > Ventas
        {55, {"QORVENTAS:FACTURACIONCONINFO_FORM"}, "MOV 2, SAL 0"},
        {56, {"QORVENTAS:FACTURACIONCONINFO_FORM"}, "MOV 4, SAL 0"},
        {57, {"QORVENTAS:FACTURACIONCONINFO_FORM"}, "MOV 1, SAL 1"},
        {58, {"QORVENTAS:FACTURACIONCONINFO_EIP"}, "MOV 1, SAL 0"},
        {60, {"QORVENTAS:FACTURACIONCONINFO_FORM"}, "MOV 3, SAL 0"},
        {61, {"QORVENTAS:DEVOLUCIONCOMPRAS_FORM"}, "MOV 3, SAL 0, REG 1, CV 0"},
        {62, {"QORVENTAS:DEVOLUCIONCOMPRAVENTAS_FORM"}, "MOV 3, SAL 0, REG 1, CV 1"},
        {64, {"QORVENTAS:REIMPRIMEFACTURA_BRW"}, "REG 1"},
        {65, {"QORVENTAS:REIMPRESIONNEPRE"}, "REG 1"},
        // Movimientos > Cuentas por cobrar
        {67, {"QORCXC:CUENTASPORCOBRAR"}},
        {68, {"QORCXC:PROGRAMADOR_DE_COBROS"}, "REG 1"},
        // Movimientos > Compras
        {71, {"QORCOMPRAS:COMPRAS_FRM"}, "MOV 4, COM 0"},
        {72, {"QORCOMPRAS:COMPRAS_FRM"}, "MOV 2, COM 0"},
        {73, {"QORCOMPRAS:COMPRAS_FRM"}, "MOV 1, COM 1"},
        {74, {"QORCOMPRAS:COMPRAS_FRM"}, "MOV 1, COM 0"},
        {76, {"QORCOMPRAS:COMPRAS_FRM"}, "MOV 3, COM 0"},
        {77, {"QORVENTAS:DEVOLUCIONCOMPRAS_FORM"}, "MOV 3, SAL 0, REG 0, CV 0"},
        {78, {"QORVENTAS:DEVOLUCIONCOMPRAS_FORM"}, "MOV 3, SAL 0, REG 0, CV 1"},
        {80, {"QORCOMPRAS:REIMPRIMECOMPRAS_BRW"}, "REG 0"},
        {81, {"QORCOMPRAS:REIMPRESIONNEPED"}, "REG 0"},
        {82, {"QORCOMPRAS:REIMPRIMEETIQUETASCOMPRAS_BRW"}},
        // Movimientos > Cuentas por pagar, Bancos - Caja, Inventario
        {84, {"QORCXP:CUENTASPORPAGAR"}},
        {85, {"QORCXP:PROGRAMADOR_DE_PAGOS"}, "REG 0"},
        {88, {"QORBANCOS:MOVBANCOS_BRW"}},
        {89, {"QORBANCOS:CONCILIACION_BRW"}},
        {90, {"QORCAJA:MOVIMIENTOCAJA_BRW"}},
        {91, {"QORCAJA:APERTURASCIERRESCAJA"}},
        {92, {"QORCAJA:MANTENIMIENTOCAJA_BRW"}},
        {95, {"QORINVENTARIO:TRASLADOS"}},
        {96, {"QORINVENTARIO:CARGOS_BRW"}},
        {97, {"QORINVENTARIO:DESCARGOS_BRW"}},
        {98, {"QORINVENTARIO:PRECIOS_BRW"}},
        {99, {"QORINVENTARIO:REIMPRIMEMOVINV_BRW"}},
        {100, {"QORINVENTARIO:INVENTARIOETIQUETAS_BRW"}},
        {101, {"QORINVENTARIO:INVENTARIOCONTEO1_BRW"}},
        {102, {"QORPROCESOS:AJU_CANPEDIDA"}},
        {103, {"QORPROCESOS:AJU_COMPROMETIDAS"}},
        // Operaciones especiales
        {106, {"QORPROCESOS:AJUSTEPRECIOS"}},
        {107, {"QORPROCESOS:AJUSTEPRECIOSSERVICIOS"}},
        {109, {"QORPROCESOS:AJUSTEIMPUESTO"}},
        {110, {"QORPROCESOS:AJUSTEIMPUESTOSERVICIOS"}},
        {111, {"QORPROCESOS:AJUSTECOMISIONESPORMONTO"}},
        {113, {"QORPROCESOS:CIERRE_INVENTARIO"}},
        {114, {"QORPROCESOS:BORRAR_CONTEO"}},
        {116, {"[X]"}},
        {117, {"[Z]"}},
        {119, {"Excel_Inventario_Win"}},
        {120, {"ExcelCompras_Win"}},
        {121, {"ExcelLibroCompras_Win"}},
        {122, {"ExcelVentas_Win"}},
        {123, {"Excel_Libro_Ventas_Win"}},
        {125, {"SeniatTXT_Win"}},
        {126, {"Reconversion_WIN"}},
        {128, {"GeneraTextoAdmin", "EjecutaFaseII"}},  // answered Yes
        {129, {"GeneraTextoContab"}},                  // answered Yes
        {131, {"QORPROCESOS:LIMPIAR"}},
        {133, {"[X]"}},
        {134, {"[Z]"}},
        {136, {"GoogleMaps"}},
        // Contabilizar
        {138, {"QORCONTABILIZAR:PARAMETROSCONSOLIDAR"}},
        {139, {"QORCONTABILIZAR:CLIENTES_CONSOLIDA"}, "REG 1"},
        {140, {"QORCONTABILIZAR:PROVEEDORES_CONSOLIDA"}, "REG 0"},
        {141, {"QORCONTABILIZAR:VENDEDORES_CONSOLIDA"}},
        {142, {"QORCONTABILIZAR:SERVIDORES_CONSOLIDA"}},
        {143, {"QORCONTABILIZAR:SERVICIOS_CONSOLIDA"}},
        {144, {"QORCONTABILIZAR:CATEGORIA1CONSOLIDAR_BRW"}},
        {145, {"QORGLOBAL:CUENTAS_BRW"}},
        {146, {"QORCONTABILIZAR:OPCIONESCONSOLIDAR_NEW"}},
        // Consultas
        {148, {"QORCONSULTAS:CONSULTAINVENTARIO"}},
        {149, {"QORCONSULTAS:INVENTARIO_FAC_BRWA"}},
        {150, {"QORCONSULTAS:CONSULTASERIALES"}},
        {151, {"QORCONSULTAS:CONSULTAUNSERIAL"}},
        {152, {"QORCONSULTAS:CONSULTASERVICIOS"}},  // on a thread of its own
        {153, {"QORCONSULTAS:CONSULTACONSUMOSCC_BR"}},
        {155, {"QORCONSULTAS:CONSULTAVENDEDORES"}},
        {156, {"QORCONSULTAS:COMISIONCOBRANZA"}},
        {157, {"QORCONSULTAS:CONSULTACLIENTES"}},
        {158, {"QORGLOBAL:RESUMENDIARIO"}, "REG 1"},
        {159, {"QORGLOBAL:RESUMENMES"}, "REG 1"},
        {160, {"QORCONSULTAS:ESTADISTICASRESUMEN"}, "REG 1"},
        {161, {"QORCONSULTAS:CONSULTA_FACTURA"}, "REG 1"},
        {163, {"QORCONSULTAS:CONSULTAPROVEEDORES"}},
        {164, {"QORGLOBAL:RESUMENDIARIO"}, "REG 0"},
        {165, {"QORGLOBAL:RESUMENMES"}, "REG 0"},
        {166, {"QORCONSULTAS:ESTADISTICASRESUMEN"}, "REG 0"},
        {167, {"QORCONSULTAS:CONSULTA_FACTURA"}, "REG 0"},
        {169, {"QORBANCOS:CONSULTA_CONCILIACION"}},
        {171, {"QORCONSULTAS:RESUMENOPERACIONES"}},
        {173, {"QORCONSULTAS:HISTORIALPORTEXTADIC"}},
        // Ayuda, SMS
        {190, {"Splashit"}},
        {192, {"QORCXC:SMS_CLIENTES_CXC"}},
        {193, {"QORCXC:SMS_CLIENTES_LIBRE"}},
        {194, {"QORCXC:SMS_VENTAS_DIA"}},
        // The toolbar
        {202, {"QORVENTAS:CLIENTES_BRW"}},
        {205, {"QORVENTAS:FACTURACIONCONINFO_EIP"}, "MOV 1, SAL 0"},
        {206, {"QORVENTAS:FACTURACIONCONINFO_EIP"}, "MOV 1, SAL 0"},
        {207, {"QORVENTASPOS:FACTURACIONCONPOS_FORM"}, "MOV 1, SAL 0"},
        {208, {"QORVENTAS:FACTURACIONCONINFO_FORM"}, "MOV 2, SAL 0"},
        {211, {"QORCXC:CUENTASPORCOBRAR"}},
        {214, {"QORINVENTARIO:INVENTARIO_BRW"}},
        {217, {"QORCOMPRAS:PROVEEDORES_BRW"}},
        {220, {"QORCOMPRAS:COMPRAS_FRM"}, "MOV 1, COM 0"},
        {223, {"QORCXP:CUENTASPORPAGAR"}},
        {226, {"QORBANCOS:BANCOS_BRW"}},
        {229, {"QORBANCOS:MOVBANCOS_BRW"}},
    };
    return rows;
}

// The items whose action belongs to the window runtime or the frame itself (printer set-up,
// closing, cut, copy, paste, tiling, help, the product's information page): no window is called.
const std::set<int> RuntimeItems = {49, 51, 175, 176, 177, 179, 180, 181, 184, 185, 186, 188};

// A value no item sets, so that a global an item leaves alone is seen as left alone.
constexpr int Untouched = 77;

// Sets all five watched globals to 77 before each choice. A window that still sees 77 in a global
// proves the item left that global alone.
void untouchGlobals() {
    GLO.MOVIMIENTO = Untouched;
    GLO.TIPSALIDA = Untouched;
    GLO.TIPCOMPRA = Untouched;
    GLO.TIPREG = Untouched;
    DCT.COMPRAVENTA = Untouched;
}

// What the module windows saw when they were called.
struct Seen {
    // A call with no arguments is the bare name, with no library prefix.
    std::string call;  // "NAME(arguments)", "[X]", or "#n": the next choice is control n
    // The five globals as read when the window was called. Marks and fiscal reports store zeros
    // here, and those entries are never compared.
    long MOV, SAL, COM, REG, CV;
    // True only when the call ran on a thread other than 1 while data::hasTables() held.
    bool ownThread = false;
};

// Collects Seen entries from two sources: marks pushed by the test thread, and calls pushed by the
// procedures installed through services::install, which may run on worker threads. byControl then
// files each call under the mark that came before it.
class Recorder {
public:
    // A mark is a Seen whose call starts with '#'. In the choice and key tests, the number marked
    // is a case index rather than a control.
    void mark(int control) { push({"#" + std::to_string(control), 0, 0, 0, 0, 0}); }
    // The lock is needed because the window of item 152 records from a thread of its own while the
    // test thread may be marking.
    void push(Seen s) {
        std::lock_guard lock(m_);
        seen_.push_back(std::move(s));
    }
    // The lambda captures this, so every installed call must finish before the Recorder is
    // destroyed. The result is handed back to the caller; for example, 1 from APERTURARCERRARCAJA
    // lets item 43 go on to its second call.
    void install(const std::string& name, long result = 0) {
        services::install(name, [this, name, result](const services::ProcedureArgs& args) {
            std::string call = name;
            // Arguments are joined with commas. "APE" and "ADMIN" record as
            // "APERTURARCERRARCAJA(APE,ADMIN)".
            if (!args.empty()) {
                call += "(";
                for (std::size_t i = 0; i < args.size(); ++i) call += (i ? "," : "") + args[i];
                call += ")";
            }
            // The globals are read at the moment the window is called, which is after the item has
            // set its presets.
            push({call, GLO.MOVIMIENTO, GLO.TIPSALIDA, GLO.TIPCOMPRA, GLO.TIPREG, DCT.COMPRAVENTA,
                  core::threadNumber() != 1 && data::hasTables()});
            return result;
        });
    }
    // The calls after each mark, by the marked control.
    std::map<int, std::vector<Seen>> byControl() const {
        // Calls recorded before the first mark fall under key 0. Each call goes to the most recent
        // mark.
        std::map<int, std::vector<Seen>> out;
        int current = 0;
        for (const Seen& s : seen_) {
            // stoi reads the digits after '#'.
            if (s.call[0] == '#') current = std::stoi(s.call.substr(1));
            else out[current].push_back(s);
        }
        return out;
    }

private:
    // Guards seen_ for push. byControl reads seen_ without taking the lock.
    std::mutex m_;
    std::vector<Seen> seen_;
};

// Checks the globals a window saw against the presets of its row.
void expectPresets(const Seen& s, const std::string& presets) {
    // Every global starts out expected to be Untouched, so a name the presets leave out must still
    // read 77.
    std::map<std::string, long> want = {{"MOV", Untouched}, {"SAL", Untouched}, {"COM", Untouched},
                                        {"REG", Untouched}, {"CV", Untouched}};
    std::istringstream in(presets);
    // Reads pairs of words. "MOV 2, SAL 0" yields ("MOV", "2,") and then ("SAL", "0").
    for (std::string name, value; in >> name >> value;) {
        // The ASSERT returns from expectPresets on an unknown name, skipping all five comparisons.
        ASSERT_TRUE(want.count(name)) << "unknown preset " << name;
        want[name] = std::stol(value);  // "2," reads as 2
    }
    EXPECT_EQ(s.MOV, want["MOV"]) << s.call << ": GLO:MOVIMIENTO";
    EXPECT_EQ(s.SAL, want["SAL"]) << s.call << ": GLO:TIPSALIDA";
    EXPECT_EQ(s.COM, want["COM"]) << s.call << ": GLO:TIPCOMPRA";
    EXPECT_EQ(s.REG, want["REG"]) << s.call << ": GLO:TIPREG";
    EXPECT_EQ(s.CV, want["CV"]) << s.call << ": DCT:COMPRAVENTA";
}

// Drops the library prefix and the argument list. "QORGLOBAL:APERTURARCERRARCAJA(APE,ADMIN)"
// becomes "APERTURARCERRARCAJA", and "[X]" stays "[X]".
std::string nameOf(const std::string& call) {
    const auto colon = call.find(':');
    const std::string plain = colon == std::string::npos ? call : call.substr(colon + 1);
    return plain.substr(0, plain.find('('));
}

// Installs a recording procedure for every window named in the dispatch table and routes fiscal
// report requests into the same record. The test checks that every menu item is covered, then
// posts each row's control in turn with the globals reset. Afterwards it compares each control's
// calls, libraries, globals and threads with its row, and checks the printer request lines and the
// messages shown.
TEST_F(MenuTest, EachItemAndButtonCallsItsWindowWithTheGlobalsItSets) {
    seedCompany();
    // With ACTPOS800600 at 0 for this user, button 207 is expected to call FACTURACIONCONPOS_FORM.
    // The choice test shows the 800 x 600 window when DCT.ACTPOS800600 is 1.
    addUser("ADMIN", "clave1", [](SecUsuML_Record& SEC) { SEC.ACTPOS800600 = 0; });
    // This country code appears as the last field of each fiscal request line.
    DCT.PAISINSTALACION = "58";
    Recorder rec;
    for (const Dispatch& d : dispatchTable())
        for (const std::string& c : d.calls)
            if (c[0] != '[') rec.install(nameOf(c), nameOf(c) == "APERTURARCERRARCAJA" ? 1 : 0);
    std::vector<std::string> requests;
    // Each request line is kept whole for the checks at the end. It is also pushed as "[letter]",
    // so the report takes its place among the calls under the current mark.
    services::setFiscalReportDriver([&rec, &requests](const std::string& request) {
        requests.push_back(request);
        // the eighth field of the request line is the report's letter
        std::size_t at = 0;
        // After seven '|' characters, at points at the eighth field. In "0|0|0|0|0|0||X|0|58\r"
        // that field is "X".
        for (int bars = 0; bars < 7; ++bars) at = request.find('|', at) + 1;
        rec.push({"[" + request.substr(at, 1) + "]", 0, 0, 0, 0, 0});
        // "OK" is handed back as the printer's reply.
        return std::string("OK");
    });

    // Every item of the menu is in the table or is the runtime's own.
    screen.inspect([](Window& w) {
        std::set<int> inTable;
        for (const Dispatch& d : dispatchTable()) inTable.insert(d.control);
        for (int n = 2; n <= 194; ++n) {
            // Menus and separators are skipped; only real items need an action.
            if (w.control(n).kind() != ui::Kind::Item || Separators.count(n)) continue;
            EXPECT_TRUE(inTable.count(n) || RuntimeItems.count(n)) << "item " << n << " is in no table";
        }
    });
    for (const Dispatch& d : dispatchTable()) {
        screen.inspect([&rec, &d](Window& w) {
            services::joinThreads();  // the window of its own thread belongs to the choice before
            rec.mark(d.control);
            // The reset comes after the mark and before the post, so the previous row's presets
            // cannot show up in this row's checks.
            untouchGlobals();
            // This posts what choosing the item or pressing the button posts.
            w.post(ui::EVENT::Accepted, d.control);
        });
        // Items 128 and 129 ask a question first. Answering yes lets their exports run, which
        // their rows' calls assume.
        if (d.control == 128 || d.control == 129) screen.yes();
    }
    screen.press("?EXIT");
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    // Joining again lets the last window run on a thread of its own finish recording before rec is
    // read.
    services::joinThreads();
    // Clearing the driver ensures no later request can reach the lambda that refers to this test's
    // rec and requests.
    services::setFiscalReportDriver({});

    const auto got = rec.byControl();
    for (const Dispatch& d : dispatchTable()) {
        SCOPED_TRACE("control " + std::to_string(d.control));
        const auto it = got.find(d.control);
        // A control that recorded nothing compares as an empty list, so the EXPECT_EQ below prints
        // the calls it expected.
        const std::vector<Seen> seen = it == got.end() ? std::vector<Seen>{} : it->second;
        std::vector<std::string> calls, expected;
        for (const Seen& s : seen) calls.push_back(s.call);
        for (const std::string& c : d.calls) {
            const auto colon = c.find(':');
            // The expected call keeps its arguments but loses its prefix, as the Recorder stores
            // it. For example, "QORCAJA:DENOMINACION(0)" becomes "DENOMINACION(0)".
            expected.push_back(colon == std::string::npos ? c : c.substr(colon + 1));
            if (c[0] == '[') continue;
            const std::string library = colon == std::string::npos ? "" : c.substr(0, colon);
            // A row without a prefix expects libraryOf to return "", which means a window of this
            // program or of a neighbouring subsystem.
            EXPECT_EQ(common::libraryOf(nameOf(c)), library) << nameOf(c);
        }
        // The order matters. Item 43 must call APERTURARCERRARCAJA before
        // CONTENIDOAPERTURACIERRECAJA.
        EXPECT_EQ(calls, expected);
        for (const Seen& s : seen) {
            // Fiscal reports store zeros for the globals, so their presets are not checked.
            if (s.call[0] == '[') continue;
            expectPresets(s, d.presets);
            EXPECT_EQ(s.ownThread, d.control == 152) << s.call << " runs on a thread of its own only for item 152";
        }
    }

    // The fiscal printer's request line: columns, port, baud rate, parity, stop bits, data bits,
    // the printer's serial, the report's letter, the model and the installation country.
    ASSERT_EQ(requests.size(), 4u);
    // Items 116 and 117 come first in table order, so the first two requests are theirs, from X
    // and then Z. The printer's settings read 0 and its serial is empty. Items 133 and 134 make
    // the other two requests, which are only counted.
    EXPECT_EQ(requests[0], "0|0|0|0|0|0||X|0|58\r");
    EXPECT_EQ(requests[1], "0|0|0|0|0|0||Z|0|58\r");
    // history lists the texts shown in ?GLO:MENSAJE during the run. Each report must have shown
    // its wait message there.
    const auto lines = screen.history("", "?GLO:MENSAJE");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Un momento por favor procesando reporte X"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Un momento por favor procesando reporte Z"), lines.end());
    const auto lines2 = screen.history("", "?GLO:MENSAJE2");
    EXPECT_NE(std::find(lines2.begin(), lines2.end(), "Este proceso puede demorar, aun despues de imprimir....."),
              lines2.end());
    // shownText checks that the questions of items 128 and 129 were put on screen before they were
    // answered.
    EXPECT_TRUE(shownText("FASE I ¿Desea generar el texto para exportación al sistema Vireo Enterprise©.?"));
    EXPECT_TRUE(shownText("¿Desea generar el texto para contabilización al sistema Vireo Enterprise©.?"));
}

// The answers and results that change what an item calls: the cash register that did not open,
// the exports answered No, the export of master data that failed, the point-of-sale window at
// 800 x 600.
TEST_F(MenuTest, TheItemsWithAChoiceCallWhatTheAnswerOrResultSays) {
    seedCompany();
    addUser("ADMIN", "clave1");
    Recorder rec;
    // Each of these returns 0. A 0 from APERTURARCERRARCAJA ends item 43 after its first call.
    for (const char* n : {"APERTURARCERRARCAJA", "CONTENIDOAPERTURACIERRECAJA", "EjecutaFaseII", "GeneraTextoContab",
                          "FACTURACIONCONPOS_FORM", "FACTURACIONCONPOS800X600_FORM"})
        rec.install(n);
    // GeneraTextoAdmin returns core::Level::Notify here, so the Yes case of item 128 stops after
    // this call.
    rec.install("GeneraTextoAdmin", core::Level::Notify);
    struct Case {
        int control;
        int answer;  // 0: no question
        // The value put in DCT.ACTPOS800600 just before the control is posted.
        int pos800600;
        std::vector<std::string> calls;
    };
    // Item 128 appears twice with different answers, so each case is told apart by its index, not
    // by its control.
    const std::vector<Case> cases = {
        {43, 0, 0, {"APERTURARCERRARCAJA(APE,ADMIN)"}},  // the register was neither opened nor closed
        {128, 2, 0, {"EjecutaFaseII"}},                    // No: the transfer without the text file
        {128, 1, 0, {"GeneraTextoAdmin"}},                 // Yes, and the text file failed
        {129, 2, 0, {}},
        {207, 0, 1, {"FACTURACIONCONPOS800X600_FORM"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        screen.inspect([&rec, &cases, i](Window& w) {
            // The case index is marked, so byControl groups the calls by case.
            rec.mark(static_cast<int>(i));
            // Only the last case sets 1. That makes button 207 open FACTURACIONCONPOS800X600_FORM
            // in place of FACTURACIONCONPOS_FORM.
            DCT.ACTPOS800600 = static_cast<std::uint8_t>(cases[i].pos800600);
            w.post(ui::EVENT::Accepted, cases[i].control);
        });
        // Answer 1 is Yes and 2 is No, as the case comments show.
        if (cases[i].answer) screen.answer(cases[i].answer);
    }
    screen.press("?EXIT");
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    const auto got = rec.byControl();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::string> calls;
        // A case that called nothing, such as 129 answered No, has no entry, so calls stays empty
        // and matches {}.
        if (got.count(static_cast<int>(i)))
            for (const Seen& s : got.at(static_cast<int>(i))) calls.push_back(s.call);
        EXPECT_EQ(calls, cases[i].calls) << "case " << i << ", control " << cases[i].control;
    }
}

// The items' keys choose their items (F5 reaches invoicing through the toolbar's button, which
// the rights route it to); F10 closes the frame.
TEST_F(MenuTest, EachItemsKeyCallsItsWindowWithTheGlobalsItSets) {
    seedCompany();
    addUser("ADMIN", "clave1");
    struct KeyRow {
        int key;
        std::string call;
        const char* presets = "";
    };
    // The F5 row expects what buttons 205 and 206 call. Ctrl+F5 and Ctrl+F7 expect the calls and
    // globals of items 61 and 77.
    const std::vector<KeyRow> keys = {
        {ui::F2Key, "CLIENTES_BRW"},
        {ui::F3Key, "PROVEEDORES_BRW"},
        {ui::F4Key, "INVENTARIO_BRW"},
        {ui::F5Key, "FACTURACIONCONINFO_EIP", "MOV 1, SAL 0"},
        {ui::F6Key, "CUENTASPORCOBRAR"},
        {ui::F7Key, "COMPRAS_FRM", "MOV 1, COM 0"},
        {ui::F8Key, "CUENTASPORPAGAR"},
        {ui::F9Key, "MOVBANCOS_BRW"},
        {ui::F11Key, "FACTURACIONCONINFO_FORM", "MOV 2, SAL 0"},
        {ui::Ctrl(ui::F5Key), "DEVOLUCIONCOMPRAS_FORM", "MOV 3, SAL 0, REG 1, CV 0"},
        {ui::Ctrl(ui::F7Key), "DEVOLUCIONCOMPRAS_FORM", "MOV 3, SAL 0, REG 0, CV 0"},
    };
    Recorder rec;
    // Installed by bare name, because the key rows name no library and no arguments.
    for (const KeyRow& k : keys) rec.install(k.call);
    for (std::size_t i = 0; i < keys.size(); ++i)
        screen
            .inspect([&rec, i](Window&) {
                // Each key gets its index marked and the globals reset just before it is sent, so
                // the window it opens is recorded under that index.
                rec.mark(static_cast<int>(i));
                untouchGlobals();
            })
            .key(keys[i].key);
    // F10 is sent last, after every other key's window has been recorded.
    screen.key(ui::F10Key);
    calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"});
    // After F10, no window is left on the screen's stack.
    EXPECT_TRUE(screen.stack().empty()) << "F10 closes the frame";
    const auto got = rec.byControl();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyRow& k = keys[i];
        SCOPED_TRACE("key " + std::to_string(k.key));
        const auto it = got.find(static_cast<int>(i));
        // Each key must open exactly one window. The ASSERT ends the test at the first key that
        // fails this check.
        ASSERT_TRUE(it != got.end() && it->second.size() == 1u) << "one window per key";
        const Seen& s = it->second.front();
        // None of these windows take arguments, so the recorded call is just the bare name.
        EXPECT_EQ(s.call, k.call);
        expectPresets(s, k.presets);
    }
}

}  // namespace
