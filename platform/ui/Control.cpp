// Declaration helpers of controls: drop-list entries, list columns and rows.
#include "platform/ui/Control.h"

#include "platform/core/Picture.h"
#include "platform/ui/Kinds.h"

namespace ui {

// Items are split at '|', each taking its text as its value. A part starting with '#' sets the
// previous item's value instead, so "Yes|#Y|No|#N" gives two items with values Y and N.
Control& Control::from(std::string_view text) {
    items_.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) bar = text.size();
        std::string_view part = text.substr(start, bar - start);
        if (!part.empty() && part.front() == '#' && !items_.empty()) {
            items_.back().value = std::string(part.substr(1));
        } else if (!(part.empty() && bar == text.size() && start == text.size())) {
            items_.push_back({std::string(part), std::string(part)});
        }
        start = bar + 1;
    }
    return *this;
}

Control& Control::column(std::string header, std::string pic, Binding value, int width, char align) {
    columns_.push_back({std::move(header), std::move(pic), std::move(value), width, align});
    return *this;
}

Control& Control::addRowFromColumns() {
    ListRow row;
    for (const auto& c : columns_) {
        // Each cell is the bound value's text, formatted through the column's picture when there
        // is one.
        const std::string plain = c.value.get();
        row.cells.push_back(c.picture.empty() ? plain : core::format(plain, c.picture));
    }
    rows_.push_back(std::move(row));
    return *this;
}

int Control::selStart() const {
    int chars = 0;
    // Characters are counted without UTF-8 continuation bytes. A start of 0 or less, or one past
    // the end, means just after the last character, so "abc" gives 4.
    for (unsigned char ch : contents_)
        if ((ch & 0xC0) != 0x80) ++chars;
    return selStart_ <= 0 || selStart_ > chars + 1 ? chars + 1 : selStart_;
}

bool Control::takesFocus() const { return traits(kind_).focus; }
bool Control::takesText() const { return traits(kind_).typing; }
bool Control::isContainer() const { return traits(kind_).container; }

}  // namespace ui
