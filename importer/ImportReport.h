// The account of an import run: per kind of record (zones, products, customers ...) how many lines
// were read, how many records were written, and why the others were not (already present, left out
// by the import's own rules, refused by a field rule, refused by the database, or holding invalid
// data); and the log file beside the settings file that names every line and record not written,
// with its reason and the line itself, so that nothing is lost silently.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AppendFile.h"

namespace sefrandel {

// Why a line or record was not written.
enum class NotWritten : std::uint8_t {
    Present,      // its key already exists
    Skipped,      // the import leaves it out (a product of an unknown department, a nameless customer ...)
    Rule,         // a field rule of the table refuses it
    Database,     // the database refuses it
    Invalid,      // a field of the line does not read as its kind
    Unconfirmed,  // it was written, but the database did not commit the batch that held it
};

struct KindCounts {
    std::string name;  // "Productos"
    std::uint64_t read = 0, written = 0, present = 0, skipped = 0, rule = 0, database = 0, invalid = 0,
                  unconfirmed = 0;
    std::uint64_t notWritten() const { return present + skipped + rule + database + invalid + unconfirmed; }
};

class ImportReport {
public:
    // The log is appended to `logFile` (created when missing, never through a symbolic link), under
    // a header naming the run.
    ImportReport(std::filesystem::path logFile, std::string_view run);

    const std::filesystem::path& logFile() const { return path_; }
    bool logWritable() const { return log_.good(); }
    // Why the log could not be opened (empty when it was).
    const std::string& logFailure() const { return log_.failure(); }

    // The kinds, in the order the account lists them.
    void declare(std::initializer_list<std::string_view> kinds);
    KindCounts& kind(std::string_view name);
    const std::vector<KindCounts>& kinds() const { return kinds_; }

    void read(std::string_view kind) { ++this->kind(kind).read; }
    // A record written. While a batch is open (beginBatch) it counts as written until the batch
    // is committed or refused: `where` and `line` then name it in the log, and `fingerprint` (not
    // 0) is kept among the fingerprints of what this run has stored for good (confirmed()).
    void written(std::string_view kind, std::string_view where = {}, std::string_view line = {},
                 std::uint64_t fingerprint = 0);
    // Counts a line or record that was not written and logs it: `where` says where it came from
    // ("línea 12"), `reason` why, `line` is the line as it stands in the file (Windows-1252).
    // With log false it is counted only (left-out lines the account need not name one by one).
    void notWritten(std::string_view kind, NotWritten why, std::string_view where, std::string_view reason,
                    std::string_view line = {}, bool log = true);
    // A line imported with something the reader changed or left out: logged as a notice
    // ("línea 12 | Zonas | aviso | ..."), and counted.
    void warn(std::string_view kind, std::string_view where, std::string_view text, std::string_view line = {});
    std::uint64_t warnings() const { return warnings_; }
    // A line of the log that is not about one record.
    void note(std::string_view text);
    // The writes that follow belong to one transaction, until batchCommitted, batchRefused or
    // batchUndone; what the batch logs is written to the log when it ends.
    void beginBatch();
    void batchCommitted();
    // The database did not commit the batch: each of its records moves from written to not
    // confirmed, and is logged with the reason.
    void batchRefused(std::string_view reason);
    // The database undid the batch, and it is to be done again from its beginning: what it counted
    // and logged is forgotten, the account as it stood at beginBatch.
    void batchUndone();
    std::uint64_t lostInCommits() const { return lost_; }
    // The fingerprints given with the records whose writes are committed.
    const std::vector<std::uint64_t>& confirmed() const { return confirmed_; }
    void flush();

    // What became of the records of the line under way (since line()): some written, some found
    // there already, some left out or refused for the line's own sake, some refused by the
    // database (the first reason in `failure`).
    struct LineOutcome {
        bool written = false, present = false, notImported = false, failed = false;
        std::string failure;
    };
    const LineOutcome& lineOutcome() const { return outcome_; }
    // The reason of the last batch the database did not commit.
    const std::string& lastRefusal() const { return lastRefusal_; }
    // Records the database refused or did not commit.
    std::uint64_t refusedByDatabase() const;

    // The lines of the file: all of them, and the ruler lines ("!") among them; every other line is
    // counted under its kind (blank lines too), so that the account adds up to the file.
    void line() {
        ++lines_;
        outcome_ = {};
    }
    void ruler() { ++rulers_; }
    // Lines left unread: the import stopped before them.
    void notRead(std::uint64_t n) { unread_ += n; }
    std::uint64_t lines() const { return lines_; }
    std::uint64_t rulers() const { return rulers_; }

    std::uint64_t totalNotWritten() const;
    // The first invalid line and its reason, as logged ("" when none).
    const std::string& firstInvalid() const { return firstInvalid_; }

    // One line per kind that read anything: "Productos: leídas 5, grabadas 3, ya existían 1,
    // omitidas 1" (categories with 0 are left out).
    static std::string summaryLine(const KindCounts& k);
    std::vector<std::string> summaryLines() const;

private:
    struct Pending {
        std::size_t kind;
        std::string where, line;
        std::uint64_t fingerprint;
    };
    // The counts as a batch began, put back when it is undone.
    struct Counts {
        std::vector<KindCounts> kinds;
        std::string firstInvalid;
        std::uint64_t warnings = 0, lines = 0, rulers = 0;
    };
    // A line of the log: held while a batch is under way, so that a batch done again is logged once.
    void log(const std::string& entry);
    void endBatchLog();

    std::filesystem::path path_;
    core::AppendFile log_;
    std::vector<KindCounts> kinds_;
    std::string firstInvalid_;
    std::uint64_t lost_ = 0;
    std::uint64_t warnings_ = 0;
    LineOutcome outcome_;
    std::string lastRefusal_;
    std::uint64_t lines_ = 0, rulers_ = 0, unread_ = 0;
    bool inBatch_ = false;
    Counts atBatch_;
    std::string batchLog_;
    std::vector<Pending> pending_;
    std::vector<std::uint64_t> confirmed_;
};

const char* notWrittenText(NotWritten why);

}  // namespace sefrandel
