// The fiscal sales book against a MariaDB server: its checks as on SQLite (FiscalBookCases.h), and
// the book built by two sessions of one station at once: two programs started with the same station
// number (on two machines, or one started twice) share the station's work table, and each book must
// hold its own documents only.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/Globals.h"
#include "tests/admin/catalogues/BookFixture.h"

namespace {
using FiscalBook = booktest::FiscalBookFixture<testsupport::Backend::MariaDb>;
}  // namespace

#include "tests/admin/catalogues/FiscalBookCases.h"

namespace {

using common::GLO;

using FiscalBookMariaDb = booktest::FiscalBookFixture<testsupport::Backend::MariaDb>;

TEST_F(FiscalBookMariaDb, TwoSessionsOfOneStationBuildingTheBookAtOnceEachGetTheirOwnLines) {
    common::DCT.ESTACION = "1";
    // While the first session is half way through its documents (some lines written), the second
    // one, with its own connection, builds the whole book.
    bool second = false;
    screen.whileWorking([&] {
        const std::string line = GLO.MENSAJE3.str();
        if (second || line.rfind("Procesando...", 0) != 0 || line.size() == std::string("Procesando...").size())
            return;
        second = true;
        std::thread other([] {
            data::ThreadTables tables;
            catalogues::Excel_Libro_Ventas_Win();
        });
        other.join();
    });
    screen.press("?BUTTON1")                          // the first session accepts its dates
        .press("?BUTTON1").choose(std::nullopt)       // the second one does, and its book is not saved
        .choose(std::nullopt);                        // nor is the first one's
    catalogues::Excel_Libro_Ventas_Win();
    screen.whileWorking({});
    ASSERT_TRUE(second) << "the second session ran while the first one worked";
    ASSERT_EQ(books_.size(), 2u);
    for (const auto& book : books_) EXPECT_EQ(rows(book, 9, 15), booktest::fiscalRows());

    // each later book of the station starts from its own documents again
    screen.press("?BUTTON1").choose(std::nullopt);
    catalogues::Excel_Libro_Ventas_Win();
    ASSERT_EQ(books_.size(), 3u);
    EXPECT_EQ(rows(books_[2], 9, 15), booktest::fiscalRows());
}

}  // namespace
