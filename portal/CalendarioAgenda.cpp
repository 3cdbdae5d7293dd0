// The agenda panel: 42 day cells (six weeks, Sunday first) showing the month in LOC:MONTH and
// LOC:YEAR, and a browse over VARAGENDA ranged on the signed-in user and kept to the entries of the
// agenda's date. Pressing a day or a month button moves the agenda's date there; typing a month or
// a year, or the year buttons, only change the month shown.
#include "portal/CalendarioAgenda.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "dictionary/CashHistoryAgenda.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Messages.h"
#include "portal/ListForm.h"
#include "portal/PortalGlobals.h"
#include "portal/Update_VarAgenda.h"

namespace ordanel {

namespace {

using common::GLO;

constexpr const char* List = "?LIST";
constexpr int Cells = 42;

std::string cell(int i) { return "?CH_BUTTON" + std::to_string(i); }

class AgendaPanel : public ui::WindowPart, public CalendarioAgenda {
public:
    explicit AgendaPanel(Main_Administrativo& owner) : owner_(owner), browse_(owner, List, source_) {
        auto& VARAG = data::record(VarAgenda);
        owner.control(List).column("Fecha", "@d06b", VARAG.FECHAAGENDA, 50, 'C').column("Mensaje", "@s60", VARAG.TEXTOAGENDA, 170);
        owner.control("?INSERT").text("Agregar");
        owner.control("?CHANGE").text("Modificar");
        owner.control("?DELETE").text("Eliminar");
        browse_.addSortOrder(1, 0, [] { return data::record(VarAgenda).FECHAAGENDA == PORTAL.FECHAAGENDA; })
            .range([] { return std::vector<std::string>{GLO.CODUSER.str()}; })
            .stepLocator();
        owner.addPart(*this);
    }

    // The reminders are the window's to offer, once its rights and company are shown.
    int TakeEvent() override {
        if (owner_.event() == ui::EVENT::OpenWindow && owner_.field() == 0) {
            shownUser_ = GLO.CODUSER.str();
            LlenaCalendario();
        } else if (!shownUser_.empty() && shownUser_ != GLO.CODUSER.str()) {
            shownUser_ = GLO.CODUSER.str();
            browse_.resetToTop();
        }
        return core::Benign;
    }

    // Fills the cells with the days of the shown month, the agenda's day taking the focus, hides
    // the cells without a day and shows the agenda's date's entries.
    int LlenaCalendario() override {
        LimpiaCalendario();
        const int month = owner_.MONTH;
        const int year = owner_.YEAR;
        // a month out of 1..12 has no day: every cell stays empty
        if (month >= 1 && month <= 12 && year >= 1) {
            const int agendaDay = core::ymdFromDate(PORTAL.FECHAAGENDA).day;
            const int days = core::daysInMonth(year, month);
            int place = core::weekday(core::dateFromYmd(year, month, 1)) + 1;
            for (int day = 1; day <= days && place <= Cells; ++day, ++place) {
                owner_.control(cell(place)).text(std::to_string(day));
                if (day == agendaDay) owner_.select(cell(place));
            }
        }
        owner_.display();
        OcultaDiasVacios();
        owner_.display();
        browse_.resetToTop();
        return core::Benign;
    }

    void LimpiaCalendario() {
        for (int i = 1; i <= Cells; ++i) owner_.control(cell(i)).hide(false).text("");
        owner_.display();
    }

    // The empty cells before the first day and after the last are hidden.
    void OcultaDiasVacios() {
        for (int i = 1; i <= Cells && owner_.control(cell(i)).text().empty(); ++i) owner_.control(cell(i)).hide();
        for (int i = Cells; i >= 1 && owner_.control(cell(i)).text().empty(); --i) owner_.control(cell(i)).hide();
    }

