// The notification catalogue's event form (its maintainer only, and only to look), the form of one
// subscription refusing to create one, and the two printed lists: their rows, pages and footer.
#include <gtest/gtest.h>

#include "admin/catalogues/NotificationWindows.h"
#include "platform/core/DateTime.h"
#include "platform/core/Picture.h"
#include "tests/admin/catalogues/NotificationFixture.h"

namespace {

using Catalogue = cattest::NotificationTest;

// Writes the maintainer's code under the Mantenedor key of the Notificaciones section; an ASSERT
// in a void helper ends only this helper when it fails, so the test goes on and fails later.
void maintainer(const std::string& code) {
    ASSERT_TRUE(common::writeSetting(common::settingsFile(), catalogues::SectionNotificaciones,
                                     catalogues::KeyMantenedor, code));
}

// The first event of the catalogue in its buffer, as the available-events list leaves it.
void firstEvent() {
    // Leaves the table open with its first row, in key order 0, in the buffer; Next() returning 0
    // means a row was read, so the event form has a record to show.
    data::Access(SecUsuBNotify).Open();
    data::Access(SecUsuBNotify).SetOrder(0);
    ASSERT_EQ(data::Access(SecUsuBNotify).Next(), 0);
}

// The event form takes its request from GLOBALREQUEST and answers in GLOBALRESPONSE, so each call
// sets one and reads the other.
int baseForm(int request) {
    core::GLOBALREQUEST = request;
    catalogues::Update_base_Notify();
    return core::GLOBALRESPONSE;
}

// The maintainer is written as "admin" while the session user is "ADMIN", and the form still
// opens, so the code is matched whatever its case.
TEST_F(Catalogue, TheMaintainerSeesAnEventOnlyToLookAtIt) {
    addUser("ADMIN", "secreta");
    maintainer("admin");
    common::GLO.CODUSER = "ADMIN";
    firstEvent();
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "View Record");
              for (const char* e : {"?SECB:TIPOMODULO", "?SECB:NROSUSCRIPCION", "?SECB:EVENTOSUSCRIPCION",
                                    "?SECB:MONTOAVALIDAR"})
                  EXPECT_TRUE(w.control(e).isReadOnly()) << e;
              EXPECT_EQ(w.control("?SECB:TIPOMODULO").contents(), "BANCOS");
              EXPECT_EQ(w.control("?SECB:EVENTOSUSCRIPCION").contents(), "Cheque devuelto");
          })
        .press("?OK");
    // A view pressed OK still answers RequestCancelled: the form changes nothing, so the caller
    // has nothing to refresh.
    EXPECT_EQ(baseForm(core::ViewRecord), core::RequestCancelled);
    EXPECT_EQ(screen.opened(), (std::vector<std::string>{"Form SecUsuBNotify"}));

    // Each request but a view is refused with its own message, before any window opens.
    const std::pair<int, const char*> refused[] = {
        {core::InsertRecord, "Esta ventana no permite agregar registros."},
        {core::ChangeRecord, "Esta ventana no permite modificar registros."},
        {core::DeleteRecord, "Esta ventana no permite borrar registros."},
    };
    for (const auto& [request, text] : refused) {
        EXPECT_EQ(baseForm(request), core::RequestCancelled);
        EXPECT_EQ(screen.messages().back().message.text, text);
    }
    EXPECT_EQ(screen.opened().size(), 1u) << "no window for a refused request";
    // The five events the fixture seeds are all still stored after the refusals.
    EXPECT_EQ(cattest::storedRows(SecUsuBNotify).size(), 5u);
}

TEST_F(Catalogue, AnyoneElseIsToldWhyTheEventFormDoesNotOpen) {
    addUser("ADMIN", "secreta");
    addUser("PEDRO", "otra");
    firstEvent();
    // nobody named: the form opens for nobody
    common::GLO.CODUSER = "ADMIN";
    // No Mantenedor key has been written yet, so the first message asks for one to be set.
    EXPECT_EQ(baseForm(core::ViewRecord), core::RequestCancelled);
    // another user, whatever password either has
    maintainer("ADMIN");
    common::GLO.CODUSER = "PEDRO";
    // PEDRO is a real user but not the one named, so the message names ADMIN.
    EXPECT_EQ(baseForm(core::ViewRecord), core::RequestCancelled);
    // the maintainer's code, but no such user
    maintainer("NADIE");
    common::GLO.CODUSER = "NADIE";
    // The session's code matches the named maintainer, but NADIE was never added as a user, so the
    // form is refused and the message names NADIE.
    EXPECT_EQ(baseForm(core::ViewRecord), core::RequestCancelled);
    EXPECT_TRUE(screen.opened().empty());
    // The three warnings in the order of the three calls above.
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Mensaje de Advertencia: El catálogo de notificaciones no tiene un usuario encargado.|Indíquelo en "
                  "la clave Mantenedor de la sección Notificaciones de Telmaris.ini.",
                  "Mensaje de Advertencia: Solo el usuario encargado del catálogo de notificaciones (ADMIN) puede "
                  "consultar sus eventos.",
                  "Mensaje de Advertencia: Solo el usuario encargado del catálogo de notificaciones (NADIE) puede "
                  "consultar sus eventos.",
              }));
}

