// The frame's small dialogs: the about box that closes by itself or on a click, and the process
// date dialog that never leaves the session without a working date.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <utility>
#include <vector>

#include "admin/shell/CambioFecha.h"
#include "admin/shell/ShellDialogs.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/Splashit.h"
#include "admin/shell/TraduceIngles.h"
#include "platform/core/Text1252.h"
#include "tests/admin/shell/ShellFixture.h"
#include "tests/support/BuildVersion.h"

namespace {

using common::DCT;
using common::GLO;
using DialogsTest = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// A date of its own, apart from today.
std::int32_t march15() { return core::dateFromYmd(2026, 3, 15); }

// ---- About box -----------------------------------------------------------------------------

TEST_F(DialogsTest, TheAboutBoxShowsTheVersionAndClosesByItselfAfterFiveSeconds) {
    const auto version = testsupport::declaredVersion();
    ASSERT_TRUE(version) << "the version is declared once, in the top CMakeLists.txt";
    screen.inspect([&version](ui::Window& w) {
              EXPECT_EQ(w.timer(), 500);
              EXPECT_EQ(w.control("?STRING1").text(), "Versión: ");
              EXPECT_EQ(core::clip(w.control("?DCT:VERSION").contents()), *version);
              const std::string built = w.control("?STRING2").text();
              ASSERT_EQ(built.rfind("Fecha compilación ", 0), 0u) << built;
              EXPECT_TRUE(testsupport::isBuildDate(built.substr(std::string("Fecha compilación ").size()))) << built;
          })
        .tick();
    calvento::Splashit();
    EXPECT_EQ(screen.remaining(), 0u);
    EXPECT_TRUE(screen.stack().empty());
}

TEST_F(DialogsTest, AnyMouseClickClosesTheAboutBoxAtOnce) {
    for (int key : {ui::MouseLeft, ui::MouseLeft2, ui::MouseRight}) {
        SCOPED_TRACE(key);
        screen.key(key);
        EXPECT_NO_THROW(calvento::Splashit());  // a box still open would wait on an empty script
        EXPECT_TRUE(screen.stack().empty());
    }
}

TEST_F(DialogsTest, TheAboutBoxClosesWhenAnotherWindowTakesTheFocus) {
    screen.inspect([](ui::Window& w) { w.post(ui::EVENT::LoseFocus); });
    EXPECT_NO_THROW(calvento::Splashit());
    EXPECT_TRUE(screen.stack().empty());
}

TEST_F(DialogsTest, KeysDoNotCloseTheAboutBox) {
    screen.key(ui::charKey('A'))
        .key(ui::EnterKey)
        .key(ui::SpaceKey)
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isOpen()); })
        .tick();
    calvento::Splashit();
    EXPECT_EQ(screen.remaining(), 0u);
}

// ---- Process date dialog -------------------------------------------------------------------

TEST_F(DialogsTest, AnErasedDateIsWarnedAboutAndReplacedByTodayWhicheverButtonIsPressed) {
    for (const char* button : {"?BUTTON1", "?BUTTON2"}) {
        SCOPED_TRACE(button);
        DCT.FECHAPROCESO = march15();
        const std::size_t before = screen.messages().size();
        screen.type("?DCT:FECHAPROCESO", "")
            .press(button)
            .inspect([](ui::Window& w) {
                EXPECT_TRUE(w.isOpen());
                EXPECT_EQ(w.focus(), w.feq("?DCT:FECHAPROCESO"));
                EXPECT_FALSE(core::clip(w.control("?DCT:FECHAPROCESO").contents()).empty());
            })
            .press(button);
        calvento::CambioFecha();
        EXPECT_EQ(DCT.FECHAPROCESO, core::today());
        ASSERT_EQ(screen.messages().size(), before + 1);
        const auto& m = screen.messages().back().message;
        EXPECT_EQ(m.text, "No ha indicado la fecha de proceso");
        EXPECT_EQ(m.caption, "Mensaje de Advertencia");
        EXPECT_EQ(m.icon, core::Icon::Exclamation);
    }
}