    // The signed-in user's entries that ask to be notified and whose date has come are offered one
    // by one. They keep asking: they are offered again at every start until the form unticks them.
    int AvisosAgenda() override {
        struct Due {
            std::int32_t date;
            std::string text;
        };
        std::vector<Due> due;
        {
            services::TableBrowseSource reminders(VarAgenda);
            reminders.setOrder(2);
            reminders.setRange({GLO.CODUSER.str(), "1"});
            const std::int32_t today = core::today();
            auto& VARAG = data::record(VarAgenda);
            reminders.read(ui::BrowseStart::first(), true, 1 << 30, [&](const std::string&) {
                if (VARAG.FECHAAGENDA <= today) due.push_back({VARAG.FECHAAGENDA, VARAG.TEXTOAGENDA.str()});
            });
        }
        for (const Due& d : due) {
            if (!ui::confirm("Tiene notificación de mensaje. Desea verlo?", "Solicitud de confirmación", false)) continue;
            ui::notice("Fecha: " + core::format(std::to_string(d.date), "@d06b") + "|Mensaje: " + d.text,
                       "Notificación del centro de mensajes");
        }
        browse_.resetToTop();
        return core::Benign;
    }

    // A day pressed becomes the agenda's date.
    void dayPressed(int place) {
        const std::string text = owner_.control(cell(place)).text();
        if (text.empty()) return;
        PORTAL.FECHAAGENDA = core::dateFromYmd(owner_.YEAR, owner_.MONTH, std::stoi(text));
        LlenaCalendario();
    }

    // A month button: the month before or after, the year carried past December and January; the
    // agenda's date moves to the same day of that month (its last day when the month is shorter).
    void stepMonth(int step) {
        const core::Ymd shown = StepMonth(owner_.MONTH, owner_.YEAR, step);
        if (shown.year < 1 || shown.year > 9999) return;
        owner_.MONTH = static_cast<std::uint8_t>(shown.month);
        owner_.YEAR = static_cast<std::int16_t>(shown.year);
        PORTAL.FECHAAGENDA = AgendaDateIn(shown.month, shown.year, PORTAL.FECHAAGENDA);
        LlenaCalendario();
    }

    // A year button: the same month a year before or after; the agenda's date stays.
    void stepYear(int step) {
        const int year = owner_.YEAR + step;
        if (year < 1 || year > 9999) return;
        owner_.YEAR = static_cast<std::int16_t>(year);
        LlenaCalendario();
    }

    // Runs the entry form with the request on the highlighted entry (none for an insert) and
    // shows the list again around the entry saved.
    void ask(int request) { runListForm(owner_, List, browse_, source_, request, RunUpdate_VarAgenda); }

private:
    Main_Administrativo& owner_;
    services::TableBrowseSource source_{VarAgenda};
    ui::Browse browse_;
    std::string shownUser_;
};

}  // namespace

core::Ymd StepMonth(int month, int year, int step) {
    if (step > 0) return month >= 12 ? core::Ymd{year + 1, 1, 1} : core::Ymd{year, std::max(month, 0) + 1, 1};
    return month <= 1 ? core::Ymd{year - 1, 12, 1} : core::Ymd{year, std::min(month, 13) - 1, 1};
}

std::int32_t AgendaDateIn(int month, int year, std::int32_t agendaDate) {
    const int day = std::max(core::ymdFromDate(agendaDate).day, 1);
    return core::dateFromYmd(year, month, std::min(day, core::daysInMonth(year, month)));
}

std::shared_ptr<CalendarioAgenda> AttachCalendarioAgenda(Main_Administrativo& mainWindow) {
    // the window's handlers keep the panel: it goes with the window
    auto panel = std::make_shared<AgendaPanel>(mainWindow);
    for (int i = 1; i <= Cells; ++i) mainWindow.onAccepted(cell(i), [panel, i] { panel->dayPressed(i); });
    mainWindow.onAccepted("?LOC:MONTH", [panel] { panel->LlenaCalendario(); });
    mainWindow.onAccepted("?LOC:YEAR", [panel] { panel->LlenaCalendario(); });
    mainWindow.onAccepted("?INSERT", [panel] { panel->ask(core::InsertRecord); });
    mainWindow.onAccepted("?CHANGE", [panel] { panel->ask(core::ChangeRecord); });
    mainWindow.onAccepted("?DELETE", [panel] { panel->ask(core::DeleteRecord); });
    mainWindow.onAccepted(List, [panel] { panel->ask(core::ChangeRecord); });
    mainWindow.onAccepted("?PREVMONTH", [panel] { panel->stepMonth(-1); });
    mainWindow.onAccepted("?NEXTMONTH", [panel] { panel->stepMonth(1); });
    mainWindow.onAccepted("?PREVYEAR", [panel] { panel->stepYear(-1); });
    mainWindow.onAccepted("?NEXTYEAR", [panel] { panel->stepYear(1); });
    return panel;
}

}  // namespace ordanel
