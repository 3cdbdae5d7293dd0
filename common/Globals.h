// The suite's program-wide globals, GLO: and DCT:, declared once for every program: the signed-in
// user and process date, the program folder, the wait window's lines, the workstation's settings,
// the user's rights as the session copies them and the company values the frame copies at start.
// One set per program (not per thread); windows edit them in place.
//
// Types follow the business widths: a CSTRING(n) global is a data::CStr<n> (n - 1 characters), a
// STRING(n) global a data::CStr<n + 1> (n characters), BYTE std::uint8_t, SHORT std::int16_t,
// LONG std::int32_t, DECIMAL core::Decimal. Text is assigned as UTF-8 and kept in Windows-1252, cut
// to the width, as the legacy globals were. Fields may be added (never removed or retyped): the
// portal and the other programs share this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/data/FieldTypes.h"

namespace common {

template <unsigned N>
using CStr = data::CStr<N>;
using Byte = std::uint8_t;
using Short = std::int16_t;
using Long = std::int32_t;
using Decimal = core::Decimal;

// One row of the workstation's formats queue DCT:COLAFORMATOS: a document format file (relative
// to the reports folder) with the printer chosen for it at this workstation.
struct ColaFormatosRow {
    std::string FORMATO;    // COL:FORMATO, at most 80 characters, never empty after a build
    std::string IMPRESORA;  // COL:IMPRESORA
    std::string PUERTO;     // COL:PUERTO
    std::string COPIAS;     // COL:COPIAS
    std::string PAPEL;      // COL:PAPEL
    bool operator==(const ColaFormatosRow&) const = default;
};

struct Glo {
    // --- program and session
    // The program folder; set only by LeeIniEstacion. Wider than the legacy 124 characters (which
    // held a short 8.3 form): a full folder path cut to that width would name another file.
    CStr<1024> RUTAPROG;
    CStr<20> CODUSER;         // the signed-in user's code
    CStr<20> CLAVE;           // the portal's signed-in user's password as typed at sign-in
    Long MAINTHREADNO = 0;    // the frame's thread number
    Byte ENTER = 0;           // 1: Enter moves to the next control
    CStr<81> MENSAJE, MENSAJE2, MENSAJE3;              // the wait window's lines ($WINDOW_MEN)
    CStr<81> MENSAJEPRO, MENSAJE2PRO, MENSAJE3PRO;     // the second wait window's lines ($WINDOW_PRO)
    // --- what the menu hands the module windows before a call
    Long MOVIMIENTO = 0;  // the document kind the window works on
    Long TIPSALIDA = 0;
    Long TIPCOMPRA = 0;
    Byte TIPREG = 0;      // 1 customers and sales, 0 suppliers and purchases
    // --- the date range of the informative-declaration dialog (day numbers), kept for the run
    Long FECHADESDE = 0, FECHAHASTA = 0;

    // --- workstation settings (section "Sistemas" of Telmaris.ini)
    CStr<125> RUTADATOS, RUTACOLOMBIA, RUTAREPORTES;
    Byte IMPFISCAL = 0, GAVETA = 0, COPIAS = 0, VISOR = 0, TERMICAFISCAL = 0, CHEQUEFACTURA = 0;
    CStr<21> PUERTOFISCAL, PUERTOGAVETA, PUERTOVISOR;
    CStr<6> IVAFISCAL;
    Byte IMPELECTRONICA = 0;  // key Activa of "Factura Electronica"
    Byte MODOPRUEBA = 0;      // key ModoPrueba of "Factura Electronica"
    // the electronic-invoicing service's company tokens and address (production or test section)
    CStr<61> TOKENEMPRESA, TOKENPASSWORD;
    CStr<121> URL;

