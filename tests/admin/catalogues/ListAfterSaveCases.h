// A list shown again after its form saved a record, driven key by key through a real catalogue list
// (the withholding concepts, which writes its default concepts when empty: more rows than its page):
// whether the list is in its key's order or sorted by a click on a column's header, every row shows
// once and the saved row is the highlighted one; the delete question that follows names it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <type_traits>

#include "admin/catalogues/CatalogueWindows.h"
#include "dictionary/FiscalCatalogues.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace listtest {

template <typename Backend>
class ListAfterSave : public shelltest::ShellFixture<Backend::value> {
protected:
    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        while (!s.empty() && s.front() == ' ') s.erase(0, 1);
        return s;
    }
    // The codes the list shows, and the highlighted one.
    static std::vector<std::string> codes(ui::Window& w) {
        std::vector<std::string> out;
        for (auto& c : cattest::column(w, "?BROWSE:1", 0)) out.push_back(trimmed(c));
        return out;
    }
    static std::string highlighted(ui::Window& w) {
        const auto shown = codes(w);
        const int choice = w.control("?BROWSE:1").choice();
        return choice >= 1 && choice <= static_cast<int>(shown.size()) ? shown[choice - 1] : std::string();
    }
    static void eachOnce(ui::Window& w) {
        const auto shown = codes(w);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "a row shown twice";
        EXPECT_EQ(12u, shown.size()) << "a full page";
    }
    // The question the list asked last.
    std::string lastQuestion() {
        const auto& shown = this->screen.messages();
        return shown.empty() ? std::string() : shown.back().message.text;
    }
};

using Sqlite = std::integral_constant<testsupport::Backend, testsupport::Backend::Sqlite>;
using MariaDb = std::integral_constant<testsupport::Backend, testsupport::Backend::MariaDb>;
TYPED_TEST_SUITE_P(ListAfterSave);

TYPED_TEST_P(ListAfterSave, AnInsertIntoAListSortedByAHeaderShowsEachRowOnceWithTheSavedOneHighlighted) {
    using T = ListAfterSave<TypeParam>;
    std::vector<std::string> names;
    this->screen.clickHeader("?BROWSE:1", 2)  // by description
        .pickRow("?BROWSE:1", 5)
        .press("?INSERT")
        .type("?RET:CODRET", "77")
        .type("?RET:NOMBRE", "Comisiones mercantiles")
        .press("?OK")
        .inspect([&](ui::Window& w) {
            T::eachOnce(w);
            EXPECT_EQ("77", T::highlighted(w));
            for (auto& n : cattest::column(w, "?BROWSE:1", 1)) names.push_back(T::trimmed(n));

        })
        .press("?DELETE")
        .no()
        .inspect([](ui::Window& w) { EXPECT_EQ("77", T::highlighted(w)) << "still there"; })
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "still by description";
    EXPECT_NE(std::string::npos, this->lastQuestion().find("Comisiones mercantiles"))
        << "the delete question names the record: " << this->lastQuestion();
    EXPECT_EQ(22u, cattest::storedRows(ConceptosRet).size());
}

TYPED_TEST_P(ListAfterSave, AnInsertOrAChangeInTheKeysOrderHighlightsTheSavedRow) {
    using T = ListAfterSave<TypeParam>;
    this->screen.pickRow("?BROWSE:1", 4)
        .press("?INSERT")
        .type("?RET:CODRET", "15B")  // within the first page, after the highlighted row
        .type("?RET:NOMBRE", "Servicios de vigilancia")
        .press("?OK")
        .inspect([](ui::Window& w) {
            T::eachOnce(w);
            EXPECT_EQ("15B", T::highlighted(w));
        })
        .pickRow("?BROWSE:1", 2)
        .press("?CHANGE")
        .type("?RET:NOMBRE", "Cambiado")
        .press("?OK")
        .inspect([](ui::Window& w) {
            T::eachOnce(w);
            EXPECT_EQ("Cambiado", T::trimmed(cattest::column(w, "?BROWSE:1", 1).at(w.control("?BROWSE:1").choice() - 1)));
        })
        .press("?CLOSE");
    catalogues::ConceptosRet_brw();
}

REGISTER_TYPED_TEST_SUITE_P(ListAfterSave,
                            AnInsertIntoAListSortedByAHeaderShowsEachRowOnceWithTheSavedOneHighlighted,
                            AnInsertOrAChangeInTheKeysOrderHighlightsTheSavedRow);

}  // namespace listtest
