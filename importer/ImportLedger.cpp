// The record of the legacy imports kept in the database.
#include "importer/ImportLedger.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "dictionary/WorkTables.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"

namespace sefrandel {
namespace {

// What a row of the record says (CLASE).
constexpr std::uint8_t LinesImported = 1;
constexpr std::uint8_t SerialCounted = 2;
constexpr std::uint8_t FileFinished = 3;
constexpr std::uint8_t Numbering = 4;

int primaryKey() { return IMPORTACIONES.decl().keyIndex("KEYIMPO01"); }

// The database's reason for the last failure of the table.
std::string reasonOf(const data::File& f) {
    std::string why = core::errorText(f.errorCode());
    if (!f.errorText().empty()) why += ": " + f.errorText();
    return why;
}

// A scan that ended at the end of its rows, not on a failure.
bool endedWell(const data::File& f) {
    const int rc = f.errorCode();
    return rc == 0 || rc == core::RecordNotAvailErr || rc == core::NoRecErr;
}

// The buffer cleared and set to the row of kind `kind` (and file) that a look-up starts from.
IMPORTACIONES_Record& startAt(std::uint8_t kind, std::string_view file = {}) {
    data::file(IMPORTACIONES).clear();
    auto& IMPO = data::record(IMPORTACIONES);
    IMPO.CLASE = kind;
    if (!file.empty()) IMPO.ARCHIVO.setRaw(file);
    return IMPO;
}

}  // namespace

std::string ImportLedger::serialKey(std::string_view warehouse, std::string_view product, std::string_view serial) {
    return core::upper1252(core::clip(warehouse)) + "|" + core::upper1252(core::clip(product)) + "|" +
           core::upper1252(core::clip(serial));
}

bool ImportLedger::load(const std::string& file, std::string& why) {
    file_ = file;
    done_.clear();
    pending_.clear();
    extend_ = false;
    serials_.clear();
    batchSerials_.clear();
    finishedOn_.reset();
    data::FileManager& access = data::Access(IMPORTACIONES);
    data::File& f = data::file(IMPORTACIONES);
    if (access.PrepareUse(data::UseTypeUses) != core::Benign) {
        why = "no se pudo abrir la tabla " + access.messageName() + ": " + reasonOf(f);
        return false;
    }
    const int key = primaryKey();
    auto& IMPO = startAt(LinesImported, file);
    f.setFrom(key);
    while (f.next() == 0 && IMPO.CLASE == LinesImported && IMPO.ARCHIVO.raw() == file)
        done_.emplace_back(IMPO.DESDE, IMPO.HASTA);
    if (!endedWell(f)) return why = reasonOf(f), false;
    std::sort(done_.begin(), done_.end());
    std::vector<std::pair<long, long>> merged;
    for (const auto& r : done_) {
        if (!merged.empty() && r.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    done_.swap(merged);

    startAt(SerialCounted);
    f.setFrom(key);
    while (f.next() == 0 && IMPO.CLASE == SerialCounted)
        serials_.insert(serialKey(IMPO.CODIGO.raw(), IMPO.CODPRO.raw(), IMPO.SERIAL.raw()));
    if (!endedWell(f)) return why = reasonOf(f), false;

    startAt(FileFinished, file);
    if (f.get(key) == 0) finishedOn_ = IMPO.FECHA;
    else if (!endedWell(f)) return why = reasonOf(f), false;

    // The row of the document numbers, made once for the database (another station may make it at
    // the same moment: then it is there).
    startAt(Numbering);
    if (f.get(key) != 0) {
        if (!endedWell(f)) return why = reasonOf(f), false;
        startAt(Numbering);
        if (const WriteResult made = addRecord(access); !made && made.why != NotWritten::Present)
            return why = made.reason, false;
    }
    return true;
}

bool ImportLedger::imported(long line) const {
    auto it = std::upper_bound(done_.begin(), done_.end(), std::make_pair(line, std::numeric_limits<long>::max()));
    return it != done_.begin() && std::prev(it)->second >= line;
}

void ImportLedger::lineImported(long line) {
    if (extend_ && !pending_.empty()) pending_.back().second = line;
    else pending_.emplace_back(line, line);
    extend_ = true;
}

WriteResult ImportLedger::writeBatchLines() {
    const std::int32_t today = core::today();
    for (const auto& [from, to] : pending_) {
        auto& IMPO = startAt(LinesImported, file_);
        IMPO.DESDE = static_cast<std::int32_t>(from);
        IMPO.HASTA = static_cast<std::int32_t>(to);
        IMPO.FECHA = today;
        if (WriteResult added = addRecord(data::Access(IMPORTACIONES)); !added) {
            if (added.reason.empty()) added.reason = "las líneas " + std::to_string(from) + "-" + std::to_string(to) +
                                                     " ya constan como importadas";
            return added;
        }
    }
    WriteResult done;
    done.written = true;
    return done;
}

void ImportLedger::batchEnded(bool committed) {
    pending_.clear();
    extend_ = false;
    if (!committed)
        for (const std::string& key : batchSerials_) serials_.erase(key);
    batchSerials_.clear();
}

bool ImportLedger::serialCounted(std::string_view warehouse, std::string_view product, std::string_view serial) const {
    return serials_.count(serialKey(warehouse, product, serial)) > 0;
}

WriteResult ImportLedger::countSerial(std::string_view warehouse, std::string_view product, std::string_view serial) {
    auto& IMPO = startAt(SerialCounted);
    IMPO.CODIGO.setRaw(core::upper1252(core::clip(warehouse)));
    IMPO.CODPRO.setRaw(core::upper1252(core::clip(product)));
    IMPO.SERIAL.setRaw(core::upper1252(core::clip(serial)));
    IMPO.FECHA = core::today();
    WriteResult added = addRecord(data::Access(IMPORTACIONES));
    if (added && serials_.insert(serialKey(warehouse, product, serial)).second)
        batchSerials_.push_back(serialKey(warehouse, product, serial));
    return added;
}

WriteResult ImportLedger::finished(std::int32_t day) {
    auto& IMPO = startAt(FileFinished, file_);
    IMPO.FECHA = day;
    WriteResult added = addRecord(data::Access(IMPORTACIONES));
    if (added.why == NotWritten::Present) added.written = true;  // noted by an earlier import
    if (added && !finishedOn_) finishedOn_ = day;
    return added;
}

std::optional<std::int32_t> ImportLedger::lockNumbering(std::string& why) {
    data::File& f = data::file(IMPORTACIONES);
    auto& IMPO = startAt(Numbering);
    data::ScanRequest read;
    read.key = primaryKey();
    // the one row of its kind, by its whole key: the row alone is locked, not the rows next to it
    read.rangeComponents =
        static_cast<int>(IMPORTACIONES.decl().keys[static_cast<std::size_t>(read.key)].components.size());
    read.range = f.record();
    read.lock = true;
    read.expected = 1;
    try {
        if (!f.driver()) throw data::DriverError(core::NotOpenErr, "la tabla no está abierta");
        const auto rows = f.driver()->scan(read);
        data::Bytes row(f.size());
        std::int64_t id = 0;
        if (rows->next(row.data(), id)) {
            f.setCurrent(row.data(), id);
            numbering_ = row;
            numberingRow_ = id;
            return IMPO.HASTA;
        }
    } catch (const data::DriverError& e) {
        noteFailure(e.code());
        why = core::errorText(e.code()) + ": " + e.what();
        return std::nullopt;
    }
    // removed since the import began: made again, locked by its adding
    startAt(Numbering);
    if (WriteResult made = addRecord(data::Access(IMPORTACIONES)); !made) {
        why = made.reason.empty() ? "otra estación numera documentos en este momento" : made.reason;
        return std::nullopt;
    }
    f.resolveRowid();
    numbering_ = f.asRead();
    numberingRow_ = f.rowid();
    return 0;
}

WriteResult ImportLedger::numbered(std::int32_t highest) {
    data::File& f = data::file(IMPORTACIONES);
    f.setCurrent(numbering_.data(), numberingRow_);
    data::record(IMPORTACIONES).HASTA = highest;
    return putRecord(data::Access(IMPORTACIONES));
}

bool ImportLedger::databaseAnswers() {
    data::File& f = data::file(IMPORTACIONES);
    startAt(Numbering);
    const int rc = f.get(primaryKey());
    return rc == 0 || rc == core::NoRecErr;
}

}  // namespace sefrandel
