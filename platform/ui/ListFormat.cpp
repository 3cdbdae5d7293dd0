// The runtime's list format text read into columns.
#include "platform/ui/ListFormat.h"

#include <cctype>
#include <stdexcept>

namespace ui {

namespace {

bool isAlign(char c) { return c == 'L' || c == 'R' || c == 'C' || c == 'D'; }

class Reader {
public:
    explicit Reader(std::string_view text) : t_(text) {}
    bool done() const { return p_ >= t_.size(); }
    char peek() const { return done() ? '\0' : t_[p_]; }
    char take() { return done() ? '\0' : t_[p_++]; }
    // The text up to the next `end` (which is passed over).
    std::string until(char end) {
        const std::size_t close = t_.find(end, p_);
        if (close == std::string_view::npos) fail("unclosed " + std::string(1, end));
        std::string out(t_.substr(p_, close - p_));
        p_ = close + 1;
        return out;
    }
    int number() {
        int n = 0;
        if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("a column must begin with its width");
        while (std::isdigit(static_cast<unsigned char>(peek()))) n = n * 10 + (take() - '0');
        return n;
    }
    // An indent or other bracketed value, passed over.
    void skipBrackets() {
        if (peek() == '(') {
            take();
            until(')');
        }
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument("list format \"" + std::string(t_) + "\": " + why);
    }

private:
    std::string_view t_;
    std::size_t p_ = 0;
};

}  // namespace

std::vector<FormatColumn> parseListFormat(std::string_view format) {
    std::vector<FormatColumn> columns;
    Reader r(format);
    while (!r.done()) {
        FormatColumn c;
        c.width = r.number();
        if (!isAlign(r.peek())) r.fail("a width must be followed by L, R, C or D");
        const char align = r.take();
        c.align = align == 'D' ? 'R' : align;  // decimal alignment shows to the right
        r.skipBrackets();
        // modifiers (right border, underline, resizable, fixed, colours...) up to the header,
        // the picture or the next column
        while (!r.done() && r.peek() != '~' && r.peek() != '@' && r.peek() != '#' &&
               !std::isdigit(static_cast<unsigned char>(r.peek()))) {
            if (r.peek() == '(') r.skipBrackets();
            else r.take();
        }
        if (r.peek() == '~') {
            r.take();
            c.header = r.until('~');
            if (isAlign(r.peek())) r.take();  // the header's own alignment
            r.skipBrackets();
        }
        if (r.peek() == '@') {
            r.take();
            c.picture = "@" + r.until('@');
        }
        if (r.peek() == '#') {  // the queue field it shows
            r.take();
            r.until('#');
        }
        columns.push_back(std::move(c));
    }
    return columns;
}

void applyListFormat(Control& list, std::string_view format) {
    const std::vector<FormatColumn> given = parseListFormat(format);
    auto& columns = list.columns();
    if (columns.size() > given.size()) columns.resize(given.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].width = given[i].width;
        columns[i].align = given[i].align;
        columns[i].header = given[i].header;
        if (!given[i].picture.empty()) columns[i].picture = given[i].picture;
    }
}

}  // namespace ui
