// Expansion of compressed TopSpeed pages.
#include "platform/data/tps/Rle.h"

#include <cstring>

namespace data::tps {

namespace {
// One count: b0 when below 0x80, else (b0 & 0x7F) | (b1 << 7).
bool readCount(BytesView in, std::size_t& at, std::size_t& value) {
    if (at >= in.size()) return false;
    const unsigned b0 = static_cast<unsigned char>(in[at++]);
    if (b0 < 0x80) {
        value = b0;
        return true;
    }
    if (at >= in.size()) return false;
    const unsigned b1 = static_cast<unsigned char>(in[at++]);
    value = (b0 & 0x7F) | (b1 << 7);
    return true;
}
}  // namespace

bool rleDecode(BytesView in, char* out, std::size_t expected, std::string& why) {
    std::size_t at = 0, done = 0;
    while (done < expected) {
        std::size_t literal = 0;
        if (!readCount(in, at, literal)) {
            why = "compressed page ends early";
            return false;
        }
        if (literal == 0) {
            why = "compressed page has an empty literal run";
            return false;
        }
        if (literal > in.size() - at || literal > expected - done) {
            why = "compressed page has a literal run past its end";
            return false;
        }
        std::memcpy(out + done, in.data() + at, literal);
        done += literal;
        at += literal;
        if (done == expected) break;  // what follows (at most a zero count) is padding
        if (at >= in.size()) {
            why = "compressed page ends early";
            return false;
        }
        std::size_t repeat = 0;
        if (!readCount(in, at, repeat)) {
            why = "compressed page ends early";
            return false;
        }
        if (repeat > expected - done) {
            why = "compressed page has a repeat run past its end";
            return false;
        }
        std::memset(out + done, out[done - 1], repeat);
        done += repeat;
    }
    return true;
}

bool rleDecode(BytesView in, std::size_t expected, Bytes& out, std::string& why) {
    out.resize(expected);
    return rleDecode(in, out.data(), expected, why);
}

}  // namespace data::tps
