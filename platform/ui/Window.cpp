// The window model: declaration of controls, lookup by number and ?NAME, window properties
// and the runtime's actions (post, select, display, update, hide, disable, accept all).
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "platform/ui/Kinds.h"

namespace ui {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

// ---- Declaration -----------------------------------------------------------------------

Control& Window::add(Kind kind, std::string_view name) {
    if (!name.empty() && feq(name) != 0)
        throw WindowError("window \"" + title_ + "\" declares " + std::string(name) + " twice");
    const int number = static_cast<int>(controls_.size()) + 1;
    controls_.push_back(std::make_unique<Control>(kind, number, std::string(name)));
    Control& c = *controls_.back();
    c.parent_ = openContainers_.empty() ? 0 : openContainers_.back();
    if (c.isContainer()) openContainers_.push_back(number);
    return c;
}

Control& Window::string(std::string_view name, std::string text) {
    return add(Kind::String, name).text(std::move(text));
}

Control& Window::string(std::string_view name, std::string picture, Binding use) {
    return add(Kind::String, name).picture(std::move(picture)).use(std::move(use));
}

Control& Window::prompt(std::string_view name, std::string text) {
    return add(Kind::Prompt, name).text(std::move(text));
}

Control& Window::entry(std::string_view name, std::string picture, Binding use) {
    return add(Kind::Entry, name).picture(std::move(picture)).use(std::move(use));
}

Control& Window::text(std::string_view name, Binding use) { return add(Kind::Text, name).use(std::move(use)); }

Control& Window::button(std::string_view name, std::string text) {
    return add(Kind::Button, name).text(std::move(text));
}

Control& Window::check(std::string_view name, std::string text, Binding use) {
    return add(Kind::Check, name).text(std::move(text)).use(std::move(use));
}

Control& Window::option(std::string_view name, std::string text, Binding use) {
    return add(Kind::Option, name).text(std::move(text)).use(std::move(use));
}

Control& Window::radio(std::string_view name, std::string text, std::string value) {
    return add(Kind::Radio, name).text(std::move(text)).value(std::move(value));
}

Control& Window::dropList(std::string_view name, Binding use, std::string_view items) {
    return add(Kind::DropList, name).use(std::move(use)).from(items);
}

Control& Window::combo(std::string_view name, std::string picture, Binding use, std::string_view items) {
    return add(Kind::Combo, name).picture(std::move(picture)).use(std::move(use)).from(items);
}

Control& Window::spin(std::string_view name, std::string picture, Binding use, double low, double high, double step) {
    return add(Kind::Spin, name).picture(std::move(picture)).use(std::move(use)).range(low, high, step);
}

Control& Window::list(std::string_view name) { return add(Kind::List, name).choice(0); }
Control& Window::sheet(std::string_view name) { return add(Kind::Sheet, name).choice(1); }

Control& Window::tab(std::string_view name, std::string text) {
    if (openContainers_.empty() || control(openContainers_.back()).kind() != Kind::Sheet)
        throw WindowError("window \"" + title_ + "\": tab " + std::string(name) + " outside a sheet");
    return add(Kind::Tab, name).text(std::move(text));
}

Control& Window::group(std::string_view name, std::string text) { return add(Kind::Group, name).text(std::move(text)); }
Control& Window::box(std::string_view name) { return add(Kind::Box, name); }
Control& Window::line(std::string_view name) { return add(Kind::Line, name); }
Control& Window::image(std::string_view name, std::string file) { return add(Kind::Image, name).text(std::move(file)); }
Control& Window::region(std::string_view name) { return add(Kind::Region, name); }
Control& Window::progress(std::string_view name, Binding use) {
    return add(Kind::Progress, name).use(std::move(use)).range(0, 100);
}
Control& Window::menuBar(std::string_view name) { return add(Kind::MenuBar, name); }
Control& Window::menu(std::string_view name, std::string text) { return add(Kind::Menu, name).text(std::move(text)); }
Control& Window::item(std::string_view name, std::string text) { return add(Kind::Item, name).text(std::move(text)); }
Control& Window::toolbar(std::string_view name) { return add(Kind::Toolbar, name); }
Control& Window::web(std::string_view name) { return add(Kind::Web, name); }

Window& Window::end() {
    if (openContainers_.empty()) throw WindowError("window \"" + title_ + "\": end() without an open container");
    openContainers_.pop_back();
    return *this;
}

Control& Window::create(Kind kind, std::string_view name, int parent, std::string text) {
    auto saved = openContainers_;
    openContainers_.clear();
    if (parent) openContainers_.push_back(resolve(parent));
    Control& c = add(kind, name);
    openContainers_ = std::move(saved);
    c.text(std::move(text));
    return c;
}

void Window::destroy(ControlRef c) {
    const int n = resolve(c);
    for (auto& other : controls_)
        if (other && other->parent_ == n) destroy(other->number());
    if (focus_ == n) focus_ = 0;
    controls_[n - 1].reset();
}

// ---- Lookup ----------------------------------------------------------------------------

int Window::feq(std::string_view name) const {
    for (const auto& c : controls_)
        if (c && !c->name().empty() && sameName(c->name(), name)) return c->number();
    return 0;
}

int Window::resolve(ControlRef c) const {
    int n = c.number();
    if (n == 0 && !c.name().empty()) {
        n = feq(c.name());
        if (n == 0) throw WindowError("window \"" + title_ + "\" has no control " + std::string(c.name()));
    }
    if (n < 1 || n > static_cast<int>(controls_.size()) || !controls_[n - 1])
        throw WindowError("window \"" + title_ + "\" has no control number " + std::to_string(n));
    return n;
}

Control& Window::control(ControlRef c) { return *controls_[resolve(c) - 1]; }
const Control& Window::control(ControlRef c) const { return *controls_[resolve(c) - 1]; }

bool Window::has(ControlRef c) const {
    int n = c.number();
    if (n == 0) n = feq(c.name());
    return n >= 1 && n <= static_cast<int>(controls_.size()) && controls_[n - 1];
}

std::vector<Control*> Window::controls() {
    std::vector<Control*> out;
    for (auto& c : controls_)
        if (c) out.push_back(c.get());
    return out;
}

// ---- Window properties -----------------------------------------------------------------

Window& Window::statusZones(std::vector<int> widths) {
    statusWidths_ = std::move(widths);
    statusTexts_.resize(std::max<std::size_t>(statusWidths_.size(), 1));
    return *this;
}

std::string Window::statusText(int zone) const {
    if (zone < 1 || zone > static_cast<int>(statusTexts_.size())) return {};
    return statusTexts_[zone - 1];
}

Window& Window::status(int zone, std::string text) {
    if (zone < 1) return *this;
    if (zone > static_cast<int>(statusTexts_.size())) statusTexts_.resize(zone);
    statusTexts_[zone - 1] = std::move(text);
    return *this;
}

void Window::drawBox(int x, int y, int w, int h, Color fill) {
    drawings_.push_back({Drawing::Kind::Box, x, y, w, h, penColor_, fill, {}});
}

void Window::drawText(int x, int y, std::string text) {
    drawings_.push_back({Drawing::Kind::Text, x, y, 0, 0, fontColor_, NoColor, std::move(text)});
}

void Window::blank(int x, int y, int w, int h) {
    std::erase_if(drawings_, [&](const Drawing& d) {
        return d.x >= x && d.y >= y && d.x + d.w <= x + w && d.y + d.h <= y + h;
    });
}

// ---- Visibility ------------------------------------------------------------------------

void Window::navigate(ControlRef c, std::string address) {
    Control& web = control(c);
    if (web.kind() != Kind::Web) throw WindowError("window \"" + title_ + "\": " + web.name() + " is no web page");
    web.navigate(std::move(address));
    if (screen_ && open_) screen_->refresh(*this);
}

int Window::tabIndex(const Control& tab) const {
    int index = 0;
    for (const auto& o : controls_) {
        if (o && o->parent() == tab.parent() && o->kind() == Kind::Tab) {
            ++index;
            if (o.get() == &tab) break;
        }
    }
    return index;
}

bool Window::isShown(ControlRef ref) const {
    const Control* c = &control(ref);
    while (c) {
        if (c->isHidden()) return false;
        if (c->parent() == 0) break;
        const Control& p = control(c->parent());
        if (c->kind() == Kind::Tab && p.kind() == Kind::Sheet) {
            // Only the chosen tab's controls are on screen.
            if (tabIndex(*c) != p.choice()) {
                // The tab header itself stays visible; what it holds does not.
                if (c != &control(ref)) return false;
            }
        }
        c = &p;
    }
    return true;
}

bool Window::isUsable(ControlRef ref) const {
    if (!isShown(ref)) return false;
    const Control* c = &control(ref);
    while (c) {
        if (c->isDisabled()) return false;
        c = c->parent() ? &control(c->parent()) : nullptr;
    }
    return true;
}

void Window::hide(ControlRef from, ControlRef to) {
    for (int n = resolve(from), last = resolve(to); n <= last; ++n)
        if (controls_[n - 1]) controls_[n - 1]->hide();
}
void Window::unhide(ControlRef from, ControlRef to) {
    for (int n = resolve(from), last = resolve(to); n <= last; ++n)
        if (controls_[n - 1]) controls_[n - 1]->unhide();
}
void Window::disable(ControlRef from, ControlRef to) {
    for (int n = resolve(from), last = resolve(to); n <= last; ++n)
        if (controls_[n - 1]) controls_[n - 1]->disable();
}
void Window::enable(ControlRef from, ControlRef to) {
    for (int n = resolve(from), last = resolve(to); n <= last; ++n)
        if (controls_[n - 1]) controls_[n - 1]->enable();
}

void Window::keepPlace(ControlRef from, ControlRef to) {
    for (int n = resolve(from), last = resolve(to); n <= last; ++n)
        if (controls_[n - 1]) controls_[n - 1]->keepPlace();
}

int Window::defaultButton() const {
    for (const auto& c : controls_)
        if (c && c->kind() == Kind::Button && c->isDefault()) return c->number();
    return 0;
}

bool Window::isFrame() const {
    for (const auto& c : controls_)
        if (c && c->kind() == Kind::MenuBar) return true;
    return false;
}

int Window::cancelButton() const {
    for (const auto& c : controls_)
        if (c && c->kind() == Kind::Button && c->isCancel()) return c->number();
    return 0;
}

std::string Window::shownText(ControlRef ref) const {
    const Control& c = control(ref);
    switch (traits(c.kind()).shows) {
        case Shows::ItemText:
            for (const auto& i : c.items())
                if (i.value == c.contents()) return i.text;
            return c.contents();
        case Shows::Typed:
            return c.isPassword() ? std::string(core::clipUtf8(c.contents()).size(), '*') : c.contents();
        case Shows::VariableOrText:
            return c.use() ? c.contents() : c.text();
        case Shows::Row: {
            if (c.choice() < 1 || c.choice() > static_cast<int>(c.rows().size())) return {};
            std::string out;
            for (const auto& cell : c.rows()[c.choice() - 1].cells) out += (out.empty() ? "" : "|") + cell;
            return out;
        }
        case Shows::ContentsOrText:
            break;
    }
    return c.contents().empty() ? c.text() : c.contents();
}

// ---- Open and close --------------------------------------------------------------------

Window& Window::firstField(ControlRef c) {
    firstField_ = resolve(c);
    return *this;
}

void Window::open(Screen& s) {
    if (!openContainers_.empty())
        throw WindowError("window \"" + title_ + "\": a container was not closed with end()");
    screen_ = &s;
    open_ = true;
    events_.clear();
    steps_.clear();
    events_.push_back({EVENT::OpenWindow, 0});
    // The first field declared for it, else a control selected before opening, else the first
    // control that takes the focus.
    int first = firstField_ && focusable(firstField_) ? firstField_
                : focus_ && focusable(focus_)         ? focus_
                                                      : nextFocusable(0, +1);
    if (first) {
        focus_ = first;
        // the entry reached on opening shows its text selected, so what is typed replaces it
        if (control(first).takesText()) control(first).selectWhole();
        events_.push_back({EVENT::Selected, first});
    }
    s.open(*this);
}

void Window::close() {
    if (!open_) return;
    open_ = false;
    events_.clear();
    steps_.clear();
    typeAhead_.clear();
    if (screen_) screen_->close(*this);
}

// ---- Actions ---------------------------------------------------------------------------

void Window::post(int event, ControlRef c) {
    const int n = (c.number() == 0 && c.name().empty()) ? 0 : resolve(c);
    events_.push_back({event, n});
}

void Window::select(ControlRef c) {
    const int n = resolve(c);
    steps_.clear();
    acceptingAll_ = false;
    // a control on a tab that is not the chosen one brings its tab forward
    for (int t = n; t && control(t).parent(); t = control(t).parent()) {
        const Control& tab = control(t);
        Control& sheet = control(tab.parent());
        if (tab.kind() != Kind::Tab || sheet.kind() != Kind::Sheet) continue;
        const int index = tabIndex(tab);
        if (sheet.choice() != index) {
            sheet.choice(index);
            events_.push_back({EVENT::NewSelection, sheet.number()});
        }
    }
    // an entry selected shows its whole text selected: what is typed next replaces it
    if (control(n).takesText()) control(n).selectWhole();
    if (n != focus_) {
        focus_ = n;
        events_.push_back({EVENT::Selected, n});
    }
}

std::string Window::plainOf(const Control& c, bool& ok) {
    ok = true;
    if (traits(c.kind()).holds != Holds::Picture) return c.contents();
    std::string_view shown = c.contents();
    if (c.picture().empty()) return std::string(shown);
    core::Picture pic(c.picture());
    if (pic.kind() == 's') return std::string(core::clipUtf8(shown));
    auto plain = pic.deformat(shown);
    if (!plain) {
        ok = false;
        return {};
    }
    return *plain;
}

void Window::display(ControlRef ref) {
    Control& c = control(ref);
    if (!c.use()) return;
    const std::string plain = c.use().get();
    switch (traits(c.kind()).holds) {
        case Holds::Tick:
            // A ticked box shows its true value; any other value shows it clear.
            if (c.use().numeric()) {
                core::Decimal a, b;
                detail::parseNumber(plain, a);
                const bool ticked = detail::parseNumber(c.trueValue(), b) && a == b;
                c.contents(ticked ? c.trueValue() : c.falseValue());
            } else {
                c.contents(core::clipUtf8(plain) == core::clipUtf8(c.trueValue()) ? c.trueValue() : c.falseValue());
            }
            break;
        case Holds::Value:
            c.contents(plain);
            break;
        case Holds::Picture:
            if (c.picture().empty()) {
                c.contents(plain);
            } else {
                core::Picture pic(c.picture());
                std::string shown = pic.format(plain);
                if (pic.kind() == 's') shown = std::string(core::clipUtf8(shown));
                c.contents(std::move(shown));
            }
            break;
    }
    c.touch(false);
}

void Window::display() {
    for (auto& c : controls_)
        if (c && c->use()) display(c->number());
    if (screen_ && open_) screen_->refresh(*this);
}

bool Window::update(ControlRef ref) {
    Control& c = control(ref);
    if (!c.use() || !c.use().writable()) return true;
    if (!traits(c.kind()).writes) return true;
    bool ok = true;
    const std::string plain = plainOf(c, ok);
    if (!ok) return false;
    if (c.use().numeric() && c.kind() == Kind::Option && plain.empty()) return true;
    return c.use().set(plain);
}

bool Window::update() {
    bool all = true;
    for (auto& c : controls_)
        if (c && c->use() && !update(c->number())) all = false;
    return all;
}

void Window::pressKey(int key) { typeAhead_.push_back(key); }

void Window::consumePending(bool throughEnter) {
    while (!typeAhead_.empty()) {
        const int k = typeAhead_.front();
        typeAhead_.pop_front();
        if (throughEnter && k == EnterKey) return;
    }
    if (screen_) screen_->discardTypeAhead(throughEnter);
}

void Window::acceptAll() {
    steps_.clear();
    acceptingAll_ = true;
    for (auto& c : controls_) {
        if (!c) continue;
        if (!traits(c->kind()).acceptedOnOk) continue;
        const int n = c->number();
        steps_.push_back([this, n] {
            if (!acceptingAll_ || !has(n) || !isUsable(n)) return;
            Control& c = control(n);
            if (c.isReadOnly()) return;
            if (!update(n)) {
                refuse(n);
                acceptingAll_ = false;
                return;
            }
            if (c.isRequired() && core::clipUtf8(c.contents()).empty()) {
                // A required control left blank stops the completion with the focus on it.
                if (screen_) screen_->sound(Sound::Beep);
                select(n);
                return;
            }
            c.touch(false);
            events_.push_back({EVENT::Accepted, n});
        });
    }
    steps_.push_back([this] {
        if (!acceptingAll_) return;
        acceptingAll_ = false;
        events_.push_back({EVENT::Completed, 0});
    });
}

}  // namespace ui
