// Counting the records of each table copy and logging the ones that were not inserted.
#include "migrator/CopyReport.h"

#include <chrono>
#include <ctime>

namespace trevaldo {
namespace {

std::string now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

const char* refusalText(Refusal why) {
    switch (why) {
    case Refusal::AlreadyPresent: return "ya existe";
    case Refusal::Rule: return "rechazado por regla";
    case Refusal::Database: return "rechazado por la base de datos";
    }
    return "";
}

}  // namespace

const char* stateText(CopyState state) {
    switch (state) {
    case CopyState::Completed: return "Completo";
    case CopyState::Cancelled: return "Cancelado";
    case CopyState::ReadStopped: return "Lectura incompleta";
    case CopyState::Interrupted: return "Interrumpido";
    case CopyState::LegacyFailed: return "Error en archivo TPS";
    case CopyState::SqlFailed: return "Error en la base SQL";
    case CopyState::NotRun: return "No ejecutado";
    }
    return "";
}

CopyReport::CopyReport(std::filesystem::path logFile) : path_(std::move(logFile)) {
    log_.open(path_);
    if (log_) log_ << "=== Migración " << now() << " ===\n";
}

TableCounts& CopyReport::begin(int step, std::string procedure, std::string table) {
    TableCounts t;
    t.step = step;
    t.procedure = std::move(procedure);
    t.table = std::move(table);
    tables_.push_back(std::move(t));
    return tables_.back();
}

void CopyReport::notRun(int step, std::string procedure, std::string table, std::uint64_t records,
                        std::string_view where) {
    TableCounts& t = begin(step, std::move(procedure), std::move(table));
    t.unread = records;
    stopped(CopyState::NotRun, std::to_string(records) + " registros en " + std::string(where));
}

void CopyReport::refused(Refusal why, std::string_view record, std::string_view reason) {
    TableCounts& t = tables_.back();
    switch (why) {
    case Refusal::AlreadyPresent: ++t.present; break;
    case Refusal::Rule: ++t.ruleRefused; break;
    case Refusal::Database: ++t.dbRefused; break;
    }
    recordLine(refusalText(why), record, reason);
}

void CopyReport::unreadable(std::string_view record, std::string_view reason) {
    recordLine("no leído", record, reason);
}

void CopyReport::recordLine(std::string_view what, std::string_view record, std::string_view reason) {
    if (!log_) return;
    const TableCounts& t = tables_.back();
    log_ << t.procedure << " -> " << t.table << " | " << what << " | " << record;
    if (!reason.empty()) log_ << " | " << reason;
    log_ << '\n';
}

void CopyReport::unconfirmed(std::string_view record, std::string_view reason) {
    TableCounts& t = tables_.back();
    if (t.inserted > 0) --t.inserted;
    refused(Refusal::Database, record, reason);
}

void CopyReport::stopped(CopyState state, std::string_view reason) {
    TableCounts& t = tables_.back();
    t.state = state;
    t.reason = std::string(reason);
    note(std::string(stateText(state)) + ": " + std::string(reason));
}

void CopyReport::note(std::string_view text) {
    if (log_) log_ << (tables_.empty() ? std::string() : tables_.back().procedure + ": ") << text << '\n';
}

void CopyReport::flush() {
    if (log_) log_.flush();
}

}  // namespace trevaldo
