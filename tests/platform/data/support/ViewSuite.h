// The paged view of browse lists on a real database.
#pragma once

#include "platform/data/Connections.h"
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
    // What `texts` gives of the view's rows walked a page of `size` rows at a time from the first
    // row down, and from the last row up (put back in the order downwards).
    template <class Texts>
    static std::pair<std::vector<std::string>, std::vector<std::string>> walked(data::View& v, std::size_t size,
                                                                                  const Texts& texts) {
        std::vector<std::string> forward, backward;
        for (auto rows = v.page(nullptr, size); !rows.empty(); rows = v.page(&rows.back(), size)) {
            for (auto& t : texts(rows)) forward.push_back(t);
        }
        for (auto rows = v.page(nullptr, size, true); !rows.empty(); rows = v.page(&rows.back(), size, true)) {
            for (auto& t : texts(rows)) backward.insert(backward.begin(), t);
        }
        return {forward, backward};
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

// A locator jump and the next page in a key led by a field of few values (lines by document and
// number) start in the key's index at the place itself, not at the first record of its document:
// on SQLite the index is searched on every field of the key. Keys whose fields go different ways
// (type up, amount down) keep their order.
TYPED_TEST_P(EngineView, ALocatorJumpStartsAtItsPlaceInAKeyLedByAFieldOfFewValues) {
    this->opened(THijo);
    for (const char* padre : {"P1", "P2", "P3"}) {
        for (int linea = 1; linea <= 30; ++linea) this->addHijo(padre, linea);
    }
    data::file(THijo).close();
    const auto lines = [](const std::vector<data::ViewRow>& rows) {
        const data::TableDecl& d = data::Catalogue::instance().get("THijo");
        std::string s;
        for (const auto& r : rows) {
            s += data::fieldText(d.field(1), r.record.data()) + "/" +
                 std::to_string(data::fieldDecimal(d.field(2), r.record.data()).toInt()) + " ";
        }
        return s;
    };
    std::vector<std::string> statements;
    data::sql::setStatementTrace([&](std::string_view sql) { statements.emplace_back(sql); });
    data::View v(THijo);
    v.setOrder(0);
    auto& H = data::record(THijo);
    data::file(THijo).clear();
    H.PADRE = "P2";
    H.LINEA = 29;
    const auto found = v.locate(data::file(THijo).record(), 2);
    ASSERT_EQ("P2/29 P2/30 ", lines(found));
    EXPECT_EQ("P3/1 P3/2 ", lines(v.page(&found.back(), 2)));
    EXPECT_EQ("P2/28 P2/27 ", lines(v.page(&found.front(), 2, true)));
    data::sql::setStatementTrace(nullptr);
    if constexpr (TypeParam::kind == Backend::Sqlite) {
        int searched = 0;
        for (const auto& sql : statements) {
            if (sql.rfind("SELECT", 0) != 0 || sql.find(" ORDER BY ") == std::string::npos) continue;
            auto st = data::ownerConnection().prepare("EXPLAIN QUERY PLAN " + sql);
            std::string plan;
            while (st->step()) plan += st->columnText(3) + "; ";
            EXPECT_NE(plan.find("LINEA)"), std::string::npos) << "searched on the document only: " << plan << sql;
            ++searched;
        }
        EXPECT_EQ(3, searched);
    }
    this->fill();
    data::View byType(TPadre);
    byType.setOrder(2);  // TIPO, MONTO descending
    data::file(TPadre).clear();
    data::record(TPadre).TIPO = 1;
    data::record(TPadre).MONTO = 20;
    const auto typed = byType.locate(data::file(TPadre).record(), 2);
    ASSERT_EQ("V119 V116 ", this->codes(typed));
    EXPECT_EQ("V113 V110 ", this->codes(byType.page(&typed.back(), 2)));
}

// A key that ignores case keeps accents: the names come in one order on both databases, the same
// walked a page at a time (of 1, 2 or 3 rows, either way) as read with NEXT and PREVIOUS, every row
// once. The accented forms are added before the plain ones, the names are long (a server that sorts
// in memory may cut a long sort key short) and the table small enough for the server to sort it in
// memory rather than walk the key's index.
TYPED_TEST_P(EngineView, ACaseInsensitiveKeyGivesEveryRowOnceInOneOrder) {
    auto& f = this->opened(TNombres);
    auto& N = data::record(TNombres);
    int id = 0;
    for (const char* n : {"JOSÉ", "Ángel", "jose", "Ñandú", "ANGEL", "JOSE", "nube", "ZZ", "josé"}) {
        f.clear();
        N.ID = ++id;
        N.NOMBRE = n;
        ASSERT_EQ(0, f.add()) << f.errorText();
    }
    f.close();
    const std::vector<std::string> expected = {"ANGEL", "Ángel", "jose", "JOSE", "JOSÉ", "josé", "nube", "Ñandú", "ZZ"};
    const auto names = [](const std::vector<data::ViewRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) {
            out.push_back(core::toUtf8(data::fieldText(TNombres.decl().field(2), r.record.data())));
        }
        return out;
    };
    data::View v(TNombres);
    v.setOrder(1);
    for (std::size_t size : {1u, 2u, 3u}) {
        const auto [forward, backward] = this->walked(v, size, names);
        EXPECT_EQ(expected, forward) << "pages of " << size;
        EXPECT_EQ(expected, backward) << "pages of " << size << " backward";
    }
    auto& A = data::Access(TNombres);
    std::vector<std::string> next, previous;
    A.SetOrder(1);
    while (A.Next() == 0) next.push_back(N.NOMBRE.str());
    A.SetOrder(1);
    while (A.Previous() == 0) previous.insert(previous.begin(), N.NOMBRE.str());
    EXPECT_EQ(expected, next);
    EXPECT_EQ(expected, previous);
    // a locator on a name starts at its first form, whatever the case typed
    f.clear();
    N.NOMBRE = "JOSE";
    EXPECT_EQ((std::vector<std::string>{"jose", "JOSE", "JOSÉ"}), names(v.locate(f.record(), 3)));
    N.NOMBRE = "ángel";
    EXPECT_EQ((std::vector<std::string>{"Ángel", "jose"}), names(v.locate(f.record(), 2)));
}

