// Argon2id hashing of user passwords with libsodium.
#include "common/PasswordHash.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>

#include "platform/core/Text1252.h"

namespace common {

namespace {
std::atomic<PasswordHashCost> gCost{PasswordHashCost::Standard};
}

void setPasswordHashCost(PasswordHashCost cost) { gCost = cost; }

std::string normalisedPassword(std::string_view utf8) {
    return core::toUtf8(core::clip(core::upper1252(core::fromUtf8Lossy(utf8))));
}

std::string hashPassword(std::string_view utf8) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium no pudo iniciarse");
    const std::string clear = normalisedPassword(utf8);
    char out[crypto_pwhash_STRBYTES];
    const bool minimal = gCost == PasswordHashCost::Minimal;
    if (crypto_pwhash_str(out, clear.data(), clear.size(),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("sin memoria para cifrar la clave");
    return out;
}

bool passwordMatches(std::string_view typedUtf8, std::string_view stored) {
    const std::string hash(core::clipUtf8(stored));
    if (hash.empty() || sodium_init() < 0) return false;  // a blank stored password matches nothing
    const std::string clear = normalisedPassword(typedUtf8);
    return crypto_pwhash_str_verify(hash.c_str(), clear.data(), clear.size()) == 0;
}

}  // namespace common