TEST_F(DialogsTest, CancellingKeepsTheDateTyped) {
    DCT.FECHAPROCESO = core::today();
    screen.type("?DCT:FECHAPROCESO", "15/03/2026").press("?BUTTON2");
    calvento::CambioFecha();
    EXPECT_EQ(DCT.FECHAPROCESO, march15());
    EXPECT_TRUE(screen.messages().empty());
}

// The dialog shows the date in force, selected: the date typed replaces it. "&Cancelar" and the close
// box leave while the entry holds what is not a date, the date in force kept.
TEST_F(DialogsTest, TheDateShownIsTypedOverAndCancelOrTheCloseBoxLeaveWhatIsNotADate) {
    DCT.FECHAPROCESO = core::today();
    for (char ch : std::string("15/03/2026")) screen.key(ui::charKey(ch));
    screen.inspect([](ui::Window& w) { EXPECT_EQ(w.control("?DCT:FECHAPROCESO").contents(), "15/03/2026"); })
        .press("?BUTTON2");
    calvento::CambioFecha();
    EXPECT_EQ(DCT.FECHAPROCESO, march15());
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancelar");
        screen.type("?DCT:FECHAPROCESO", "32/13/2026");
        if (closeBox) screen.closeWindow();
        else screen.press("?BUTTON2");
        calvento::CambioFecha();
        EXPECT_EQ(screen.remaining(), 0u) << "the dialog closed at once";
        EXPECT_EQ(DCT.FECHAPROCESO, march15());
    }
    EXPECT_TRUE(screen.messages().empty()) << screen.messages()[0].message.text;
}

TEST_F(DialogsTest, EnterMovesFromTheDateToAcceptWhichCloses) {
    GLO.ENTER = 0;
    DCT.FECHAPROCESO = core::today();
    screen.type("?DCT:FECHAPROCESO", "15/03/2026")
        .key(ui::EnterKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?BUTTON1")); })
        .key(ui::EnterKey);
    calvento::CambioFecha();
    EXPECT_EQ(GLO.ENTER, 1);
    EXPECT_EQ(DCT.FECHAPROCESO, march15());
}

TEST_F(DialogsTest, TheCloseBoxDoesNotLeaveTheSessionWithoutADate) {
    DCT.FECHAPROCESO = march15();
    screen.type("?DCT:FECHAPROCESO", "")
        .focus("?BUTTON2")
        .closeWindow()
        .inspect([](ui::Window& w) { EXPECT_TRUE(w.isOpen()); })
        .closeWindow();
    calvento::CambioFecha();
    EXPECT_EQ(DCT.FECHAPROCESO, core::today());
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "No ha indicado la fecha de proceso");
}

TEST_F(DialogsTest, TheDialogSpeaksTheInterfaceLanguage) {
    struct Case {
        int language;
        const char *title, *prompt, *accept, *cancel;
    };
    for (const Case& c : {Case{0, "Fecha de proceso", "Indique la fecha de proceso:", "&Aceptar", "&Cancelar"},
                          Case{1, "Process date", "Date:", "Accept", "Cancel"}}) {
        SCOPED_TRACE(c.language);
        DCT.LANGUAGE = static_cast<std::uint8_t>(c.language);
        DCT.FECHAPROCESO = march15();
        screen.inspect([&c](ui::Window& w) {
                  EXPECT_EQ(w.title(), c.title);
                  EXPECT_EQ(w.control("?DCT:FECHAPROCESO:PROMPT").text(), c.prompt);
                  EXPECT_EQ(w.control("?BUTTON1").text(), c.accept);
                  EXPECT_EQ(w.control("?BUTTON2").text(), c.cancel);
                  EXPECT_EQ(core::clip(w.control("?DCT:FECHAPROCESO").contents()), "15/03/2026");
              })
            .press("?BUTTON1");
        calvento::CambioFecha();
        EXPECT_EQ(DCT.FECHAPROCESO, march15());
    }
}

TEST_F(DialogsTest, TheDialogsReplaceTheirStandIns) {
    calvento::installShellDialogs();
    DCT.FECHAPROCESO = march15();
    screen.press("?BUTTON1");
    services::call("CambioFecha");
    screen.key(ui::MouseLeft);
    services::call("Splashit");
    ASSERT_EQ(screen.opened().size(), 2u);
    EXPECT_EQ(screen.opened()[0], "Fecha de proceso");
    EXPECT_EQ(screen.remaining(), 0u);
}

