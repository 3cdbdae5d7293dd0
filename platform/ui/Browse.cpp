// The browse's paging, locators, sort orders per tab, and the buttons that call its form.
// Invariant: rows_ and positions_ hold the page shown, in the order's sequence, never more
// than the list's page of rows; the record buffer holds the highlighted row's record.
#include "platform/ui/Browse.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Picture.h"

namespace ui {

Browse::Browse(WindowManager& owner, std::string list, BrowseSource& source)
    : owner_(owner), listName_(std::move(list)), source_(source) {
    owner_.addPart(*this);
}

int Browse::listNumber() const { return owner_.window.control(listName_).number(); }
Control& Browse::list() { return owner_.window.control(listName_); }

Browse& Browse::addSortOrder(int key, ControlRef tab, std::function<bool()> filter) {
    Order o;
    o.key = key;
    o.tab = (tab.number() == 0 && tab.name().empty()) ? 0 : owner_.window.control(tab).number();
    o.filter = std::move(filter);
    orders_.push_back(std::move(o));
    return *this;
}

Browse& Browse::stepLocator() {
    if (orders_.empty()) addSortOrder(1);
    orders_.back().step = true;
    return *this;
}

Browse& Browse::entryLocator(ControlRef entry) {
    if (orders_.empty()) addSortOrder(1);
    orders_.back().entry = owner_.window.control(entry).number();
    return *this;
}

Browse& Browse::range(std::function<std::vector<std::string>()> values) {
    if (orders_.empty()) addSortOrder(1);
    orders_.back().range = std::move(values);
    return *this;
}

Browse& Browse::insertControl(ControlRef c) { insert_ = owner_.window.control(c).number(); return *this; }
Browse& Browse::changeControl(ControlRef c) { change_ = owner_.window.control(c).number(); return *this; }
Browse& Browse::deleteControl(ControlRef c) { delete_ = owner_.window.control(c).number(); return *this; }
Browse& Browse::selectControl(ControlRef c) { select_ = owner_.window.control(c).number(); return *this; }
Browse& Browse::closeControl(ControlRef c) { close_ = owner_.window.control(c).number(); return *this; }
Browse& Browse::form(std::function<void()> run, std::function<bool()> ready) {
    form_ = std::move(run);
    formReady_ = std::move(ready);
    return *this;
}
Browse& Browse::deleteThroughForm(bool on) { deleteThroughForm_ = on; return *this; }
Browse& Browse::selectAlways(bool on) { selectAlways_ = on; return *this; }
Browse& Browse::rowStyle(std::function<void(ListRow&, int)> style) { style_ = std::move(style); return *this; }

Browse& Browse::stripes(Color odd, Color even) {
    return rowStyle([odd, even](ListRow& r, int place) { r.back = place % 2 ? odd : even; });
}

bool Browse::selecting() const { return owner_.request() == core::SelectRecord; }

std::string Browse::current() const {
    const int c = owner_.window.control(listName_).choice();
    if (c < 1 || c > static_cast<int>(positions_.size())) return {};
    return positions_[c - 1];
}

const Browse::Order& Browse::order() const {
    static const Order none;
    if (active_ < 0 || active_ >= static_cast<int>(orders_.size())) return none;
    return orders_[active_];
}

// The order of the chosen tab (the first order when no tab names one).
void Browse::chooseOrder() {
    if (orders_.empty()) addSortOrder(1);
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(orders_.size()) && chosen < 0; ++i) {
        const int tab = orders_[i].tab;
        if (tab && owner_.window.isShown(tab)) {
            const Control& t = owner_.window.control(tab);
            const Control& sheet = owner_.window.control(t.parent());
            int index = 0;
            for (Control* c : owner_.window.controls()) {
                if (c->parent() == sheet.number() && c->kind() == Kind::Tab) {
                    ++index;
                    if (c == &t) break;
                }
            }
            if (index == sheet.choice()) chosen = i;
        }
    }
    for (int i = 0; i < static_cast<int>(orders_.size()) && chosen < 0; ++i)
        if (orders_[i].tab == 0) chosen = i;
    if (chosen < 0) chosen = 0;
    active_ = chosen;
    source_.setOrder(orders_[chosen].key);
    source_.setFilter(orders_[chosen].filter);
    source_.setRange(orders_[chosen].range ? orders_[chosen].range() : std::vector<std::string>{});
}

ListRow Browse::rowFromColumns() {
    ListRow row;
    for (const auto& c : list().columns()) {
        const std::string plain = c.value.get();
        row.cells.push_back(c.picture.empty() ? plain : core::format(plain, c.picture));
    }
    return row;
}

