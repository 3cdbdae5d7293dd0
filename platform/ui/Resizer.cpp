// Placing the controls of a resizable window for the size the person gave it. The growth is
// shared out, across and down, among the controls that stretch (lists, multi-line texts): each
// of them takes a share as large as its part of the window's stretching length, and the sheets,
// groups and boxes that hold them or are drawn around them stretch with them. Every other control keeps its size and moves with
// the nearer edge of the stretching control it lies over, or with all those before it; what a
// group that does not stretch holds moves with the group; a control told to keep its place stays.
// Places are always worked out from the declared ones, so making a window larger and smaller again
// puts everything back.
#include <algorithm>
#include <cmath>

#include "platform/ui/Kinds.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

struct Span {
    int from = 0, to = 0;
};

// The stretching stretches of one axis: the spans of the stretching controls, overlaps merged.
std::vector<Span> merged(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> out;
    for (const Span& s : spans) {
        if (!out.empty() && s.from <= out.back().to) out.back().to = std::max(out.back().to, s.to);
        else out.push_back(s);
    }
    return out;
}

// The axis of a resize: a coordinate moves by the share of the growth that the stretches
// before it take.
struct Axis {
    std::vector<Span> stretches;
    int growth = 0;

    double shareBefore(double at) const {
        double total = 0, before = 0;
        for (const Span& s : stretches) {
            total += s.to - s.from;
            if (at >= s.to) before += s.to - s.from;
            else if (at > s.from) before += at - s.from;
        }
        return total > 0 ? before / total : 0;
    }
    int moved(double at) const { return static_cast<int>(std::lround(at + growth * shareBefore(at))); }
    // How far a control that keeps its size moves: with the nearer end of the stretch it lies
    // over, else with the stretches before it.
    int shift(int from, int size) const {
        const double middle = from + size / 2.0;
        for (const Span& s : stretches) {
            if (middle > s.from && middle < s.to) {
                const int end = middle - s.from <= s.to - middle ? s.from : s.to;
                return moved(end) - end;
            }
        }
        return static_cast<int>(std::lround(growth * shareBefore(middle)));
    }
};

}  // namespace

void Window::resize(int width, int height) {
    if (!designed_) {
        designed_ = true;
        designWidth_ = width_;
        designHeight_ = height_;
        design_.clear();
        for (const auto& c : controls_) {
            Designed d;
            if (c) d = {c->x(), c->y(), c->width(), c->height(), c->pageRows()};
            design_.push_back(d);
        }
    }
    width_ = std::max(width, designWidth_);
    height_ = std::max(height, designHeight_);

    const int count = static_cast<int>(std::min(design_.size(), controls_.size()));
    auto at = [&](int n) -> const Designed& { return design_[static_cast<std::size_t>(n - 1)]; };
    auto placed = [&](int n) {
        const Designed& d = at(n);
        return d.x || d.y || d.w || d.h;
    };
    // Menus and the toolbar keep their places; so does what has no declared place, and what is
    // told to keep it.
    auto fixed = [&](int n) {
        for (const Control* p = controls_[n - 1].get(); p; p = p->parent() ? controls_[p->parent() - 1].get() : nullptr)
            if (traits(p->kind()).menu || p->kind() == Kind::Toolbar || p->keepsPlace()) return true;
        return !placed(n);
    };
    std::vector<bool> stretches(static_cast<std::size_t>(count) + 1, false);
    Axis across, down;
    across.growth = width_ - designWidth_;
    down.growth = height_ - designHeight_;
    std::vector<Span> columns, rows;
    std::vector<int> growing;
    for (int n = 1; n <= count; ++n) {
        const Control* c = controls_[n - 1].get();
        if (!c || fixed(n) || !traits(c->kind()).grows || at(n).w <= 0 || at(n).h <= 0) continue;
        growing.push_back(n);
        columns.push_back({at(n).x, at(n).x + at(n).w});
        rows.push_back({at(n).y, at(n).y + at(n).h});
        // it and every container it lies in stretch
        for (int p = n; p; p = controls_[p - 1] ? controls_[p - 1]->parent() : 0) stretches[p] = true;
    }
    // So does a sheet, group or box drawn around a stretching control without holding it.
    for (int n = 1; n <= count; ++n) {
        const Control* c = controls_[n - 1].get();
        if (!c || fixed(n) || stretches[n] || !(traits(c->kind()).container || c->kind() == Kind::Box)) continue;
        const Designed& d = at(n);
        for (int g : growing) {
            const Designed& in = at(g);
            if (in.x >= d.x && in.y >= d.y && in.x + in.w <= d.x + d.w && in.y + in.h <= d.y + d.h) stretches[n] = true;
        }
    }
    across.stretches = merged(std::move(columns));
    down.stretches = merged(std::move(rows));

    // Each control's move; a group that keeps its size carries what it holds.
    std::vector<std::pair<int, int>> moves(static_cast<std::size_t>(count) + 1, {0, 0});
    for (int n = 1; n <= count; ++n) {
        Control* c = controls_[n - 1].get();
        if (!c || fixed(n)) continue;
        const Designed& d = at(n);
        int carrier = 0;
        for (int p = c->parent(); p && !carrier; p = controls_[p - 1] ? controls_[p - 1]->parent() : 0)
            if (p <= count && placed(p) && !stretches[p] && controls_[p - 1] && !fixed(p)) carrier = p;
        if (carrier) {
            moves[n] = moves[carrier];
            c->at(d.x + moves[n].first, d.y + moves[n].second, d.w, d.h);
        } else if (stretches[n]) {
            const int x = across.moved(d.x), y = down.moved(d.y);
            c->at(x, y, d.w ? across.moved(d.x + d.w) - x : 0, d.h ? down.moved(d.y + d.h) - y : 0);
            moves[n] = {x - d.x, y - d.y};
        } else {
            moves[n] = {across.shift(d.x, d.w), down.shift(d.y, d.h)};
            c->at(d.x + moves[n].first, d.y + moves[n].second, d.w, d.h);
        }
        if (c->kind() == Kind::List) c->pageRows(d.rows + std::max(0, (c->height() - d.h) / ListRowUnits));
    }
}

}  // namespace ui
