// The table-copy procedure of the migration run and its progress window. Records are read from the
// legacy table in the order of the step's key, a batch per timer event, so that the window stays
// responsive and "Cancel" can be pressed between batches; each batch is one transaction, so what a
// cancelled copy keeps is exactly the records of its finished batches.
#include "migrator/TableCopy.h"

#include <stdexcept>

#include "migrator/CopiedRows.h"
#include "migrator/KeyNavigationClass.h"
#include "migrator/LegacySource.h"
#include "migrator/RecordCopy.h"
#include "migrator/TableNames.h"
#include "migrator/Texts.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/data/Record.h"
#include "platform/ui/Process.h"

namespace trevaldo {
namespace {

// Why a table's open failed, from its last error.
std::string failure(const data::File& f) {
    std::string why = core::errorText(f.errorCode());
    if (!f.errorText().empty()) why += ": " + f.errorText();
    return why;
}

class CopyWindow : public ui::ProcessManager {
public:
    CopyWindow(Program& program, const CopyStep& step, data::RelationManager& sql, data::RelationManager& tps,
               LegacySource& source)
        : ui::ProcessManager(source, step.caption()), program_(program), step_(step), sqlRelate_(sql),
          tpsRelate_(tps), sql_(sql.Me()), tps_(tps.Me().file()), legacy_(source) {
        window.font("Microsoft Sans Serif", 8);
    }

    CopyOutcome outcome() const { return outcome_; }

    int Init() override {
        procedureName(std::string(step_.procedure));
        if (int rc = openTables(); rc != core::Benign) {
            // A legacy file that cannot be read is counted as not read; the run goes on.
            outcome_ = legacy_.unreadable() ? CopyOutcome::Completed : CopyOutcome::ProgramEnded;
            return rc;
        }
        enterAsTab(ui::EnterAsTab::Never);
        if (int rc = ui::ProcessManager::Init(); rc != core::Benign) return rc;
        keys_.Init(window, false);
        return core::Benign;
    }

    int Kill() override {
        tables_.close();
        const int rc = ui::ProcessManager::Kill();
        if (outcome_ != CopyOutcome::ProgramEnded && !legacy_.unreadable()) {
            outcome_ = response() == core::RequestCancelled ? CopyOutcome::Cancelled : CopyOutcome::Completed;
            TableCounts& c = program_.report->current();
            if (outcome_ == CopyOutcome::Cancelled && c.state == CopyState::Completed) c.state = CopyState::Cancelled;
        }
        return rc;
    }

    int TakeEvent() override {
        if (keys_.TakeEvent(window)) return core::Notify;
        const int rc = ui::ProcessManager::TakeEvent();
        refresh();  // the bar and the percentage as they stand after the batch
        return rc;
    }

    // Each batch is one transaction of the SQL table's database. A batch the database does not
    // commit is not counted as inserted: each of its records is counted and logged as refused by
    // the database, with its legacy key (the records are kept until their batch is committed).
    void StartBatch() override {
        inTransaction_ = sql_.file().logout() == 0;
        batchRecords_.clear();
    }
    void EndBatch() override {
        if (inTransaction_ && sql_.file().commit() != 0) {
            data::File& sql = sql_.file();
            // The database's reason, read before the rollback clears it.
            const std::string reason =
                "la base de datos no confirmó el lote: " + core::errorText(sql.errorCode()) + ": " + sql.errorText();
            sql.rollback();
            const std::size_t size = tps_.size();
            const std::size_t records = size ? batchRecords_.size() / size : 0;
            program_.report->note("no se pudieron confirmar " + std::to_string(records) + " registros: " + reason);
            for (std::size_t i = 0; i < records; ++i)
                program_.report->unconfirmed(legacy_.describe(batchRecords_.data() + i * size), reason);
        }
        batchRecords_.clear();
        inTransaction_ = false;
    }

