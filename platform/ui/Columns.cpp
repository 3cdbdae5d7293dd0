// Placing controls slot by slot down columns, a fixed distance apart or fitted to their widest.
#include "platform/ui/Columns.h"

#include <algorithm>
#include <map>

#include "platform/core/Picture.h"

namespace ui {

namespace {

// The width of a caption in dialog units, at most: four a character (the font's average), five
// a capital; the access key's marker takes none.
int captionUnits(const std::string& text) {
    // Widths are counted in dialog units: 5 for each capital letter and 4 for every other
    // character.
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // A single '&' marks the access key and counts nothing. In "&&" the first '&' counts as a
        // character and the second is skipped, so "&Save" gives 5 + 3 × 4 = 17.
        if (ch == '&' && (i + 1 >= text.size() || text[i + 1] != '&')) continue;
        // UTF-8 continuation bytes are skipped, so a character of several bytes counts once, as 4.
        if ((ch & 0xC0) == 0x80) continue;  // the rest of a character
        units += ch >= 'A' && ch <= 'Z' ? 5 : 4;
    }
    return units;
}

int pictureUnits(const std::string& picture) {
    if (picture.empty()) return 0;
    const core::Picture p(picture);
    // An empty or invalid picture counts 0. Otherwise each character of its display width counts
    // four units, so a picture ten wide gives 40.
    return p.valid() ? p.width() * 4 : 0;
}

}  // namespace

Columns::Columns(Window& w, int x, int y, int across, int down, int rows)
    : w_(w), x_(x), y_(y), across_(across), down_(down), rows_(rows) {}

// Fitted columns have no fixed spacing: across_ stays 0 and each column's x comes from arrange().
Columns::Columns(Window& w, int x, int y, Fitted fitted, int down, int rows)
    : w_(w), x_(x), y_(y), across_(0), down_(down), rows_(rows), fitted_(true), gap_(fitted.gap) {}

Columns::~Columns() {
    // Controls of a fitted layout keep provisional x positions until this runs.
    if (fitted_) arrange();
}

int Columns::widthOf(const Control& c) {
    // The estimates add room for each kind's frame. A check box captioned "&Yes" counts 5 + 8 + 16
    // = 29, an entry with a ten-wide picture counts 48 (kept within 30 to 220), and a button
    // counts at least 45. Other kinds count 0.
    if (c.width() > 0) return c.width();
    switch (c.kind()) {
        case Kind::Check:
        case Kind::Radio: return captionUnits(c.text()) + 16;
        case Kind::Prompt: return captionUnits(c.text()) + 2;
        case Kind::String: return c.use() ? std::max(pictureUnits(c.picture()), 20) : captionUnits(c.text()) + 2;
        case Kind::Entry: return std::clamp(pictureUnits(c.picture()) + 8, 30, 220);
        case Kind::Spin: return std::clamp(pictureUnits(c.picture()) + 18, 40, 200);
        case Kind::Button: return std::max(captionUnits(c.text()) + 14, 45);
        default: return 0;
    }
}

int Columns::xOf(int slot) const {
    const int column = columnOf(slot);
    // Until arrange() fills columnX_, every column of a fitted layout reports x_.
    if (fitted_) return column < static_cast<int>(columnX_.size()) ? columnX_[column] : x_;
    return x_ + column * across_;
}

// With rows_ 5 and down_ 12, slot 7 is the third slot of the second column, at y_ + 24. With rows_
// 0 the slots keep going down one column.
int Columns::yOf(int slot) const { return y_ + (rows_ > 0 ? slot % rows_ : slot) * down_; }

void Columns::keep(Control& c, Role role, int dx, Control* previous) {
    last_ = &c;
    // Only fitted layouts record placements, which arrange() and right() later walk.
    if (fitted_) placed_.push_back({&c, columnOf(slot_), role, dx, previous});
}

Control& Columns::place(Control& c, int dx) {
    c.at(x() + dx, y(), c.width(), c.height());
    keep(c, Role::Whole, dx);
    ++slot_;
    return c;
}

Control& Columns::check(const Check& row) { return place(w_.check(row.name, row.text, row.use)); }

Columns& Columns::checks(std::initializer_list<Check> rows) {
    for (const Check& row : rows) check(row);
    return *this;
}

Control& Columns::field(const Field& row) {
    prompt(row.prompt, row.text);
    return entry(w_.entry(row.name, row.picture, row.use));
}

Control& Columns::prompt(std::string_view name, std::string text) {
    // In beside mode the prompt shares the entry's slot and does not advance it; entry() does.
    if (beside_ == 0) return place(w_.prompt(name, std::move(text)));
    // the prompt a little lower, level with the entry's text (within a fitted row)
    Control& prompt = w_.prompt(name, std::move(text)).at(x(), y() + (fitted_ ? 1 : 2));
    keep(prompt, Role::Prompt, 0);
    return prompt;
}

Control& Columns::entry(Control& c) {
    if (beside_ == 0) return place(c);
    // The beside_ offset holds only for fixed columns; arrange() moves a fitted entry past its
    // column's widest prompt.
    c.at(x() + beside_, y(), c.width(), c.height());
    keep(c, Role::Entry, 0);
    ++slot_;
    return c;
}

