// The frame's controls the user's rights act on: every one named by the rules, and no other, is
// shown again before a user's rights apply, so nothing hidden for one user stays hidden for the next.
#include <gtest/gtest.h>

#include "admin/shell/MainFrame.h"

TEST(FrameRights, TheRuledControlsAreEveryControlTheRulesName) {
    // Module rights, only invoicing, master data, special operations and sales, receivables,
    // purchases, payables, banks and cash, inventory, queries, reports, posting and prices, the
    // fiscal reports, the two items never shown and the text-messages submenu.
    const std::vector<int> named = {
        2,   3,   4,   6,   8,   9,   18,  21,  22,  23,  24,  26,  27,  38,  39,  40,  46,  47,  52,  53,
        54,  55,  56,  57,  58,  60,  61,  62,  64,  65,  66,  69,  70,  71,  72,  73,  74,  76,  77,  78,
        80,  81,  82,  83,  87,  89,  90,  92,  93,  94,  95,  96,  97,  98,  99,  104, 105, 108, 116, 117,
        126, 137, 147, 169, 170, 182, 191, 201, 202, 204, 205, 207, 208, 210, 211, 213, 214, 216, 217, 219,
        220, 222, 223, 225, 226, 228, 229,
    };
    EXPECT_EQ(calvento::ruledControls(), named);
}
