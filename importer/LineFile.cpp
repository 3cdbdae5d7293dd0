// Reading the importer's line files.
#include "importer/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"

namespace sefrandel {
namespace {

constexpr std::size_t ChunkBytes = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Checks UTF-8 one byte at a time, so that a file is checked without being held whole: shortest
// forms only, no surrogates, nothing above U+10FFFF.
class Utf8Check {
public:
    void add(unsigned char b) {
        if (!valid_) return;
        if (need_ == 0) {
            if (b < 0x80) return;
            multibyte_ = true;
            lo_ = 0x80;
            hi_ = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) need_ = 1;
            else if (b == 0xE0) need_ = 2, lo_ = 0xA0;
            else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) need_ = 2;
            else if (b == 0xED) need_ = 2, hi_ = 0x9F;
            else if (b == 0xF0) need_ = 3, lo_ = 0x90;
            else if (b >= 0xF1 && b <= 0xF3) need_ = 3;
            else if (b == 0xF4) need_ = 3, hi_ = 0x8F;
            else valid_ = false;
            return;
        }
        if (b < lo_ || b > hi_) {
            valid_ = false;
            return;
        }
        --need_;
        lo_ = 0x80;
        hi_ = 0xBF;
    }
    // No byte so far breaks UTF-8 (a character may still be waiting for its last bytes).
    bool unbroken() const { return valid_; }
    // The bytes so far are whole UTF-8: nothing broke it and no character is cut short.
    bool valid() const { return valid_ && need_ == 0; }
    bool multibyte() const { return multibyte_; }

private:
    int need_ = 0;
    unsigned char lo_ = 0x80, hi_ = 0xBF;
    bool valid_ = true;
    bool multibyte_ = false;
};

}  // namespace

LineFile::~LineFile() { close(); }

int LineFile::codeOf(int errnoValue) {
    switch (errnoValue) {
    case ENOENT: return core::NoFileErr;
    case ENOTDIR: return core::NoPathErr;
    case EACCES:
    case EPERM:
    case EISDIR: return core::NoAccessErr;
    case EMFILE:
    case ENFILE: return core::TooManyFilesErr;
    case ENOMEM: return core::NoMemoryErr;
    default: return core::FileSystemErr;
    }
}

int LineFile::open(const std::filesystem::path& name) {
    close();
    name_ = name;
    line_ = 0;
    error_ = 0;
    pos_ = len_ = 0;
    skipLineFeed_ = false;
    atStart_ = true;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error_ = codeOf(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error_ = codeOf(e);
    }
    file_ = ::fdopen(fd, "r");
    if (!file_) {
        const int e = errno;
        ::close(fd);
        return error_ = codeOf(e);
    }
    buffer_.resize(ChunkBytes);
    return 0;
}

void LineFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

LineFile::Encoding LineFile::detect(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return Encoding::Windows1252;
    Utf8Check check;
    std::vector<char> buf(ChunkBytes);
    bool first = true;
    bool marked = false;
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
        const auto n = static_cast<std::size_t>(in.gcount());
        if (first) marked = std::string_view(buf.data(), n).substr(0, ByteOrderMark.size()) == ByteOrderMark;
        first = false;
        for (std::size_t i = 0; i < n; ++i) check.add(static_cast<unsigned char>(buf[i]));
        // Only a byte that breaks UTF-8 decides: a character cut by the end of this piece goes on
        // in the next one.
        if (!check.unbroken() && !marked) break;
    }
    return check.valid() && (check.multibyte() || marked) ? Encoding::Utf8 : Encoding::Windows1252;
}

int LineFile::get() {
    if (pos_ == len_) {
        if (!file_) return -1;
        len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        pos_ = 0;
        if (len_ == 0) {
            if (std::ferror(file_)) error_ = codeOf(errno != 0 ? errno : EIO);
            return -1;
        }
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

bool LineFile::next() {
    if (!file_) return false;
    bytes_.clear();
    errno = 0;
    int c = get();
    if (skipLineFeed_ && c == '\n') c = get();
    skipLineFeed_ = false;
    if (c < 0) return false;
    // A line longer than any layout is not held: its first bytes are kept for the log, the rest is
    // only looked at for something other than blanks.
    beyondKept_ = false;
    while (c >= 0 && c != '\n' && c != '\r') {
        if (bytes_.size() < KeptBytes) bytes_.push_back(static_cast<char>(c));
        else if (c != ' ') beyondKept_ = true;
        c = get();
    }
    skipLineFeed_ = c == '\r';
    if (atStart_ && std::string_view(bytes_).substr(0, ByteOrderMark.size()) == ByteOrderMark &&
        encoding_ == Encoding::Utf8)
        bytes_.erase(0, ByteOrderMark.size());
    atStart_ = false;

    fault_.clear();
    if (encoding_ == Encoding::Utf8) {
        if (auto converted = core::fromUtf8(bytes_)) {
            text_ = std::move(*converted);
        } else {
            text_ = core::fromUtf8Lossy(bytes_);
            fault_ = "la línea tiene un carácter que no existe en Windows-1252";
        }
    } else {
        text_ = bytes_;
    }
    warning_.clear();
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const auto b = static_cast<unsigned char>(text_[i]);
        if (b < 0x20 && fault_.empty()) {
            fault_ = "carácter de control (código " + std::to_string(b) + ") en la columna " + std::to_string(i + 1);
        } else if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            // no character of Windows-1252: read as the "?" it would be shown as
            text_[i] = '?';
            if (warning_.empty()) {
                static const char hex[] = "0123456789ABCDEF";
                warning_ = std::string("el byte 0x") + hex[b >> 4] + hex[b & 15] + " de la columna " +
                           std::to_string(i + 1) + " no es un carácter de Windows-1252: se lee como «?»";
            }
        }
    }
    length_ = text_.size();
    if (beyondKept_ || core::clip(text_).size() > Width) {
        fault_ = "la línea tiene más de " + std::to_string(Width) +
                 " caracteres, más de lo que lee cualquier sección";
    }
    if (text_.size() < Width) text_.resize(Width, ' ');
    ++line_;
    return true;
}

LineFile::Place LineFile::place() const {
    Place at;
    if (file_) at.offset = static_cast<long long>(::ftello(file_)) - static_cast<long long>(len_ - pos_);
    at.line = line_;
    at.skipLineFeed = skipLineFeed_;
    at.atStart = atStart_;
    return at;
}

bool LineFile::seek(const Place& at) {
    if (!file_) return false;
    if (::fseeko(file_, static_cast<off_t>(at.offset), SEEK_SET) != 0) {
        error_ = codeOf(errno);
        return false;
    }
    pos_ = len_ = 0;
    line_ = at.line;
    skipLineFeed_ = at.skipLineFeed;
    atStart_ = at.atStart;
    error_ = 0;
    return true;
}

std::string_view LineFile::raw() const {
    std::string_view s(text_.data(), length_);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace sefrandel