    // --- company values copied by the frame from ParameML row 1
    CStr<9> IDIMPUESTO;
    CStr<11> MONEDA;
    Byte IMPVENTAS = 0, IMPCOMPRAS = 0;
    Decimal IMPPOR;
    CStr<1000> FPRECIO1, FPRECIO2, FPRECIO3;
    Byte ACTPRECIO1 = 0, ACTPRECIO2 = 0, ACTPRECIO3 = 0;
    Byte CODPROAU = 0;
    CStr<9> IDFISCAL, IDFISCAL2;
    Byte REDONDEO = 0;
    Long FECCIERRE = 0;
    Long FECPRODES = 0, FECPROHAS = 0;  // the open period after the last closed month
    CStr<21> TITPRECIO1, TITPRECIO2, TITPRECIO3;
    Long DIASVEN = 0;  // the company's days, whole (a byte would keep 109 of 365)
    Byte USACAMPOSADD = 0;
    CStr<16> NOMCAMPOTEXT1, NOMCAMPOTEXT2, NOMCAMPOTEXT3, NOMCAMPOTEXT4, NOMCAMPOTEXT5, NOMCAMPOTEXT6;
    CStr<16> NOMCAMPOFEC1, NOMCAMPOFEC2, NOMCAMPONUM1, NOMCAMPONUM2;
    Byte VERCAMPOADTXT2 = 0, VERCAMPOADTXT3 = 0, VERCAMPOADTXT4 = 0, VERCAMPOADTXT5 = 0, VERCAMPOADTXT6 = 0;
    Byte VERCAMPOADFEC1 = 0, VERCAMPOADFEC2 = 0, VERCAMPOADNUM1 = 0, VERCAMPOADNUM2 = 0;
    CStr<26> NOMBRETABLAADIC;
    Long LONOBS01 = 0, LONOBS02 = 0, LONOBS03 = 0, LONOBS04 = 0, LONOBS05 = 0;
    Long LONOBS06 = 0, LONOBS07 = 0, LONOBS08 = 0, LONOBS09 = 0, LONOBS10 = 0;

    // --- the user's rights and preferences (CargaAccesosUsuario, AplicaAccesos)
    Byte OBSERVACION = 0;
    Byte ESTADISENINFOPROD = 0, CLIRAPPERCRED = 0;
    Decimal CLIRAPMTOCRED;
    Long CLIRAPDIASCRED = 0;
    CStr<5> CLIRAPCODZONA;
    CStr<26> CLIRAPTIPOCLIEN;
    Byte ESTADISENINFOPRODCOMP = 0, USALECTORACODIGO = 0, USALECTORACODIGOCOMP = 0;
    Byte ADVERTIRVENTAFACVENCIDAS = 0, PERMITEFACCONVENCIDAS = 0, USAOBSERVACOMPRAS = 0;
    Long DEFAULTZOOM = 0;
};

struct Dct {
    Dct();  // the version is the build's (BuildInfo.h); everything else blank and zero

    // --- session
    Long FECHAPROCESO = 0;  // the process date (day number)
    Byte LANGUAGE = 0;      // 0 Spanish, 1 English
    CStr<7> PAISINSTALACION;  // the installation country's dialling prefix ("58"), key "pais"
    Long NUMERO = 0;        // a random number from 1 to 10 drawn when the frame opens
    Byte COMPRAVENTA = 0;   // handed to the return windows
    CStr<21> VERSION, VERSIONBETA;  // the suite's version; a suffix such as " beta" (blank)
    CStr<41> TOKENVIREOINSPECTOR;  // the notification session's token; "0" when none
    Byte VERCIERREDIARIO = 0, CAMBIAFECCIERRED = 0;

    // --- the shared database's six settings (section "Sistemas") and the connection string the
    // SQL tables use (DCT:OWNER). Kept whole as read: a credential cut short would connect to
    // something else, or not at all; the portal's credentials window takes at most 100, 50, 20,
    // 20, 40 and 5 characters.
    std::string SERVER_MYSQL, DATABASE_MYSQL, USER_MYSQL, PASSWORD_MYSQL, DRIVER_MYSQL, PORT_MYSQL;
    std::string OWNER;

