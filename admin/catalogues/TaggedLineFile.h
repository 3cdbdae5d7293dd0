// The text files handed to the sister product: lines of exactly 400 columns of Windows-1252 text
// (one byte per column) ending in CR LF. A data line starts with its section's two-digit tag and a
// blank, its fields at fixed columns; a line starting with "!" is a ruler that labels the columns
// for a person and that the reader skips. The reader takes every column literally, so a field
// that would not fit its columns is either cut (texts, and codes, whose cuts are counted) or
// refused (amounts: the whole export stops rather than hand over a wrong figure).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Decimal.h"

namespace catalogues {

inline constexpr int LineWidth = 400;

// Why an export stopped half way: the text to show the user. The unfinished file is removed.
class ExportStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A code or RIF that did not fit its columns: the reader sees only `written`.
struct CutCode {
    std::string tag;      // the section
    std::string record;   // the record's code, whole (Windows-1252)
    std::string field;    // "PRO:RIF"
    std::string value;    // whole (Windows-1252)
    std::string written;  // as it stands in the file
};

// One data line, built from column 1 onwards: every piece follows the one before it, so that a
// plain number of several digits moves the pieces after it, as the layouts expect.
class TaggedLine {
public:
    // `tag` is the section's ("01"); `record` names the record in messages (its code).
    TaggedLine(std::string_view tag, std::string_view record);

    // Blanks up to `column`, where the next piece starts. A piece already past it is a fault of
    // the layout in the program, not of the data (std::logic_error).
    TaggedLine& at(int column);
    TaggedLine& blanks(int count);
    // A text (Windows-1252) without its leading blanks, cut to `width` and blank-padded.
    TaggedLine& text(std::string_view value, int width);
    // The same for a value that tells records apart (a code, a RIF, a serial): a cut is kept
    // in cuts() with the field's name.
    TaggedLine& code(std::string_view field, std::string_view value, int width);
    // An amount in a display picture ("n18.2"), right-aligned in the picture's width at the start
    // of a field of `width` columns. One that does not fit its picture stops the export
    // (ExportStop naming the section, the record and the field).
    TaggedLine& amount(std::string_view field, const core::Decimal& value, std::string_view picture, int width);
    // A date (day number) as dd/mm/yyyy, ten blanks when 0.
    TaggedLine& date(std::int32_t day);
    // A flag or a count as its plain number: as many digits as it needs.
    TaggedLine& number(long long value);

    int column() const { return static_cast<int>(line_.size()) + 1; }  // where the next piece starts
    // The whole line, blank-padded to 400 columns.
    std::string line() const;
    const std::vector<CutCode>& cuts() const { return cuts_; }

private:
    void put(std::string_view piece);

    std::string tag_, record_;
    std::string line_;
    std::vector<CutCode> cuts_;
};

// The three rulers that open a section of width W.
struct Marker {
    std::string_view text;
    int lastColumn;  // the column of its last character
};
struct Caption {
    std::string_view text;
    int column;  // its first column
};
enum class RulerDigits {
    OneToNine,  // column c (a multiple of 10) shows ((c/10 - 1) mod 9) + 1: 1..9, then 1 again at 100
    Tens,       // column c shows (c/10) mod 10: 0 at 100, 200, 300
};
struct Section {
    std::string_view title;
    int width;
    std::vector<Marker> markers;
    RulerDigits digits;
    int captionWidth;  // the caption ruler's own width (one short of W in a few sections)
    std::vector<Caption> captions;
};

// "!", the title from column 2 and "-" up to `width`, the markers in place.
std::string titleRuler(std::string_view title, int width, const std::vector<Marker>& markers);
// "!" and "." up to `width`, a digit in every tenth column.
std::string digitRuler(int width, RulerDigits digits);
// "!" and "." up to `width`, the captions in place.
std::string captionRuler(int width, const std::vector<Caption>& captions);

// The file being written: a work file beside the target that takes the target's name only once
// every line is written and closed, so that a failed or stopped export leaves any earlier file
// as it was and never a partial one.
class TaggedLineFile {
public:
    explicit TaggedLineFile(std::filesystem::path target);
    ~TaggedLineFile();  // an unfinished work file is removed
    TaggedLineFile(const TaggedLineFile&) = delete;
    TaggedLineFile& operator=(const TaggedLineFile&) = delete;

    // Creates the empty work file: 0 or the runtime's error code.
    int create();
    // Opens it for writing the lines: 0 or the runtime's error code.
    int open();
    // The system's own words for the last failure of create or open (for a message).
    const std::string& reason() const { return reason_; }

    // Writes a section's three rulers, a ruler or data line of one's own, or a data line
    // (its cuts counted). A failed write stops the export (ExportStop).
    void rulers(const Section& s);
    void write(std::string_view line);
    void write(const TaggedLine& line);

    // Flushes, closes and puts the work file in the target's place; a failure stops the export.
    void finish();
    // Closes and removes the work file.
    void discard();

    const std::filesystem::path& target() const { return target_; }
    const std::vector<CutCode>& cuts() const { return cuts_; }

private:
    void flush();
    [[noreturn]] void failed(int err);

    std::filesystem::path target_, work_;
    int fd_ = -1;
    bool created_ = false;
    std::string buffer_;
    std::string reason_;
    std::vector<CutCode> cuts_;
};

// The runtime's error code for a system error number, and the text a message shows for it.
int fileErrorCode(int errnoValue);
std::string fileErrorText(int errnoValue);

}  // namespace catalogues
