// Another station's save that takes the right to maintain users from a user, or deletes him, once
// its own check has found another user with the right; run as StationsAtOnce's other station
// (its transaction open, the users table's buffers its own).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/UserRemoval.h"
#include "dictionary/Security.h"
#include "platform/data/Dictionary.h"

namespace testsupport {

inline void takeMaintainersRight(const std::string& code, bool deletes) {
    EXPECT_TRUE((deletes ? common::userDeletionRefusal(code, "") : common::userRightRefusal(code, false)).empty())
        << "the other station finds another user with the right";
    data::file(SecUsuML).clear();
    data::record(SecUsuML).CODUSER = code;
    ASSERT_EQ(data::Access(SecUsuML).FetchQuiet("KEYSEC01"), 0) << code;
    data::record(SecUsuML).ACCEUSU = 0;
    EXPECT_EQ(deletes ? data::file(SecUsuML).remove() : data::file(SecUsuML).put(), 0) << code;
}

}  // namespace testsupport
