// Building the 400-column lines of the sister product's files and writing them safely.
#include "admin/catalogues/TaggedLineFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "platform/core/WorkFile.h"

namespace catalogues {

namespace {

// Lines are written in blocks of this size: few system calls, every one of them checked.
constexpr std::size_t WriteBlock = 64 * 1024;

std::string_view withoutLeadingBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string fitted(std::string_view value, int width) {
    std::string out(value.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// Puts `text` at `column` (1-based) of `line`, within `width` columns.
void place(std::string& line, std::string_view text, int column, int width) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(column - 1) + i;
        if (at >= static_cast<std::size_t>(width)) break;
        line[at] = text[i];
    }
}

std::string rulerBase(int width, char fill) {
    std::string line(static_cast<std::size_t>(width), fill);
    if (width > 0) line[0] = '!';
    return line;
}

}  // namespace

// ---- TaggedLine

TaggedLine::TaggedLine(std::string_view tag, std::string_view record) : tag_(tag), record_(record) {
    put(fitted(tag, 2));
    put(" ");
}

void TaggedLine::put(std::string_view piece) {
    line_ += piece;
    if (line_.size() > static_cast<std::size_t>(LineWidth))
        throw std::logic_error("line of section " + tag_ + " is longer than 400 columns");
}

TaggedLine& TaggedLine::at(int column) {
    if (column < this->column())
        throw std::logic_error("section " + tag_ + ": column " + std::to_string(column) + " is already taken");
    put(std::string(static_cast<std::size_t>(column - this->column()), ' '));
    return *this;
}

TaggedLine& TaggedLine::blanks(int count) {
    put(std::string(static_cast<std::size_t>(count), ' '));
    return *this;
}

TaggedLine& TaggedLine::text(std::string_view value, int width) {
    put(fitted(withoutLeadingBlanks(value), width));
    return *this;
}

TaggedLine& TaggedLine::code(std::string_view field, std::string_view value, int width) {
    const std::string_view whole = core::clip(withoutLeadingBlanks(value));
    const std::string written = fitted(whole, width);
    if (whole.size() > static_cast<std::size_t>(width))
        cuts_.push_back({tag_, record_, std::string(field), std::string(whole), std::string(core::clip(written))});
    put(written);
    return *this;
}

TaggedLine& TaggedLine::amount(std::string_view field, const core::Decimal& value, std::string_view picture,
                               int width) {
    const std::string shown = core::format(value.toString(), picture);
    if (shown.find('#') != std::string::npos)
        throw ExportStop("Error: el monto no cabe en su columna del archivo de texto.|Sección " + tag_ +
                         ", registro " + core::toUtf8(record_) + ", campo " + std::string(field) + ": " +
                         value.toString() + "|El proceso se cancelará");
    put(fitted(shown, width));
    return *this;
}

TaggedLine& TaggedLine::date(std::int32_t day) {
    put(fitted(core::format(std::to_string(day), "d06b"), 10));
    return *this;
}

TaggedLine& TaggedLine::number(long long value) {
    put(std::to_string(value));
    return *this;
}

std::string TaggedLine::line() const { return fitted(line_, LineWidth); }

// ---- Rulers

std::string titleRuler(std::string_view title, int width, const std::vector<Marker>& markers) {
    std::string line = rulerBase(width, '-');
    place(line, title, 2, width);
    for (const Marker& m : markers)
        place(line, m.text, m.lastColumn - static_cast<int>(m.text.size()) + 1, width);
    return line;
}

std::string digitRuler(int width, RulerDigits digits) {
    std::string line = rulerBase(width, '.');
    for (int c = 10; c <= width; c += 10) {
        const int d = digits == RulerDigits::OneToNine ? ((c / 10 - 1) % 9) + 1 : (c / 10) % 10;
        line[static_cast<std::size_t>(c - 1)] = static_cast<char>('0' + d);
    }
    return line;
}

std::string captionRuler(int width, const std::vector<Caption>& captions) {
    std::string line = rulerBase(width, '.');
    for (const Caption& c : captions) place(line, c.text, c.column, width);
    return line;
}

// ---- TaggedLineFile

int fileErrorCode(int errnoValue) {
    switch (errnoValue) {
    case ENOENT: return core::NoFileErr;
    case ENOTDIR: return core::NoPathErr;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return core::NoAccessErr;
    case EMFILE:
    case ENFILE: return core::TooManyFilesErr;
    case ENOMEM: return core::NoMemoryErr;
    default: return core::FileSystemErr;
    }
}

std::string fileErrorText(int errnoValue) {
    const int code = fileErrorCode(errnoValue);
    std::string text = core::errorText(code);
    // The runtime's words for a driver error say nothing; the system's say what went wrong.
    if (code == core::FileSystemErr) text += " (" + std::generic_category().message(errnoValue) + ")";
    return text;
}

TaggedLineFile::TaggedLineFile(std::filesystem::path target) : target_(std::move(target)) {}

TaggedLineFile::~TaggedLineFile() { discard(); }

int TaggedLineFile::create() {
    // a work file of its own, under a name nobody can guess
    const auto work = core::createWorkFile(target_);
    if (!work) {
        const int e = errno;
        reason_ = fileErrorText(e);
        return fileErrorCode(e);
    }
    work_ = work->path;
    created_ = true;
    if (::close(work->fd) != 0) {
        const int e = errno;
        reason_ = fileErrorText(e);
        return fileErrorCode(e);
    }
    return 0;
}

int TaggedLineFile::open() {
    fd_ = ::open(work_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        reason_ = fileErrorText(e);
        return fileErrorCode(e);
    }
    return 0;
}

void TaggedLineFile::failed(int err) {
    throw ExportStop("Error: Grabando el archivo de texto " + target_.filename().string() +
                     ". Error: " + fileErrorText(err) + "|El proceso se cancelará");
}

void TaggedLineFile::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void TaggedLineFile::write(std::string_view line) {
    if (fd_ < 0) failed(EBADF);
    // Every line is the whole record: cut or blank-padded to 400 columns, then CR LF.
    buffer_ += line.substr(0, LineWidth);
    if (line.size() < static_cast<std::size_t>(LineWidth)) buffer_.append(LineWidth - line.size(), ' ');
    buffer_ += "\r\n";
    if (buffer_.size() >= WriteBlock) flush();
}

void TaggedLineFile::write(const TaggedLine& line) {
    write(line.line());
    cuts_.insert(cuts_.end(), line.cuts().begin(), line.cuts().end());
}

void TaggedLineFile::rulers(const Section& s) {
    write(titleRuler(s.title, s.width, s.markers));
    write(digitRuler(s.width, s.digits));
    write(captionRuler(s.captionWidth, s.captions));
}

void TaggedLineFile::finish() {
    if (fd_ < 0) failed(EBADF);
    flush();
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) failed(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) failed(errno);
    std::error_code ec;
    std::filesystem::rename(work_, target_, ec);
    if (ec) failed(ec.value());
    created_ = false;
}

void TaggedLineFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    if (created_) {
        std::error_code ec;
        std::filesystem::remove(work_, ec);
    }
    created_ = false;
}

}  // namespace catalogues
