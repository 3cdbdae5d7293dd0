// Files written by the test writer read back exactly: a twin-like record with every field type
// of the catalogue, large tables spread over several tree levels (compressed or not, protected
// or not) and memo and blob values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text1252.h"
#include "platform/data/tps/Page.h"
#include "platform/data/tps/Source.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/tps/TpsTestSupport.h"
#include "tests/platform/data/tps/TwinRecords.h"

using namespace data::tps;
namespace tw = data::tps::testing;

namespace {

tpstest::Cliente cliente(const char* codigo, const char* nombre, int y, int m, int d, const char* saldo, int nivel) {
    tpstest::Cliente c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.CODIGO = codigo;
    c.NOMBRE = nombre;
    c.FECHAALTA = core::dateFromYmd(y, m, d);
    c.SALDO = *core::Decimal::parse(saldo);
    c.FACTOR = *core::Decimal::parse("-1.25");
    c.ACTIVO = 1;
    c.NIVEL = static_cast<std::int16_t>(nivel);
    c.VISITAS = 4000000000u;
    c.TASA = 0.125;
    c.CALLE = "Av. Bolívar";
    c.CIUDADNOMBRE = "Mérida";
    c.CODPOSTAL = "5101";
    return c;
}

TableDef clienteDef() {
    return tw::makeTableDef("CLI1", tpstest::clienteFields(), sizeof(tpstest::Cliente),
                            {{"KEYCLI01", {"CODIGO"}, true, false, false, false},
                             {"KEYCLI02", {"NOMBRE"}, false, true, true, false}});
}

std::unique_ptr<TpsFile> reopen(const std::string& bytes, const std::string& password = "") {
    TpsError err;
    auto f = TpsFile::openBytes(bytes, password, err);
    EXPECT_TRUE(f) << err.code << " " << err.detail;
    return f;
}

TEST(TpsRoundTrip, TwinRecordReadsBackByteForByte) {
    const std::vector<tpstest::Cliente> input = {
        cliente("C003", "Compañía Año Nuevo, C.A.", 2003, 7, 4, "-1234567.89", -3),
        cliente("C001", "José Pérez", 1999, 12, 31, "0.05", 7),
        cliente("C002", "Œuvre «Ñandú» €", 2024, 2, 29, "999999999999999.99", 0),
    };
    std::vector<std::vector<unsigned char>> rows;
    for (const auto& c : input) rows.push_back(tpstest::bytesOf(c));
    const TableDef def = clienteDef();
    auto f = reopen(tw::buildFile(def, rows));
    ASSERT_TRUE(f);

    const TableDef* t = f->table("");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "UNNAMED");
    EXPECT_EQ(compareLayout(*t, tpstest::clienteFields(), sizeof(tpstest::Cliente)), std::nullopt);
    EXPECT_EQ(f->recordCount(*t), 3u);
    ASSERT_EQ(t->keys.size(), 2u);
    EXPECT_TRUE(t->keys[0].primary && t->keys[0].unique);
    EXPECT_TRUE(t->keys[1].nocase && !t->keys[1].unique);
    EXPECT_EQ(t->keyIndex("KEYCLI02"), 1);
    EXPECT_EQ(t->keyIndex("cli1:keycli01"), 0);
    EXPECT_EQ(t->primaryKey(), 0);
    EXPECT_EQ(t->fields[3].digits, 17);
    EXPECT_EQ(t->fields[4].digits, 7);

    const auto byCode = tpstest::readAll(*f, *t, 0);
    ASSERT_FALSE(byCode.error) << byCode.error.detail;
    ASSERT_EQ(byCode.rows.size(), 3u);
    EXPECT_EQ(byCode.rows[0], rows[1]);
    EXPECT_EQ(byCode.rows[1], rows[2]);
    EXPECT_EQ(byCode.rows[2], rows[0]);

    const auto& c = tpstest::asCliente(byCode.rows[2]);
    EXPECT_EQ(c.NOMBRE.str(), "Compañía Año Nuevo, C.A.");
    EXPECT_EQ(c.SALDO.str(), "-1234567.89");
    EXPECT_EQ(c.FACTOR.str(), "-1.25");
    EXPECT_EQ(core::ymdFromDate(c.FECHAALTA), (core::Ymd{2003, 7, 4}));
    EXPECT_EQ(tpstest::asCliente(byCode.rows[1]).NOMBRE.str(), "Œuvre «Ñandú» €");
    EXPECT_EQ(tpstest::asCliente(byCode.rows[1]).SALDO.str(), "999999999999999.99");

