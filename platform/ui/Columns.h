// Long lists of like controls (the check boxes of a user's rights, the fields of a settings tab)
// declared from rows and placed by one routine: each control takes the next slot down a column,
// and a full column goes on in the next one to its right. A field's prompt takes the slot above
// its entry, or stands beside it in the same slot.
//
// Columns are either a fixed distance apart, or fitted: each as wide as its widest control, its
// prompts in a sub-column as wide as its longest prompt with the entries beside them. A fitted
// layout measures captions by their characters (four dialog units each at most, the font's
// average) and takes its places when the Columns goes out of scope (or at arrange()).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Window.h"

namespace ui {

class Columns {
public:
    // The first slot at (x, y), the next ones `down` units below it; a column holds `rows` slots
    // (0: no limit) and the next column starts `across` units to the right.
    Columns(Window& w, int x, int y, int across, int down, int rows = 0);
    // Fitted columns, `gap` units apart.
    struct Fitted {
        int gap;
    };
    Columns(Window& w, int x, int y, Fitted fitted, int down, int rows = 0);
    ~Columns();
    Columns(const Columns&) = delete;
    Columns& operator=(const Columns&) = delete;

    // A check box of a row: its name, text and variable.
    struct Check {
        const char* name;
        const char* text;
        Binding use;
    };
    // A field of a row: its prompt in one slot and its entry in the next.
    struct Field {
        const char* prompt;
        const char* name;
        const char* text;
        const char* picture;
        Binding use;
    };
    // A radio of an option: its caption, the value it stores and its name ("": the option's
    // name and ":RADIO" with its place, from 1).
    struct Choice {
        std::string text;
        std::string value;
        std::string name = {};
    };

    // Puts `c` in the next slot (its size the kind's own), `dx` units into its column.
    Control& place(Control& c, int dx = 0);
    Control& check(const Check& row);
    Columns& checks(std::initializer_list<Check> rows);
    // The entry of a field (the prompt is placed before it: in the slot above, or beside it).
    Control& field(const Field& row);
    // From now on a field's prompt and entry share one slot, the entry `offset` units to the
    // right of the prompt (0: the prompt takes a slot of its own again). Fitted columns put the
    // entry beside their longest prompt whatever the offset (any but 0).
    Columns& beside(int offset);
    Columns& fields(std::initializer_list<Field> rows);
    // A field of another kind (a drop list, a spin box, a check box): its prompt, then the control
    // declared right after it, placed as a field's prompt and entry are.
    Control& prompt(std::string_view name, std::string text);
    Control& entry(Control& c);
    // Puts `c` on the row of the control placed last, `gap` units after it (its declared width
    // or its caption's).
    Control& after(Control& c, int gap = 4);
    // An option of radios in a row, each as wide as its caption (`widest` characters at least:
    // the captions of run-time texts), `perRow` to a row (0: all); a titled option shows its
    // caption above its radios. The option takes as many slots as its rows and caption need.
    Control& radios(std::string_view name, std::string text, Binding use, std::vector<Choice> choices,
                    int perRow = 0, int widest = 0);

    // The next control goes to slot `slot` (0 is the first of the first column).
    Columns& to(int slot);
    Columns& skip(int slots = 1);
    // Where the next slot is, and where the last control placed is (a fitted layout knows its
    // columns' places once arranged; before, the first column's).
    int x() const { return xOf(slot_); }
    int y() const { return yOf(slot_); }
    int lastX() const { return xOf(slot_ - 1); }
    int lastY() const { return yOf(slot_ - 1); }
    // Where the widest column ends (a fitted layout's once arranged).
    int right() const;
    // Places a fitted layout's controls (done when the Columns goes; placing more afterwards
    // starts the arrangement again).
    void arrange();

    // The width of a control as a fitted layout counts it: its declared width, or its caption's.
    static int widthOf(const Control& c);

private:
    int xOf(int slot) const;
    int yOf(int slot) const;
    int columnOf(int slot) const { return rows_ > 0 ? slot / rows_ : 0; }

    enum class Role { Whole, Prompt, Entry, After };
    struct Placed {
        Control* control;
        int column;
        Role role;
        int dx;                      // Whole: into the column; After: after `previous`
        Control* previous = nullptr;  // After: the control it follows
    };
    void keep(Control& c, Role role, int dx, Control* previous = nullptr);

    Window& w_;
    int x_, y_, across_, down_, rows_;
    bool fitted_ = false;
    int gap_ = 0;
    int slot_ = 0;
    int beside_ = 0;
    std::vector<Placed> placed_;
    std::vector<int> columnX_;  // a fitted layout's columns, once arranged
    Control* last_ = nullptr;
};

}  // namespace ui
