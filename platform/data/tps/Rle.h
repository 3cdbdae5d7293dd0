// Page compression of TopSpeed files: literal runs of bytes, each optionally followed by a
// count of repeats of its last byte. Counts are one byte below 0x80, else two bytes.
#pragma once

#include <cstddef>
#include <string>

#include "platform/data/tps/Bytes.h"

namespace data::tps {

// Expands `in` into exactly `expected` bytes. Returns false with a reason when the stream is
// damaged: a zero literal count before the end, a count reaching past either buffer, or too
// little input. Never writes more than `expected` bytes.
bool rleDecode(BytesView in, std::size_t expected, Bytes& out, std::string& why);
// The same into `out`, which has room for `expected` bytes.
bool rleDecode(BytesView in, char* out, std::size_t expected, std::string& why);

}  // namespace data::tps
