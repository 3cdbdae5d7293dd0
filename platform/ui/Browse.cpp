// The browse's paging, locators, sort orders per tab, and the buttons that call its form.
// Invariant: rows_ and positions_ hold the page shown, in the order's sequence, never more
// than the list's page of rows; the record buffer holds the highlighted row's record.
#include "platform/ui/Browse.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Picture.h"

namespace ui {

namespace {

// The places of an alphabetic scroll-bar step: 0 the first record, 1 to 26 the letters A to Z,
// 27 the last record.
constexpr int Steps = 27;

// The letter a text begins with as a step (Ñ with N, accented vowels with theirs); 0 for what
// comes before A (blanks, digits), Steps for what comes after Z.
int letterStep(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c < 'A') return 0;
    if (c == 0xC3 && i + 1 < text.size()) {
        switch (static_cast<unsigned char>(text[i + 1]) | 0x20) {  // UTF-8 of Á É Í Ñ Ó Ú in either case
            case 0xA1: return 'A' - 'A' + 1;
            case 0xA9: return 'E' - 'A' + 1;
            case 0xAD: return 'I' - 'A' + 1;
            case 0xB1: return 'N' - 'A' + 1;
            case 0xB3: return 'O' - 'A' + 1;
            case 0xBA: return 'U' - 'A' + 1;
            default: break;
        }
    }
    return Steps;
}

}  // namespace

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

Browse& Browse::alphaStep(Binding field) {
    if (orders_.empty()) addSortOrder(1);
    orders_.back().alpha = std::move(field);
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

Browse& Browse::sortHeaders(IniStore* ini, std::string procedure) {
    headers_ = true;
    ini_ = ini;
    procedure_ = std::move(procedure);
    return *this;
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
    applySort();
}

// The header sort over the order: the field of the sorted column, when the source can sort by it.
void Browse::applySort() {
    const auto& columns = list().columns();
    const int column = std::abs(sortColumn_);
    bool sorted = false;
    if (column >= 1 && column <= static_cast<int>(columns.size()) && columns[column - 1].value.address())
        sorted = source_.setSortFields({{columns[column - 1].value.address(), sortColumn_ < 0}});
    if (!sorted) {
        sortColumn_ = 0;
        source_.setSortFields({});
    }
    list().sortedBy(sortColumn_);
}

std::string Browse::sortKey() const {
    return "SortHeader_" + (listName_.starts_with('?') ? listName_.substr(1) : listName_);
}

void Browse::restoreSort() {
    if (!headers_ || !ini_ || procedure_.empty()) return;
    const std::string kept = ini_->Fetch(procedure_, sortKey());
    int column = 0;
    const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), column);
    sortColumn_ = ec == std::errc() && end == kept.data() + kept.size() ? column : 0;
}

// A click on a column's header: the list in that column's order, reversed on a second click,
// with the highlighted record still highlighted.
void Browse::headerPressed(int column) {
    const auto& columns = list().columns();
    if (column < 1 || column > static_cast<int>(columns.size()) || !columns[column - 1].value.address()) return;
    const std::string keep = current();
    sortColumn_ = std::abs(sortColumn_) == column ? -sortColumn_ : column;
    chooseOrder();
    if (ini_ && !procedure_.empty()) ini_->Store(procedure_, sortKey(), std::to_string(sortColumn_));
    if (keep.empty()) resetToTop();
    else resetTo(keep);
    owner_.select(listName_);
}

// The thumb dragged to a place: the records from the letter of that place on.
void Browse::stepTo(int thumb) {
    if (sortColumn_ < 0) thumb = 100 - thumb;
    const int step = static_cast<int>(std::lround(thumb * Steps / 100.0));
    if (step <= 0) return page(BrowseStart::first(), 1);
    if (step >= Steps) return page(BrowseStart::last(), list().pageRows());
    locate(std::string(1, static_cast<char>('A' + step - 1)));
}

// The thumb of a list with an alphabetic step stands at the letter of the highlighted record
// (of the sorted column's field while a header sorts it).
void Browse::showThumb() {
    if (!order().alpha) {
        list().thumb(-1);
        return;
    }
    const int column = std::abs(sortColumn_);
    const Binding& field = column ? list().columns()[column - 1].value : order().alpha;
    const int step = current().empty() ? 0 : letterStep(field.get());
    const int at = static_cast<int>(std::lround(step * 100.0 / Steps));
    list().thumb(sortColumn_ < 0 ? 100 - at : at);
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
    showThumb();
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

// The highlighted row as the list shows it, its cells in order: how a question names the record.
std::string Browse::highlightedText() const {
    const int c = owner_.window.control(listName_).choice();
    if (c < 1 || c > static_cast<int>(rows_.size())) return {};
    std::string text;
    for (std::string cell : rows_[c - 1].cells) {
        while (!cell.empty() && cell.back() == ' ') cell.pop_back();
        const auto first = cell.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        text += (text.empty() ? "" : " - ") + cell.substr(first);
    }
    return text;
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
    // the delete question names the record it is about
    struct Naming {
        explicit Naming(const std::string& record) { core::errors().setRecord(record); }
        ~Naming() { core::errors().setRecord({}); }
    };
    std::optional<Naming> naming;
    if (request == core::DeleteRecord) naming.emplace(highlightedText());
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
        list().paged().sortHeaders(headers_);
        if (select_ && !selecting() && !selectAlways_) owner_.window.control(select_).hide();
        restoreSort();
        chooseOrder();
        resetToTop();
        return Level::Benign;
    }
    if (ev == EVENT::Sized && f == 0) {
        // The list may show more rows now, or fewer.
        Reset();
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
            case EVENT::ScrollDrag:
                if (order().alpha) stepTo(owner_.window.thumbAt());
                break;
            case EVENT::HeaderPressed:
                if (!headers_) break;
                headerPressed(owner_.window.headerColumn());
                return Level::Notify;  // the header's click ends here
            default:
                break;
        }
        return Level::Benign;
    }
    if (ev == EVENT::NewSelection && f && owner_.window.control(f).kind() == Kind::Sheet) {
        const int was = active_;
        chooseOrder();
        if (active_ != was) {
            // Another tab: its own order again, without the header sort.
            if (sortColumn_) {
                sortColumn_ = 0;
                applySort();
            }
            resetToTop();
        }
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
