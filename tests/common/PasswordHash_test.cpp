// Passwords at rest: a hash of the password as sign-ins compare it (upper case, trailing blanks
// removed), never the clear text; a blank stored value matches nothing.
#include <gtest/gtest.h>

#include "common/PasswordHash.h"

TEST(PasswordHash, MatchesWhateverTheCaseAndTrailingBlanks) {
    const std::string stored = common::hashPassword("Secreto  ");
    EXPECT_EQ(stored.find("ECRETO"), std::string::npos);
    struct Case {
        const char* typed;
        bool matches;
    };
    for (const Case c : {Case{"SECRETO", true}, Case{"secreto", true}, Case{"secreto   ", true}, Case{"secret", false},
                         Case{" secreto", false}, Case{"", false}})
        EXPECT_EQ(common::passwordMatches(c.typed, stored), c.matches) << "\"" << c.typed << "\"";
}

TEST(PasswordHash, AccentsCountButTheirCaseDoesNot) {
    const std::string stored = common::hashPassword("ñandú");
    EXPECT_TRUE(common::passwordMatches("ÑANDÚ", stored));
    EXPECT_FALSE(common::passwordMatches("NANDU", stored));
    EXPECT_EQ(common::normalisedPassword("josé  "), "JOSÉ");
}

TEST(PasswordHash, ABlankStoredPasswordMatchesNothing) {
    EXPECT_FALSE(common::passwordMatches("", ""));
    EXPECT_FALSE(common::passwordMatches("  ", "   "));
    EXPECT_FALSE(common::passwordMatches("clave", "clave")) << "a clear value is not a hash";
}

// The programs hash at the standard cost; the test programs lower it, with the same algorithm, and
// each stored hash carries its own cost, so hashes of either cost are checked alike.
TEST(PasswordHash, OneAlgorithmAtTheCostTheProgramSets) {
    common::setPasswordHashCost(common::PasswordHashCost::Standard);
    const std::string standard = common::hashPassword("clave1");
    common::setPasswordHashCost(common::PasswordHashCost::Minimal);
    const std::string minimal = common::hashPassword("clave1");
    EXPECT_EQ(standard.rfind("$argon2id$v=19$m=65536,t=2,", 0), 0u) << standard;
    EXPECT_EQ(minimal.rfind("$argon2id$v=19$m=8,t=1,", 0), 0u) << minimal;
    EXPECT_TRUE(common::passwordMatches("CLAVE1", standard));
    EXPECT_TRUE(common::passwordMatches("CLAVE1", minimal));
}
