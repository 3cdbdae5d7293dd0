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

TEST(Columns, FittedColumnsAreAsWideAsTheirWidestCaption) {
    Window w("Derechos");
    int a = 0, b = 0, c = 0, d = 0;
    std::string text, price;
    {
        Columns at(w, 10, 20, Columns::Fitted{8}, 10, 2);
        at.checks({{"?A", "¿Corto?", a}, {"?B", "¿Una casilla bastante más larga?", b}, {"?C", "¿C?", c}});
        at.beside(1).field({"?PROMPT:E", "?E", "Nombre del campo:", "@s10", text});
        at.field({"?PROMPT:F", "?F", "Nro:", "@s10", text});
        at.check({"?D", "¿D?", d});
        at.after(w.entry("?G", "@s5", text).at(0, 0, 30, 10));
    }
    auto x = [&](const char* name) { return w.control(name).x(); };
    // "¿Una casilla bastante más larga?": 31 characters, a capital and the box
    const int first = 4 * 31 + 5 + 16;
    EXPECT_EQ(x("?A"), 10);
    EXPECT_EQ(x("?B"), 10);
    EXPECT_EQ(x("?C"), 10 + first + 8) << "the second column starts after the widest caption of the first";
    EXPECT_EQ(x("?PROMPT:E"), x("?C"));
    // "Nombre del campo:" and its entry of ten characters, wider than "¿C?"
    EXPECT_EQ(x("?PROMPT:F"), 10 + first + 8 + std::max(4 * 2 + 5 + 16, 4 * 16 + 5 + 2 + 4 + 48) + 8)
        << "the third column starts after the second's prompts and entries";
    EXPECT_EQ(x("?F"), x("?PROMPT:F") + 4 * 3 + 5 + 2 + 4) << "the entries stand beside the column's longest prompt";
    EXPECT_EQ(w.control("?PROMPT:F").y(), 21) << "a prompt level with its entry's text, within the row";
    EXPECT_EQ(x("?G"), x("?D") + 4 * 2 + 5 + 16 + 4) << "an entry after a check box stands after its caption";
    EXPECT_EQ(w.control("?G").y(), w.control("?D").y());

    Window v("Precios");
    {
        Columns at(v, 10, 20, Columns::Fitted{8}, 10, 10);
        at.radios("?PRECIO", "Precio por defecto", price, {{"Libre", "0"}, {"Precio 1", "1"}, {"Precio 2", "2"}});
        at.check({"?H", "¿H?", a});
    }
    const Control& option = v.control("?PRECIO");
    EXPECT_EQ(option.kind(), Kind::Option);
    EXPECT_EQ(v.control("?PRECIO:RADIO1").y(), 20 + 12) << "the radios under the option's caption";
    EXPECT_EQ(v.control("?PRECIO:RADIO2").x(), 10 + 6 + (4 * 4 + 5 + 16) + 6) << "spaced by their captions";
    EXPECT_EQ(v.control("?PRECIO:RADIO3").value(), "2");
    EXPECT_EQ(v.control("?PRECIO:RADIO3").parent(), option.number());
    EXPECT_EQ(v.control("?H").y(), 20 + 30) << "the option took the slots its caption and radios need";
}