    // --- electronic invoicing (sections "Factura Electronica" and "Factura Electronica demo"),
    // as its settings window last saved or the invoicing code loaded them
    Short SQLSERVERCR = 0;  // 1: database mode exchanges the documents through a separate SQL Server
    CStr<101> SERVERCR;
    CStr<51> DATABASECR;
    CStr<21> USERCR, PASSWORDCR;
    CStr<41> DRIVERCR;
    CStr<6> PORTCR;
    // the connection string of database mode (the ODBC form, never cut short) and its three tables
    std::string OWNERCR;
    CStr<125> LINEACR, ENCABEZADOCR, OTROS_CARGOSCR;
    // service mode: user, password and e-mail, and the number ranges of invoices, sales credit
    // notes (_NC) and sales debit notes (_ND) with the last number used
    CStr<21> USUARIOFACTELECT, CLAVEFACTELECT;
    CStr<121> CORREOFACTELECT;
    CStr<9> PREFIJOFACTELECT, PREFIJOFACTELECT_NC, PREFIJOFACTELECT_ND;
    Long DESDEFACTELECT = 0, HASTAFACTELECT = 0, ULTIMAFACTURAELECTRONICA = 0;
    Long DESDEFACTELECT_NC = 0, HASTAFACTELECT_NC = 0, ULTIMAFACTURAELECTRONICA_NC = 0;
    Long DESDEFACTELECT_ND = 0, HASTAFACTELECT_ND = 0, ULTIMAFACTURAELECTRONICA_ND = 0;

    // --- workstation settings (section "Sistemas" of Telmaris.ini)
    Byte SERVTO = 0;
    CStr<7> ESTACION;
    CStr<4> SUCURSAL;
    CStr<11> STRINGAVETA;
    CStr<40> MSGVISORL1, MSGVISORL2;
    Byte VISORCOMAPUNTO = 0;
    CStr<21> NROAUTORIZA;
    Long FECHAAUTORIZA = 0;
    CStr<21> NROPTOEMISION;
    Byte USANE = 0;
    CStr<251> RPTCIERREDIARIO;
    CStr<16> AF1, AF2, AF3, AF4, AF5, AF6, AF7, AF8, AF9, AF10, AF11, AF12;
    Short CODENFACFIS = 0;
    Byte IGTF = 0;
    // the IGTF percentage as text; wide enough for the whole percentage ("10.5" stays "10.5")
    CStr<8> IGTFPORCENTAJE;
    Byte QUVANEPOS = 0;
    // the fiscal-printer configuration row (ConfigFiscal "1")
    Long NROCOLUMNAS = 0;
    Byte ESSERIAL = 0, PUERTOSERIAL = 0, BAUDIOS = 0, PARIDAD = 0, BITSPARADA = 0, BITSDATOS = 0;
    Byte BITSGAVETA = 0, MODELOIMPFISCAL = 0;

