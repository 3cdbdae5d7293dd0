// The demo's zones in memory.
#include "tests/platform/ui/qt/demo/ZoneTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"

namespace demo {

namespace {
const char* const Regions[] = {"Amazonas", "Anzoátegui", "Apure", "Aragua", "Barinas", "Bolívar", "Carabobo",
                               "Cojedes", "Delta Amacuro", "Falcón", "Guárico", "Lara", "Mérida", "Miranda",
                               "Monagas", "Nueva Esparta", "Portuguesa", "Sucre", "Táchira", "Trujillo",
                               "Vargas", "Yaracuy", "Zulia", "Distrito Capital"};
}

ZoneTable::ZoneTable(int count) {
    const int regions = static_cast<int>(std::size(Regions));
    for (int i = 1; i <= count; ++i) {
        Zona z;
        char code[16];
        std::snprintf(code, sizeof code, "%03d", i);
        z.code = code;
        z.name = std::string(Regions[(i - 1) % regions]) + " " + std::to_string((i - 1) / regions + 1);
        z.active = i % 7 != 0;
        z.kind = i % 3 == 0 ? "2" : "1";
        z.regimen = i % 5 == 0 ? "E" : "O";
        z.limit = core::Decimal::fromUnits(static_cast<__int128>(i) * 125050, 2);
        z.visits = i % 12;
        rows.push_back(std::move(z));
    }
}

bool ZoneTable::setSortFields(std::vector<ui::SortField> fields) {
    sortBy_ = 0;
    if (fields.empty()) return true;
    if (fields.front().field == &rec.code) sortBy_ = 1;
    else if (fields.front().field == &rec.name) sortBy_ = 2;
    else return false;
    if (fields.front().descending) sortBy_ = -sortBy_;
    return true;
}

// What the rows are ordered and located by: the sorted column's field, else the order's key.
const std::string& ZoneTable::keyOf(const Zona& z) const {
    if (sortBy_) return sortBy_ == 2 || sortBy_ == -2 ? z.name : z.code;
    return order_ == 2 ? z.name : z.code;
}

std::vector<int> ZoneTable::sequence() {
    std::vector<int> seq;
    const Zona saved = rec;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        rec = rows[i];
        const std::string& key = order_ == 2 ? rows[i].name : rows[i].code;
        if (!range_.empty() && core::compareNoCase1252(key, range_.front()) != 0) continue;
        if (!filter_ || filter_()) seq.push_back(i);
    }
    rec = saved;
    std::stable_sort(seq.begin(), seq.end(), [&](int a, int b) {
        int c = core::compareNoCase1252(keyOf(rows[a]), keyOf(rows[b]));
        if (sortBy_ < 0) c = -c;
        return c != 0 ? c < 0 : rows[a].code < rows[b].code;
    });
    return seq;
}

int ZoneTable::read(const ui::BrowseStart& start, bool forward, int count,
                    const std::function<void(const std::string&)>& row) {
    const std::vector<int> seq = sequence();
    auto indexOf = [&](const std::string& pos) {
        for (int k = 0; k < static_cast<int>(seq.size()); ++k)
            if (rows[seq[k]].code == pos) return k;
        return -1;
    };
    int i = 0;
    using F = ui::BrowseStart::From;
    switch (start.from) {
        case F::First: i = 0; break;
        case F::Last: i = static_cast<int>(seq.size()) - 1; break;
        case F::After: {
            const int at = indexOf(start.position);
            if (at < 0) return 0;
            i = forward ? at + 1 : at - 1;
            break;
        }
        case F::At: {
            const int at = indexOf(start.position);
            i = at < 0 ? 0 : at;
            break;
        }
        case F::Key:
            i = static_cast<int>(seq.size());
            for (int k = 0; k < static_cast<int>(seq.size()); ++k) {
                const int c = core::compareNoCase1252(keyOf(rows[seq[k]]), start.key);
                if (sortBy_ < 0 ? c <= 0 : c >= 0) {
                    i = k;
                    break;
                }
            }
            break;
    }
    int n = 0;
    for (; n < count && i >= 0 && i < static_cast<int>(seq.size()); ++n, i += forward ? 1 : -1) {
        rec = rows[seq[i]];
        ++reads;
        row(rec.code);
    }
    return n;
}

bool ZoneTable::load(const std::string& position) {
    const int at = find(position);
    if (at < 0) return false;
    rec = rows[at];
    loaded_ = rec.code;
    return true;
}

int ZoneTable::remove(bool ask) {
    if (ask && core::errors().ThrowFile(core::Msg::ConfirmDelete, "Zonas") != core::Benign) return core::Notify;
    std::erase_if(rows, [&](const Zona& z) { return z.code == rec.code; });
    return core::Benign;
}

void ZoneTable::prime() {
    rec = Zona{};
    loaded_.clear();
}

int ZoneTable::duplicate() {
    core::errors().setField("ZON:KEYZON01");
    return core::errors().ThrowFile(core::Msg::DuplicateKey, "Zonas");
}

int ZoneTable::insert() {
    if (find(rec.code) >= 0) return duplicate();
    rows.push_back(rec);
    loaded_ = rec.code;
    return core::Benign;
}

int ZoneTable::update() {
    const int at = find(loaded_);
    const int clash = find(rec.code);
    if (clash >= 0 && clash != at) return duplicate();
    if (at < 0) return core::Notify;
    rows[at] = rec;
    loaded_ = rec.code;
    return core::Benign;
}

bool ZoneTable::first() {
    pass_ = 0;
    order_ = 1;
    filter_ = {};
    range_.clear();
    const auto seq = sequence();
    if (seq.empty()) return false;
    rec = rows[seq[0]];
    return true;
}

bool ZoneTable::next() {
    const auto seq = sequence();
    if (++pass_ >= static_cast<int>(seq.size())) return false;
    rec = rows[seq[pass_]];
    return true;
}

int ZoneTable::find(const std::string& code) const {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (core::compareNoCase1252(rows[i].code, code) == 0) return i;
    return -1;
}

}  // namespace demo
