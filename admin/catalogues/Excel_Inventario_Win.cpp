// The product list, "Pasar inventario a excel": every product and service in order of code, with
// costs, the three prices and their margins, the stock of all warehouses, the tax rate and whether
// it is exempt. The dates of the window are shown but not used.
#include <string>

#include "admin/catalogues/SpreadsheetBooks.h"
#include "common/Globals.h"
#include "dictionary/Inventory.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

using common::GLO;
using core::Decimal;

class ProductList : public books::BookWindow {
public:
    ProductList() : BookWindow("Excel_Inventario_Win", "Exportar a excel", 260, 110) {
        window.box("?BOX1").at(4, 4, 252, 40);
        window.prompt("?PROMPT1", "Fecha Desde:").at(12, 10, 50, 10);
        window.entry("?GLO:FECHADESDE", "@d06b", GLO.FECHADESDE).at(70, 9, 60, 11);
        window.prompt("?PROMPT2", "Fecha Hasta:").at(12, 26, 50, 10);
        window.entry("?GLO:FECHAHASTA", "@d06b", GLO.FECHAHASTA).at(70, 25, 60, 11);
        // the list is written to a file, so the spreadsheet needs no room in the window
        window.region("?SMEXCEL").at(150, 9, 30, 26).hide();
        window.box("?BOX2").at(4, 84, 252, 22);
        window.button("?BUTTON1", "&Aceptar").at(144, 87, 52, 16);
        window.box("?BOX3").at(4, 48, 252, 32);
        window.box("?BOX4").at(140, 85, 60, 20);
        window.string("?LOC:MOSTARTEXTO", "@s60", MOSTARTEXTO).at(10, 66, 244, 10);
        window.box("?BOX5").at(8, 50, 244, 14);
        window.string("?STRING1", "Este proceso migra los productos a Excel").at(12, 52, 236, 10);
        window.button("?BUTTON2", "&Cancelar").at(200, 87, 52, 16);
        window.box("?BOX6").at(2, 2, 256, 106);
    }

private:
    void openTables() override {
        BookWindow::openTables();
        data::OpenTables::use("InventML");
    }

    // No date checks: the dates are not used.
    bool accept() override {
        produce();
        return true;
    }

    void produce() {
        sheet_.Init();
        titles();
        if (!products()) books::warnIncomplete("los productos");
        const core::Ymd today = core::ymdFromDate(core::today());
        books::deliverBook(sheet_, "Inventario de productos al " + books::numberText(today.day, "n02") + "-" +
                                       books::numberText(today.month, "n02") + "-" + std::to_string(today.year) +
                                       ".xlsx");
    }

    void titles() {
        books::titleLines(sheet_, "Inventario de Productos");
        const std::string header[] = {"Codigo",        "Referencia",    "Descripcion",   "Costo actual",
                                      "Costo Promedio", "Precio 1",      "Uti. Precio 1", "Precio 2",
                                      "Uti. Precio 2", "Precio 3",      "Uti. Precio 3", "Existencia",
                                      "Existencia Ant.", "% " + GLO.IDIMPUESTO.str(), "Exento"};
        int column = 1;
        for (const auto& title : header) {
            books::headerTitle(sheet_, 8, column, title, column == 5 ? 40 : 0);
            ++column;
        }
        row_ = 9;  // every row advances first: data start in row 10
    }

    // The product loop, in order of code; false when a read error ended it.
    bool products() {
        auto& INV = data::record(InventML);
        auto& inventory = data::Access(InventML);
        data::file(InventML).clear();
        INV.CODPRO = "";
        inventory.SetOrderFrom(inventory.keyIndex("KEYINV01"));
        bool complete = true;
        while (books::nextRecord(inventory, complete)) row();
        return complete;
    }

    void row() {
        const auto& INV = data::record(InventML);
        ++row_;
        const int r = row_;
        // codes are text cells: they keep their leading zeros as they are
        sheet_.WriteCell(r, 1, INV.CODPRO.str());
        sheet_.SetColumnWidth(20);
        sheet_.WriteCell(r, 2, INV.CODREF.str());
        sheet_.SetColumnWidth(25);
        sheet_.WriteCell(r, 3, INV.DESCRIP1.str());
        sheet_.SetColumnWidth(40);
        books::amountCell(sheet_, r, 4, INV.COSTOACT);
        books::amountCell(sheet_, r, 5, INV.COSTOPRO);
        books::amountCell(sheet_, r, 6, INV.PRECIO1);
        books::amountCell(sheet_, r, 7, INV.UTILPRECIO1);
        books::amountCell(sheet_, r, 8, INV.PRECIO2);
        books::amountCell(sheet_, r, 9, INV.UTILPRECIO2);
        books::amountCell(sheet_, r, 10, INV.PRECIO3);
        books::amountCell(sheet_, r, 11, INV.UTILPRECIO3);
        books::amountCell(sheet_, r, 12,
                          INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                              INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get());
        books::amountCell(sheet_, r, 13, INV.EXISTENCIAANT);
        books::amountCell(sheet_, r, 14, INV.IMPPOR, books::RateFormat);
        const Decimal rate = INV.IMPPOR;
        if (rate.isZero()) sheet_.WriteCell(r, 15, "Si");
        else if (rate.sign() > 0) sheet_.WriteCell(r, 15, "No");
    }

    std::string MOSTARTEXTO;  // LOC:MOSTARTEXTO, STRING(60): nothing fills it
    services::MSEXCELCLASS sheet_;
    int row_ = 1;
};

}  // namespace

void Excel_Inventario_Win() {
    ProductList w;
    w.Run();
}

}  // namespace catalogues