    // One legacy record: copied into the SQL record, its field rules checked (a broken rule shows
    // its message), and added; whatever keeps it out is counted and logged.
    int TakeRecord() override {
        TableCounts& c = program_.report->current();
        ++c.read;
        data::File& sql = sql_.file();
        std::string reason;
        if (!copy_.apply(tps_.record(), sql.record(), reason)) {
            refused(Refusal::Rule, reason);
        } else if (int failedField = 0; sql_.ValidateRecord(failedField) != core::Benign) {
            refused(Refusal::Rule, core::errors().lastMessage());
        } else if (copied_.indistinct(sql.record()) && copied_.take(sql.record(), tps_.record())) {
            refused(Refusal::AlreadyPresent, {});  // the same record, copied by an earlier run
        } else if (const int rc = sql.add(); rc == 0) {
            ++c.inserted;
            if (inTransaction_) batchRecords_.insert(batchRecords_.end(), tps_.record(), tps_.record() + tps_.size());
            notePublishedSecrets();
        } else if (rc == core::DupKeyErr) {
            refused(Refusal::AlreadyPresent, {});
        } else {
            const std::string reason = core::errorText(rc) + ": " + sql.errorText();
            refused(Refusal::Database, reason);
            // A database that no longer answers refuses every record that follows: the copy stops
            // here, and the records not tried are counted as not read.
            if (!databaseAnswers()) {
                program_.report->stopped(CopyState::Interrupted, "se perdió la conexión con la base de datos: " + reason);
                return core::Fatal;
            }
        }
        return core::Benign;
    }

private:
    // Whether the SQL table's database still answers after it refused a record: a read by the
    // table's first key (or its count) fails only when the connection itself is gone.
    bool databaseAnswers() {
        data::File& sql = sql_.file();
        if (sql.decl().keys.empty()) {
            sql.records();
            return sql.errorCode() == 0;
        }
        const int rc = sql.get(0);
        return rc == 0 || rc == core::NoRecErr;
    }

    // The demonstration user that still held the published password or secret answer was stored
    // with its password run out and no secret question: the log says so, and why.
    void notePublishedSecrets() {
        const RecordCopy::Published p = copy_.publishedSecrets(tps_.record());
        if (!p.any()) return;
        const char* what = p.password && p.answer ? "la clave y la respuesta secreta publicadas"
                           : p.password           ? "la clave publicada"
                                                  : "la respuesta secreta publicada";
        program_.report->note(legacy_.describe(tps_.record()) + ": el usuario de demostración tenía " + what +
                              "; queda con la clave vencida y sin pregunta secreta, y al entrar debe poner una clave propia");
    }

    void refused(Refusal why, const std::string& reason) {
        program_.report->refused(why, legacy_.describe(tps_.record()), reason);
    }

    // The SQL table (created when missing, with its related tables when the step says so), then
    // its legacy twin. A table that cannot be opened ends the program after the error manager's
    // message; what earlier steps copied stays. A legacy file that is there but cannot be read for
    // a damaged page is counted as not read instead, and the run goes on.
    int openTables() {
        if (int level = tables_.open(sqlRelate_, step_.opensRelated); level != core::Benign) {
            program_.report->stopped(CopyState::SqlFailed,
                                     "no se pudo abrir ni crear la tabla SQL " + sql_.file().fileName() + ": " +
                                         failure(sql_.file()));
            program_.report->flush();
            return level;
        }
        std::string why;
        const bool readable = legacy_.open(why);
        if (!readable && legacy_.unreadable()) {
            // A damaged page keeps the whole file from being read: the message names it, its records
            // are counted as not read, and the run goes on.
            core::errors().setErrorCode(core::BadFileErr, core::errorText(core::BadFileErr), why);
            core::errors().ThrowFile(core::Msg::RetrievalError, tps_.fileName());
            program_.report->stopped(CopyState::ReadStopped, "no se pudo leer el archivo " + tps_.fileName() + ": " + why);
            program_.report->flush();
            tables_.close();
            return core::Notify;
        }
        if (int level = tables_.open(tpsRelate_); level != core::Benign || !readable) {
            if (level == core::Benign) {  // the engine opened it, yet it cannot be read
                core::errors().setErrorCode(core::BadFileErr, core::errorText(core::BadFileErr), why);
                level = core::errors().ThrowFile(core::Msg::OpenFailed, tps_.fileName());
            }
            program_.report->stopped(CopyState::LegacyFailed, "no se pudo abrir el archivo " + tps_.fileName() + ": " +
                                                                  (why.empty() ? failure(tps_) : why));
            program_.report->flush();
            tables_.close();
            return level;
        }
        tpsRelate_.SetQuickScan(true);
        copy_ = RecordCopy::build(tps_.decl(), sql_.decl(), step_);
        for (const std::string& p : copy_.problems()) program_.report->note("campo sin copiar: " + p);
        if (!copied_.load(sql_.file(), copy_, why))
            program_.report->note("no se pudieron leer las filas sin clave de " + sql_.file().fileName() + ": " + why);
        return core::Benign;
    }

