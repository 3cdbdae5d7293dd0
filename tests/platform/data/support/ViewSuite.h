// The paged view of browse lists on a real database.
#pragma once

#include "platform/data/View.h"
#include "tests/platform/data/support/EngineFixture.h"

namespace datatest {

template <typename B>
class EngineView : public EngineTest<B> {
protected:
    void fill() {
        this->opened(TPadre);
        for (int i = 0; i < 50; ++i) this->addPadre("V" + std::to_string(100 + i), "", i % 3, i);
        data::file(TPadre).close();
    }
    static std::string codes(const std::vector<data::ViewRow>& rows) {
        std::string s;
        for (const auto& r : rows) {
            s += data::fieldText(data::Catalogue::instance().get("TPadre").field(1), r.record.data()) + " ";
        }
        return s;
    }
};
TYPED_TEST_SUITE_P(EngineView);

TYPED_TEST_P(EngineView, PagesForwardAndBackwardFromAPosition) {
    this->fill();
    data::View v(TPadre);
    ASSERT_EQ(0, v.openLevel());
    v.setOrder(0);
    const auto first = v.page(nullptr, 3);
    EXPECT_EQ("V100 V101 V102 ", this->codes(first));
    const auto second = v.page(&first.back(), 3);
    EXPECT_EQ("V103 V104 V105 ", this->codes(second));
    const auto back = v.page(&second.front(), 2, true);
    EXPECT_EQ("V102 V101 ", this->codes(back));
    EXPECT_EQ("V149 V148 ", this->codes(v.page(nullptr, 2, true)));
    EXPECT_TRUE(v.page(&v.page(nullptr, 1, true).front(), 5).empty());
}

TYPED_TEST_P(EngineView, RangeFilterAndLocate) {
    this->fill();
    data::View v(TPadre);
    v.setOrder(2);  // TIPO, MONTO descending
    auto& P = data::record(TPadre);
    data::file(TPadre).clear();
    P.TIPO = 2;
    v.setRange(1, data::file(TPadre).record());
    const auto rows = v.page(nullptr, 100);
    EXPECT_EQ(16u, rows.size());
    EXPECT_EQ("V147 V144 ", this->codes(std::vector<data::ViewRow>(rows.begin(), rows.begin() + 2)));
    v.setFilter([](const unsigned char* rec) {
        return data::fieldText(data::Catalogue::instance().get("TPadre").field(1), rec) < "V110";
    });
    EXPECT_EQ("V108 V105 V102 ", this->codes(v.page(nullptr, 100)));
    v.setFilter(nullptr);
    v.setRange(0, nullptr);
    v.setOrder(0);
    P.CODIGO = "v12";
    EXPECT_EQ("V120 V121 ", this->codes(v.locate(data::file(TPadre).record(), 2)));
    // the row a form changes is the one loaded
    const auto row = v.page(nullptr, 1);
    v.load(row.front());
    P.NOMBRE = "cargado";
    EXPECT_EQ(0, data::file(TPadre).put());
}

// A list sorted by a column's header: the order of that field, without regard to case, equal
// values in the order they were added, within the key's range; pages and the locator follow it.
TYPED_TEST_P(EngineView, SortsByAFieldWithinTheKeysRange) {
    this->opened(TPadre);
    this->addPadre("V1", "beta", 2, 5);
    this->addPadre("V2", "Alfa", 2, 3);
    this->addPadre("V3", "gamma", 1, 4);
    this->addPadre("V4", "ALFA", 2, 1);
    this->addPadre("V5", "", 2, 2);
    this->addPadre("V6", "delta", 2, 6);
    this->addPadre("V7", "Oro", 2, 7);
    data::file(TPadre).close();
    data::View v(TPadre);
    const int nombre = data::Catalogue::instance().get("TPadre").fieldNumber("NOMBRE");
    v.setOrder(2);  // TIPO, MONTO descending: the range is the type
    auto& P = data::record(TPadre);
    data::file(TPadre).clear();
    P.TIPO = 2;
    v.setRange(1, data::file(TPadre).record());
    v.setSortFields({{nombre, false}});
    const auto rows = v.page(nullptr, 100);
    EXPECT_EQ("V5 V2 V4 V1 V6 V7 ", this->codes(rows)) << "a blank name first, case ignored";
    EXPECT_EQ("V4 V1 ", this->codes(v.page(&rows[1], 2)));
    EXPECT_EQ("V4 V2 ", this->codes(v.page(&rows[3], 2, true)));
    P.NOMBRE = "B";
    EXPECT_EQ("V1 V6 ", this->codes(v.locate(data::file(TPadre).record(), 2))) << "from the first name at or after B";
    v.setSortFields({{nombre, true}});
    const auto reversed = v.page(nullptr, 100);
    EXPECT_EQ("V7 V6 V1 V2 V4 V5 ", this->codes(reversed));
    EXPECT_EQ("V2 V4 ", this->codes(v.page(&reversed[2], 2)));
    EXPECT_EQ("V2 V4 V5 ", this->codes(v.locate(data::file(TPadre).record(), 5))) << "at or before B";
    v.setSortFields({});
    EXPECT_EQ("V7 V6 V1 V2 V5 V4 ", this->codes(v.page(nullptr, 100))) << "the key's order again";
}

REGISTER_TYPED_TEST_SUITE_P(EngineView, PagesForwardAndBackwardFromAPosition, RangeFilterAndLocate,
                            SortsByAFieldWithinTheKeysRange);

}  // namespace datatest
