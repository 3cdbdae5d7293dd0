// Fills a record so that every field holds a value no other field holds: a copy that takes the
// wrong field, or none, then shows. Numbers count up, texts fill the field's whole width.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/data/Declaration.h"
#include "platform/data/Record.h"

namespace testsupport {

// `round` gives another set of values (rounds apart never share one); the fields named in `keep`
// stay as they are.
inline void fillDistinct(const data::TableDecl& d, unsigned char* rec, int round,
                         const std::set<std::string>& keep = {}) {
    int bytes = 0;
    for (int i = 1; i <= static_cast<int>(d.fields.size()); ++i) {
        const data::FieldDecl& f = d.field(i);
        if (keep.count(f.name)) continue;
        const int unique = round * 1000 + i;
        switch (f.type) {
        case data::FieldType::Byte:
            // bytes count from 1 (0 is every field's empty value), the rounds 100 apart
            ASSERT_TRUE(data::setFieldInt(f, rec, 1 + (round * 100 + bytes++) % 255)) << f.name;
            break;
        case data::FieldType::Decimal: {
            // as many whole digits as the field has room for, up to three
            const int room = f.digits - f.places;
            const int modulus = room >= 3 ? 997 : room == 2 ? 97 : 9;
            const std::string fraction = f.places >= 2 ? ".37" : f.places == 1 ? ".3" : "";
            ASSERT_TRUE(data::setFieldDecimal(f, rec,
                                              core::Decimal::parse(std::to_string(unique % modulus) + fraction).value()))
                << f.name;
            break;
        }
        case data::FieldType::String:
        case data::FieldType::CString: {
            const std::size_t width = f.type == data::FieldType::CString ? f.size - 1 : f.size;
            // the number, then letters; a field too narrow for the number gets a small letter
            std::string text = width > std::to_string(unique).size() ? std::to_string(unique)
                                                                     : std::string(1, static_cast<char>('a' + unique % 26));
            for (std::size_t j = 0; text.size() < width; ++j) text += static_cast<char>('A' + (unique + j) % 26);
            ASSERT_TRUE(data::setFieldText(f, rec, text.substr(0, width))) << f.name;
            break;
        }
        case data::FieldType::Group:
            break;
        default:
            // other numbers above every byte's value
            ASSERT_TRUE(data::setFieldInt(f, rec, 10000 + unique)) << f.name;
            break;
        }
    }
}

}  // namespace testsupport