// ---- English captions of the frame ---------------------------------------------------------

// The frame's English captions as the translation table gives them, in the order they are set:
// control number, then the caption; "(then a tab and ...)" adds the key after a tab.
constexpr const char* EnglishTable = R"table(
199 "tivral ordanel"; 201 "clients"; 204 "invoice"; 210 "accounts receivable";
213 "products"; 216 "providers"; 219 "orders"; 222 "accounts payable"; 225 "banks";
228 "banks management"; 236 "SSN/ITIN/EIN:"; 239 "Client:"; 2 "General Data";
4 "Configuration"; 5 "General parameters"; 7 "Workstation parameters";
8 "POS parameters (workstation)"; 9 "Users"; 10 "Transaction categories";
11 "Retention types"; 12 "Currency conversion factors"; 13 "Payment methods";
14 "Sales Return Methods"; 15 "Commerce types"; 16 "Document classifier";
17 "Geographic region classifiers"; 18 "Design of special formats and Reports";
20 "Electronic Invoicing"; 22 "Chart of Accounts"; 23 "Banks"; 24 "Beneficiaries";
26 "Providers       [F3]"; 28 "category 1"; 29 "category 2"; 30 "category 3";
31 "Attributes"; 32 "Auxiliary tables for attributes"; 33 "Attribute Maintenance";
35 "Deposits"; 36 "Cost center"; 38 "Products" (then a tab and "[F4]"); 39 "Servers";
40 "Services"; 42 "Currencies administration"; 43 "Open cash register"; 45 "Vendors";
46 "Network Zones"; 47 "Clients" (then a tab and "[F2]"); 49 "Printer setup";
51 "Exit" (then a tab and "[F10]"); 52 "Management"; 54 "Invoices";
55 "Quotations" (then a tab and "[F11]"); 56 "Receive customer orders";
57 "Issue delivery notes to customers"; 58 "Invoicing" (then a tab and "[F5]");
60 "Sales Return process (without invoice)";
61 "Sales Return process " (then a tab and "[Ctrl + F5]"); 62 "Return Delivery Notes";
64 "Printing of invoices issued, waiting and returns";
65 "Printing of quotations, orders and delivery notes"; 66 "Accounts receivable";
67 "Accounts receivable" (then a tab and "[F6]"); 68 "Payment Scheduler"; 70 "Orders";
71 "Price request"; 72 "Issue purchase order to suppliers";
73 "Receive delivery notes from suppliers"; 74 "Orders" (then a tab and "[F7]");
76 "Return orders (without bill)"; 77 "Return orders " (then a tab and "[Ctrl + F7]");
78 "Return delivery notes to suppliers"; 80 "Orders and returns printing";
81 "Orders and Delivery notes printing"; 82 "Order tickets printing";
83 "Accounts payable"; 84 "Accounts payable" (then a tab and "[F8]");
85 "Payment scheduler"; 87 "Banks and cash register";
88 "Bank book transactions" (then a tab and "[F9]"); 89 "Bank reconciliations";
90 "Cash register deposits"; 91 "Cash register openings and closings";
92 "Cash register transaction management"; 94 "Inventory";
95 "Inventory transfering between deposits"; 96 "Inventory charges";
97 "Inventory discharges"; 98 "Change prices manually";
99 "Inventory charges and discharges printing"; 100 "Inventory labels printing";
101 "Load count"; 102 "Load count orders"; 103 "Recount Compromised Inventory";
104 "Special operations"; 105 "Global prices adjustsment"; 106 "Products";
107 "Services"; 108 "Modify taxes"; 109 "Products"; 110 "Services";
111 "Modify commissions by price"; 113 "Month-End Closing";
114 "Delete inventory count"; 116 "Fiscal printer (x)"; 117 "Fiscal printer (z)";
119 "Inventory import - Excel"; 120 "Orders import - Excel";
121 "Order book import - Excel"; 122 "Invoices import - Excel";
123 "Sales book import - Excel"; 125 "Generate informative return file";
126 "Process currency reconversion"; 128 "Process to migrate data Vireo Enterprise ©";
129 "Generate accounting file to Vireo Enterprise ©"; 131 "Delete transactions";
133 "Cut (x) report"; 134 "Cut (z) report"; 136 "Google maps"; 137 "Accountant";
138 "General consolidation parameters";
139 "Accounting accounts and third parties - Clients";
140 "Accounting accounts and third parties - Suppliers";
141 "Accounting accounts and third parties - Sellers - Collectors";
142 "Accounting accounts and third parties - Servers";
143 "Accounting Accounts - Services"; 144 "Accounting Accounts - Category 1";
145 "Accounting Accounts"; 146 "Consolidate"; 147 "Inquiries"; 148 "Inventory Master";
149 "Inventory (Summary)"; 150 "Serials by product"; 151 "Serials transactions";
152 "Services"; 153 "Cost Centers Movement"; 155 "Vendors";
156 "Sales Commission on collections"; 157 "Clients"; 158 "Daily Sales Summary";
159 "Monthly sales summary"; 160 "Consolidated sales"; 161 "Sales documents";
163 "Providers"; 164 "Daily orders summary"; 165 "Monthly orders summary";
166 "Consolidated orders"; 167 "Orders documents"; 169 "Reconciliations consulting";
171 "Operations summary"; 173 "Consult for additional field"; 174 "Edit"; 175 "Cut";
176 "Copy"; 177 "Paste"; 178 "Windows"; 179 "&Horizontal"; 180 "windows waterfall";
181 "Fix icons"; 182 "Reports"; 183 "Help"; 184 "Content"; 185 "Search help about...";
186 "How to use the help"; 188 "Ordanel information"; 190 "About...";
192 "Customers Balances"; 193 "Clients free messages"; 194 "Daily Sales Summary".
)table";

