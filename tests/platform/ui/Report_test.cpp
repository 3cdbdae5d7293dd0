// Printed reports as the headless screen renders them: detail cells through their pictures and
// cut to their columns, pages of a fixed number of lines with the page number in the footer, a
// report without details keeping its one page; and the addresses a web page was told to open.
#include <gtest/gtest.h>

#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Report.h"
#include "platform/ui/WindowManager.h"

using namespace ui;

namespace {

Report events(int lines, int perPage) {
    Report r("Imp_Eventos", "Eventos");
    r.heading("Eventos del catálogo").column("Nro.", "@n3").column("Evento", "@s12").column("Monto", "@n12.2b");
    r.footer("Fecha: 01/03/2024").footer("Hora: 10:30").pageNumber("@pPagina:<<#p").linesPerPage(perPage);
    for (int i = 1; i <= lines; ++i) r.add({std::to_string(i), "Evento número " + std::to_string(i), i == 2 ? "0" : "1234.5"});
    return r;
}

}  // namespace

TEST(Report, DetailCellsShowThroughTheirPicturesInTheirColumns) {
    const Report r = events(2, 10);
    ASSERT_EQ(r.details().size(), 2u);
    EXPECT_EQ(r.details()[0], (std::vector<std::string>{"  1", "Evento númer", "    1,234.50"}));
    EXPECT_EQ(r.details()[1][2], "            ") << "a blank-when-zero amount shows blank";
    EXPECT_EQ(r.headLine(), "Nro. Evento              Monto");
    EXPECT_EQ(r.layoutCells(r.details()[0]), "   1 Evento númer     1,234.50")
        << "the number column is as wide as its head; accented letters count as one character";
}

TEST(Report, PagesHoldTheirLinesAndNumberThemselvesInTheFooter) {
    const Report r = events(5, 2);
    EXPECT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.pageLines(3), (std::pair<std::size_t, std::size_t>{4, 5}));
    EXPECT_EQ(r.footerLine(3), "Fecha: 01/03/2024 Hora: 10:30 Pagina:  3");
    EXPECT_EQ(r.pageText(3),
              "Eventos del catálogo\n"
              "Nro. Evento              Monto\n"
              "   5 Evento númer     1,234.50\n"
              "\n"
              "Fecha: 01/03/2024 Hora: 10:30 Pagina:  3\n");
}

TEST(Report, AReportWithoutDetailsStillHasItsPage) {
    const Report r = events(0, 2);
    EXPECT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.pageText(1), "Eventos del catálogo\nNro. Evento              Monto\n\nFecha: 01/03/2024 Hora: 10:30 Pagina:  1\n");
}

TEST(Report, TheHeadlessPreviewRecordsEachPageAndKeepsThePlacementItIsHanded) {
    HeadlessScreen screen;
    const Report r = events(3, 2);
    EXPECT_EQ(screen.preview(r, "10,10,800,600,0"), "10,10,800,600,0");
    screen.previewPlacement = "0,0,1024,700,1";
    EXPECT_EQ(screen.preview(r, ""), "0,0,1024,700,1");
    ASSERT_EQ(screen.reports().size(), 2u);
    EXPECT_EQ(screen.reports()[0].procedure, "Imp_Eventos");
    EXPECT_EQ(screen.reports()[0].title, "Eventos");
    EXPECT_EQ(screen.reports()[0].placement, "10,10,800,600,0");
    ASSERT_EQ(screen.reports()[0].pages.size(), 2u);
    EXPECT_EQ(screen.reports()[0].pages[1], r.pageText(2));
}

TEST(WebPage, TheHeadlessScreenRecordsEveryAddressOpenedInOrder) {
    HeadlessScreen screen;
    struct Map : WindowManager {
        Map() : WindowManager("Mapa", 200, 100) {
            window.web("?URL");
            window.button("?GO", "Ir");
            window.button("?CLOSE", "Salir");
        }
        int Init() override {
            WindowManager::Init();
            Open();
            onOpen([this] { navigate("?URL", "https://mapas.example/"); });
            onAccepted("?GO", [this] { navigate("?URL", "https://mapas.example/?q=Centro"); });
            addItem("?CLOSE", RequestCompleted);
            return Level::Benign;
        }
    } map;
    screen.press("?GO").press("?GO").press("?CLOSE");
    map.Run();
    EXPECT_EQ(screen.history("Mapa", "?URL"),
              (std::vector<std::string>{"https://mapas.example/", "https://mapas.example/?q=Centro",
                                        "https://mapas.example/?q=Centro"}));
    EXPECT_EQ(map.window.control("?URL").contents(), "https://mapas.example/?q=Centro");
}
