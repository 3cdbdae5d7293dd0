// The accounting file CONTAB_VIREO.TXT for the sister product: the master data of ADMIN_VIREO.TXT
// (the own company included) and the invoices issued within a date range, each with its break-down
// by payment instrument, tax, withholdings and discounts.
#include "admin/catalogues/SisterExport.h"
#include "admin/catalogues/TextExports.h"
#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

using common::GLO;

const std::vector<Marker> Markers353 = {{"100", 100}, {"200", 200}, {"300", 300}};

std::vector<Caption> invoiceCaptions(std::string_view party) {
    return {{"Tipo", 4},    {party, 20},    {"Numero", 61}, {"Femis", 102},   {"Fvenc", 113},
            {"Monto", 156}, {"EFE", 179},   {"CHE", 200},   {"TAR", 221},     {"OTR", 242},
            {"PA", 263},    {"IVA", 283},   {"Ret IVA", 300}, {"Ret ISLR", 320}, {"Dsctos", 343}};
}

const Section Payables = {"CxP 08", 353, Markers353, RulerDigits::Tens, 353, invoiceCaptions("CodProveedor")};
const Section Receivables = {"CxC 09", 353, Markers353, RulerDigits::Tens, 353, invoiceCaptions("Codcliente")};

// Section 08 (side 0, purchases) or 09 (side 1, sales): the invoices of the range. In the key by
// issue date the documents of one day of every type and of both sides lie together, so the walk
// passes over the others and stops only after the range's last day.
void invoicesSection(TaggedLineFile& out, int side) {
    out.rulers(side == 0 ? Payables : Receivables);
    auto& CPD = data::record(CpdocuML);
    data::file(CpdocuML).clear();
    CPD.FECEMIS = GLO.FECHADESDE;
    CPD.TIPTRAN = "FAC";
    CPD.TIPREG = static_cast<std::uint8_t>(side);
    TableWalk walk("CpdocuML", "KEYCPD08");
    while (walk.next()) {
        if (CPD.FECEMIS > GLO.FECHAHASTA) break;
        if (CPD.TIPTRAN.raw() != "FAC" || CPD.TIPREG != side) continue;
        TaggedLine line(side == 0 ? "08" : "09",
                        "FAC " + std::string(CPD.NUMREF.raw()) + " (" + std::string(CPD.CODIGO.raw()) + ")");
        // Each amount starts its field of 20 columns, its last digit under its caption's last letter.
        line.at(4).text(CPD.TIPTRAN.raw(), 15);
        line.at(20).code("CPD:CODIGO", CPD.CODIGO.raw(), 40);
        line.at(61).code("CPD:NUMREF", CPD.NUMREF.raw(), 40);
        line.at(102).date(CPD.FECEMIS);
        line.at(113).date(CPD.FECVENC);
        line.at(143).amount("CPD:MONTOTOT", CPD.MONTOTOT, "n18.2", 20);
        line.at(164).amount("CPD:MONTOEFE", CPD.MONTOEFE, "n18.2", 20);
        line.at(185).amount("CPD:MONTOCHE", CPD.MONTOCHE, "n18.2", 20);
        line.at(206).amount("CPD:MONTOTAR", CPD.MONTOTAR, "n18.2", 20);
        line.at(227).amount("CPD:MONTOINSTRU1+CPD:MONTOINSTRU2", CPD.MONTOINSTRU1.get() + CPD.MONTOINSTRU2.get(),
                            "n18.2", 20);
        line.at(247).amount("CPD:MONTOPA", CPD.MONTOPA, "n18.2", 20);  // no blank before it
        line.at(268).amount("CPD:MONTOIMP", CPD.MONTOIMP, "n18.2", 20);
        line.at(289).amount("CPD:MONTORETIMP", CPD.MONTORETIMP, "n18.2", 20);
        line.at(310).amount("CPD:MONTORET", CPD.MONTORET, "n18.2", 20);
        line.at(331).amount("CPD:MONTODES+CPD:MONTODESCUENTO", CPD.MONTODES.get() + CPD.MONTODESCUENTO.get(),
                            "n18.2", 20);
        writeLine(out, line);
    }
}

}  // namespace

long GeneraTextoContab() {
    GLO.FECHADESDE = 0;
    GLO.FECHAHASTA = 0;
    // Only an accepted range of two dates is exported; anything else leaves any earlier file as it was.
    if (PideFechadesdeHasta() != core::RequestCompleted) return core::Level::Notify;
    if (GLO.FECHADESDE == 0 || GLO.FECHAHASTA == 0) return core::Level::Notify;
    return runSisterExport("CONTAB_VIREO.TXT", [](TaggedLineFile& out) {
        departmentsSection(out);
        groupsSection(out);
        linesSection(out);
        partiesSection(out, 0, OwnCompany::Written);
        partiesSection(out, 1, OwnCompany::Written);
        invoicesSection(out, 0);
        invoicesSection(out, 1);
        productsSection(out);
        serialsSection(out);
    });
}

}  // namespace catalogues
