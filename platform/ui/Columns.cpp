// Placing controls slot by slot down columns.
#include "platform/ui/Columns.h"

namespace ui {

Columns::Columns(Window& w, int x, int y, int across, int down, int rows)
    : w_(w), x_(x), y_(y), across_(across), down_(down), rows_(rows) {}

int Columns::xOf(int slot) const { return rows_ > 0 ? x_ + slot / rows_ * across_ : x_; }
int Columns::yOf(int slot) const { return y_ + (rows_ > 0 ? slot % rows_ : slot) * down_; }

Control& Columns::place(Control& c) {
    c.at(x(), y());
    ++slot_;
    return c;
}

Control& Columns::check(const Check& row) { return place(w_.check(row.name, row.text, row.use)); }

Columns& Columns::checks(std::initializer_list<Check> rows) {
    for (const Check& row : rows) check(row);
    return *this;
}

Control& Columns::field(const Field& row) {
    if (beside_ > 0) {
        const int px = x(), py = y();
        w_.prompt(row.prompt, row.text).at(px, py + 2);
        return place(w_.entry(row.name, row.picture, row.use)).at(px + beside_, py);
    }
    place(w_.prompt(row.prompt, row.text));
    return place(w_.entry(row.name, row.picture, row.use));
}

Columns& Columns::beside(int offset) {
    beside_ = offset;
    return *this;
}

Columns& Columns::fields(std::initializer_list<Field> rows) {
    for (const Field& row : rows) field(row);
    return *this;
}

Columns& Columns::to(int slot) {
    slot_ = slot;
    return *this;
}

Columns& Columns::skip(int slots) {
    slot_ += slots;
    return *this;
}

}  // namespace ui
