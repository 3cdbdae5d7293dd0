// The writers of receivables (tag 12, customer side 1) and payables (tag 13, supplier side 0). A
// document of a party that does not exist is left out and takes no number, and so is a document
// an earlier import added already. An added document raises its party's debit or credit total (or
// its advances) and dates the party's last move; a document that cannot be added leaves the party
// as it was. Numbers go on after the highest "IMP-" number in the database and after the highest
// any import took, read locked for the batch, so that two stations importing at once never number
// two documents alike; a number found taken all the same (by a document numbered by hand) is
// passed over, never taken for the document being there already.
#include <algorithm>

#include "common/Globals.h"
#include "dictionary/Documents.h"
#include "dictionary/Parties.h"
#include "importer/ImportHistory.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/core/ErrorCodes.h"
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

// What tells an imported document from another: its side and party (the code compared as the
// parties' key compares it, without regard to case), number, dates, amount and description (its
// type may have been retyped since).
std::uint64_t documentIdentity(const CpdocuML_Record& CPD) {
    std::string id = std::to_string(CPD.TIPREG) + "|" + core::upper1252(CPD.CODIGO.raw()) + "|" +
                     std::string(CPD.NUMREF.raw()) + "|" +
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

std::string partyKey(std::uint8_t side, std::string_view code) {
    return std::to_string(side) + "|" + core::upper1252(code);
}

// The party of a side and code: known already, or read from the table (and then known); null
// when there is none, or when the database did not answer (`why` then says why).
const PartyCopy* findParty(ImportRun& run, std::uint8_t side, const std::string& code, std::string& why) {
    const std::string key = partyKey(side, code);
    if (const auto it = run.parties.find(key); it != run.parties.end()) return &it->second;
    data::file(ProCliML).clear();
    auto& PRO = data::record(ProCliML);
    PRO.TIPREG = side;
    PRO.CODIGO.setRaw(code);
    if (fetchRecord(data::Access(ProCliML), "KEYPRO01", why) != Found::Yes) return nullptr;
    rememberParty(run);
    return &run.parties[key];
}

// Tries for a free number after a number found taken.
constexpr int NumberTries = 1000;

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

    std::string why;
    const PartyCopy* party = findParty(run, side, in.text(4, 18), why);
    if (!party && !why.empty()) return run.failed(k, why);
    if (!party) {
        return run.skipped(k, std::string(side == Receivable ? "el cliente «" : "el proveedor «") +
                                  core::toUtf8(in.text(4, 18)) + "» no existe");
    }
    showProgress(side == Receivable ? texts::ImportingReceivables : texts::ImportingPayables, party->name);

    data::file(CpdocuML).clear();
    auto& CPD = data::record(CpdocuML);
    CPD.TIPREG = side;
    CPD.CODIGO.setRaw(party->code);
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
    CPD.RIF.setRaw(party->rif);
    CPD.NIT.setRaw(party->nit);
    CPD.TIPODOC = 1;
    CPD.CODVEN = std::string(texts::DefaultSeller);
    if (side == Receivable) CPD.TIPOCLI = std::string(texts::Contribuyente);
    else CPD.TIPOPRO = std::string(texts::Nacional);
    CPD.DIRECCION.setRaw(party->address);
    CPD.NOMBRE.setRaw(party->name);
    // A document an earlier import added is not added again under a new number.
    if (const auto before = run.imported.find(documentIdentity(CPD)); before != run.imported.end()) {
        return run.report.notWritten(k, NotWritten::Present, run.where(),
                                     "el documento ya se importó como " + before->second, run.TEX.raw());
    }
    // The batch's first document reads the highest number taken, and holds it until the batch ends.
    if (!run.numberingHeld) {
        const std::optional<std::int32_t> highest = run.ledger.lockNumbering(why);
        if (!highest) return run.failed(k, "no se pudo tomar el número del documento: " + why);
        run.CONTADOR = std::max(*highest, run.numberFloor);
        run.numberingHeld = true;
    }
    std::string control;
    WriteResult added;
    for (int tries = 0; tries < NumberTries; ++tries) {
        ++run.CONTADOR;
        control = std::string(texts::DocumentPrefix) + std::to_string(run.CONTADOR);
        CPD.CONTROL = control;
        CPD.CONTROLDOC = control;
        added = addRecord(data::Access(CpdocuML));
        if (added.why != NotWritten::Present) break;
    }
    if (!added && added.why == NotWritten::Present) {
        added.why = NotWritten::Database;
        added.reason = "los " + std::to_string(NumberTries) + " números de documento siguientes ya están tomados";
    }
    run.account(k, added);
    if (!added) return;

    // The party's totals follow its documents: written with the batch (writeBalances).
    BalanceMove move{BalanceMove::To::Advances, amount, issued, control, run.where(), std::string(run.TEX.raw())};
    if (!isAdvance(CPD.TIPTRAN.raw())) {
        const bool debit = (side == Receivable) != isContrary(CPD.TIPTRAN.raw());
        move.to = debit ? BalanceMove::To::Debit : BalanceMove::To::Credit;
    }
    PartyBalance& balance = run.balances[partyKey(side, party->code)];
    balance.side = side;
    balance.code = party->code;
    balance.moves.push_back(std::move(move));
}

}  // namespace

void rememberParty(ImportRun& run) {
    const auto& PRO = data::record(ProCliML);
    run.parties[partyKey(PRO.TIPREG, PRO.CODIGO.raw())] =
        PartyCopy{std::string(PRO.CODIGO.raw()), std::string(PRO.NOMBRE.raw()), std::string(PRO.RIF.raw()),
                  std::string(PRO.NIT.raw()), std::string(PRO.DIRECC1.raw()), keep(data::file(ProCliML))};
}

