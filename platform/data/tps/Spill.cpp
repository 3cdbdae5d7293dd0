// The temporary files of a key-order read: made unnamed (O_TMPFILE, or named and at once removed
// where the file system lacks it), readable by their owner only.
#include "platform/data/tps/Spill.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <linux/magic.h>
#include <sodium.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace data::tps {

namespace {

// The folder's free room, for a user without special rights; 0 when it cannot be told.
std::uint64_t freeRoom(const std::filesystem::path& folder) {
    struct statvfs vs {};
    if (::statvfs(folder.c_str(), &vs) != 0) return 0;
    return std::uint64_t{vs.f_bavail} * vs.f_frsize;
}

bool heldInMemory(const std::filesystem::path& folder) {
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return false;
    return fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC;
}

int unnamedFile(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string name = (folder / ".tps-rows-XXXXXX").string();
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

}  // namespace

Spill::Spill(std::vector<int> fds, bool sealed) : fds_(std::move(fds)), sealed_(sealed) {
    if (sealed_) {
        crypto_stream_xchacha20_keygen(key_);
        randombytes_buf(nonce_, sizeof nonce_);
    }
}

Spill::~Spill() {
    for (const int fd : fds_) ::close(fd);
    sodium_memzero(key_, sizeof key_);
}

std::unique_ptr<Spill> Spill::make(std::uint64_t bytes, std::size_t files, const std::filesystem::path& folder,
                                   bool sealed) {
    if (sealed && sodium_init() < 0) return nullptr;
    std::vector<std::filesystem::path> folders;
    if (!folder.empty()) {
        folders.push_back(folder);
    } else {
        if (const char* t = std::getenv("TMPDIR"); t && *t == '/') folders.emplace_back(t);
        folders.emplace_back("/var/tmp");
        folders.emplace_back("/tmp");
    }
    for (const auto& f : folders) {
        if ((folder.empty() && heldInMemory(f)) || freeRoom(f) / 2 < bytes) continue;
        std::vector<int> fds;
        while (fds.size() < files) {
            const int fd = unnamedFile(f);
            if (fd < 0) break;
            fds.push_back(fd);
        }
        if (fds.size() == files) return std::unique_ptr<Spill>(new Spill(std::move(fds), sealed));
        for (const int fd : fds) ::close(fd);
    }
    return nullptr;
}

// The cipher's stream from byte `offset` of a file on: its 64-byte blocks are counted from the
// file's start, so any stretch is sealed or unsealed on its own; each file has a nonce of its own.
void Spill::seal(std::size_t file, unsigned char* data, std::size_t length, std::uint64_t offset) const {
    unsigned char nonce[sizeof nonce_];
    std::memcpy(nonce, nonce_, sizeof nonce);
    for (std::size_t i = 0; i < sizeof file; ++i) nonce[i] ^= static_cast<unsigned char>(file >> (8 * i));
    std::uint64_t block = offset / 64;
    if (const std::size_t skip = offset % 64; skip != 0 && length > 0) {
        unsigned char stream[64] = {};
        crypto_stream_xchacha20_xor_ic(stream, stream, sizeof stream, nonce, block, key_);
        const std::size_t n = std::min(length, 64 - skip);
        for (std::size_t i = 0; i < n; ++i) data[i] ^= stream[skip + i];
        data += n;
        length -= n;
        ++block;
    }
    if (length > 0) crypto_stream_xchacha20_xor_ic(data, data, length, nonce, block, key_);
}

bool Spill::write(std::size_t file, std::uint64_t offset, unsigned char* data, std::size_t length) {
    if (sealed_) seal(file, data, length, offset);
    while (length > 0) {
        const ssize_t n = ::pwrite(fds_[file], data, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool Spill::read(std::size_t file, std::uint64_t offset, std::size_t length, unsigned char* out) const {
    unsigned char* at = out;
    for (std::size_t left = length; left > 0;) {
        const ssize_t n = ::pread(fds_[file], at, left, static_cast<off_t>(offset + (at - out)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    if (sealed_) seal(file, out, length, offset);
    return true;
}

}  // namespace data::tps
