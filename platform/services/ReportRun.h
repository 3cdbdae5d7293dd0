// Report procedures: a progress window passes over the records of a table in the order of one
// of its keys (from a starting value, while the records belong to the range asked for), each
// record gives the report its detail line, and when the pass ends (not when it is cancelled)
// the report goes to the screen's print preview, whose position is kept in the program's INI.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/Dictionary.h"
#include "platform/services/IniManager.h"
#include "platform/ui/Process.h"
#include "platform/ui/Report.h"

namespace services {

// The records of a table in the order of key `keyName`, read through its access object: the
// pass starts where `start` puts the key values of the buffer (all blank when none) and stops at
// the first record `inRange` refuses. Progress is told by `step` (0 to 100 from the record in
// the buffer, or -1 when it cannot tell).
class TableProcessSource : public ui::ProcessSource {
public:
    TableProcessSource(std::string_view label, std::string_view keyName, std::function<void()> start = {},
                       std::function<bool()> inRange = {});
    template <typename Rec>
    TableProcessSource(const data::Table<Rec>& t, std::string_view keyName, std::function<void()> start = {},
                       std::function<bool()> inRange = {})
        : TableProcessSource(std::string_view(t.label), keyName, std::move(start), std::move(inRange)) {}

    std::function<int()> step;

    bool first() override;
    bool next() override;
    int percent() const override { return step ? step() : -1; }

private:
    bool read();
    std::string label_, key_;
    std::function<void()> start_;
    std::function<bool()> inRange_;
};

// How far through the alphabet a text is (0 to 100 by its first two letters): the progress of a
// pass in the order of a text, such as a code.
int textStep(std::string_view text);

// Shows the report in the preview; its position is read from and kept in `ini` (when given),
// under the report's procedure name.
void previewReport(const ui::Report& report, IniManager* ini);

// Runs the progress window `title` over `source`: `detail` adds the record in the buffer to the
// report. Once every record is read the report is previewed. Returns the progress window's
// response (completed, or cancelled when the person pressed Cancel: nothing is previewed then).
int runReport(ui::ProcessSource& source, std::string title, ui::Report& report,
              const std::function<void(ui::Report&)>& detail, IniManager* ini);

}  // namespace services
