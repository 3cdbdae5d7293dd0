// The progress window of a pass that copies zones: batches at timer events, the percentage,
// Cancel keeping the batches done, and an empty table closing at once without a message.
#include <gtest/gtest.h>

#include "MemoryTable.h"
#include "platform/core/Language.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Process.h"

using namespace ui;
using uitest::MemoryTable;
using uitest::Zona;

namespace {

// Copies each zone into `copied`, committing per batch as a table copy does.
struct CopyZonas : ProcessManager {
    MemoryTable& ZON;
    std::vector<std::string> pending, copied;
    int batches = 0;
    bool noRecords = false;
    std::string stopAt;

    explicit CopyZonas(MemoryTable& t) : ProcessManager(t, "Process Zonas_Tps"), ZON(t) {}
    int Init() override {
        procedureName("Zonas_Tps");
        recordsPerCycle(2);
        return ProcessManager::Init();
    }
    void StartBatch() override { pending.clear(); }
    int TakeRecord() override {
        if (ZON.rec.code == stopAt) return Level::Fatal;
        pending.push_back(ZON.rec.code);
        return Level::Benign;
    }
    void EndBatch() override {
        copied.insert(copied.end(), pending.begin(), pending.end());
        pending.clear();
        ++batches;
    }
    void TakeNoRecords() override { noRecords = true; }
};

std::vector<Zona> zones(int n) {
    std::vector<Zona> out;
    for (int i = 1; i <= n; ++i) out.push_back({"Z" + std::to_string(100 + i), "Zona " + std::to_string(i)});
    return out;
}

}  // namespace

TEST(Process, CancelStopsThePassKeepingTheBatchesDone) {
    HeadlessScreen screen;
    MemoryTable table(zones(10));
    CopyZonas pass(table);
    screen.inspect([](Window& w) { EXPECT_EQ(w.title(), "Procesando registros"); })
        .tick(2)
        .inspect([](Window& w) { EXPECT_EQ(w.control("?PROGRESS:PCTTEXT").contents(), "50% completado"); })
        .press("?PROGRESS:CANCEL");
    EXPECT_EQ(pass.Run(), core::RequestCancelled);
    EXPECT_EQ(pass.copied, (std::vector<std::string>{"Z101", "Z102", "Z103", "Z104"}));
    EXPECT_EQ(pass.batches, 2);
    EXPECT_TRUE(screen.messages().empty());
}

// The progress window speaks the program's language: Spanish, or English while the program shows it.
TEST(Process, TheProgressWindowSpeaksTheProgramsLanguage) {
    for (const bool english : {false, true}) {
        core::setEnglishFlag([english] { return english; });
        HeadlessScreen screen;
        MemoryTable table(zones(4));
        CopyZonas pass(table);
        screen.inspect([english](Window& w) {
                  EXPECT_EQ(w.title(), english ? "Processing Records" : "Procesando registros");
                  EXPECT_EQ(w.control("?PROGRESS:CANCEL").text(), english ? "Cancel" : "Cancelar");
                  EXPECT_EQ(w.control("?PROGRESS:CANCEL").tip(), english ? "Cancel Process" : "Cancelar el proceso");
                  EXPECT_EQ(w.control("?PROGRESS:PCTTEXT").contents(), english ? "25% Completed" : "25% completado");
              })
            .press("?PROGRESS:CANCEL");
        pass.Run();
    }
    core::setEnglishFlag({});
}

TEST(Process, TheTimerRunsThePassToTheEnd) {
    HeadlessScreen screen;
    MemoryTable table(zones(7));
    CopyZonas pass(table);
    screen.runTimer();
    EXPECT_EQ(pass.Run(), core::RequestCompleted);
    EXPECT_EQ(pass.copied.size(), 7u);
    EXPECT_EQ(pass.batches, 4);
    EXPECT_EQ(pass.percent(), 100);
    // The text starts as "0% completado", then counts up, never past 100.
    const auto texts = screen.history("Procesando registros", "?PROGRESS:PCTTEXT");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "0% completado");
    EXPECT_EQ(texts.back(), "100% completado");
    for (const auto& t : texts) {
        if (t == "0% completado") continue;
        ASSERT_NE(t.find("% completado"), std::string::npos) << t;
        EXPECT_LE(std::stoi(t), 100) << t;
    }
}

TEST(Process, AnEmptyTableClosesAtOnceWithoutAMessage) {
    HeadlessScreen screen;  // no script: the window must not wait
    MemoryTable table;
    CopyZonas pass(table);
    EXPECT_EQ(pass.Run(), core::RequestCompleted);
    EXPECT_TRUE(pass.noRecords);
    EXPECT_TRUE(pass.copied.empty());
    EXPECT_TRUE(screen.messages().empty());
}

TEST(Process, AFatalRecordEndsThePassAndKeepsWhatWasDone) {
    HeadlessScreen screen;
    MemoryTable table(zones(6));
    CopyZonas pass(table);
    pass.stopAt = "Z104";
    screen.runTimer();
    pass.Run();
    EXPECT_EQ(pass.copied, (std::vector<std::string>{"Z101", "Z102", "Z103"}));
}

TEST(Process, AdaptiveBatchesStillReadEveryRecordOnce) {
    HeadlessScreen screen;
    MemoryTable table(zones(300));
    struct Adaptive : CopyZonas {
        using CopyZonas::CopyZonas;
        int Init() override {
            int rc = CopyZonas::Init();
            recordsPerCycle(0);
            return rc;
        }
    } pass(table);
    screen.runTimer();
    pass.Run();
    ASSERT_EQ(pass.copied.size(), 300u);
    EXPECT_EQ(pass.copied.front(), "Z101");
    EXPECT_EQ(pass.copied.back(), "Z400");
    EXPECT_EQ(pass.recordsRead(), 300);
}

// A batch takes about the timer's slice: shorter batches grow, longer ones shrink. Batches of a
// quarter of the slice left the window idle most of the time and made a copy commit every few
// records.
TEST(Process, BatchesAreSizedToTakeAboutTheTimersSlice) {
    using std::chrono::milliseconds;
    const milliseconds slice(100);
    struct Case {
        int batch;
        milliseconds took;
        int next;
    } cases[] = {
        {64, milliseconds(10), 128},        // a tenth of the slice: doubled
        {64, milliseconds(30), 128},        // under half: doubled
        {64, milliseconds(60), 64},         // more than half, within the slice: kept
        {64, milliseconds(100), 64},        // the slice: kept
        {64, milliseconds(180), 32},        // longer than the slice: halved
        {1, milliseconds(500), 1},          // never below one record
        {100000, milliseconds(1), 100000},  // nor above 100,000
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.next, nextBatchSize(c.batch, c.took, slice))
            << c.batch << " records in " << c.took.count() << " ms";
    }
}