// Reads a page from `start`; when forward reading leaves the page short, records before it
// fill the page. `selectPlace` 0 selects the first record read forward.
void Browse::page(const BrowseStart& start, int selectPlace) {
    const int n = list().pageRows();
    std::vector<std::string> pos;
    std::vector<ListRow> rows;
    auto collect = [&](const std::string& p) {
        pos.push_back(p);
        rows.push_back(rowFromColumns());
    };
    int firstForward = 1;
    if (start.from == BrowseStart::From::Last) {
        source_.read(start, false, n, collect);
        std::reverse(pos.begin(), pos.end());
        std::reverse(rows.begin(), rows.end());
        firstForward = static_cast<int>(pos.size());
    } else {
        source_.read(start, true, n, collect);
        if (pos.empty() && start.from != BrowseStart::From::First) return page(BrowseStart::last(), n);
        if (static_cast<int>(pos.size()) < n && !pos.empty() && start.from != BrowseStart::From::First) {
            std::vector<std::string> bpos;
            std::vector<ListRow> brows;
            source_.read(BrowseStart::after(pos.front()), false, n - static_cast<int>(pos.size()),
                         [&](const std::string& p) {
                             bpos.push_back(p);
                             brows.push_back(rowFromColumns());
                         });
            firstForward = static_cast<int>(bpos.size()) + 1;
            pos.insert(pos.begin(), bpos.rbegin(), bpos.rend());
            rows.insert(rows.begin(), brows.rbegin(), brows.rend());
        }
    }
    positions_ = std::move(pos);
    rows_ = std::move(rows);
    show(selectPlace ? selectPlace : firstForward);
}

void Browse::resetToTop() {
    chooseOrder();
    page(BrowseStart::first(), 1);
}

// Shows the page around `position`, keeping the highlighted row at its place if it can.
void Browse::resetTo(const std::string& position) {
    if (active_ < 0) chooseOrder();
    if (position.empty()) return resetToTop();
    const int n = list().pageRows();
    const int place = std::clamp(list().choice(), 1, n);
    std::vector<std::string> bpos, pos;
    std::vector<ListRow> brows, rows;
    source_.read(BrowseStart::after(position), false, place - 1, [&](const std::string& p) {
        bpos.push_back(p);
        brows.push_back(rowFromColumns());
    });
    source_.read(BrowseStart::at(position), true, n - static_cast<int>(bpos.size()), [&](const std::string& p) {
        pos.push_back(p);
        rows.push_back(rowFromColumns());
    });
    if (pos.empty()) return page(BrowseStart::last(), n);
    const int before = static_cast<int>(bpos.size());
    pos.insert(pos.begin(), bpos.rbegin(), bpos.rend());
    rows.insert(rows.begin(), brows.rbegin(), brows.rend());
    positions_ = std::move(pos);
    rows_ = std::move(rows);
    if (static_cast<int>(positions_.size()) < n) {
        // Near the end: fill the page with records before it.
        const std::string keep = positions_[before];
        return page(BrowseStart::at(keep), 0);
    }
    show(before + 1);
}

void Browse::show(int selectPlace) {
    assert(rows_.size() == positions_.size() && static_cast<int>(positions_.size()) <= list().pageRows());
    Control& l = list();
    l.rows() = rows_;
    if (style_)
        for (int i = 0; i < static_cast<int>(l.rows().size()); ++i) style_(l.rows()[i], i + 1);
    l.choice(rows_.empty() ? 0 : std::clamp(selectPlace, 1, static_cast<int>(rows_.size())));
    loadCurrent();
    enableButtons();
    owner_.refresh();
}

void Browse::loadCurrent() {
    const std::string c = current();
    if (!c.empty()) source_.load(c);
}

void Browse::enableButtons() {
    const bool any = !positions_.empty();
    const bool view = owner_.request() == core::ViewRecord;
    auto set = [&](int c, bool on) {
        if (c) owner_.window.control(c).disable(!on);
    };
    set(insert_, !view);
    set(change_, any && !view);
    set(delete_, any && !view);
    set(select_, any);
}

void Browse::locate(const std::string& text) { page(BrowseStart::atKey(text), 0); }

void Browse::scroll(int event) {
    const int n = list().pageRows();
    if (positions_.empty() && event != EVENT::ScrollTop && event != EVENT::ScrollBottom) return;
    auto read = [&](const BrowseStart& s, bool forward, int count, std::vector<std::string>& pos,
                    std::vector<ListRow>& rows) {
        source_.read(s, forward, count, [&](const std::string& p) {
            pos.push_back(p);
            rows.push_back(rowFromColumns());
        });
    };
    std::vector<std::string> pos;
    std::vector<ListRow> rows;
    switch (event) {
        case EVENT::ScrollDown:
        case EVENT::PageDown: {
            read(BrowseStart::after(positions_.back()), true, event == EVENT::ScrollDown ? 1 : n, pos, rows);
            positions_.insert(positions_.end(), pos.begin(), pos.end());
            rows_.insert(rows_.end(), rows.begin(), rows.end());
            const int extra = static_cast<int>(positions_.size()) - n;
            if (extra > 0) {
                positions_.erase(positions_.begin(), positions_.begin() + extra);
                rows_.erase(rows_.begin(), rows_.begin() + extra);
            }
            return show(static_cast<int>(positions_.size()));
        }
        case EVENT::ScrollUp:
        case EVENT::PageUp: {
            read(BrowseStart::after(positions_.front()), false, event == EVENT::ScrollUp ? 1 : n, pos, rows);
            positions_.insert(positions_.begin(), pos.rbegin(), pos.rend());
            rows_.insert(rows_.begin(), rows.rbegin(), rows.rend());
            if (static_cast<int>(positions_.size()) > n) {
                positions_.resize(n);
                rows_.resize(n);
            }
            return show(1);
        }
        case EVENT::ScrollTop:
            return page(BrowseStart::first(), 1);
        case EVENT::ScrollBottom:
            return page(BrowseStart::last(), n);
        default:
            return;
    }
}

