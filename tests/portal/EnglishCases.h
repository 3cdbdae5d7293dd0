// Cases of the portal's windows in English: each window's English texts as a table of control and
// caption, and the lists' English columns, for every backend the including file names in
// PortalBackends.
#pragma once

#include "portal/Main_Administrativo.h"
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {

template <typename B>
class PortalEnglish : public PortalFixture<B> {};
TYPED_TEST_SUITE(PortalEnglish, PortalBackends);

using Captions = std::vector<std::pair<std::string, std::string>>;

// The window's title and the texts of its controls.
inline void expectEnglish(ui::Window& w, const std::string& title, const Captions& captions) {
    EXPECT_EQ(title, w.title());
    for (const auto& [control, text] : captions) EXPECT_EQ(text, w.control(control).text()) << title << " " << control;
}

// The headers and widths of a list's columns.
inline void expectColumns(ui::Window& w, const std::string& list,
                          const std::vector<std::pair<std::string, int>>& columns) {
    std::vector<std::pair<std::string, int>> shown;
    for (const auto& c : w.control(list).columns()) shown.emplace_back(c.header, c.width);
    EXPECT_EQ(columns, shown) << list;
}

TYPED_TEST(PortalEnglish, EachWindowShowsItsEnglishTexts) {
    this->startSeeded();
    this->screen.press("?TRANSLATE").press("?ENGLISH");
    this->signIn("KAVP", "KAVP");
    this->screen
        .inspect([](ui::Window& w) {
            expectEnglish(w, "Tivral Ordanel",
                          {{"?STRING46", "tivral ordanel"}, {"?STRING23", "Invoice Management"},
                           {"?STRING24", "clients"}, {"?STRING24:2", "invoices"},
                           {"?STRING24:3", "accounts receivable"}, {"?STRING24:4", "providers"},
                           {"?STRING24:5", "orders"}, {"?STRING24:6", "accounts payable"},
                           {"?STRING24:7", "products and services"}, {"?STRING24:8", "banks"},
                           {"?STRING23:2", "Financial Processes"}, {"?STRING24:12", "Bank accounts"},
                           {"?STRING24:13", "Vouchers"}, {"?STRING24:14", "financial reports"},
                           {"?STRING23:3", "Payroll System"}, {"?STRING24:15", "employees"},
                           {"?STRING24:16", "concepts"}, {"?STRING24:17", "payments"}, {"?STRING24:9", "Users"},
                           {"?STRING24:10", "System access"}, {"?STRING24:11", "Calendar"}, {"?STRING15", "user:"},
                           {"?STRING15:2", "date:"}, {"?STRING15:3", "time:"}, {"?STRING26", "Contacts"},
                           {"?STRING15:4", "user:"}, {"?STRING12", "Client:"}, {"?STRING12:2", "SSN/ITIN/EIN:"},
                           {"?STRING45", "Version:"}, {"?STRDOM", "Sun"}, {"?STRLUN", "Mon"}, {"?STRMAR", "Tue"},
                           {"?STRMIE", "Wed"}, {"?STRJUE", "Thu"}, {"?STRVIE", "Fri"}, {"?STRSAB", "Sat"},
                           {"?LOC:MONTH:PROMPT", "Month"}, {"?LOC:YEAR:PROMPT", "Year"}});
            expectColumns(w, "?LIST", {{"Date", 45}, {"Message", 240}});
            expectColumns(w, "?LIST:2", {{"Name", 240}});
        })
        .press("?BUTTON54")
        .press("?INSERT")
        .inspect([](ui::Window& w) {
            expectEnglish(w, "Calendar management",
                          {{"?VARAG:CODUSER:PROMPT", "User:"}, {"?VARAG:FECHAAGENDA:PROMPT", "Date:"},
                           {"?VARAG:TEXTOAGENDA:PROMPT", "Message:"}, {"?VARAG:NOTIFICAR", "Notify?"},
                           {"?OK", "Accept"}, {"?CANCEL", "Cancel"}});
        })
        .press("?CANCEL")
        .press("?BUTTON55")
        .press("?INSERT:2")
        .inspect([](ui::Window& w) {
            expectEnglish(w, "Contacts management",
                          {{"?VARDI:CODUSER:PROMPT", "User:"}, {"?VARDI:NOMBREDIR:PROMPT", "Name:"},
                           {"?VARDI:EMPRESADIR:PROMPT", "Company:"}, {"?VARDI:TELF_DIR1:PROMPT", "Phone.N(1):"},
                           {"?VARDI:TELF_DIR2:PROMPT", "Phone.N(2):"}, {"?VARDI:CORREO_DIR:PROMPT", "Email:"},
                           {"?OK", "Accept"}, {"?CANCEL", "Cancel"}});
        })
        .press("?CANCEL")
        .press("?BUTTON4")
        .inspect([](ui::Window& w) {
            expectEnglish(w, "Users",
                          {{"?PROMPT1", "Search by name:"}, {"?STRING10", "Total:"}, {"?INSERT:2", "Add"},
                           {"?CHANGE:2", "Modify"}, {"?DELETE:2", "Delete"}, {"?CLOSE", "Cancel"}});
            expectColumns(w, "?BROWSE:1", {{"User", 40}, {"Name", 314}});
        })
        .press("?INSERT:2")
        .inspect([](ui::Window& w) {
            expectEnglish(w, "User access management",
                          {{"?SEC:CODUSER:PROMPT", "User:"}, {"?SEC:DESCRIP:PROMPT", "Name:"},
                           {"?SEC:CLAVE:PROMPT", "Password:"}, {"?SEC:ACCADMYUX", "Has access to invoice management?"},
                           {"?SEC:ACCCONTAB", "Has access to financial processes?"},
                           {"?SEC:ACCNOMYUX", "Has access to payroll system?"},
                           {"?SEC:ACCEUSU", "Has access to users in this windows?"}, {"?OK", "Accept"},
                           {"?CANCEL", "Cancel"}});
        })
        .press("?CANCEL")
        .press("?CLOSE")
        .press("?PANEL1")
        .yes();
    EXPECT_TRUE(RunMain_Administrativo());
}

// In Spanish the same windows keep their own texts and columns.
TYPED_TEST(PortalEnglish, InSpanishTheListsKeepTheirOwnColumns) {
    this->startSeeded();
    this->signIn("KAVP", "KAVP");
    this->screen
        .inspect([](ui::Window& w) {
            EXPECT_EQ(5u, w.control("?LIST:2").columns().size());
            EXPECT_EQ("Fecha", w.control("?LIST").columns().at(0).header);
        })
        .press("?BUTTON4")
        .inspect([](ui::Window& w) {
            expectEnglish(w, "Usuarios ",
                          {{"?PROMPT1", "&Buscar nombre:"}, {"?STRING10", "Total:"}, {"?INSERT:2", "Agregar"},
                           {"?CHANGE:2", "Modificar"}, {"?DELETE:2", "Borrar"}, {"?CLOSE", "Cerrar"}});
            EXPECT_EQ(3u, w.control("?BROWSE:1").columns().size()) << "with its narrow blank column";
        })
        .press("?CLOSE")
        .press("?PANEL1")
        .yes();
    EXPECT_TRUE(RunMain_Administrativo());
}

}  // namespace ordanel::testing