    const auto inOrder = tpstest::readAll(*f, *t, -1);
    ASSERT_FALSE(inOrder.error);
    EXPECT_EQ(inOrder.rows, rows);
    EXPECT_EQ(inOrder.numbers, (std::vector<std::uint32_t>{2, 3, 4}));
}

struct Variant {
    const char* name;
    bool compress;
    const char* password;
};

class TpsLargeFile : public ::testing::TestWithParam<Variant> {};

// Enough rows in small pages to need three tree levels; keys in reverse of record order.
TEST_P(TpsLargeFile, EveryRecordInKeyAndRecordOrder) {
    const int n = 20000;
    const TableDef def = tw::TableDefBuilder("BIG")
                             .field("ID", type::Long, 4)
                             .field("NAME", type::String, 12)
                             .key({"BYID", {"-ID"}, true})
                             .build();
    std::vector<std::vector<unsigned char>> rows;
    for (int i = 0; i < n; ++i) {
        std::vector<unsigned char> r(16);
        tpstest::putLong(r, 0, i);
        tpstest::putText(r, 4, 12, "row " + std::to_string(i));
        rows.push_back(r);
    }
    tw::WriterOptions o;
    o.compress = GetParam().compress;
    o.password = *core::fromUtf8(GetParam().password);  // the runtime keeps the owner in Windows-1252
    o.pageBytes = 700;
    const std::string bytes = tw::buildFile(def, rows, o);
    auto f = reopen(bytes, GetParam().password);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->encrypted(), *GetParam().password != 0);

    // The root sits three levels or more above the leaves.
    TpsError err;
    auto src = Source::fromMemory(bytes);
    if (f->encrypted()) src->setCipher(Cipher(o.password));
    Bytes head;
    ASSERT_TRUE(src->read(0x1C, 4, head, err));
    Page root;
    ASSERT_TRUE(Page::load(*src, le32(bytesOf(head)), -1, root, err)) << err.detail;
    EXPECT_GE(root.header.level, 2);

    const TableDef* t = f->table("");
    EXPECT_EQ(f->recordCount(*t), static_cast<std::uint64_t>(n));
    const auto byKey = tpstest::readAll(*f, *t, 0);
    ASSERT_FALSE(byKey.error) << byKey.error.detail;
    ASSERT_EQ(byKey.rows.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ASSERT_EQ(byKey.rows[i], rows[n - 1 - i]) << i;
    const auto inOrder = tpstest::readAll(*f, *t, -1);
    ASSERT_FALSE(inOrder.error);
    EXPECT_EQ(inOrder.rows, rows);
}

INSTANTIATE_TEST_SUITE_P(Tps, TpsLargeFile,
                         ::testing::Values(Variant{"compressed", true, ""}, Variant{"stored", false, ""},
                                           Variant{"protected", true, "Clave-Ñ1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TpsRoundTrip, MemoAndBlobValues) {
    const TableDef def = tw::TableDefBuilder("NOT")
                             .field("ID", type::Long, 4)
                             .memo("TEXTO", 2048)
                             .memo("FOTO", 0, true)
                             .build();
    EXPECT_EQ(def.version, 2);
    std::vector<std::vector<unsigned char>> rows(3, std::vector<unsigned char>(4));
    for (int i = 0; i < 3; ++i) tpstest::putLong(rows[i], 0, i + 1);
    std::string text;
    for (int i = 0; i < 700; ++i) text += static_cast<char>('a' + i % 26);
    std::string blob(25000, '\0');
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i * 7);
    auto f = reopen(tw::buildFile(def, rows, {}, {{0, 0, text}, {0, 1, blob}, {2, 0, "Se\xF1" "al \xF1"}}));
    ASSERT_TRUE(f);
    const TableDef* t = f->table("");
    const auto all = tpstest::readAll(*f, *t, -1);
    ASSERT_EQ(all.numbers.size(), 3u);
    TpsError err;
    EXPECT_EQ(f->memo(*t, all.numbers[0], 0, err), text);
    EXPECT_FALSE(err);
    EXPECT_EQ(f->memo(*t, all.numbers[0], 1), blob);
    EXPECT_EQ(f->memo(*t, all.numbers[1], 0), "");
    EXPECT_EQ(f->memo(*t, all.numbers[1], 1), "");
    EXPECT_EQ(f->memo(*t, all.numbers[2], 0), "Se\xF1" "al \xF1");  // Windows-1252 bytes as stored
    EXPECT_EQ(f->memo(*t, all.numbers[0], 5), "");
}

}  // namespace