void Browse::Reset() {
    chooseOrder();
    const std::string c = current();
    if (c.empty()) resetToTop();
    else resetTo(c);
}

// The buttons' action: the form is called with the request through the update procedure,
// and the list is shown again afterwards, on the saved record when the form completed.
void Browse::ask(int request) {
    if (owner_.request() == core::ViewRecord) return;
    const std::string before = current();
    if (request != core::InsertRecord) {
        if (before.empty()) return;
        if (!source_.load(before)) return Reset();
    }
    if (request == core::DeleteRecord && !deleteThroughForm_) {
        const int place = list().choice();
        const std::string next = place < static_cast<int>(positions_.size()) ? positions_[place]
                                 : place > 1                                    ? positions_[place - 2]
                                                                                : std::string();
        if (source_.remove(true) == Level::Benign) {
            if (next.empty()) resetToTop();
            else resetTo(next);
        } else {
            loadCurrent();
        }
        owner_.select(listName_);
        return;
    }
    const int response = callForm(request);
    if (response == core::RequestCompleted && request != core::DeleteRecord) {
        resetTo(source_.position());
    } else if (response == core::RequestCompleted) {
        const int place = list().choice();
        const std::string next = place < static_cast<int>(positions_.size()) ? positions_[place]
                                 : place > 1                                    ? positions_[place - 2]
                                                                                : std::string();
        if (next.empty()) resetToTop();
        else resetTo(next);
    } else {
        // Cancelled: the form may still have saved records (a batch insert); show the page again.
        if (before.empty()) resetToTop();
        else resetTo(before);
    }
    owner_.select(listName_);
}

int Browse::callForm(int request) {
    if (!form_ || (formReady_ && !formReady_())) return core::RequestCancelled;
    core::GLOBALREQUEST = request;
    form_();
    return core::GLOBALRESPONSE;
}

void Browse::selectRecord() {
    if (!selecting() && !selectAlways_) return;
    const std::string c = current();
    if (c.empty()) return;
    source_.load(c);
    owner_.closeWith(core::RequestCompleted);
}

int Browse::TakeEvent() {
    const int ev = owner_.event();
    const int f = owner_.field();
    const int list_ = listNumber();
    if (ev == EVENT::OpenWindow && f == 0) {
        list().paged();
        if (select_ && !selecting() && !selectAlways_) owner_.window.control(select_).hide();
        chooseOrder();
        resetToTop();
        return Level::Benign;
    }
    if (f == list_) {
        switch (ev) {
            case EVENT::NewSelection:
                loadCurrent();
                break;
            case EVENT::ScrollUp: case EVENT::ScrollDown: case EVENT::PageUp: case EVENT::PageDown:
            case EVENT::ScrollTop: case EVENT::ScrollBottom:
                scroll(ev);
                break;
            case EVENT::Locate:
                if (order().step) {
                    const int k = baseKey(owner_.keyCode());
                    if (k >= 32) locate(std::string(1, static_cast<char>(k)));
                }
                break;
            default:
                break;
        }
        return Level::Benign;
    }
    if (ev == EVENT::NewSelection && f && owner_.window.control(f).kind() == Kind::Sheet) {
        const int was = active_;
        chooseOrder();
        if (active_ != was) resetToTop();
    }
    return Level::Benign;
}

int Browse::TakeAccepted() {
    const int f = owner_.field();
    if (!f) return Level::Benign;
    const int list_ = listNumber();
    if (f == list_) {
        if (selecting()) selectRecord();
        else if (change_ && owner_.window.isUsable(change_)) ask(core::ChangeRecord);
    } else if (f == insert_) {
        ask(core::InsertRecord);
    } else if (f == change_) {
        ask(core::ChangeRecord);
    } else if (f == delete_) {
        ask(core::DeleteRecord);
    } else if (f == select_) {
        selectRecord();
    } else if (f == close_) {
        owner_.closeWith(selecting() ? core::RequestCancelled : core::RequestCompleted);
    } else if (f == order().entry) {
        locate(owner_.window.control(f).contents());
    }
    return Level::Benign;
}

}  // namespace ui
