// Counting what an import run wrote and logging what it did not write.
#include "importer/ImportReport.h"

#include <cassert>
#include <chrono>
#include <ctime>

#include "platform/core/Text1252.h"

namespace sefrandel {
namespace {

// The line as the log shows it: UTF-8, each control character written as its code ("<13>"), so
// that one entry stays one line of the log.
std::string shownLine(std::string_view cp1252) {
    std::string out;
    for (char c : core::toUtf8(cp1252)) {
        if (static_cast<unsigned char>(c) < 0x20) out += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
        else out += c;
    }
    return out;
}

std::string now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

const char* notWrittenText(NotWritten why) {
    switch (why) {
    case NotWritten::Present: return "ya existe";
    case NotWritten::Skipped: return "omitido";
    case NotWritten::Rule: return "rechazado por regla";
    case NotWritten::Database: return "rechazado por la base de datos";
    case NotWritten::Invalid: return "datos inválidos";
    case NotWritten::Unconfirmed: return "no confirmado por la base de datos";
    }
    return "";
}

ImportReport::ImportReport(std::filesystem::path logFile, std::string_view run) : path_(std::move(logFile)) {
    log_.open(path_);
    if (log_) log_ << "=== " << run << " " << now() << " ===\n";
}

void ImportReport::declare(std::initializer_list<std::string_view> kinds) {
    for (std::string_view k : kinds) kind(k);
}

KindCounts& ImportReport::kind(std::string_view name) {
    for (KindCounts& k : kinds_)
        if (k.name == name) return k;
    kinds_.push_back(KindCounts{std::string(name)});
    return kinds_.back();
}

void ImportReport::notWritten(std::string_view kindName, NotWritten why, std::string_view where,
                              std::string_view reason, std::string_view line, bool log) {
    KindCounts& k = kind(kindName);
    switch (why) {
    case NotWritten::Present: ++k.present; break;
    case NotWritten::Skipped: ++k.skipped; break;
    case NotWritten::Rule: ++k.rule; break;
    case NotWritten::Database: ++k.database; break;
    case NotWritten::Invalid: ++k.invalid; break;
    case NotWritten::Unconfirmed: ++k.unconfirmed; break;
    }
    if (why == NotWritten::Present) {
        outcome_.present = true;
    } else if (why == NotWritten::Database || why == NotWritten::Unconfirmed) {
        if (!outcome_.failed) outcome_.failure = std::string(reason);
        outcome_.failed = true;
    } else {
        outcome_.notImported = true;
    }
    std::string entry = std::string(where) + " | " + k.name + " | " + notWrittenText(why);
    if (!reason.empty()) entry += " | " + std::string(reason);
    if (why == NotWritten::Invalid && firstInvalid_.empty()) firstInvalid_ = std::string(where) + ", " + std::string(reason);
    if (!log) return;
    if (!line.empty()) entry += " | " + shownLine(line);
    this->log(entry);
}

void ImportReport::log(const std::string& entry) {
    if (!log_) return;
    if (inBatch_) batchLog_ += entry + '\n';
    else log_ << entry << '\n';
}

void ImportReport::endBatchLog() {
    inBatch_ = false;
    if (log_) log_ << batchLog_;
    batchLog_.clear();
}

void ImportReport::written(std::string_view kindName, std::string_view where, std::string_view line,
                           std::uint64_t fingerprint) {
    KindCounts& k = kind(kindName);
    ++k.written;
    outcome_.written = true;
    if (inBatch_) {
        pending_.push_back(Pending{static_cast<std::size_t>(&k - kinds_.data()), std::string(where), std::string(line),
                                   fingerprint});
    } else if (fingerprint != 0) {
        confirmed_.push_back(fingerprint);
    }
}

void ImportReport::beginBatch() {
    endBatchLog();
    inBatch_ = true;
    pending_.clear();
    atBatch_ = Counts{kinds_, firstInvalid_, warnings_, lines_, rulers_};
}

void ImportReport::batchCommitted() {
    for (const Pending& p : pending_)
        if (p.fingerprint != 0) confirmed_.push_back(p.fingerprint);
    pending_.clear();
    endBatchLog();
}

void ImportReport::batchUndone() {
    assert(inBatch_);
    kinds_ = std::move(atBatch_.kinds);
    firstInvalid_ = std::move(atBatch_.firstInvalid);
    warnings_ = atBatch_.warnings;
    lines_ = atBatch_.lines;
    rulers_ = atBatch_.rulers;
    outcome_ = {};
    pending_.clear();
    batchLog_.clear();
    inBatch_ = false;
}

void ImportReport::batchRefused(std::string_view reason) {
    endBatchLog();
    lastRefusal_ = std::string(reason);
    lost_ += pending_.size();
    note("No se pudo confirmar en la base de datos un lote de " + std::to_string(pending_.size()) +
         " registros: " + std::string(reason));
    std::vector<Pending> refused;
    refused.swap(pending_);
    for (const Pending& p : refused) {
        KindCounts& k = kinds_[p.kind];
        --k.written;
        notWritten(k.name, NotWritten::Unconfirmed, p.where, reason, p.line);
    }
}

void ImportReport::warn(std::string_view kindName, std::string_view where, std::string_view text,
                        std::string_view line) {
    ++warnings_;
    std::string entry = std::string(where) + " | " + kind(kindName).name + " | aviso | " + std::string(text);
    if (!line.empty()) entry += " | " + shownLine(line);
    log(entry);
}

void ImportReport::note(std::string_view text) { log(std::string(text)); }

void ImportReport::flush() {
    if (log_) log_.flush();
}

std::uint64_t ImportReport::totalNotWritten() const {
    std::uint64_t n = 0;
    for (const KindCounts& k : kinds_) n += k.notWritten();
    return n;
}

std::uint64_t ImportReport::refusedByDatabase() const {
    std::uint64_t n = 0;
    for (const KindCounts& k : kinds_) n += k.database + k.unconfirmed;
    return n;
}

std::string ImportReport::summaryLine(const KindCounts& k) {
    std::string s = k.name + ": leídas " + std::to_string(k.read) + ", grabadas " + std::to_string(k.written);
    auto part = [&](const char* what, std::uint64_t n) {
        if (n) s += std::string(", ") + what + " " + std::to_string(n);
    };
    part("ya existían", k.present);
    part("omitidas", k.skipped);
    part("rechazadas por regla", k.rule);
    part("rechazadas por la base de datos", k.database);
    part("con datos inválidos", k.invalid);
    part("no confirmadas por la base de datos", k.unconfirmed);
    return s;
}

std::vector<std::string> ImportReport::summaryLines() const {
    std::vector<std::string> out;
    if (lines_) {
        std::string total = "Líneas leídas: " + std::to_string(lines_);
        if (rulers_) total += ", de ellas " + std::to_string(rulers_) + " de regla (!)";
        out.push_back(std::move(total));
    }
    if (unread_) out.push_back("Líneas sin leer, por la interrupción: " + std::to_string(unread_));
    for (const KindCounts& k : kinds_)
        if (k.read || k.notWritten() || k.written) out.push_back(summaryLine(k));
    return out;
}

}  // namespace sefrandel
