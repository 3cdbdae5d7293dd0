// Controls declared from rows take the slots of their columns in order: down one column, then
// on at the top of the next; a field's prompt and entry take two slots.
#include <gtest/gtest.h>

#include "platform/ui/Columns.h"

using namespace ui;

TEST(Columns, RowsRunDownAColumnThenOnIntoTheNext) {
    Window w("Derechos");
    int a = 0, b = 0, c = 0, d = 0;
    std::string text;
    Columns at(w, 12, 100, 136, 10, 3);
    at.checks({{"?A", "A", a}, {"?B", "B", b}, {"?C", "C", c}, {"?D", "D", d}});
    at.field({"?PROMPT:E", "?E", "E:", "@s10", text}).tip("campo");
    auto place = [&](const char* name) { return std::pair(w.control(name).x(), w.control(name).y()); };
    EXPECT_EQ(place("?A"), std::pair(12, 100));
    EXPECT_EQ(place("?C"), std::pair(12, 120));
    EXPECT_EQ(place("?D"), std::pair(148, 100)) << "the fourth row starts the second column";
    EXPECT_EQ(place("?PROMPT:E"), std::pair(148, 110));
    EXPECT_EQ(place("?E"), std::pair(148, 120));
    EXPECT_EQ(w.control("?E").tip(), "campo");
    EXPECT_EQ(w.control("?A").kind(), Kind::Check);
    EXPECT_EQ(at.lastY(), 120);
    EXPECT_EQ(std::pair(at.x(), at.y()), std::pair(284, 100));

    at.to(0).skip(2);
    at.place(w.entry("?F", "@s5", text));
    EXPECT_EQ(place("?F"), std::pair(12, 120));
}

TEST(Columns, AFieldBesideItsPromptTakesOneSlot) {
    Window w("Parámetros");
    std::string a, b, c;
    Columns at(w, 10, 40, 200, 14, 2);
    at.beside(90).fields({{"?PROMPT:A", "?A", "A:", "@s10", a}, {"?PROMPT:B", "?B", "B:", "@s10", b},
                          {"?PROMPT:C", "?C", "C:", "@s10", c}});
    auto place = [&](const char* name) { return std::pair(w.control(name).x(), w.control(name).y()); };
    EXPECT_EQ(place("?PROMPT:A"), std::pair(10, 42)) << "the prompt a little lower, level with the text";
    EXPECT_EQ(place("?A"), std::pair(100, 40));
    EXPECT_EQ(place("?B"), std::pair(100, 54));
    EXPECT_EQ(place("?PROMPT:C"), std::pair(210, 42)) << "the third field starts the second column";
    EXPECT_EQ(place("?C"), std::pair(300, 40));
    EXPECT_EQ(w.control("?C").kind(), Kind::Entry);
}
