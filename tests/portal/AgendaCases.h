// Cases of the agenda panel of the portal's main window and its entry form: the month calendar and
// its month and year buttons, the entries of the chosen day, adding an entry on the agenda's date
// and the reminders of due entries, for every backend the including file names in PortalBackends.
#pragma once

#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "portal/CalendarioAgenda.h"
#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {

// The list's messages, the 42 cells' texts ("-" for a hidden one), and a month's cells from the
// place of its first day.
inline std::string cell(int i) { return "?CH_BUTTON" + std::to_string(i); }
inline std::vector<std::string> messagesShown(ui::Window& w) {
    std::vector<std::string> out;
    for (const auto& r : w.control("?LIST").rows()) out.push_back(std::string(core::clip(r.cells.at(1))));
    return out;
}
inline std::vector<std::string> cells(ui::Window& w) {
    std::vector<std::string> out;
    for (int i = 1; i <= 42; ++i) out.push_back(w.control(cell(i)).isHidden() ? "-" : w.control(cell(i)).text());
    return out;
}
inline std::vector<std::string> month(int firstPlace, int days) {
    std::vector<std::string> out(42, "-");
    for (int d = 1; d <= days; ++d) out[static_cast<std::size_t>(firstPlace - 1 + d - 1)] = std::to_string(d);
    return out;
}

template <typename B>
class PortalAgenda : public PortalFixture<B> {
protected:
    void addEntry(const std::string& user, std::int32_t date, const std::string& text, int notify = 0) {
        auto& R = data::Relate(VarAgenda);
        ASSERT_EQ(0, R.Open());
        data::File& f = data::file(VarAgenda);
        f.clear();
        auto& VARAG = data::record(VarAgenda);
        VARAG.CODUSER = user;
        VARAG.FECHAAGENDA = date;
        VARAG.TEXTOAGENDA = text;
        VARAG.NOTIFICAR = static_cast<std::uint8_t>(notify);
        ASSERT_EQ(0, f.add());
        R.Close();
    }
    void leave() { this->screen.press("?PANEL1").yes(); }
};
TYPED_TEST_SUITE(PortalAgenda, PortalBackends);

TYPED_TEST(PortalAgenda, TheCalendarShowsTheMonthFromItsFirstWeekday) {
    this->startSeeded();
    PORTAL.FECHAAGENDA = core::dateFromYmd(2026, 2, 10);
    this->signIn("KAVP", "KAVP");
    this->screen.press("?BUTTON54")
        .inspect([](ui::Window& w) {
            // February 2026 begins on a Sunday: 28 cells from the first, the last 14 hidden
            EXPECT_EQ(month(1, 28), cells(w));
        })
        // August 2026 begins on a Saturday: the first six cells hidden
        .type("?LOC:MONTH", "8")
        .key(ui::TabKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(month(7, 31), cells(w)); });
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_EQ(core::dateFromYmd(2026, 2, 10), PORTAL.FECHAAGENDA) << "typing a month keeps the agenda's date";
}

TYPED_TEST(PortalAgenda, PressingADayShowsThatDaysEntriesOfTheSignedInUser) {
    this->startSeeded();
    this->addUser("ANA", "Secreta");
    this->addEntry("KAVP", core::dateFromYmd(2026, 2, 10), "Reunión de cierre");
    this->addEntry("KAVP", core::dateFromYmd(2026, 2, 12), "Pagar nómina");
    this->addEntry("ANA", core::dateFromYmd(2026, 2, 12), "Llamar al banco");
    PORTAL.FECHAAGENDA = core::dateFromYmd(2026, 2, 10);
    this->signIn("KAVP", "KAVP");
    this->screen.press("?BUTTON54")
        .inspect([](ui::Window& w) { EXPECT_EQ((std::vector<std::string>{"Reunión de cierre"}), messagesShown(w)); })
        .press(cell(12))
        .inspect([](ui::Window& w) { EXPECT_EQ((std::vector<std::string>{"Pagar nómina"}), messagesShown(w)); })
        .press("?INSERT")
        .inspect([](ui::Window& w) {
            EXPECT_EQ("Agregando Agenda", w.title());
            EXPECT_EQ("12/02/2026", core::clip(w.shownText("?VARAG:FECHAAGENDA")));
        })
        .type("?VARAG:TEXTOAGENDA", "Revisar inventario")
        .press("?OK")
        .inspect([](ui::Window& w) {
            EXPECT_EQ((std::vector<std::string>{"Pagar nómina", "Revisar inventario"}), messagesShown(w));
        });
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_EQ(core::dateFromYmd(2026, 2, 12), PORTAL.FECHAAGENDA);
    int kavpOn12 = 0;
    for (const auto& r : this->rows(VarAgenda))
        if (r.CODUSER.str() == "KAVP" && r.FECHAAGENDA == core::dateFromYmd(2026, 2, 12)) ++kavpOn12;
    EXPECT_EQ(2, kavpOn12);
}

