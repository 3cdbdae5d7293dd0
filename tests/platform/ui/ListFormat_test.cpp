// The runtime's list format texts read into columns and given to a list: the lists of the portal's
// windows in English.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ui/ListFormat.h"
#include "platform/ui/Window.h"

namespace {

using ui::FormatColumn;

TEST(ListFormat, EachColumnGivesItsWidthAlignmentHeaderAndPicture) {
    struct Case {
        const char* format;
        std::vector<FormatColumn> columns;
    };
    const Case cases[] = {
        {"45C|_~Date~@d06b@240L(2)|_~Message~@s60@", {{45, 'C', "Date", "@d06b"}, {240, 'L', "Message", "@s60"}}},
        {"240L(2)|_~Name~C(0)@s60@", {{240, 'L', "Name", "@s60"}}},
        {"40L(2)|_F*~User~@s10@314L(2)|_F*~Name~@s60@", {{40, 'L', "User", "@s10"}, {314, 'L', "Name", "@s60"}}},
        // no header, a decimal column shown right, a queue field number
        {"60D(12)|M@n10.2@#3#20R~~", {{60, 'R', "", "@n10.2"}, {20, 'R', "", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.columns, ui::parseListFormat(c.format)) << c.format;
    for (const char* bad : {"L|~x~", "40X~x~", "40L~x", "40L@s10"})
        EXPECT_THROW(ui::parseListFormat(bad), std::invalid_argument) << bad;
}

TEST(ListFormat, AFormatReplacesTheColumnsKeepingWhatTheyShow) {
    ui::Window w("Lista", 100, 100);
    std::string nombre = "Ana", empresa = "Telmaris";
    auto& list = w.list("?LIST:2").column("Nombre", "@s60", nombre, 80).column("Empresa", "@s60", empresa, 80);
    ui::applyListFormat(list, "240L(2)|_~Name~C(0)@s30@");
    ASSERT_EQ(1u, list.columns().size()) << "the columns the format does not give are gone";
    EXPECT_EQ("Name", list.columns()[0].header);
    EXPECT_EQ(240, list.columns()[0].width);
    EXPECT_EQ("@s30", list.columns()[0].picture);
    list.addRowFromColumns();
    EXPECT_EQ("Ana", list.rows().at(0).cells.at(0).substr(0, 3));
}

}  // namespace