bool writeBalances(ImportRun& run, std::string& why) {
    auto& PRO = data::record(ProCliML);
    for (auto& [key, balance] : run.balances) {
        const std::string who = std::string(balance.side == Receivable ? "cliente «" : "proveedor «") +
                                core::toUtf8(balance.code) + "»";
        // The party as the run added, read or last wrote it; read again when another station
        // changed it since.
        const auto known = run.parties.find(key);
        bool fromCopy = known != run.parties.end() && !known->second.record.image.empty();
        bool found = false;
        std::vector<const BalanceMove*> applied, tooLarge;
        WriteResult put;
        for (;;) {
            if (fromCopy) {
                data::file(ProCliML).setCurrent(known->second.record.image.data(), known->second.record.rowid);
                found = true;
            } else {
                data::file(ProCliML).clear();
                PRO.TIPREG = balance.side;
                PRO.CODIGO.setRaw(balance.code);
                const Found read = fetchRecord(data::Access(ProCliML), "KEYPRO01", why);
                if (read == Found::Failed) {
                    for (const BalanceMove& m : balance.moves) {
                        run.report.read(kind::Saldos);
                        run.report.notWritten(kind::Saldos, NotWritten::Database, m.where,
                                              "saldo del " + who + ", documento " + m.control + ": " + why, m.line);
                    }
                    return false;
                }
                found = read == Found::Yes;
            }
            applied.clear();
            tooLarge.clear();
            for (const BalanceMove& m : balance.moves) {
                if (!found) break;
                bool fits = true;
                switch (m.to) {
                case BalanceMove::To::Advances: fits = addAmount(PRO.ANTICIPOS, m.amount); break;
                case BalanceMove::To::Debit: fits = addAmount(PRO.MONTODEB, m.amount); break;
                case BalanceMove::To::Credit: fits = addAmount(PRO.MONTOCRE, m.amount); break;
                }
                if (!fits) {
                    tooLarge.push_back(&m);
                    continue;
                }
                if (m.to != BalanceMove::To::Advances) PRO.FECHA2 = m.issued;
                applied.push_back(&m);
            }
            if (applied.empty()) break;
            put = putRecord(data::Access(ProCliML));
            if (!put && fromCopy && put.code == core::RecordChangedErr) {
                known->second.record = {};
                fromCopy = false;
                continue;
            }
            if (put && known != run.parties.end()) known->second.record = keep(data::file(ProCliML));
            break;
        }
        for (const BalanceMove& m : balance.moves) {
            run.report.read(kind::Saldos);
            const std::string what = who + ", documento " + m.control;
            if (!found) {
                run.report.notWritten(kind::Saldos, NotWritten::Database, m.where,
                                      "saldo del " + what + ": el " + (balance.side == Receivable ? "cliente" : "proveedor") +
                                          " ya no se encuentra",
                                      m.line);
            } else if (std::find(tooLarge.begin(), tooLarge.end(), &m) != tooLarge.end()) {
                run.report.notWritten(kind::Saldos, NotWritten::Invalid, m.where,
                                      "el saldo del " + what + " no cabe en el campo", m.line);
            }
        }
        // A party removed meanwhile by another station: its documents do not stay without it.
        if (!found) {
            why = "el " + std::string(balance.side == Receivable ? "cliente" : "proveedor") + " «" +
                  core::toUtf8(balance.code) + "» ya no se encuentra";
            return false;
        }
        if (applied.empty()) continue;
        for (const BalanceMove* m : applied) {
            if (put) run.report.written(kind::Saldos, m->where, m->line);
            else
                run.report.notWritten(kind::Saldos, put.why, m->where,
                                      "saldo del " + who + ", documento " + m->control + ": " + put.reason, m->line);
        }
        // A document whose party's balance is not written does not stay without it.
        if (!put) {
            why = "saldo del " + who + ": " + put.reason;
            return false;
        }
    }
    run.balances.clear();
    return true;
}

bool indexImportedDocuments(ImportRun& run, std::string& why) {
    data::FileManager& access = data::Access(CpdocuML);
    run.imported.clear();
    data::File& documents = data::file(CpdocuML);
    if (access.PrepareUse(data::UseTypeUses) != core::Benign) {
        why = core::errorText(documents.errorCode()) + ": " + documents.errorText();
        return false;
    }
    auto& CPD = data::record(CpdocuML);
    documents.clear();
    CPD.CONTROL = std::string(texts::DocumentPrefix);
    documents.setFrom(CpdocuML.decl().keyIndex("KEYCPD01"));
    while (documents.next() == 0) {
        const std::string control(CPD.CONTROL.raw());
        if (control.substr(0, texts::DocumentPrefix.size()) != texts::DocumentPrefix) break;
        const long n = importNumber(control);
        if (n < 0) continue;
        if (n > run.numberFloor) run.numberFloor = static_cast<std::int32_t>(n);
        if (CPD.DESCRIP2.raw() == texts::Conversion) run.imported.emplace(documentIdentity(CPD), control);
    }
    const int rc = documents.errorCode();
    if (rc == 0 || rc == core::RecordNotAvailErr || rc == core::NoRecErr) return true;
    why = core::errorText(rc) + ": " + documents.errorText();
    return false;
}

void ImportaCxC(ImportRun& run) { importDocument(run, Receivable); }
void ImportaCxP(ImportRun& run) { importDocument(run, Payable); }

}  // namespace sefrandel