Columns& Columns::beside(int offset) {
    beside_ = offset;
    return *this;
}

Columns& Columns::fields(std::initializer_list<Field> rows) {
    for (const Field& row : rows) field(row);
    return *this;
}

Control& Columns::after(Control& c, int gap) {
    Control* previous = last_;
    // after() takes no slot. With no control placed yet, it stands at the next slot's place.
    const int x = previous ? previous->x() + widthOf(*previous) + gap : this->x();
    const int y = previous ? previous->y() : this->y();
    c.at(x, y, c.width(), c.height());
    last_ = &c;
    if (fitted_ && previous) {
        int column = 0;
        // The follower joins the column of the last record of `previous`, or column 0 when that
        // control was never recorded.
        for (const Placed& p : placed_)
            if (p.control == previous) column = p.column;
        placed_.push_back({&c, column, Role::After, gap, previous});
    }
    return c;
}

Control& Columns::radios(std::string_view name, std::string text, Binding use, std::vector<Choice> choices,
                         int perRow, int widest) {
    const bool titled = !text.empty();
    const int count = static_cast<int>(choices.size());
    const int across = perRow > 0 ? perRow : std::max(count, 1);
    // Five choices, two to a row, give across 2 and rows 3.
    const int rows = (count + across - 1) / across;
    // each column of radios as wide as its widest caption
    std::vector<int> widths(across, 0);
    for (int i = 0; i < count; ++i) {
        // Each radio counts 16 units more than its caption to leave room for the button, and
        // `widest` characters set a floor.
        const int chars = std::max(captionUnits(choices[i].text), widest * 4);
        widths[i % across] = std::max(widths[i % across], chars + 16);
    }
    const int inset = titled ? 6 : 0;
    const int head = titled ? 12 : 0;
    int width = 2 * inset;
    for (int wd : widths) width += wd + 6;
    if (titled) width = std::max(width, captionUnits(text) + 10);  // and as wide as its caption
    // A titled option of three rows is 12 + 30 + 3 = 45 units high; with down_ 12 it takes four
    // slots.
    const int height = head + rows * 10 + (titled ? 3 : 0);
    const int slots = std::max(1, (height + down_ - 1) / down_);
    const int ox = x(), oy = y();
    Control& option = w_.option(name, std::move(text), std::move(use)).at(ox, oy, width, height);
    keep(option, Role::Whole, 0);
    for (int i = 0; i < count; ++i) {
        int dx = inset;
        for (int k = 0; k < i % across; ++k) dx += widths[k] + 6;
        const std::string radioName =
            choices[i].name.empty() ? std::string(name) + ":RADIO" + std::to_string(i + 1) : choices[i].name;
        Control& r = w_.radio(radioName, choices[i].text, choices[i].value).at(ox + dx, oy + head + (i / across) * 10);
        // Radios are recorded with their offset in the column, so arrange() moves them with the
        // option.
        keep(r, Role::Whole, dx);
    }
    w_.end();
    // last_ goes back to the option, so a following after() lines up with the whole option rather
    // than its last radio.
    last_ = &option;
    slot_ += slots;
    return option;
}

Columns& Columns::to(int slot) {
    slot_ = slot;
    return *this;
}

Columns& Columns::skip(int slots) {
    slot_ += slots;
    return *this;
}

int Columns::right() const {
    int right = x_;
    // Each recorded control counts its current x plus its counted width, so a fitted layout
    // reports its final extent only after arrange().
    for (const Placed& p : placed_) right = std::max(right, p.control->x() + widthOf(*p.control));
    return right;
}

void Columns::arrange() {
    if (!fitted_ || placed_.empty()) return;
    int columns = 0;
    for (const Placed& p : placed_) columns = std::max(columns, p.column + 1);
    std::vector<int> promptWidth(columns, 0), width(columns, 0);
    for (const Placed& p : placed_)
        if (p.role == Role::Prompt) promptWidth[p.column] = std::max(promptWidth[p.column], widthOf(*p.control));
    // where each control stands in its column
    std::map<const Control*, int> within;
    for (const Placed& p : placed_) {
        // Offsets within a column: prompts stand at 0, entries 4 past the column's widest prompt,
        // and followers after their predecessor's offset and width. A predecessor must have been
        // recorded earlier to be found.
        int rx = p.dx;
        if (p.role == Role::Prompt) rx = 0;
        if (p.role == Role::Entry) rx = promptWidth[p.column] + 4;
        if (p.role == Role::After) {
            const auto it = within.find(p.previous);
            rx = (it == within.end() ? 0 : it->second) + widthOf(*p.previous) + p.dx;
        }
        within[p.control] = rx;
        width[p.column] = std::max(width[p.column], rx + widthOf(*p.control));
    }
    columnX_.assign(columns, x_);
    // Columns follow each other by width and gap: x_ 10, widths 80 and 60 and gap 8 give 10, 98
    // and 166.
    for (int k = 1; k < columns; ++k) columnX_[k] = columnX_[k - 1] + width[k - 1] + gap_;
    for (const Placed& p : placed_) {
        Control& c = *p.control;
        // Only x moves; each control keeps the y its slot gave it.
        c.at(columnX_[p.column] + within[p.control], c.y(), c.width(), c.height());
    }
}

}  // namespace ui
