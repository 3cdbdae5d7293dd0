// Checks a row a program seeded: each field the rules name holds its value, every other field is
// empty (zero or blank), so that no value leaks into a seeded row from the buffer or another row.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/Text1252.h"
#include "platform/data/Declaration.h"
#include "platform/data/Record.h"

namespace testsupport {

// Field name (after the prefix) -> its value as the user reads it ("12", "Débito").
using SeededRow = std::map<std::string, std::string>;

// The fields the table numbers itself (the components of its auto-numbered keys).
inline std::set<int> autoNumberedFields(const data::TableDecl& d) {
    std::set<int> numbered;
    for (const auto& k : d.keys)
        if (k.autoNumber)
            for (const auto& c : k.components) numbered.insert(c.field);
    return numbered;
}

// One record against its row; `where` names the row in failures.
inline void expectSeededRecord(const data::TableDecl& d, const unsigned char* rec, const SeededRow& row,
                               const std::string& where) {
    const std::set<int> numbered = autoNumberedFields(d);
    for (const auto& [name, value] : row) EXPECT_NE(d.fieldNumber(name), 0) << where << ": no field " << name;
    for (int n = 1; n <= static_cast<int>(d.fields.size()); ++n) {
        const data::FieldDecl& f = d.field(n);
        if (f.type == data::FieldType::Group) continue;
        const auto it = row.find(f.name);
        if (it != row.end()) {
            EXPECT_EQ(core::toUtf8(data::fieldText(f, rec)), it->second) << where << ", " << f.name;
        } else if (!numbered.count(n)) {
            EXPECT_TRUE(data::fieldEmpty(f, rec))
                << where << ", " << f.name << " holds " << core::toUtf8(data::fieldText(f, rec));
        }
    }
}

}  // namespace testsupport
