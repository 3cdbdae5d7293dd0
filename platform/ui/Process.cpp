// The progress window's pass: first record when the window opens, batches at timer events,
// percentage text and bar, and the end after the last record or on Cancel.
#include "platform/ui/Process.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Language.h"

namespace ui {

namespace {
// "45% completado": the share of the records handed over so far.
std::string completed(int percent) { return std::to_string(percent) + core::inLanguage("% completado", "% Completed"); }
}  // namespace

ProcessManager::ProcessManager(ProcessSource& s, std::string title)
    : WindowManager(std::move(title), 172, 60), source(s) {
    window.progress("?PROGRESS:THERMOMETER", percent_).at(30, 15, 111, 12);
    window.string("?PROGRESS:USERSTRING", "@s40", userString_).at(4, 3, 164, 10);
    window.string("?PROGRESS:PCTTEXT", "@s40", pctText_).at(4, 30, 164, 10);
    window.button("?PROGRESS:CANCEL", core::inLanguage("Cancelar", "Cancel"))
        .icon("WACANCEL.ICO")
        .tip(core::inLanguage("Cancelar el proceso", "Cancel Process"))
        .at(61, 42, 50, 15);
}

int ProcessManager::Init() {
    if (int rc = WindowManager::Init()) return rc;
    Open();
    window.timer(10);
    window.title(core::inLanguage("Procesando registros", "Processing Records"));
    pctText_ = completed(0);
    userString_.clear();
    addItem("?PROGRESS:CANCEL", core::RequestCancelled);
    display();
    return Level::Benign;
}

void ProcessManager::showProgress() {
    int pct = source.percent();
    if (pct < 0) {
        const long total = source.count();
        pct = total > 0 ? static_cast<int>(read_ * 100 / total) : 0;
    }
    percent_ = std::clamp(pct, 0, 100);
    pctText_ = completed(percent_);
}

void ProcessManager::finish(int response) {
    pending_ = false;
    closeWith(response);
}

int ProcessManager::TakeWindowEvent() {
    if (event() == EVENT::OpenWindow) {
        if (int rc = WindowManager::TakeWindowEvent()) return rc;
        read_ = 0;
        pending_ = source.first();
        if (!pending_) {
            TakeNoRecords();
            finish(core::RequestCompleted);
        } else {
            read_ = 1;
            showProgress();
            display();
        }
        return Level::Benign;
    }
    if (event() == EVENT::Timer && pending_) {
        runBatch();
        display();
        return Level::Benign;
    }
    return WindowManager::TakeWindowEvent();
}

int nextBatchSize(int batch, std::chrono::nanoseconds took, std::chrono::nanoseconds slice) {
    if (took < slice / 2) return std::min(batch * 2, 100000);
    if (took > slice) return std::max(batch / 2, 1);
    return batch;
}

// One batch: every record of it is handed over and the next one read; the batch grows or
// shrinks so that it takes about the timer's slice.
void ProcessManager::runBatch() {
    const auto started = std::chrono::steady_clock::now();
    const int size = fixedBatch_ ? fixedBatch_ : batch_;
    StartBatch();
    for (int i = 0; i < size && pending_; ++i) {
        if (TakeRecord() == Level::Fatal) {
            EndBatch();
            return finish(core::RequestCompleted);
        }
        if (source.next()) {
            ++read_;
            showProgress();
        } else {
            pending_ = false;
        }
    }
    EndBatch();
    if (!pending_) {
        percent_ = 100;
        pctText_ = completed(100);
        return finish(core::RequestCompleted);
    }
    if (!fixedBatch_) {
        const auto slice = std::chrono::milliseconds(std::max(window.timer(), 1) * 10);
        batch_ = nextBatchSize(batch_, std::chrono::steady_clock::now() - started, slice);
    }
}

}  // namespace ui
