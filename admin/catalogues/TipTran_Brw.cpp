// The transaction-types catalogue: a read-only list of the codes that classify documents and
// account movements, primary types on the first tab and secondary ones on the second. On an empty
// table it first writes the suite's fixed codes.
#include <string>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "dictionary/CommercialCatalogues.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Keyboard.h"

namespace catalogues {

namespace {

using common::GLO;

// One row of the seed list. The kind goes into TIPDOC, and the tab filters read it: 1 lists the
// row under "Primarios", 2 under "Secundarios".
struct SeedType {
    const char* code;
    const char* name;
    int kind;  // 1 primary, 2 secondary
};

// The suite's transaction types, in the order they are written.
const SeedType TransactionTypes[] = {
    {"CAR", "Cargos al Inventario", 1},
    {"DES", "Descargos del Inventario", 1},
    {"AJU", "Ajustes al Inventario", 1},
    {"TRA", "Traslados del Inventario", 1},
    {"PRE", "Cotización a Clientes", 1},
    {"FAC", "Facturas Compra - Venta", 1},
    {"N/E", "Notas de Entrega Compra - Venta", 1},
    {"DEVxFAC", "Devolución Facturas Compra - Venta", 2},
    {"DEVxN/E", "Devolución Notas de Entrega Compra - Venta", 2},
    {"PEDxCLI", "Pedidos de Clientes", 1},
    {"FACxESP", "Facturas en Espera sin reserva", 1},
    {"FACxRES", "Facturas en Espera con reserva", 1},
    {"N/CxP/A", "Nota de Crédito por Pago Anticipado", 1},
    {"P/AxFAC", "Pago Factura con Anticipo", 2},
    {"PAGxFAC", "Pago o Abono Factura", 2},
    {"N/CxGIRO", "Nota de Crédito a Giro (LC)", 2},
    {"PAGxGIRO", "Pago Giro (LC)", 2},
    {"N/D", "Nota de Débito", 1},
    {"GIRO", "Giro (LC)", 1},
    {"N/CxFAC", "Nota de Crédito a Factura", 2},
    {"PAGxN/D", "Pago Nota de Débito", 2},
    {"N/CxN/D", "Nota de Crédito a Nota de Débito", 2},
    {"P/AxN/D", "Pago Nota de Débito con Anticipo", 2},
    {"P/AxGIRO", "Pago Giro (LC)con Anticipo", 2},
    {"N/DxP/A", "Nota de Débito por Pago Anticipado", 1},
    {"PED", "Pedidos(Ordene de Compra) a Proveedores", 1},
    {"N/C", "Notas de Crédito", 1},
    {"N/DxFAC", "Nota de Débito a Factura", 2},
    {"PAGxN/C", "Pago a Nota de Crédito", 2},
    {"N/DxN/C", "Nota de Débito a Nota de Crédito", 2},
    {"N/DxGIRO", "Nota de Débito a Giro (LC)", 2},
    {"N/CxIMP", "Nota de Crédito retención impuesto", 2},
    {"N/DxIMP", "Nota de Débito retención impuesto", 2},
    {"SOL", "Solicitud de precios a proveedor", 1},
    {"N/CxRETIMP", "Nota de Crédito ret. sobre impuesto", 2},
    {"N/DxRETIMP", "Nota de Débito ret. sobre impuesto", 2},
};

// The list has no insert, change or delete controls, so rows come only from the seeding below or
// from other procedures.
class TipTranWindow : public ui::WindowManager {
public:
    TipTranWindow() : ui::WindowManager("Tipos transacción", 260, 200), highlight_(*this) {
        auto& TIP = data::record(TipTran);
        window.sheet("?SHEET1").at(4, 4, 252, 170);
        window.tab("?TAB1", "&1) Primarios");
        window.end();
        window.tab("?TAB2", "&2) Secundarios");
        window.end();
        window.end();
        window.list("?BROWSE:1")
            .column("Código", "@s11", TIP.TIPTRAN, 50)
            .column("Descripción", "@s40", TIP.NOMBRE, 160)
            .tip("Lista de registros")
            .pageRows(12)
            .at(10, 22, 240, 130);
        window.prompt("?PROMPT1", "&Buscar:").at(10, 158, 30, 10);
        // The locator entry for both sort orders: typing a code here moves the list to it on
        // whichever tab is active.
        window.entry("?TIP:TIPTRAN", "@s11", TIP.TIPTRAN)
            .tip("Indique el tipo de transacción a buscar.")
            .msg("Tipo de Transaccion")
            .at(44, 157, 60, 11);
        window.button("?CLOSE", "&Salir").at(200, 180, 56, 16);
        window.firstField("?BROWSE:1");
    }

