// The program's language flag, read by every text of the runtime.
#include "platform/core/Language.h"

#include <mutex>

namespace core {

namespace {

std::mutex flagMutex;

std::function<bool()>& flag() {
    static std::function<bool()> english;
    return english;
}

}  // namespace

void setEnglishFlag(std::function<bool()> english) {
    std::lock_guard lock(flagMutex);
    flag() = std::move(english);
}

bool englishTexts() {
    std::function<bool()> english;
    {
        std::lock_guard lock(flagMutex);
        english = flag();
    }
    return english && english();
}

}  // namespace core