// The table read into control number and caption, in its order.
std::vector<std::pair<int, std::string>> englishCaptions() {
    std::vector<std::pair<int, std::string>> out;
    const std::regex entry(R"re((\d+) "([^"]*)"( \(then a tab and "([^"]*)"\))?)re");
    const std::string table = EnglishTable;
    for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.emplace_back(std::stoi(m[1]), m[2].str() + (m[3].matched ? "\t" + m[4].str() : ""));
    }
    return out;
}

TEST_F(DialogsTest, TheFramesEnglishCaptionsLandOnTheirControlsAndLeaveTheRestAlone) {
    calvento::Main_Administrativo frame;
    ui::Window& w = frame.window;
    const auto table = englishCaptions();
    ASSERT_EQ(table.size(), 169u) << "every entry of the table read";
    std::map<int, std::string> english;
    for (const auto& [n, text] : table) EXPECT_TRUE(english.emplace(n, text).second) << "control " << n << " twice";
    std::map<int, std::string> before;
    for (auto* c : w.controls()) before[c->number()] = c->text();
    ASSERT_EQ(w.control(58).text().rfind("&Facturación\t", 0), 0u) << "Spanish before";
    calvento::TraduceIngles(w);
    EXPECT_EQ(w.title(), "Menu");
    for (auto* c : w.controls()) {
        const auto it = english.find(c->number());
        if (it != english.end()) {
            EXPECT_EQ(c->text(), it->second) << "control " << c->number();
        } else {
            EXPECT_EQ(c->text(), before[c->number()]) << "control " << c->number() << " keeps its text";
        }
    }
    for (const auto& [n, text] : english) EXPECT_TRUE(w.has(n)) << "control " << n;
    // the key after a tab, the blanks of item 26 kept, an access letter in item 179 only
    EXPECT_EQ(w.control(58).text(), "Invoicing\t[F5]");
    EXPECT_EQ(w.control(61).text(), "Sales Return process \t[Ctrl + F5]");
    EXPECT_EQ(w.control(26).text(), "Providers       [F3]");
    for (const auto& [n, text] : english) EXPECT_EQ(text.find('&') != std::string::npos, n == 179) << "control " << n;
}

}  // namespace
