// The table-copy procedure of the migration run and its progress window. Records are read from the
// legacy table in the order of the step's key, a batch per timer event, so that the window stays
// responsive and "Cancel" can be pressed between batches; each batch is one transaction, so what a
// cancelled copy keeps is exactly the records of its finished batches.
#include "migrator/TableCopy.h"

#include <stdexcept>

#include "migrator/KeyNavigationClass.h"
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

// What identifies a legacy record in the log: the values of its key, or of its first fields
// when the pass has no key.
std::string describeRecord(const data::TableDecl& d, int key, const unsigned char* rec) {
    std::vector<int> fields;
    if (key >= 0) {
        for (const auto& c : d.keys[static_cast<std::size_t>(key)].components) fields.push_back(c.field);
    } else {
        for (int f = 1; f <= static_cast<int>(d.fields.size()) && fields.size() < 3; ++f)
            if (d.field(f).type != data::FieldType::Group) fields.push_back(f);
    }
    std::string out;
    for (int f : fields) {
        if (!out.empty()) out += ", ";
        out += d.fieldLabel(f) + "=" + core::toUtf8(data::fieldText(d.field(f), rec));
    }
    return out;
}

// Why a table's open failed, from its last error.
std::string failure(const data::File& f) {
    std::string why = core::errorText(f.errorCode());
    if (!f.errorText().empty()) why += ": " + f.errorText();
    return why;
}

// The legacy records of a step, in the order of its key (file order when it has none), each read
// into the legacy table's record buffer. A key may leave out the records whose key fields are all
// blank; when the pass in key order read fewer records than the file holds, those records follow
// in file order, so that every legacy record is read once.
class LegacySource : public ui::ProcessSource {
public:
    LegacySource(Program& program, data::File& file, int key) : program_(program), file_(file), key_(key) {}

    bool first() override {
        inKeyOrder_ = key_ >= 0;
        read_ = 0;
        file_.set(key_);
        return read();
    }
    bool next() override { return read(); }
    long count() const override { return count_; }
    void count(long n) { count_ = n; }

private:
    bool read() {
        for (;;) {
            const int rc = file_.next();
            if (rc == 0) {
                if (inKeyOrder_ || key_ < 0 || data::keyEmpty(file_.decl(), keyDecl(), file_.record())) {
                    ++read_;
                    return true;
                }
                continue;  // read already in key order
            }
            if (rc != core::RecordNotAvailErr) {
                // A legacy file that cannot be read further: the message names it, the records
                // not read are counted, and the run goes on.
                core::errors().setErrorCode(rc, core::errorText(rc), file_.errorText());
                core::errors().ThrowFile(core::Msg::RetrievalError, file_.fileName());
                program_.report->stopped(CopyState::ReadStopped,
                                         "error de lectura de " + file_.fileName() + " después de " +
                                             std::to_string(read_) + " registros: " + core::errorText(rc) + ": " +
                                             file_.errorText());
                return false;
            }
            if (!inKeyOrder_ || read_ >= count_ || !keyDecl().optional) return false;
            // The records the key left out, in file order.
            inKeyOrder_ = false;
            file_.set(-1);
        }
    }

    const data::KeyDecl& keyDecl() const { return file_.decl().keys[static_cast<std::size_t>(key_)]; }

    Program& program_;
    data::File& file_;
    int key_;
    long count_ = 0;
    long read_ = 0;
    bool inKeyOrder_ = true;
};

class CopyWindow : public ui::ProcessManager {
public:
    CopyWindow(Program& program, const CopyStep& step, data::RelationManager& sql, data::RelationManager& tps,
               LegacySource& source)
        : ui::ProcessManager(source, step.caption()), program_(program), step_(step), sqlRelate_(sql),
          tpsRelate_(tps), sql_(sql.Me()), tps_(tps.Me().file()) {
        window.font("Microsoft Sans Serif", 8);
    }

    CopyOutcome outcome() const { return outcome_; }

