// The pass of a report procedure and its preview.
#include "platform/services/ReportRun.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/ui/Screen.h"

namespace services {

namespace {

constexpr const char* PreviewKey = "Preview";

// A label without an access object throws std::logic_error instead of ending the pass as if no
// record were found.
data::FileManager& accessOf(const std::string& label) {
    data::FileManager* a = data::accessFor(label);
    if (!a) throw std::logic_error("no access object for " + label);
    return *a;
}

// The progress window of a report: its title is the report's, not the pass's default.
class ReportWindow : public ui::ProcessManager {
public:
    // detail_ is kept by reference, so the function passed must outlive the window; runReport
    // keeps the window local to its own call.
    ReportWindow(ui::ProcessSource& s, std::string title, ui::Report& r,
                 const std::function<void(ui::Report&)>& detail)
        : ui::ProcessManager(s, title), title_(std::move(title)), report_(r), detail_(detail) {}

    int Init() override {
        // A nonzero code from the base Init is returned unchanged; otherwise the window takes the
        // report's title and is refreshed.
        if (int rc = ui::ProcessManager::Init()) return rc;
        window.title(title_);
        refresh();
        return Level::Benign;
    }
    int TakeRecord() override {
        detail_(report_);
        return Level::Benign;
    }

private:
    std::string title_;
    ui::Report& report_;
    const std::function<void(ui::Report&)>& detail_;
};

}  // namespace

TableProcessSource::TableProcessSource(std::string_view label, std::string_view keyName, std::function<void()> start,
                                       std::function<bool()> inRange)
    : label_(label), key_(keyName), start_(std::move(start)), inRange_(std::move(inRange)) {}

bool TableProcessSource::first() {
    // The record buffer is cleared before start_ fills the key fields, so SetOrderFrom positions
    // from those values alone; a failed positioning gives no first record.
    data::FileManager& a = accessOf(label_);
    a.file().clear();
    if (start_) start_();
    if (a.SetOrderFrom(a.keyIndex(key_)) != core::Benign) return false;
    return read();
}

bool TableProcessSource::next() { return read(); }

bool TableProcessSource::read() {
    if (accessOf(label_).Next() != core::Benign) return false;
    // A failed Next ends the pass, and so does a record for which inRange_ is false; with no
    // inRange_ every record read counts.
    return !inRange_ || inRange_();
}

int textStep(std::string_view text) {
    auto place = [](char c) {
        const int u = std::toupper(static_cast<unsigned char>(c));
        return u < 'A' ? 0 : u > 'Z' ? 25 : u - 'A';
    };
    if (text.empty()) return 0;
    const int first = place(text[0]);
    const int second = text.size() > 1 ? place(text[1]) : 0;
    // Letters count 0 to 25, anything before 'A' as 0 and after 'Z' as 25. "MA" gives
    // (12*26+0)*100/675 = 46, "ZZ" gives 675*100/675 = 100, "B" alone gives 2600/675 = 3.
    return std::clamp((first * 26 + second) * 100 / (26 * 26 - 1), 0, 100);
}

void previewReport(const ui::Report& report, IniManager* ini) {
    const std::string before = ini ? ini->Fetch(report.procedure(), PreviewKey) : std::string();
    const std::string after = ui::screen().preview(report, before);
    // The preview's settings are stored under the procedure's section only when the screen returns
    // a non-empty text that differs from the one read.
    if (ini && !after.empty() && after != before) ini->Store(report.procedure(), PreviewKey, after);
}

int runReport(ui::ProcessSource& source, std::string title, ui::Report& report,
              const std::function<void(ui::Report&)>& detail, IniManager* ini) {
    ReportWindow w(source, std::move(title), report, detail);
    const int response = w.Run();
    // Only a completed pass is previewed; any other response is returned without one.
    if (response == core::RequestCompleted) previewReport(report, ini);
    return response;
}

}  // namespace services
