// TopSpeed twins through the engine: the legacy file read in its keys' order, its layout checked
// against the twin's declaration, and never written.
#include <gtest/gtest.h>

#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/support/EngineFixture.h"
#include "tests/support/tps/TpsWriter.h"

namespace datatest {
namespace {

namespace tt = data::tps::testing;

// Copies each declared field, in declaration order, into the form the TPS writer takes, with the
// type cast to a byte, so a file written from it has exactly the layout the twin declares.
std::vector<data::tps::ExpectedField> fieldsOf(const data::TableDecl& d) {
    std::vector<data::tps::ExpectedField> out;
    for (const auto& f : d.fields) {
        out.push_back({f.name, static_cast<std::uint8_t>(f.type), f.offset, f.size, f.digits, f.places});
    }
    return out;
}

class TwinFiles : public EngineTest<OnSqlite> {
protected:
    // Writes TPADRE.TPS in the session's folder with the given codes (in that physical order).
    void writeTwin(const std::vector<std::string>& codes, std::uint32_t recordSize = 0) {
        const auto& d = data::Catalogue::instance().get("TPadre_Tps");
        // A recordSize of 0 means the declaration's own record size; the three keys put CODIGO
        // first, so key 0 orders by code.
        const auto def = tt::makeTableDef("TPA1", fieldsOf(d), recordSize ? recordSize : d.recordSize,
                                          {{"KEYTPA01", {"CODIGO"}, true, false, true, false},
                                           {"KEYTPA02", {"NOMBRE"}, false, true, true, true},
                                           {"KEYTPA03", {"TIPO", "-MONTO"}, false, true, false, false}});
        std::vector<std::vector<unsigned char>> rows;
        int i = 0;
        for (const auto& c : codes) {
            TPadre_Tps_Record r;
            // Clearing first gives every field the writer does not set its declared empty value.
            data::clearRecord(d, reinterpret_cast<unsigned char*>(&r));
            r.CODIGO = c;
            r.NOMBRE = "nombre " + c;
            // MONTO takes the row's position: for {"C", "A", "B"}, C gets 0, A gets 1 and B gets
            // 2.
            r.MONTO = i++;
            const auto* p = reinterpret_cast<const unsigned char*>(&r);
            // Each row is the record's raw bytes, sizeof r long.
            rows.emplace_back(p, p + sizeof r);
        }
        std::string error;
        ASSERT_TRUE(tt::writeFile(session->folder() / "TPADRE.TPS", def, rows, {}, {}, &error)) << error;
    }
};

TEST_F(TwinFiles, AreReadInTheOrderOfTheirPrimaryKey) {
    // Written physically as C, A, B, so the reads below show the key's order and not the file's.
    writeTwin({"C", "A", "B"});
    auto& A = data::Access(TPadre_Tps);
    ASSERT_EQ(0, data::Relate(TPadre_Tps).Open()) << messages->last();
    auto& T = data::record(TPadre_Tps);
    std::string order;
    A.SetOrder(0);
    while (A.Next() == 0) order += T.CODIGO.str();
    EXPECT_EQ("ABC", order);
    EXPECT_TRUE(A.GetEOF());
    order.clear();
    A.SetOrder(0);
    while (A.Previous() == 0) order += T.CODIGO.str();
    EXPECT_EQ("CBA", order);
    // SetOrderFrom positions on the key value held in the record, so Next starts at B.
    T.CODIGO = "B";
    A.SetOrderFrom(0);
    ASSERT_EQ(0, A.Next());
    EXPECT_EQ("B", T.CODIGO.str());
    ASSERT_EQ(0, A.Previous());  // turning round
    EXPECT_EQ("A", T.CODIGO.str());
    EXPECT_EQ(3, A.file().records());
    // A fetch by the lower-case code still finds the row coded "B".
    T.CODIGO = "b";
    EXPECT_EQ(0, A.FetchQuiet(0));
    EXPECT_EQ("nombre B", T.NOMBRE.str());
    // copied into the SQL table whole, the layouts being the same
    auto& P = data::record(TPadre);
    // Copying sizeof P bytes is only meaningful while the twin's record and the SQL table's record
    // share one layout.
    std::memcpy(static_cast<void*>(&P), &T, sizeof P);
    EXPECT_EQ("B", P.CODIGO.str());
    data::Relate(TPadre_Tps).Close();
}

TEST_F(TwinFiles, AreNeverWritten) {
    writeTwin({"A"});
    auto& A = data::Access(TPadre_Tps);
    // Opened for use, the twin still refuses every change with NoAccessErr, even after a
    // successful fetch.
    ASSERT_EQ(0, A.PrepareUse(2));
    auto& T = data::record(TPadre_Tps);
    T.CODIGO = "A";
    ASSERT_EQ(0, A.FetchQuiet(0));
    T.NOMBRE = "cambiado";
    EXPECT_EQ(core::NoAccessErr, A.file().put());
    EXPECT_EQ(core::NoAccessErr, A.file().add());
    EXPECT_EQ(core::NoAccessErr, A.file().remove());
}

TEST_F(TwinFiles, AFileWhoseLayoutDiffersIsAnInvalidFile) {
    const auto& d = data::Catalogue::instance().get("TPadre_Tps");
    auto fields = fieldsOf(d);
    // NOMBRE is made 10 bytes narrower, each later field moves 10 bytes down and the record loses
    // 10 bytes, so the file is self-consistent but differs from the declaration.
    fields[1].size = 20;  // NOMBRE narrower than declared
    for (std::size_t i = 2; i < fields.size(); ++i) fields[i].offset -= 10;
    const auto def = tt::makeTableDef("TPA1", fields, d.recordSize - 10, {{"KEYTPA01", {"CODIGO"}, true}});
    std::string error;
    ASSERT_TRUE(tt::writeFile(session->folder() / "TPADRE.TPS", def, {}, {}, {}, &error)) << error;
    // Opening reports 3 and shows exactly one message, naming the field that differs.
    EXPECT_EQ(3, data::Access(TPadre_Tps).PrepareUse(2));
    ASSERT_EQ(1u, messages->shown.size());
    EXPECT_EQ("Tabla no válida", messages->shown[0].caption);
    EXPECT_NE(std::string::npos, messages->shown[0].text.find("NOMBRE")) << messages->shown[0].text;
}

}  // namespace
}  // namespace datatest
