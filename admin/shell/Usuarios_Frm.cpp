// The form of one user of the suite: code, name, a new password and its expiry, the secret
// question, and the user's rights. Stored passwords and answers are hashes and are never shown:
// the form offers a new password and a new answer, and a blank one keeps what is stored.
#include <string>

#include "admin/shell/Session.h"
#include "admin/shell/Usuarios.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "common/UserDefaults.h"
#include "common/UserHeader.h"
#include "common/UserMirrors.h"
#include "common/UserRemoval.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/Procedures.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Codes.h"
#include "platform/ui/Columns.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"

namespace calvento {

using core::Level;

namespace {

// The users table, through its access and relation objects. A new password on a change also goes
// to the user's rows in the payroll and accounting programs, in the same transaction, so the
// programs the portal starts hold the password it hands over; a new user is not given rows there.
// A change or delete that would leave nobody who may maintain users, whatever another station
// saved meanwhile, is undone (tookLastMaintainer).
class UsuariosFile : public services::TableFormFile {
public:
    explicit UsuariosFile(const data::CStr<11>& newPassword) : TableFormFile(SecUsuML), newPassword_(newPassword) {}

    int update() override {
        return common::keepingAMaintainer(
            [this] {
                if (newPassword_.empty()) return TableFormFile::update();
                const std::string code = data::record(SecUsuML).CODUSER.str(), password = newPassword_.str();
                return common::writeWithMirrors([&code, &password] { common::mirrorPassword(code, password); },
                                                [this] { return TableFormFile::update(); });
            },
            tookLast_);
    }
    int remove(bool ask) override {
        return common::deleteKeepingAMaintainer(ask, [this] { return TableFormFile::remove(false); }, tookLast_);
    }
    bool tookLastMaintainer() const { return tookLast_; }

private:
    const data::CStr<11>& newPassword_;
    bool tookLast_ = false;
};

class UsuariosForm : public ui::FormManager {
public:
    UsuariosForm() : ui::FormManager(file_, "Usuario", 700, 306), highlight_(*this) {
        auto& SEC = data::record(SecUsuML);
        window.prompt("?PROMPT:CODUSER", "&Usuario:").at(8, 8);
        window.entry("?SEC:CODUSER", "@s10", SEC.CODUSER).at(104, 6, 60, 12);
        window.string("?REQ1", "*").at(166, 8);
        window.prompt("?PROMPT:DESCRIP", "&Nombre:").at(8, 22);
        window.entry("?SEC:DESCRIP", "@s60", SEC.DESCRIP).tip("Nombre del usuario.").at(104, 20, 250, 12);
        window.string("?REQ2", "*").at(356, 22);
        window.prompt("?PROMPT:CLAVE", "&Clave:").at(8, 36);
        // a new password only: the stored one is a hash and is never shown
        window.entry("?SEC:CLAVE", "@s10", nuevaClave_).password().at(104, 34, 60, 12);
        window.string("?REQ3", "*").at(166, 36);
        window.check("?SEC:VENCE", "¿Caduca la Clave? :", SEC.VENCE).at(184, 35);
        window.prompt("?PROMPT:DIASVENCE", "Renovar cada :").at(284, 36);
        window.entry("?SEC:DIASVENCE", "@n02", SEC.DIASVENCE).at(344, 34, 20, 12);
        window.string("?STRING:DIAS", "Días").at(368, 36);
        window.prompt("?PROMPT:ACCPRE", "Pregunta &secreta:").at(8, 50);
        window.entry("?SEC:ACCPRE", "@s60", SEC.ACCPRE).at(104, 48, 250, 12);
        window.string("?REQ4", "*").at(356, 50);
        window.prompt("?PROMPT:ACCRES", "Respuesta a la &pregunta:").at(8, 64);
        // a new answer only, kept as a hash like the password
        window.entry("?SEC:ACCRES", "@s60", nuevaRespuesta_).password().at(104, 62, 250, 12);
        window.string("?REQ5", "*").at(356, 64);

        // the sheet is wide enough for its thirteen tabs on one row; each tab's controls run down
        // columns as wide as their longest caption, below the captions of its groups
        window.sheet("?SHEET1").at(4, 80, 692, 200);
        generalTab();
        accessTab();
        inventoryTab();
        salesTab();
        invoicesTab();
        moreInvoicesTab();
        customerLoadTab();
        purchasesTab();
        banksTab();
        receivablesTab();
        payablesTab();
        smsTab();
        medicalTab();
        window.end();
        window.button("?OK", "&Aceptar").defaultButton().at(580, 286, 54, 16);
        window.button("?CANCEL", "&Cancelar").at(640, 286, 54, 16);
    }

private:
    // The tabs of the user's rights, each declared by one routine: its controls in columns from
    // the first row of the tab, `rows` to a column.
    static constexpr int Left = 14, Top = 112, Row = 11, Gap = 14;
    ui::Columns::Fitted fitted() const { return {Gap}; }
    // An entry given its size where the columns placed it.
    void size(const char* name, int width) {
        ui::Control& c = window.control(name);
        c.at(c.x(), c.y(), width, Row);
    }

