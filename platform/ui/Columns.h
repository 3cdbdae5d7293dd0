// Long lists of like controls (the check boxes of a user's rights, the fields of a settings tab)
// declared from rows and placed by one routine: each control takes the next slot down a column,
// and a full column goes on in the next one to its right. A field's prompt takes the slot above
// its entry, or stands beside it in the same slot.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/ui/Window.h"

namespace ui {

class Columns {
public:
    // The first slot at (x, y), the next ones `down` units below it; a column holds `rows` slots
    // (0: no limit) and the next column starts `across` units to the right.
    Columns(Window& w, int x, int y, int across, int down, int rows = 0);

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

    // Puts `c` in the next slot (its size the kind's own).
    Control& place(Control& c);
    Control& check(const Check& row);
    Columns& checks(std::initializer_list<Check> rows);
    // The entry of a field (the prompt is placed before it: in the slot above, or beside it).
    Control& field(const Field& row);
    // From now on a field's prompt and entry share one slot, the entry `offset` units to the
    // right of the prompt (0: the prompt takes a slot of its own again).
    Columns& beside(int offset);
    Columns& fields(std::initializer_list<Field> rows);

    // The next control goes to slot `slot` (0 is the first of the first column).
    Columns& to(int slot);
    Columns& skip(int slots = 1);
    // Where the next slot is, and where the last control placed is.
    int x() const { return xOf(slot_); }
    int y() const { return yOf(slot_); }
    int lastX() const { return xOf(slot_ - 1); }
    int lastY() const { return yOf(slot_ - 1); }

private:
    int xOf(int slot) const;
    int yOf(int slot) const;

    Window& w_;
    int x_, y_, across_, down_, rows_;
    int slot_ = 0;
    int beside_ = 0;
};

}  // namespace ui
