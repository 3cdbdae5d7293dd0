// A small table of zones kept in memory for the window tests: it serves a browse (pages in
// the order of its code or its name), a form (prime, insert, update, delete with the class
// library's messages) and a process pass, through one record buffer as a real table does. The
// zone's record is the test's own (a code, a name and a kind, and what else its form edits).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"
#include "platform/ui/BrowseSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/Process.h"

namespace uitest {

struct Zona {
    std::string code;
    std::string name;
    int kind = 1;
};

// The kind of a zone as a key's text.
inline std::string kindText(int kind) { return std::to_string(kind); }
inline const std::string& kindText(const std::string& kind) { return kind; }

template <typename Row>
class MemoryTableOf : public ui::BrowseSource, public ui::FormFile, public ui::ProcessSource {
public:
    Row rec;                           // the record buffer
    std::vector<Row> rows;             // the table
    std::set<std::string> referenced;   // codes other tables point to: deleting them is restricted
    int reads = 0;                      // records handed out by read(), to show paging never reads all

    explicit MemoryTableOf(std::vector<Row> r = {},
                           std::vector<std::string> orders = {"Por Código", "Por Nombre", "Por Tipo"})
        : rows(std::move(r)), orders_(std::move(orders)) {}

    // ---- BrowseSource
    std::vector<std::string> orders() const override { return orders_; }
    void setOrder(int order) override { order_ = order; }
    void setFilter(std::function<bool()> keep) override { filter_ = std::move(keep); }
    void setRange(std::vector<std::string> values) override { range_ = std::move(values); }
    // Sorts by the code or the name of the record buffer (the fields the list's columns show).
    bool setSortFields(std::vector<ui::SortField> fields) override {
        sortBy_ = 0;
        if (fields.empty()) return true;
        if (fields.front().field == &rec.code) sortBy_ = 1;
        else if (fields.front().field == &rec.name) sortBy_ = 2;
        else return false;
        if (fields.front().descending) sortBy_ = -sortBy_;
        return true;
    }

    int read(const ui::BrowseStart& start, bool forward, int count,
             const std::function<void(const std::string&)>& row) override {
        const std::vector<int> seq = sequence();
        int i = 0;
        using F = ui::BrowseStart::From;
        switch (start.from) {
            case F::First: i = 0; break;
            case F::Last: i = static_cast<int>(seq.size()) - 1; break;
            case F::After: {
                const int at = indexOf(seq, start.position);
                if (at < 0) return 0;
                i = forward ? at + 1 : at - 1;
                break;
            }
            case F::At: {
                const int at = indexOf(seq, start.position);
                i = at < 0 ? 0 : at;
                break;
            }
            case F::Key: {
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
        }
        int n = 0;
        for (; n < count && i >= 0 && i < static_cast<int>(seq.size()); ++n, i += forward ? 1 : -1) {
            rec = rows[seq[i]];
            ++reads;
            row(rec.code);
        }
        return n;
    }

    bool load(const std::string& position) override {
        for (const auto& r : rows)
            if (r.code == position) {
                rec = r;
                loaded_ = r.code;
                return true;
            }
        return false;
    }
    std::string position() const override { return rec.code; }

    int remove(bool ask) override {
        if (ask && core::errors().ThrowFile(core::Msg::ConfirmDelete, "Rows") != core::Benign) return core::Notify;
        if (referenced.count(rec.code)) return core::errors().ThrowFile(core::Msg::RestrictDelete, "Clientes");
        std::erase_if(rows, [&](const Row& z) { return z.code == rec.code; });
        return core::Benign;
    }

    // ---- FormFile
    void prime() override {
        rec = Row{};
        loaded_.clear();
    }
    int insert() override {
        if (find(rec.code) >= 0) return duplicate();
        rows.push_back(rec);
        loaded_ = rec.code;
        return core::Benign;
    }
    int update() override {
        const int at = find(loaded_);
        const int clash = find(rec.code);
        if (clash >= 0 && clash != at) return duplicate();
        if (at < 0) return core::Notify;
        rows[at] = rec;
        loaded_ = rec.code;
        return core::Benign;
    }

    // ---- ProcessSource: every zone in code order.
    bool first() override {
        pass_ = 0;
        order_ = 1;
        sortBy_ = 0;
        filter_ = {};
        range_.clear();
        return loadPass();
    }
    bool next() override {
        ++pass_;
        return loadPass();
    }
    long count() const override { return static_cast<long>(rows.size()); }

private:
    int duplicate() {
        core::errors().setField("ZON:KEYZON01");
        return core::errors().ThrowFile(core::Msg::DuplicateKey, "Rows");
    }
    bool loadPass() {
        const auto seq = sequence();
        if (pass_ >= static_cast<int>(seq.size())) return false;
        rec = rows[seq[pass_]];
        return true;
    }
    int find(const std::string& code) const {
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (core::compareNoCase1252(rows[i].code, code) == 0) return i;
        return -1;
    }
    // The first key component of the order (type, then code, for "Por Tipo"), or the field a
    // header sorts by.
    std::string keyOf(const Row& z) const {
        if (sortBy_) return std::abs(sortBy_) == 2 ? z.name : z.code;
        return order_ == 2 ? z.name : order_ == 3 ? kindText(z.kind) : z.code;
    }
    // Row indexes in the current order, filtered.
    std::vector<int> sequence() {
        std::vector<int> seq;
        const Row saved = rec;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            rec = rows[i];
            if (!range_.empty() && rangeOf(rows[i]) != range_.front()) continue;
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
    int indexOf(const std::vector<int>& seq, const std::string& pos) {
        for (int k = 0; k < static_cast<int>(seq.size()); ++k)
            if (rows[seq[k]].code == pos) return k;
        return -1;
    }

    std::string rangeOf(const Row& z) const {
        return order_ == 2 ? z.name : order_ == 3 ? kindText(z.kind) : z.code;
    }

    std::vector<std::string> orders_;
    int order_ = 1;
    int sortBy_ = 0;  // 1 code, 2 name; negative: reversed
    std::function<bool()> filter_;
    std::vector<std::string> range_;
    std::string loaded_;
    int pass_ = 0;
};

using MemoryTable = MemoryTableOf<Zona>;

}  // namespace uitest
