// Reading the fields of a fixed-column line. Columns are counted from 1 and a line shorter than a
// field reads as blanks. A text is its columns without leading and trailing blanks; an amount is
// a decimal number (blank reads as 0; a sign before or after, thousands separated by commas and a
// point before the decimals are understood); a date is day, month and year in eight digits (blank
// or all zeros reads as no date); a number is plain digits that a 64-bit integer holds (blank
// reads as 0). A field that does not read as its kind, or does not fit the record field it goes
// to, makes the line invalid: the first such field is described, so that the line can be refused
// with its reason instead of being stored half right.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/data/FieldTypes.h"

namespace sefrandel {

class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // The columns as they stand (Windows-1252), blank-padded to the field's width.
    std::string columns(int from, int to) const;
    // The columns without leading and trailing blanks.
    std::string text(int from, int to) const;

    core::Decimal amount(int from, int to);
    std::int32_t date(int from, int to);
    std::int64_t number(int from, int to);

    // An amount stored into a DECIMAL field, rounded to its places; one that does not fit makes the
    // line invalid and stores 0.
    template <int D, int P>
    void amountInto(data::Dec<D, P>& field, int from, int to) {
        const core::Decimal v = amount(from, to);
        if (!v.toPacked(field.bytes, D, P)) invalid(from, to, "importe demasiado grande");
    }

    bool valid() const { return problem_.empty(); }
    // The first field that did not read, as "importe inválido en las columnas 151-164: «12,5x»".
    const std::string& problem() const { return problem_; }

private:
    void invalid(int from, int to, std::string_view what);

    std::string_view line_;
    std::string problem_;
};

// Reads a date's text (day, month, year in eight digits): the day number, 0 for blank or
// "00000000", -1 when it is no date.
std::int32_t readDate(std::string_view eightDigits);
// Reads an amount's text; false when it is no number.
bool readAmount(std::string_view text, core::Decimal& value);

}  // namespace sefrandel
