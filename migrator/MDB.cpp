// The migration program's main window and the run of the 58 table copies.
#include "migrator/MDB.h"

#include <filesystem>
#include <system_error>

#include "migrator/CopySteps.h"
#include "migrator/RunSummary.h"
#include "migrator/TableCopy.h"
#include "migrator/TableNames.h"
#include "migrator/Texts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/core/Request.h"
#include "platform/ui/Messages.h"

namespace trevaldo {
namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The time of day as the status lines show it ("3:07:45PM").
std::string timeOfDay() {
    return core::format(std::to_string(core::clockNow()), "@t6");
}

// The end of the run: "Migración Terminada" when every copy ended complete; otherwise which copies
// did not, and how to complete them.
std::string endOfRun(const CopyReport& report) {
    std::string steps;
    bool rerun = false, damaged = false;
    for (const TableCounts& t : report.tables()) {
        if (t.state == CopyState::Completed) continue;
        if (!steps.empty()) steps += ", ";
        steps += t.procedure + " (" + stateText(t.state) + ")";
        (t.state == CopyState::ReadStopped ? damaged : rerun) = true;
    }
    if (steps.empty()) return std::string(texts::Done);
    std::string text = std::string(texts::Incomplete) + steps + ".";
    if (rerun) text += "|" + std::string(texts::IncompleteRerun);
    if (damaged) text += "|" + std::string(texts::IncompleteDamaged);
    return text;
}

}  // namespace

MDB::MDB(Program& program) : ui::WindowManager("Vodirozo de datos TPS - MySQL"), program_(program) {
    Dct& DCT = program_.DCT;
    Glo& GLO = program_.GLO;
    window.icon("..\\Imagenes\\SQL_Telmaris.ico").font("Segoe UI", 9);
    window.box("?BOX2");
    window.button("?OKBUTTON", std::string(texts::Process)).disable();
    window.box("?BOX3");
    window.button("?CANCELBUTTON", std::string(texts::Close));
    window.box("?BOX3:2");
    window.prompt("?DCT:RUTATPS:PROMPT", std::string(texts::FolderPrompt));
    window.entry("?DCT:RUTATPS", "@s125", DCT.RUTATPS);
    window.button("?LOOKUPFILE", "").icon("..\\Imagenes\\Telmaris.ico").tip(std::string(texts::FolderButtonTip));
    window.group("?GROUP1");
    window.string("?STRING1", std::string(texts::Welcome));
    window.string("?GLO:MENSAJE", "@s80", GLO.MENSAJE);
    window.string("?GLO:MENSAJE2", "@s80", GLO.MENSAJE2);
    window.string("?GLO:MENSAJE3", "@s80", GLO.MENSAJE3);
    window.end();
    window.box("?BOX1");
}

int MDB::Init() {
    procedureName("MDB");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    window.firstField(1);
    core::GLOBALREQUEST = 0;
    core::GLOBALRESPONSE = 0;
    // The window's own keyboard navigation stands in for Enter as Tab.
    enterAsTab(ui::EnterAsTab::Never);
    cancelControl("?CANCELBUTTON");
    Open();
    keys_.Init(window, false);
    return core::Benign;
}

int MDB::TakeEvent() {
    if (keys_.TakeEvent(window)) return core::Notify;
    return ui::WindowManager::TakeEvent();
}

int MDB::TakeAccepted() {
    const int held = ui::WindowManager::TakeAccepted();
    if (is("?LOOKUPFILE")) return LookupFile() == core::Notify ? core::Notify : held;
    if (is("?DCT:RUTATPS")) return TypedFolder() == core::Notify ? core::Notify : held;
    if (is("?OKBUTTON")) RunSteps();
    return held;
}

void MDB::useFolder(const std::string& folder) {
    SetTpsFileNames(folder);
    named_ = trimmed(folder);
    enable("?OKBUTTON");
    refresh();
}

// A folder typed into the entry counts as one chosen in the dialog, once it is seen to exist. An
// emptied entry leaves the names and the button as they were, as a cancelled choice does.
int MDB::TypedFolder() {
    Dct& DCT = program_.DCT;
    update();
    const std::string folder = trimmed(DCT.RUTATPS);
    if (folder.empty() || folder == named_) return core::Benign;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        ui::message(std::string(texts::NoSuchFolder) + folder + std::string(texts::NoSuchFolderEnd),
                    std::string(texts::NoFolderCaption), core::Icon::Exclamation, {core::ButtonOk});
        select("?DCT:RUTATPS");
        return core::Notify;
    }
    useFolder(folder);
    return core::Benign;
}

int MDB::LookupFile() {
    Dct& DCT = program_.DCT;
    update();
    std::error_code ec;
    const std::filesystem::path saved = std::filesystem::current_path(ec);
    const auto chosen = ui::chooseFolder(std::string(texts::FolderDialogTitle), ".");
    if (!saved.empty()) std::filesystem::current_path(saved, ec);
    DCT.RUTATPS = chosen.value_or(std::string());
    display("?DCT:RUTATPS");
    if (!DCT.RUTATPS.empty()) {
        useFolder(DCT.RUTATPS);
        return core::Benign;
    }
    ui::message(std::string(texts::NoFolder), std::string(texts::NoFolderCaption), core::Icon::Exclamation,
                {core::ButtonOk});
    select("?LOOKUPFILE");
    return core::Notify;
}

void MDB::RunSteps() {
    Glo& GLO = program_.GLO;
    update();
    // A folder typed and not yet taken (the button pressed straight from the entry) is taken now.
    if (!trimmed(program_.DCT.RUTATPS).empty() && trimmed(program_.DCT.RUTATPS) != named_ &&
        TypedFolder() != core::Benign)
        return;
    program_.report = std::make_unique<CopyReport>(program_.folder / RunLogFile);
    setStatusLine(GLO.MENSAJE, std::string(texts::RunStarted) + timeOfDay());
    display();
    refresh();
    const auto steps = runSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CopyStep& step = steps[i];
        setStatusLine(GLO.MENSAJE2, std::string(step.label) + sqlTableOf(program_, step));
        display();
        refresh();
        if (TableCopy(program_, step) == CopyOutcome::ProgramEnded) {
            // A table that cannot be opened ends the program; what was copied stays, and the
            // account lists every step not run with the records its legacy file holds.
            program_.ended = true;
            StepsNotRun(program_, steps.subspan(i + 1));
            RunSummary(*program_.report);
            closeWith(core::RequestCancelled);
            return;
        }
    }
    setStatusLine(GLO.MENSAJE3, std::string(texts::RunEnded) + timeOfDay());
    display();
    refresh();
    program_.report->flush();
    RunSummary(*program_.report);
    ui::message(endOfRun(*program_.report), std::string(texts::DoneCaption), core::Icon::Exclamation, {core::ButtonOk});
    post(ui::EVENT::CloseWindow);
}

void RunMDB(Program& program) {
    MDB w(program);
    core::GLOBALRESPONSE = w.Run();
}

}  // namespace trevaldo
