// The passes after a legacy import.
#include "importer/Passes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "importer/ImportHistory.h"
#include "importer/ImportRun.h"
#include "importer/Texts.h"
#include "importer/TableWrites.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace sefrandel {

using common::GLO;

std::uint64_t serialFingerprint(std::string_view product, std::string_view serial) {
    return ImportHistory::fingerprint("serial|" + core::upper1252(core::clip(product)) + "|" +
                                      core::upper1252(core::clip(serial)));
}

namespace {

// Adds the serial to the stock of its product, read into the InventML buffer a moment ago, and
// writes the product back; a product another station changed since it was read (counting another
// of its serials) is read again and the serial added to what it holds then.
WriteResult addToStock(std::string& why) {
    auto& INV = data::record(InventML);
    for (int tries = 0;; ++tries) {
        WriteResult put;
        if (!addAmount(INV.EXISTENCIA, core::Decimal(1))) {
            put.why = NotWritten::Invalid;
            put.reason = "la existencia resultante no cabe en el campo";
            return put;
        }
        put = putRecord(data::Access(InventML));
        if (put || put.code != core::RecordChangedErr || tries == WriteBatch::LockRetries) return put;
        const std::string product(INV.CODPRO.raw());
        data::file(InventML).clear();
        INV.CODPRO.setRaw(product);
        if (fetchRecord(data::Access(InventML), "KEYINV01", why) != Found::Yes) {
            if (!why.empty()) put.reason = why;
            return put;
        }
    }
}

}  // namespace

bool ProcesaSeriales(ImportReport& report, ImportLedger& ledger, std::string& why,
                     const std::unordered_set<std::uint64_t>& countedBefore) {
    data::Access(Seriales).PrepareUse(data::UseTypeUses);
    data::File& serials = data::file(Seriales);
    auto& SER = data::record(Seriales);
    auto& INV = data::record(InventML);
    WriteBatch batch(data::file(InventML), &report);
    // The serials the batch under way read: a batch the database undid on another station's lock is
    // done again from its first serial (the serials it counted no longer counted), and the walk goes
    // on after them.
    std::vector<data::Bytes> read, again;
    std::size_t redone = 0;
    batch.ended = [&ledger](bool committed) { ledger.batchEnded(committed); };
    batch.began = [&read] { read.clear(); };
    batch.redo = [&] {
        read.insert(read.end(), again.begin() + static_cast<std::ptrdiff_t>(redone), again.end());
        again = std::move(read);
        read.clear();
        redone = 0;
        return true;
    };
    const auto nextSerial = [&] {
        if (redone < again.size()) {
            std::copy(again[redone].begin(), again[redone].end(), serials.record());
            ++redone;
        } else if (serials.next() != 0) {
            return false;
        }
        read.emplace_back(serials.record(), serials.record() + serials.size());
        return true;
    };
    // From an empty serial in serial order: every serial with a number.
    serials.clear();
    serials.setFrom(Seriales.decl().keyIndex("KEYSER01"));
    for (;;) {
        while (nextSerial()) {
            report.read(kind::SerialesProcesados);
            const std::string where = "serial «" + SER.SERIAL.str() + "» del producto «" + SER.CODPRO.str() + "»";
            if (ledger.serialCounted(SER.CODIGO.raw(), SER.CODPRO.raw(), SER.SERIAL.raw()) ||
                countedBefore.count(serialFingerprint(SER.CODPRO.raw(), SER.SERIAL.raw()))) {
                report.notWritten(kind::SerialesProcesados, NotWritten::Present, where,
                                  "ya se sumó a la existencia en una importación anterior");
                continue;
            }
            GLO.MENSAJE2 = std::string(texts::ProcessingSerial) + SER.SERIAL.str();
            data::file(InventML).clear();
            INV.CODPRO.setRaw(SER.CODPRO.raw());
            WriteResult put;
            switch (fetchRecord(data::Access(InventML), "KEYINV01", why)) {
            case Found::No:
                report.notWritten(kind::SerialesProcesados, NotWritten::Skipped, where, "el producto no existe");
                continue;
            case Found::Failed: put.reason = why; break;
            case Found::Yes:
                GLO.MENSAJE3 = std::string(texts::SerialProduct) + INV.DESCRIP1.str();
                common::WINDOW_MEN().display();
                if (auto stock = INV.EXISTENCIA; !addAmount(stock, core::Decimal(1))) {
                    report.notWritten(kind::SerialesProcesados, NotWritten::Invalid, where,
                                      "la existencia resultante no cabe en el campo");
                    continue;
                }
                // The serial is noted as counted before the stock is written, in the same
                // transaction: another station counting it at the same moment is held until this
                // batch ends, and then finds it counted.
                put = ledger.countSerial(SER.CODIGO.raw(), SER.CODPRO.raw(), SER.SERIAL.raw());
                if (!put && put.why == NotWritten::Present) {
                    report.notWritten(kind::SerialesProcesados, NotWritten::Present, where,
                                      "otra importación lo sumó a la existencia al mismo tiempo");
                    continue;
                }
                if (put) put = addToStock(why);
                break;
            }
            if (put) {
                report.written(kind::SerialesProcesados, where);
                if (!batch.step() && !batch.redoing() && !ImportLedger::databaseAnswers())
                    return why = report.lastRefusal(), false;
                continue;
            }
            report.notWritten(kind::SerialesProcesados, put.why, where, put.reason);
            // what else the batch wrote is not sure to stay: it is given up (counted again next
            // time), or done again when another station's lock undid it
            batch.abandon(put.reason);
            if (!batch.redoing() && !ImportLedger::databaseAnswers()) return why = put.reason, false;
        }
        if (serials.errorCode() != 0 && serials.errorCode() != core::RecordNotAvailErr) {
            why = core::errorText(serials.errorCode()) + ": " + serials.errorText();
            report.note("La lectura de los seriales se interrumpió: " + why);
            if (!ImportLedger::databaseAnswers()) return false;
        }
        if (batch.commit()) break;
        if (batch.redoing()) continue;  // its serials are counted again
        if (!ImportLedger::databaseAnswers()) return why = report.lastRefusal(), false;
        break;
    }
    return true;
}

