// A browse list's rows read from a table of the catalogue: the pages of a data view in the order
// of one of the table's keys, each record put in the thread's record buffer of the table, and
// deletes through the table's relation object. Positions are the records' row numbers. The images
// of the rows read last are kept (those of the page shown and its edges among them), so that a
// list continues from a row another station has changed or deleted since; a position not among
// them (the row a form has just saved) is read again from the table. However far the user
// scrolls, the source holds no more than that.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/data/Dictionary.h"
#include "platform/data/View.h"
#include "platform/ui/BrowseSource.h"

namespace services {

class TableBrowseSource : public ui::BrowseSource {
public:
    // Opens the table (through its access object) for as long as the source lives.
    explicit TableBrowseSource(std::string_view label);
    template <typename Rec>
    explicit TableBrowseSource(const data::Table<Rec>& t) : TableBrowseSource(std::string_view(t.label)) {}

    int openLevel() { return view_->openLevel(); }

    std::vector<std::string> orders() const override;
    void setOrder(int order) override;
    void setFilter(std::function<bool()> keep) override;
    void setRange(std::vector<std::string> values) override;
    bool setSortFields(std::vector<ui::SortField> fields) override;
    int read(const ui::BrowseStart& start, bool forward, int count,
             const std::function<void(const std::string& position)>& row) override;
    bool load(const std::string& position) override;
    std::string position() const override;
    int remove(bool ask) override;

    // Row images kept at most: several pages of the longest list.
    static constexpr std::size_t Remembered = 1024;
    // How many row images the source keeps now (what its memory grows with).
    std::size_t rowsKept() const { return known_.size(); }

private:
    std::optional<data::ViewRow> rowAt(const std::string& position);
    void remember(const data::ViewRow& r);

    data::FileManager& access_;
    data::File& file_;
    std::unique_ptr<data::View> view_;
    // the last image seen of each position read lately, and the positions in the order seen (the
    // oldest forgotten first)
    std::map<std::string, data::Bytes> known_;
    std::deque<std::string> seen_;
    // The range's values in a blank record and how many key components they fill: a locator's
    // text goes into the component after them.
    data::Bytes rangeValues_;
    int rangeComponents_ = 0;
};

// The number of rows of a table, the table made ready for use first (its relation object has
// opened it): a browse fills an empty catalogue with its standard rows.
std::int64_t rowCount(std::string_view label);

}  // namespace services
