// What the legacy imports into a database committed, kept in the database itself (the table
// IMPORTACIONES) and written in the same transactions as what it describes, so that an import cut
// short by a lost connection, a full disk or the end of the program is finished by importing the
// same file again, which adds only what is missing:
// - the lines of an import file (known by the fingerprint of its content) whose records were
//   written: a second import of the file does not import them again (its stock is not added
//   twice, its documents are not numbered again, its customers re-keyed by their tax id are not
//   added again under their old code);
// - the serials added to their products' stock: a later import does not add them again;
// - the files imported to their end, and the day;
// - the highest "IMP-" document number taken: the row a station reads locked before it numbers
//   the documents of a batch, so that two stations importing at once never take the same numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "importer/TableWrites.h"
#include "platform/data/Record.h"

namespace sefrandel {

class ImportLedger {
public:
    // Makes the table when missing and reads what is kept of the import file whose content has the
    // fingerprint `file` (ImportHistory::contentKey), and the serials counted; false, with the
    // database's reason, when it cannot be read.
    bool load(const std::string& file, std::string& why);

    // Whether the line was imported by an earlier import of the file.
    bool imported(long line) const;
    // The day the file was imported to its end, if it was.
    std::optional<std::int32_t> finishedOn() const { return finishedOn_; }

    // The lines of the batch under way: a line whose records were written (or found there already)
    // is imported once the batch is committed; a line that was not (left out, refused) is not, and
    // the lines in between it and the next one are not taken together. Lines that write nothing
    // (rulers, blank lines, other sections, lines imported before) are neither.
    void lineImported(long line);
    void lineNotImported() { extend_ = false; }
    // Writes the batch's imported lines, before the batch commits; what the database refused.
    WriteResult writeBatchLines();
    // The batch ended, committed or undone: its lines are forgotten, and the serials it counted are
    // counted no longer when it was undone.
    void batchEnded(bool committed);

    // Whether the serial was added to its product's stock by an earlier import or an earlier batch;
    // noting that it is now (written with the product's stock, in its batch). Noted as another
    // import is noting it at the same moment, it waits for that import's batch to end, and is
    // then found there (Present) unless that batch was undone.
    bool serialCounted(std::string_view warehouse, std::string_view product, std::string_view serial) const;
    WriteResult countSerial(std::string_view warehouse, std::string_view product, std::string_view serial);

    // Notes that the file was imported to its end on `day`.
    WriteResult finished(std::int32_t day);

    // The highest document number taken, read locked for the batch under way: no other station
    // numbers until the batch ends. Nothing when the database did not answer (`why`).
    std::optional<std::int32_t> lockNumbering(std::string& why);
    // Writes the highest number taken back (in the batch that took the lock, before its commit).
    WriteResult numbered(std::int32_t highest);

    // Whether the database still answers (after a write or read it refused).
    static bool databaseAnswers();

private:
    static std::string serialKey(std::string_view warehouse, std::string_view product, std::string_view serial);

    std::string file_;
    std::vector<std::pair<long, long>> done_;     // lines imported before, sorted, merged
    std::vector<std::pair<long, long>> pending_;  // lines of the batch under way
    bool extend_ = false;
    std::unordered_set<std::string> serials_;
    std::vector<std::string> batchSerials_;  // those of serials_ that the batch under way counted
    std::optional<std::int32_t> finishedOn_;
    data::Bytes numbering_;  // the row of the document numbers as read locked
    std::int64_t numberingRow_ = 0;
};

}  // namespace sefrandel