    int Init() override {
        procedureName(std::string(step_.procedure));
        if (int rc = openTables(); rc != core::Benign) {
            outcome_ = CopyOutcome::ProgramEnded;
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
        if (outcome_ != CopyOutcome::ProgramEnded) {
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
            const std::string reason =
                "la base de datos no confirmó el lote: " + core::errorText(sql.errorCode()) + ": " + sql.errorText();
            sql.rollback();
            const std::size_t size = tps_.size();
            const std::size_t records = size ? batchRecords_.size() / size : 0;
            program_.report->note("no se pudieron confirmar " + std::to_string(records) + " registros: " +
                                  sql.errorText());
            for (std::size_t i = 0; i < records; ++i)
                program_.report->unconfirmed(describeRecord(tps_.decl(), key_, batchRecords_.data() + i * size), reason);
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
        } else if (const int rc = sql.add(); rc == 0) {
            ++c.inserted;
            if (inTransaction_) batchRecords_.insert(batchRecords_.end(), tps_.record(), tps_.record() + tps_.size());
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

    void refused(Refusal why, const std::string& reason) {
        program_.report->refused(why, describeRecord(tps_.decl(), key_, tps_.record()), reason);
    }

    // The SQL table (created when missing, with its related tables when the step says so), then
    // its legacy twin. A table that cannot be opened ends the program after the error manager's
    // message; what earlier steps copied stays.
    int openTables() {
        if (int level = tables_.open(sqlRelate_, step_.opensRelated); level != core::Benign) {
            program_.report->stopped(CopyState::SqlFailed,
                                     "no se pudo abrir ni crear la tabla SQL " + sql_.file().fileName() + ": " +
                                         failure(sql_.file()));
            program_.report->flush();
            return level;
        }
        if (int level = tables_.open(tpsRelate_); level != core::Benign) {
            program_.report->stopped(CopyState::LegacyFailed,
                                     "no se pudo abrir el archivo " + tps_.fileName() + ": " + failure(tps_));
            program_.report->flush();
            tables_.close();
            return level;
        }
        tpsRelate_.SetQuickScan(true);
        copy_ = RecordCopy::build(tps_.decl(), sql_.decl(), step_);
        for (const std::string& p : copy_.problems()) program_.report->note("campo sin copiar: " + p);
        key_ = step_.sortKey.empty() ? -1 : tps_.decl().keyIndex(step_.sortKey);
        static_cast<LegacySource&>(source).count(static_cast<long>(tps_.records()));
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
    bool inTransaction_ = false;
    data::Bytes batchRecords_;  // the legacy records inserted in the batch, one after another
    RecordCopy copy_;
    int key_ = -1;
    CopyOutcome outcome_ = CopyOutcome::Cancelled;
};

}  // namespace

CopyOutcome TableCopy(Program& program, const CopyStep& step) {
    const TableName* name = findTableName(step.table);
    program.report->begin(step.number, std::string(step.procedure),
                          sqlPhysicalName(program.settings.qualifier, name ? name->name : step.table));
    data::RelationManager* sql = data::relateFor(step.table);
    data::RelationManager* tps = data::relateFor(step.legacy);
    if (!sql || !tps) throw std::logic_error("table not in the dictionary: " + std::string(step.procedure));
    const int key = step.sortKey.empty() ? -1 : tps->Me().decl().keyIndex(step.sortKey);
    LegacySource source(program, tps->Me().file(), key);
    CopyWindow w(program, step, *sql, *tps, source);
    core::GLOBALRESPONSE = w.Run();
    // The records of the file that were not read, whatever stopped the pass.
    TableCounts& c = program.report->current();
    const auto count = static_cast<std::uint64_t>(source.count() > 0 ? source.count() : 0);
    c.unread = count > c.read ? count - c.read : 0;
    if (c.unread > 0 && c.state != CopyState::Completed) {
        program.report->note(std::to_string(c.unread) + " registros de " + std::to_string(count) + " no se leyeron");
    }
    program.report->flush();
    return w.outcome();
}

}  // namespace trevaldo
