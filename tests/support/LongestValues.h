// Records holding the longest value each field can hold, as a person may type it: texts that fill
// their field with letters of every width (upper and lower case in turn, as wide on average as
// the font's average character), the largest numbers of their digits, today in date and count
// fields, and every flag set. A window shown with such a record shows every option it depends on
// and its widest captions.
#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/data/Record.h"

namespace testsupport {

// `chars` letters, upper and lower case in turn: "AaBbCc...".
inline std::string longestText(std::size_t chars) {
    static const char Letters[] = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";
    std::string s;
    for (std::size_t i = 0; i < chars; ++i) s += Letters[i % 52];
    return s;
}

inline void fillLongest(const data::TableDecl& d, unsigned char* rec) {
    for (const data::FieldDecl& f : d.fields) {
        switch (f.type) {
            case data::FieldType::Byte: data::setFieldInt(f, rec, 1); break;
            case data::FieldType::Short: data::setFieldInt(f, rec, 9999); break;
            case data::FieldType::Long:
            case data::FieldType::ULong: data::setFieldInt(f, rec, core::today()); break;
            case data::FieldType::Real: data::setFieldDouble(f, rec, 9999999.99); break;
            case data::FieldType::Decimal: {
                const int whole = f.digits - f.places;
                std::string nines(whole > 0 ? whole : 1, '9');
                if (f.places > 0) nines += "." + std::string(f.places, '9');
                data::setFieldText(f, rec, nines);
                break;
            }
            case data::FieldType::String: data::setFieldText(f, rec, longestText(f.size)); break;
            case data::FieldType::CString: data::setFieldText(f, rec, longestText(f.size ? f.size - 1 : 0)); break;
            case data::FieldType::Group: break;
        }
    }
}

}  // namespace testsupport