    // --- document formats and printers of the workstation: per document type its format file
    // and the printer's device, port, copies and paper, as the printer dialog reports them
    CStr<125> FACTURA, IMPFACTURA, IMPFACPUERTO, IMPFACCOPIA, IMPFACPAPEL;
    CStr<125> FACTURA2, IMPFACTURA2, IMPFACPUERTO2, IMPFACCOPIA2, IMPFACPAPEL2;
    CStr<125> AJUSTESINVENTARIO, IMPAJUSTESINVENTARIO, IMPAJUINVPUERTO, IMPAJUINVCOPIA, IMPAJUINVPAPEL;
    CStr<125> CARGOSALINVENTARIO, IMPCARGOSINVENTARIO, IMPCARINVPUERTO, IMPCARINVCOPIA, IMPCARINVPAPEL;
    CStr<125> COMPRA, IMPCOMPRA, IMPCOMPUERTO, IMPCOMCOPIA, IMPCOMPAPEL;
    CStr<125> DESCARGOSDELINVENTARIO, IMPDESCARGOSDELINVENTARIO, IMPDESPUERTO, IMPDESCOPIA, IMPDESPAPEL;
    CStr<125> DEVOLUCIONCOMPRA, IMPDEVOLUCIONCOMPRA, IMPDEVCOMPUERTO, IMPDEVCOMCOPIA, IMPDEVCOMPAPEL;
    CStr<125> DEVOLUCIONFACTURA, IMPDEVOLUCIONFACTURA, IMPDEVFACPUERTO, IMPDEVFACCOPIA, IMPDEVFACPAPEL;
    CStr<125> NOTAENTREGAPRECIOS, IMPNOTAENTREGAPRECIOS, IMPNOTENTPRPUERTO, IMPNOTENTPRCOPIA, IMPNOTENTPRPAPEL;
    CStr<125> NOTAENTREGA, IMPNOTAENTREGA, IMPNOTENTPUERTO, IMPNOTENTCOPIA, IMPNOTENTPAPEL;
    CStr<125> NOTAENTREGACOMPRA, IMPNOTAENTREGACOMPRA, IMPNOTENTCOMPUERTO, IMPNOTENTCOMCOPIA, IMPNOTENTCOMPAPEL;
    CStr<125> ORDENDECOMPRA, IMPORDENDECOMPRA, IMPORDCOMPUERTO, IMPORDCOMCOPIA, IMPORDCOMPAPEL;
    CStr<125> PEDIDOSDECLIENTE, IMPPEDIDOSDECLIENTE, IMPPEDCLIPUERTO, IMPPEDCLICOPIA, IMPPEDCLIPAPEL;
    CStr<125> PRESUPUESTO, IMPPRESUPUESTO, IMPPRESPUERTO, IMPPRESCOPIA, IMPPRESPAPEL;
    CStr<125> TRASLADOSENTREDEPOSITOS, IMPTRASLADOSENTREDEPOSITOS, IMPTRADEPPUERTO, IMPTRADEPCOPIA, IMPTRADEPPAPEL;
    CStr<125> EDOCUENTACXC, IMPEDOCUENTACXC, IMPEDOCXCPUERTO, IMPEDOCXCCOPIA, IMPEDOCXCPAPEL;
    CStr<125> EDOCUENTACXP, IMPEDOCUENTACXP, IMPEDOCXPPUERTO, IMPEDOCXPCOPIA, IMPEDOCXPPAPEL;
    CStr<125> GIROS, IMPGIROS, IMPGIROSPUERTO, IMPGIROSCOPIA, IMPGIROSPAPEL;
    CStr<125> NC, IMPNC, IMPNCPUERTO, IMPNCCOPIA, IMPNCPAPEL;
    CStr<125> ND, IMPND, IMPNDPUERTO, IMPNDCOPIA, IMPNDPAPEL;
    CStr<125> RECIBONC, IMPRECIBONC, IMPRECIBONCPUERTO, IMPRECIBONCCOPIA, IMPRECIBONCPAPEL;
    CStr<125> RECIBODECAJA, IMPRECIBODECAJA, IMPRECIBODECAJAPUERTO, IMPRECIBODECAJACOPIA, IMPRECIBODECAJAPAPEL;
    CStr<125> SOLICITUD, IMPSOLICITUD, IMPSOLICITUDPUERTO, IMPSOLICITUDCOPIA, IMPSOLICITUDPAPEL;
    CStr<125> IMPCHEQUECOBRO, IMPCHEQUECOBROPUERTO, IMPCHEQUECOBROCOPIA, IMPCHEQUECOBROPAPEL;
    CStr<125> IMPCHEQUEPAGO, IMPCHEQUEPAGOPUERTO, IMPCHEQUEPAGOCOPIA, IMPCHEQUEPAGOPAPEL;
    CStr<125> DEVOLUCIONNEVENTAS, IMPDEVOLUCIONNEVENTAS, IMPDEVOLUCIONNEVENTASPUERTO,
        IMPDEVOLUCIONNEVENTASCOPIA, IMPDEVOLUCIONNEVENTASPAPEL;
    CStr<125> DEVOLUCIONNECOMPRAS, IMPDEVOLUCIONNECOMPRAS, IMPDEVOLUCIONNECOMPRASPUERTO,
        IMPDEVOLUCIONNECOMPRASCOPIA, IMPDEVOLUCIONNECOMPRASPAPEL;
    CStr<125> NDCXP, IMPNDCXP, IMPNDCXPPUERTO, IMPNDCXPCOPIA, IMPNDCXPPAPEL;
    CStr<125> NEFAC, IMPNEFAC, IMPNEFACPUERTO, IMPNEFACCOPIA, IMPNEFACPAPEL;
    CStr<125> COMBANDP, IMPCOMBANDP, IMPCOMBANDPPUERTO, IMPCOMBANDPCOPIA, IMPCOMBANDPPAPEL;
    CStr<125> COMBANND, IMPCOMBANND, IMPCOMBANNDPUERTO, IMPCOMBANNDCOPIA, IMPCOMBANNDPAPEL;
    CStr<125> COMBANNC, IMPCOMBANNC, IMPCOMBANNCPUERTO, IMPCOMBANNCCOPIA, IMPCOMBANNCPAPEL;
    CStr<125> RETFUENTECOM, IMPRETFUENTECOM, IMPRETFUENTECOMPUERTO, IMPRETFUENTECOMCOPIA, IMPRETFUENTECOMPAPEL;
    CStr<125> FACTURAESPERA, IMPFACTURAESPERA, IMPFACTURAESPERAPUERTO, IMPFACTURAESPERACOPIA,
        IMPFACTURAESPERAPAPEL;
    CStr<125> FORMATOPRGPAGOS, FORMATOPRGPAGOSIMPRESORA, FORMATOPRGPAGOSPUERTO, FORMATOPRGPAGOSCOPIA,
        FORMATOPRGPAGOSPAPEL;
    CStr<125> FORMATOPRGCOBROS, FORMATOPRGCOBROSIMPRESORA, FORMATOPRGCOBROSPUERTO, FORMATOPRGCOBROSCOPIA,
        FORMATOPRGCOBROSPAPEL;
    CStr<125> FORMATORETIMP, FORMATORETIMPIMPRESORA, FORMATORETIMPPUERTO, FORMATORETIMPCOPIA,
        FORMATORETIMPPAPEL;
    // The formats queue: one row per document format of the workstation, sorted by FORMATO.
    std::vector<ColaFormatosRow> COLAFORMATOS;

