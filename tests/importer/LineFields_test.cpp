// Reading the fields of the import's fixed-column lines: amounts, dates, numbers and texts, and the
// reason a line is refused when a field does not read or does not fit its record field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "importer/LineFields.h"
#include "platform/core/DateTime.h"
#include "importer/LineFile.h"

namespace sefrandel {
namespace {

struct AmountCase {
    const char* text;
    bool reads;
    const char* value;
};

TEST(LineFields, AmountsReadAsTheConverterWritesThemAndNothingElse) {
    const AmountCase cases[] = {
        {"", true, "0"},              {"              ", true, "0"},     {"        123.45", true, "123.45"},
        {"1,234.56", true, "1234.56"}, {"1,234,567.8", true, "1234567.8"}, {"-12.50", true, "-12.5"},
        {"12.50-", true, "-12.5"},    {"+7", true, "7"},                 {".5", true, "0.5"},
        {"5.", true, "5"},            {"12,34", false, ""},              {"1234,567", false, ""},
        {"1.2.3", false, ""},         {"12.5x", false, ""},              {"abc", false, ""},
        {"-", false, ""},             {".", false, ""},                  {"1 000", false, ""},
        {"1,234.5,6", false, ""},
    };
    for (const AmountCase& c : cases) {
        core::Decimal v;
        EXPECT_EQ(c.reads, readAmount(c.text, v)) << "«" << c.text << "»";
        if (c.reads) {
            EXPECT_EQ(*core::Decimal::parse(c.value), v) << "«" << c.text << "»";
        }
    }
}

TEST(LineFields, DatesAreDayMonthYearInEightDigits) {
    EXPECT_EQ(0, readDate("        "));
    EXPECT_EQ(0, readDate("00000000"));
    EXPECT_EQ(core::dateFromYmd(2024, 2, 29), readDate("29022024"));
    EXPECT_EQ(core::dateFromYmd(1999, 12, 31), readDate("31121999"));
    for (const char* bad : {"30022024", "29022023", "01132024", "00012024", "0101202", "01-01-24", "3101202a", "01011800"})
        EXPECT_EQ(-1, readDate(bad)) << bad;
}

TEST(LineFields, FieldsReadByColumnsAndTheFirstBadFieldIsTheReason) {
    std::string line = "07 P001           Martillo";
    line.resize(230, ' ');
    line.replace(210, 14, "       16.00xx");
    LineReader in(line);
    EXPECT_EQ("P001", in.text(4, 18));
    EXPECT_EQ("Martillo", in.text(19, 58));
    EXPECT_EQ(std::string(40, ' '), in.columns(400, 439));  // beyond the line: blanks
    EXPECT_EQ(0, in.number(500, 501));
    EXPECT_TRUE(in.valid());
    EXPECT_EQ(core::Decimal(), in.amount(211, 224));
    EXPECT_EQ(0, in.date(19, 26));  // a second bad field does not replace the first reason
    EXPECT_FALSE(in.valid());
    EXPECT_EQ("importe inválido en las columnas 211-224: «16.00xx»", in.problem());
}

// A number is plain digits; one of 19 digits still reads, one of 20 or more is no number the line
// can hold and makes it invalid like any other bad field (the program goes on).
TEST(LineFields, NumbersAreDigitsAndTooManyOfThemMakeTheLineInvalid) {
    struct Case {
        const char* text;
        bool reads;
        std::int64_t value;
    } const cases[] = {
        {"   ", true, 0},
        {" 42 ", true, 42},
        {"0000000000000000007", true, 7},
        {"9223372036854775807", true, 9223372036854775807LL},
        {"9223372036854775808", false, 0},
        {"12345678901234567890", false, 0},
        {"1234567890123456789012345", false, 0},
        {"-5", false, 0},
        {"4 2", false, 0},
    };
    for (const Case& c : cases) {
        LineReader in(c.text);
        const int to = static_cast<int>(std::string_view(c.text).size());
        EXPECT_EQ(c.value, in.number(1, to)) << c.text;
        EXPECT_EQ(c.reads, in.valid()) << c.text;
        if (!c.reads) {
            EXPECT_EQ("número inválido en las columnas 1-" + std::to_string(to) + ": «" + c.text + "»", in.problem());
        }
    }
}

TEST(LineFields, AnAmountTooWideForItsFieldMakesTheLineInvalid) {
    std::string line(300, ' ');
    line.replace(210, 14, "  123456789.00");
    LineReader in(line);
    data::Dec<7, 2> rate;  // at most 99999.99
    rate = 5;
    in.amountInto(rate, 211, 224);
    EXPECT_FALSE(in.valid());
    EXPECT_EQ("importe demasiado grande en las columnas 211-224: «123456789.00»", in.problem());
    EXPECT_EQ(core::Decimal(), rate.get());
}

// Lines end at CR LF, LF or a lone CR and read blank-padded. A line of more than 400 characters
// (past any layout) is refused with its reason: trailing blanks do not count, and of a line of
// megabytes only its first bytes are held, the next line reading as usual.
TEST(LineFile, LinesAreBlankPaddedAndLinesPastAnyLayoutRefusedWithoutBeingHeld) {
    const auto file = std::filesystem::temp_directory_path() / ("sefrandel-lines-" + std::to_string(::getpid()));
    const std::string longLine = "01" + std::string(450, 'x');
    const std::string blanksAfter = "01 0002" + std::string(393, 'y') + std::string(5000, ' ');
    const std::string huge = "01" + std::string(20'000'000, 'z');
    std::ofstream(file, std::ios::binary) << "!regla\r\n01 0001\r\n\r\n" << longLine << "\n" << blanksAfter << "\r\n"
                                          << huge << "\r\n01 0003\r\nsin final";
    LineFile f;
    ASSERT_EQ(0, f.open(file));
    std::vector<std::string> raw, faults;
    std::size_t held = 0;
    while (f.next()) {
        EXPECT_GE(f.TEXTO().size(), LineFile::Width);
        held = std::max(held, f.TEXTO().size());
        raw.emplace_back(f.raw().substr(0, 460));
        faults.push_back(f.fault());
    }
    const std::string tooLong = "la línea tiene más de 400 caracteres, más de lo que lee cualquier sección";
    EXPECT_EQ((std::vector<std::string>{"!regla", "01 0001", "", longLine, blanksAfter.substr(0, 400),
                                        huge.substr(0, 460), "01 0003", "sin final"}),
              raw);
    EXPECT_EQ((std::vector<std::string>{"", "", "", tooLong, "", tooLong, "", ""}), faults);
    EXPECT_LE(held, LineFile::KeptBytes);
    EXPECT_EQ(8, f.lineNumber());
    EXPECT_EQ(0, f.errorCode());
    std::filesystem::remove(file);
}

// A byte that Windows-1252 leaves undefined reads as "?", and the first one is said.
TEST(LineFile, BytesWindows1252LeavesUndefinedReadAsQuestionMarksAndAreSaid) {
    const auto file = std::filesystem::temp_directory_path() / ("sefrandel-undef-" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary) << "01 0001           A\x81" "B\x8D" "C\x8F" "D\x90" "E\x9D" "F\x80\r\n01 0002\r\n";
    LineFile f;
    ASSERT_EQ(0, f.open(file));
    ASSERT_TRUE(f.next());
    EXPECT_EQ("01 0001           A?B?C?D?E?F\x80", std::string(f.raw()));
    EXPECT_TRUE(f.fault().empty());
    EXPECT_EQ("el byte 0x81 de la columna 20 no es un carácter de Windows-1252: se lee como «?»", f.warning());
    ASSERT_TRUE(f.next());
    EXPECT_TRUE(f.warning().empty());
    std::filesystem::remove(file);
}

// A CR LF split between two reads of the file is one line end; a lone CR is one too; a UTF-8 file
// loses its byte-order mark and reads in Windows-1252, a Windows-1252 file is not taken for UTF-8.
TEST(LineFile, LineEndsAcrossReadsAndTheTwoEncodings) {
    const auto file = std::filesystem::temp_directory_path() / ("sefrandel-ends-" + std::to_string(::getpid()));
    // lines of 398 characters and their CR LF, the last one's CR the last byte of the first read
    std::string text;
    std::vector<std::string> lines;
    while (text.size() < 65535) {
        lines.push_back(std::string(std::min<std::size_t>(398, 65535 - text.size()), 'a'));
        text += lines.back() + (text.size() + lines.back().size() < 65535 ? "\r\n" : "");
    }
    ASSERT_EQ(65535u, text.size());
    std::ofstream(file, std::ios::binary) << text << "\r\nb\rc\r\r\nd";
    EXPECT_EQ(LineFile::Encoding::Windows1252, LineFile::detect(file));
    LineFile f;
    ASSERT_EQ(0, f.open(file));
    std::vector<std::string> raw;
    while (f.next()) raw.emplace_back(f.raw());
    for (const char* more : {"b", "c", "", "d"}) lines.push_back(more);
    EXPECT_EQ(lines, raw);

    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << "10 Jos\xC3\xA9\r\n";
    EXPECT_EQ(LineFile::Encoding::Utf8, LineFile::detect(file));
    ASSERT_EQ(0, f.open(file));
    f.encoding(LineFile::Encoding::Utf8);
    ASSERT_TRUE(f.next());
    EXPECT_EQ("10 Jos\xE9", std::string(f.raw()));
    EXPECT_TRUE(f.fault().empty());

    std::ofstream(file, std::ios::binary) << "10 Jos\xE9 P\xE9rez\r\n";
    EXPECT_EQ(LineFile::Encoding::Windows1252, LineFile::detect(file));
    std::filesystem::remove(file);
}

TEST(LineFile, OpenFailuresGiveTheRuntimeErrorCodes) {
    const auto dir = std::filesystem::temp_directory_path() / ("sefrandel-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "plain") << "x";
    LineFile f;
    EXPECT_EQ(2, f.open(dir / "ADMIN.TXT"));            // no such file
    EXPECT_EQ(3, f.open(dir / "plain" / "ADMIN.TXT"));  // the path goes through a file
    EXPECT_EQ(5, f.open(dir));                          // a folder, not a file
    EXPECT_FALSE(f.isOpen());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sefrandel