    // The tab of the modules a user reaches.
    void generalTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB1", "&Datos Generales");
        window.group("?GROUP1", "Grandes accesos");
        ui::Columns at(window, Left, Top, fitted(), Row, 14);
        at.checks({
            {"?SEC:ACCCLIENTES", "¿Acceso a clientes y ventas?", SEC.ACCCLIENTES},
            {"?SEC:ACCPROVEEDORES", "¿Acceso a proveedores y compras?", SEC.ACCPROVEEDORES},
            {"?SEC:ACCCXC", "¿Acceso a Cuentas por cobrar?", SEC.ACCCXC},
            {"?SEC:ACCCXP", "¿Acceso a Cuentas por pagar?", SEC.ACCCXP},
            {"?SEC:ACCBANCOS", "¿Acceso a bancos y movimiento bancario?", SEC.ACCBANCOS},
            {"?SEC:ACCPRODUCTOS", "¿Acceso a productos y servicios?", SEC.ACCPRODUCTOS},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of the general accesses, default levels and report zoom.
    void accessTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB2", "&Accesos");
        window.group("?GROUP2", "Accesos Generales");
        ui::Columns at(window, Left, Top, fitted(), Row, 13);
        at.checks({
            {"?SEC:FACTIPPOS", "¿Facturación tipo POS?", SEC.FACTIPPOS},
            {"?SEC:ACTPOS800600", "¿800x600?", SEC.ACTPOS800600},
            {"?SEC:SOLOFAC", "¿Solo a Facturación?", SEC.SOLOFAC},
            {"?SEC:ACCGAVETA", "¿Abrir gaveta (cajón de dinero)?", SEC.ACCGAVETA},
            {"?SEC:ACCARC", "¿Mantenimiento de archivos?", SEC.ACCARC},
            {"?SEC:ACCECON", "¿Configurador?", SEC.ACCECON},
            {"?SEC:ACCEUSU", "¿Mantenimiento de usuarios?", SEC.ACCEUSU},
            {"?SEC:ACCEFOR", "¿Diseño de formatos?", SEC.ACCEFOR},
            {"?SEC:MODIFPRECIOS", "¿Modificar precios en inventario?", SEC.MODIFPRECIOS},
            {"?SEC:MODIFCOSTOS", "¿Modificar costos en inventario?", SEC.MODIFCOSTOS},
            {"?SEC:MODIFEXIS", "¿Modificar existencias en inventario?", SEC.MODIFEXIS},
            {"?SEC:PRODEL", "¿Borrar productos en inventario?", SEC.PRODEL},
        });
        // the default inventory levels, one row each: prompt, entry (F2 looks the value up) and lookup button
        at.beside(1).fields({
            {"?PROMPT:VALNIVEL1", "?SEC:VALNIVEL1", "Valor por defecto Nivel 1:", "@s19", SEC.VALNIVEL1},
        });
        at.after(window.button("?CALLLOOKUP", "...").at(0, 0, 12, 11), 2);
        at.fields({{"?PROMPT:VALNIVEL2", "?SEC:VALNIVEL2", "Valor por defecto Nivel 2:", "@s19", SEC.VALNIVEL2}});
        at.after(window.button("?CALLLOOKUP:2", "...").at(0, 0, 12, 11), 2);
        at.fields({{"?PROMPT:VALNIVEL3", "?SEC:VALNIVEL3", "Valor por defecto Nivel 3:", "@s19", SEC.VALNIVEL3}});
        at.after(window.button("?CALLLOOKUP:3", "...").at(0, 0, 12, 11), 2);
        for (const char* level : {"?SEC:VALNIVEL1", "?SEC:VALNIVEL2", "?SEC:VALNIVEL3"}) {
            window.control(level).alert(ui::F2Key);
            size(level, 84);
        }
        at.place(window.prompt("?PROMPT:ZOOM", "Zoom por defecto en los reportes"));
        at.after(window.spin("?SEC:ZOMMRPTDEFAULT", "@n5", SEC.ZOMMRPTDEFAULT, 1, 400).at(0, 0, 36, 11));
        at.checks({
            {"?SEC:ACCAJU", "¿Movmiento de Inventario?", SEC.ACCAJU},
            {"?SEC:ACCFAC", "¿Movimiento de ventas?", SEC.ACCFAC},
            {"?SEC:ACCCOM", "¿Movimiento de compras?", SEC.ACCCOM},
            {"?SEC:ACCECIE", "¿Procesos?", SEC.ACCECIE},
            {"?SEC:ACCREPORTES", "¿Menú de reportes?", SEC.ACCREPORTES},
            {"?SEC:ACCCONSULTAS", "¿Consultas?", SEC.ACCCONSULTAS},
            {"?SEC:MUESTRATIPS", "¿ Muestra Tips de Transacciones ?", SEC.MUESTRATIPS},
            {"?SEC:BUSQUEDAS", "¿Busquedas de inventario estandar?", SEC.BUSQUEDAS},
            {"?SEC:ACCCONSOLIDAR", "¿ Contabilizar ?", SEC.ACCCONSOLIDAR},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of inventory transactions.
    void inventoryTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB7", "Mov.&Invent.");
        window.group("?GROUP7", "Transacciones de Inventario");
        ui::Columns at(window, Left, Top, fitted(), Row, 14);
        at.checks({
            {"?SEC:TRANINVCAR", "¿Acceso a cargos al inventario?", SEC.TRANINVCAR},
            {"?SEC:TRANINVDES", "¿Acceso a descargos del inventario?", SEC.TRANINVDES},
            {"?SEC:TRANINVCAMBIOPVP", "¿Acceso a cambio manual de precios?", SEC.TRANINVCAMBIOPVP},
            {"?SEC:TRANINVIMPCARDES", "¿Acceso a reimpresión?", SEC.TRANINVIMPCARDES},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of sales transactions.
    void salesTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB10", "&Mov.Ventas");
        ui::Columns at(window, Left, Top - 8, fitted(), Row, 14);
        at.checks({
            {"?SEC:FACFACTURACION", "¿Acceso a facturación?", SEC.FACFACTURACION},
            {"?SEC:FACPRESUPUESTO", "¿Acceso a cotizaciones?", SEC.FACPRESUPUESTO},
            {"?SEC:FACPEDIDOSCLIENTE", "¿Acceso a pedidos de clientes?", SEC.FACPEDIDOSCLIENTE},
            {"?SEC:FACNECLI", "¿Acceso a notas de entrega?", SEC.FACNECLI},
            {"?SEC:FACREIMPFAC", "¿Acceso a reimpresión de facturas?", SEC.FACREIMPFAC},
            {"?SEC:FACREIMPNE", "¿Acceso a reimpresión de notas de entrega?", SEC.FACREIMPNE},
            {"?SEC:ACTDEVVENTAS", "¿Acceso a devoluciones de ventas?", SEC.ACTDEVVENTAS},
            {"?SEC:DEVVENSINFAC", "¿Acceso a devoluciones de ventas sin factura?", SEC.DEVVENSINFAC},
            {"?SEC:ACC_DEV_NE_VEN", "¿Acceso a devoluciones NE de ventas?", SEC.ACC_DEV_NE_VEN},
        });
        at.arrange();
        window.end();
    }

    // The tab of invoicing options. A default the user cannot choose at the sale stands beside
    // the box that offers the choice.
    void invoicesTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB3", "&Facturas");
        window.group("?GROUP3", "Opciones de Facturación");
        ui::Columns at(window, Left, Top, fitted(), Row, 13);
        at.checks({
            {"?SEC:DSCTOIVA", "¿Permite otorgar descuento de impuesto?", SEC.DSCTOIVA},
            {"?SEC:ACTCLIENTE", "¿Seleccionar cliente?", SEC.ACTCLIENTE},
        });
        at.after(window.entry("?SEC:VALCLIENTE", "@s25", SEC.VALCLIENTE).at(0, 0, 100, 11))
            .tip("Valor por defecto del cliente.");
        at.check({"?SEC:ACTVENDEDOR", "¿Seleccionar vendedor?", SEC.ACTVENDEDOR});
        at.after(window.entry("?SEC:VALVENDEDOR", "@s15", SEC.VALVENDEDOR).at(0, 0, 70, 11));
        at.checks({
            {"?SEC:INDICARVENDEDOR", "¿Indicar vendedor, no usar el del cliente?", SEC.INDICARVENDEDOR},
            {"?SEC:ACTDEPOSITO", "¿Seleccionar depósito?", SEC.ACTDEPOSITO},
        });
        at.after(window.entry("?SEC:VALDEPOSITO", "@s15", SEC.VALDEPOSITO).at(0, 0, 70, 11));
        at.check({"?SEC:ACTPRECIO", "¿Activar precio según cliente?", SEC.ACTPRECIO});
        at.radios("?SEC:VALPRECIO", "", SEC.VALPRECIO,
                  {{"0", "0", "?SEC:VALPRECIO:RADIO0"},
                   {"1", "1", "?SEC:VALPRECIO:RADIO1"},
                   {"2", "2", "?SEC:VALPRECIO:RADIO2"},
                   {"3", "3", "?SEC:VALPRECIO:RADIO3"}})
            .tip("Tipo de Precio");
        at.checks({
            {"?SEC:VERESTA", "¿Ver estadísticas ventas?", SEC.VERESTA},
            {"?SEC:VERPRODUCTO", "Ver Detalle en Info de Producto", SEC.VERPRODUCTO},
            {"?SEC:REIMPRIMEULT", "¿Reimprimir último documento?", SEC.REIMPRIMEULT},
            {"?SEC:ACTDESCTOPAR", "¿Otorga descuento parcial?", SEC.ACTDESCTOPAR},
        });
        // the one box that stores 2, not 0, when it is not ticked
        at.check({"?SEC:ALLPVP", "¿Cambiar a cualquier precio?", SEC.ALLPVP}).values("1", "2");
        at.checks({
            {"?SEC:ACTDESCTOGLOBAL", "¿Otorga descuento global?", SEC.ACTDESCTOGLOBAL},
            {"?SEC:ACTEXISTENCIAS", "¿Advertir cuando no hay existencias?", SEC.ACTEXISTENCIAS},
            {"?SEC:ACTCREDITO", "¿Permite crédito?", SEC.ACTCREDITO},
        });
        at.after(window.prompt("?PROMPT:VALDIASVENC", "Nro.Días:"), 8);
        at.after(window.entry("?SEC:VALDIASVENC", "@n2", SEC.VALDIASVENC).at(0, 0, 20, 11));
        // the long prompt in two lines, its entry beside their middle
        at.place(window.prompt("?PROMPT:CANMAXITEM",
                               "Restringir cantidad de item en factura. Cantidad máxima de item (0) sin restricción:")
                     .at(0, 0, 190, 20));
        at.skip();
        ui::Control& most = at.after(window.entry("?SEC:CANMAXITEM", "@n2", SEC.CANMAXITEM).at(0, 0, 20, 11));
        most.at(most.x(), most.y() + 4, 20, 11);
        at.checks({
            {"?SEC:ACTESPERA", "¿Factura en espera?", SEC.ACTESPERA},
            {"?SEC:ACTFACEXI", "¿Facturar con existencia menor a cantidad?", SEC.ACTFACEXI},
            {"?SEC:ACTIMPFAC", "¿Activar modificación de impuesto?", SEC.ACTIMPFAC},
            {"?SEC:PRECIONE", "¿Notas de entrega sin precio?", SEC.PRECIONE},
            {"?SEC:GIRFAC", "¿Giros (LC) desde facturación?", SEC.GIRFAC},
            {"?SEC:RAP_VENTAS", "¿Usar ventanas de seleccion  productos rápida?", SEC.RAP_VENTAS},
            {"?SEC:ADVEXISTENCIAS", "¿Advertencia de existencia al totalizar?", SEC.ADVEXISTENCIAS},
            {"?SEC:MUESTRARESUMEN", "¿Muestra Ventana con total de facturación?", SEC.MUESTRARESUMEN},
            {"?SEC:VERPRECIOSCONIVA", "¿Ver info producto el precio impuesto incluido?", SEC.VERPRECIOSCONIVA},
            {"?SEC:CAMBIARPRECIO", "¿Cambiar entre precios en detalle factura?", SEC.CAMBIARPRECIO},
            {"?SEC:ACTPVPIVA", "¿Puede indicar el precio con impuesto incluido?", SEC.ACTPVPIVA},
            {"?SEC:VENTAMENOS", "¿Permitir ventas por menos del costo?", SEC.VENTAMENOS},
            {"?SEC:VENTAMENOSPVP", "¿Permitir ventas por debajo del precio minimo?", SEC.VENTAMENOSPVP},
            {"?SEC:CANAUTOMAT", "¿Activar carga auto producto en POS?", SEC.CANAUTOMAT},
            {"?SEC:CAMBIARDEPOSITO", "¿Cambiar almacen en detalle factura?", SEC.CAMBIARDEPOSITO},
            {"?SEC:ACTAMPLIAR", "¿Ampliar descripción en detalle factura?", SEC.ACTAMPLIAR},
            {"?SEC:MODIFFEC", "¿Modificar fecha en transacciones?", SEC.MODIFFEC},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of more invoicing options and the invoice screen's buttons.
    void moreInvoicesTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB6", "Fac&turas cont...");
        ui::Columns at(window, Left, Top - 8, fitted(), Row, 12);
        at.checks({
            {"?SEC:MAXMIN", "¿Validar máximos y mínimos?", SEC.MAXMIN},
            {"?SEC:PREGUNTARTOTAL", "¿Preguntar si desea ver ventana totalizadora?", SEC.PREGUNTARTOTAL},
            {"?SEC:ACTIVARTELEFONOS", "¿Activar detalles adicionales en facturación?", SEC.ACTIVARTELEFONOS},
            {"?SEC:VENPORDET", "¿Solicitar vendedor por cada producto facturado?", SEC.VENPORDET},
            {"?SEC:FACPRE", "¿Desactivar botón de cargar cotización?", SEC.FACPRE},
        });
        at.radios("?SEC:ACCIONPRESUPUESTO", "Al facturar un cotización, que hacer?", SEC.ACCIONPRESUPUESTO,
                  {{"Preguntar", "0"}, {"Eliminar siempre", "1"}, {"Conservar siempre", "2"}});
        at.checks({
            {"?SEC:FACPED", "¿Desactivar botón de cargar pedido?", SEC.FACPED},
            {"?SEC:FACESP", "¿Desactivar  botón de cargar factura en espera?", SEC.FACESP},
            {"?SEC:FACNE", "¿Desactivar  botón de cargar nota entrega?", SEC.FACNE},
            {"?SEC:FACFAC", "¿Desactivar  botón de cargar factura?", SEC.FACFAC},
            {"?SEC:FACINFO", "¿Desactivar  botón de información de productos?", SEC.FACINFO},
            {"?SEC:FACPUT", "¿Desactivar  botón de modificar detalle?", SEC.FACPUT},
            {"?SEC:FACDEL", "¿Desactivar  botón de borrar detalle?", SEC.FACDEL},
            {"?SEC:FACADD", "¿Desactivar  botón de saldos de cliente?", SEC.FACADD},
            {"?SEC:ESTADISENINFOPROD", "¿Mostrar estadísticas en busquedas de productos?", SEC.ESTADISENINFOPROD},
        });
        at.beside(1).fields({
            {"?PROMPT:NOMBRECAMPOSINO", "?SEC:NOMBRECAMPOSINO", "Título campo si/no:", "@s19", SEC.NOMBRECAMPOSINO},
            {"?PROMPT:NOMBRECAMPO1", "?SEC:NOMBRECAMPO1", "Título campo 1:", "@s19", SEC.NOMBRECAMPO1},
            {"?PROMPT:NOMBRECAMPO2", "?SEC:NOMBRECAMPO2", "Título campo 2:", "@s19", SEC.NOMBRECAMPO2},
        });
        for (const char* title : {"?SEC:NOMBRECAMPOSINO", "?SEC:NOMBRECAMPO1", "?SEC:NOMBRECAMPO2"}) size(title, 84);
        at.checks({
            {"?SEC:CREACLIENTE", "¿Crear Cliente?", SEC.CREACLIENTE},
            {"?SEC:CARGACLIRAP", "¿Ventana de carga rápida de clientes?", SEC.CARGACLIRAP},
            {"?SEC:ACC_TOTALCORTO_FAC", "¿Prioridad a ventana de totales corta?", SEC.ACC_TOTALCORTO_FAC},
            {"?SEC:OBSERVACIONFAC", "¿Maneja observaciones al facturar?", SEC.OBSERVACIONFAC},
            {"?SEC:VERCOSTOINFOVENT", "¿Ver costo en info de ventas?", SEC.VERCOSTOINFOVENT},
            {"?SEC:USALECTORACODIGO", "¿Usa lector de códigos en ventas?", SEC.USALECTORACODIGO},
            {"?SEC:ADVERTIRVENTAFACVENCIDAS", "¿Advertir facturas vencidas?", SEC.ADVERTIRVENTAFACVENCIDAS},
            {"?SEC:PERMITEFACCONVENCIDAS", "¿Permite vender con facturas vencidas?", SEC.PERMITEFACCONVENCIDAS},
            {"?SEC:AJU_VENTAS", "¿Permite ajustar precio a pagar?", SEC.AJU_VENTAS},
        });
        at.arrange();
        window.end();
    }

    // The tab of the defaults of the quick customer load.
    void customerLoadTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB11", "Carga de Cli&entes");
        window.group("?GROUP11", "Indique los valores por defecto de la ventana de carga rápida de clientes");
        ui::Columns at(window, Left, Top, fitted(), Row, 14);
        at.radios("?SEC:PVPCARGACLIRAP", "Precio por defecto", SEC.PVPCARGACLIRAP,
                  {{"Libre", "0"}, {"Precio 1", "1"}, {"Precio 2", "2"}, {"Precio 3", "3"}});
        at.beside(1).fields({
            {"?PROMPT:PORMAXDESPAR", "?SEC:PORMAXDESPAR", "% máximo de descuento parcial:", "@n6.2", SEC.PORMAXDESPAR},
            {"?PROMPT:PORMAXDESGLO", "?SEC:PORMAXDESGLO", "% máximo de descuento global:", "@n6.2", SEC.PORMAXDESGLO},
        });
        // the stored texts of two types differ from their captions; the stored ones are kept as they are
        at.radios("?SEC:CLIRAPTIPOCLIENT", "Tipo de Cliente", SEC.CLIRAPTIPOCLIENT,
                  {{"Contribuyente", "Contribuyente"},
                   {"Consumidor Final", "Consumidor Final"},
                   {"Exportación", "Exportacion"},
                   {"Exento", "Exento"},
                   {"Gubernamental", "Gubernamental"},
                   {"Regimen Especial", "Regimen Especias"}},
                  3);
        at.check({"?SEC:CLIRAPPERCREDIT", "¿Permite Crédito?", SEC.CLIRAPPERCREDIT});
        at.fields({
            {"?PROMPT:CLIRAPMTOCREDI", "?SEC:CLIRAPMTOCREDI", "¿Monto del crédito?:", "@n-21.2", SEC.CLIRAPMTOCREDI},
            {"?PROMPT:CLIRAPDIASCRED", "?SEC:CLIRAPDIASCRED", "¿Días de crédito?:", "@n-5", SEC.CLIRAPDIASCRED},
            {"?PROMPT:CLIRAPCODZONA", "?SEC:CLIRAPCODZONA", "Zona por defecto:", "@s4", SEC.CLIRAPCODZONA},
        });
        size("?SEC:CLIRAPMTOCREDI", 90);
        size("?SEC:CLIRAPDIASCRED", 30);
        size("?SEC:CLIRAPCODZONA", 30);
        // the zone's lookup button and name stand after its code
        at.after(window.button("?CALLLOOKUP:4", "...").at(0, 0, 12, 11), 2);
        at.after(window.string("?ZON:NOMBRE", "@s40", data::record(Zonas).NOMBRE).at(0, 0, 176, 10));
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of purchase transactions.
    void purchasesTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB4", "Mo&v. Compras");
        ui::Columns at(window, Left, Top - 8, fitted(), Row, 10);
        at.checks({
            {"?SEC:ACTDEVCOMPRAS", "¿ Devoluciones de compras ?", SEC.ACTDEVCOMPRAS},
            {"?SEC:ACC_IMP_COM", "¿Acceso a reimpresión compras?", SEC.ACC_IMP_COM},
            {"?SEC:ACTIVARCOMORT2", "¿Activar en compras otras retenciones 2?", SEC.ACTIVARCOMORT2},
            {"?SEC:ACC_IMP_NE_COM", "¿Acceso a reimpresión ODC, DEV compras?", SEC.ACC_IMP_NE_COM},
            {"?SEC:ACC_IMP_ETIQ_COM", "¿Acceso a impresión etiquetas compras?", SEC.ACC_IMP_ETIQ_COM},
            {"?SEC:ACTPVPIVACOM", "¿Puede indicar el costo con impuesto incluido?", SEC.ACTPVPIVACOM},
            {"?SEC:DEVCOMSINFAC", "¿ Devoluciones de compra sin factura ?", SEC.DEVCOMSINFAC},
            {"?SEC:ACC_ODC_COM", "¿Acceso a ordenes de compra?", SEC.ACC_ODC_COM},
            {"?SEC:ACTDEPOSITOCOM", "¿Seleccionar almacen?", SEC.ACTDEPOSITOCOM},
        });
        at.after(window.entry("?SEC:VALDEPOSITOCOM", "@s4", SEC.VALDEPOSITOCOM).at(0, 0, 30, 11));
        at.checks({
            {"?SEC:ACC_SOL_PRE_COM", "¿Acceso a solicitud de precios?", SEC.ACC_SOL_PRE_COM},
            {"?SEC:USALECTORACODIGOCOMP", "¿Usa lector de código en compras?", SEC.USALECTORACODIGOCOMP},
            {"?SEC:ESTADISENINFOPRODCOMP", "¿Mostrar estadísticas en búsquedas de productos?",
             SEC.ESTADISENINFOPRODCOMP},
            {"?SEC:ACC_NE_COM", "¿Acceso a recibir notas entrega Compras?", SEC.ACC_NE_COM},
            {"?SEC:USAOBSERVACOMPRAS", "¿Usa observaciones en compras?", SEC.USAOBSERVACOMPRAS},
            {"?SEC:RAP_COMPRAS", "¿Usar ventana de seleccion productos rapida?", SEC.RAP_COMPRAS},
            {"?SEC:ACTIVARCOMORT1", "¿Activar en compras otras retenciones 1?", SEC.ACTIVARCOMORT1},
            {"?SEC:ACC_COM", "¿Acceso a compras?", SEC.ACC_COM},
            {"?SEC:ACC_DEV_NE_COM", "¿Acceso a devolucion NE compras?", SEC.ACC_DEV_NE_COM},
        });
        at.arrange();
        window.end();
    }

    // The tab of banks and cash, each in a group of its own side by side.
    void banksTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB5", "Bancos - Ca&ja");
        ui::Columns at(window, Left, Top, fitted(), Row, 8);
        window.group("?GROUP5", "Bancos");
        at.checks({
            {"?SEC:ACCBAN", "¿Libro de bancos, Conciliación?", SEC.ACCBAN},
            {"?SEC:AGREGARBAN", "¿Agregar transacciones?", SEC.AGREGARBAN},
            {"?SEC:MODIFICARBAN", "¿Modificar transacciones?", SEC.MODIFICARBAN},
            {"?SEC:ELIMINARBAN", "¿Borrar transacciones?", SEC.ELIMINARBAN},
            {"?SEC:ANULARBAN", "¿Anular cheques?", SEC.ANULARBAN},
        });
        window.end();
        window.group("?GROUP5:CAJA", "Caja");
        at.to(8);
        at.checks({
            {"?SEC:ACCCAJA", "¿Acceso a transacciones de caja?", SEC.ACCCAJA},
            {"?SEC:ELIMINACAJA", "¿Elimina movimientos en caja depósitos?", SEC.ELIMINACAJA},
            {"?SEC:GENERADEP", "¿Generar depósitos?", SEC.GENERADEP},
            {"?SEC:ACTMOVCAJA", "¿Acceso a mantenimiento de caja?", SEC.ACTMOVCAJA},
            {"?SEC:ACTMOVCAJAFAC", "¿Actualiza movimiento de caja en facturación?", SEC.ACTMOVCAJAFAC},
            {"?SEC:ACTUALIZACAJA", "¿Activar como cajero ventas-cobros?", SEC.ACTUALIZACAJA},
            {"?SEC:VERCIERREDIARIO", "¿Puede ver el módulo de cierre diario de caja?", SEC.VERCIERREDIARIO},
            {"?SEC:CAMBIAFECCIERRED", "¿Puede cambiar la fecha de cierre de caja diario?", SEC.CAMBIAFECCIERRED},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of receivables.
    void receivablesTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB8", "C&xC");
        window.group("?GROUP8", "Cuentas por Cobrar");
        ui::Columns at(window, Left, Top, fitted(), Row, 14);
        at.checks({
            {"?SEC:ACTFACCXC", "¿Activar facturar?", SEC.ACTFACCXC},
            {"?SEC:ACTNDCXC", "¿Activar notas de débito?", SEC.ACTNDCXC},
            {"?SEC:ACTNCCXC", "¿Activar notas de crédito?", SEC.ACTNCCXC},
            {"?SEC:ACTPAGCXC", "¿Activar pagos y abonos?", SEC.ACTPAGCXC},
            {"?SEC:ACTGIRCXC", "¿Activar giros (LC)?", SEC.ACTGIRCXC},
            {"?SEC:ACTIMPCXC", "¿Imprimir?", SEC.ACTIMPCXC},
        });
        at.beside(1).field({"?PROMPT:VALCOBRADOR", "?SEC:VALCOBRADOR", "Cobrador:", "@s15", SEC.VALCOBRADOR});
        at.checks({
            {"?SEC:MODIFICAVCTOCXC", "¿Modificar fecha entrega factura?", SEC.MODIFICAVCTOCXC},
            {"?SEC:MODIFDESCXC", "¿Modificar descripciones?", SEC.MODIFDESCXC},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of payables.
    void payablesTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB9", "Cx&P");
        window.group("?GROUP9", "Cuentas por Pagar");
        ui::Columns at(window, Left, Top, fitted(), Row, 14);
        at.checks({
            {"?SEC:ACTFACCXP", "¿Activar facturar?", SEC.ACTFACCXP},
            {"?SEC:USAFINANCIAMCXP", "¿Usar financiamiento en CxP?", SEC.USAFINANCIAMCXP},
            {"?SEC:ACTNDCXP", "¿Activar notas de débito?", SEC.ACTNDCXP},
            {"?SEC:ACTNCCXP", "¿Activar notas de crédito?", SEC.ACTNCCXP},
            {"?SEC:ACTPAGCXP", "¿Activar pagos y abonos?", SEC.ACTPAGCXP},
            {"?SEC:ACTGIRCXP", "¿Activar giros (LC)?", SEC.ACTGIRCXP},
            {"?SEC:ACTIMPCXP", "¿Imprimir?", SEC.ACTIMPCXP},
            {"?SEC:MODIFICAVCTOCXP", "¿Modificar fecha entrega factura?", SEC.MODIFICAVCTOCXP},
            {"?SEC:MODIFDESCXP", "¿Modificar descripciones?", SEC.MODIFDESCXP},
        });
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of text messages.
    void smsTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB12", "SMS");
        ui::Columns at(window, Left, Top - 8, fitted(), Row, 14);
        at.checks({
            {"?SEC:ACC_SMS", "¿Activar envio de mensajes de texto, a solicitud (cargo cuenta empresa)?", SEC.ACC_SMS},
            {"?SEC:PERSONALES_SMS", "¿Activar envio de mensajes de texto cuenta personal?", SEC.PERSONALES_SMS},
        });
        window.group("?GROUP12");
        at.skip().beside(1);
        at.field({"?PROMPT:USUARIO_SMS", "?SEC:USUARIO_SMS", "Usuario SMS:", "@s20", SEC.USUARIO_SMS});
        at.field({"?PROMPT:CLAVE_SMS", "?SEC:CLAVE_SMS", "Clave SMS:", "@s20", SEC.CLAVE_SMS}).password();
        at.arrange();
        window.end();
        window.end();
    }

    // The tab of medical services.
    void medicalTab() {
        auto& SEC = data::record(SecUsuML);
        window.tab("?TAB13", "Servicios Medicos");
        ui::Columns at(window, Left, Top - 8, fitted(), Row, 14);
        at.checks({
            {"?SEC:SERCITAS", "¿Acceso a control de citas?", SEC.SERCITAS},
            {"?SEC:SERHISTORIAS", "¿Acceso a historias medicas?", SEC.SERHISTORIAS},
        });
        at.arrange();
        window.end();
    }

public:
    int Init() override {
        procedureName("Usuarios_Frm");
        if (int rc = ui::FormManager::Init()) return rc;
        history({"?SEC:CODUSER", "?SEC:DESCRIP", "?SEC:ACCPRE", "?SEC:VALNIVEL1", "?SEC:VALNIVEL2",
                 "?SEC:VALNIVEL3", "?SEC:ZOMMRPTDEFAULT"});
        tables_.openEach({{DepartML.label}, {Grupos.label}, {Lineas.label}, {SecUsuML.label}, {Almacen.label},
                          {Zonas.label}, {KyNomSec.label}, {JDCONUSU.label}});
        tables_.openAccess(Vendedores);
        tables_.openAccess(ProCliML);
        titles("Incluyendo Datos del Usuario", "Modificando Datos del Usuario", "Borrando Datos del Usuario",
               "Ver registro");
        okControl("?OK");
        cancelControl("?CANCEL");
        Open();
        highlight_.InitAdministrativo();
        onOpen([this] { opened(); });
        rules();
        auto& SEC = data::record(SecUsuML);
        lookup("?SEC:VALNIVEL1", "?CALLLOOKUP", "SELECDEPARTAMENTOS", DepartML, "KEYDEP01", SEC.VALNIVEL1,
               data::record(DepartML).CODIGO);
        lookup("?SEC:VALNIVEL2", "?CALLLOOKUP:2", "SELECGRUPOS", Grupos, "KEYGRU01", SEC.VALNIVEL2,
               data::record(Grupos).GRUPOINV);
        lookup("?SEC:VALNIVEL3", "?CALLLOOKUP:3", "SELECLINEAS", Lineas, "KEYLIN01", SEC.VALNIVEL3,
               data::record(Lineas).LINEAINV);
        lookup("?SEC:CLIRAPCODZONA", "?CALLLOOKUP:4", "ZONAS_BRW", Zonas, "KEYZON01", SEC.CLIRAPCODZONA,
               data::record(Zonas).CODZON);
        defaults();
        return Level::Benign;
    }

    void PrimeUpdate() override {
        ui::FormManager::PrimeUpdate();
        if (request() == InsertRecord) {
            auto& SEC = data::record(SecUsuML);
            SEC.ACCTWIND = 1;
            SEC.ZOMMRPTDEFAULT = common::UserReportZoom;
        }
    }

    // Just before the row is written: the new password and answer become their hashes (a blank
    // one keeps the stored value; the password date and deferrals are left as they are). Once it
    // is written, a user saving his own record gets his new rights at once; a refused write leaves
    // the session as it was. A delete that would leave nobody to sign in is refused.
    int TakeCompleted() override {
        auto& SEC = data::record(SecUsuML);
        if (request() == DeleteRecord) {
            const std::string refusal = common::userDeletionRefusal(SEC.CODUSER.str(), common::GLO.CODUSER.str());
            if (!refusal.empty()) return refused(refusal);
        }
        // the last user who may maintain users keeps the right (unticked by hand or by the rules of
        // "only invoicing", the configurator or file maintenance): nobody else could give it back
        if (request() == ChangeRecord) {
            const std::string refusal = common::userRightRefusal(SEC.CODUSER.str(), SEC.ACCEUSU == 1);
            if (!refusal.empty()) return refused(refusal);
        }
        const bool saves = request() == InsertRecord || request() == ChangeRecord;
        if (saves) {
            if (!nuevaClave_.empty()) SEC.CLAVE = common::hashPassword(nuevaClave_.str());
            if (!nuevaRespuesta_.empty()) SEC.ACCRES = common::hashPassword(nuevaRespuesta_.str());
        }
        const int level = ui::FormManager::TakeCompleted();
        // the same refusals when another station's save took the others' right meanwhile
        if (file_.tookLastMaintainer())
            return refused(request() == DeleteRecord ? common::LastMaintainerDeleted : common::LastMaintainerLosesRight);
        if (saves && response() == RequestCompleted && !common::GLO.CODUSER.empty() &&
            common::GLO.CODUSER.str() == SEC.CODUSER.str())
            CargaAccesosUsuario();
        return level;
    }

    int Kill() override {
        ui::clearAliases();
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    void opened() {
        auto& SEC = data::record(SecUsuML);
        common::completeUserRow(SEC);
        if (SEC.ACTVENDEDOR != 1) SEC.INDICARVENDEDOR = 0;
        visibility();
        show({"?TAB12"}, common::DCT.ACT_MSN == 1);  // text messages, when the company sends them
        if (request() == ChangeRecord) {
            // the stored record is made consistent before it is shown
            soloFac();
            accEcon();
            accArc();
            accCxc();
            accCxp();
            window.control("?SEC:CODUSER").readOnly();
            select("?SEC:DESCRIP");  // what the user types goes to the name, not to the code
            visibility();  // as every box accepted later shows them
        }
        display();
    }

    // Dependent controls shown with the box that governs them, as the form opens and after every
    // box accepted alike, so that no tab comes or goes when another box is ticked; hidden ones
    // keep their values.
    void visibility() {
        const auto& SEC = data::record(SecUsuML);
        show({"?PROMPT:DIASVENCE", "?SEC:DIASVENCE", "?STRING:DIAS"}, SEC.VENCE == 1);
        show({"?TAB8", "?GROUP8"}, SEC.ACCCXC == 1);
        show({"?TAB9", "?GROUP9"}, SEC.ACCCXP == 1);
        show({"?SEC:ACTPOS800600"}, SEC.FACTIPPOS == 1);
        show({"?TAB7"}, SEC.ACCAJU == 1);
        show({"?TAB10"}, SEC.ACCFAC == 1);
        show({"?TAB4"}, SEC.ACCCOM == 1);
        // invoicing options: with sales and invoicing, or for a user who only invoices
        show({"?TAB3", "?TAB6"}, (SEC.ACCFAC == 1 && SEC.FACFACTURACION == 1) || SEC.SOLOFAC == 1);
        show({"?PROMPT:VALDIASVENC", "?SEC:VALDIASVENC"}, SEC.ACTCREDITO == 1);
        show({"?SEC:ALLPVP"}, SEC.CAMBIARPRECIO == 1);
        show({"?PROMPT:NOMBRECAMPOSINO", "?SEC:NOMBRECAMPOSINO", "?PROMPT:NOMBRECAMPO1", "?SEC:NOMBRECAMPO1",
              "?PROMPT:NOMBRECAMPO2", "?SEC:NOMBRECAMPO2"},
             SEC.ACTIVARTELEFONOS == 1);
        show({"?SEC:CARGACLIRAP"}, SEC.CREACLIENTE == 1);
        show({"?SEC:PVPCARGACLIRAP", "?PROMPT:PORMAXDESPAR", "?SEC:PORMAXDESPAR", "?PROMPT:PORMAXDESGLO",
              "?SEC:PORMAXDESGLO"},
             SEC.CARGACLIRAP == 1);
        show({"?SEC:ELIMINACAJA", "?SEC:GENERADEP", "?SEC:ACTMOVCAJA", "?SEC:ACTMOVCAJAFAC"}, SEC.ACCCAJA == 1);
        show({"?GROUP12", "?PROMPT:USUARIO_SMS", "?SEC:USUARIO_SMS", "?PROMPT:CLAVE_SMS", "?SEC:CLAVE_SMS"},
             SEC.PERSONALES_SMS == 1);
        // a default value is asked for only when the user cannot choose at the sale
        show({"?SEC:VALCLIENTE"}, SEC.ACTCLIENTE != 1);
        show({"?SEC:VALVENDEDOR"}, SEC.ACTVENDEDOR != 1);
        show({"?SEC:INDICARVENDEDOR"}, SEC.ACTVENDEDOR == 1);
        show({"?SEC:VALDEPOSITO"}, SEC.ACTDEPOSITO != 1);
        show({"?SEC:VALPRECIO"}, SEC.ACTPRECIO != 1);
        show({"?SEC:VALDEPOSITOCOM"}, SEC.ACTDEPOSITOCOM != 1);
    }

    void show(std::initializer_list<const char*> controls, bool on) {
        for (const char* c : controls) on ? unhide(c) : hide(c);
    }

    // Without file maintenance the user has no configurator, users, formats or inventory options.
    void accArc() {
        auto& SEC = data::record(SecUsuML);
        if (SEC.ACCARC != 0) return;
        SEC.MODIFEXIS = 0, SEC.MODIFCOSTOS = 0, SEC.MODIFPRECIOS = 0, SEC.ACCEUSU = 0;
        SEC.ACCEFOR = 0, SEC.ACCECON = 0, SEC.PRODEL = 0;
        SEC.VALNIVEL1 = "", SEC.VALNIVEL2 = "", SEC.VALNIVEL3 = "";
    }

    // Without receivables the user has none of their operations nor a default collector.
    void accCxc() {
        auto& SEC = data::record(SecUsuML);
        if (SEC.ACCCXC != 0) return;
        SEC.ACTFACCXC = 0, SEC.ACTNDCXC = 0, SEC.ACTNCCXC = 0, SEC.ACTADECXC = 0, SEC.ACTPAGCXC = 0;
        SEC.ACTGIRCXC = 0, SEC.ACTIMPCXC = 0;
        SEC.VALCOBRADOR = "";
    }

    // Without payables the user has none of their operations.
    void accCxp() {
        auto& SEC = data::record(SecUsuML);
        if (SEC.ACCCXP != 0) return;
        SEC.ACTFACCXP = 0, SEC.ACTNDCXP = 0, SEC.ACTNCCXP = 0, SEC.ACTADECXP = 0, SEC.ACTPAGCXP = 0;
        SEC.ACTGIRCXP = 0, SEC.ACTIMPCXP = 0;
    }

    // Without sales returns the user has no returns without invoice nor of more than was sold.
    void actDevVentas() {
        auto& SEC = data::record(SecUsuML);
        if (SEC.ACTDEVVENTAS != 0) return;
        SEC.DEVVENSINFAC = 0, SEC.DEVVENMAS = 0;
    }

    // Without the configurator the user maintains neither users nor formats.
    void accEcon() {
        auto& SEC = data::record(SecUsuML);
        if (SEC.ACCECON != 0) return;
        SEC.ACCEUSU = 0, SEC.ACCEFOR = 0;
    }

    // Only invoicing: the user keeps invoicing and loses every other module.
    void soloFac() {
        auto& SEC = data::record(SecUsuML);
        static const char* const modules[] = {
            "?SEC:ACCEUSU", "?SEC:ACCECON", "?SEC:ACCEFOR", "?SEC:ACCECIE", "?SEC:ACCARC", "?SEC:ACCFAC",
            "?SEC:ACCCXC", "?SEC:ACCCOM", "?SEC:ACCCXP", "?SEC:ACCBANCOS", "?SEC:ACCAJU", "?SEC:MODIFPRECIOS",
            "?SEC:MODIFCOSTOS", "?SEC:MODIFEXIS", "?SEC:PRODEL", "?SEC:ACCREPORTES", "?SEC:ACCCONSULTAS",
            "?SEC:ACCCONSOLIDAR",
            "?PROMPT:VALNIVEL1", "?SEC:VALNIVEL1", "?PROMPT:VALNIVEL2", "?SEC:VALNIVEL2", "?PROMPT:VALNIVEL3",
            "?SEC:VALNIVEL3", "?PROMPT:ZOOM", "?SEC:ZOMMRPTDEFAULT"};
        const bool only = SEC.SOLOFAC == 1;
        for (const char* c : modules) only ? hide(c) : unhide(c);
        soloFacTabs();
        if (!only) return;
        SEC.ACCEUSU = 0, SEC.ACCECON = 0, SEC.ACCEFOR = 0, SEC.ACCECIE = 0, SEC.ACCARC = 0, SEC.ACCFAC = 0;
        SEC.ACCCXC = 0, SEC.ACCCOM = 0, SEC.ACCCXP = 0, SEC.ACCBAN = 0, SEC.ACCBANCOS = 0, SEC.ACCAJU = 0;
        SEC.MODIFPRECIOS = 0, SEC.MODIFCOSTOS = 0, SEC.MODIFEXIS = 0, SEC.PRODEL = 0, SEC.ACCTWIND = 0;
        SEC.ACTDEVCOMPRAS = 0, SEC.ACCREPORTES = 0, SEC.ACCCONSULTAS = 0, SEC.ACCCONSOLIDAR = 0;
        SEC.AGREGARBAN = 0, SEC.MODIFICARBAN = 0, SEC.ELIMINARBAN = 0, SEC.ANULARBAN = 0;
        SEC.DEVCOMSINFAC = 0, SEC.ACTDEVVENTAS = 0, SEC.DEVVENSINFAC = 0;
        // the receivables and payables flags, except the advances (ACTADECXC, ACTADECXP)
        SEC.ACTFACCXC = 0, SEC.ACTNDCXC = 0, SEC.ACTNCCXC = 0, SEC.ACTPAGCXC = 0, SEC.ACTGIRCXC = 0;
        SEC.ACTIMPCXC = 0;
        SEC.ACTFACCXP = 0, SEC.ACTNDCXP = 0, SEC.ACTNCCXP = 0, SEC.ACTPAGCXP = 0, SEC.ACTGIRCXP = 0;
        SEC.ACTIMPCXP = 0;
        SEC.VALNIVEL1 = "", SEC.VALNIVEL2 = "", SEC.VALNIVEL3 = "", SEC.VALDEPOSITOCOM = "";
        SEC.ACTDEPOSITOCOM = 1;
        SEC.FACFACTURACION = 1;
    }

    // The tabs of banks and cash and of text messages go with "only invoicing" and come back
    // without it; the quick customer load stays. The tabs that a box of their own grants follow
    // that box alone (visibility), and "only invoicing" clears those boxes.
    void soloFacTabs() {
        const bool only = data::record(SecUsuML).SOLOFAC == 1;
        show({"?TAB5", "?TAB12"}, !only);
        show({"?TAB11"}, true);
    }

    // Without purchase returns the user has no returns without invoice nor of more than was bought.
    void actDevCompras() {
        auto& SEC = data::record(SecUsuML);
        if (SEC.ACTDEVCOMPRAS != 0) return;
        SEC.DEVCOMSINFAC = 0, SEC.DEVCOMMAS = 0;
    }

    void rules() {
        const auto& SEC = data::record(SecUsuML);
        // a box accepted: its dependency rule, then the visibility of what it governs
        auto rule = [this](const char* box, void (UsuariosForm::*r)()) {
            onAccepted(box, [this, r] {
                if (r) (this->*r)();
                visibility();
                display();
            });
        };
        rule("?SEC:ACCARC", &UsuariosForm::accArc);
        rule("?SEC:ACCECON", &UsuariosForm::accEcon);
        rule("?SEC:SOLOFAC", &UsuariosForm::soloFac);
        rule("?SEC:ACTDEVCOMPRAS", &UsuariosForm::actDevCompras);
        rule("?SEC:ACCCXC", &UsuariosForm::accCxc);
        rule("?SEC:ACTDEVVENTAS", &UsuariosForm::actDevVentas);
        rule("?SEC:ACCCXP", &UsuariosForm::accCxp);
        for (const char* box : {"?SEC:VENCE", "?SEC:FACTIPPOS", "?SEC:CAMBIARPRECIO", "?SEC:ACCFAC",
                                "?SEC:FACFACTURACION", "?SEC:ACCAJU", "?SEC:ACCCOM", "?SEC:ACTCREDITO",
                                "?SEC:ACTIVARTELEFONOS", "?SEC:CREACLIENTE", "?SEC:CARGACLIRAP", "?SEC:ACCCAJA",
                                "?SEC:PERSONALES_SMS", "?SEC:ACTCLIENTE", "?SEC:ACTVENDEDOR", "?SEC:ACTDEPOSITO",
                                "?SEC:ACTPRECIO", "?SEC:ACTDEPOSITOCOM"})
            rule(box, nullptr);

        // the header is filled in order: code, name, password, question, answer
        header_.install();
        onSelected("?SEC:ACCRES", [this, &SEC] {
            if (SEC.ACCPRE.empty()) refuse("No ha indicado la pregunta secreta.", "?SEC:ACCPRE");
        });
        // a user the payroll program knows keeps a password it can hold: the portal hands it over
        onAccepted("?SEC:CLAVE", [this, &SEC] {
            if (request() == ChangeRecord && common::tooLongForPayroll(nuevaClave_.str()) &&
                common::mirrorRows(SEC.CODUSER.str()).payroll)
                refuse(common::PayrollPasswordTooLong, "?SEC:CLAVE");
        });
        onAccepted("?SEC:ACCRES", [this, &SEC] {
            const bool keep = !SEC.ACCRES.empty() && request() != InsertRecord;
            if (nuevaRespuesta_.empty() && !keep)
                refuse("No ha indicado la respuesta a la pregunta secreta.", "?SEC:ACCRES");
        });
    }

    // A default level code: one typed that is not in its catalogue opens the catalogue's list,
    // the button (or F2 in the field) opens it from the code typed; a choice writes the chosen
    // code into the field, giving up sends the focus back to it.
    template <typename Table, typename Field, typename Code>
    void lookup(const char* field, const char* button, const char* list, const Table& table, const char* key,
                Field& value, Code& code) {
        auto choose = [this, field, list, &value, &code](bool backOnGiveUp) {
            core::GLOBALREQUEST = core::SelectRecord;
            services::call(list);
            if (core::GLOBALRESPONSE == core::RequestCompleted) value = code.str();
            else if (backOnGiveUp) select(field);
            display();
        };
        onAccepted(field, [&table, key, &value, &code, choose] {
            if (value.empty()) return;
            data::file(table).clear();
            code = value.str();
            if (data::Access(table).FetchQuiet(key) != Level::Benign) choose(true);
        });
        onAccepted(button, [this, &table, &value, &code, choose] {
            update();
            data::file(table).clear();
            code = value.str();
            choose(false);
        });
        onKey(field, ui::F2Key, [this, button] { post(ui::EVENT::Accepted, button); });
    }

    // A default code the user cannot change at the sale must be in its catalogue; a code that is
    // not is reported with the reading error and the focus goes back to it, keeping what was typed.
    void defaults() {
        const auto& SEC = data::record(SecUsuML);
        auto check = [this](const char* field, const char* what, auto fetch) {
            onAccepted(field, [this, field, what, fetch] {
                const int code = fetch();
                if (code < 0) return;  // nothing to check
                if (code == 0) return;
                ui::error(std::string("Leyendo ") + what + " . Error :" + core::errorText(code));
                select(field);
            });
        };
        // the error of a failed read, a record not found when the driver gives none
        auto read = [](auto& table, const char* key) {
            if (data::Access(table).FetchQuiet(key) == Level::Benign) return 0;
            const int code = data::file(table).errorCode();
            return code == 0 ? int(core::NoRecErr) : code;
        };
        check("?SEC:VALCLIENTE", "cliente", [&SEC, read] {
            if (SEC.ACTCLIENTE != 0) return -1;
            data::file(ProCliML).clear();
            data::record(ProCliML).TIPREG = 1;
            data::record(ProCliML).CODIGO = SEC.VALCLIENTE.str();
            return read(ProCliML, "KEYPRO01");
        });
        check("?SEC:VALVENDEDOR", "vendedor", [&SEC, read] {
            if (SEC.ACTVENDEDOR != 0) return -1;
            data::file(Vendedores).clear();
            data::record(Vendedores).CODVEN = SEC.VALVENDEDOR.str();
            return read(Vendedores, "KEYVEN01");
        });
        check("?SEC:VALDEPOSITO", "deposito", [&SEC, read] {
            if (SEC.ACTDEPOSITO != 0) return -1;
            data::file(Almacen).clear();
            data::record(Almacen).CODIGO = SEC.VALDEPOSITO.str();
            return read(Almacen, "KEYALM01");
        });
        check("?SEC:VALDEPOSITOCOM", "deposito", [&SEC, read] {
            if (SEC.ACTDEPOSITOCOM != 0) return -1;
            data::file(Almacen).clear();
            data::record(Almacen).CODIGO = SEC.VALDEPOSITOCOM.str();
            return read(Almacen, "KEYALM01");
        });
        check("?SEC:VALCOBRADOR", "cobrador", [&SEC, read] {
            if (SEC.VALCOBRADOR.empty()) return -1;
            data::file(Vendedores).clear();
            data::record(Vendedores).CODVEN = SEC.VALCOBRADOR.str();
            return read(Vendedores, "KEYVEN01");
        });
    }

    void refuse(const std::string& text, const char* focus) { common::refuse(*this, text, focus); }

    // A delete refused leaves the form; a change refused stays, on the right to maintain users.
    int refused(const std::string& refusal) {
        ui::warning(refusal);
        if (request() == DeleteRecord) {
            closeWith(RequestCancelled);
            return Level::Benign;
        }
        if (window.isUsable("?SEC:ACCEUSU")) select("?SEC:ACCEUSU");
        return Level::Notify;
    }

    data::CStr<11> nuevaClave_;
    UsuariosFile file_{nuevaClave_};
    common::FocusHighlightClass highlight_;
    data::CStr<61> nuevaRespuesta_;
    common::UserHeader header_{*this, nuevaClave_};
    data::OpenTables tables_;
};

}  // namespace

void Usuarios_Frm() {
    UsuariosForm w;
    w.Run();
}

}  // namespace calvento
