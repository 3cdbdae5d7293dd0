// The legacy records of a table copy, read straight from the twin's TopSpeed file in the order of
// the copy's key (file order when it has none) into the twin's record buffer. Every record the file
// can give is read once, records a key leaves out following in file order; the read goes past
// damage: a damaged data page is skipped and its records named in the log by the index entries
// that point into it, a damaged index page is gone around by reading on in file order, and an index
// entry that names a record already read is named in the log and passed over; a file that a damaged
// page keeps from being opened at all (the page that says what its table is) is not read, and its
// records are counted as not read. The first damage of a file is shown with the error manager's
// message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "migrator/CopyReport.h"
#include "migrator/CopySteps.h"
#include "platform/data/File.h"
#include "platform/data/tps/TpsFile.h"
#include "platform/ui/Process.h"

namespace trevaldo {

class LegacySource : public ui::ProcessSource {
public:
    // `twin` is the step's legacy table, opened by its relation object.
    LegacySource(CopyReport& report, data::File& twin, const CopyStep& step);

    // Opens the legacy file for the pass; false, with the reason, when it cannot be read.
    bool open(std::string& why);
    // After open() failed: the file is there, but a damaged page where its table is described keeps
    // every record from being read; records() is then what its pages show.
    bool unreadable() const { return unreadable_; }

    bool first() override;
    bool next() override;
    long count() const override { return static_cast<long>(count_); }
    std::uint64_t records() const { return count_; }
    // Records loaded into the buffer so far.
    std::uint64_t loaded() const { return loaded_; }

    // What identifies a legacy record in the log: the values of the pass's key, or of the first
    // fields when the pass has none.
    std::string describe(const unsigned char* record) const;
    // The first record of the pass not handed over when `taken` records were: the one in the
    // buffer, or the one that follows it; empty when there is none.
    std::string firstNotTaken(std::uint64_t taken);

private:
    bool read();
    void damaged(const data::tps::Damage& d);
    // The twin's key, by number, named as `fileKey` of the file's table.
    int twinKey(int fileKey) const;

    CopyReport& report_;
    data::File& twin_;
    const CopyStep& step_;
    int key_ = -1;      // the twin's key ordering the pass
    int fileKey_ = -1;  // the same key in the file
    std::unique_ptr<data::tps::TpsFile> file_;
    const data::tps::TableDef* table_ = nullptr;
    std::unique_ptr<data::tps::RecordCursor> cursor_;
    std::vector<unsigned char> record_;
    std::uint64_t count_ = 0, loaded_ = 0;
    bool told_ = false;  // the file's damage was shown
    bool unreadable_ = false;
};

// What identifies a record of table `d` in the log: the values of its key `key` ("ZON1:CODZON=01"),
// or of its first fields when `key` is -1.
std::string describeRecord(const data::TableDecl& d, int key, const unsigned char* rec);

// The records the legacy file of `twin` holds (its own count, or what its pages show when a damaged
// page keeps it from being opened); nullopt, with the reason, when it cannot be read.
std::optional<std::uint64_t> legacyRecords(const data::File& twin, std::string& why);

}  // namespace trevaldo