    // --- company values copied by the frame from ParameML row 1
    Byte ACTIVARIVAREDUCIDO = 0;
    Decimal BASEREDUCEIVA, BASEREDUCEIVA2;
    Byte USACONTABILIDAD = 0;
    Byte CAT1 = 0, CAT2 = 0, CAT3 = 0, CAT4 = 0, CAT5 = 0;
    CStr<21> NOMCAT1, NOMCAT2, NOMCAT3, NOMCAT4, NOMCAT5;
    CStr<16> SIGNOMONEDA;   // the currency label shown on the message line
    Decimal FACTORCAMBIO;   // exchange factor, 2 places; 1 at the frame's start
    Byte CONESPECIAL = 0;
    Byte CONTRIFORMAL = 0;  // a formal taxpayer
    Decimal PORRETIMP, PORRETIMPCLI;
    CStr<9> IDIMPUESTO2, IDIMPUESTO3;
    Decimal IMPPOR2, IMPPOR3;
    Byte ACTIMP2 = 0, ACTIMP3 = 0;
    Byte NROAUTOSER = 0;
    Byte ACT_MSN = 0, MSN_VENTAS_MENOS_COSTO = 0, MSN_VENTAS_MENOS_MINIMO = 0, MSN_CHE_MONTO_MAX = 0;
    Decimal MSN_CHE_MONTO;
    Byte MSN_RES_VENTAS = 0;
    CStr<5> PREFIJO_MOVIL1, PREFIJO_MOVIL2;
    CStr<11> NUMERO_MOVIL1, NUMERO_MOVIL2;
    CStr<33> USUARIO_SMS_EMP, CLAVE_SMS_EMP;
    Byte APLICAESTADPROD = 0;
    Long FEC_PER_INI = 0, FEC_PER_FIN = 0;
    Byte ACTIVARVIREOINSPECTOR = 0;
    CStr<101> HOSTNOTIFY;  // the notification server's host
    Long PUERTONOTIFY = 0; // and its port
    Byte FACXREGIMEN = 0;
    CStr<21> NOMREGIMEN1, NOMREGIMEN2;
    Byte RECONVERSION = 0;
    Decimal FACTORCONVERSION;
    CStr<20> NOMBREMONEDA;
    Byte PRECIOVENTAD = 0;
    CStr<2> MULTIPLICA_DIVIDE;
    CStr<20> NOMDETDIR1, NOMDETDIR2, NOMDETDIR3;
    Byte USAOPERACIONES = 0, OPERACOBLIGA = 0;
    CStr<8> MASKCANT;

