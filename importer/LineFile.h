// The importer's line file: a text file read one line at a time into its one 400-character field
// TEX:TEXTO, as the earlier product's converter writes ADMIN.TXT and as EdsCiud.txt is laid out.
// A shorter line reads as blank-padded; a line ends at CR LF, LF or a lone CR, and the ending is
// not part of the line. The file is Windows-1252; a file written as UTF-8 instead can be read as
// such (each line converted to Windows-1252 before its columns are counted). A line that holds a
// control character, a character Windows-1252 lacks, or more than 400 characters (more than any
// layout reads) is read all the same and says so through fault(), so that the caller refuses it
// with its reason instead of storing it cut or changed; only the first bytes of a line that long
// are kept, however long it is. A byte Windows-1252 leaves undefined is read as "?" and said
// through warning(). The file is only read, never written or locked.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sefrandel {

class LineFile {
public:
    static constexpr std::size_t Width = 400;
    // The bytes of a line kept at most: 400 characters of four UTF-8 bytes each.
    static constexpr std::size_t KeptBytes = 4 * Width;

    enum class Encoding { Windows1252, Utf8 };

    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Opens the file for reading: 0, or the runtime's error code (2 the file does not exist, 3 the
    // path does not exist, 5 access denied, 4 too many open files, 90 any other failure).
    int open(const std::filesystem::path& name);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& name() const { return name_; }

    // How the lines are to be read; Windows-1252 unless told otherwise.
    void encoding(Encoding e) { encoding_ = e; }
    // Reads the whole file once: Utf8 when it is valid UTF-8 holding at least one character of
    // more than one byte (or starting with the UTF-8 byte-order mark), else Windows1252.
    static Encoding detect(const std::filesystem::path& name);

    // Reads the next line into TEXTO; false at the end of the file (or when it cannot be read on,
    // which errorCode() then tells).
    bool next();
    // The line read last, blank-padded to 400 characters (a longer line as far as it was kept).
    const std::string& TEXTO() const { return text_; }
    // The line as it stands in the file (in Windows-1252), without its ending and trailing blanks
    // (of a line longer than 400 characters, what was kept of it).
    std::string_view raw() const;
    // What makes the line unfit to import, or empty: the first control character and its column,
    // a character that Windows-1252 cannot hold, or more than 400 characters.
    const std::string& fault() const { return fault_; }
    // What was changed in reading the line, or empty: the first byte Windows-1252 leaves undefined,
    // read as "?", and its column.
    const std::string& warning() const { return warning_; }
    long lineNumber() const { return line_; }
    int errorCode() const { return error_; }

    // Where the next line begins, to come back to: a batch of lines the database undid is read
    // again from its first line.
    struct Place {
        long long offset = 0;
        long line = 0;
        bool skipLineFeed = false;
        bool atStart = true;
    };
    Place place() const;
    // Goes back to a place taken from this file; false (errorCode() says why) when it cannot.
    bool seek(const Place& at);

    // The runtime's error code for a system error number.
    static int codeOf(int errnoValue);

private:
    // The next byte of the file, or -1 at its end (or on a read error).
    int get();

    std::FILE* file_ = nullptr;
    std::filesystem::path name_;
    Encoding encoding_ = Encoding::Windows1252;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, len_ = 0;
    bool skipLineFeed_ = false;  // the last line ended at a CR: a LF right after it belongs to it
    bool atStart_ = true;        // nothing read yet: a UTF-8 byte-order mark is skipped
    std::string bytes_;          // the line as read, before any conversion
    std::string text_;
    std::string fault_;
    std::string warning_;
    bool beyondKept_ = false;  // the line holds more than blanks past the bytes kept of it
    std::size_t length_ = 0;   // characters of the line as read (as far as kept)
    long line_ = 0;
    int error_ = 0;
};

}  // namespace sefrandel
