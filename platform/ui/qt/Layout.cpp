// Dialog units to pixels, default sizes by kind of control, and the form layout of controls
// declared without a position.
#include "platform/ui/qt/Layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/core/Picture.h"
#include "platform/ui/qt/Keys.h"
#include "platform/ui/qt/KindView.h"

namespace ui::qt {

DialogUnits DialogUnits::of(const QFont& font) {
    const QFontMetricsF fm(font);
    const double average =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    DialogUnits u;
    u.x = average / 4.0;
    u.y = fm.height() / 8.0;
    return u;
}

int DialogUnits::across(int units) const { return static_cast<int>(std::lround(units * x)); }
int DialogUnits::down(int units) const { return static_cast<int>(std::lround(units * y)); }

QRect DialogUnits::rect(int px, int py, int pw, int ph) const {
    const int left = across(px), top = down(py);
    return QRect(left, top, across(px + pw) - left, down(py + ph) - top);
}

Area areaOf(const Window& w, const Control& c) {
    for (const Control* p = &c; p; p = p->parent() ? &w.control(p->parent()) : nullptr) {
        if (traits(p->kind()).menu) return Area::Menu;
        if (p->kind() == Kind::Toolbar) return p == &c ? Area::Client : Area::Toolbar;
    }
    return Area::Client;
}

int pictureWidth(const std::string& picture) {
    if (picture.empty()) return 0;
    core::Picture p(picture);
    return p.valid() ? p.width() : 0;
}

int listColumnUnits(const ListColumn& column) {
    if (column.width) return column.width;
    const core::Picture p(column.picture);
    return std::max(p.valid() ? p.width() * 4 + 6 : 40, static_cast<int>(column.header.size()) * 4 + 8);
}

bool numericPicture(const std::string& picture) {
    if (picture.empty()) return false;
    const core::Picture p(picture);
    return p.valid() && (p.kind() == 'n' || p.kind() == 'e');
}

namespace {

bool declared(const Control& c) { return c.x() || c.y() || c.width() || c.height(); }

Flow flowOf(const Control& c) { return kindView(c.kind()).flow(c); }
bool isLabel(const Control& c) { return flowOf(c) == Flow::Label; }
bool isField(const Control& c) { return flowOf(c) == Flow::Field; }
bool isContainer(const Control& c) { return flowOf(c) == Flow::Group || flowOf(c) == Flow::Sheet; }

}  // namespace

int Layout::textUnits(const std::string& text) const {
    const QFontMetricsF fm(font_);
    return static_cast<int>(std::ceil(fm.horizontalAdvance(plainCaption(text)) / units_.x));
}

Place Layout::defaultSize(const Control& c) const { return kindView(c.kind()).size(c, *this); }

Layout::Layout(Window& w, const QFont& font) : w_(w), font_(font), units_(DialogUnits::of(font)) {
    // Declared controls keep their places; a missing size is the kind's default.
    for (Control* c : w_.controls()) {
        if (areaOf(w_, *c) == Area::Menu || c->kind() == Kind::Toolbar || !declared(*c)) continue;
        Place size = defaultSize(*c);
        places_[c->number()] = {c->x(), c->y(), c->width() ? c->width() : size.w, c->height() ? c->height() : size.h};
    }
    // Toolbar controls without a place go in a row.
    int tx = 2;
    for (Control* c : w_.controls()) {
        if (areaOf(w_, *c) != Area::Toolbar || declared(*c) || places_.count(c->number())) continue;
        Place p = defaultSize(*c);
        p.x = tx;
        p.y = 2;
        places_[c->number()] = p;
        tx += p.w + 2;
    }
    flow(0, 6, 6);
    for (Control* c : w_.controls()) {
        const auto it = places_.find(c->number());
        if (it == places_.end()) continue;
        const Place& p = it->second;
        if (areaOf(w_, *c) == Area::Toolbar) {
            toolbarHeight_ = std::max(toolbarHeight_, p.y + p.h + 2);
        } else {
            width_ = std::max(width_, p.x + p.w + 6);
            height_ = std::max(height_, p.y + p.h + 6);
        }
    }
    for (Control* c : w_.controls())
        if (c->kind() == Kind::Toolbar) {
            if (c->height()) toolbarHeight_ = c->height();
            else if (toolbarHeight_ == 0) toolbarHeight_ = 16;
        }
    if (w_.width() > 0) width_ = w_.width();
    if (w_.height() > 0) height_ = w_.height();
    width_ = std::max(width_, 60);
    height_ = std::max(height_, 20);
}

Place Layout::of(int control) const {
    const auto it = places_.find(control);
    return it == places_.end() ? Place{} : it->second;
}

// A group without a place whose controls all have theirs.
bool Layout::wrapsPlacedControls(const Control& group) const {
    bool any = false;
    for (Control* k : w_.controls()) {
        if (k->parent() != group.number()) continue;
        if (!places_.count(k->number())) return false;
        any = true;
    }
    return any;
}

// Lays out the controls of `parent` that have no place, from (x, y) down; returns the y
// below the last one.
int Layout::flow(int parent, int x, int y) {
    std::vector<Control*> kids;
    for (Control* c : w_.controls()) {
        if (c->parent() != parent || areaOf(w_, *c) != Area::Client || c->kind() == Kind::Toolbar) continue;
        if (c->kind() == Kind::MenuBar) continue;
        kids.push_back(c);
    }
    int labelWidth = 0;
    for (std::size_t i = 0; i + 1 < kids.size(); ++i)
        if (!declared(*kids[i]) && isLabel(*kids[i]) && !declared(*kids[i + 1]) && isField(*kids[i + 1]))
            labelWidth = std::max(labelWidth, textUnits(kids[i]->text()) + 2);

    auto rightOf = [&](int container) {
        int right = 0;
        for (Control* c : w_.controls()) {
            for (int p = c->parent(); p; p = w_.control(p).parent()) {
                if (p != container) continue;
                const auto it = places_.find(c->number());
                if (it != places_.end()) right = std::max(right, it->second.x + it->second.w);
                break;
            }
        }
        return right;
    };

    for (std::size_t i = 0; i < kids.size(); ++i) {
        Control& c = *kids[i];
        if (declared(c) || places_.count(c.number())) {
            if (flowOf(c) == Flow::Sheet) {
                for (Control* t : w_.controls())
                    if (t->parent() == c.number() && t->kind() == Kind::Tab) flow(t->number(), c.x() + 6, c.y() + 18);
            } else if (isContainer(c)) {
                flow(c.number(), c.x() + 6, c.y() + 12);
            }
            continue;
        }
        if (isLabel(c) && i + 1 < kids.size() && !declared(*kids[i + 1]) && isField(*kids[i + 1])) {
            Control& field = *kids[i + 1];
            Place f = defaultSize(field);
            places_[c.number()] = {x, y + (f.h > 10 ? 2 : 1), labelWidth, 10};
            places_[field.number()] = {x + labelWidth + 4, y, f.w, f.h};
            y += std::max(f.h, 10) + 4;
            ++i;
            continue;
        }
        if (flowOf(c) == Flow::Button) {
            int bx = x, height = 0;
            for (; i < kids.size() && flowOf(*kids[i]) == Flow::Button && !declared(*kids[i]); ++i) {
                Place b = defaultSize(*kids[i]);
                places_[kids[i]->number()] = {bx, y, b.w, b.h};
                bx += b.w + 4;
                height = std::max(height, b.h);
            }
            --i;
            y += height + 4;
            continue;
        }
        if (flowOf(c) == Flow::Sheet) {
            int bottom = y + 16;
            for (Control* t : w_.controls()) {
                if (t->parent() != c.number() || t->kind() != Kind::Tab) continue;
                bottom = std::max(bottom, flow(t->number(), x + 6, y + 18));
            }
            const int right = std::max(rightOf(c.number()) + 6, x + 120);
            places_[c.number()] = {x, y, right - x, bottom + 2 - y};
            y = bottom + 8;
            continue;
        }
        if (isContainer(c) && wrapsPlacedControls(c)) {
            // a group drawn round controls that have their places: a margin round them and room
            // for its caption above the first
            int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
            for (Control* k : w_.controls()) {
                if (k->parent() != c.number()) continue;
                const Place& p = places_.at(k->number());
                left = std::min(left, p.x);
                top = std::min(top, p.y);
                right = std::max(right, p.x + p.w);
                bottom = std::max(bottom, p.y + p.h);
            }
            const int head = plainCaption(c.text()).isEmpty() ? 3 : 11;
            places_[c.number()] = {left - 4, top - head, right + 4 - (left - 4), bottom + 3 - (top - head)};
            continue;
        }
        if (isContainer(c)) {
            const int top = y;
            const int bottom = flow(c.number(), x + 6, y + (plainCaption(c.text()).isEmpty() ? 4 : 12));
            const int right = std::max(rightOf(c.number()) + 6, x + 60);
            places_[c.number()] = {x, top, right - x, bottom + 2 - top};
            y = bottom + 6;
            continue;
        }
        Place p = defaultSize(c);
        if (p.w == 0 && p.h == 0) continue;
        places_[c.number()] = {x, y, p.w, p.h};
        y += p.h + 4;
    }
    return y;
}

}  // namespace ui::qt
