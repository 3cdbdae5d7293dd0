// The window with the account of the migration run.
#include "migrator/RunSummary.h"

#include "migrator/KeyNavigationClass.h"
#include "migrator/Texts.h"
#include "platform/ui/WindowManager.h"

namespace trevaldo {
namespace {

class RunSummaryWindow : public ui::WindowManager {
public:
    explicit RunSummaryWindow(const CopyReport& report)
        : ui::WindowManager(std::string(texts::SummaryCaption)), report_(report) {
        window.font("Segoe UI", 9);
        auto& list = window.list("?LIST").pageRows(20);
        list.column("Tabla", "@s30")
            .column("Leídos", "@n12")
            .column("Insertados", "@n12")
            .column("Ya existían", "@n12")
            .column("Rechazados por regla", "@n12")
            .column("Rechazados por la base", "@n12")
            .column("No leídos", "@n12")
            .column("Estado", "@s20");
        for (const TableCounts& t : report_.tables()) {
            ui::ListRow row;
            row.cells = {t.procedure,
                         std::to_string(t.read),
                         std::to_string(t.inserted),
                         std::to_string(t.present),
                         std::to_string(t.ruleRefused),
                         std::to_string(t.dbRefused),
                         std::to_string(t.unread),
                         stateText(t.state)};
            list.rows().push_back(std::move(row));
        }
        std::string log = std::string(report_.logWritable() ? texts::SummaryLog : texts::SummaryNoLog) +
                          report_.logFile().string();
        if (!report_.logWritable() && !report_.logFailure().empty()) log += " (" + report_.logFailure() + ")";
        window.string("?LOGFILE", log);
        window.button("?OKBUTTON", "&Aceptar").defaultButton();
    }

    int Init() override {
        procedureName("RunSummary");
        if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
        enterAsTab(ui::EnterAsTab::Never);
        addItem("?OKBUTTON", core::RequestCompleted);
        Open();
        keys_.Init(window, false);
        return core::Benign;
    }

    int TakeEvent() override {
        if (keys_.TakeEvent(window)) return core::Notify;
        return ui::WindowManager::TakeEvent();
    }

private:
    const CopyReport& report_;
    KeyNavigationClass keys_;
};

}  // namespace

void RunSummary(const CopyReport& report) {
    RunSummaryWindow w(report);
    w.Run();
}

}  // namespace trevaldo
