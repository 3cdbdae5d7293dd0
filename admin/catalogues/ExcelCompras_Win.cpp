// The purchase books of a date range, one row per supplier document: "Pasar compras a excel" takes
// every purchase document of the range, "Pasar libro de compras a excel" those that enter the
// fiscal purchase book. Both write the same title, header and row.
#include <string>

#include "admin/catalogues/SpreadsheetBooks.h"
#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "dictionary/Parties.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

using common::GLO;
using services::MSEXCELCLASS;

// Debit notes and returns: type "02", their number under "Nro.ND", and their amounts and rate
// shown negated.
bool debitOrReturn(const std::string& type) {
    return type == "DEVxFAC" || type == "N/DxFAC" || type == "N/DxGIRO" || type == "N/DxN/C";
}

class PurchaseBook : public books::BookDatesWindow {
public:
    enum class Kind { Purchases, FiscalBook };
    explicit PurchaseBook(Kind kind)
        : BookDatesWindow(kind == Kind::Purchases ? "ExcelCompras_Win" : "ExcelLibroCompras_Win"), kind_(kind) {}

private:
    bool produce() override {
        sheet_.Init();
        titles();
        if (!documents()) books::warnIncomplete("los documentos");
        books::deliverBook(sheet_, books::bookFileName(kind_ == Kind::Purchases ? "Compras" : "Libro de compras",
                                                       GLO.FECHADESDE, GLO.FECHAHASTA));
        return true;
    }

    void titles() {
        books::titleLines(sheet_, "Libro de Compras");
        const std::string tax = GLO.IDIMPUESTO.str();
        const std::string header[] = {"Oper. Nro.", "Fecha de la Factura", "RIF", "Nombre o Razón Social",
                                      "Tip.Pro.", "Nro.Comp.", "Nro.Fac.", "Nro.ND", "Nro.NC", "Tipo",
                                      "Afectada", "Compras", "Sin Derecho", "Base", "% " + tax, tax, "Retenido"};
        int column = 1;
        for (const auto& title : header) {
            books::headerTitle(sheet_, 8, column, title, column == 4 ? 40 : 0);
            ++column;
        }
        row_ = 9;  // every row advances first: data start in row 10
    }

    // Whether a document of the range enters this book.
    bool accepted(const std::string& type) const {
        const auto& CPD = data::record(CpdocuML);
        if (kind_ == Kind::Purchases)
            return CPD.TIPODOC != 3 && (type == "FAC" || type == "N/DxFAC" || type == "N/C" || type == "N/DxGIRO" ||
                                        type == "N/DxN/C" || type == "DEVxFAC");
        if (type == "FAC") return (CPD.TIPODOC == 0 && CPD.AFECTALIBRO == 0) || (CPD.TIPODOC == 1 && CPD.AFECTALIBRO == 1);
        if (type == "N/C") return CPD.TIPODOC == 1 && CPD.AFECTALIBRO == 1;
        if (type == "DEVxFAC") return true;
        if (type == "N/DxFAC") return CPD.TIPODOC == 1;
        return false;
    }

    // The document loop; false when a read error ended it.
    bool documents() {
        auto& CPD = data::record(CpdocuML);
        auto& documents = data::Access(CpdocuML);
        data::file(CpdocuML).clear();
        CPD.TIPREG = 0;
        CPD.FECEMIS = GLO.FECHADESDE;
        CPD.TIPTRAN = "";
        documents.SetOrderFrom(documents.keyIndex(kind_ == Kind::Purchases ? "KEYCPD08" : "KEYCPD20"));
        bool complete = true;
        while (books::nextRecord(documents, complete)) {
            if (kind_ == Kind::Purchases) {
                if (CPD.FECEMIS < GLO.FECHADESDE || CPD.FECEMIS > GLO.FECHAHASTA) break;
                if (CPD.TIPREG != 0) continue;
            } else {
                if (CPD.TIPREG != 0 || CPD.FECEMIS > GLO.FECHAHASTA) break;
            }
            const std::string type = CPD.TIPTRAN.str();
            if (accepted(type)) row(type);
        }
        return complete;
    }

    void row(const std::string& type) {
        const auto& CPD = data::record(CpdocuML);
        const int sign = debitOrReturn(type) ? -1 : 1;
        auto& PRO = data::record(ProCliML);
        data::file(ProCliML).clear();
        PRO.TIPREG = 0;
        PRO.CODIGO = CPD.CODIGO;
        const bool supplier = data::Access(ProCliML).FetchQuiet("KEYPRO01") == core::Benign;

        ++number_;
        ++row_;
        const int r = row_;
        books::documentColumns(sheet_, r, number_);
        // a supplier that is not on file has no type: the cell stays empty
        const int kindOfSupplier = supplier ? static_cast<int>(PRO.TIPOPROVEEDOR) : 0;
        if (kindOfSupplier == 1) sheet_.WriteCell(r, 5, "NR");
        else if (kindOfSupplier == 2) sheet_.WriteCell(r, 5, "ND");
        else if (kindOfSupplier == 0) sheet_.WriteCell(r, 5, "");
        sheet_.WriteCell(r, 6, CPD.NROCOMRET.str());
        sheet_.WriteCell(r, 7, type == "FAC" ? CPD.NUMREF.str() : std::string());
        sheet_.WriteCell(r, 8, debitOrReturn(type) ? CPD.NUMDOC.str() : std::string());
        sheet_.WriteCell(r, 9, type == "N/C" ? CPD.NUMREF.str() : std::string());
        if (type == "FAC") sheet_.WriteCell(r, 10, "01");
        else if (debitOrReturn(type)) sheet_.WriteCell(r, 10, "02");
        else if (type == "N/C") sheet_.WriteCell(r, 10, "03");
        sheet_.WriteCell(r, 11, type == "N/DxFAC" || type == "DEVxFAC" ? CPD.NUMREF.str() : std::string());
        // a debit note against an invoice counts its withheld tax on top of its total
        books::documentAmounts(sheet_, r, sign, type == "N/DxFAC");
    }

    Kind kind_;
    MSEXCELCLASS sheet_;
    int row_ = 1;
    long number_ = 0;
};

}  // namespace

void ExcelCompras_Win() {
    PurchaseBook w(PurchaseBook::Kind::Purchases);
    w.Run();
}

void ExcelLibroCompras_Win() {
    PurchaseBook w(PurchaseBook::Kind::FiscalBook);
    w.Run();
}

}  // namespace catalogues
