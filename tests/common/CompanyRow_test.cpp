// The company's row read in its three ways (what a failed read leaves in the buffer, and who tells
// the user), and the text of a table's last error.
#include <gtest/gtest.h>

#include "common/CompanyRow.h"
#include "dictionary/Configuration.h"
#include "tests/admin/shell/ShellFixture.h"

namespace {

using CompanyRow = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

TEST_F(CompanyRow, ReadIntoTheBufferWhicheverWay) {
    seedCompany();
    for (auto how : {common::CompanyRead::Fresh, common::CompanyRead::KeepBuffer, common::CompanyRead::Reported}) {
        data::file(ParameML).clear();
        EXPECT_EQ(core::Benign, common::readCompanyRow(how));
        EXPECT_EQ("Comercial Telmaris", data::record(ParameML).NOMBRE.str());
    }
    EXPECT_TRUE(screen.messages().empty());
}

TEST_F(CompanyRow, AMissingRowLeavesTheBufferBlankOrAsItWasAndIsToldOnlyWhenAsked) {
    auto& PAR = data::record(ParameML);
    PAR.NOMBRE = "en pantalla";
    EXPECT_EQ(core::Notify, common::readCompanyRow(common::CompanyRead::KeepBuffer));
    EXPECT_EQ("en pantalla", PAR.NOMBRE.str());
    EXPECT_EQ(1, PAR.CONTROL);
    EXPECT_EQ(core::Notify, common::readCompanyRow());
    EXPECT_EQ("", PAR.NOMBRE.str());
    EXPECT_TRUE(screen.messages().empty());
    EXPECT_EQ("El registro no se encuentra", common::tableErrorText(data::file(ParameML)));
    EXPECT_EQ(core::Notify, common::readCompanyRow(common::CompanyRead::Reported));
    ASSERT_EQ(1u, screen.messages().size());
    EXPECT_EQ("Error al leer", screen.messages()[0].message.caption);
}

TEST_F(CompanyRow, ATableWithoutAnErrorReadsAsRecordNotFound) {
    data::File& f = data::file(ConfigFiscal);
    ASSERT_EQ(0, f.errorCode());
    EXPECT_EQ("El registro no se encuentra", common::tableErrorText(f));
}

}  // namespace
