// The sales book of a date range, "Pasar ventas a excel": one row per customer document with its
// fiscal printer and voucher, credit notes and returns shown negated.
#include <string>

#include "admin/catalogues/SpreadsheetBooks.h"
#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

using common::GLO;

// Credit notes and returns: type "02", their number under "Nro.NC", amounts and rate negated.
bool creditOrReturn(const std::string& type) {
    return type == "DEVxFAC" || type == "N/CxFAC" || type == "N/CxGIRO" || type == "N/CxN/D";
}

class SalesBook : public books::BookDatesWindow {
public:
    SalesBook() : BookDatesWindow("ExcelVentas_Win") {}

private:
    bool produce() override {
        sheet_.Init();
        titles();
        if (!documents()) books::warnIncomplete("los documentos");
        books::deliverBook(sheet_, books::bookFileName("Ventas", GLO.FECHADESDE, GLO.FECHAHASTA));
        return true;
    }

    void titles() {
        books::titleLines(sheet_, "Libro de Ventas");
        const std::string tax = GLO.IDIMPUESTO.str();
        const std::pair<std::string, double> header[] = {
            {"Oper. Nro.", 0}, {"Fecha", 0}, {"RIF", 0}, {"Nombre o Razón Social", 40}, {"", 0},
            {"Serial Imp Fiscal", 30}, {"Factura /Control Fiscal", 30}, {"Nro.ND", 0}, {"Nro.NC", 0},
            {"Tipo", 0}, {"Afectada", 0}, {"Ventas", 0}, {"No Grav.", 0}, {"Base", 0}, {"% " + tax, 0},
            {tax, 0}, {"Retenido", 0}};
        int column = 1;
        for (const auto& [title, width] : header) books::headerTitle(sheet_, 8, column++, title, width);
        row_ = 9;  // every row advances first: data start in row 10
    }

    // The document loop; false when a read error ended it.
    bool documents() {
        auto& CPD = data::record(CpdocuML);
        auto& documents = data::Access(CpdocuML);
        data::file(CpdocuML).clear();
        CPD.FECEMIS = GLO.FECHADESDE;
        CPD.TIPTRAN = "";
        CPD.TIPREG = 1;
        documents.SetOrderFrom(documents.keyIndex("KEYCPD08"));
        bool complete = true;
        while (books::nextRecord(documents, complete)) {
            if (CPD.FECEMIS < GLO.FECHADESDE || CPD.FECEMIS > GLO.FECHAHASTA) break;
            if (CPD.TIPREG != 1) continue;
            const std::string type = CPD.TIPTRAN.str();
            if (CPD.TIPODOC != 3 && (type == "FAC" || type == "N/D" || creditOrReturn(type))) row(type);
        }
        return complete;
    }

    void row(const std::string& type) {
        const auto& CPD = data::record(CpdocuML);
        const int sign = creditOrReturn(type) ? -1 : 1;
        ++number_;
        ++row_;
        const int r = row_;
        books::documentColumns(sheet_, r, number_);
        sheet_.WriteCell(r, 5, "");
        sheet_.WriteCell(r, 6, CPD.SERIALIMP.str());
        sheet_.SetColumnWidth(30);
        // an invoice printed without a fiscal voucher shows its own number
        if (type == "FAC" && CPD.COM_FISCAL == 0) sheet_.WriteCell(r, 7, CPD.NUMREF.str());
        else sheet_.WriteCell(r, 7, books::numberText(CPD.COM_FISCAL, "n010"));
        sheet_.WriteCell(r, 8, type == "N/D" ? CPD.NUMREF.str() : std::string());
        sheet_.WriteCell(r, 9, creditOrReturn(type) ? CPD.NUMDOC.str() : std::string());
        if (type == "FAC") sheet_.WriteCell(r, 10, "01");
        else if (creditOrReturn(type) || type == "N/D") sheet_.WriteCell(r, 10, "02");
        sheet_.WriteCell(r, 11, type == "N/CxFAC" || type == "DEVxFAC" ? CPD.NUMREF.str() : std::string());
        // a credit note against an invoice counts its withheld tax on top of its total
        books::documentAmounts(sheet_, r, sign, type == "N/CxFAC");
    }

    services::MSEXCELCLASS sheet_;
    int row_ = 1;
    long number_ = 0;
};

}  // namespace

void ExcelVentas_Win() {
    SalesBook w;
    w.Run();
}

}  // namespace catalogues