    // --- the user's rights and working defaults (CargaAccesosUsuario copies them from SecUsuML)
    Byte ACTCLIENTE = 0;
    CStr<26> VALCLIENTE;
    Byte CREACLIENTE = 0, VERESTA = 0, VERPRODUCTO = 0, REIMPRIMEULT = 0, ACTVENDEDOR = 0;
    CStr<16> VALVENDEDOR;
    Byte ACTDEPOSITO = 0;
    CStr<16> VALDEPOSITO;
    Byte ACTPRECIO = 0, VALPRECIO = 0, ACTDESCTOPAR = 0, ACTAMPLIAR = 0, ACTEXISTENCIAS = 0;
    Byte ACTDESCTOGLOBAL = 0, ACTCREDITO = 0, VALDIASVENC = 0, ACTESPERA = 0, ACTFACEXI = 0;
    Byte ACTIMPFAC = 0, MODIFPRECIOS = 0, MODIFCOSTOS = 0, MODIFEXIS = 0, PRECIONE = 0;
    Byte ACTFACCXC = 0, ACTNDCXC = 0, ACTNCCXC = 0, ACTADECXC = 0, ACTPAGCXC = 0, ACTGIRCXC = 0;
    Byte ACTIMPCXC = 0;
    Byte ACTFACCXP = 0, ACTNDCXP = 0, ACTNCCXP = 0, ACTADECXP = 0, ACTPAGCXP = 0, ACTGIRCXP = 0;
    Byte ACTIMPCXP = 0;
    Byte DEVVENSINFAC = 0, DEVVENMAS = 0, DEVCOMSINFAC = 0, DEVCOMMAS = 0, GIRFAC = 0;
    Byte MUESTRATIPS = 0, ADVEXISTENCIAS = 0, MUESTRARESUMEN = 0, VERPRECIOSCONIVA = 0;
    Byte CAMBIARPRECIO = 0, CAMBIARDEPOSITO = 0, MAXMIN = 0, DETALLEINFO = 0, ACTDEPOSITOCOM = 0;
    CStr<16> VALDEPOSITOCOM;
    Byte AGREGARBAN = 0, MODIFICARBAN = 0, ELIMINARBAN = 0, ANULARBAN = 0, PREGUNTARTOTAL = 0;
    Byte BUSQUEDAS = 0, ACCTWIND = 0;
    CStr<16> VALCOBRADOR;
    Byte ACCCAJA = 0, ELIMINACAJA = 0, GENERADEP = 0;
    Byte FACPRE = 0, FACPED = 0, FACESP = 0, FACNE = 0, FACFAC = 0, FACINFO = 0, FACADD = 0;
    Byte FACPUT = 0, FACDEL = 0, PRODEL = 0, ACTIVARTELEFONOS = 0, CARGACLIRAP = 0;
    Byte PVPCARGACLIRAP = 0, USACAJA = 0;
    CStr<20> VALNIVEL1, VALNIVEL2, VALNIVEL3;
    Byte CANMAXITEM = 0;
    Decimal PORMAXDESPAR, PORMAXDESGLO;
    Byte MODIFDESCXC = 0, MODIFDESCXP = 0, INDICARVENDEDOR = 0, ACTMOVCAJA = 0, ACTMOVCAJAFAC = 0;
    Byte VENTAMENOS = 0, VENPORDET = 0, TRANINVTRASLADOS = 0, TRANINVCAR = 0, TRANINVDES = 0;
    Byte TRANINVCAMBIOPVP = 0, TRANINVIMPCARDES = 0, ACTPVPIVA = 0, VENTAMENOSPVP = 0;
    Byte ACCIONPRESUPUESTO = 0, MODIFFEC = 0, ALLPVP = 0, ACC_TOTALCORTO_FAC = 0, ACC_SMS = 0;
    Byte RAP_COMPRAS = 0, RAP_VENTAS = 0, AJU_VENTAS = 0;
    CStr<20> NOMBRECAMPOSINO, NOMBRECAMPO1, NOMBRECAMPO2;
    Byte ACTPVPIVACOM = 0, ACTPOS800600 = 0;
};

// The program's globals.
extern Glo GLO;
extern Dct DCT;

// Clears every global to blanks and zeros, as at program start (tests start each case from here).
void resetGlobals();

}  // namespace common
