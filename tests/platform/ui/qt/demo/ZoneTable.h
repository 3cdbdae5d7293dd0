// The demo's table of sales zones, kept in memory: it serves the zones browse a page at a
// time in the order of its code or its name, the zone form (prime, insert, update, delete
// with the class library's messages) and the zones pass of the progress window, through
// one record buffer as a real table does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/ui/BrowseSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/Process.h"

namespace demo {

struct Zona {
    std::string code;
    std::string name;
    int active = 1;
    std::string kind = "1";  // "1" urbana, "2" rural
    std::string regimen = "O";
    core::Decimal limit;
    int visits = 0;
    std::string notes;
};

class ZoneTable : public ui::BrowseSource, public ui::FormFile, public ui::ProcessSource {
public:
    Zona rec;  // the record buffer
    std::vector<Zona> rows;

    // `count` zones with codes "001", "002", ... and the names of the country's regions.
    explicit ZoneTable(int count = 240);

    // BrowseSource
    std::vector<std::string> orders() const override { return {"Por Código", "Por Nombre"}; }
    void setOrder(int order) override { order_ = order; }
    void setFilter(std::function<bool()> keep) override { filter_ = std::move(keep); }
    void setRange(std::vector<std::string> values) override { range_ = std::move(values); }
    // The list's headers sort it by the code or the name.
    bool setSortFields(std::vector<ui::SortField> fields) override;
    int read(const ui::BrowseStart& start, bool forward, int count,
             const std::function<void(const std::string&)>& row) override;
    bool load(const std::string& position) override;
    std::string position() const override { return rec.code; }
    int remove(bool ask) override;
    // Records handed out by read(), to show that a browse reads pages, never the table.
    long reads = 0;

    // FormFile
    void prime() override;
    int insert() override;
    int update() override;

    // ProcessSource: every zone in code order.
    bool first() override;
    bool next() override;
    long count() const override { return static_cast<long>(rows.size()); }

private:
    std::vector<int> sequence();
    const std::string& keyOf(const Zona& z) const;
    int find(const std::string& code) const;
    int duplicate();

    int order_ = 1;
    int sortBy_ = 0;  // 1 the code, 2 the name; negative: reversed; 0 the order's key
    std::function<bool()> filter_;
    std::vector<std::string> range_;
    std::string loaded_;
    int pass_ = 0;
};

}  // namespace demo
