// The master-data file ADMIN_VIREO.TXT for the sister product: the classification, suppliers,
// customers, the open payables and receivables, products and serials, as its transfer program
// reads them column by column.
#include <array>
#include <string_view>

#include "admin/catalogues/SisterExport.h"
#include "admin/catalogues/TextExports.h"
#include "dictionary/Documents.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

const std::vector<Marker> Markers190 = {{"100", 100}, {"200", 190}};

// The caption rulers of the open documents are one column short of the section's width.
const Section Payables = {"CxP 08", 190, Markers190, RulerDigits::OneToNine, 189,
                          {{"Tipo", 4}, {"CodProveedor", 20}, {"Numero", 61}, {"Femis", 102}, {"Fvenc", 113},
                           {"Saldo", 156}}};
const Section Receivables = {"CxC 09", 190, Markers190, RulerDigits::OneToNine, 189,
                             {{"Tipo", 4}, {"CodCliente", 20}, {"Numero", 61}, {"Femis", 102}, {"Fvenc", 113},
                              {"Saldo", 156}}};

// The document types the sister product takes as open items.
constexpr std::array<std::string_view, 6> OpenItemTypes = {"FAC", "GIRO", "N/C", "N/CxP/A", "N/D", "N/DxP/A"};

bool isOpenItem(const CpdocuML_Record& CPD) {
    bool typed = false;
    for (std::string_view t : OpenItemTypes) typed |= CPD.TIPTRAN.raw() == t;
    return typed && !CPD.MONTOSAL.get().isZero() && CPD.CODIGO.raw() != OwnCompanyCode;
}

// Section 08 (side 0, payables) or 09 (side 1, receivables): the open items with their balance.
void openItemsSection(TaggedLineFile& out, int side) {
    out.rulers(side == 0 ? Payables : Receivables);
    auto& CPD = data::record(CpdocuML);
    data::file(CpdocuML).clear();
    CPD.TIPREG = static_cast<std::uint8_t>(side);
    CPD.CONTROL = "";
    TableWalk walk("CpdocuML", "KEYCPD06");
    while (walk.next()) {
        if (CPD.TIPREG != side) break;
        if (!isOpenItem(CPD)) continue;
        TaggedLine line(side == 0 ? "08" : "09",
                        std::string(CPD.TIPTRAN.raw()) + " " + std::string(CPD.NUMREF.raw()) + " (" +
                            std::string(CPD.CODIGO.raw()) + ")");
        line.at(4).text(CPD.TIPTRAN.raw(), 15);
        line.at(20).code("CPD:CODIGO", CPD.CODIGO.raw(), 40);
        line.at(61).code("CPD:NUMREF", CPD.NUMREF.raw(), 40);
        line.at(102).date(CPD.FECEMIS);
        line.at(113).date(CPD.FECVENC);
        line.at(143).amount("CPD:MONTOSAL", CPD.MONTOSAL, "n18.2", 40);
        writeLine(out, line);
    }
}

}  // namespace

long GeneraTextoAdmin() {
    return runSisterExport("ADMIN_VIREO.TXT", [](TaggedLineFile& out) {
        departmentsSection(out);
        groupsSection(out);
        linesSection(out);
        partiesSection(out, 0, OwnCompany::Left);
        partiesSection(out, 1, OwnCompany::Left);
        openItemsSection(out, 0);
        openItemsSection(out, 1);
        productsSection(out);
        serialsSection(out);
    });
}

}  // namespace catalogues