// A list sorted by the header of a text column that no key holds orders it as the keys that ignore
// case do, accents deciding only between the same letters, equal texts in the order they were added:
// the same on both databases, walked a page at a time (of 1, 2 or 3 rows, either way, up or down),
// every row once. The accented forms are added first and the table is small enough for the server
// to sort it in memory.
TYPED_TEST_P(EngineView, AHeaderSortOnAnUnkeyedTextGivesEveryRowOnceInOneOrder) {
    auto& f = this->opened(TNumerada);
    auto& N = data::record(TNumerada);
    int id = 0;
    for (const char* t : {"JOSÉ", "José", "jose", "JOSE", "Ángel", "ANGEL", "angel", "Zoe"}) {
        f.clear();
        N.NUMERO = ++id;
        N.TEXTO = t;
        ASSERT_EQ(0, f.add()) << f.errorText();
    }
    f.close();
    const data::TableDecl& d = data::Catalogue::instance().get("TNumerada");
    const int texto = d.fieldNumber("TEXTO");
    const auto texts = [&](const std::vector<data::ViewRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(core::toUtf8(data::fieldText(d.field(texto), r.record.data())));
        return out;
    };
    const std::vector<std::string> up = {"ANGEL", "angel", "Ángel", "jose", "JOSE", "JOSÉ", "José", "Zoe"};
    const std::vector<std::string> down = {"Zoe", "JOSÉ", "José", "jose", "JOSE", "Ángel", "ANGEL", "angel"};
    data::View v(TNumerada);
    v.setOrder(0);
    for (bool descending : {false, true}) {
        v.setSortFields({{texto, descending}});
        const auto& expected = descending ? down : up;
        EXPECT_EQ(expected, texts(v.page(nullptr, 100))) << (descending ? "down" : "up");
        for (std::size_t size : {1u, 2u, 3u}) {
            const auto [forward, backward] = this->walked(v, size, texts);
            EXPECT_EQ(expected, forward) << (descending ? "down" : "up") << ", pages of " << size;
            EXPECT_EQ(expected, backward) << (descending ? "down" : "up") << ", pages of " << size << " backward";
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(EngineView, PagesForwardAndBackwardFromAPosition, RangeFilterAndLocate,
                            SortsByAFieldWithinTheKeysRange, ALocatorJumpStartsAtItsPlaceInAKeyLedByAFieldOfFewValues,
                            ACaseInsensitiveKeyGivesEveryRowOnceInOneOrder,
                            AHeaderSortOnAnUnkeyedTextGivesEveryRowOnceInOneOrder);

}  // namespace datatest