    int Init() override {
        procedureName("TipTran_Brw");
        if (int rc = ui::WindowManager::Init()) return rc;
        // The table must be open before the sort orders are added and the row count is read; any
        // level other than Benign ends Init with that code.
        if (int rc = tables_.open(TipTran); rc != Level::Benign) return rc;
        // both orders read the code key; the tab chooses which class of types is shown
        browse_.addSortOrder(1, "?TAB2", [] { return data::record(TipTran).TIPDOC == 2; }).entryLocator("?TIP:TIPTRAN");
        // Only the first tab also steps by the letters of TIPTRAN.
        browse_.addSortOrder(1, "?TAB1", [] { return data::record(TipTran).TIPDOC == 1; })
            .entryLocator("?TIP:TIPTRAN")
            .alphaStep(data::record(TipTran).TIPTRAN);
        browse_.closeControl("?CLOSE");
        // header sorts are not kept between openings
        browse_.sortHeaders();
        window.resizable();
        // Key aliases left active, such as Up, Down and Esc from the currency form's TakeEvent,
        // are cleared here and again in Kill, so those keys act normally in this list.
        ui::clearAliases();
        Open();
        highlight_.InitAdministrativo();
        // This runs after the window is open. Only an empty table is seeded, so a table holding
        // even one row is never refilled. Reset reloads the browse so the 36 new rows (17 primary,
        // 19 secondary) show at once.
        onOpen([this] {
            if (services::rowCount(TipTran.label) == 0) {
                LlenaTiposTransaccion();
                Reset();
            }
        });
        return Level::Benign;
    }

    // The aliases are cleared and the table is closed before the base Kill tears down the window.
    int Kill() override {
        ui::clearAliases();
        tables_.close();
        return ui::WindowManager::Kill();
    }

private:
    // Writes the suite's transaction types straight into the table; a row that cannot be added is
    // left out and the others still go in.
    bool LlenaTiposTransaccion() {
        {
            // The inner block ends the wait message's lifetime before the message globals are
            // cleared below.
            common::WaitMessage wait("Un momento por favor ......", "Actualizando la información Solicitada.");
            data::File& f = data::file(TipTran);
            auto& TIP = data::record(TipTran);
            for (const auto& t : TransactionTypes) {
                // The record buffer is blanked before each row, so fields the seed does not set
                // never carry over from the previous row.
                f.clear();
                TIP.TIPTRAN = t.code;
                TIP.NOMBRE = t.name;
                // The kind is 1 or 2, so the narrowing cast loses nothing.
                TIP.TIPDOC = static_cast<std::uint8_t>(t.kind);
                f.add();
            }
        }
        GLO.MENSAJE = "";
        GLO.MENSAJE2 = "";
        return false;
    }

    // Members are built in declaration order: source_ must come before browse_, which is given a
    // reference to it.
    common::FocusHighlightClass highlight_;
    services::TableBrowseSource source_{TipTran};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
    data::OpenTables tables_;
};

}  // namespace

// The window lives on the stack for the whole run; Kill and the destructor release the table when
// Run returns.
void TipTran_Brw() {
    TipTranWindow w;
    w.Run();
}

}  // namespace catalogues
