// The account of a migration run: for every step, how many legacy records were read, inserted,
// found already present, refused by a field rule, refused by the database and left unread, and how
// the copy ended (or that it was not run); and the log file that names every record that was not
// inserted, with its reason, every record the legacy file could not give, and every copy that did
// not end complete. Nothing is lost silently: the records of the legacy file are the records read
// and the records not read, and every record read is inserted or named in the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AppendFile.h"

namespace trevaldo {

inline constexpr std::string_view RunLogFile = "Trevaldo.log";

// Why a record was not inserted.
enum class Refusal : std::uint8_t { AlreadyPresent, Rule, Database };

// How a table copy ended.
enum class CopyState : std::uint8_t {
    Completed,     // every legacy record was read
    Cancelled,     // the user stopped it with "Cancel"
    ReadStopped,   // the legacy file is damaged: some of its records could not be read
    Interrupted,   // the connection to the database was lost: the copy stopped there
    LegacyFailed,  // the legacy file could not be opened: the run ended here
    SqlFailed,     // the SQL table could not be opened or created: the run ended here
    NotRun,        // the run ended before this step
};
// The state as the account shows it ("Completo", "Interrumpido" ...).
const char* stateText(CopyState state);

struct TableCounts {
    int step = 0;
    std::string procedure;  // "DetMovML_Tps"
    std::string table;      // the SQL table's physical name
    std::uint64_t read = 0, inserted = 0, present = 0, ruleRefused = 0, dbRefused = 0;
    std::uint64_t unread = 0;  // records of the legacy file that were not read
    CopyState state = CopyState::Completed;
    std::string reason;        // why the copy did not end complete

    std::uint64_t notInserted() const { return present + ruleRefused + dbRefused; }
    bool ended() const { return state == CopyState::LegacyFailed || state == CopyState::SqlFailed; }
};

class CopyReport {
public:
    // The log is appended to `logFile` (created when missing, never through a symbolic link); a run
    // header opens each run.
    explicit CopyReport(std::filesystem::path logFile);

    const std::filesystem::path& logFile() const { return path_; }
    bool logWritable() const { return log_.good(); }
    // Why the log could not be opened (empty when it was).
    const std::string& logFailure() const { return log_.failure(); }

    TableCounts& begin(int step, std::string procedure, std::string table);
    // A step the run did not reach: `records` legacy records not read, with where they are.
    void notRun(int step, std::string procedure, std::string table, std::uint64_t records, std::string_view where);
    // One record that was not inserted: counted and written to the log with what identifies it
    // (the legacy key's values) and the reason.
    void refused(Refusal why, std::string_view record, std::string_view reason);
    // One record the legacy file could not give: written to the log (it counts among the records
    // not read).
    void unreadable(std::string_view record, std::string_view reason);
    // One record inserted in a batch that the database did not commit: moved from inserted to
    // refused by the database, and logged.
    void unconfirmed(std::string_view record, std::string_view reason);
    // The copy did not end complete: its state, with the reason written to the log.
    void stopped(CopyState state, std::string_view reason);
    // A line of the log that is not about a record (a table that could not be opened).
    void note(std::string_view text);
    void flush();

    const std::vector<TableCounts>& tables() const { return tables_; }
    TableCounts& current() { return tables_.back(); }

private:
    // A log line about one record: what became of it, what identifies it and why.
    void recordLine(std::string_view what, std::string_view record, std::string_view reason);

    std::filesystem::path path_;
    core::AppendFile log_;
    std::vector<TableCounts> tables_;
};

}  // namespace trevaldo
