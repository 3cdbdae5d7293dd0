// The passes after a legacy import.
#include "importer/Passes.h"

#include <string>

#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "importer/ImportHistory.h"
#include "importer/ImportRun.h"
#include "importer/Texts.h"
#include "importer/TableWrites.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace sefrandel {

using common::GLO;

std::uint64_t serialFingerprint(std::string_view product, std::string_view serial) {
    return ImportHistory::fingerprint("serial|" + core::upper1252(core::clip(product)) + "|" +
                                      core::upper1252(core::clip(serial)));
}

void ProcesaSeriales(ImportReport& report, const std::unordered_set<std::uint64_t>& countedBefore) {
    data::Access(Seriales).PrepareUse(data::UseTypeUses);
    data::File& serials = data::file(Seriales);
    auto& SER = data::record(Seriales);
    auto& INV = data::record(InventML);
    WriteBatch batch(data::file(InventML), &report);
    // From an empty serial in serial order: every serial with a number.
    serials.clear();
    serials.setFrom(Seriales.decl().keyIndex("KEYSER01"));
    while (serials.next() == 0) {
        report.read(kind::SerialesProcesados);
        const std::string where = "serial «" + SER.SERIAL.str() + "» del producto «" + SER.CODPRO.str() + "»";
        const std::uint64_t counted = serialFingerprint(SER.CODPRO.raw(), SER.SERIAL.raw());
        if (countedBefore.count(counted)) {
            report.notWritten(kind::SerialesProcesados, NotWritten::Present, where,
                              "ya se sumó a la existencia en una importación anterior");
            continue;
        }
        GLO.MENSAJE2 = std::string(texts::ProcessingSerial) + SER.SERIAL.str();
        data::file(InventML).clear();
        INV.CODPRO.setRaw(SER.CODPRO.raw());
        if (data::Access(InventML).FetchQuiet("KEYINV01") != core::Benign) {
            report.notWritten(kind::SerialesProcesados, NotWritten::Skipped, where, "el producto no existe");
            continue;
        }
        GLO.MENSAJE3 = std::string(texts::SerialProduct) + INV.DESCRIP1.str();
        common::WINDOW_MEN().display();
        if (!addAmount(INV.EXISTENCIA, core::Decimal(1))) {
            report.notWritten(kind::SerialesProcesados, NotWritten::Invalid, where,
                              "la existencia resultante no cabe en el campo");
            continue;
        }
        const WriteResult put = putRecord(data::Access(InventML));
        if (put) report.written(kind::SerialesProcesados, where, {}, counted);
        else report.notWritten(kind::SerialesProcesados, put.why, where, put.reason);
        batch.step();
    }
    if (serials.errorCode() != 0 && serials.errorCode() != core::RecordNotAvailErr)
        report.note("La lectura de los seriales se interrumpió: " + core::errorText(serials.errorCode()));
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

void RifCodigo(std::uint8_t side, ImportReport& report) {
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

        // The party and its documents change together or not at all.
        const bool inTransaction = parties.logout() == 0;
        std::string failure;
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
            if (!put) failure = "documento " + CPD.CONTROL.str() + ": " + put.reason;
        }
        if (failure.empty()) {
            PRO.CODIGO.setRaw(rif);
            const WriteResult put = putRecord(data::Access(ProCliML));
            if (!put) failure = put.why == NotWritten::Present ? "su RIF ya es el código de otro" : put.reason;
        }
        if (failure.empty() && inTransaction && parties.commit() != 0)
            failure = core::errorText(parties.errorCode()) + ": " + parties.errorText();
        if (failure.empty()) {
            report.written(k);
            continue;
        }
        if (inTransaction) parties.rollback();
        report.notWritten(k, NotWritten::Database, where,
                          failure + (inTransaction ? "; conserva su código y sus documentos" : ""));
    }
}

}  // namespace sefrandel