// An insert is refused before any window opens, even with a subscription already stored.
TEST_F(Catalogue, ASubscriptionIsNeverCreatedByItsFormAndIsShownToLook) {
    subscribe("ANA", {{"BANCOS", 3, "Cheque devuelto"}});
    core::GLOBALREQUEST = core::InsertRecord;
    catalogues::Update_Detalle_DNotify();
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
    EXPECT_EQ(screen.messages().at(0).message.text, "Esta ventana no permite agregar registros.");
    EXPECT_TRUE(screen.opened().empty());

    // The subscription is read into its buffer the way its list hands it to the form.
    data::Access(SecUsuDNotify).Open();
    data::Access(SecUsuDNotify).SetOrder(0);
    ASSERT_EQ(data::Access(SecUsuDNotify).Next(), 0);
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "View Record");
              for (const char* e : {"?SECD:CODUSER", "?SECD:TIPOMODULO", "?SECD:NROSUSCRIPCION",
                                    "?SECD:EVENTOSUSCRIPCION", "?SECD:MONTOAVALIDAR"})
                  EXPECT_TRUE(w.control(e).isReadOnly()) << e;
          })
        .press("?OK");
    core::GLOBALREQUEST = core::ViewRecord;
    catalogues::Update_Detalle_DNotify();
    data::Access(SecUsuDNotify).Close();
    // Neither the refused insert nor the view added or removed a subscription.
    EXPECT_EQ(cattest::storedRows(SecUsuDNotify).size(), 1u);
}

// A line of the printed list: the event number under its 15-character head, the event text in
// 60 characters, the amount (blank when 0) in 12 for the recipient's list, then the module.
std::string line(int number, const std::string& text, const std::string& module, bool amount) {
    // For number 3: 14 blanks, "3", a blank, the text padded to 60, a blank. The number must have
    // at most 15 digits and the text at most 60 characters.
    std::string n = std::to_string(number);
    std::string out = std::string(15 - n.size(), ' ') + n + " " + text + std::string(60 - text.size(), ' ') + " ";
    // The seeded amounts are all 0, so the amount column is 12 blanks.
    if (amount) out += std::string(12, ' ') + " ";
    return out + module;
}
// The recipient's heads: 62 blanks between "Evento" and "Monto".
const std::string UserHeads = "Nro.Suscripción Evento" + std::string(54 + 1 + 7, ' ') + "Monto";

std::string timeShown(std::int32_t time) { return core::format(std::to_string(time), "@t1"); }

// The footer: today, the time the report was opened, the page number.
std::string footer(int page, std::int32_t opened) {
    return "Fecha: " + core::format(std::to_string(core::today()), "@d6") + " Hora: " + timeShown(opened) +
           " Pagina:" + core::format(std::to_string(page), "@p<<#p");
}

// The pages printed, their time put back to `opened` when the clock turned a minute meanwhile.
std::vector<std::string> pagesAt(std::vector<std::string> pages, std::int32_t opened) {
    // Only the last "Hora: " of each page is the footer's; a page without one is left as printed.
    for (auto& p : pages) {
        const auto at = p.rfind("Hora: ");
        if (at == std::string::npos) continue;
        const std::string shown = p.substr(at + 6, 5);
        // The time is put back only when the page shows the current minute, so a report printed
        // within the same minute it was opened keeps its time as it is.
        if (shown == timeShown(core::clockNow())) p.replace(at + 6, 5, timeShown(opened));
    }
    return pages;
}

