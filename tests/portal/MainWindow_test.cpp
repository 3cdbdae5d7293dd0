// The portal's tile window, on SQLite.
#include "tests/portal/PortalFixture.h"

namespace ordanel::testing {
using PortalBackends = ::testing::Types<OnSqlite>;
}

#include "tests/portal/MainWindowCases.h"

namespace ordanel::testing {

TEST(TileWindow, TheDisplayPercentageStaysWithinOneAndAHundred) {
    const std::pair<int, int> cases[] = {{100, 100}, {1, 1}, {50, 50}, {0, 100}, {-5, 100}, {101, 100}, {400, 100}};
    for (const auto& [given, kept] : cases) {
        ui::Window w("Tivral Ordanel", 100, 100);
        w.displayPercent(given);
        KeepDisplayPercent(w);
        EXPECT_EQ(kept, w.displayPercent()) << given;
    }
}

}  // namespace ordanel::testing
