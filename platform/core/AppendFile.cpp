// Files opened for appending, never through a symbolic link.
#include "platform/core/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {

AppendFile::AppendFile() : std::ostream(nullptr) { setstate(std::ios::badbit); }

AppendFile::AppendFile(const std::filesystem::path& file) : AppendFile() { open(file); }

bool AppendFile::open(const std::filesystem::path& file) {
    rdbuf(nullptr);
    buffer_.reset();
    failure_.clear();
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        failure_ = fileErrorText(errno);
        setstate(std::ios::badbit);
        return false;
    }
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out | std::ios::app);
    rdbuf(buffer_.get());  // clears the state
    return true;
}

std::string fileErrorText(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return "no hay permiso para escribir en él o en su carpeta";
        case EROFS: return "el disco es de solo lectura";
        case ENOSPC:
        case EDQUOT: return "el disco está lleno";
        case EISDIR: return "en su lugar hay una carpeta";
        case ENOENT: return "su carpeta no existe";
        case ELOOP: return "es un enlace simbólico, y no se escribe a través de un enlace";
        default: return "error del sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

}  // namespace core
