// Work files that take their final name by a rename once they are whole (exports, workbooks):
// created beside their target under a name nobody can guess, so that nothing planted in the
// folder beforehand (a file, a link to another file) is ever opened or written in their place.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace core {

struct WorkFile {
    std::filesystem::path path;
    int fd = -1;  // open for writing; the caller closes it
};

// Creates a new, empty file in the folder of `target`, named after it with an unpredictable
// ending ("ADMIN_VIREO.TXT.k3v9x2q7"), exclusively: never an existing file, never through a link.
// `mode` is reduced by the umask. nullopt, with errno set, when it cannot be created.
std::optional<WorkFile> createWorkFile(const std::filesystem::path& target, mode_t mode = 0666);

}  // namespace core