TYPED_TEST(PortalAgenda, DueEntriesThatAskToBeNotifiedAreOfferedAtStart) {
    this->startSeeded();
    this->addUser("ANA", "Secreta");
    const std::int32_t today = core::today();
    this->addEntry("KAVP", today, "Entregar declaración", 1);
    this->addEntry("KAVP", today - 3, "Renovar póliza", 1);
    this->addEntry("KAVP", today + 1, "Mañana todavía no", 1);
    this->addEntry("KAVP", today, "Sin aviso", 0);
    this->addEntry("ANA", today, "De otra usuaria", 1);
    this->signIn("KAVP", "KAVP");
    // in the order they were written: today's is seen, the older one is not
    this->screen.yes().no();
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    const auto texts = this->messageTexts();
    ASSERT_EQ(4u, texts.size()) << "two offers, one entry shown, the exit question";
    EXPECT_EQ("Tiene notificación de mensaje. Desea verlo?", texts[0]);
    EXPECT_EQ("Solicitud de confirmación", this->screen.messages()[0].message.caption);
    EXPECT_EQ("Fecha: " + core::format(std::to_string(today), "@d06b") + "|Mensaje: Entregar declaración", texts[1]);
    EXPECT_EQ("Notificación del centro de mensajes", this->screen.messages()[1].message.caption);
    EXPECT_EQ("Tiene notificación de mensaje. Desea verlo?", texts[2]);
    // the entries keep asking: they are offered again at the next start
    for (const auto& r : this->rows(VarAgenda)) {
        if (r.TEXTOAGENDA.str() == "Entregar declaración") {
            EXPECT_EQ(1, r.NOTIFICAR);
        }
    }
}

TYPED_TEST(PortalAgenda, TheMonthAndYearButtonsMoveTheCalendarAndTheMonthButtonsTheAgendasDate) {
    this->startSeeded();
    this->addEntry("KAVP", core::dateFromYmd(2026, 2, 28), "Cierre de febrero");
    this->addEntry("KAVP", core::dateFromYmd(2025, 12, 28), "Inventario anual");
    PORTAL.FECHAAGENDA = core::dateFromYmd(2026, 1, 31);
    this->signIn("KAVP", "KAVP");
    auto shows = [](int month, int year) {
        return [month, year](ui::Window& w) {
            auto number = [&](const char* c) { return std::stoi(w.shownText(c)); };
            EXPECT_EQ(month, number("?LOC:MONTH"));
            EXPECT_EQ(year, number("?LOC:YEAR"));
        };
    };
    this->screen.press("?BUTTON54")
        .press("?NEXTMONTH")
        .inspect(shows(2, 2026))
        .inspect([](ui::Window& w) {
            // February 2026 begins on a Sunday; the agenda's day is the 28th
            EXPECT_EQ(month(1, 28), cells(w));
            EXPECT_EQ(w.feq("?CH_BUTTON28"), w.focus());
            EXPECT_EQ((std::vector<std::string>{"Cierre de febrero"}), messagesShown(w));
        })
        .press("?PREVMONTH")
        .press("?PREVMONTH")
        .inspect(shows(12, 2025))
        .inspect([](ui::Window& w) { EXPECT_EQ((std::vector<std::string>{"Inventario anual"}), messagesShown(w)); })
        .press("?NEXTYEAR")
        .inspect(shows(12, 2026))
        .inspect([](ui::Window& w) {
            // December 2026 begins on a Tuesday; the list still shows the agenda's date
            EXPECT_EQ(month(3, 31), cells(w));
            EXPECT_EQ((std::vector<std::string>{"Inventario anual"}), messagesShown(w));
        })
        .press("?PREVYEAR")
        .press("?PREVYEAR")
        .inspect(shows(12, 2024));
    this->leave();
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_EQ(core::dateFromYmd(2025, 12, 28), PORTAL.FECHAAGENDA) << "the year buttons keep the agenda's date";
}

// The reminders are offered once the window shows the user's tiles and the company's name.
TYPED_TEST(PortalAgenda, RemindersAreOfferedAfterTheTilesAndTheCompanyAreShown) {
    this->startSeeded();
    this->addUser("ANA", "Secreta", [](SecUsuML_Record& SEC) { SEC.ACCNOMYUX = 1; });
    this->addEntry("ANA", core::today(), "Pagar nómina", 1);
    // a screen that looks at the tile window each time a message shows
    struct Watching : ui::HeadlessScreen {
        std::function<void()> look;
        int message(const core::Message& m) override {
            if (look) look();
            return ui::HeadlessScreen::message(m);
        }
    } watching;
    bool asked = false;
    watching.look = [&] {
        for (ui::Window* w : watching.stack()) {
            if (w->title() != "Tivral Ordanel") continue;
            asked = true;
            EXPECT_FALSE(w->isShown("?BUTTON62")) << "the accounting tile is hidden before the reminder";
            EXPECT_TRUE(w->isShown("?BUTTON3"));
            EXPECT_EQ("Empresa para Demostración", core::clip(w->shownText("?PAR:NOMBRE")));
        }
    };
    watching.type("?GLO:CODUSER", "ANA").type("?LOC:CLAVE", "Secreta").press("?BUTTON1").no();
    watching.press("?PANEL1").yes();
    EXPECT_TRUE(RunMain_Administrativo());
    EXPECT_TRUE(asked);
    ASSERT_EQ(2u, watching.messages().size());
    EXPECT_EQ("Tiene notificación de mensaje. Desea verlo?", watching.messages()[0].message.text);
}

}  // namespace ordanel::testing