namespace {

// Whether another party of the side already has `code` (the key on side and code is unique and
// ignores case). The party buffer and the record read last are kept as they were.
bool codeTakenByAnother(std::uint8_t side, std::string_view code) {
    data::File& parties = data::file(ProCliML);
    auto& PRO = data::record(ProCliML);
    const data::Bytes saved(parties.record(), parties.record() + parties.size());
    const std::int64_t row = parties.rowid();
    PRO.TIPREG = side;
    PRO.CODIGO.setRaw(code);
    const bool taken = parties.get(ProCliML.decl().keyIndex("KEYPRO01")) == 0 && parties.rowid() != row;
    parties.setCurrent(saved.data(), row);
    return taken;
}

bool sameCode(std::string_view a, std::string_view b) { return core::compareNoCase1252(a, b) == 0; }

}  // namespace

bool RifCodigo(std::uint8_t side, ImportReport& report, std::string& why) {
    const std::string_view k = side == 1 ? kind::ClientesRif : kind::ProveedoresRif;
    const std::string_view progress = side == 1 ? texts::ProcessingCustomer : texts::ProcessingSupplier;
    GLO.MENSAJE = std::string(texts::Rekeying);
    common::WINDOW_MEN().display();

    data::Access(ProCliML).PrepareUse(data::UseTypeUses);
    data::Access(CpdocuML).PrepareUse(data::UseTypeUses);
    data::File& parties = data::file(ProCliML);
    data::File& documents = data::file(CpdocuML);
    auto& PRO = data::record(ProCliML);
    auto& CPD = data::record(CpdocuML);
    const int partyKey = ProCliML.decl().keyIndex("KEYPRO01");
    const int documentKey = CpdocuML.decl().keyIndex("KEYCPD02");

    parties.clear();
    PRO.TIPREG = side;
    parties.setFrom(partyKey);
    while (parties.next() == 0 && PRO.TIPREG == side) {
        const std::string rif(PRO.RIF.raw());
        // A party whose code is its tax id already (one re-keyed a moment ago and met again further
        // on, whose documents carry the code too) has nothing to change.
        if (PRO.CODIGO.raw() == rif) continue;
        report.read(k);
        if (rif.empty() || rif == texts::NotDefined) {
            report.notWritten(k, NotWritten::Skipped, {}, {}, {}, false);
            continue;
        }
        ui::yield();
        const std::string oldCode(PRO.CODIGO.raw());
        const std::string where = std::string(side == 1 ? "cliente «" : "proveedor «") + core::toUtf8(oldCode) + "»";
        GLO.MENSAJE2 = std::string(progress) + core::toUtf8(oldCode);
        common::WINDOW_MEN().display();
        if (!sameCode(oldCode, rif) && codeTakenByAnother(side, rif)) {
            report.notWritten(k, NotWritten::Present, where,
                              "su RIF «" + core::toUtf8(rif) + "» ya es el código de otro; conserva su código");
            continue;
        }

        // The party and its documents change together or not at all. Another station that held
        // them (a deadlock, a lock wait) or changed them since they were read (writing the party's
        // balance, or giving it its tax id as code as well) undoes the change: the party is read
        // again and changed again, unless it has its tax id as code by then.
        const std::int64_t row = parties.rowid();
        std::string failure;
        bool inTransaction = false, doneElsewhere = false;
        for (int tries = 0;; ++tries) {
            inTransaction = parties.logout() == 0;
            failure.clear();
            int code = 0;
            documents.clear();
            CPD.TIPREG = side;
            CPD.CODIGO.setRaw(oldCode);
            documents.setFrom(documentKey);
            while (failure.empty() && documents.next() == 0) {
                if (CPD.TIPREG != side || !sameCode(CPD.CODIGO.raw(), oldCode)) break;
                ui::yield();
                GLO.MENSAJE2 = std::string(progress) + core::toUtf8(oldCode) + " " + CPD.NUMREF.str();
                common::WINDOW_MEN().display();
                CPD.CODIGO.setRaw(rif);
                const WriteResult put = putRecord(data::Access(CpdocuML));
                if (!put) {
                    failure = "documento " + CPD.CONTROL.str() + ": " + put.reason;
                    code = put.code;
                }
            }
            if (failure.empty()) {
                PRO.CODIGO.setRaw(rif);
                const WriteResult put = putRecord(data::Access(ProCliML));
                if (!put) failure = put.why == NotWritten::Present ? "su RIF ya es el código de otro" : put.reason;
                code = put.code;
            }
            if (failure.empty() && inTransaction && parties.commit() != 0) {
                failure = core::errorText(parties.errorCode()) + ": " + parties.errorText();
                code = parties.errorCode();
            }
            if (failure.empty()) break;
            if (inTransaction) parties.rollback();
            if (!inTransaction || (code != core::IsLockedErr && code != core::RecordChangedErr) ||
                tries == WriteBatch::LockRetries)
                break;
            if (code == core::IsLockedErr) pauseBeforeTryingAgain(tries + 1);
            if (parties.getRow(row) != 0) break;
            if (PRO.CODIGO.raw() == rif) {
                doneElsewhere = true;
                break;
            }
            if (PRO.CODIGO.raw() != oldCode) break;  // changed otherwise: left as it is now
        }
        if (doneElsewhere) {
            report.notWritten(k, NotWritten::Present, where, "otra importación le dio su RIF como código al mismo tiempo");
            continue;
        }
        if (failure.empty()) {
            report.written(k);
            continue;
        }
        report.notWritten(k, NotWritten::Database, where,
                          failure + (inTransaction ? "; conserva su código y sus documentos" : ""));
        if (!ImportLedger::databaseAnswers()) return why = failure, false;
    }
    const int rc = parties.errorCode();
    if (rc == 0 || rc == core::RecordNotAvailErr || rc == core::NoRecErr) return true;
    why = core::errorText(rc) + ": " + parties.errorText();
    report.note("La lectura de los " + std::string(side == 1 ? "clientes" : "proveedores") + " se interrumpió: " + why);
    return ImportLedger::databaseAnswers();
}

}  // namespace sefrandel
