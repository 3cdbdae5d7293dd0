// A set of open tables on SQLite: all or nothing, each as it can, closing exactly what it opened,
// and a label the thread's tables do not hold reported as a table that cannot be opened.
#include "platform/data/OpenTables.h"
#include "tests/platform/data/support/EngineFixture.h"

namespace datatest {
namespace {

using OpenTablesTest = EngineTest<OnSqlite>;

// TPadre_Tps has no file on disk: it never opens.
TEST_F(OpenTablesTest, AllOrNothingClosesWhatTheCallOpenedWhenATableDoesNotOpen) {
    data::OpenTables tables;
    ASSERT_EQ(0, tables.open(TSinClave));
    EXPECT_EQ(3, tables.openAll({{"TPadre", true}, {"TNumerada"}, {"TPadre_Tps"}, {"TCasos"}}));
    ASSERT_EQ(1u, messages->shown.size());
    EXPECT_EQ("Error de acceso a una tabla", messages->shown[0].caption);
    for (const char* t : {"TPadre", "THijo", "TNieto", "TNumerada", "TPadre_Tps", "TCasos"}) {
        EXPECT_EQ(0, data::accessFor(t)->openCount()) << t;
    }
    EXPECT_EQ(1, data::Access(TSinClave).openCount()) << "opened before the call: kept";
    tables.close();
    EXPECT_EQ(0, data::Access(TSinClave).openCount());
}

TEST_F(OpenTablesTest, EachOpensWhatItCanAndCloseClosesExactlyThat) {
    auto& other = data::Access(THijo);
    other.Open();  // another window holds the child open
    {
        data::OpenTables tables;
        EXPECT_EQ(3, tables.openEach({{"TPadre_Tps"}, {"TPadre", true}, {"TNumerada"}}));
        EXPECT_EQ(0, tables.openAccess(TCasos));
        EXPECT_EQ(1, data::Access(TPadre).openCount());
        EXPECT_EQ(2, other.openCount());
        EXPECT_EQ(1, data::Access(TNieto).openCount());
        EXPECT_EQ(1, data::Access(TNumerada).openCount());
        EXPECT_EQ(1, data::Access(TCasos).openCount());
        EXPECT_FALSE(data::Access(TCasos).isOpenForReal()) << "a counted open only";
        tables.close();
        tables.close();  // nothing left to close
        EXPECT_EQ(1, other.openCount());
        ASSERT_EQ(0, tables.open(TNumerada));
    }  // what is still open closes with the set
    for (const char* t : {"TPadre", "TNieto", "TNumerada", "TPadre_Tps", "TCasos"}) {
        EXPECT_EQ(0, data::accessFor(t)->openCount()) << t;
    }
    EXPECT_EQ(1, other.openCount());
    other.Close();
}

TEST_F(OpenTablesTest, AnUnknownTableIsReportedNotSkipped) {
    data::OpenTables tables;
    EXPECT_EQ(3, tables.openAll({{"TPadre"}, {"TFalta"}}));
    EXPECT_EQ(0, data::Access(TPadre).openCount());
    EXPECT_EQ(3, tables.openAccess("TFalta"));
    EXPECT_EQ(3, data::OpenTables::use("TFalta"));
    EXPECT_TRUE(tables.empty());
    ASSERT_EQ(3u, messages->shown.size());
    for (const auto& m : messages->shown) {
        EXPECT_EQ("Error de acceso a una tabla", m.caption);
        EXPECT_EQ("No se pudo abrir la tabla de TFalta.  Error: Nombre de archivo invalido (45).  Pulse Aceptar para "
                  "terminar el programa.",
                  m.text);
    }
}

TEST_F(OpenTablesTest, AUsedTableOpensOnItsFirstUse) {
    EXPECT_EQ(0, data::OpenTables::use("TNumerada"));
    EXPECT_TRUE(data::Access(TNumerada).isOpenForReal());
    EXPECT_EQ(3, data::OpenTables::use("TPadre_Tps"));
}

}  // namespace
}  // namespace datatest