TEST_F(Catalogue, TheRecipientsReportListsItsSubscriptionsOnly) {
    recipient("ANA");
    subscribe("ANA", {{"VENTAS", 1, "Venta por debajo del costo"}, {"BANCOS", 3, "Cheque devuelto"}});
    subscribe("LUIS", {{"VENTAS", 2, "Venta anulada"}});
    // The report is printed on the window's timer; `opened` is read before the call, so the
    // printed time can be a minute later, which pagesAt undoes.
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Notificaciones usuario"); }).runTimer();
    const std::int32_t opened = core::clockNow();
    catalogues::Imp_Notificaciones_Usuario();
    ASSERT_EQ(screen.reports().size(), 1u);
    const auto& printed = screen.reports()[0];
    EXPECT_EQ(printed.title, "Notificaciones del usuario ANA");
    const auto pages = pagesAt(printed.pages, opened);
    ASSERT_EQ(pages.size(), 1u);
    // ANA's rows come in module order, BANCOS before VENTAS, and LUIS's subscription is left out.
    const std::string expected = "Notificaciones del usuario ANA\n" + UserHeads + "\n" +
                                 line(3, "Cheque devuelto", "BANCOS", true) + "\n" +
                                 line(1, "Venta por debajo del costo", "VENTAS", true) + "\n\n" + footer(1, opened) + "\n";
    EXPECT_EQ(pages[0], expected);

    // a recipient without subscriptions: its page, and no line
    recipient("MARTA");
    // MARTA was just read into the buffer by recipient(), so this second report is hers.
    screen.runTimer();
    const std::int32_t again = core::clockNow();
    catalogues::Imp_Notificaciones_Usuario();
    ASSERT_EQ(screen.reports().size(), 2u);
    const auto empty = pagesAt(screen.reports()[1].pages, again);
    ASSERT_EQ(empty.size(), 1u);
    // Only the title, the heads, the blank line and the footer.
    EXPECT_EQ(empty[0], "Notificaciones del usuario MARTA\n" + UserHeads + "\n\n" + footer(1, again) + "\n");
}

TEST_F(Catalogue, TheCatalogueReportRunsOverPagesInModuleAndNumberOrder) {
    std::vector<cattest::Event> more;
    // Sixty CXC events, 10 to 69, plus the five seeded ones: 65 in all.
    for (int n = 10; n < 70; ++n) more.push_back({"CXC", n, "Cobro"});
    addEvents(more);
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Notificaciones base"); }).runTimer();
    const std::int32_t opened = core::clockNow();
    catalogues::Imp_Notificaciones_Base();
    ASSERT_EQ(screen.reports().size(), 1u);
    const auto pages = pagesAt(screen.reports()[0].pages, opened);
    ASSERT_EQ(pages.size(), 2u) << "65 events at 55 a page";
    auto lines = [](const std::string& page) {
        std::vector<std::string> out;
        std::size_t at = 0;
        // Splits at each newline; every page ends with one, so nothing is left after the last
        // line.
        for (std::size_t nl; (nl = page.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(page.substr(at, nl - at));
        return out;
    };
    const auto first = lines(pages[0]);
    EXPECT_EQ(first.at(0), "Notificaciones de la tabla base");
    // The catalogue list has no amount column, so its heads stop at "Evento".
    EXPECT_EQ(first.at(1), "Nro.Suscripción Evento");
    EXPECT_EQ(first.at(2), line(3, "Cheque devuelto", "BANCOS", false));
    EXPECT_EQ(first.at(3), line(5, "Compra sin orden", "COMPRAS", false));
    EXPECT_EQ(first.at(4), line(10, "Cobro", "CXC", false));
    // Two heads, 55 rows, the blank line and the footer: 59 lines.
    EXPECT_EQ(first.size(), 2u + 55u + 2u);
    EXPECT_EQ(first.back(), footer(1, opened));
    const auto second = lines(pages[1]);
    // The first page held BANCOS 3, COMPRAS 5 and CXC 10 to 62 (55 rows), so the second starts
    // with CXC 63.
    EXPECT_EQ(second.at(2), line(63, "Cobro", "CXC", false));
    // Second page: CXC 63 to 69, TABLAS 7, VENTAS 1 and 2, then the blank line and the footer, so
    // the fourth line from the end is VENTAS 1.
    EXPECT_EQ(second.at(second.size() - 4), line(1, "Venta por debajo del costo", "VENTAS", false));
    EXPECT_EQ(second.back(), footer(2, opened));
}

}  // namespace
