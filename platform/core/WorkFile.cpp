// Work files under unpredictable names, created exclusively.
#include "platform/core/WorkFile.h"

#include <fcntl.h>
#include <sys/random.h>

#include <cerrno>
#include <string>

namespace core {

namespace {

// Twelve characters of a 32-letter alphabet: 60 random bits.
std::optional<std::string> randomEnding() {
    unsigned char bytes[12];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
    std::string out;
    for (unsigned char b : bytes) out += alphabet[b % 32];
    return out;
}

}  // namespace

std::optional<WorkFile> createWorkFile(const std::filesystem::path& target, mode_t mode) {
    // A name already taken (by chance, or planted) is passed over for another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto ending = randomEnding();
        if (!ending) return std::nullopt;
        std::filesystem::path path = target;
        path += "." + *ending;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return WorkFile{path, fd};
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace core
