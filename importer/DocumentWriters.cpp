// The writers of receivables (tag 12, customer side 1) and payables (tag 13, supplier side 0). A
// document of a party that does not exist is left out and takes no number, and so is a document
// an earlier import added already. An added document raises its party's debit or credit total (or
// its advances) and dates the party's last move; a document that cannot be added leaves the party
// as it was. Numbers go on after the highest "IMP-" number in the database.
#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "dictionary/Parties.h"
#include "importer/ImportHistory.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"

namespace sefrandel {
namespace {

constexpr std::uint8_t Receivable = 1;  // customer side
constexpr std::uint8_t Payable = 0;     // supplier side

constexpr std::string_view ReceivableCredit = "N/CxFAC";  // a credit note to a customer
constexpr std::string_view PayableDebit = "N/DxFAC";      // a debit note to a supplier

// The transaction type of a document by the type text of its line and its side. A note that
// lowers what the party owes or is owed takes the suite's note type of its side: a customer's
// credit note, a supplier's debit note.
std::string transactionType(std::string_view text, std::uint8_t side) {
    if (text == "FAC") return "FAC";
    if (text == "GIRO") return "GIRO";
    if (text == "N/D") return side == Receivable ? "N/D" : std::string(PayableDebit);
    if (text == "N/C") return side == Payable ? "N/C" : std::string(ReceivableCredit);
    if (text == "ANT") return side == Receivable ? "N/CxP/A" : "N/DxP/A";
    return "";
}

bool isAdvance(std::string_view type) { return type == "N/CxP/A" || type == "N/DxP/A"; }
// A note on the other side of the party's account than its invoices: a customer's credits, a
// supplier's debits.
bool isContrary(std::string_view type) { return type == ReceivableCredit || type == PayableDebit; }

// What tells an imported document from another: its side, number, dates, amount and
// description (its party's code may have become its tax id since, and its type retyped).
std::uint64_t documentIdentity(const CpdocuML_Record& CPD) {
    std::string id = std::to_string(CPD.TIPREG) + "|" + std::string(CPD.NUMREF.raw()) + "|" +
                     std::to_string(CPD.FECEMIS.get()) + "|" + std::to_string(CPD.FECVENC.get()) + "|" +
                     CPD.MONTOTOT.get().toString() + "|" + std::string(CPD.DESCRIP1.raw());
    return ImportHistory::fingerprint(id);
}

// The number of an imported document ("IMP-12" is 12), or -1 when it is no such number.
long importNumber(std::string_view control) {
    if (control.substr(0, texts::DocumentPrefix.size()) != texts::DocumentPrefix) return -1;
    const std::string_view digits = control.substr(texts::DocumentPrefix.size());
    if (digits.empty() || digits.size() > 9) return -1;
    long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

void importDocument(ImportRun& run, std::uint8_t side) {
    const std::string_view k = side == Receivable ? kind::CxC : kind::CxP;
    LineReader in(run.TEXTO());
    run.report.read(k);
    const std::int32_t issued = in.date(24, 31);
    std::int32_t due = in.date(34, 41);
    const core::Decimal amount = in.amount(151, 164);  // 14 columns: always fits the amounts
    if (!in.valid()) return run.invalid(k, in);
    // Without an issue date the document would be dated 0 and undate its party's last move.
    if (issued == 0) {
        return run.report.notWritten(k, NotWritten::Invalid, run.where(),
                                     "el documento no tiene fecha de emisión en las columnas 24-31", run.TEX.raw());
    }
    if (due == 0) due = issued;  // due on the day it was issued

    data::file(ProCliML).clear();
    auto& PRO = data::record(ProCliML);
    PRO.TIPREG = side;
    PRO.CODIGO.setRaw(in.text(4, 18));
    if (data::Access(ProCliML).FetchQuiet("KEYPRO01") != core::Benign) {
        return run.skipped(k, std::string(side == Receivable ? "el cliente «" : "el proveedor «") +
                                  core::toUtf8(in.text(4, 18)) + "» no existe");
    }
    showProgress(side == Receivable ? texts::ImportingReceivables : texts::ImportingPayables, PRO.NOMBRE.raw());

    data::file(CpdocuML).clear();
    auto& CPD = data::record(CpdocuML);
    CPD.TIPREG = side;
    CPD.CODIGO.setRaw(PRO.CODIGO.raw());
    CPD.TIPTRAN = transactionType(in.text(19, 23), side);
    CPD.NUMREF.setRaw(in.text(44, 54));
    CPD.DESCRIP1.setRaw(in.text(55, 94));
    CPD.DESCRIP2 = std::string(texts::Conversion);
    CPD.FECEMIS = issued;
    CPD.FECVENC = due;
    CPD.DIASVEN = due - issued + 1;
    CPD.MONTOBRU = amount;
    CPD.MONTOSUB = amount;
    CPD.MONTOTOT = amount;
    CPD.MONTOSAL = amount;
    CPD.CONTADOR = 1;
    CPD.TOTCONTADOR = 1;
    CPD.RIF.setRaw(PRO.RIF.raw());
    CPD.NIT.setRaw(PRO.NIT.raw());
    CPD.TIPODOC = 1;
    CPD.CODVEN = std::string(texts::DefaultSeller);
    if (side == Receivable) CPD.TIPOCLI = std::string(texts::Contribuyente);
    else CPD.TIPOPRO = std::string(texts::Nacional);
    CPD.DIRECCION.setRaw(PRO.DIRECC1.raw());
    CPD.NOMBRE.setRaw(PRO.NOMBRE.raw());
    // A document an earlier import added is not added again under a new number.
    if (const auto before = run.imported.find(documentIdentity(CPD)); before != run.imported.end()) {
        return run.report.notWritten(k, NotWritten::Present, run.where(),
                                     "el documento ya se importó como " + before->second, run.TEX.raw());
    }
    ++run.CONTADOR;
    const std::string control = std::string(texts::DocumentPrefix) + std::to_string(run.CONTADOR);
    CPD.CONTROL = control;
    CPD.CONTROLDOC = control;
    const WriteResult added = addRecord(data::Access(CpdocuML));
    run.account(k, added);
    if (!added) return;

    // The party's totals follow its documents.
    run.report.read(kind::Saldos);
    bool fits = true;
    if (isAdvance(CPD.TIPTRAN.raw())) {
        fits = addAmount(PRO.ANTICIPOS, amount);
    } else {
        PRO.FECHA2 = issued;
        const bool debit = (side == Receivable) != isContrary(CPD.TIPTRAN.raw());
        fits = debit ? addAmount(PRO.MONTODEB, amount) : addAmount(PRO.MONTOCRE, amount);
    }
    const std::string who = std::string(side == Receivable ? "cliente «" : "proveedor «") +
                            PRO.CODIGO.str() + "», documento " + control;
    if (!fits) {
        return run.report.notWritten(kind::Saldos, NotWritten::Invalid, run.where(),
                                     "el saldo del " + who + " no cabe en el campo", run.TEX.raw());
    }
    const WriteResult put = putRecord(data::Access(ProCliML));
    if (put) run.report.written(kind::Saldos);
    else run.report.notWritten(kind::Saldos, put.why, run.where(), "saldo del " + who + ": " + put.reason, run.TEX.raw());
}

}  // namespace

void indexImportedDocuments(ImportRun& run) {
    data::FileManager& access = data::Access(CpdocuML);
    run.imported.clear();
    if (access.PrepareUse(data::UseTypeUses) != core::Benign) return;
    data::File& documents = data::file(CpdocuML);
    auto& CPD = data::record(CpdocuML);
    documents.clear();
    CPD.CONTROL = std::string(texts::DocumentPrefix);
    documents.setFrom(CpdocuML.decl().keyIndex("KEYCPD01"));
    while (documents.next() == 0) {
        const std::string control(CPD.CONTROL.raw());
        if (control.substr(0, texts::DocumentPrefix.size()) != texts::DocumentPrefix) break;
        const long n = importNumber(control);
        if (n < 0) continue;
        if (n > run.CONTADOR) run.CONTADOR = static_cast<std::int32_t>(n);
        if (CPD.DESCRIP2.raw() == texts::Conversion) run.imported.emplace(documentIdentity(CPD), control);
    }
}

void ImportaCxC(ImportRun& run) { importDocument(run, Receivable); }
void ImportaCxP(ImportRun& run) { importDocument(run, Payable); }

}  // namespace sefrandel
