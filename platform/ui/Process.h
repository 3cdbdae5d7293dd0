// The progress window of long passes over a table (table copies, reports): a bar, a
// percentage and a Cancel button. Records are handled in batches at each timer event so the
// window stays responsive; Cancel ends the pass between batches, keeping what was done.
#pragma once

#include <chrono>
#include <string>

#include "platform/ui/WindowManager.h"

namespace ui {

// The records a pass reads, in order, each loaded into the table's record buffer.
class ProcessSource {
public:
    virtual ~ProcessSource() = default;
    // Starts the pass and loads the first record; false when there is none.
    virtual bool first() = 0;
    // Loads the next record; false after the last.
    virtual bool next() = 0;
    // How far the pass has come (0 to 100) by the record in the buffer, or -1 when the source
    // cannot tell; the window then counts the records read against count().
    virtual int percent() const { return -1; }
    // Records in the pass (0: not known).
    virtual long count() const { return 0; }
};

// The records of the next batch of a pass, from those of the batch just done and the time it took
// (its commit included): a batch that took less than half the timer's slice is doubled, one that
// took longer than the slice is halved, so that a batch takes about the slice. Batches much shorter
// than the slice would leave the window idle between timer events, and a pass that commits per
// batch would pay a commit for every few records.
int nextBatchSize(int batch, std::chrono::nanoseconds took, std::chrono::nanoseconds slice);

class ProcessManager : public WindowManager {
public:
    // The window is declared here: ?PROGRESS:THERMOMETER, ?PROGRESS:USERSTRING,
    // ?PROGRESS:PCTTEXT and ?PROGRESS:CANCEL ("Cancel").
    ProcessManager(ProcessSource& source, std::string title);

    // Handles the record in the buffer: Benign goes on; Fatal ends the pass (what was done stays).
    virtual int TakeRecord() { return Level::Benign; }
    // The pass found no record.
    virtual void TakeNoRecords() {}
    // Around each batch of records (one timer event): where a pass commits its work.
    virtual void StartBatch() {}
    virtual void EndBatch() {}

    int Init() override;
    int TakeWindowEvent() override;

    // Records per timer event; 0 (the default) sizes the batch to take about the timer's slice
    // (nextBatchSize).
    void recordsPerCycle(int n) { fixedBatch_ = n < 0 ? 0 : n; }
    long recordsRead() const { return read_; }
    int percent() const { return percent_; }

protected:
    ProcessSource& source;

private:
    void runBatch();
    void finish(int response);
    void showProgress();

    std::string userString_, pctText_;
    int percent_ = 0;
    long read_ = 0;
    bool pending_ = false;  // a record is in the buffer, not yet handed to TakeRecord
    int fixedBatch_ = 0;
    int batch_ = 1;
};

}  // namespace ui
