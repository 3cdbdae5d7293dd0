// The rows of a table that a delete reaches through relations from the records it starts at, told
// to the database as a join from those records rather than read: checking whether there are any,
// reading them and deleting them cost one statement each, whatever their number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/TableDriver.h"

namespace data::sql {

class SqlTable;
class Statement;

class LinkedRows {
public:
    // Roots given at once, at most: a longer list is cut into pieces by the caller.
    static constexpr std::size_t MaxRoots = 256;

    // The rows of `root` with these row ids (1 to MaxRoots of them).
    LinkedRows(SqlTable& root, std::vector<std::int64_t> rowids);

    // The rows of `child` whose fields equal those of these rows, pair by pair (this table's field,
    // the child's field), compared as the child's key `childKey` compares them (-1: as stored).
    // Empty when the database cannot compare them itself: the child on another connection, a case
    // key this table does not keep, fields of other kinds or a child field narrower than this one's.
    std::optional<LinkedRows> linked(SqlTable& child, const std::vector<std::pair<int, int>>& links,
                                     int childKey) const;

    SqlTable& table() const { return *steps_.back().table; }
    // Whether there is at least one such row.
    bool any();
    // Reads them.
    std::vector<DriverRow> rows();
    // Deletes them.
    void remove();

private:
    struct Step {
        SqlTable* table = nullptr;
        std::string on;  // the join condition on the step before (empty for the root)
    };
    LinkedRows() = default;
    // "FROM root t0 JOIN ... tN ON ... WHERE t0.<row id> IN (?, ...)", the ids padded to a few sizes;
    // `targetFirst`: the join named from tN back to t0
    std::string from(bool targetFirst = false) const;
    std::size_t rootSlots() const;
    Statement& prepared(const std::string& sql);
    void bindRoots(Statement& st) const;
    std::string alias(std::size_t step) const { return "t" + std::to_string(step); }

    std::vector<Step> steps_;
    std::vector<std::int64_t> rowids_;
};

}  // namespace data::sql