    Program& program_;
    const CopyStep& step_;
    data::RelationManager& sqlRelate_;
    data::RelationManager& tpsRelate_;
    data::FileManager& sql_;
    data::File& tps_;
    KeyNavigationClass keys_;
    data::OpenTables tables_;
    LegacySource& legacy_;
    bool inTransaction_ = false;
    data::Bytes batchRecords_;  // the legacy records inserted in the batch, one after another
    RecordCopy copy_;
    CopiedRows copied_;
    CopyOutcome outcome_ = CopyOutcome::Cancelled;
};

}  // namespace

CopyOutcome TableCopy(Program& program, const CopyStep& step) {
    program.report->begin(step.number, std::string(step.procedure), sqlTableOf(program, step));
    data::RelationManager* sql = data::relateFor(step.table);
    data::RelationManager* tps = data::relateFor(step.legacy);
    if (!sql || !tps) throw std::logic_error("table not in the dictionary: " + std::string(step.procedure));
    LegacySource source(*program.report, tps->Me().file(), step);
    CopyWindow w(program, step, *sql, *tps, source);
    core::GLOBALRESPONSE = w.Run();
    // The records of the file that were not read, whatever stopped the pass.
    TableCounts& c = program.report->current();
    std::uint64_t count = source.records();
    if (c.state == CopyState::SqlFailed) {  // the legacy file was not opened: its own count
        std::string why;
        count = legacyRecords(tps->Me().file(), why).value_or(0);
    }
    c.unread = count > c.read ? count - c.read : 0;
    // A pass that reached the end of a file it could not read whole.
    if (c.unread > 0 && c.state == CopyState::Completed) c.state = CopyState::ReadStopped;
    if (c.unread > 0) {
        program.report->note(std::to_string(c.unread) + " registros de " + std::to_string(count) + " no se leyeron");
        // Where a rerun goes on: the records copied are found again, and the copy carries on from there.
        if (c.state == CopyState::Cancelled || c.state == CopyState::Interrupted) {
            const std::string next = source.firstNotTaken(c.read);
            if (!next.empty()) program.report->note("primer registro no leído: " + next);
        }
    }
    program.report->flush();
    return w.outcome();
}

std::string sqlTableOf(const Program& program, const CopyStep& step) {
    const TableName* name = findTableName(step.table);
    return sqlPhysicalName(program.settings.qualifier, name ? name->name : step.table);
}

void StepsNotRun(Program& program, std::span<const CopyStep> steps) {
    for (const CopyStep& step : steps) {
        const data::File& twin = data::fileFor(step.legacy);
        std::string why;
        const auto records = legacyRecords(twin, why);
        program.report->notRun(step.number, std::string(step.procedure), sqlTableOf(program, step), records.value_or(0),
                               twin.fileName());
        if (!records) program.report->note("no se pudo leer el archivo " + twin.fileName() + ": " + why);
    }
    program.report->flush();
}

}  // namespace trevaldo
