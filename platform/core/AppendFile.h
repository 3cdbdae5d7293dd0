// Files that grow at their end, such as the programs' logs: opened for appending without following
// a symbolic link, so that a link planted where a log is to be (pointing at another file of the
// user's, or of the system's) never takes its lines; the log is then not written, and the program
// says so with the reason.
#pragma once

#include <ext/stdio_filebuf.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace core {

class AppendFile : public std::ostream {
public:
    AppendFile();
    // Opens `file` (created when missing, mode 0666 less the umask) for appending.
    explicit AppendFile(const std::filesystem::path& file);
    // False, the stream failed, when it cannot be opened: failure() says why.
    bool open(const std::filesystem::path& file);
    // Why the file could not be opened, as the end of a sentence ("es un enlace simbólico ...").
    const std::string& failure() const { return failure_; }

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
    std::string failure_;
};

// Why a file could not be written, from the system's error number, as the end of a sentence: "el
// disco está lleno", "es un enlace simbólico, y no se escribe a través de un enlace".
std::string fileErrorText(int error);

}  // namespace core
