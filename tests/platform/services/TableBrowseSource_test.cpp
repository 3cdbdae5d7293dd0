// A list over a real table of the catalogue: pages in key order, a delete from the list that the
// table's relations refuse (a seller that customers still name) leaves every row in place, and a
// source paged through a long table keeps a bounded number of rows.
#include <gtest/gtest.h>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Parties.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "tests/admin/shell/ShellFixture.h"

namespace {

using TableBrowse = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

class VendedoresList : public ui::WindowManager {
public:
    VendedoresList() : ui::WindowManager("Vendedores", 200, 150) {
        auto& VEN = data::record(Vendedores);
        window.list("?BROWSE:1").column("Código", "@s6", VEN.CODVEN, 40).pageRows(5).at(4, 4, 190, 110);
        window.button("?DELETE:2", "&Borrar").at(4, 120, 50, 14);
        window.button("?CLOSE", "&Salir").at(140, 120, 50, 14);
    }
    int Init() override {
        procedureName("Vendedores_Brw");
        if (int rc = ui::WindowManager::Init()) return rc;
        data::Relate(Vendedores).Open();
        browse_.addSortOrder(1);
        browse_.deleteControl("?DELETE:2").closeControl("?CLOSE");
        Open();
        return Level::Benign;
    }
    int Kill() override {
        data::Relate(Vendedores).Close();
        return ui::WindowManager::Kill();
    }

private:
    services::TableBrowseSource source_{Vendedores};
    ui::Browse browse_{*this, "?BROWSE:1", source_};
};

int count(const auto& table) {
    data::Access(table).Open();
    data::Access(table).PrepareUse();
    const int n = static_cast<int>(data::file(table).records());
    data::Access(table).Close();
    return n;
}

TEST_F(TableBrowse, ASellerNamedByCustomersIsNotDeletedFromTheList) {
    data::Access(Vendedores).Open();
    data::Access(Vendedores).PrepareUse();
    for (int i = 1; i <= 7; ++i) {
        data::file(Vendedores).clear();
        data::record(Vendedores).CODVEN = "V" + std::to_string(i);
        ASSERT_EQ(data::file(Vendedores).add(), 0);
    }
    data::Access(Vendedores).Close();
    data::Access(ProCliML).Open();
    data::Access(ProCliML).PrepareUse();
    data::file(ProCliML).clear();
    auto& PRO = data::record(ProCliML);
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    PRO.CODVEN = "V1";
    ASSERT_EQ(data::file(ProCliML).add(), 0);
    data::Access(ProCliML).Close();

    screen
        .inspect([](ui::Window& w) {
            const auto& rows = w.control("?BROWSE:1").rows();
            ASSERT_EQ(rows.size(), 5u) << "one page, not the whole table";
            EXPECT_EQ(rows[0].cells[0], "V1");
        })
        .pickRow("?BROWSE:1", 1)
        .press("?DELETE:2")
        .yes()
        .inspect([](ui::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").rows()[0].cells[0], "V1"); })
        .press("?CLOSE");
    VendedoresList list;
    list.Run();

    ASSERT_EQ(screen.messages().size(), 2u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Confirmar borrado");
    EXPECT_EQ(screen.messages()[1].message.caption, "No se puede borrar");
    EXPECT_EQ(screen.messages()[1].message.text,
              "Este registro está referido desde la tabla de clientes y proveedores. No se puede borrar mientras existan "
              "esas referencias.");
    EXPECT_EQ(count(Vendedores), 7);
    EXPECT_EQ(count(ProCliML), 1);
}

// Paging through a table much longer than the rows a source keeps: what it keeps stays bounded,
// and it still goes on from any row shown, kept or not, and from a row deleted since it was shown.
TEST_F(TableBrowse, ASourcePagedThroughALongTableKeepsABoundedNumberOfRows) {
    constexpr int kRows = 3000;
    data::Access(Vendedores).Open();
    data::Access(Vendedores).PrepareUse();
    data::file(Vendedores).logout();
    for (int i = 0; i < kRows; ++i) {
        data::file(Vendedores).clear();
        data::record(Vendedores).CODVEN = "V" + std::to_string(10000 + i);
        ASSERT_EQ(data::file(Vendedores).add(), 0);
    }
    data::file(Vendedores).commit();
    data::Access(Vendedores).Close();

    services::TableBrowseSource source(Vendedores);
    source.setOrder(1);
    std::vector<std::string> page, firstPage, all;
    const auto collect = [&](const std::string& p) {
        page.push_back(p);
        all.push_back(data::record(Vendedores).CODVEN.str());
    };
    source.read(ui::BrowseStart::first(), true, 20, collect);
    firstPage = page;
    while (!page.empty()) {
        const std::string last = page.back();
        page.clear();
        source.read(ui::BrowseStart::after(last), true, 20, collect);
        EXPECT_LE(source.rowsKept(), services::TableBrowseSource::Remembered);
    }
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kRows)) << "every row once";
    EXPECT_EQ(all.front(), "V10000");
    EXPECT_EQ(all.back(), "V12999");
    // from a row of the first page, long forgotten
    page.clear();
    ASSERT_EQ(source.read(ui::BrowseStart::after(firstPage[4]), true, 2, collect), 2);
    EXPECT_EQ(data::record(Vendedores).CODVEN.str(), "V10006");
    // from a row another station deleted since the list showed it
    ASSERT_TRUE(source.load(firstPage[4]));
    EXPECT_EQ(data::record(Vendedores).CODVEN.str(), "V10004");
    ASSERT_EQ(data::Access(Vendedores).DeleteRecord(false), 0);
    page.clear();
    ASSERT_EQ(source.read(ui::BrowseStart::after(firstPage[4]), true, 1, collect), 1);
    EXPECT_EQ(data::record(Vendedores).CODVEN.str(), "V10005") << "after the deleted row";
}

}  // namespace
