// Room on disk for the rows of a key-order read larger than its memory setting: a few unnamed
// temporary files (gone when they are closed, or when the program ends however it ends), one for
// each thread that writes, so that no thread waits for another's writes. The rows of an
// owner-protected file are sealed on their way out (a stream cipher under a key drawn at random
// for these files alone, held only in memory), so that they never reach the disk in the clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace data::tps {

class Spill {
public:
    ~Spill();
    Spill(const Spill&) = delete;
    Spill& operator=(const Spill&) = delete;

    // `files` files for `bytes` in all in `folder`, or, when `folder` is empty, in the first
    // temporary folder of TMPDIR, /var/tmp and /tmp that lies on disk (one held in memory would take
    // the memory the setting spares). The folder must have twice `bytes` free, so that the rows
    // never take the last of a disk that a migration is writing to. nullptr when no folder can take
    // them.
    static std::unique_ptr<Spill> make(std::uint64_t bytes, std::size_t files, const std::filesystem::path& folder,
                                       bool sealed);

    // Writes `length` bytes at `offset` of file `file` (sealing them in place first when the spill
    // seals); false when the system refuses (a full disk, a size limit). Thread-safe.
    bool write(std::size_t file, std::uint64_t offset, unsigned char* data, std::size_t length);
    // Reads `length` bytes at `offset` of file `file` into `out`, unsealed; false when the system
    // read fails or comes short. Thread-safe.
    bool read(std::size_t file, std::uint64_t offset, std::size_t length, unsigned char* out) const;

private:
    Spill(std::vector<int> fds, bool sealed);
    void seal(std::size_t file, unsigned char* data, std::size_t length, std::uint64_t offset) const;

    std::vector<int> fds_;
    bool sealed_;
    unsigned char key_[32] = {};
    unsigned char nonce_[24] = {};
};

}  // namespace data::tps
