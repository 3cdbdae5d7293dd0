// A report's design, its detail lines and its pages as text.
#include "platform/ui/Report.h"

#include <algorithm>

#include "platform/core/Picture.h"

namespace ui {

namespace {

// Characters (not bytes) of UTF-8 text.
std::size_t chars(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `n` characters of UTF-8 text.
std::string firstChars(const std::string& s, std::size_t n) {
    std::size_t seen = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            if (seen == n) break;
            ++seen;
        }
    }
    return s.substr(0, i);
}

std::string fit(const std::string& cell, int width, char align) {
    std::string s = firstChars(cell, static_cast<std::size_t>(width));
    const std::string pad(static_cast<std::size_t>(width) - chars(s), ' ');
    return align == 'R' ? pad + s : s + pad;
}

}  // namespace

Report::Report(std::string procedure, std::string title) : procedure_(std::move(procedure)), title_(std::move(title)) {}

Report& Report::heading(std::string line) {
    headings_.push_back(std::move(line));
    return *this;
}

Report& Report::column(std::string header, std::string picture, int width, char align) {
    ReportColumn c;
    const core::Picture p(picture);
    c.width = width > 0 ? width : std::max<int>(p.valid() ? p.width() : 0, static_cast<int>(chars(header)));
    c.align = align ? align : (p.valid() && p.kind() == 'n' ? 'R' : 'L');
    c.header = std::move(header);
    c.picture = std::move(picture);
    columns_.push_back(std::move(c));
    return *this;
}

Report& Report::footer(std::string text) {
    footers_.push_back(std::move(text));
    return *this;
}

Report& Report::pageNumber(std::string picture) {
    pagePicture_ = std::move(picture);
    return *this;
}

Report& Report::linesPerPage(int n) {
    perPage_ = std::max(n, 1);
    return *this;
}

void Report::add(const std::vector<std::string>& values) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string plain = i < values.size() ? values[i] : std::string();
        const auto& c = columns_[i];
        cells.push_back(firstChars(c.picture.empty() ? plain : core::format(plain, c.picture),
                                   static_cast<std::size_t>(c.width)));
    }
    details_.push_back(std::move(cells));
}

int Report::pageCount() const {
    if (details_.empty()) return 1;
    return static_cast<int>((details_.size() + perPage_ - 1) / perPage_);
}

std::pair<std::size_t, std::size_t> Report::pageLines(int page) const {
    const std::size_t from = std::min(details_.size(), static_cast<std::size_t>(std::max(page - 1, 0)) * perPage_);
    return {from, std::min(details_.size(), from + perPage_)};
}

std::string Report::footerLine(int page) const {
    std::string line;
    for (const auto& f : footers_) line += (line.empty() ? "" : " ") + f;
    if (!pagePicture_.empty()) line += (line.empty() ? "" : " ") + core::format(std::to_string(page), pagePicture_);
    return line;
}

std::vector<int> Report::columnStarts() const {
    std::vector<int> starts;
    int at = 0;
    for (const auto& c : columns_) {
        starts.push_back(at);
        at += c.width + 1;
    }
    return starts;
}

int Report::lineWidth() const {
    int w = 0;
    for (const auto& c : columns_) w += c.width + 1;
    return std::max(w - 1, 0);
}

std::string Report::layoutCells(const std::vector<std::string>& cells) const {
    std::string line;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i) line += ' ';
        line += fit(i < cells.size() ? cells[i] : std::string(), columns_[i].width, columns_[i].align);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string Report::headLine() const {
    std::vector<std::string> heads;
    for (const auto& c : columns_) heads.push_back(c.header);
    return layoutCells(heads);
}

std::string Report::pageText(int page) const {
    std::string text;
    for (const auto& h : headings_) text += h + "\n";
    text += headLine() + "\n";
    const auto [from, to] = pageLines(page);
    for (std::size_t i = from; i < to; ++i) text += layoutCells(details_[i]) + "\n";
    text += "\n" + footerLine(page) + "\n";
    return text;
}

}  // namespace ui
