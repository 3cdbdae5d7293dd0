// The default rows the frame writes into empty catalogues when it opens (and the two rows it
// ensures on every opening: the department "9999" and the own-company customer). Rows go directly
// into the table, without field rules and without a message when an insert fails.
#include <string>
#include <utility>
#include <vector>

#include "admin/catalogues/DefaultConcepts.h"
#include "admin/shell/MainFrame.h"
#include "common/Countries.h"
#include "common/Globals.h"
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Configuration.h"
#include "dictionary/FiscalCatalogues.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "dictionary/WorkTables.h"
#include "platform/data/Dictionary.h"

namespace calvento {

using common::DCT;

namespace {

// The table's file, opened for real (the frame has opened the table; its first use opens it).
template <typename Rec>
data::File& ready(const data::Table<Rec>& t) {
    data::Access(t).PrepareUse(data::UseTypeUses);
    return data::file(t);
}

// True when the table holds no record at all (one count per table).
template <typename Rec>
bool empty(const data::Table<Rec>& t) {
    return ready(t).records() == 0;
}

// The record buffer cleared, then each row filled and added; a failed add leaves the table as it
// was and shows nothing.
template <typename Rec, typename Fill>
void addRows(const data::Table<Rec>& t, int rows, Fill fill) {
    data::File& f = ready(t);
    f.clear();
    for (int i = 0; i < rows; ++i) {
        fill(data::record(t), i);
        f.add();
    }
}

const char* const OperationKinds[] = {"Directas", "Por Internet", "Por teléfono"};
const char* const WarehouseNames[] = {"Mostrador", "Almacen 01", "Almacen 02", "Almacen 03", "Almacen 04"};

}  // namespace

void Main_Administrativo::writeDefaultRows() {
    if (empty(TEMPULTDOCUMENTO))
        addRows(TEMPULTDOCUMENTO, 10, [](auto& ULT, int i) {
            ULT.TIPODOC = static_cast<std::uint8_t>(i + 1);
            ULT.CONTROL = "";
        });
    if (empty(Zonas))
        addRows(Zonas, 1, [](auto& ZON, int) {
            ZON.CODZON = "01";
            ZON.NOMBRE = "UNICA";
        });
    if (empty(TiposTar)) {
        static const std::vector<std::tuple<const char*, const char*, int>> cards = {
            {"01", "Visa", 0},          {"02", "Master Card", 0},    {"03", "American Express", 0},
            {"04", "Débito", 3},        {"05", "Depósito", 2},        {"06", "Transferencia", 2},
            {"07", "Cesta Ticket", 4},  {"08", "Vales Despenza", 4}, {"09", "Vales Restaurant", 4},
        };
        addRows(TiposTar, static_cast<int>(cards.size()), [](auto& TAR, int i) {
            TAR.CODTAR = std::get<0>(cards[i]);
            TAR.NOMBRE = std::get<1>(cards[i]);
            TAR.FUNCION = static_cast<std::uint8_t>(std::get<2>(cards[i]));
        });
    }
    if (empty(Operaciones)) {
        addRows(Operaciones, 3, [](auto& OPE, int i) { OPE.OPERACIONES = OperationKinds[i]; });
    }
    if (empty(Vendedores))
        addRows(Vendedores, 1, [](auto& VEN, int) {
            VEN.CODVEN = "01";
            VEN.NOMBRE = "Ventas Directas";
        });
    if (empty(DepartML))
        addRows(DepartML, 1, [](auto& DEP, int) {
            DEP.CODIGO = "01";
            DEP.NOMBRE = "Unico";
            DEP.CONTADOR = 0;
        });
    // On every opening: the department of internal supplies (an existing "9999" is refused quietly).
    addRows(DepartML, 1, [](auto& DEP, int) {
        DEP.CODIGO = "9999";
        DEP.NOMBRE = "Insumos internos";
        DEP.CONTADOR = 0;
    });
    if (empty(Grupos)) addRows(Grupos, 1, [](auto& GRU, int) { GRU.GRUPOINV = "Unico"; });
    if (empty(Lineas)) addRows(Lineas, 1, [](auto& LIN, int) { LIN.LINEAINV = "Unico"; });
    if (empty(Almacen)) {
        addRows(Almacen, 5, [](auto& ALM, int i) {
            ALM.CODIGO = "0" + std::to_string(i + 1);
            ALM.NOMBRE = WarehouseNames[i];
        });
    }
    if (empty(EntidadGeo1)) addRows(EntidadGeo1, 1, [](auto& ENG1, int) { ENG1.NOMBREEGEO1 = " SELECCIONE"; });
    if (empty(EntidadGeo2))
        addRows(EntidadGeo2, 1, [](auto& ENG2, int) {
            ENG2.NOMBREEGEO1 = " SELECCIONE";
            ENG2.NOMBREEGEO2 = " SELECCIONE";
        });
    if (empty(EntidadGeo3))
        addRows(EntidadGeo3, 1, [](auto& ENG3, int) {
            ENG3.NOMBREEGEO2 = " SELECCIONE";
            ENG3.NOMBREEGEO3 = " SELECCIONE";
        });
    if (empty(InventML))
        addRows(InventML, 1, [](auto& INV, int) {
            INV.CODPRO = "01";
            INV.CODIGO = "01";
            INV.DESCRIP1 = "?Modificable";
            INV.CANTEMPAQUE = 1;
            INV.GRUPOINV = "Unico";
            INV.UNIDAD = "UND";
        });
    {
        // The own-company customer "..........", named after the company, on every opening when it
        // is missing; an empty table also gets the walk-in customer "01".
        const std::string company = data::record(ParameML).NOMBRE.str();
        auto own = [&company](auto& PRO) {
            PRO.TIPREG = 1;
            PRO.CODIGO = "..........";
            PRO.NOMBRE = company;
            PRO.PRECIO = 0;
            PRO.CODVEN = "01";
            PRO.TIPOCLI = "Contribuyente";
            PRO.CODZON = "01";
        };
        if (empty(ProCliML)) {
            addRows(ProCliML, 2, [&own](auto& PRO, int i) {
                own(PRO);
                if (i == 1) {
                    PRO.CODIGO = "01";
                    PRO.NOMBRE = "?Eventual";
                }
            });
        } else {
            data::file(ProCliML).clear();
            auto& PRO = data::record(ProCliML);
            PRO.TIPREG = 1;
            PRO.CODIGO = "..........";
            if (data::Access(ProCliML).FetchQuiet("KEYPRO01") != core::Level::Benign) addRows(ProCliML, 1, [&own](auto& P, int) { own(P); });
        }
    }
    if (empty(TiposDevolucion)) {
        static const std::vector<std::pair<const char*, const char*>> kinds = {
            {"SINFACTURA", "Devolucion sin factura"}, {"MD", "Mercancia dañada"},      {"CI", "Cliente inconforme"},
            {"EV", "Error del Vendedor"},             {"EI", "Error en la impresión"},
        };
        addRows(TiposDevolucion, 5, [](auto& DEV, int i) {
            DEV.CODDEV = kinds[i].first;
            DEV.NOMBRE = kinds[i].second;
        });
    }
    if (empty(TiposMoneda)) {
        // A country outside the list gets no currency row: the row would hold no code at all.
        const common::Country* country = common::findCountry(DCT.PAISINSTALACION.str());
        if (const char* currency = country ? country->currency : nullptr)
            addRows(TiposMoneda, 1, [currency](auto& TMO, int) {
                TMO.FACTORCAMBIO = 1;
                TMO.CODIGO = currency;
            });
    }
}

void Main_Administrativo::writeLateDefaultRows() {
    if (empty(ConceptosRet)) catalogues::addDefaultConcepts();
    if (empty(ConfigFiscal)) addRows(ConfigFiscal, 1, [](auto& CFI, int) { CFI.CODIGO = "1"; });
}

}  // namespace calvento
