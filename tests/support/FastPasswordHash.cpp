// Linked into the test programs whose code hashes passwords: the same hashing at its lowest cost,
// so that the suite stays fast. The programs themselves keep the standard cost.
#include "common/PasswordHash.h"

namespace {
const bool kMinimalCost = [] {
    common::setPasswordHashCost(common::PasswordHashCost::Minimal);
    return true;
}();
}  // namespace
