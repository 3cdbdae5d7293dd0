// Field values through the layout, and copies between layouts by field name.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/data/Record.h"
#include "tests/platform/data/support/TestTables.h"

namespace {

const data::TableDecl& decl(const char* label) {
    datatest::useTestCatalogue();
    return data::Catalogue::instance().get(label);
}

TEST(Record, ClearBlanksStringsAndZeroesTheRest) {
    const auto& d = decl("TPadre");
    TPadre_Record r;
    std::memset(static_cast<void*>(&r), 'x', sizeof r);
    data::clearRecord(d, reinterpret_cast<unsigned char*>(&r));
    EXPECT_EQ(std::string(30, ' '), std::string(r.NOMBRE.bytes, 30));
    EXPECT_EQ(0, r.CODIGO.bytes[0]);
    EXPECT_EQ(0, r.LIMITE.get());
    EXPECT_TRUE(r.MONTO.get().isZero());
}

TEST(Record, FieldTextAndNumbersFollowTheFieldType) {
    const auto& d = decl("TPadre");
    TPadre_Record r;
    auto* p = reinterpret_cast<unsigned char*>(&r);
    data::clearRecord(d, p);
    struct Case {
        int field;
        const char* in;
        const char* out;
        bool fits;
    };
    const Case cases[] = {
        {3, "255", "255", true},         {3, "256", "0", false},     {4, "-17", "-17", true},
        {5, "12.345", "12.35", true},    {5, "abc", "0", false},     {6, "0.25", "0.25", true},
        {9, "ABC", "AB", false},         {1, "  ", "", true},        {7, "1.9", "1", false},
        {8, "4294967295", "4294967295", true},
    };
    for (const auto& c : cases) {
        const auto& f = d.field(c.field);
        EXPECT_EQ(c.fits, data::setFieldText(f, p, c.in)) << f.name << " " << c.in;
        EXPECT_EQ(c.out, data::fieldText(f, p)) << f.name << " " << c.in;
    }
}

TEST(Record, CopyByNameWidensAndNarrowsDecimalsByValue) {
    const auto& ancha = decl("TAncha");
    const auto& angosta = decl("TAngosta");
    TAncha_Record wide;
    TAngosta_Record narrow;
    data::clearRecord(angosta, reinterpret_cast<unsigned char*>(&narrow));
    narrow.CODIGO = "USD";
    narrow.FACTORCAMBIO = *core::Decimal::parse("99999.99");
    data::clearRecord(ancha, reinterpret_cast<unsigned char*>(&wide));
    auto lost = data::copyByName(angosta, reinterpret_cast<unsigned char*>(&narrow), ancha,
                                 reinterpret_cast<unsigned char*>(&wide));
    EXPECT_TRUE(lost.empty());
    EXPECT_EQ("USD", wide.CODIGO.str());
    EXPECT_EQ("99999.99", wide.FACTORCAMBIO.str());
    wide.FACTORCAMBIO = *core::Decimal::parse("123456.78");
    lost = data::copyByName(ancha, reinterpret_cast<unsigned char*>(&wide), angosta,
                            reinterpret_cast<unsigned char*>(&narrow));
    ASSERT_EQ(1u, lost.size());
    EXPECT_EQ("FACTORCAMBIO", lost[0]);
    EXPECT_FALSE(data::sameLayout(ancha, angosta));
    EXPECT_TRUE(data::sameLayout(decl("TPadre"), decl("TPadre_Tps")));
}

TEST(Record, KeysCompareWithTheirCaseAndDirection) {
    const auto& d = decl("TPadre");
    TPadre_Record a, b;
    data::clearRecord(d, reinterpret_cast<unsigned char*>(&a));
    data::clearRecord(d, reinterpret_cast<unsigned char*>(&b));
    a.CODIGO = "ñu";
    b.CODIGO = "ÑU";
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    EXPECT_EQ(0, data::compareKey(d, d.keys[0], pa, pb));  // case-insensitive
    a.TIPO = 1;
    b.TIPO = 1;
    a.MONTO = 5;
    b.MONTO = 9;
    EXPECT_GT(data::compareKey(d, d.keys[2], pa, pb), 0);  // MONTO descending
    EXPECT_TRUE(data::keyEmpty(d, d.keys[1], pa));
}

}  // namespace
